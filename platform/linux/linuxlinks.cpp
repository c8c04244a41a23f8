#include "platform/linux/linuxlinks.h"

#include "platform/commandrunner.h"
#include "platform/linux/linuxtool.h"
#include "platform/linux/linuxvalues.h"

using linuxtool::labelled;

namespace {

const LinuxTool XDG_OPEN{QStringLiteral("xdg-open"), QStringLiteral("xdg-utils")};

const QString STR_LINK_LABEL = QStringLiteral("打开链接");

} // namespace

QString LinuxLinks::openLink(const QString &link) {
    const QString target = linuxvalues::linkTarget(link);
    if (target.isEmpty())
        return labelled(STR_LINK_LABEL, QStringLiteral("链接为空"));
    const QString opener = linuxtool::find(XDG_OPEN);
    if (opener.isEmpty())
        return labelled(STR_LINK_LABEL, linuxtool::missingText(XDG_OPEN));
    // Not waited for: xdg-open stays until the program it started has ended.
    if (!m_runner.startDetached(opener, {target}))
        return labelled(STR_LINK_LABEL, QStringLiteral("无法启动 xdg-open"));
    return QString();
}
