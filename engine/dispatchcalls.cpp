#include "engine/dispatchcalls.h"

namespace {

// Builds "name(a, b, ...)" with texts quoted, lists in brackets and absent values as "-".
class Describer {
public:
    explicit Describer(const char *name) : m_name(QLatin1String(name)) {}
    Describer &operator<<(int n) { return add(QString::number(n)); }
    Describer &operator<<(qint64 n) { return add(QString::number(n)); }
    Describer &operator<<(bool b) {
        return add(b ? QStringLiteral("true") : QStringLiteral("false"));
    }
    Describer &operator<<(const QString &s) { return add(quoted(s)); }
    Describer &operator<<(const QStringList &list) {
        QStringList items;
        for (const QString &s : list)
            items.append(quoted(s));
        return add(QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    Describer &operator<<(const std::optional<int> &n) {
        return add(n ? QString::number(*n) : QStringLiteral("-"));
    }
    QString text() const {
        return m_name + QLatin1Char('(') + m_args.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    QString name() const { return m_name; }

private:
    static QString quoted(const QString &s) { return QLatin1Char('"') + s + QLatin1Char('"'); }
    Describer &add(const QString &s) {
        m_args.append(s);
        return *this;
    }
    QString m_name;
    QStringList m_args;
};

using namespace action;

Describer describe(const SetNetworkStatus &c) {
    return std::move(Describer("setNetworkStatus") << c.state << c.name);
}
Describer describe(const AudioControl &c) {
    return std::move(Describer("audioControl") << c.op);
}
Describer describe(const AudioVolume &c) {
    return std::move(Describer("audioVolume") << c.left << c.right);
}
Describer describe(const StartScreenSaver &) {
    return Describer("startScreenSaver");
}
Describer describe(const CloseMonitor &c) {
    return std::move(Describer("closeMonitor") << c.op);
}
Describer describe(const LockSystem &) {
    return Describer("lockSystem");
}
Describer describe(const ShutdownPC &c) {
    return std::move(Describer("shutdownPC") << c.op);
}
Describer describe(const PressKey &c) {
    return std::move(Describer("pressKey") << c.expression);
}
Describer describe(const PlayBeep &c) {
    return std::move(Describer("playBeep") << c.frequency << c.duration);
}
Describer describe(const OpenFileRelationApp &c) {
    return std::move(Describer("openFileRelationApp") << c.path);
}
Describer describe(const OpenWebFromUrl &c) {
    return std::move(Describer("openWebFromUrl") << c.link);
}
Describer describe(const RunShell &c) {
    return std::move(Describer("runShell") << c.interval << c.commandLine << c.programPath);
}
Describer describe(const KillProcess &c) {
    return std::move(Describer("killProcess") << c.name << c.pid << c.withChildren);
}
Describer describe(const SetClipboardText &c) {
    return std::move(Describer("setClipboardText") << c.text);
}
Describer describe(const SetClipboardTextfile &c) {
    return std::move(Describer("setClipboard_textfile") << c.path);
}
Describer describe(const SetClipboardImage &c) {
    return std::move(Describer("setClipboard_image") << c.path);
}
Describer describe(const ExecuteCommands &c) {
    return std::move(Describer("executeCommands") << c.lines);
}
Describer describe(const CopyFiles &c) {
    return std::move(Describer("copyFiles") << c.sources << c.targets);
}
Describer describe(const RenameFiles &c) {
    return std::move(Describer("renameFiles") << c.sources << c.names);
}
Describer describe(const MoveFiles &c) {
    return std::move(Describer("moveFiles") << c.sources << c.targets);
}
Describer describe(const DeleteFiles &c) {
    return std::move(Describer("deleteFiles") << c.paths);
}
Describer describe(const ShowMessage &c) {
    return std::move(Describer("showMessage")
                     << c.title << c.message << c.picture << c.buttons << c.timeout << c.question
                     << c.answer << c.tries << c.width << c.height);
}
Describer describe(const MouseAction &c) {
    return std::move(Describer("mouseAction") << c.button << c.action << c.x << c.y << c.mode);
}
Describer describe(const SystemStandby &) {
    return Describer("systemStandby");
}
Describer describe(const SystemDormancy &) {
    return Describer("systemDormancy");
}
Describer describe(const MonitorBrightness &c) {
    return std::move(Describer("monitorBrightness") << c.level);
}
Describer describe(const SetProcessStatue &c) {
    return std::move(Describer("setProcessStatue") << c.name << c.pid << c.state);
}
Describer describe(const SetProcessWindowTrans &c) {
    return std::move(Describer("setProcessWindowTrans") << c.name << c.pid << c.transparency);
}
Describer describe(const SetProcessWindowResize &c) {
    return std::move(Describer("setProcessWindowResize")
                     << c.x << c.y << c.name << c.pid << c.width << c.height);
}
Describer describe(const Emptybin &c) {
    return std::move(Describer("emptybin") << c.drive);
}
Describer describe(const PrintDocument &c) {
    return std::move(Describer("printDocument") << c.path);
}
Describer describe(const ControlMicrophone &c) {
    return std::move(Describer("controlMicrophone") << c.op);
}
Describer describe(const SpeakText &c) {
    return std::move(Describer("speakText") << c.text << c.file << c.speed << c.volume);
}
Describer describe(const ScreenshotImage &c) {
    return std::move(Describer("screenshotImage")
                     << c.mode << c.path << c.x << c.y << c.width << c.height);
}
Describer describe(const SetServiceStatus &c) {
    return std::move(Describer("setServiceStatus") << c.name << c.operation);
}
// The code and the mail text never go to the diagnostic output.
Describer describe(const SendEmail &c) {
    return std::move(Describer("send_email") << c.server << c.port << c.user << c.recipients
                                             << c.attachments << c.copies << c.blindCopies);
}

} // namespace

QString actionName(const ActionCall &call) {
    return std::visit([](const auto &c) { return describe(c).name(); }, call);
}

QString describeCall(const ActionCall &call) {
    return std::visit([](const auto &c) { return describe(c).text(); }, call);
}
