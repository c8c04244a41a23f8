#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

// What the fakes of the platform's effects share: each call recorded as one line
// ("setSystemMute 1", "beep 800 500") instead of done, and a scripted error text as the answer
// (empty: success). Safe to call from run threads.
class FakeRecorder {
public:
    FakeRecorder();

    QStringList calls() const;
    void clear();
    void setError(const QString &error);
    // From now on this fake writes to the lines of other, so that both list their calls in the
    // order they came and answer with the same error.
    void shareLog(const FakeRecorder &other);

protected:
    QString record(const QString &effect, const QStringList &arguments = {});

private:
    struct Log {
        QMutex mutex;
        QStringList calls;
        QString error;
    };
    std::shared_ptr<Log> m_log;
};
