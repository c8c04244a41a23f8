#include "core/helpers.h"

#include "core/keys.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

#include <uchardet/uchardet.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

QString getDatetime_string(double t, int mode) {
    // Far beyond any date shown; keeps the conversion to whole milliseconds defined.
    constexpr double LIMIT_SECONDS = 1e14;
    if (!(t > -LIMIT_SECONDS))
        t = -LIMIT_SECONDS;
    t = std::min(t, LIMIT_SECONDS);
    const QDateTime dt = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(t * 1000)));
    const QString &format =
        mode == 0 ? STR_DATETIME_FORMAT : (mode == 1 ? STR_DATE_FORMAT : STR_TIME_FORMAT);
    return dt.toString(format);
}

std::optional<double> parseDatetime(const QString &text) {
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2}) (\\d{1,2}):(\\d{1,2}):(\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime dt(date, time);
    if (!dt.isValid())
        return std::nullopt;
    return dt.toMSecsSinceEpoch() / 1000.0;
}

std::array<qint64, 3> getTimeFromSecondsParts(qint64 seconds) {
    return {seconds / 3600, (seconds % 3600) / 60, seconds % 60};
}

QString getTimeFromSeconds(qint64 seconds) {
    const auto p = getTimeFromSecondsParts(seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(p[0], 2, 10, QLatin1Char('0'))
        .arg(p[1], 2, 10, QLatin1Char('0'))
        .arg(p[2], 2, 10, QLatin1Char('0'));
}

DurationDisplay splitDuration(qint64 seconds) {
    DurationDisplay out;
    if (seconds <= 0)
        return out;
    for (int i = 0; i < static_cast<int>(INTS_UNIT_BASE.size()); ++i) {
        const qint64 base = INTS_UNIT_BASE[i];
        if (base <= seconds && seconds % base == 0) {
            out.amount = seconds / base;
            out.unitIndex = i;
            return out;
        }
    }
    return out;
}

int getTextRealLen(const QString &text) {
    int n = 0;
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            continue;
        n += (c.unicode() >= 32 && c.unicode() <= 126) ? 1 : 2;
    }
    return n;
}

qint64 roundHalfUp(double x) {
    return static_cast<qint64>(std::floor(x + 0.5));
}

double getFilesize(const QString &file, int unit) {
    double size = static_cast<double>(QFileInfo(file).size());
    if (unit <= 0)
        return size;
    for (int i = 0; i < unit; ++i)
        size /= 1024.0;
    return std::round(size * 1000.0) / 1000.0;
}

SizeParts getFilesizeAutoParts(const QString &file, qint64 size) {
    const qint64 bytes = file.isEmpty() ? size : QFileInfo(file).size();
    static const std::array<std::pair<const char *, qint64>, 3> units = {
        {{"GB", 1073741824LL}, {"MB", 1048576LL}, {"KB", 1024LL}}};
    for (const auto &[name, base] : units) {
        if (base <= bytes) {
            const double v = std::round(static_cast<double>(bytes) / base * 1000.0) / 1000.0;
            return {v, QString::fromLatin1(name), base};
        }
    }
    return {static_cast<double>(bytes), QStringLiteral("B"), 1};
}

QString getFilesize_auto(const QString &file, qint64 size) {
    const qint64 bytes = file.isEmpty() ? size : QFileInfo(file).size();
    const SizeParts p = getFilesizeAutoParts(QString(), bytes);
    if (p.unitSize == 1)
        return QStringLiteral("%1 B").arg(bytes);
    return QStringLiteral("%1 %2").arg(
        QString::number(static_cast<double>(bytes) / p.unitSize, 'f', 3), p.unit);
}

QString getFileExtension(const QString &path, int mode) {
    const QFileInfo info(path);
    if (info.isDir())
        return QString();
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == name.size() - 1)
        return QString();
    const QString ext = name.mid(dot + 1).toLower();
    return mode == 0 ? ext : QLatin1Char('.') + ext;
}

