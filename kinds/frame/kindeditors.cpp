#include "kinds/frame/kindeditors.h"

#include "core/catalogue.h"
#include "core/diag.h"
#include "kinds/files/fileseditor.h"
#include "kinds/keys/keyseditor.h"
#include "kinds/mouse/mouseeditor.h"
#include "kinds/mail/maileditor.h"
#include "kinds/message/messageeditor.h"
#include "kinds/network/networkeditor.h"
#include "kinds/open/openeditor.h"
#include "kinds/power/powereditor.h"
#include "kinds/process/processeditor.h"
#include "kinds/service/serviceeditor.h"
#include "kinds/recyclebin/recyclebineditor.h"
#include "kinds/speech/speecheditor.h"
#include "kinds/procwindow/procwindoweditor.h"
#include "kinds/screenshot/screenshoteditor.h"
#include "kinds/values/valueseditor.h"

std::unique_ptr<KindEditorFrame> makeKindEditor(const KindEditorContext &context) {
    const int kind = context.basicDatas.value(TV_KIND).toInt();
    const std::optional<KindEditor> editor = kindEditor(kind);
    if (!editor)
        return nullptr;
    switch (*editor) {
    case KindEditor::standardSetup:
        return std::make_unique<standardSetup>(context);
    case KindEditor::standardSetup2:
        return std::make_unique<standardSetup2>(context);
    case KindEditor::setupFileOperation:
        return std::make_unique<setupFileOperation>(context);
    case KindEditor::setupProcess:
        return std::make_unique<setupProcess>(context);
    case KindEditor::setupKey:
        return std::make_unique<setupKey>(context);
    case KindEditor::setupMouse:
        return std::make_unique<setupMouse>(context);
    case KindEditor::setupMail:
        return std::make_unique<setupMail>(context);
    case KindEditor::setupMessage:
        return std::make_unique<setupMessage>(context);
    case KindEditor::setupNetword:
        return std::make_unique<setupNetword>(context);
    case KindEditor::setupService:
        return std::make_unique<setupService>(context);
    case KindEditor::setupSpeak:
        return std::make_unique<setupSpeak>(context);
    case KindEditor::setupRecycleBin:
        return std::make_unique<setupRecycleBin>(context);
    case KindEditor::setupFile:
        return std::make_unique<setupFile>(context);
    case KindEditor::setupOpenFile:
        return std::make_unique<setupOpenFile>(context);
    case KindEditor::setupWindows:
        return std::make_unique<setupWindows>(context);
    case KindEditor::setupScreenshot:
        return std::make_unique<setupScreenshot>(context);
    default:
        return nullptr;
    }
}

KindEditorOutcome runKindEditor(const KindEditorContext &context) {
    std::unique_ptr<KindEditorFrame> editor = makeKindEditor(context);
    if (!editor) {
        diag::write(QStringLiteral("no kind editor for kind %1")
                        .arg(context.basicDatas.value(TV_KIND).toString()));
        return {};
    }
    editor->show();
    return {true, editor->isOK(), editor->isSuccess()};
}
