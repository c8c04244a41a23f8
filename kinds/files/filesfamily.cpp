#include "core/catalogue.h"
#include "kinds/family/familyregistry.h"
#include "kinds/files/filescalls.h"

void addFilesFamily(FamilyRegistry &f) {
    f.add({{kinds::CopyFiles}, decodeCopyFiles});
    f.add({{kinds::RenameFiles}, decodeRenameFiles});
    f.add({{kinds::MoveFiles}, decodeMoveFiles});
    f.add({{kinds::DeleteFiles}, decodeDeleteFiles});
}
