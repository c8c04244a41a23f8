#pragma once

#include "support/xvfbdisplay.h"
#include "xinputprobe.h"

#include <QDeadlineTimer>
#include <QPoint>
#include <QProcess>
#include <QStringList>

inline constexpr int INPUT_WAIT_MS = 30000;

// The recording window on the display, started by the test and ended with it.
class InputWindow {
public:
    explicit InputWindow(const XvfbDisplay &x) : m_display(x.display()) {
        QProcessEnvironment env = x.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(env);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(VELLORIN_INPUT_WINDOW), {});
        const QString first = nextLine();
        const QStringList parts = first.split(QLatin1Char(' '));
        if (parts.size() == 3 && parts[0] == QLatin1String("ready")) {
            m_origin = QPoint(parts[1].toInt(), parts[2].toInt());
            m_ok = true;
        } else {
            m_why = QStringLiteral("the input window did not start: ") + first;
        }
    }
    ~InputWindow() { XvfbDisplay::end(&m_process); }

    bool ok() const { return m_ok; }
    QString why() const { return m_why; }
    QPoint origin() const { return m_origin; }

    // The events that arrived since the last call: everything before the marker key that the
    // test sends now, which the window receives after all that was sent before it.
    QStringList events() {
        if (!xprobe::tapMarker(m_display))
            return {QStringLiteral("(no marker)")};
        QStringList out;
        for (;;) {
            const QString line = nextLine();
            if (line.isEmpty())
                return out << QStringLiteral("(timed out)");
            const QStringList p = line.split(QLatin1Char(' '));
            if (p.size() >= 2 && p[0] == QLatin1String("R") &&
                p[1].toUInt(nullptr, 16) == Qt::Key_Pause)
                return out;
            if (p.size() >= 2 && p[1].toUInt(nullptr, 16) == Qt::Key_Pause)
                continue;
            out.append(line);
        }
    }

    // The events up to and including the line last, waited for: a window manager that grabs
    // the buttons hands a click on only when it is next scheduled, after later key events.
    QStringList eventsUntil(const QString &last) {
        QStringList out;
        for (;;) {
            const QString line = nextLine();
            if (line.isEmpty())
                return out << QStringLiteral("(timed out)");
            out.append(line);
            if (line == last)
                return out;
        }
    }

private:
    QString nextLine() {
        const QDeadlineTimer deadline(INPUT_WAIT_MS);
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
                return {};
            m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QString m_display;
    QProcess m_process;
    bool m_ok = false;
    QString m_why;
    QPoint m_origin;
};
