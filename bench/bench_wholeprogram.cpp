// The whole program as a user starts it, as a process of its own beside a peer process: a plain
// Qt window that opens the same three SQLite files and fills two plain tables from one query of
// every task. Both run on the X display in DISPLAY (an Xvfb without a window manager will do).
//   start-up to the window mapped: an empty program at most 1.3 times the peer, 100,000 tasks
//   at most 1.15 times;
//   memory (VmRSS) idle with 10,000 tasks armed: at most 1.1 times the peer;
//   idle for 60 s with 1,000 tasks armed (after start-up has settled): at most 10 wake-ups of
//   the whole process (the context switches of all its threads) and at most 4 threads.
//   DISPLAY=:N bench_wholeprogram --benchmark_counters_tabular=true
// Start-ups are the median of five; the peer's figures are measured in the same run.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "peerwindow.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *const PEER_FLAG = "--peer";

// The plain window the program is measured against.
int runPeer(int argc, char **argv, const QString &home) {
    QApplication app(argc, argv);
    for (const char *file : {"system.db", "logs.db"}) {
        sqlite3 *db = nullptr;
        sqlite3_open(QDir(home).filePath(QString::fromLatin1(file)).toUtf8().constData(), &db);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    PeerWindow window;
    window.fill(QDir(home).filePath(QStringLiteral("task.db")),
                static_cast<double>(QDateTime::currentSecsSinceEpoch()), true);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}

// A program folder with tasks main tasks, each with two sub-tasks, all due in an hour or later;
// with armed, the program arms them at start (AutoRun).
class Home {
public:
    Home(int mains, bool armed) {
        const QString insert = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO task (id, name, parent, describe, type, command, parameter1, parameter2, "
            "parameter3, object, start_time, after_time, period, timec, result, beep, status, "
            "note) SELECT %2, '任务' || i, %3, '任务的描述文字' || i, i % 51, '', '', '', '', '', "
            "%4, 10, 0, 1, '', '', 1, '' FROM n;");
        const qint64 later = QDateTime::currentSecsSinceEpoch() + 3600;
        QString sql = QStringLiteral(
            "CREATE TABLE task (id Integer PRIMARY KEY AUTOINCREMENT, name Text, parent Integer "
            "DEFAULT 0, describe Text, type Integer, command Text, parameter1 Text, parameter2 "
            "Text, parameter3 Text, object Text, start_time Real, after_time Integer, period "
            "Integer DEFAULT 0, timec Integer, result Text DEFAULT '', beep Text DEFAULT '', "
            "status "
            "Integer DEFAULT 0, note Text);");
        if (mains > 0) {
            sql += insert.arg(mains).arg(QStringLiteral("i")).arg(0).arg(later) +
                   insert.arg(2 * mains)
                       .arg(QStringLiteral("%1 + i").arg(mains))
                       .arg(QStringLiteral("(i + 1) / 2"))
                       .arg(0);
        }
        exec(QStringLiteral("task.db"), sql);
        exec(QStringLiteral("system.db"),
             QStringLiteral("CREATE TABLE setup (id Integer PRIMARY KEY AUTOINCREMENT, name Text, "
                            "value Text); INSERT INTO setup (name, value) VALUES ('Welcome', "
                            "'0'), ('AutoRun', '%1');")
                 .arg(armed ? 1 : 0));
        m_tasks = 3 * mains;
    }
    QString path() const { return m_dir.path(); }
    int tasks() const { return m_tasks; }

private:
    void exec(const QString &file, const QString &sql) {
        sqlite3 *db = nullptr;
        sqlite3_open(QDir(m_dir.path()).filePath(file).toUtf8().constData(), &db);
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QTemporaryDir m_dir;
    int m_tasks = 0;
};

// Watches the display for top-level windows being mapped.
class MapWatcher {
public:
    MapWatcher() {
        m_conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_conn))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, sizeof name - 1, name), nullptr);
        m_pidAtom = atom ? atom->atom : XCB_NONE;
        free(atom);
        xcb_flush(m_conn);
        m_ok = true;
    }
    ~MapWatcher() { xcb_disconnect(m_conn); }
    bool ok() const { return m_ok; }

    // Waits until a window of the process is mapped (or was, while waiting for another); false
    // after the timeout.
    bool waitMapped(pid_t pid, std::chrono::seconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            if (m_mapped.erase(pid) > 0)
                return true;
            xcb_generic_event_t *event = xcb_poll_for_event(m_conn);
            if (!event) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
                m_mapped.insert(pidOf(reinterpret_cast<xcb_map_notify_event_t *>(event)->window));
            free(event);
        }
        return false;
    }

private:
    pid_t pidOf(xcb_window_t window) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        pid_t pid = 0;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = static_cast<pid_t>(*static_cast<uint32_t *>(xcb_get_property_value(reply)));
        free(reply);
        return pid;
    }
    xcb_connection_t *m_conn = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_NONE;
    bool m_ok = false;
    std::set<pid_t> m_mapped;
};

QString programPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vellorin"));
}

