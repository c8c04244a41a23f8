#include "app/mainwindow.h"
#include "core/catalogue.h"
#include "core/database.h"
#include "core/programfolder.h"
#include "core/settings.h"
#include "core/taskrecord.h"
#include "core/taskstore.h"
#include "support/scopedenv.h"
#include "support/waitfor.h"
#include "support/x11user.h"
#include "support/xvfbdisplay.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

void makeFile(const QString &path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Where the program reads its pictures and keeps its data, for the layouts it is started from.
struct LayoutCase {
    const char *label;
    const char *executable;   // below the test folder
    const char *imagesFolder; // below the test folder, where the pictures are
    bool withHome;            // started with --home <test folder>/home
    const char *program;      // the program folder expected, below the test folder
    const char *data;         // the data folder expected: below the test folder, or "user"
    const char *beside;       // a file beside the executable, or nullptr
};

const LayoutCase LAYOUTS[] = {
    {"build", "build/bin/vellorin", "build/bin/images", false, "build/bin", "build/bin", nullptr},
    {"installed", "usr/bin/vellorin", "usr/share/vellorin/images", false, "usr/share/vellorin",
     "user", nullptr},
    {"installed_home", "usr/bin/vellorin", "usr/share/vellorin/images", true, "usr/share/vellorin",
     "home", nullptr},
    {"copied_without_pictures", "copy/vellorin", "elsewhere/images", false, "copy", "copy",
     nullptr},
    // The Windows installer's folder, writable or not, and the same with --home.
    {"windows_installed", "Vellorin/vellorin.exe", "Vellorin/images", false, "Vellorin", "user",
     "uninstall.exe"},
    {"windows_installed_home", "Vellorin/vellorin.exe", "Vellorin/images", true, "Vellorin", "home",
     "uninstall.exe"},
    {"windows_portable", "portable/vellorin.exe", "portable/images", false, "portable", "portable",
     nullptr},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    ~LayoutTest() override { programfolder::setFolders(QString(), QString()); }
    ScopedEnv env;
};

TEST_P(LayoutTest, PicturesAndDataComeFromTheirFolders) {
    const LayoutCase &c = GetParam();
    QTemporaryDir root, userData;
    const QString base = QFileInfo(root.path()).canonicalFilePath();
    env.set("XDG_DATA_HOME", userData.path());
    makeFile(base + u'/' + QLatin1String(c.executable));
    if (c.beside)
        makeFile(QFileInfo(base + u'/' + QLatin1String(c.executable)).absolutePath() + u'/' +
                 QLatin1String(c.beside));
    ASSERT_TRUE(QDir().mkpath(base + u'/' + QLatin1String(c.imagesFolder)));
    const QString home = c.withHome ? base + QStringLiteral("/home") : QString();

    EXPECT_TRUE(programfolder::init(base + u'/' + QLatin1String(c.executable), home).ok);

    EXPECT_EQ(programfolder::programFolder(), base + u'/' + QLatin1String(c.program));
    const QString data = programfolder::dataFolder();
    if (QLatin1String(c.data) == QLatin1String("user"))
        EXPECT_TRUE(data.startsWith(QFileInfo(userData.path()).canonicalFilePath()) ||
                    data.startsWith(userData.path()))
            << data.toStdString();
    else
        EXPECT_EQ(data, base + u'/' + QLatin1String(c.data));
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::ValuesIn(LAYOUTS),
                         [](const auto &info) { return std::string(info.param.label); });

struct Ran {
    int exitCode = -1;
    QString output;
};

Ran run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
        int limitMs = WAIT_LIMIT_MS * 4) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    Ran ran;
    if (!p.waitForStarted(WAIT_LIMIT_MS) || !p.waitForFinished(limitMs)) {
        p.kill();
        p.waitForFinished();
        ran.output = program + QStringLiteral(" did not run to its end");
        return ran;
    }
    ran.output = QString::fromUtf8(p.readAll());
    ran.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return ran;
}

