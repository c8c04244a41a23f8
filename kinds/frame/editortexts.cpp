#include "kinds/frame/editortexts.h"

#include "core/catalogue.h"

EditorTexts::EditorTexts(std::string_view group, QList<KindTexts> texts)
    : m_kinds(kindsOfGroup(group)), m_texts(std::move(texts)) {}

const KindTexts *EditorTexts::textsOf(int kind) const {
    if (!contains(kind))
        return nullptr;
    for (const KindTexts &t : m_texts) {
        if (t.kind == kind)
            return &t;
    }
    return nullptr;
}

QString EditorTexts::title(int kind) const {
    if (!contains(kind))
        return QString();
    const KindTexts *t = textsOf(kind);
    return t && !t->title.isEmpty() ? t->title : kindLongName(kind);
}

QString EditorTexts::remark(int kind) const {
    const KindTexts *t = textsOf(kind);
    return t ? t->remark : QString();
}

QString EditorTexts::icon(int kind) const {
    return contains(kind) ? kindIconFile(kind) : QStringLiteral("unknow.png");
}
