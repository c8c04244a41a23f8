#include "kinds/recyclebin/recyclebinactions.h"

#include "kinds/recyclebin/recyclebincalls.h"
#include "platform/drives.h"
#include "platform/services.h"

ActionResult emptybin(const Services &services, const QString &drive) {
    if (!services.drives)
        return ActionResult::failure(QStringLiteral("【清空回收站】本平台未提供回收站操作"));
    if (drive == ALL_DRIVES)
        return ActionResult::failure(services.drives->emptyAllRecycleBins());
    if (drive.trimmed().isEmpty())
        return ActionResult::failure(QStringLiteral("【清空回收站】未指定驱动器"));
    return ActionResult::failure(services.drives->emptyRecycleBin(drive));
}
