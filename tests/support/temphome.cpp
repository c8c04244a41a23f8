#include "support/temphome.h"

#include "core/database.h"
#include "core/programfolder.h"

#include <QDir>
#include <QFile>

TempHome::TempHome(bool withTables) {
    programfolder::setFolders(m_dir.path(), m_dir.path());
    QFile::link(QStringLiteral(VELLORIN_TEST_IMAGES_DIR), QDir(m_dir.path()).filePath("images"));
    if (withTables)
        createTables();
}

TempHome::~TempHome() {
    programfolder::setFolders(QString(), QString());
}

QString TempHome::file(const QString &name) const {
    return QDir(m_dir.path()).filePath(name);
}
