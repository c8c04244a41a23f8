#pragma once

#include "platform/filetypes.h"

#include <QMap>
#include <QStringList>

// Open commands by extension, set by the test; records the extensions asked for.
class FakeFileTypes : public FileTypes {
public:
    QMap<QString, QString> commands;
    QStringList asked;
    QString openCommand(const QString &extension) override {
        asked.append(extension);
        return commands.value(extension);
    }
};
