#pragma once

#include <QString>

// Keys of the setup table and the defaults their readers supply.
namespace setup {

inline const QString HotKey = QStringLiteral("HotKey");
inline const QString TipTime = QStringLiteral("TipTime");
inline const QString AutoRun = QStringLiteral("AutoRun");
inline const QString ShowTimer = QStringLiteral("ShowTimer");
inline const QString RunShowTimer = QStringLiteral("RunShowTimer");
inline const QString ShowIcon = QStringLiteral("ShowIcon");
inline const QString Welcome = QStringLiteral("Welcome");
inline const QString TipHide1 = QStringLiteral("TipHide1");
inline const QString TipHide2 = QStringLiteral("TipHide2");
inline const QString HelpMode = QStringLiteral("HelpMode");
inline const QString HelpSize = QStringLiteral("HelpSize");
inline const QString MailAccount = QStringLiteral("MailAccount");
inline const QString ShotPath = QStringLiteral("ShotPath");
inline const QString ShotName = QStringLiteral("ShotName");
inline const QString ShotFormat = QStringLiteral("ShotFormat");

inline const QString DEFAULT_HOTKEY = QStringLiteral("ctrl+alt+d");
inline constexpr int DEFAULT_TIP_TIME = 8;
inline constexpr int DEFAULT_AUTO_RUN = 0;
inline constexpr int DEFAULT_SHOW_TIMER = 1;
inline constexpr int DEFAULT_RUN_SHOW_TIMER = 1;
inline constexpr int DEFAULT_SHOW_ICON = 0;
inline constexpr int DEFAULT_WELCOME = 1;
inline constexpr int DEFAULT_TIP_HIDE1 = 1;
inline constexpr int DEFAULT_TIP_HIDE2 = 1;
inline constexpr int DEFAULT_HELP_MODE = 0;
inline constexpr int DEFAULT_HELP_SIZE = 32;
inline const QString DEFAULT_MAIL_ACCOUNT = QString();
inline const QString DEFAULT_SHOT_PATH = QString();
inline const QString DEFAULT_SHOT_NAME = QStringLiteral("截图#");
inline constexpr int DEFAULT_SHOT_FORMAT = 0;

// The default of a key as text (empty for unknown keys).
QString defaultValue(const QString &key);
// getDatabSetup with the key's own default.
QString value(const QString &key);
int intValue(const QString &key);

} // namespace setup
