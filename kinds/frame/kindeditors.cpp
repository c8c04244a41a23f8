#include "kinds/frame/kindeditors.h"

#include "core/catalogue.h"
#include "core/diag.h"
#include "kinds/files/fileseditor.h"
#include "kinds/keys/keyseditor.h"
#include "kinds/mouse/mouseeditor.h"
#include "kinds/power/powereditor.h"
#include "kinds/process/processeditor.h"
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
