#include "core/qtruntime.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Workers that matched regular expressions end, many times over, and the program goes on: with
// Qt's JIT under mingw each such thread's end read freed storage (a page fault in Qt6Core).
TEST(QtRuntime, ThreadsThatMatchedRegularExpressionsEndCleanly) {
#ifdef Q_OS_WIN
    EXPECT_EQ(qgetenv("QT_ENABLE_REGEXP_JIT"), QByteArray("0"));
#endif
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\n|\\r"));
    std::atomic<int> lines = 0;
    constexpr int ROUNDS = 20;
    constexpr int THREADS = 8;
    for (int round = 0; round < ROUNDS; ++round) {
        std::vector<std::thread> threads;
        for (int i = 0; i < THREADS; ++i)
            threads.emplace_back(
                [&lines] { lines += QStringLiteral("a\r\nb\nc").split(breaks).size(); });
        for (std::thread &t : threads)
            t.join();
    }
    EXPECT_EQ(lines, ROUNDS * THREADS * 3);
}

} // namespace
