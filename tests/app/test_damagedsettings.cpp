#include "apptest.h"

#include "core/diag.h"
#include "core/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>

namespace {

QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void overwrite(const QString &path, qint64 at, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct Damage {
    const char *label;
    qint64 at;       // where the bytes go over the file
    QByteArray with; // what goes there
};

class DamagedSettingsTest : public MainWindowTest, public ::testing::WithParamInterface<Damage> {};

// Nothing would be armed: AutoRun reads as 0. The start says so in red and in the diagnostic
// log, and the file stays as it was, through the start and the window's close.
TEST_P(DamagedSettingsTest, TheStartSaysSoInRedAndLeavesTheFileAsItIs) {
    setSetting(setup::AutoRun, 1);
    for (int i = 0; i < 40; ++i)
        setSetting(QStringLiteral("filler%1").arg(i), QString(200, QLatin1Char('x')).size());
    add({.name = "甲", .startIn = 60});
    releaseThreadConnections();
    const QString file = databasePath(DB_SYSTEM);
    const QString path = QDir::toNativeSeparators(file);
    overwrite(file, GetParam().at, GetParam().with);
    const QByteArray damaged = bytesOf(file);

    open();
    EXPECT_TRUE(status().contains(QStringLiteral("设置数据库 %1 已损坏").arg(path)))
        << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("程序未改动此文件")));
    QTextCursor at(window->statusLine()->document());
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::red));
    QFile diagLog(programfolder::dataFile(QStringLiteral("diag.log")));
    ASSERT_TRUE(diagLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(diagLog.readAll()).contains(path + QStringLiteral(" is damaged")));

    EXPECT_FALSE(updateDbSetup(setup::AutoRun, 0));
    window->close();
    window.reset();
    EXPECT_EQ(bytesOf(file), damaged);
}

const Damage DAMAGES[] = {
    {"NoDatabaseAnyMore", 0, QByteArray(8192, '\x5a')},
    {"APageOverwritten", 4096, QByteArray(4096, '\x5a')},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSettingsTest, ::testing::ValuesIn(DAMAGES),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(MainWindowTest, AWholeSettingsFileIsNotReportedAsDamaged) {
    open();
    EXPECT_FALSE(status().contains(QStringLiteral("已损坏")));
    EXPECT_TRUE(updateDbSetup(setup::AutoRun, 1));
}

} // namespace
