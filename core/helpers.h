#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <filesystem>
#include <optional>

// Small stateless helpers shared by many windows and actions.

inline const QString STR_DATETIME_FORMAT = QStringLiteral("yyyy-MM-dd HH:mm:ss");
inline const QString STR_DATE_FORMAT = QStringLiteral("yyyy-MM-dd");
inline const QString STR_TIME_FORMAT = QStringLiteral("HH:mm:ss");

inline const QStringList STRS_UNIT_NAME = {QStringLiteral("天"), QStringLiteral("小时"),
                                           QStringLiteral("分钟"), QStringLiteral("秒钟")};
inline constexpr std::array<qint64, 4> INTS_UNIT_BASE = {86400, 3600, 60, 1};

// Local date and time (mode 0), date (1) or time (any other) of t seconds since the epoch.
QString getDatetime_string(double t, int mode = 0);
// Parses "yyyy-MM-dd HH:mm:ss" (local time) into seconds since the epoch.
std::optional<double> parseDatetime(const QString &text);

// "HH:MM:SS" with hours not limited (90000 gives 25:00:00).
QString getTimeFromSeconds(qint64 seconds);
std::array<qint64, 3> getTimeFromSecondsParts(qint64 seconds);

// The unit a stored duration is shown in, and the amount; 0 gives the seconds unit, no amount.
struct DurationDisplay {
    std::optional<qint64> amount;
    int unitIndex = 3;
};
DurationDisplay splitDuration(qint64 seconds);

// Display width in half-width cells: printable ASCII counts 1, everything else 2.
int getTextRealLen(const QString &text);

double getFilesize(const QString &file, int unit = 0);
QString getFilesize_auto(const QString &file = QString(), qint64 size = 0);
struct SizeParts {
    double value;
    QString unit;
    qint64 unitSize;
};
SizeParts getFilesizeAutoParts(const QString &file = QString(), qint64 size = 0);

QString getFileExtension(const QString &path, int mode = 0);
QString unifyPathSeparator(const QString &path, int mode = 0);
// The path as the standard library's file calls take it (the system's own file name encoding).
std::filesystem::path toFsPath(const QString &path);

// Whole content of a text file of unknown encoding, line breaks normalised to "\n".
QString getTextfileContent(const QString &file);
QString detectFileCode(const QString &file);
QString detectBytesCode(const QByteArray &bytes);
// Decodes bytes in the named encoding; nullopt when the bytes are not valid in it.
std::optional<QString> decodeStrict(const QByteArray &bytes, const QString &encoding);
// UTF-8 with invalid bytes dropped.
QString decodeUtf8Dropping(const QByteArray &bytes);

// Size of a width x height picture fitted into a box, small pictures enlarged.
std::array<int, 2> getRealSizeScale(double width, double height, double limitWidth,
                                    double limitHeight);
double getOtherSize(double width, double height, double newWidth = 0, double newHeight = 0,
                    bool rounding = true);

// Rounds halves upwards.
qint64 roundHalfUp(double x);

QString deleteHtmlTag(const QString &text, int entry = 0);

// Display form of a stored hotkey: "ctrl+alt+d" shows as "Ctrl + Alt +   D".
QString hotkeyText(const QString &hotkey);
