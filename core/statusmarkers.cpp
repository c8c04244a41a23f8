#include "core/statusmarkers.h"

#include <QRegularExpression>

namespace statusmarkers {

QList<Run> split(const QString &text, bool withinLine) {
    static const QRegularExpression spanning(QStringLiteral("@1(.+?)@1|@2(.+?)@2"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lineOnly(QStringLiteral("@1(.+?)@1|@2(.+?)@2"));
    const QRegularExpression &re = withinLine ? lineOnly : spanning;

    QList<Run> runs;
    auto addPlain = [&runs](const QString &s) {
        if (s.isEmpty())
            return;
        if (!runs.isEmpty() && runs.last().emphasis == 0)
            runs.last().text += s;
        else
            runs.append({s, 0});
    };
    qsizetype pos = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        addPlain(text.mid(pos, m.capturedStart() - pos));
        const bool first = m.capturedStart(1) >= 0;
        runs.append({first ? m.captured(1) : m.captured(2), first ? 1 : 2});
        pos = m.capturedEnd();
    }
    addPlain(text.mid(pos));
    return runs;
}

QString strip(const QString &text) {
    QString out = text;
    out.remove(QStringLiteral("@1"));
    out.remove(QStringLiteral("@2"));
    return out;
}

int count(const QString &text) {
    return static_cast<int>(text.count(QStringLiteral("@1")) + text.count(QStringLiteral("@2")));
}

} // namespace statusmarkers
