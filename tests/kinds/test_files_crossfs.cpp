#include "filestesthelpers.h"
#include "kinds/files/filesactions.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <signal.h>

namespace {

using namespace filetree;

QByteArray randomBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

QByteArray digest(const QString &path) {
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray();
}

// A temporary folder on the disk and a folder on another file system, so a move between them is
// a copy and a delete.
class CrossFsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        other = std::make_unique<OtherFileSystem>(dir.path(), QStringLiteral("1m"));
        if (!other->ok())
            GTEST_SKIP() << "mounting a tmpfs is not allowed here (it needs root and the mount "
                            "right) and /dev/shm is not a file system of its own; the move "
                            "across file systems is not tested";
    }
    QString disk() const { return dir.path() + "/disk"; }
    QString small() const { return other->path(); }

    QTemporaryDir dir;
    std::unique_ptr<OtherFileSystem> other;
};

} // namespace

TEST_F(CrossFsTest, MoveThatRunsOutOfSpaceKeepsTheSourceAndLeavesNothing) {
    if (!other->sized())
        GTEST_SKIP() << "mounting a small tmpfs is not allowed here (it needs root and the mount "
                        "right), so no target can be filled up";
    const QByteArray big = randomBytes(3 << 20, 1);
    write(disk() + "/big.bin", big);
    write(disk() + "/tree/a.bin", randomBytes(600 << 10, 2));
    write(disk() + "/tree/b.bin", randomBytes(600 << 10, 3));
    const QStringList treeBefore = snapshot(disk() + "/tree");
    const ActionResult r = moveFiles({disk() + "/big.bin", disk() + "/tree"}, {small(), small()});
    const QStringList lines = r.error.split('\n');
    ASSERT_EQ(lines.size(), 2) << r.error.toStdString();
    // Said as the full target disk, at the target's own path, not the hidden part's.
    const QString real = QFileInfo(small()).canonicalFilePath();
    EXPECT_EQ(lines[0], QStringLiteral("【移动文件】:目标磁盘已满：") + real + "/big.bin");
    EXPECT_EQ(lines[1], QStringLiteral("【移动文件】:目标磁盘已满：") + real + "/tree");
    EXPECT_EQ(read(disk() + "/big.bin"), big);
    EXPECT_EQ(snapshot(disk() + "/tree"), treeBefore);
    EXPECT_EQ(snapshot(small()), QStringList());
}

TEST_F(CrossFsTest, MoveAcrossLeavesAnIdenticalTarget) {
    const QByteArray file = randomBytes(300 << 10, 4);
    write(disk() + "/f.bin", file);
    write(disk() + "/d/x", "X");
    write(disk() + "/d/e/y", randomBytes(100 << 10, 5));
    QFile::setPermissions(disk() + "/d/x", QFile::ReadOwner | QFile::ExeOwner);
    const QStringList treeBefore = snapshot(disk() + "/d");
    write(small() + "/f.bin", "old");
    EXPECT_EQ(moveFiles({disk() + "/f.bin", disk() + "/d"}, {small(), small()}).error, QString());
    EXPECT_EQ(read(small() + "/f.bin"), file);
    EXPECT_EQ(snapshot(small() + "/d"), treeBefore);
    EXPECT_EQ(QFile::permissions(small() + "/d/x") & 0x7077, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(snapshot(disk()), QStringList());
    // And back onto the disk.
    EXPECT_EQ(moveFiles({small() + "/d"}, {disk()}).error, QString());
    EXPECT_EQ(snapshot(disk() + "/d"), treeBefore);
    EXPECT_EQ(snapshot(small()), QStringList({"f.bin=" + QString::fromUtf8(file)}));
}

// A move killed at any moment leaves the source whole or the target whole.
TEST(FilesKill, KilledMoveLeavesSourceOrCompleteTarget) {
    QTemporaryDir dir;
    OtherFileSystem other(dir.path(), QStringLiteral("300m"));
    if (!other.ok())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here (it needs root and the mount "
                        "right) and /dev/shm is not a file system of its own; a move on one file "
                        "system is a single rename, with nothing to interrupt";
    const QString target = other.path();
    const QString source = dir.path() + "/large.bin";
    write(source, randomBytes(200 << 20, 6));
    const QByteArray want = digest(source);

    QProcess mover;
    mover.start(QStringLiteral(VELLORIN_MOVE_HELPER), {source, target});
    ASSERT_TRUE(mover.waitForStarted());
    // Wait until the copy has begun, then kill it without warning.
    QDeadlineTimer deadline(30000);
    while (QDir(target).entryList(QDir::Files | QDir::Hidden).isEmpty() &&
           mover.state() == QProcess::Running && !deadline.hasExpired())
        QThread::yieldCurrentThread();
    ::kill(static_cast<pid_t>(mover.processId()), SIGKILL);
    mover.waitForFinished();

    const bool sourceWhole = QFile::exists(source) && digest(source) == want;
    const bool targetWhole =
        QFile::exists(target + "/large.bin") && digest(target + "/large.bin") == want;
    EXPECT_TRUE(sourceWhole || targetWhole);
    // Under its final name only a complete copy ever appears.
    if (QFile::exists(target + "/large.bin")) {
        EXPECT_TRUE(targetWhole);
    }
}
