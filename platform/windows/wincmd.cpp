#include "platform/windows/wincmd.h"

#include "core/helpers.h"
#include "platform/commandrunner.h"

#include <QStringList>

#include <algorithm>

#include <vector>

QString cmdArguments(const QString &line) {
    return QStringLiteral("/s /c \"") + line + QLatin1Char('"');
}

namespace {

// The assigned cells of the GB2312 symbol rows 0xA1-0xA9, as [first, last] cell ranges; the
// hanzi rows 0xB0-0xF7 are full except the end of row 0xD7.
struct CellRange {
    unsigned char first;
    unsigned char last;
};
const std::vector<CellRange> &symbolRow(unsigned char lead) {
    static const std::vector<CellRange> rows[9] = {
        {{0xA1, 0xFE}},                             // A1 punctuation
        {{0xB1, 0xE2}, {0xE5, 0xEE}, {0xF1, 0xFC}}, // A2 numbers
        {{0xA1, 0xFE}},                             // A3 full-width ASCII
        {{0xA1, 0xF3}},                             // A4 hiragana
        {{0xA1, 0xF6}},                             // A5 katakana
        {{0xA1, 0xB8}, {0xC1, 0xD8}},               // A6 Greek
        {{0xA1, 0xC1}, {0xD1, 0xF1}},               // A7 Cyrillic
        {{0xA1, 0xBA}, {0xC5, 0xE9}},               // A8 pinyin, bopomofo
        {{0xA4, 0xEF}},                             // A9 box drawing
    };
    return rows[lead - 0xA1];
}

bool assigned(unsigned char lead, unsigned char cell) {
    if (cell < 0xA1 || cell > 0xFE)
        return false;
    if (lead >= 0xB0 && lead <= 0xF7)
        return lead != 0xD7 || cell <= 0xF9;
    if (lead < 0xA1 || lead > 0xA9)
        return false;
    for (const CellRange &r : symbolRow(lead))
        if (cell >= r.first && cell <= r.last)
            return true;
    return false;
}

// The converter alone is more lenient: it passes C1 bytes through and knows extension cells.
bool isGb2312(const QByteArray &bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
            continue;
        if (i + 1 >= bytes.size() || !assigned(lead, static_cast<unsigned char>(bytes[i + 1])))
            return false;
        ++i;
    }
    return true;
}

} // namespace

std::optional<QString> decodeGb2312(const QByteArray &bytes) {
    if (!isGb2312(bytes))
        return std::nullopt;
    return decodeStrict(bytes, QStringLiteral("GB2312"));
}

QString decodeWindowsConsole(const QByteArray &bytes) {
    if (auto text = decodeGb2312(bytes))
        return *text;
    if (auto text = decodeStrict(bytes, QStringLiteral("UTF-8")))
        return *text;
    return QString();
}

namespace {

// Enough of what a tool printed to say why it failed.
constexpr int INT_SHOWN_OUTPUT_CHARS = 300;

} // namespace

QString winToolFailure(const QString &tool, const ProcessRun &run, int timeLimitMs,
                       std::initializer_list<int> alsoOk) {
    if (!run.started)
        return run.error.isEmpty() ? QStringLiteral("无法启动 %1").arg(tool)
                                   : QStringLiteral("无法启动 %1（%2）").arg(tool, run.error);
    if (run.timedOut)
        return QStringLiteral("%1 在 %2 秒内没有结束，已被终止").arg(tool).arg(timeLimitMs / 1000);
    if (run.finished && (run.exitCode == 0 ||
                         std::find(alsoOk.begin(), alsoOk.end(), run.exitCode) != alsoOk.end()))
        return QString();
    QStringList lines;
    for (const QString &line : decodeWindowsConsole(run.output).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    QString shown = lines.join(QStringLiteral(" / "));
    if (shown.size() > INT_SHOWN_OUTPUT_CHARS)
        shown = QStringLiteral("…") + shown.right(INT_SHOWN_OUTPUT_CHARS);
    QString failure = QStringLiteral("%1 执行失败（退出码 %2）").arg(tool).arg(run.exitCode);
    if (!shown.isEmpty())
        failure += QStringLiteral("：") + shown;
    return failure;
}
