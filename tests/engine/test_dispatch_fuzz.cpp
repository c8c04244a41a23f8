#include "core/catalogue.h"
#include "engine/dispatchdecoder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Random pieces that look like stored values: separators, numbers, signs, blanks, CJK.
QString randomValue(std::mt19937 &rng) {
    static const QStringList pieces = {"|",           "|",  ";",  "0",   "1",    "-7",      "65535",
                                       "99999999999", " ",  "",   "a",   "中文", "C:\\x y", "%1",
                                       "\"",          "\n", "+3", "1e3", "0x10", "@"};
    std::uniform_int_distribution<int> count(0, 8);
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    QString out;
    for (int i = count(rng); i > 0; --i)
        out += pieces[pick(rng)];
    return out;
}

// No input crashes the decoder; each gives calls or an error text, never both or neither.
TEST(DispatchDecoderProperty, EveryInputGivesCallsOrAnErrorText) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> kind(-3, INT_TASK_TYPE_COUNT + 3);
    for (int i = 0; i < 5000; ++i) {
        const int k = kind(rng);
        QStringList values;
        for (int j = 0; j < 5; ++j)
            values.append(randomValue(rng));
        const DecodeResult r = decodeKindValues(k, values);
        if (r.ok()) {
            ASSERT_FALSE(r.run.calls.empty()) << k << " " << values.join(',').toStdString();
            ASSERT_TRUE(isValidKind(k));
        } else {
            ASSERT_TRUE(r.run.calls.empty());
            ASSERT_TRUE(r.error.startsWith("【" + kindLabel(k) + "】")) << r.error.toStdString();
        }
        const DecodeResult again = decodeKindValues(k, values);
        ASSERT_EQ(again.error, r.error);
        ASSERT_TRUE(again.run.calls == r.run.calls);
    }
}

} // namespace
