#include "app/startfolders.h"
#include "core/database.h"
#include "core/programfolder.h"
#include "support/tmpfsfolder.h"
#include "widgets/questionbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder that cannot be written, root included: a read-only tmpfs where mounting is allowed,
// otherwise (not root) a folder without write permission. fill runs while it is still writable.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::function<void(const QString &)> &fill) {
#ifdef Q_OS_WIN
        Q_UNUSED(fill);
        m_why = QStringLiteral("Windows does not stop writes into a folder marked read-only");
        return;
#else
        if (::geteuid() != 0) {
            fill(m_plain.path());
            m_ok = ::chmod(QFile::encodeName(m_plain.path()).constData(), 0555) == 0;
            return;
        }
        m_mount = std::make_unique<TmpfsFolder>(256 * 1024);
        if (!m_mount->mounted()) {
            m_why = m_mount->why();
            return;
        }
        fill(m_mount->path());
        m_ok = m_mount->setReadOnly(true);
        if (!m_ok)
            m_why = QStringLiteral("cannot remount read-only");
#endif
    }
    ~ReadOnlyFolder() {
        if (!m_mount)
            ::chmod(QFile::encodeName(m_plain.path()).constData(), 0755);
    }
    bool ok() const {
        return m_ok;
    }
    QString why() const {
        return m_why;
    }
    QString path() const {
        return m_mount ? m_mount->path() : m_plain.path();
    }

private:
    QTemporaryDir m_plain;
    std::unique_ptr<TmpfsFolder> m_mount;
    bool m_ok = false;
    QString m_why;
};

QString readAll(std::FILE *f) {
    std::rewind(f);
    QByteArray bytes;
    char buffer[512];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, f))
        bytes.append(buffer, static_cast<qsizetype>(n));
    return QString::fromLocal8Bit(bytes);
}

class StartFoldersTest : public ::testing::Test {
protected:
    ~StartFoldersTest() override {
        programfolder::setFolders(QString(), QString());
        if (m_err)
            std::fclose(m_err);
    }
    std::FILE *err() {
        if (!m_err)
            m_err = std::tmpfile();
        return m_err;
    }

private:
    std::FILE *m_err = nullptr;
};

struct HomeCase {
    const char *label;
    const char *below; // the --home folder below the read-only one
};

class UnwritableHomeTest : public StartFoldersTest,
                           public ::testing::WithParamInterface<HomeCase> {};

TEST_P(UnwritableHomeTest, IsRefusedOnStderrAndInABoxWithStatus2) {
    ReadOnlyFolder folder([](const QString &dir) {
        QFile task(QDir(dir).filePath(DB_TASK));
        ASSERT_TRUE(task.open(QIODevice::WriteOnly));
    });
    if (!folder.ok())
        GTEST_SKIP() << "no read-only folder here: " << folder.why().toStdString();
    const QString home = QDir(folder.path()).filePath(QString::fromLatin1(GetParam().below));
    programfolder::setFolders(QStringLiteral("/before"), QStringLiteral("/before"));

    questionbox::Script answers;
    EXPECT_EQ(fixStartFolders(QStringLiteral("/usr/bin/vellorin"), home, err()), 2);
    const QString shownHome = QDir::toNativeSeparators(QFileInfo(home).absoluteFilePath());
    EXPECT_EQ(readAll(err()),
              QStringLiteral("vellorin: --home %1: the folder cannot be written\n").arg(shownHome));
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().first().icon, questionbox::Icon::Critical);
    EXPECT_EQ(answers.asked().first().text,
              QStringLiteral("文件夹“%1”无法写入，程序已退出。").arg(shownHome));
    // Nothing was switched to another folder.
    EXPECT_EQ(programfolder::dataFolder(), QStringLiteral("/before"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableHomeTest,
                         ::testing::Values(HomeCase{"existing", ""},
                                           HomeCase{"to_be_made", "new/home"}),
                         [](const auto &info) { return std::string(info.param.label); });

TEST_F(StartFoldersTest, AnUnwritableProgramFolderWithDatabasesTellsOnceWhereTheDataLives) {
    ReadOnlyFolder program([](const QString &dir) {
        QFile exe(QDir(dir).filePath(QStringLiteral("vellorin")));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        QFile task(QDir(dir).filePath(DB_TASK));
        ASSERT_TRUE(task.open(QIODevice::WriteOnly));
    });
    if (!program.ok())
        GTEST_SKIP() << "no read-only folder here: " << program.why().toStdString();
    QTemporaryDir userData;
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(userData.path()));
    const QString exe = QDir(program.path()).filePath(QStringLiteral("vellorin"));

    questionbox::Script answers;
    EXPECT_EQ(fixStartFolders(exe, QString(), err()), 0);
    const QString data = programfolder::dataFolder();
    EXPECT_TRUE(data.startsWith(userData.path())) << data.toStdString();
    EXPECT_EQ(programfolder::programFolder(), QFileInfo(program.path()).canonicalFilePath());
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().first().text,
              QStringLiteral("程序文件夹“%1”无法写入，其中的任务不会显示。\n数据现在保存在“%2”。")
                  .arg(QDir::toNativeSeparators(QFileInfo(program.path()).canonicalFilePath()),
                       QDir::toNativeSeparators(data)));

    // Once the data lives there, later starts say nothing.
    createTables();
    EXPECT_EQ(fixStartFolders(exe, QString(), err()), 0);
    EXPECT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(readAll(err()), QString());

    if (savedXdg.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedXdg);
}

} // namespace
