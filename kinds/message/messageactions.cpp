#include "kinds/message/messageactions.h"

#include "core/catalogue.h"
#include "core/guihost.h"
#include "platform/services.h"

namespace {

ActionResult notShown(int sort, const QString &why) {
    const QString label = kindShortName(INT_MESSAGE_TYPE_FIRST + sort);
    return ActionResult::failure(QStringLiteral("【%1】%2").arg(label, why), STR_MESSAGE_CANCEL);
}

} // namespace

ActionResult showMessage(const Services &services, const MessageRequest &request) {
    if (request.sort < 0 || request.sort >= INT_MESSAGE_SORT_COUNT)
        return ActionResult::failure(
            QStringLiteral("【提示信息】消息框类型有误：%1").arg(request.sort), STR_MESSAGE_CANCEL);
    if (!services.host)
        return notShown(request.sort, QStringLiteral("无法显示消息框：程序没有图形界面"));
    const MessageAnswer answer = services.host->showMessage(request);
    return {answer.value, answer.error};
}
