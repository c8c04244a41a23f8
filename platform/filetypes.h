#pragma once

#include <QString>

// The program that opens files of a type.
class FileTypes {
public:
    virtual ~FileTypes() = default;
    // The open command of an extension given with its dot (".txt"), with the file as a %1
    // placeholder in double quotes; empty when there is none.
    virtual QString openCommand(const QString &extension) = 0;
};
