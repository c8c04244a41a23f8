#include "fakes/fakecommandrunner.h"
#include "platform/windows/windrives.h"
#include "platform/windows/nircmd.h"
#include "support/qstringprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WinDrives, VolumeFactsBecomeTheDriveRecord) {
    struct Case {
        WinDriveInfo info;
        DriveRecord record;
    };
    const Case cases[] = {
        {{"C:\\", 3, true, 25ull << 30, 100ull << 30, "NTFS", "系统"},
         {"本地固定磁盘", "C:", "NTFS", "26843545600", "12", "107374182400", "系统"}},
        // An empty card reader reports no space and no volume.
        {{"E:\\", 2, false, 0, 0, "", ""}, {"可移动磁盘", "E:", "", "", "11", "", ""}},
        {{"F:\\", 5, true, 0, 700000000, "CDFS", "DISC"},
         {"CD-ROM 光盘", "F:", "CDFS", "0", "", "700000000", "DISC"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(windrives::record(c.info), c.record) << c.info.root.toStdString();
}

TEST(WinDrives, ListKeepsTheSystemOrder) {
    FakeCommandRunner runner;
    WinDrives drives(runner, [] {
        return QList<WinDriveInfo>{{"D:\\", 3, true, 1, 2, "NTFS", ""},
                                   {"C:\\", 3, true, 3, 4, "NTFS", ""}};
    });
    const QList<DriveRecord> list = drives.list();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].deviceId, "D:");
    EXPECT_EQ(list[1].size, "4");
}

TEST(WinDrives, OnlyDriveLettersReachTheUtility) {
    FakeCommandRunner runner;
    WinDrives drives(runner, [] { return QList<WinDriveInfo>(); });
    for (const QString drive : {"d", "D:", "d:\\"})
        drives.emptyRecycleBin(drive);
    for (const QString bad : {"", "  ", "CD", "C: /x", "\\\\server\\share"})
        EXPECT_EQ(drives.emptyRecycleBin(bad), "【清空回收站】驱动器“" + bad + "”无效");
    drives.emptyAllRecycleBins();
    EXPECT_EQ(runner.nativeStarts(nircmdPath()),
              QStringList({"emptybin D:", "emptybin D:", "emptybin D:", "emptybin"}));
}

TEST(WinDrives, BinFolderBytesCountEveryFileBelowIt) {
    QTemporaryDir dir;
    EXPECT_EQ(windrives::folderBytes(dir.filePath("$RECYCLE.BIN")), -1);
    QDir().mkpath(dir.filePath("$RECYCLE.BIN/S-1-5/sub"));
    EXPECT_EQ(windrives::folderBytes(dir.filePath("$RECYCLE.BIN")), 0);
    for (const auto &[name, bytes] :
         {std::pair{"S-1-5/$R1.txt", 1000}, {"S-1-5/sub/.h", 24}, {"desktop.ini", 129}}) {
        QFile f(dir.filePath(QStringLiteral("$RECYCLE.BIN/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    }
    EXPECT_EQ(windrives::folderBytes(dir.filePath("$RECYCLE.BIN")), 1153);
}

} // namespace