bool have(const char *tool) {
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

// The program installed once into a temporary DESTDIR with the prefix /usr.
class InstalledTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_destdir = new QTemporaryDir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), s_destdir->path());
        const Ran ran = run(QStringLiteral(VELLORIN_CMAKE),
                            {QStringLiteral("--install"), QStringLiteral(VELLORIN_BUILD_DIR),
                             QStringLiteral("--prefix"), QStringLiteral("/usr")},
                            env);
        s_installed = ran.exitCode == 0;
        s_installOutput = ran.output;
    }
    static void TearDownTestSuite() {
        delete s_destdir;
        s_destdir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_installed) << s_installOutput.toStdString(); }
    static QString installed(const QString &path) { return s_destdir->path() + path; }

    static inline QTemporaryDir *s_destdir = nullptr;
    static inline bool s_installed = false;
    static inline QString s_installOutput;
};

TEST_F(InstalledTest, MenuEntryAndAppStreamDataPassTheirValidators) {
    const QString desktop = installed("/usr/share/applications/org.vellorin.Vellorin.desktop");
    const QString metainfo = installed("/usr/share/metainfo/org.vellorin.Vellorin.metainfo.xml");
    ASSERT_TRUE(QFileInfo::exists(desktop));
    ASSERT_TRUE(QFileInfo::exists(metainfo));
    if (!have("desktop-file-validate") || !have("appstreamcli"))
        GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";

    const Ran entry = run(QStringLiteral("desktop-file-validate"), {desktop});
    EXPECT_EQ(entry.exitCode, 0) << entry.output.toStdString();
    EXPECT_EQ(entry.output, QString()); // warnings exit 0 too
    const Ran data = run(QStringLiteral("appstreamcli"),
                         {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(data.exitCode, 0) << data.output.toStdString();
    EXPECT_FALSE(data.output.contains(QStringLiteral("W: "))) << data.output.toStdString();
}

TEST_F(InstalledTest, TheIconIsInTheHicolorThemeAtEachSize) {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(installed(
            QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/vellorin.png").arg(size)));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
}

TEST_F(InstalledTest, TheInstalledProgramShowsItsWindowAndKeepsItsDataInTheUserFolder) {
    XvfbDisplay xvfb;
    if (!xvfb.ok())
        GTEST_SKIP() << xvfb.why().toStdString();
    QTemporaryDir home;
    QProcessEnvironment env = xvfb.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home.path());
    for (const char *var :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
        env.remove(QLatin1String(var));
    QProcess app;
    app.setProcessEnvironment(env);
    app.setStandardOutputFile(QProcess::nullDevice());
    app.start(installed("/usr/bin/vellorin"), {});
    ASSERT_TRUE(app.waitForStarted(WAIT_LIMIT_MS));
    X11User user(xvfb.display());
    ASSERT_TRUE(user.ok());
    const bool shown = waitFor([&] {
        for (const X11User::Shown &w : user.shownWindowsOf(app.processId()))
            if (w.name == STR_PRODUCT_TITLE)
                return true;
        return false;
    });
    const QString data = home.path() + QStringLiteral("/.local/share/vellorin");
    QFile diag(data + QStringLiteral("/diag.log"));
    const bool logged = diag.open(QIODevice::ReadOnly);
    const QString log = logged ? QString::fromUtf8(diag.readAll()) : QString();
    XvfbDisplay::end(&app);

    EXPECT_TRUE(shown) << "the window did not show";
    EXPECT_TRUE(QFileInfo::exists(data + u'/' + DB_TASK));
    EXPECT_TRUE(
        log.contains(QStringLiteral("starting in ") + installed("/usr/share/vellorin") + u'\n'))
        << log.toStdString();
    // Every picture of the build is installed, and nothing of the user's is written there.
    EXPECT_EQ(QDir(installed("/usr/share/vellorin/images")).entryList(QDir::Files),
              QDir(QStringLiteral(VELLORIN_TEST_IMAGES_DIR)).entryList(QDir::Files));
    EXPECT_EQ(QDir(installed("/usr/share/vellorin"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("images"), QStringLiteral("readme.txt"),
                           QStringLiteral("translations")}));
}

// Two starts on one data folder: the program on the test's display with a window manager.
class OneInstanceTest : public InstalledTest {
protected:
    void SetUp() override {
        InstalledTest::SetUp();
        if (!xvfb.ok())
            GTEST_SKIP() << xvfb.why().toStdString();
        QString why;
        wm = xvfb.startWindowManager(&why);
        if (!wm)
            GTEST_SKIP() << why.toStdString();
        user = std::make_unique<X11User>(xvfb.display());
        ASSERT_TRUE(user->ok());
        env = xvfb.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        for (const char *var :
             {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QLatin1String(var));
        data = home.path() + QStringLiteral("/.local/share/vellorin");
        ASSERT_TRUE(QDir().mkpath(data));
        programfolder::setFolders(data, data);
        createTables();
        // The welcome window of a fresh data folder waits for its reader; these starts are about
        // the main window.
        updateDbSetup(setup::Welcome, 0);
    }
    void TearDown() override {
        for (auto &p : programs)
            XvfbDisplay::end(p.get());
        programfolder::setFolders(QString(), QString());
        user.reset();
        XvfbDisplay::end(wm.get());
    }

    QProcess *start() {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->start(installed("/usr/bin/vellorin"), {});
        EXPECT_TRUE(p->waitForStarted(WAIT_LIMIT_MS));
        programs.push_back(std::move(p));
        return programs.back().get();
    }
    // The main window of a program while the screen shows it, 0 otherwise.
    X11User::XWindow mainWindow(const QProcess *p) {
        for (const X11User::Shown &w : user->shownWindowsOf(p->processId()))
            if (w.name == STR_PRODUCT_TITLE)
                return w.window;
        return 0;
    }
    // Minimizes the shown main window of a program; false when it does not go down.
    bool minimize(const QProcess *p) {
        const X11User::XWindow window = mainWindow(p);
        return window != 0 &&
               run(QStringLiteral("xdotool"),
                   {QStringLiteral("windowminimize"), QString::number(window)}, env)
                       .exitCode == 0 &&
               waitFor([&] { return mainWindow(p) == 0; });
    }
    // Starts the program again on the same data folder: it ends within a second with status 0
    // and the running one's window comes back up.
    void startAgainRaises(const QProcess *running) {
        ASSERT_TRUE(minimize(running)) << "the window stayed shown";
        QProcess *again = start();
        EXPECT_TRUE(again->waitForFinished(1000)) << "the start again did not end within a second";
        EXPECT_EQ(again->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(again->exitCode(), 0);
        EXPECT_TRUE(
            QString::fromLocal8Bit(again->readAllStandardError()).contains(u"已在使用此数据目录"))
            << "the start again did not say why it ended";
        EXPECT_TRUE(waitFor([&] { return mainWindow(running) != 0; }))
            << "the running window stayed down";
    }
    qsizetype logRows(qint64 taskId) {
        return getDatabFromSQL(QStringLiteral("SELECT id FROM logs WHERE task_id = ?"), {taskId},
                               DB_LOGS)
            .rows.size();
    }

    XvfbDisplay xvfb;
    std::unique_ptr<QProcess> wm;
    std::unique_ptr<X11User> user;
    QTemporaryDir home;
    QProcessEnvironment env;
    QString data;
    std::vector<std::unique_ptr<QProcess>> programs;
};

TEST_F(OneInstanceTest, ASecondStartRaisesTheFirstWindowAndArmsNothing) {
    updateDbSetup(setup::AutoRun, 1);
    // Each runs once, a few seconds on: after both starts, armed by the first only. The later
    // one runs last in every program that armed them, so once it has run the earlier one's
    // rows are complete.
    const double now = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    const auto add = [](const QString &name, double at) {
        const TaskValues task = {name,      0,         kinds::ClipboardText,
                                 name,      at,        0,
                                 1,         0,         QString(),
                                 QString(), QString(), 1,
                                 name,      QString(), QString(),
                                 QString(), QString()};
        qint64 id = 0;
        EXPECT_TRUE(createTask(task, &id));
        return id;
    };
    const qint64 once = add(QStringLiteral("一次"), now + 5);
    const qint64 last = add(QStringLiteral("最后"), now + 6);

    QProcess *first = start();
    ASSERT_TRUE(waitFor([&] { return mainWindow(first) != 0; })) << "the first window did not show";
    startAgainRaises(first);

    ASSERT_TRUE(waitFor([&] { return logRows(last) > 0; })) << "the tasks did not run";
    EXPECT_EQ(logRows(once), 1);
    EXPECT_EQ(logRows(last), 1);
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(OneInstanceTest, AStartAfterTheFirstWasKilledComesUp) {
    QProcess *first = start();
    ASSERT_TRUE(waitFor([&] { return mainWindow(first) != 0; }));
    first->kill(); // SIGKILL: the lock file and the socket stay behind
    ASSERT_TRUE(first->waitForFinished(WAIT_LIMIT_MS));
    ASSERT_TRUE(QFileInfo::exists(data + QStringLiteral("/vellorin.lock")));

    QProcess *next = start();
    EXPECT_TRUE(
        waitFor([&] { return mainWindow(next) != 0 || next->state() != QProcess::Running; }));
    ASSERT_EQ(next->state(), QProcess::Running);
    // It took over the socket the killed one left behind.
    startAgainRaises(next);
}

// The Debian package of the build: dependencies from the libraries, no lintian errors.
TEST(DebianPackageTest, CarriesItsDependenciesAndPassesLintian) {
    for (const char *tool : {"dpkg-shlibdeps", "dpkg-deb", "lintian"})
        if (!have(tool))
            GTEST_SKIP() << tool << " is not installed";
    QTemporaryDir out;
    // cpack first checks every target of the build tree and strips the programs: on a loaded
    // machine that alone has taken more than two minutes.
    const Ran packed =
        run(QStringLiteral(VELLORIN_CPACK),
            {QStringLiteral("--config"), QStringLiteral(VELLORIN_BUILD_DIR "/CPackConfig.cmake"),
             QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out.path()},
            QProcessEnvironment::systemEnvironment(), WAIT_LIMIT_MS * 16);
    ASSERT_EQ(packed.exitCode, 0) << packed.output.toStdString();
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")});
    ASSERT_EQ(debs.size(), 1);
    const QString deb = QDir(out.path()).filePath(debs.first());

    const Ran depends =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    // libcurl is loaded when the first mail goes out, so the package tools do not find it.
    for (const char *library :
         {"libqt6widgets6", "libqt6network6", "libsqlite3-0", "libicu", "libcurl4"})
        EXPECT_TRUE(depends.output.contains(QLatin1String(library)))
            << library << " in " << depends.output.toStdString();
    const Ran recommends =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Recommends")});
    // Every text is Chinese: without a CJK font each character shows as a box.
    EXPECT_TRUE(depends.output.contains(QStringLiteral("fonts-wqy-microhei | fonts-noto-cjk")))
        << depends.output.toStdString();
    // Each tool a kind starts is recommended, and the description names what it serves.
    const Ran description =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Description")});
    for (const char *tool :
         {"pulseaudio-utils", "alsa-utils", "x11-xserver-utils", "brightnessctl", "network-manager",
          "cups-client", "espeak-ng", "xdg-utils", "x-terminal-emulator", "xdg-desktop-portal",
          "qt6-wayland", "wl-clipboard"}) {
        EXPECT_TRUE(recommends.output.contains(QLatin1String(tool)))
            << tool << " in " << recommends.output.toStdString();
        // One verbatim line each (two blanks in front).
        const QString named = tool == std::string_view("x-terminal-emulator")
                                  ? QStringLiteral("\n  a terminal (")
                                  : QStringLiteral("\n  ") + QLatin1String(tool) + u':';
        EXPECT_TRUE(description.output.contains(named))
            << tool << " in " << description.output.toStdString();
    }
    const Ran contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
    // The welcome window and the 欢迎 button read readme.txt from the share folder.
    for (const char *path :
         {"./usr/bin/vellorin", "./usr/share/vellorin/images/about.png",
          "./usr/share/vellorin/readme.txt", "./usr/share/vellorin/translations/qtbase_zh_CN.qm",
          "./usr/share/applications/org.vellorin.Vellorin.desktop"})
        EXPECT_TRUE(contents.output.contains(QLatin1String(path))) << path;

    const Ran lint = run(QStringLiteral("lintian"), {deb});
    EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();
    EXPECT_FALSE(lint.output.contains(QStringLiteral("E: "))) << lint.output.toStdString();
}

} // namespace
