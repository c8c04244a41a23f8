#pragma once

#include <QList>
#include <QString>

#include <string_view>

// What an editor says about one of its kinds: the title of its window and help, and the help
// remark. An empty title is the kind's long name.
struct KindTexts {
    int kind;
    QString title;
    QString remark;
};

// The kinds one editor serves: a catalogue group, whose kinds and icons come from the
// catalogue, with the editor's own texts for them.
class EditorTexts {
public:
    EditorTexts(std::string_view group, QList<KindTexts> texts);

    // In kind order.
    const QList<int> &kinds() const { return m_kinds; }
    bool contains(int kind) const { return m_kinds.contains(kind); }
    // Empty for a kind of another group.
    QString title(int kind) const;
    QString remark(int kind) const;
    // "unknow.png" for a kind of another group.
    QString icon(int kind) const;

private:
    const KindTexts *textsOf(int kind) const;

    QList<int> m_kinds;
    QList<KindTexts> m_texts;
};
