#include "kinds/files/deletionguard.h"

#include "core/database.h"
#include "core/helpers.h"
#include "core/logbacklog.h"
#include "core/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The path with every folder above its last part resolved: a link is deleted as a link, so
// only the folders leading to it are followed.
fs::path resolved(const fs::path &path) {
    std::error_code ec;
    const fs::path normal = path.lexically_normal();
    if (!normal.has_relative_path())
        return normal;
    fs::path name = normal.filename();
    fs::path parent = normal.parent_path();
    if (name.empty()) { // "dir/"
        name = parent.filename();
        parent = parent.parent_path();
    }
    const fs::path real = fs::weakly_canonical(parent, ec);
    return (ec ? parent : real) / name;
}

fs::path folderOf(const QString &folder) {
    std::error_code ec;
    const fs::path p = toFsPath(folder);
    const fs::path real = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : real;
}

struct Kept {
    QString folder;
    QString why;
};

} // namespace

bool pathWithin(const fs::path &inner, const fs::path &outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty())
            continue; // the trailing element of "dir/"
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

QString refusedDeletion(const QString &text) {
    const fs::path path = toFsPath(text);
    if (!path.is_absolute())
        return QStringLiteral("不是完整路径，为安全起见不删除");
    const fs::path target = resolved(path);
    if (!target.has_relative_path())
        return QStringLiteral("不能删除根目录");
    if (programfolder::isFixed()) {
        const fs::path data = folderOf(programfolder::dataFolder());
        for (const QString &db : {DB_SYSTEM, DB_TASK, DB_LOGS}) {
            for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
                if (target == data / toFsPath(db + QLatin1String(suffix)))
                    return QStringLiteral("这是本程序正在使用的数据库，不能删除");
            }
        }
        if (target == folderOf(logbacklog::journalPath()))
            return QStringLiteral("这是本程序等待写入的日志，不能删除");
    }
    std::vector<Kept> kept = {
        {QDir::homePath(), QStringLiteral("不能删除用户主目录或包含它的目录")},
        {QCoreApplication::applicationDirPath(),
         QStringLiteral("这是本程序所在的目录（或包含它），不能删除")},
    };
    if (programfolder::isFixed()) {
        kept.push_back({programfolder::dataFolder(),
                        QStringLiteral("这是本程序的数据目录（或包含它），不能删除")});
        kept.push_back({programfolder::programFolder(),
                        QStringLiteral("这是本程序所在的目录（或包含它），不能删除")});
    }
    for (const Kept &k : kept) {
        if (!k.folder.isEmpty() && pathWithin(folderOf(k.folder), target))
            return k.why;
    }
    return QString();
}
