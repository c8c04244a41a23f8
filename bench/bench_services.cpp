// Service table figures: 300 services whose details each take 20 ms to read, filled into the
// editor's system list by the background workers (target: within 2 s, the 1 s poll
// included). Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "core/catalogue.h"
#include "core/programfolder.h"
#include "core/taskrecord.h"
#include "kinds/service/serviceeditor.h"
#include "platform/servicecontrol.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

constexpr int SERVICES = 300;
constexpr int DETAIL_MS = 20;

// Answers every detail query after the time a slow console command takes.
class SlowServices : public ServiceControl {
public:
    ServiceListing list() override {
        ServiceListing out;
        for (int i = 0; i < SERVICES; ++i)
            out.services.append({QStringLiteral("svc%1").arg(i), QStringLiteral("服务 %1").arg(i),
                                 QStringLiteral("20"), ServiceState::Running});
        return out;
    }
    ServiceDetails details(const QString &name) override {
        QThread::msleep(DETAIL_MS);
        return {QStringLiteral("%1 的描述").arg(name), ServiceStartType::Auto};
    }
    ServiceState state(const QString &) override { return ServiceState::Running; }
    QString control(const QString &, ServiceVerb) override { return QString(); }
};

void BM_FillServiceTable(benchmark::State &state) {
    QTemporaryDir dir;
    programfolder::setFolders(dir.path(), dir.path());
    QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/images"),
                QDir(dir.path()).filePath(QStringLiteral("images")));
    SlowServices slow;
    Services services;
    services.serviceControl = &slow;
    TaskValues basic = {QStringLiteral("任务"),
                        0,
                        kinds::Service,
                        QString(),
                        2e9,
                        0,
                        1,
                        0,
                        QString(),
                        QString(),
                        QString(),
                        1};
    setupService editor({nullptr, 0, basic, 8, services});
    int filled = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            if (editor.systemRefreshButton()->isEnabled())
                loop.quit();
        });
        editor.refreshServicsInfos();
        watch.start(5);
        loop.exec();
        filled = 0;
        QTreeWidget *table = editor.picker().systemTable();
        for (int i = 0; i < table->topLevelItemCount(); ++i)
            filled += table->topLevelItem(i)->text(4).isEmpty() ? 0 : 1;
    }
    state.counters["services"] = SERVICES;
    state.counters["filled"] = filled;
}
BENCHMARK(BM_FillServiceTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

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
