#include "fakes/fakewindows.h"

#include <QMutexLocker>

namespace {

QString who(const ProcessTarget &p) {
    return p.name + QLatin1Char('|') + p.pid;
}

} // namespace

QString FakeWindows::record(const QString &call) {
    QMutexLocker lock(&m_mutex);
    m_calls.append(call);
    return m_error;
}

QString FakeWindows::setState(const ProcessTarget &process, WindowState state) {
    return record(QStringLiteral("state %1 %2").arg(static_cast<int>(state)).arg(who(process)));
}

QString FakeWindows::setOpacity(const ProcessTarget &process, int level) {
    return record(QStringLiteral("opacity %1 %2").arg(level).arg(who(process)));
}

QString FakeWindows::place(const ProcessTarget &process, int x, int y, int width, int height) {
    return record(QStringLiteral("place %1 %2 %3 %4 %5")
                      .arg(x)
                      .arg(y)
                      .arg(width)
                      .arg(height)
                      .arg(who(process)));
}

QStringList FakeWindows::calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QString FakeScreenGrabber::shoot(const ShotRequest &request, GuiHost *) {
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
    return m_error;
}

QList<ShotRequest> FakeScreenGrabber::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}
