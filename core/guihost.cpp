#include "core/guihost.h"

MessageAnswer GuiHost::showMessage(const MessageRequest &) {
    return {STR_MESSAGE_CANCEL, QStringLiteral("无法显示消息框：程序没有图形界面")};
}
