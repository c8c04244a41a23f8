#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <string_view>

// The rows of the setup table that the program reads, each with the value its readers get while
// the table has none.
namespace setup {

struct Setting {
    std::u16string_view key;
    std::u16string_view defaultText;
};

inline constexpr std::array SETTINGS = {
    Setting{u"HotKey", u"ctrl+alt+d"}, Setting{u"TipTime", u"8"},      Setting{u"AutoRun", u"0"},
    Setting{u"ShowTimer", u"1"},       Setting{u"RunShowTimer", u"1"}, Setting{u"ShowIcon", u"0"},
    Setting{u"Welcome", u"1"},         Setting{u"TipHide1", u"1"},     Setting{u"TipHide2", u"1"},
    Setting{u"HelpMode", u"0"},        Setting{u"HelpSize", u"32"},    Setting{u"MailAccount", u""},
    Setting{u"ShotPath", u""},         Setting{u"ShotName", u"截图#"}, Setting{u"ShotFormat", u"0"},
    Setting{u"WakeToRun", u"0"},
};

// The row of a key; a key that is not in SETTINGS does not compile.
consteval const Setting &setting(std::u16string_view key) {
    for (const Setting &s : SETTINGS) {
        if (s.key == key)
            return s;
    }
    throw "no such setting";
}

consteval int intDefault(std::u16string_view key) {
    int value = 0;
    for (char16_t c : setting(key).defaultText) {
        if (c < u'0' || c > u'9')
            throw "the default is not a whole number";
        value = value * 10 + (c - u'0');
    }
    return value;
}

namespace detail {
inline QString text(std::u16string_view view) {
    return QStringView(view).toString();
}
} // namespace detail

// The key constants and the typed defaults name their row, so they cannot drift from the table.

inline const QString HotKey = detail::text(setting(u"HotKey").key);
inline const QString TipTime = detail::text(setting(u"TipTime").key);
inline const QString AutoRun = detail::text(setting(u"AutoRun").key);
inline const QString ShowTimer = detail::text(setting(u"ShowTimer").key);
inline const QString RunShowTimer = detail::text(setting(u"RunShowTimer").key);
inline const QString ShowIcon = detail::text(setting(u"ShowIcon").key);
inline const QString Welcome = detail::text(setting(u"Welcome").key);
inline const QString TipHide1 = detail::text(setting(u"TipHide1").key);
inline const QString TipHide2 = detail::text(setting(u"TipHide2").key);
inline const QString HelpMode = detail::text(setting(u"HelpMode").key);
inline const QString HelpSize = detail::text(setting(u"HelpSize").key);
inline const QString MailAccount = detail::text(setting(u"MailAccount").key);
inline const QString ShotPath = detail::text(setting(u"ShotPath").key);
inline const QString ShotName = detail::text(setting(u"ShotName").key);
inline const QString ShotFormat = detail::text(setting(u"ShotFormat").key);
inline const QString WakeToRun = detail::text(setting(u"WakeToRun").key);

inline const QString DEFAULT_HOTKEY = detail::text(setting(u"HotKey").defaultText);
inline constexpr int DEFAULT_TIP_TIME = intDefault(u"TipTime");
inline constexpr int DEFAULT_AUTO_RUN = intDefault(u"AutoRun");
inline constexpr int DEFAULT_SHOW_TIMER = intDefault(u"ShowTimer");
inline constexpr int DEFAULT_RUN_SHOW_TIMER = intDefault(u"RunShowTimer");
inline constexpr int DEFAULT_SHOW_ICON = intDefault(u"ShowIcon");
inline constexpr int DEFAULT_WELCOME = intDefault(u"Welcome");
inline constexpr int DEFAULT_TIP_HIDE1 = intDefault(u"TipHide1");
inline constexpr int DEFAULT_TIP_HIDE2 = intDefault(u"TipHide2");
inline constexpr int DEFAULT_HELP_MODE = intDefault(u"HelpMode");
inline constexpr int DEFAULT_HELP_SIZE = intDefault(u"HelpSize");
inline const QString DEFAULT_MAIL_ACCOUNT = detail::text(setting(u"MailAccount").defaultText);
inline const QString DEFAULT_SHOT_PATH = detail::text(setting(u"ShotPath").defaultText);
inline const QString DEFAULT_SHOT_NAME = detail::text(setting(u"ShotName").defaultText);
inline constexpr int DEFAULT_SHOT_FORMAT = intDefault(u"ShotFormat");
inline constexpr int DEFAULT_WAKE_TO_RUN = intDefault(u"WakeToRun");

// The default of a key as text (empty for unknown keys).
QString defaultValue(const QString &key);
// getDatabSetup with the key's own default.
QString value(const QString &key);
int intValue(const QString &key);

} // namespace setup
