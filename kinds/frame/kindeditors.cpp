#include "kinds/frame/kindeditors.h"

#include "core/diag.h"
#include "kinds/frame/editorregistry.h"

std::unique_ptr<KindEditorFrame> makeKindEditor(const KindEditorContext &context) {
    const EditorRow *row = kindEditors().rowOf(context.basicDatas.value(TV_KIND).toInt());
    return row ? row->make(context) : nullptr;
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
