#pragma once

#include "kinds/frame/kindeditorframe.h"
#include "kinds/frame/editortexts.h"

#include <QList>

#include <memory>
#include <vector>

// One editor of a family: the kinds it opens for, how it is built, and its texts.
struct EditorRow {
    using Factory = std::unique_ptr<KindEditorFrame> (*)(const KindEditorContext &context);

    QList<int> kinds;
    Factory make;
    EditorTexts texts;
};

// The editors of every family, by kind; each family adds its own in its folder.
class EditorRegistry {
public:
    // Editor opens for the kinds given, by default every kind of the texts' group.
    template <class Editor> void add(const EditorTexts &texts, QList<int> kinds = {}) {
        add(EditorRow{kinds.isEmpty() ? texts.kinds() : std::move(kinds),
                      [](const KindEditorContext &context) -> std::unique_ptr<KindEditorFrame> {
                          return std::make_unique<Editor>(context);
                      },
                      texts});
    }
    void add(EditorRow row);

    // nullptr for a number whose kind no family gives an editor.
    const EditorRow *rowOf(int kind) const;
    const std::vector<EditorRow> &rows() const { return m_rows; }

private:
    std::vector<EditorRow> m_rows;
};

// Every family's editors, registered once on first use (on the GUI thread).
const EditorRegistry &kindEditors();
