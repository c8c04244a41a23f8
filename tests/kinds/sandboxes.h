#pragma once

#include "support/scopedenv.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>

// A folder of harmless stand-ins (each exits 0 at once) for the named tools, to put on PATH so
// that code which looks tools up finds them; the runner of a test records instead of running.
class StubTools {
public:
    explicit StubTools(const QStringList &names);
    QString dir() const { return m_dir.path(); }
    QString path(const QString &name) const;

private:
    QTemporaryDir m_dir;
};

// A private PulseAudio server with a null sink and a null source on its own socket, under
// temporary HOME and XDG folders. ok() is false, with why() saying so, when it cannot start.
class PulseSandbox {
public:
    PulseSandbox();
    ~PulseSandbox();

    bool ok() const { return m_ok; }
    QString why() const { return m_why; }
    // unix:<socket>, for PULSE_SERVER.
    QString server() const;
    QString home() const { return m_dir.path() + QStringLiteral("/home"); }
    QString runtimeDir() const { return m_dir.path() + QStringLiteral("/run"); }
    // Points the sound clients of this process at this server for as long as env lives.
    void pointClientsAt(ScopedEnv &env) const;
    // pactl against this server; the output trimmed.
    QString pactl(const QStringList &arguments) const;
    // "yes" or "no" for the default sink (microphone false) or source.
    QString muted(bool microphone) const;

private:
    QProcessEnvironment clientEnvironment() const;

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_server;
    bool m_ok = false;
    QString m_why;
};

// The MIT-SCREEN-SAVER state of the display: 0 off, 1 on, 3 disabled, -1 when it cannot be read.
int screenSaverState(const QString &display);
