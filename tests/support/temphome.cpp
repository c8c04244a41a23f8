#include "support/temphome.h"

#include "core/database.h"
#include "core/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool copyFolder(const QString &from, const QString &to) {
    QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyFolder(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

TempHome::TempHome(bool withTables) {
    programfolder::setFolders(m_dir.path(), m_dir.path());
    const QString pictures = QDir(m_dir.path()).filePath("images");
#ifdef Q_OS_WIN
    EXPECT_TRUE(copyFolder(QStringLiteral(VELLORIN_TEST_IMAGES_DIR), pictures));
#else
    EXPECT_TRUE(QFile::link(QStringLiteral(VELLORIN_TEST_IMAGES_DIR), pictures));
#endif
    if (withTables)
        createTables();
}

TempHome::~TempHome() {
    programfolder::setFolders(QString(), QString());
}

QString TempHome::file(const QString &name) const {
    return QDir(m_dir.path()).filePath(name);
}

bool TempHome::removePictures() {
    const QString pictures = file(QStringLiteral("images"));
    // A link goes by itself; following it would delete the built pictures.
    if (QFileInfo(pictures).isSymLink())
        return QFile::remove(pictures);
    return QDir(pictures).removeRecursively();
}
