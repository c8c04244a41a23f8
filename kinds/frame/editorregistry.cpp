#include "kinds/frame/editorregistry.h"

#include "core/diag.h"
#include "kinds/family/familylist.h"

void EditorRegistry::add(EditorRow row) {
    for (int kind : row.kinds) {
        if (rowOf(kind))
            diag::write(
                QStringLiteral("kind %1 has a second editor; the first one opens").arg(kind));
    }
    m_rows.push_back(std::move(row));
}

const EditorRow *EditorRegistry::rowOf(int kind) const {
    for (const EditorRow &row : m_rows) {
        if (row.kinds.contains(kind))
            return &row;
    }
    return nullptr;
}

#define VELLORIN_DECLARE_EDITORS(folder, actions, editors) void editors(EditorRegistry &);
VELLORIN_FAMILIES(VELLORIN_DECLARE_EDITORS)
#undef VELLORIN_DECLARE_EDITORS

const EditorRegistry &kindEditors() {
    static const EditorRegistry registry = [] {
        EditorRegistry r;
#define VELLORIN_ADD_EDITORS(folder, actions, editors) editors(r);
        VELLORIN_FAMILIES(VELLORIN_ADD_EDITORS)
#undef VELLORIN_ADD_EDITORS
        return r;
    }();
    return registry;
}
