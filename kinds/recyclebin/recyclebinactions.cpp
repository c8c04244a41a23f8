#include "kinds/recyclebin/recyclebinactions.h"

#include "kinds/recyclebin/recyclebincalls.h"
#include "platform/drives.h"
#include "platform/services.h"

ActionResult emptybin(const Services &services, const QString &drive) {
    if (drive == ALL_DRIVES)
        return ActionResult::errorOrSuccess(services.drives->emptyAllRecycleBins());
    if (drive.trimmed().isEmpty())
        return ActionResult::failure(QStringLiteral("【清空回收站】未指定驱动器"));
    return ActionResult::errorOrSuccess(services.drives->emptyRecycleBin(drive));
}

QList<FixedDrive> fixedDrives(const Services &services) {
    QList<FixedDrive> out;
    for (const DriveRecord &r : services.drives->list())
        if (r.mediaType == DRIVE_FIXED_DISK)
            out.append({r.deviceId, r.volumeName, r.fileSystem, r.size.toLongLong(),
                        r.freeSpace.toLongLong()});
    return out;
}

qint64 recycleBinBytes(const Services &services, const QString &drive) {
    return services.drives->recycleBinSize(drive);
}