QString unifyPathSeparator(const QString &path, int mode) {
    QString out = path;
    if (mode == 0)
        out.replace(QLatin1Char('/'), QLatin1Char('\\'));
    else
        out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

QString detectBytesCode(const QByteArray &bytes) {
    std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> det(uchardet_new(),
                                                                                 uchardet_delete);
    if (!det)
        return QStringLiteral("utf-8");
    uchardet_handle_data(det.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
    uchardet_data_end(det.get());
    const char *name = uchardet_get_charset(det.get());
    const QString out = name ? QString::fromLatin1(name) : QString();
    return out.isEmpty() ? QStringLiteral("utf-8") : out;
}

QString detectFileCode(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("utf-8");
    return detectBytesCode(f.readAll());
}

namespace {

std::optional<QString> icuDecode(const QByteArray &bytes, const QString &encoding, bool strict) {
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray name = encoding.toLatin1();
    UConverter *conv = ucnv_open(name.constData(), &status);
    if (U_FAILURE(status) || !conv)
        return std::nullopt;
    if (strict)
        ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    else
        ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);
    QString out;
    out.resize(bytes.size() * 2 + 16);
    status = U_ZERO_ERROR;
    const int32_t n =
        ucnv_toUChars(conv, reinterpret_cast<UChar *>(out.data()), static_cast<int32_t>(out.size()),
                      bytes.constData(), static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(conv);
    if (U_FAILURE(status))
        return std::nullopt;
    out.resize(n);
    return out;
}

QString normaliseBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

std::optional<QString> decodeStrict(const QByteArray &bytes, const QString &encoding) {
    return icuDecode(bytes, encoding, true);
}

QString decodeUtf8Dropping(const QByteArray &bytes) {
    return icuDecode(bytes, QStringLiteral("UTF-8"), false).value_or(QString());
}

QString getTextfileContent(const QString &file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    QString encoding = detectBytesCode(bytes);
    if (encoding.compare(QStringLiteral("ASCII"), Qt::CaseInsensitive) == 0)
        encoding = QStringLiteral("UTF-8");
    if (auto text = decodeStrict(bytes, encoding)) {
        QString t = *text;
        if (t.startsWith(QChar(0xFEFF)))
            t.remove(0, 1);
        return normaliseBreaks(t);
    }
    // Decode line by line so one bad line does not take its neighbours with it.
    QStringList lines;
    for (const QByteArray &line : bytes.split('\n'))
        lines.append(decodeUtf8Dropping(line));
    return normaliseBreaks(lines.join(QLatin1Char('\n')));
}

std::array<int, 2> getRealSizeScale(double width, double height, double limitWidth,
                                    double limitHeight) {
    if (width <= 0 || height <= 0)
        return {0, 0};
    const double r = width / height;
    double w = width;
    double h = height;
    if (height > limitHeight || width > limitWidth) {
        w = r * limitHeight;
        if (w > limitWidth) {
            h = static_cast<double>(roundHalfUp(limitWidth / r));
            w = h * r;
        } else {
            h = static_cast<double>(roundHalfUp(w / r));
        }
    } else if (width == limitWidth && height == limitHeight) {
        // keeps its size
    } else if (height == limitHeight) {
        w = static_cast<double>(roundHalfUp(r * limitHeight));
    } else if (width == limitWidth) {
        h = static_cast<double>(roundHalfUp(limitWidth / r));
    } else {
        w = static_cast<double>(roundHalfUp(r * limitHeight));
        if (w > limitWidth) {
            h = limitWidth / r;
            w = static_cast<double>(roundHalfUp(h * r));
        } else {
            h = static_cast<double>(roundHalfUp(w / r));
        }
    }
    qint64 outW = std::min<qint64>(roundHalfUp(w), roundHalfUp(limitWidth));
    qint64 outH = std::min<qint64>(roundHalfUp(h), roundHalfUp(limitHeight));
    return {static_cast<int>(outW), static_cast<int>(outH)};
}

double getOtherSize(double width, double height, double newWidth, double newHeight, bool rounding) {
    if (width <= 0 || height <= 0)
        return 0;
    const double ratio = width / height;
    double v = 0;
    if (newWidth > 0)
        v = newWidth / ratio;
    else if (newHeight > 0)
        v = newHeight * ratio;
    return rounding ? static_cast<double>(roundHalfUp(v)) : v;
}

QString deleteHtmlTag(const QString &text, int entry) {
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    QString out = text;
    out.remove(tag);
    if (entry == 0) {
        out.remove(QLatin1Char('\n'));
        out.remove(QLatin1Char('\r'));
    }
    return out;
}

QString hotkeyText(const QString &hotkey) {
    QStringList parts = hotkey.split(QLatin1Char('+'));
    if (!parts.isEmpty())
        parts.last() = keyDisplayText(parts.last());
    const QString joined = parts.join(QStringLiteral(" + "));
    // Title case: a cased letter after an uncased character starts a word.
    QString out;
    out.reserve(joined.size());
    bool prevCased = false;
    for (const QChar c : joined) {
        const bool cased = c.isLower() || c.isUpper() || c.isTitleCase();
        out.append(cased ? (prevCased ? c.toLower() : c.toUpper()) : c);
        prevCased = cased;
    }
    return out;
}

std::filesystem::path toFsPath(const QString &path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}
