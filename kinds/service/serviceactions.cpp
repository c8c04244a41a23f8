#include "kinds/service/serviceactions.h"

#include "core/clock.h"
#include "kinds/service/servicecalls.h"
#include "platform/servicecontrol.h"
#include "platform/services.h"

#include <QMutex>
#include <QScopeGuard>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

const QStringList STRS_SERVICE_STATE = {QStringLiteral("已停止"), QStringLiteral("已启动"),
                                        QStringLiteral("暂停"),   QStringLiteral("启动中"),
                                        QStringLiteral("停止中"), QStringLiteral("未知")};

const QStringList STRS_SERVICE_START_TYPE_TEXT = {
    QStringLiteral("手动"),       QStringLiteral("自动"),     QStringLiteral("已禁用"),
    QStringLiteral("自动(延迟)"), QStringLiteral("引导启动"), QStringLiteral("系统启动"),
    QStringLiteral("未知")};

const QStringList STRS_SERVICE_ACTION = {QStringLiteral("启动"), QStringLiteral("停止"),
                                         QStringLiteral("暂停"), QStringLiteral("继续"),
                                         QStringLiteral("重新启动")};

namespace {

QString stateText(ServiceState state) {
    return STRS_SERVICE_STATE.value(static_cast<int>(state), STRS_SERVICE_STATE.last());
}

QString startTypeText(ServiceStartType type) {
    return STRS_SERVICE_START_TYPE_TEXT.value(static_cast<int>(type),
                                              STRS_SERVICE_START_TYPE_TEXT.last());
}

ServiceDetailRow detailRow(ServiceControl &control, const QString &name) {
    const ServiceDetails d = control.details(name);
    return {name, d.description, startTypeText(d.startType)};
}

QString restart(ServiceControl &control, const Clock &clock, const QString &name) {
    if (control.state(name) != ServiceState::Stopped) {
        const QString error = control.control(name, ServiceVerb::Stop);
        if (!error.isEmpty())
            return error;
    }
    const std::unique_ptr<ClockWaiter> waiter = clock.makeWaiter();
    const qint64 deadline = clock.elapsedMs() + INT_SERVICE_STOP_WAIT_MS;
    // Looks at a steady pace, however long each look takes.
    qint64 next = clock.elapsedMs();
    while (control.state(name) != ServiceState::Stopped) {
        if (clock.elapsedMs() >= deadline)
            return QStringLiteral("“%1”在 %2 秒内没有停止，未能重新启动")
                .arg(name)
                .arg(INT_SERVICE_STOP_WAIT_MS / 1000);
        next = std::min(next + INT_SERVICE_STOP_POLL_MS, deadline);
        waiter->waitUntil(next);
    }
    return control.control(name, ServiceVerb::Start);
}

} // namespace

ServiceList getSystemServiceList(const Services &services) {
    const ServiceListing listing = services.serviceControl->list();
    ServiceList out;
    out.error = listing.error;
    out.rows.reserve(listing.services.size());
    for (const ServiceRecord &r : listing.services)
        out.rows.append(
            {r.name, r.displayName, r.type, stateText(r.state),
             r.startType == ServiceStartType::Unknown ? QString() : startTypeText(r.startType)});
    return out;
}

ServiceDetailRow getServiceDetails(const Services &services, const QString &name) {
    return detailRow(*services.serviceControl, name);
}

QString getServiceDescription(const Services &services, const QString &name) {
    return getServiceDetails(services, name).description;
}

QString getServiceStartType(const Services &services, const QString &name) {
    return getServiceDetails(services, name).startType;
}

ActionResult setServiceStatus(const Services &services, const action::SetServiceStatus &call) {
    if (call.operation < 0 || call.operation > 4)
        return ActionResult::success();
    ServiceControl &control = *services.serviceControl;
    if (call.operation == 4)
        return ActionResult::errorOrSuccess(restart(control, servicesClock(services), call.name));
    static const ServiceVerb verbs[] = {ServiceVerb::Start, ServiceVerb::Stop, ServiceVerb::Pause,
                                        ServiceVerb::Continue};
    return ActionResult::errorOrSuccess(control.control(call.name, verbs[call.operation]));
}

namespace {

// The detail workers still running, of every fill.
struct RunningWorkers {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

RunningWorkers &runningWorkers() {
    static RunningWorkers workers;
    return workers;
}

} // namespace

bool ServiceDetailFill::waitForWorkers(int ms) {
    RunningWorkers &w = runningWorkers();
    std::unique_lock lock(w.mutex);
    return w.ended.wait_for(lock, std::chrono::milliseconds(ms), [&] { return w.count == 0; });
}

struct ServiceDetailFill::State {
    ServiceControl *control = nullptr;
    QMutex mutex;
    // Guarded by mutex.
    std::deque<QString> queue;
    QList<ServiceDetailRow> results;
    qsizetype total = 0;
    qsizetype answered = 0;
    bool cancelled = false;
};

ServiceDetailFill::ServiceDetailFill(const Services &services, const QStringList &names,
                                     int workers)
    : m_state(std::make_shared<State>()) {
    m_state->control = services.serviceControl;
    m_state->queue.assign(names.begin(), names.end());
    m_state->total = names.size();
    if (!m_state->control) {
        m_state->cancelled = true;
        return;
    }
    const int count = std::min<qsizetype>(std::max(workers, 1), names.size());
    for (int i = 0; i < count; ++i) {
        {
            const std::lock_guard lock(runningWorkers().mutex);
            ++runningWorkers().count;
        }
        std::thread([state = m_state] {
            const auto done = qScopeGuard([] {
                RunningWorkers &w = runningWorkers();
                {
                    const std::lock_guard lock(w.mutex);
                    --w.count;
                }
                w.ended.notify_all();
            });
            for (;;) {
                QString name;
                {
                    const QMutexLocker lock(&state->mutex);
                    if (state->cancelled || state->queue.empty())
                        return;
                    name = std::move(state->queue.front());
                    state->queue.pop_front();
                }
                ServiceDetailRow row = detailRow(*state->control, name);
                const QMutexLocker lock(&state->mutex);
                if (state->cancelled)
                    return;
                state->results.append(std::move(row));
                ++state->answered;
            }
        }).detach();
    }
}

ServiceDetailFill::~ServiceDetailFill() {
    cancel();
}

QList<ServiceDetailRow> ServiceDetailFill::take() {
    const QMutexLocker lock(&m_state->mutex);
    return std::exchange(m_state->results, {});
}

bool ServiceDetailFill::finished() const {
    const QMutexLocker lock(&m_state->mutex);
    return m_state->cancelled || m_state->answered >= m_state->total;
}

void ServiceDetailFill::cancel() {
    const QMutexLocker lock(&m_state->mutex);
    m_state->cancelled = true;
    m_state->queue.clear();
}