// One started process, ended (SIGTERM, then SIGKILL) when it goes out of scope.
class Child {
public:
    Child(bool peer, const QString &home) {
        const QByteArray program =
            (peer ? QCoreApplication::applicationFilePath() : programPath()).toUtf8();
        const QByteArray first = peer ? QByteArray(PEER_FLAG) : QByteArray("--home");
        const QByteArray dir = home.toUtf8();
        m_pid = fork();
        if (m_pid == 0) {
            execl(program.constData(), program.constData(), first.constData(), dir.constData(),
                  static_cast<char *>(nullptr));
            _exit(127);
        }
    }
    ~Child() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 500; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// A field of /proc/<pid>/status (kB for the memory ones).
long statusField(const QString &file, const char *field) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    long sum = 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            sum += line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return sum;
}

struct Tasks {
    long threads = 0;
    long switches = 0; // voluntary and involuntary, of every thread
};

Tasks tasksOf(pid_t pid) {
    Tasks out;
    const QDir dir(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString status = dir.filePath(tid + QStringLiteral("/status"));
        ++out.threads;
        out.switches += statusField(status, "voluntary_ctxt_switches") +
                        statusField(status, "nonvoluntary_ctxt_switches");
    }
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::optional<double> startupMs(bool peer, const Home &home, MapWatcher &watcher) {
    QElapsedTimer clock;
    clock.start();
    Child child(peer, home.path());
    if (!watcher.waitMapped(child.pid(), std::chrono::seconds(120)))
        return std::nullopt;
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void BM_Startup(benchmark::State &state) {
    MapWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("no X display in DISPLAY");
        return;
    }
    const Home home(static_cast<int>(state.range(0)) / 3, false);
    for (auto _ : state) {
        std::vector<double> ours, peer;
        for (int i = 0; i < 5; ++i) {
            const std::optional<double> o = startupMs(false, home, watcher);
            const std::optional<double> p = startupMs(true, home, watcher);
            if (!o || !p) {
                state.SkipWithError("a window was not mapped");
                return;
            }
            ours.push_back(*o);
            peer.push_back(*p);
        }
        state.counters["ours_ms"] = median(ours);
        state.counters["peer_ms"] = median(peer);
        state.counters["ratio"] = median(ours) / median(peer);
    }
    state.counters["tasks"] = home.tasks();
}

void BM_IdleArmed(benchmark::State &state) {
    MapWatcher watcher;
    if (!watcher.ok()) {
        state.SkipWithError("no X display in DISPLAY");
        return;
    }
    const int armed = static_cast<int>(state.range(0));
    const auto settle = std::chrono::seconds(state.range(1));
    const auto idle = std::chrono::seconds(state.range(2));
    const Home home(armed, true);
    for (auto _ : state) {
        Child ours(false, home.path());
        Child peer(true, home.path());
        if (!watcher.waitMapped(ours.pid(), std::chrono::seconds(120)) ||
            !watcher.waitMapped(peer.pid(), std::chrono::seconds(120))) {
            state.SkipWithError("a window was not mapped");
            return;
        }
        std::this_thread::sleep_for(settle);
        const Tasks oursBefore = tasksOf(ours.pid()), peerBefore = tasksOf(peer.pid());
        std::this_thread::sleep_for(idle);
        const Tasks oursAfter = tasksOf(ours.pid()), peerAfter = tasksOf(peer.pid());
        const QString oursStatus = QStringLiteral("/proc/%1/status").arg(ours.pid());
        const QString peerStatus = QStringLiteral("/proc/%1/status").arg(peer.pid());
        const double oursRss = static_cast<double>(statusField(oursStatus, "VmRSS"));
        const double peerRss = static_cast<double>(statusField(peerStatus, "VmRSS"));
        state.counters["wakeups"] = static_cast<double>(oursAfter.switches - oursBefore.switches);
        state.counters["peer_wakeups"] =
            static_cast<double>(peerAfter.switches - peerBefore.switches);
        state.counters["threads"] = static_cast<double>(oursAfter.threads);
        state.counters["peer_threads"] = static_cast<double>(peerAfter.threads);
        state.counters["rss_kb"] = oursRss;
        state.counters["peer_rss_kb"] = peerRss;
        state.counters["rss_ratio"] = peerRss > 0 ? oursRss / peerRss : 0;
    }
    state.counters["armed"] = armed;
}

} // namespace

BENCHMARK(BM_Startup)->Name("startup_empty")->Arg(0)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Startup)->Name("startup_100k_tasks")->Arg(100000)->Iterations(1)->UseRealTime();
// A thread pool Qt starts for drawing ends 30 s after its last use, so the count begins later.
BENCHMARK(BM_IdleArmed)
    ->Name("idle_60s_1000_armed")
    ->Args({1000, 35, 60})
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_IdleArmed)->Name("rss_10000_armed")->Args({10000, 5, 1})->Iterations(1)->UseRealTime();

int main(int argc, char **argv) {
    if (argc == 3 && qstrcmp(argv[1], PEER_FLAG) == 0) {
        const QString home = QString::fromLocal8Bit(argv[2]);
        int qtArgc = 1;
        return runPeer(qtArgc, argv, home);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
