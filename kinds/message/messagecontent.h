#pragma once

#include "kinds/frame/pathrow.h"

#include <QColor>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QTextCharFormat;
class QTextCursor;
class QTextEdit;

namespace markup {
struct CharStyle;
}

// The 54 families the family drop-down offers.
extern const QStringList STRS_FONT_NAMES;
// The sizes the size drop-down offers.
extern const QList<int> INTS_FONT_SIZES;

// The picture files a message shows, beside it or inside it.
PathQuestion messagePictureQuestion();

// The dialogs the message editor asks through, besides its path chooser; tests put their own
// answers in.
struct MessagePickers {
    std::function<std::optional<QColor>(QWidget *parent, const QColor &current)> colour;
    // A line of text, nothing when cancelled.
    std::function<std::optional<QString>(QWidget *parent, const QString &title,
                                         const QString &label, const QString &preset)>
        text;
    static MessagePickers standard();
};

// The message being edited with its toolbar. Each formatting action lays one format over the
// selected characters, the newest over the older ones: a font action the whole font (family,
// size, styles) taken from the first selected character with one change, a colour action the
// colour. Links and pictures are content: clearing formats leaves them.
class MessageContent : public QGroupBox {
    Q_OBJECT
public:
    struct Hooks {
        MessagePickers pickers;
        PathChooser paths;
        std::function<void(const QString &text, bool flash)> status;
        // The editor takes the input back after a dialog.
        std::function<void()> regrab;
        int tipTime = 8;
    };

    MessageContent(Hooks hooks, QWidget *parent);

    // Fills the text from stored markup, left editable.
    void load(const QString &markupText);
    // The text in the markup form the box reads.
    QString markup() const;

    void setSelectionFamily(const QString &family);
    void setSelectionSize(const QString &size);
    void toggleBold();
    void toggleUnderline();
    void toggleItalic();
    // Left click on "C": asks for a colour, which becomes the current one.
    void chooseColour();
    // Right click on "C".
    void applyCurrentColour();
    void clearSelectionFormats();
    void clearAllFormats();
    // Makes the selection a link to an address asked for.
    void makeLink();
    // Puts a picture file into the message at the cursor.
    void insertMessagePicture();

    QTextEdit *text() const { return ctrl_text; }
    QComboBox *familyBox() const { return ctrl_family; }
    QComboBox *sizeBox() const { return ctrl_size; }
    QPushButton *colourButton() const { return ctrl_colour; }
    const QColor &currentColour() const { return m_colour; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *toolButton(const QString &caption, const QString &tip);
    void tip(QWidget *widget, const QString &text);
    void applyFont(const std::function<void(markup::CharStyle &)> &change);
    void mergeIntoSelection(const QTextCharFormat &format);
    void clearFormats(QTextCursor range);
    void paintColourButton();
    void leaveLinkEnd();

    Hooks m_hooks;
    QColor m_colour;
    QTextEdit *ctrl_text = nullptr;
    QComboBox *ctrl_family = nullptr;
    QComboBox *ctrl_size = nullptr;
    QPushButton *ctrl_colour = nullptr;
};
