#include <QtGlobal>

#ifdef Q_OS_LINUX

#include "platform/linux/linuxtrash.h"
#include "support/qstringprint.h"
#include "support/scopedenv.h"
#include "support/tmpfsfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, qsizetype bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(QByteArray(bytes, 'x'));
}

// One file trashed into a bin the way a file manager does it: the file under files/, its
// origin under info/.
void trash(const QString &bin, const QString &name, qsizetype bytes, bool asFolder = false) {
    const QString target = bin + "/files/" + name;
    if (asFolder) {
        writeFile(target + "/a.dat", bytes);
        writeFile(target + "/sub/b.dat", bytes / 2);
    } else {
        writeFile(target, bytes);
    }
    QDir().mkpath(bin + "/info");
    QFile info(bin + "/info/" + name + ".trashinfo");
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("[Trash Info]\nPath=/somewhere/" + name.toUtf8() +
               "\nDeletionDate=2026-12-24T10:00:00\n");
}

QStringList entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// What du says the folders take, in bytes, counted together.
qint64 duBytes(const QStringList &folders) {
    QProcess du;
    du.start(QStringLiteral("du"), QStringList{"-s", "-c", "-B1"} + folders);
    if (!du.waitForFinished(10000) || du.exitCode() != 0)
        return -2;
    const QStringList lines = QString::fromLocal8Bit(du.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? -2 : lines.last().split(QLatin1Char('\t')).first().toLongLong();
}

// Three mounted drives: the data home's, one with both top-level bins, one left alone.
class LinuxTrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (TmpfsFolder *d : {&home, &other, &spare})
            if (!d->mounted())
                GTEST_SKIP() << "cannot mount a tmpfs here: " << d->why().toStdString();
        env.set("XDG_DATA_HOME", home.path() + "/data");
        homeBin = home.path() + "/data/Trash";
        sharedBin = other.path() + "/.Trash/" + uid;
        ownBin = other.path() + "/.Trash-" + uid;
        spareBin = spare.path() + "/.Trash-" + uid;
        trash(homeBin, "报告.doc", 5000);
        trash(homeBin, "照片", 9000, true);
        trash(sharedBin, "a.txt", 3000);
        trash(ownBin, "b.txt", 70000);
        trash(ownBin, "目录", 12000, true);
        trash(spareBin, "c.txt", 4000);
        ::chmod(QFile::encodeName(other.path() + "/.Trash").constData(), 01777);
    }

    const QString uid = QString::number(::getuid());
    TmpfsFolder home{4 << 20};
    TmpfsFolder other{4 << 20};
    TmpfsFolder spare{4 << 20};
    ScopedEnv env;
    QString homeBin, sharedBin, ownBin, spareBin;
    LinuxTrash bins;
};

TEST_F(LinuxTrashTest, EachDriveHasItsOwnBins) {
    EXPECT_EQ(LinuxTrash::binFolders(home.path()), QStringList({homeBin}));
    EXPECT_EQ(LinuxTrash::binFolders(other.path()), QStringList({sharedBin, ownBin}));
    EXPECT_EQ(LinuxTrash::binFolders(spare.path()), QStringList({spareBin}));
    // Without the sticky bit anyone could have made the shared trash: it is not used.
    ::chmod(QFile::encodeName(other.path() + "/.Trash").constData(), 0777);
    EXPECT_EQ(LinuxTrash::binFolders(other.path()), QStringList({ownBin}));
}

TEST_F(LinuxTrashTest, ListHoldsDiskMountsOnly) {
    for (const DriveRecord &r : bins.list()) {
        EXPECT_EQ(LinuxTrash::mountPointOf(r.deviceId), r.deviceId);
        EXPECT_EQ(r.mediaType, DRIVE_FIXED_DISK);
        EXPECT_NE(r.deviceId, home.path()) << "a tmpfs is no disk";
        EXPECT_GE(r.size.toLongLong(), r.freeSpace.toLongLong()) << r.deviceId.toStdString();
    }
}

TEST_F(LinuxTrashTest, SizesMatchDu) {
    EXPECT_EQ(bins.recycleBinSize(home.path()), duBytes({homeBin + "/files"}));
    EXPECT_EQ(bins.recycleBinSize(other.path()),
              duBytes({sharedBin + "/files", ownBin + "/files"}));
    EXPECT_GT(bins.recycleBinSize(other.path()), 70000 + 12000 + 6000 + 3000);
    QDir(spareBin).removeRecursively();
    EXPECT_EQ(bins.recycleBinSize(spare.path()), -1);
}

TEST_F(LinuxTrashTest, EmptiesTheChosenDrivesOnly) {
    const QStringList spareFiles = entries(spareBin + "/files");
    EXPECT_EQ(bins.emptyRecycleBin(other.path()), QString());
    for (const QString &bin : {sharedBin, ownBin})
        for (const char *part : {"/files", "/info"}) {
            EXPECT_TRUE(QFileInfo(bin + part).isDir()) << "the bin itself stays";
            EXPECT_EQ(entries(bin + part), QStringList()) << (bin + part).toStdString();
        }
    EXPECT_EQ(entries(homeBin + "/files").size(), 2);
    EXPECT_EQ(entries(homeBin + "/info").size(), 2);

    EXPECT_EQ(bins.emptyRecycleBin(home.path() + "/"), QString());
    EXPECT_EQ(entries(homeBin + "/files"), QStringList());
    EXPECT_EQ(entries(homeBin + "/info"), QStringList());
    EXPECT_EQ(entries(spareBin + "/files"), spareFiles);
    EXPECT_EQ(entries(spareBin + "/info"), QStringList({"c.txt.trashinfo"}));
}

TEST_F(LinuxTrashTest, AFolderThatIsNoLongerAMountIsRefused) {
    const QString unmounted = spare.path() + "/mnt";
    QDir().mkpath(unmounted + "/.Trash-" + uid + "/files");
    for (const QString &drive : {unmounted, spare.path() + "/gone", QStringLiteral("C:")})
        EXPECT_EQ(bins.emptyRecycleBin(drive), "【清空回收站】驱动器“" + drive + "”未挂载");
    EXPECT_EQ(bins.recycleBinSize(unmounted), -1);
    EXPECT_EQ(entries(spareBin + "/files"), QStringList({"c.txt"}));
}

TEST_F(LinuxTrashTest, ABinThatCannotBeEmptiedSaysWhichEntriesStayed) {
    // A read-only file system refuses every delete, root's included.
    ASSERT_TRUE(other.setReadOnly(true));
    const QString error = bins.emptyRecycleBin(other.path());
    ASSERT_TRUE(other.setReadOnly(false));
    EXPECT_TRUE(error.startsWith("【清空回收站】无法删除：")) << error.toStdString();
    EXPECT_TRUE(error.contains(ownBin + "/files/b.txt")) << error.toStdString();
    EXPECT_TRUE(error.contains(sharedBin + "/info/a.txt.trashinfo")) << error.toStdString();
    EXPECT_EQ(entries(ownBin + "/files").size(), 2);
}

} // namespace

#endif
