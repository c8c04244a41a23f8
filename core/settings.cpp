#include "core/settings.h"

#include "core/database.h"

#include <QHash>

namespace setup {

QString defaultValue(const QString &key) {
    static const QHash<QString, QString> defaults = {
        {HotKey, DEFAULT_HOTKEY},
        {TipTime, QString::number(DEFAULT_TIP_TIME)},
        {AutoRun, QString::number(DEFAULT_AUTO_RUN)},
        {ShowTimer, QString::number(DEFAULT_SHOW_TIMER)},
        {RunShowTimer, QString::number(DEFAULT_RUN_SHOW_TIMER)},
        {ShowIcon, QString::number(DEFAULT_SHOW_ICON)},
        {Welcome, QString::number(DEFAULT_WELCOME)},
        {TipHide1, QString::number(DEFAULT_TIP_HIDE1)},
        {TipHide2, QString::number(DEFAULT_TIP_HIDE2)},
        {HelpMode, QString::number(DEFAULT_HELP_MODE)},
        {HelpSize, QString::number(DEFAULT_HELP_SIZE)},
        {MailAccount, DEFAULT_MAIL_ACCOUNT},
        {ShotPath, DEFAULT_SHOT_PATH},
        {ShotName, DEFAULT_SHOT_NAME},
        {ShotFormat, QString::number(DEFAULT_SHOT_FORMAT)},
    };
    return defaults.value(key);
}

QString value(const QString &key) { return getDatabSetup(key, defaultValue(key)); }

int intValue(const QString &key) { return getDatabSetupInt(key, defaultValue(key).toInt()); }

} // namespace setup
