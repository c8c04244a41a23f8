#include "app/startfolders.h"

#include "core/programfolder.h"
#include "widgets/questionbox.h"

#include <QDir>

int fixStartFolders(const QString &executablePath, const QString &explicitHome, std::FILE *err,
                    QWidget *parent) {
    const programfolder::Choice choice = programfolder::init(executablePath, explicitHome);
    if (!choice.ok) {
        const QString folder = QDir::toNativeSeparators(choice.unwritable);
        const QByteArray line =
            QStringLiteral("vellorin: --home %1: the folder cannot be written\n")
                .arg(folder)
                .toLocal8Bit();
        std::fputs(line.constData(), err);
        std::fflush(err);
        questionbox::ask(parent, questionbox::Icon::Critical, questionbox::Buttons::Ok,
                         QStringLiteral("无法启动"),
                         QStringLiteral("文件夹“%1”无法写入，程序已退出。").arg(folder));
        return INT_EXIT_UNWRITABLE_HOME;
    }
    if (choice.tellMove)
        questionbox::showInfo(
            parent, QStringLiteral("数据文件夹"),
            QStringLiteral("程序文件夹“%1”无法写入，其中的任务不会显示。\n数据现在保存在“%2”。")
                .arg(QDir::toNativeSeparators(choice.unwritable),
                     QDir::toNativeSeparators(programfolder::dataFolder())));
    return 0;
}

QStringList restartArguments(const QString &explicitHome) {
    if (explicitHome.isEmpty())
        return {};
    return {QStringLiteral("--home"),
            QDir::toNativeSeparators(QDir::cleanPath(QDir(explicitHome).absolutePath()))};
}
