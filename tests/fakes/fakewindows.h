#pragma once

#include "platform/screengrabber.h"
#include "platform/windowcontrol.h"

#include <QMutex>
#include <QStringList>

// Records each window change as "state 1 name|pid", "opacity 200 name|pid",
// "place 1 2 3 4 name|pid"; answers the error set for the next calls.
class FakeWindows : public WindowControl {
public:
    QString setState(const ProcessTarget &process, WindowState state) override;
    QString setOpacity(const ProcessTarget &process, int level) override;
    QString place(const ProcessTarget &process, int x, int y, int width, int height) override;

    void setError(const QString &error) { m_error = error; }
    QStringList calls() const;

private:
    QString record(const QString &call);

    mutable QMutex m_mutex;
    QStringList m_calls;
    QString m_error;
};

// Records the requests and answers the error set; writes nothing into the files.
class FakeScreenGrabber : public ScreenGrabber {
public:
    QString shoot(const ShotRequest &request, GuiHost *host) override;

    void setError(const QString &error) { m_error = error; }
    QList<ShotRequest> requests() const;

private:
    mutable QMutex m_mutex;
    QList<ShotRequest> m_requests;
    QString m_error;
};
