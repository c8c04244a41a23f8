#pragma once

#include <QString>
#include <QStringList>

class QTranslator;

// Qt's own Chinese texts: file dialogs, the colour chooser, line-edit menus, standard buttons.
inline const QString STR_QT_TRANSLATION = QStringLiteral("qtbase_zh_CN.qm");

// Where the translation is looked for, first to last: the translations folder beside the
// executable (the Windows folder, a build), the installed share folder, then Qt's own folder.
QStringList qtTranslationFolders(const QString &executableDir);

// Installs Qt's Chinese translation from the first folder that holds it; the translator is owned
// by the application (deleting it takes the texts back). Null when no folder holds it.
QTranslator *loadQtTranslations(const QString &executableDir);
