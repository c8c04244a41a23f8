#include "app/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

QStringList qtTranslationFolders(const QString &executableDir) {
    QStringList folders;
    if (!executableDir.isEmpty()) {
        folders << QDir(executableDir).filePath(QStringLiteral("translations"))
                << QDir::cleanPath(executableDir +
                                   QStringLiteral("/../share/vellorin/translations"));
    }
    folders << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    return folders;
}

QTranslator *loadQtTranslations(const QString &executableDir) {
    for (const QString &folder : qtTranslationFolders(executableDir)) {
        const QString file = QDir(folder).filePath(STR_QT_TRANSLATION);
        if (!QFileInfo::exists(file))
            continue;
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(file) && QCoreApplication::installTranslator(translator))
            return translator;
        delete translator;
    }
    return nullptr;
}
