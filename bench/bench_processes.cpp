// Process list figures: reading 2,000 processes and filling the editor's system list with
// them (target: at most 150 ms). Starts that many sleeping children of its own first and ends
// them by their ids afterwards. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include "core/catalogue.h"
#include "core/programfolder.h"
#include "core/taskrecord.h"
#include "kinds/process/processactions.h"
#include "kinds/process/processeditor.h"
#include "platform/linux/linuxprocesses.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

constexpr int CHILDREN = 2000;

// Sleeping children, ended by their ids when the object goes.
class Sleepers {
public:
    explicit Sleepers(int n) {
        char program[] = "/bin/sleep";
        char seconds[] = "600";
        char *argv[] = {program, seconds, nullptr};
        for (int i = 0; i < n; ++i) {
            pid_t pid = 0;
            if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) == 0)
                m_pids.push_back(pid);
        }
    }
    ~Sleepers() {
        for (pid_t pid : m_pids)
            ::kill(pid, SIGKILL);
        for (pid_t pid : m_pids)
            ::waitpid(pid, nullptr, 0);
    }
    size_t size() const { return m_pids.size(); }

private:
    std::vector<pid_t> m_pids;
};

void BM_ListAndFillProcesses(benchmark::State &state) {
    QTemporaryDir dir;
    programfolder::setFolders(dir.path(), dir.path());
    QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/images"),
                QDir(dir.path()).filePath(QStringLiteral("images")));
    Sleepers sleepers(CHILDREN);
    LinuxProcesses processes;
    Services services;
    services.processes = &processes;
    TaskValues basic = {QStringLiteral("任务"),
                        0,
                        kinds::KillByPid,
                        QString(),
                        2e9,
                        0,
                        1,
                        0,
                        QString(),
                        QString(),
                        QString(),
                        1};
    setupProcess editor({nullptr, 0, basic, 8, services});
    for (auto _ : state) {
        editor.refreshProcessInfos(false);
        benchmark::DoNotOptimize(editor.picker().systemTable()->topLevelItemCount());
    }
    state.counters["children"] = static_cast<double>(sleepers.size());
    state.counters["rows"] = editor.picker().systemTable()->topLevelItemCount();
}
BENCHMARK(BM_ListAndFillProcesses)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
