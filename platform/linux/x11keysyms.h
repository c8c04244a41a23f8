#pragma once

#include <QString>

#include <cstdint>

// The X keysym of a key name of the key table (the physical key: "plus" is the =/+ key, "0x60"
// the keypad 0); 0 for a name that is not in the table.
uint32_t x11KeysymFor(const QString &keyName);
