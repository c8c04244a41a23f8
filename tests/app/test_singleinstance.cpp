#include "app/singleinstance.h"
#include "support/waitfor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>

#include "platform/filesystemops.h"
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// A copy of the program on a data folder, on a thread of its own that serves its sockets the
// way the running program's event loop does.
class RunningCopy {
public:
    explicit RunningCopy(const QString &folder) {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        onThread([&] {
            m_instance = std::make_unique<SingleInstance>(folder);
            QObject::connect(m_instance.get(), &SingleInstance::raiseRequested, &m_anchor,
                             [this] { ++raises; });
            claimed = m_instance->claim();
        });
    }
    ~RunningCopy() {
        onThread([&] { m_instance.reset(); });
        m_thread.quit();
        m_thread.wait();
    }
    // Holds the copy's thread until released, as a copy busy with something else.
    void hang(QSemaphore &release) {
        QMetaObject::invokeMethod(&m_anchor, [&release] { release.acquire(); });
    }

    bool claimed = false;
    std::atomic<int> raises{0};

private:
    template <class F> void onThread(F f) {
        QMetaObject::invokeMethod(&m_anchor, f, Qt::BlockingQueuedConnection);
    }
    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<SingleInstance> m_instance;
};

QString lockPath(const QString &folder) {
    return folder + QStringLiteral("/vellorin.lock");
}

