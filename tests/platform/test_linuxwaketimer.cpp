#include "platform/linux/linuxwaketimer.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace {

qint64 boottimeNs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Leaves the calling process without CAP_WAKE_ALARM in its effective set.
bool dropWakeAlarm() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    data[CAP_WAKE_ALARM / 32].effective &= ~(1u << (CAP_WAKE_ALARM % 32));
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

TEST(LinuxWakeTimer, ArmsTheAlarmTimerForTheInstantAndClearsIt) {
    LinuxWakeTimer timer;
    const QString why = timer.unavailableReason();
    if (!why.isEmpty())
        GTEST_SKIP() << "no alarm timer here (needs CAP_WAKE_ALARM and a wake clock): "
                     << why.toStdString();
    const qint64 deadline = boottimeNs() + 3600LL * 1000000000;
    ASSERT_EQ(timer.set(deadline, 0), QString());
    const std::optional<qint64> armed = timer.armedDeadlineNs();
    ASSERT_TRUE(armed.has_value());
    EXPECT_NEAR(double(*armed), double(deadline), 50e6) << "read back from the kernel";

    const qint64 sooner = deadline - 1800LL * 1000000000;
    ASSERT_EQ(timer.set(sooner, 0), QString());
    EXPECT_NEAR(double(*timer.armedDeadlineNs()), double(sooner), 50e6) << "replaced, not added";

    timer.clear();
    EXPECT_FALSE(timer.armedDeadlineNs().has_value());
}

TEST(LinuxWakeTimer, WithoutTheCapabilityItSaysHowToGrantIt) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        if (!dropWakeAlarm())
            _exit(3);
        LinuxWakeTimer timer;
        const QByteArray why = timer.unavailableReason().toUtf8();
        const QByteArray set = timer.set(boottimeNs() + 1000000000, 0).toUtf8();
        const QByteArray both = why + '\n' + (set == why ? "same" : "other");
        (void)!write(pipeFds[1], both.constData(), size_t(both.size()));
        _exit(0);
    }
    close(pipeFds[1]);
    QByteArray out;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "could not drop the capability";
    const QString text = QString::fromUtf8(out);
    if (text.startsWith(QStringLiteral("本机不支持")))
        GTEST_SKIP() << "this system has no wake clock at all: " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CAP_WAKE_ALARM"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("setcap cap_wake_alarm+ep"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("same"))) << "setting it fails with the same reason";
}
