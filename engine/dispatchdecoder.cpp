#include "engine/dispatchdecoder.h"

#include "core/catalogue.h"
#include "core/taskrecord.h"

#include <QRegularExpression>

#include <limits>

using namespace action;

QString kindLabel(int kind) {
    if (kind >= 0 && kind < STRS_TASK_NAME.size())
        return STRS_TASK_NAME.at(kind);
    return QStringLiteral("任务");
}

namespace {

// Reads the values of one task; the first malformed value stops decoding with its text.
class Reader {
public:
    Reader(int kind, const QStringList &values) : m_kind(kind), m_values(values) {}

    QString command() const { return value(0); }
    QString p1() const { return value(1); }
    QString p2() const { return value(2); }
    QString p3() const { return value(3); }
    QString object() const { return value(4); }
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // A whole number; what names the value for the user.
    template <class Int = int> Int number(const QString &text, const QString &what) {
        bool ok = false;
        const QString t = text.trimmed();
        const qint64 n = t.toLongLong(&ok);
        if (!ok || n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max()) {
            fail(QStringLiteral("%1“%2”不是有效的整数").arg(what, text));
            return 0;
        }
        return static_cast<Int>(n);
    }

    // Exactly n parts.
    QStringList parts(const QString &text, int n, const QString &what) {
        const QStringList p = splitMulti(text);
        if (p.size() != n) {
            fail(QStringLiteral("%1“%2”应为以“|”分隔的 %3 项，实为 %4 项")
                     .arg(what, text, QString::number(n), QString::number(p.size())));
            return QStringList(n);
        }
        return p;
    }

    QList<int> numbers(const QString &text, int n, const QString &what) {
        QList<int> out;
        const QStringList p = parts(text, n, what);
        for (const QString &s : p)
            out.append(failed() ? 0 : number(s, what));
        return out;
    }

    // A process id: decimal digits, or empty for an entry without one.
    QString pid(const QString &text, const QString &what) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!text.isEmpty() && !digits.match(text).hasMatch())
            fail(QStringLiteral("%1“%2”不是有效的进程 PID").arg(what, text));
        return text;
    }

    // A list that must have at least as many entries as the one it is paired with.
    void paired(const QStringList &list, const QStringList &with, const QString &what,
                const QString &withWhat) {
        if (list.size() < with.size())
            fail(QStringLiteral("%1（%2 项）与%3（%4 项）数量不一致")
                     .arg(what, QString::number(list.size()), withWhat,
                          QString::number(with.size())));
    }

    void fail(const QString &text) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("【%1】任务数据有误：").arg(kindLabel(m_kind)) + text;
    }

private:
    QString value(int i) const { return i < m_values.size() ? m_values.at(i) : QString(); }

    int m_kind;
    const QStringList &m_values;
    QString m_error;
};

void addCall(DecodedRun &run, ActionCall call) {
    run.calls.push_back(std::move(call));
}

void decodeProcessKill(Reader &r, DecodedRun &run) {
    const QStringList names = splitMulti(r.p1());
    const QStringList ids = splitMulti(r.p2());
    const bool byName = run.kind == 17 || run.kind == 19;
    const bool withChildren = run.kind >= 19;
    if (!byName)
        r.paired(ids, names, QStringLiteral("进程 PID"), QStringLiteral("进程名称"));
    for (qsizetype i = 0; i < names.size() && !r.failed(); ++i) {
        if (byName)
            addCall(run, KillProcess{names[i], QString(), withChildren});
        else
            addCall(run, KillProcess{QString(), r.pid(ids[i], QStringLiteral("进程 PID")),
                                     withChildren});
    }
    run.outcome = Outcome::AlwaysSuccess;
}

// The processes of the window kinds; each gets one call made by make(name, pid).
template <class Make> void decodeWindowProcesses(Reader &r, DecodedRun &run, Make make) {
    const QStringList names = splitMulti(r.p1());
    const QStringList ids = splitMulti(r.p2());
    const bool byName = r.object() == QLatin1String("0");
    if (!byName)
        r.paired(ids, names, QStringLiteral("进程 PID"), QStringLiteral("进程名称"));
    for (qsizetype i = 0; i < names.size() && !r.failed(); ++i) {
        if (byName)
            addCall(run, make(names[i], QString()));
        else
            addCall(run, make(QString(), r.pid(ids[i], QStringLiteral("进程 PID"))));
    }
    run.outcome = Outcome::JoinLines;
}

template <class Call> void decodeFilePairs(Reader &r, DecodedRun &run, const QString &targetWhat) {
    const QStringList sources = splitMulti(r.command());
    const QStringList targets = splitMulti(r.p1());
    if (sources.size() != targets.size())
        r.fail(
            QStringLiteral("源路径（%1 项）与%2（%3 项）数量不一致")
                .arg(QString::number(sources.size()), targetWhat, QString::number(targets.size())));
    addCall(run, Call{sources, targets});
}

