#include "kinds/open/openactions.h"

#include "core/helpers.h"
#include "platform/commandrunner.h"
#include "platform/filetypes.h"
#include "platform/launcher.h"
#include "platform/linkopener.h"
#include "platform/services.h"
#include "core/guihost.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace {

const QString STR_OPEN_LABEL = QStringLiteral("【打开文件】");
const QString STR_TIMED_LABEL = QStringLiteral("【定时运行】");
const QString STR_TEXT_LABEL = QStringLiteral("【复制文件内容】");
const QString STR_IMAGE_LABEL = QStringLiteral("【复制图片文件】");
const QString STR_PRINT_LABEL = QStringLiteral("【打印文档】");
const QString STR_NOT_FOUND = QStringLiteral("文件不存在：");

bool isProgram(const QFileInfo &info) {
    if (info.isDir())
        return false;
    if (info.suffix().compare(QStringLiteral("exe"), Qt::CaseInsensitive) == 0)
        return true;
#ifdef Q_OS_WIN
    return false;
#else
    return info.isFile() && info.isExecutable();
#endif
}

// The file kinds need a file: a folder at the path is as good as nothing.
bool isFile(const QString &path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

ActionResult openFileRelationApp(const Services &services, const QString &path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return ActionResult::failure(STR_OPEN_LABEL + STR_NOT_FOUND + path);
    if (isProgram(info)) {
        const ProcessRun run = services.runner->runWaited(path, {}, -1, false);
        if (!run.started)
            return ActionResult::failure(STR_OPEN_LABEL + QStringLiteral("无法启动程序：") + path);
        return ActionResult::success();
    }
    return ActionResult::errorOrSuccess(services.linkOpener->openLink(info.absoluteFilePath()));
}

ActionResult runShell(const Services &services, qint64 interval, const QString &commandLine,
                      const QString &programPath) {
    if (interval < 1 || interval > INT_TIMED_RUN_MAX_SECONDS)
        return ActionResult::failure(STR_TIMED_LABEL +
                                     QStringLiteral("运行时长无效：%1 秒（应为 1 到 %2 秒）")
                                         .arg(interval)
                                         .arg(INT_TIMED_RUN_MAX_SECONDS));
    if (!programPath.isEmpty()) {
        const QFileInfo info(programPath);
        if (!info.exists())
            return ActionResult::failure(STR_TIMED_LABEL + QStringLiteral("程序不存在：") +
                                         programPath);
        if (info.isDir())
            return ActionResult::failure(
                STR_TIMED_LABEL + QStringLiteral("指定的是文件夹，不是程序：") + programPath);
    } else if (commandLine.trimmed().isEmpty()) {
        return ActionResult::failure(STR_TIMED_LABEL + QStringLiteral("命令为空"));
    }
    const TimedRunOutcome out =
        services.launcher->runTimed({commandLine, programPath}, interval * 1000);
    if (!out.error.isEmpty())
        return ActionResult::failure(STR_TIMED_LABEL + out.error);
    return ActionResult::success();
}

ActionResult setClipboardTextfile(const Services &services, const QString &path) {
    if (!isFile(path))
        return ActionResult::failure(STR_TEXT_LABEL + STR_NOT_FOUND + path);
    if (auto handed = services.launcher->copyFileToClipboard(false, path))
        return ActionResult::errorOrSuccess(*handed);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return ActionResult::failure(STR_TEXT_LABEL + QStringLiteral("无法读取文件：") + path);
    f.close();
    const QString text = getTextfileContent(path);
    if (!services.host || !services.host->setClipboardText(text))
        return ActionResult::failure(STR_TEXT_LABEL + QStringLiteral("剪切板未能接受文件内容"));
    if (const QString lost =
            services.launcher ? services.launcher->confirmClipboardText(text) : QString();
        !lost.isEmpty())
        return ActionResult::failure(STR_TEXT_LABEL + lost);
    return ActionResult::success();
}

ActionResult setClipboardImage(const Services &services, const QString &path) {
    if (!isFile(path))
        return ActionResult::failure(STR_IMAGE_LABEL + STR_NOT_FOUND + path);
    if (auto handed = services.launcher->copyFileToClipboard(true, path))
        return ActionResult::errorOrSuccess(*handed);
    const QImage image(path);
    if (image.isNull())
        return ActionResult::failure(STR_IMAGE_LABEL + QStringLiteral("无法读取图片：") + path);
    if (!services.host || !services.host->setClipboardImage(image))
        return ActionResult::failure(STR_IMAGE_LABEL + QStringLiteral("剪切板未能接受图片"));
    if (const QString lost =
            services.launcher ? services.launcher->confirmClipboardImage() : QString();
        !lost.isEmpty())
        return ActionResult::failure(STR_IMAGE_LABEL + lost);
    return ActionResult::success();
}

ActionResult printDocument(const Services &services, const QString &path) {
    if (!isFile(path))
        return ActionResult::failure(STR_PRINT_LABEL + STR_NOT_FOUND + path);
    return ActionResult::errorOrSuccess(services.launcher->printDocument(path));
}

QString associatedOpenCommand(const Services &services, const QString &extension) {
    return services.fileTypes->openCommand(extension);
}

QString buildTimedCommand(const QString &program, const QString &file) {
    QString quotedFile = file;
    quotedFile.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
    quotedFile = QLatin1Char('"') + quotedFile + QLatin1Char('"');
    const QString mark = QStringLiteral("%1");
    if (!program.contains(mark))
        return program + QLatin1Char(' ') + quotedFile;
    // Spliced by hand: the file is text, never a pattern or a placeholder of its own.
    static const QRegularExpression placeholder(QStringLiteral("\"%1\"|%1"));
    QString out;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(program); it.hasNext();) {
        const auto m = it.next();
        out += program.mid(from, m.capturedStart() - from) + quotedFile;
        from = m.capturedEnd();
    }
    return out + program.mid(from);
}

TimedCommandParts splitTimedCommand(const QString &commandLine) {
    // A Windows drive path, or on a Unix system a path from the root (a literal double quote
    // in it written """).
    static const QRegularExpression filePath(
        QStringLiteral(" \"([A-Za-z]:[^:\"^?]*?|/(?:[^\"]|\"\"\")*?)\"(?!\")"));
    const auto m = filePath.match(commandLine);
    if (!m.hasMatch())
        return {};
    QString file = m.captured(1);
    file.replace(QStringLiteral("\"\"\""), QStringLiteral("\""));
    QString program = commandLine;
    program.replace(m.capturedStart(), m.capturedLength(), QStringLiteral(" \"%1\""));
    return {program, file};
}
