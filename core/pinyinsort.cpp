#include "core/pinyinsort.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <memory>

namespace pinyinsort {
namespace {

// ICU's Han-Latin transform gives the reading with tone marks; NumericPinyin turns the marks
// into tone numbers. Transforms are slow to build and not thread-safe, so one is shared under a
// lock and every reading is kept once found.
class Readings {
public:
    QString of(char32_t ch) {
        QMutexLocker lock(&m_mutex);
        const auto found = m_cache.constFind(ch);
        if (found != m_cache.constEnd())
            return *found;
        QString reading = transform(ch);
        m_cache.insert(ch, reading);
        return reading;
    }

private:
    QString transform(char32_t ch) {
        if (!m_transform) {
            UErrorCode status = U_ZERO_ERROR;
            m_transform.reset(icu::Transliterator::createInstance("Han-Latin; Latin-NumericPinyin",
                                                                  UTRANS_FORWARD, status));
            if (U_FAILURE(status))
                m_transform.reset();
        }
        if (!m_transform)
            return QString();
        icu::UnicodeString text(static_cast<UChar32>(ch));
        m_transform->transliterate(text);
        std::string utf8;
        text.toUTF8String(utf8);
        const QString reading = QString::fromStdString(utf8).trimmed();
        // A character the transform does not know comes back unchanged.
        if (reading.size() == 1 || reading.isEmpty() || reading.at(0).unicode() > 0x7f)
            return QString();
        return reading;
    }

    QMutex m_mutex;
    std::unique_ptr<icu::Transliterator> m_transform;
    QHash<char32_t, QString> m_cache;
};

Readings &readings() {
    static Readings r;
    return r;
}

bool isHan(char32_t ch) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(static_cast<UChar32>(ch), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

} // namespace

QString syllable(char32_t ch) {
    if (!isHan(ch))
        return QString();
    return readings().of(ch);
}

QStringList key(const QString &text) {
    QStringList out;
    const QList<uint> points = text.toUcs4();
    out.reserve(points.size());
    for (uint point : points) {
        const char32_t ch = static_cast<char32_t>(point);
        const QString reading = syllable(ch);
        out.append(reading.isEmpty() ? QString::fromUcs4(&ch, 1) : reading);
    }
    return out;
}

int compareKeys(const QStringList &a, const QStringList &b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int c = a.at(i).compare(b.at(i), Qt::CaseSensitive);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

qint64 leadingInteger(const QString &text) {
    qsizetype end = 0;
    const QString t = text.trimmed();
    while (end < t.size() && t.at(end) >= u'0' && t.at(end) <= u'9')
        ++end;
    return t.left(end).toLongLong();
}

} // namespace pinyinsort
