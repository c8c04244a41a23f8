#include "platform/linux/linuxtool.h"

#include "platform/commandrunner.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Enough of a tool's complaint to tell the user what went wrong.
constexpr int INT_OUTPUT_CHARS = 200;

} // namespace

namespace linuxtool {

QString find(const LinuxTool &tool) {
    return QStandardPaths::findExecutable(tool.name);
}

QString missingText(const LinuxTool &tool) {
    return QStringLiteral("未找到 %1 命令，请安装 %2 软件包").arg(tool.name, tool.package);
}

QString missingText(const QList<LinuxTool> &tools) {
    QStringList names;
    QStringList packages;
    for (const LinuxTool &t : tools) {
        names.append(t.name);
        if (!packages.contains(t.package))
            packages.append(t.package);
    }
    const QString either = QStringLiteral(" 或 ");
    return QStringLiteral("未找到 %1 命令，请安装 %2 软件包")
        .arg(names.join(either), packages.join(either));
}

LinuxToolRun run(CommandRunner &runner, const LinuxTool &tool, const QStringList &arguments,
                 int timeLimitMs) {
    const QString path = find(tool);
    if (path.isEmpty())
        return {missingText(tool), {}};
    const ProcessRun done = runner.runWaited(path, arguments, timeLimitMs, true);
    QString output = QString::fromLocal8Bit(done.output).trimmed();
    QString shown = oneLine(output);
    if (shown.size() > INT_OUTPUT_CHARS)
        shown = shown.left(INT_OUTPUT_CHARS) + QStringLiteral("…");
    if (!done.started)
        return {done.error.isEmpty()
                    ? QStringLiteral("无法启动 %1").arg(tool.name)
                    : QStringLiteral("无法启动 %1（%2）").arg(tool.name, done.error),
                output};
    if (done.timedOut)
        return {QStringLiteral("%1 在 %2 秒内没有结束，已被终止")
                    .arg(tool.name)
                    .arg(timeLimitMs / 1000),
                output};
    if (!done.finished || done.exitCode != 0) {
        QString failure =
            QStringLiteral("%1 执行失败（退出码 %2）").arg(tool.name).arg(done.exitCode);
        if (!shown.isEmpty())
            failure += QStringLiteral("：") + shown;
        return {failure, output};
    }
    return {QString(), output};
}

QString oneLine(const QString &text) {
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return QString(text).replace(breaks, QStringLiteral(" / ")).trimmed();
}

QString labelled(const QString &label, const QString &failure) {
    return failure.isEmpty()
               ? QString()
               : QStringLiteral("【") + label + QStringLiteral("】") + oneLine(failure);
}

QString noDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("没有可用的 X11 显示（未设置 DISPLAY），本功能需要在 X11 桌面中使用");
    return QString();
}

} // namespace linuxtool
