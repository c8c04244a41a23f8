#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <optional>

// The raw argument string after "cmd.exe" that runs one line exactly as typed: /s makes cmd strip
// only the outer pair of quotes.
QString cmdArguments(const QString &line);

// Bytes as GB2312 (EUC-CN) text, or nullopt when they are not valid GB2312.
std::optional<QString> decodeGb2312(const QByteArray &bytes);

// What a Chinese Windows console printed: GB2312, else UTF-8, else nothing.
QString decodeWindowsConsole(const QByteArray &bytes);

struct ProcessRun;

// Empty when a console tool ran and its exit status says it succeeded (0, or one of alsoOk);
// else why not, with the last lines it printed.
QString winToolFailure(const QString &tool, const ProcessRun &run, int timeLimitMs,
                       std::initializer_list<int> alsoOk = {});
