#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/files/filesactions.h"
#include "kinds/files/filescalls.h"

void addFilesFamily(FamilyRegistry &f) {
    using namespace action;
    f.add({{kinds::CopyFiles}, decodeCopyFiles});
    f.add({{kinds::RenameFiles}, decodeRenameFiles});
    f.add({{kinds::MoveFiles}, decodeMoveFiles});
    f.add({{kinds::DeleteFiles}, decodeDeleteFiles});

    f.action<CopyFiles>(
        [](const Services &, const CopyFiles &c) { return copyFiles(c.sources, c.targets); });
    f.action<RenameFiles>(
        [](const Services &, const RenameFiles &c) { return renameFiles(c.sources, c.names); });
    f.action<MoveFiles>(
        [](const Services &, const MoveFiles &c) { return moveFiles(c.sources, c.targets); });
    f.action<DeleteFiles>(
        [](const Services &, const DeleteFiles &c) { return deleteFiles(c.paths); });
}
