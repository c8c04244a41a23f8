#include "core/diag.h"

#include "core/programfolder.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>

#include <atomic>
#include <cstdio>

namespace diag {
namespace {
QMutex g_mutex;
std::atomic<bool> g_fileEnabled{true};
} // namespace

void setFileEnabled(bool enabled) {
    g_fileEnabled = enabled;
}

void write(const QString &message) {
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")) +
        message + QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    QMutexLocker lock(&g_mutex);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    // Before the program folder is fixed there is no right place for the log file.
    if (!g_fileEnabled || !programfolder::isFixed())
        return;
    QFile file(programfolder::dataFile(QStringLiteral("diag.log")));
    if (file.open(QIODevice::Append | QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace diag