void decodeMessage(Reader &r, DecodedRun &run) {
    const QStringList head = splitMulti(r.p1());
    ShowMessage m;
    m.title = head.value(0);
    m.picture = head.value(1);
    const QList<int> box = r.numbers(r.p2(), 3, QStringLiteral("消息框参数（关闭时间|宽|高）"));
    m.timeout = box.value(0);
    m.width = box.value(1);
    m.height = box.value(2);
    if (run.kind == 33 || run.kind == 34) {
        const QStringList answer = r.parts(r.p3(), 2, QStringLiteral("回答设置（答案|次数）"));
        m.answer = answer.value(0);
        if (!r.failed())
            m.tries = r.number(answer.value(1), QStringLiteral("回答次数"));
    }
    m.message = r.command();
    m.question = r.object();
    m.buttons = run.kind - 29;
    addCall(run, m);
}

void decodeMouse(Reader &r, DecodedRun &run) {
    MouseAction m;
    const QStringList at = splitMulti(r.command());
    if (at.size() >= 2) {
        m.x = r.number(at[0], QStringLiteral("鼠标 X 坐标"));
        m.y = r.number(at[1], QStringLiteral("鼠标 Y 坐标"));
    }
    m.button = r.number(r.p2(), QStringLiteral("鼠标按键"));
    m.action = r.number(r.p3(), QStringLiteral("按键动作"));
    m.mode = r.number(r.p1(), QStringLiteral("移动方式"));
    addCall(run, m);
}

void decodeSpeech(Reader &r, DecodedRun &run) {
    SpeakText s;
    s.speed = r.number(r.p2(), QStringLiteral("语速"));
    s.volume = r.number(r.p3(), QStringLiteral("音量"));
    if (r.command().isEmpty())
        s.file = r.p1();
    else
        s.text = r.command();
    addCall(run, s);
}

void decodeScreenshot(Reader &r, DecodedRun &run) {
    ScreenshotImage s;
    s.mode = r.number(r.p1(), QStringLiteral("截图模式"));
    s.path = r.command();
    if (!r.p2().isEmpty()) {
        const QList<int> region = r.numbers(r.p2(), 4, QStringLiteral("截图区域（X|Y|宽|高）"));
        s.x = region.value(0);
        s.y = region.value(1);
        s.width = region.value(2);
        s.height = region.value(3);
    }
    addCall(run, s);
}

QStringList addresses(const QString &field) {
    QStringList out;
    for (const QString &a : field.split(QLatin1Char(';')))
        if (!a.isEmpty())
            out.append(a);
    return out;
}

void decodeMail(Reader &r, DecodedRun &run) {
    SendEmail m;
    const QStringList server = r.parts(r.command(), 2, QStringLiteral("服务器设置（服务器|端口）"));
    m.server = server.value(0);
    if (!r.failed())
        m.port = r.number(server.value(1), QStringLiteral("服务器端口"));
    const QStringList account = r.parts(r.p1(), 2, QStringLiteral("账号设置（账号|授权码）"));
    m.user = account.value(0);
    m.code = account.value(1);
    const QStringList to = r.parts(r.p2(), 3, QStringLiteral("收件人设置（收件人|抄送|密送）"));
    m.recipients = addresses(to.value(0));
    m.copies = addresses(to.value(1));
    m.blindCopies = addresses(to.value(2));
    const QStringList text = r.parts(r.p3(), 2, QStringLiteral("邮件内容（主题|正文）"));
    m.subject = text.value(0);
    m.message = text.value(1);
    if (!r.object().isEmpty())
        m.attachments = splitMulti(r.object());
    addCall(run, m);
    run.outcome = Outcome::MailPrefix;
}

