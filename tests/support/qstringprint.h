#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print a QString in a failure as its text.
void PrintTo(const QString &s, std::ostream *os);
