#include "core/storedvalues.h"

#include "core/catalogue.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

bool isNull(const QVariant &value) {
    return !value.isValid() || value.isNull();
}

// Whole-number text as SQLite would have stored it as an integer; anything else is no number.
std::optional<qint64> wholeText(const QString &text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || text != QString::number(n))
        return std::nullopt;
    return n;
}

void set(bool *flag, bool value) {
    if (flag)
        *flag = value;
}

} // namespace

int storedKind(const QVariant &value) {
    std::optional<qint64> n;
    if (isNull(value))
        return INT_INVALID_KIND;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        n = value.toLongLong();
        break;
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && d >= 0 && d < INT_TASK_TYPE_COUNT)
            n = static_cast<qint64>(d);
        break;
    }
    case QMetaType::QString:
        n = wholeText(value.toString());
        break;
    default:
        break;
    }
    if (!n || *n < 0 || *n >= INT_TASK_TYPE_COUNT)
        return INT_INVALID_KIND;
    return static_cast<int>(*n);
}

QString storedText(const QVariant &value) {
    if (isNull(value))
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(%1 bytes)").arg(value.toByteArray().size());
    return value.toString();
}

qint64 storedWhole(const QVariant &value, qint64 min, qint64 max, qint64 fallback, bool *clamped) {
    set(clamped, false);
    if (isNull(value))
        return fallback;
    double d = 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const qint64 n = value.toLongLong();
        set(clamped, n < min || n > max);
        return std::clamp(n, min, max);
    }
    case QMetaType::Double:
        d = value.toDouble();
        break;
    case QMetaType::QString: {
        if (const auto n = wholeText(value.toString())) {
            set(clamped, *n < min || *n > max);
            return std::clamp(*n, min, max);
        }
        bool ok = false;
        d = value.toString().toDouble(&ok);
        if (!ok) {
            set(clamped, true);
            return fallback;
        }
        break;
    }
    default:
        set(clamped, true);
        return fallback;
    }
    if (std::isnan(d)) {
        set(clamped, true);
        return fallback;
    }
    // Compared as doubles before the cast, which is undefined out of range.
    if (d <= static_cast<double>(min)) {
        set(clamped, d < static_cast<double>(min));
        return min;
    }
    if (d >= static_cast<double>(max)) {
        set(clamped, d > static_cast<double>(max));
        return max;
    }
    return std::clamp(static_cast<qint64>(std::trunc(d)), min, max);
}

double storedTime(const QVariant &value, bool *clamped) {
    set(clamped, false);
    if (isNull(value))
        return 0;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || std::isnan(d)) {
        set(clamped, true);
        return 0;
    }
    if (d < 0 || d > MAX_STORED_TIME) {
        set(clamped, true);
        return std::clamp(d, 0.0, MAX_STORED_TIME);
    }
    return d;
}
