#include "platform/linux/linuxwaketimer.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace {

QString programPath() {
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("vellorin") : path;
}

} // namespace

LinuxWakeTimer::~LinuxWakeTimer() {
    if (m_fd >= 0)
        close(m_fd);
}

int LinuxWakeTimer::timerLocked() {
    if (m_tried)
        return m_fd;
    m_tried = true;
    m_fd = timerfd_create(CLOCK_BOOTTIME_ALARM, TFD_CLOEXEC | TFD_NONBLOCK);
    if (m_fd >= 0)
        return m_fd;
    const int error = errno;
    if (error == EPERM)
        m_reason = QStringLiteral("本软件没有唤醒计算机的权限（需要 CAP_WAKE_ALARM 能力）。\n"
                                  "请以管理员身份执行一次：\nsudo setcap cap_wake_alarm+ep \"%1\"\n"
                                  "然后重新启动本软件。")
                       .arg(programPath());
    else
        m_reason = QStringLiteral("本机不支持定时唤醒（系统没有可用的唤醒时钟：%1）。")
                       .arg(QString::fromLocal8Bit(std::strerror(error)));
    return -1;
}

QString LinuxWakeTimer::unavailableReason() {
    std::lock_guard lock(m_mutex);
    timerLocked();
    return m_reason;
}

QString LinuxWakeTimer::set(qint64 deadlineNs, double wallSeconds) {
    (void)wallSeconds;
    std::lock_guard lock(m_mutex);
    const int fd = timerLocked();
    if (fd < 0)
        return m_reason;
    // A zero expiry would disarm the timer instead of setting it.
    if (deadlineNs <= 0)
        deadlineNs = 1;
    itimerspec expiry{};
    expiry.it_value.tv_sec = static_cast<time_t>(deadlineNs / 1000000000);
    expiry.it_value.tv_nsec = static_cast<long>(deadlineNs % 1000000000);
    if (timerfd_settime(fd, TFD_TIMER_ABSTIME, &expiry, nullptr) != 0)
        return QStringLiteral("无法设置唤醒时间：%1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

void LinuxWakeTimer::clear() {
    std::lock_guard lock(m_mutex);
    if (m_fd < 0)
        return;
    // Closed rather than disarmed: some kernels keep an alarm timer's expiry after a zero
    // setting, and a closed timer wakes nothing. The next wake-up makes a new one.
    close(m_fd);
    m_fd = -1;
    m_tried = false;
}

std::optional<qint64> LinuxWakeTimer::armedDeadlineNs() const {
    std::lock_guard lock(m_mutex);
    if (m_fd < 0)
        return std::nullopt;
    itimerspec left{};
    timespec now{};
    if (timerfd_gettime(m_fd, &left) != 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return std::nullopt;
    if (left.it_value.tv_sec == 0 && left.it_value.tv_nsec == 0)
        return std::nullopt;
    return (qint64(now.tv_sec) + qint64(left.it_value.tv_sec)) * 1000000000 + now.tv_nsec +
           left.it_value.tv_nsec;
}