void writeLock(const QString &folder, const QByteArray &content) {
    QFile file(lockPath(folder));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray lockNaming(qint64 pid) {
    return QByteArray::number(pid) + "\nvellorin\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

qint64 lockOwner(const QString &folder) {
    QLockFile probe(lockPath(folder));
    qint64 pid = 0;
    QString host, app;
    return probe.getLockInfo(&pid, &host, &app) ? pid : -1;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path(); }
};

struct LeftLock {
    const char *label;
    QByteArray content;
};

// Locks that no running copy holds: a power cut just after a start, a killed copy, and a
// killed copy whose id this very start got (as wine gives it).
const LeftLock LEFT_LOCKS[] = {
    {"empty", ""},
    {"garbage", QByteArray("\x01\xff\xfe not a lock \n\n\x7f", 19)},
    {"a process that is gone", lockNaming(2147483000)},
    {"this start itself", lockNaming(QCoreApplication::applicationPid())},
};

TEST_F(SingleInstanceTest, ALockThatNoRunningCopyHoldsIsTakenOver) {
    for (const LeftLock &left : LEFT_LOCKS) {
        SCOPED_TRACE(left.label);
        writeLock(folder(), left.content);
        SingleInstance instance(folder());
        ASSERT_TRUE(instance.claim(200));
        EXPECT_EQ(instance.refusal(), SingleInstance::Refusal::None);
        EXPECT_EQ(lockOwner(folder()), QCoreApplication::applicationPid());
    }
}

#ifndef _WIN32
TEST_F(SingleInstanceTest, ALockNamingALiveProcessThatIsNotThisProgramIsTakenOver) {
    // A process of the program's name, as a reused id may well be.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    const QString named = folder() + QStringLiteral("/vellorin");
    ASSERT_TRUE(QFile::copy(sleep, named));
    QProcess other;
    other.start(named, {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    writeLock(folder(), lockNaming(other.processId()));

    SingleInstance instance(folder());
    EXPECT_TRUE(instance.claim(200));
    EXPECT_EQ(lockOwner(folder()), QCoreApplication::applicationPid());
    other.kill();
    other.waitForFinished();
}
#endif

// The system's lock, not the file: a holder's death frees it at once, whatever it left in the
// file, and a lock that cannot be made says why.
TEST_F(SingleInstanceTest, TheStartLockIsTheSystemsAndEndsWithItsHolder) {
    const std::filesystem::path path = QFile::encodeName(lockPath(folder())).toStdString();
    std::error_code ec;
    {
        fsops::FileLock first(path);
        ASSERT_EQ(first.tryLock("1\nfirst\nhost\n", ec), fsops::FileLock::Take::Taken);
        fsops::FileLock second(path);
        EXPECT_EQ(second.tryLock("2\nsecond\nhost\n", ec), fsops::FileLock::Take::HeldElsewhere);
        EXPECT_EQ(lockOwner(folder()), 1);
    }
    fsops::FileLock again(path);
    EXPECT_EQ(again.tryLock("3\nagain\nhost\n", ec), fsops::FileLock::Take::Taken);

    fsops::FileLock nowhere(
        QFile::encodeName(folder() + QStringLiteral("/gone/x.lock")).toStdString());
    EXPECT_EQ(nowhere.tryLock("4\n", ec), fsops::FileLock::Take::Failed);
    EXPECT_TRUE(ec);
}

#ifndef _WIN32
TEST_F(SingleInstanceTest, ACopyKilledWhileHoldingTheLockLeavesItFree) {
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    ASSERT_FALSE(flock.isEmpty());
    // One process takes the same system lock and keeps it until it is killed.
    QProcess holder;
    holder.start(QStringLiteral("sh"),
                 {QStringLiteral("-c"),
                  QStringLiteral("exec 9>\"$1\" && \"$2\" -n 9 && echo held && exec sleep 60"),
                  QStringLiteral("sh"), lockPath(folder()), flock});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    {
        SingleInstance blocked(folder());
        EXPECT_FALSE(blocked.claim(200));
        EXPECT_EQ(blocked.refusal(), SingleInstance::Refusal::NoAnswer);
    }
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    SingleInstance next(folder());
    EXPECT_TRUE(next.claim(200));
    EXPECT_EQ(lockOwner(folder()), QCoreApplication::applicationPid());
}
#endif

TEST_F(SingleInstanceTest, ASecondStartOnTheFolderRaisesTheFirstAndEnds) {
    RunningCopy first(folder());
    ASSERT_TRUE(first.claimed);
    SingleInstance second(folder());
    EXPECT_FALSE(second.claim());
    EXPECT_EQ(second.refusal(), SingleInstance::Refusal::Raised);
    EXPECT_TRUE(second.refusalText().contains(QDir::toNativeSeparators(folder())));
    EXPECT_TRUE(waitFor([&] { return first.raises == 1; }));
}

TEST_F(SingleInstanceTest, ACopyThatHoldsTheLockButDoesNotAnswerKeepsItAndItsSocket) {
    RunningCopy first(folder());
    ASSERT_TRUE(first.claimed);
    QSemaphore release;
    first.hang(release);
    {
        SingleInstance second(folder());
        EXPECT_FALSE(second.claim(200));
        EXPECT_EQ(second.refusal(), SingleInstance::Refusal::NoAnswer);
        EXPECT_FALSE(second.refusalText().isEmpty());
    }
    release.release();
    SingleInstance third(folder());
    EXPECT_FALSE(third.claim());
    EXPECT_EQ(third.refusal(), SingleInstance::Refusal::Raised);
}

// The folder the first copy runs on is renamed and a new one put at its path: neither the new
// folder nor the old one under its new name gets a second copy, and the first keeps its sockets.
TEST_F(SingleInstanceTest, AReplacedOrRenamedFolderGetsNoSecondCopy) {
    const QString data = folder() + QStringLiteral("/data");
    const QString moved = folder() + QStringLiteral("/moved");
    ASSERT_TRUE(QDir().mkpath(data));
    RunningCopy first(data);
    ASSERT_TRUE(first.claimed);
    ASSERT_TRUE(QDir().rename(data, moved));
    ASSERT_TRUE(QDir().mkpath(data));

    for (const QString &path : {data, moved, data}) {
        SCOPED_TRACE(path.toStdString());
        SingleInstance again(path);
        EXPECT_FALSE(again.claim());
        EXPECT_EQ(again.refusal(), SingleInstance::Refusal::Raised);
    }
    EXPECT_TRUE(waitFor([&] { return first.raises == 3; }));
    EXPECT_NE(SingleInstance::identityName(data), SingleInstance::identityName(moved));
    // The first copy ends on its own folder again.
    ASSERT_TRUE(QDir(data).removeRecursively());
    ASSERT_TRUE(QDir().rename(moved, data));
}

} // namespace
