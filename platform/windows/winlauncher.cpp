#include "platform/windows/winlauncher.h"

#include "platform/windows/nircmd.h"

namespace winlauncher {

QString printDocument(CommandRunner &runner, const QString &path) {
    return nircmdEffect(runner, nircmd::print(path));
}

QString copyFileToClipboard(CommandRunner &runner, bool image, const QString &path) {
    return nircmdEffect(runner,
                        image ? nircmd::clipboardCopyImage(path) : nircmd::clipboardReadFile(path));
}

} // namespace winlauncher
