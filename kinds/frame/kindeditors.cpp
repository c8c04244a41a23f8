#include "kinds/frame/kindeditors.h"

#include "core/catalogue.h"
#include "core/diag.h"
#include "kinds/mail/maileditor.h"
#include "kinds/power/powereditor.h"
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
    case KindEditor::setupMail:
        return std::make_unique<setupMail>(context);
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