void decode(Reader &r, DecodedRun &run) {
    const int kind = run.kind;
    switch (kind) {
    case 0:
    case 1:
        for (const QString &name : splitMulti(r.object()))
            addCall(run, SetNetworkStatus{kind, name});
        run.outcome = Outcome::JoinLines;
        break;
    case 2:
    case 3:
        addCall(run, AudioControl{kind - 2});
        break;
    case 4: {
        const QList<int> v = r.numbers(r.command(), 2, QStringLiteral("音量（左声道|右声道）"));
        addCall(run, AudioVolume{v.value(0), v.value(1)});
        break;
    }
    case 5:
        addCall(run, StartScreenSaver{});
        break;
    case 6:
        addCall(run, CloseMonitor{0});
        break;
    case 7:
        addCall(run, LockSystem{});
        break;
    case 8:
        addCall(run, ShutdownPC{2});
        break;
    case 9:
        addCall(run, ShutdownPC{1});
        break;
    case 10:
        addCall(run, ShutdownPC{0});
        break;
    case 11:
        addCall(run, PressKey{r.command()});
        break;
    case 12: {
        const QList<int> v = r.numbers(r.command(), 2, QStringLiteral("蜂鸣声设置（频率|时长）"));
        addCall(run, PlayBeep{v.value(0), v.value(1)});
        break;
    }
    case 13:
        addCall(run, OpenFileRelationApp{r.command()});
        break;
    case 14:
        addCall(run, OpenWebFromUrl{r.command()});
        run.outcome = Outcome::AlwaysSuccess;
        break;
    case 15: {
        // A path with blanks must name one program.
        const QString quoted = QLatin1Char('"') + r.command() + QLatin1Char('"');
        addCall(run, RunShell{r.number<qint64>(r.p1(), QStringLiteral("运行时长（秒）")), quoted,
                              r.command()});
        break;
    }
    case 16:
        addCall(run, RunShell{r.number<qint64>(r.p1(), QStringLiteral("运行时长（秒）")),
                              r.command(), QString()});
        break;
    case 17:
    case 18:
    case 19:
    case 20:
        decodeProcessKill(r, run);
        break;
    case 21:
        addCall(run, SetClipboardText{r.command()});
        break;
    case 22:
        addCall(run, SetClipboardTextfile{r.command()});
        break;
    case 23:
        addCall(run, SetClipboardImage{r.command()});
        break;
    case 24:
        addCall(run, ExecuteCommands{r.command()});
        break;
    case 25:
        decodeFilePairs<CopyFiles>(r, run, QStringLiteral("目标位置"));
        break;
    case 26:
        decodeFilePairs<RenameFiles>(r, run, QStringLiteral("新名称"));
        break;
    case 27:
        decodeFilePairs<MoveFiles>(r, run, QStringLiteral("目标位置"));
        break;
    case 28:
        addCall(run, DeleteFiles{splitMulti(r.command())});
        break;
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
        decodeMessage(r, run);
        break;
    case 36:
        decodeMouse(r, run);
        break;
    case 37:
        addCall(run, SystemStandby{});
        break;
    case 38:
        addCall(run, SystemDormancy{});
        break;
    case 39:
        addCall(run, MonitorBrightness{r.number(r.command(), QStringLiteral("屏幕亮度"))});
        break;
    case 40: {
        const int state = r.number(r.command(), QStringLiteral("窗口状态"));
        decodeWindowProcesses(r, run, [state](const QString &name, const QString &pid) {
            return SetProcessStatue{state, name, pid};
        });
        break;
    }
    case 41: {
        const int level = r.number(r.command(), QStringLiteral("窗口透明度"));
        decodeWindowProcesses(r, run, [level](const QString &name, const QString &pid) {
            return SetProcessWindowTrans{level, name, pid};
        });
        break;
    }
    case 42: {
        const QList<int> at = r.numbers(r.command(), 2, QStringLiteral("窗口位置（X|Y）"));
        const QList<int> size = r.numbers(r.p3(), 2, QStringLiteral("窗口尺寸（宽|高）"));
        decodeWindowProcesses(r, run, [&](const QString &name, const QString &pid) {
            return SetProcessWindowResize{at.value(0), at.value(1),   name,
                                          pid,         size.value(0), size.value(1)};
        });
        break;
    }
    case 43:
        // An empty drive would empty the bins of every drive.
        for (const QString &drive : splitMulti(r.object())) {
            if (drive.trimmed().isEmpty()) {
                r.fail(QStringLiteral("驱动器列表“%1”中有空的驱动器").arg(r.object()));
                break;
            }
            addCall(run, Emptybin{drive});
        }
        run.outcome = Outcome::Last;
        break;
    case 44:
        addCall(run, PrintDocument{r.command()});
        break;
    case 45:
        addCall(run, ControlMicrophone{0});
        break;
    case 46:
        addCall(run, ControlMicrophone{1});
        break;
    case 47:
        decodeSpeech(r, run);
        break;
    case 48:
        decodeScreenshot(r, run);
        break;
    case 49: {
        const int op = r.number(r.p1(), QStringLiteral("服务操作"));
        for (const QString &name : splitMulti(r.command()))
            addCall(run, SetServiceStatus{name, op});
        run.outcome = Outcome::ServiceJoin;
        break;
    }
    case 50:
        decodeMail(r, run);
        break;
    default:
        r.fail(QStringLiteral("任务类型 %1 不存在").arg(kind));
        break;
    }
}

} // namespace

DecodeResult decodeKindValues(int kind, const QStringList &kindValues) {
    DecodeResult result;
    result.run.kind = kind;
    Reader reader(kind, kindValues);
    decode(reader, result.run);
    if (reader.failed()) {
        result.run.calls.clear();
        result.error = reader.error();
    }
    return result;
}
