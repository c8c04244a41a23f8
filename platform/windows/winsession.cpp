#include "platform/windows/winsession.h"

#include "platform/commandrunner.h"
#include "platform/windows/nircmd.h"
#include "platform/windows/wincmd.h"
#include "platform/windows/winshutdown.h"

QString WinSession::lockWorkstation() {
    return nircmdEffect(m_runner, nircmd::lockWorkstation());
}
QString WinSession::standby() {
    return nircmdEffect(m_runner, nircmd::standby());
}
QString WinSession::hibernate() {
    return nircmdEffect(m_runner, nircmd::hibernate());
}
QString WinSession::endSession(SessionEnd how) {
    // Refused without the right to shut down, or while another shutdown is pending.
    return winToolFailure(STR_SHUTDOWN_PROGRAM,
                          m_runner.runWaited(STR_SHUTDOWN_PROGRAM, shutdownArguments(how)), -1);
}
