#include "platform/windows/winwaketimer.h"

#include <windows.h>

#include <powrprof.h>
#include <winternl.h>

#include <cmath>

namespace {

// The sleep settings' group and its "allow wake timers" setting.
const GUID SLEEP_GROUP = {
    0x238c9fa8, 0x0aad, 0x41ed, {0x83, 0xf4, 0x97, 0xbe, 0x24, 0x2c, 0x8f, 0x20}};
const GUID ALLOW_RTC_WAKE = {
    0xbd3b718a, 0x0680, 0x4d9d, {0x8a, 0xb2, 0xe1, 0xd2, 0xb4, 0xac, 0x80, 0x6d}};

// 100 ns units between 1601-01-01 and 1970-01-01.
constexpr long long EPOCH_OFFSET_100NS = 116444736000000000LL;

void readPlan(WakePolicy &policy) {
    GUID *scheme = nullptr;
    if (PowerGetActiveScheme(nullptr, &scheme) != ERROR_SUCCESS || !scheme)
        return;
    DWORD value = 0;
    if (PowerReadACValueIndex(nullptr, scheme, &SLEEP_GROUP, &ALLOW_RTC_WAKE, &value) ==
        ERROR_SUCCESS)
        policy.allowOnMains = value;
    if (PowerReadDCValueIndex(nullptr, scheme, &SLEEP_GROUP, &ALLOW_RTC_WAKE, &value) ==
        ERROR_SUCCESS)
        policy.allowOnBattery = value;
    LocalFree(scheme);
}

using QueryTimer = LONG(NTAPI *)(HANDLE, int, PVOID, ULONG, PULONG);

struct TimerBasic {
    LARGE_INTEGER remaining;
    BOOLEAN signalled;
};

} // namespace

WinWakeTimer::~WinWakeTimer() {
    if (m_timer) {
        CancelWaitableTimer(m_timer);
        CloseHandle(m_timer);
    }
}

void *WinWakeTimer::timerLocked() {
    if (!m_timer) {
        m_timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        if (!m_timer)
            m_reason = QStringLiteral("无法创建唤醒定时器（错误 %1）。").arg(GetLastError());
    }
    return m_timer;
}

QString WinWakeTimer::unavailableReason() {
    std::lock_guard lock(m_mutex);
    HANDLE timer = timerLocked();
    if (!timer)
        return m_reason;
    WakePolicy policy;
    if (!m_armed) {
        // A trial far ahead, cancelled at once, tells whether the system takes resume at all.
        LARGE_INTEGER due;
        due.QuadPart = -(10LL * 1000 * 1000 * 3600 * 24 * 365);
        SetLastError(ERROR_SUCCESS);
        if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, TRUE))
            policy.resumeSupported = GetLastError() != ERROR_NOT_SUPPORTED;
        CancelWaitableTimer(timer);
    } else {
        policy.resumeSupported = m_resumeTaken;
    }
    readPlan(policy);
    return wakePolicyReason(policy);
}

QString WinWakeTimer::set(qint64 deadlineNs, double wallSeconds) {
    (void)deadlineNs;
    std::lock_guard lock(m_mutex);
    HANDLE timer = timerLocked();
    if (!timer)
        return m_reason;
    // Absolute due times are wall time (UTC) in 100 ns units since 1601.
    LARGE_INTEGER due;
    due.QuadPart = static_cast<LONGLONG>(std::ceil(wallSeconds * 1e7)) + EPOCH_OFFSET_100NS;
    SetLastError(ERROR_SUCCESS);
    if (!SetWaitableTimer(timer, &due, 0, nullptr, nullptr, TRUE)) {
        m_armed = false;
        return QStringLiteral("无法设置唤醒时间（错误 %1）。").arg(GetLastError());
    }
    m_armed = true;
    m_resumeTaken = GetLastError() != ERROR_NOT_SUPPORTED;
    if (!m_resumeTaken)
        return wakePolicyReason({false, {}, {}});
    return {};
}

void WinWakeTimer::clear() {
    std::lock_guard lock(m_mutex);
    if (m_timer)
        CancelWaitableTimer(m_timer);
    m_armed = false;
}

std::optional<qint64> WinWakeTimer::remaining100ns() const {
    std::lock_guard lock(m_mutex);
    if (!m_timer || !m_armed)
        return std::nullopt;
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto query = ntdll ? reinterpret_cast<QueryTimer>(reinterpret_cast<void (*)()>(
                                   GetProcAddress(ntdll, "NtQueryTimer")))
                             : nullptr;
    if (!query)
        return std::nullopt;
    TimerBasic basic{};
    ULONG size = 0;
    if (query(m_timer, 0, &basic, sizeof basic, &size) != 0)
        return std::nullopt;
    return basic.remaining.QuadPart;
}

bool WinWakeTimer::resumeTaken() const {
    std::lock_guard lock(m_mutex);
    return m_armed && m_resumeTaken;
}
