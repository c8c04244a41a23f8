#include "kinds/message/messagecontent.h"

#include "core/markup.h"
#include "widgets/accessnames.h"
#include "widgets/fonts.h"
#include "widgets/imageload.h"
#include "widgets/markupview.h"
#include "widgets/statusline.h"
#include "widgets/tooltip.h"
#include "widgets/questionbox.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int MESSAGE_IMAGE_BOX = 48;
constexpr int MESSAGE_FONT_SIZE = 12;
constexpr int MIN_FONT_SIZE = 4;
constexpr int MAX_FONT_SIZE = 48;
const QString STR_DEFAULT_COLOUR = QStringLiteral("#FF0000");

// A push button that also tells of a right click.
class ColourButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    std::function<void()> onRightClick;

protected:
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() == Qt::RightButton) {
            if (onRightClick)
                onRightClick();
            event->accept();
            return;
        }
        QPushButton::mousePressEvent(event);
    }
};

QTextCharFormat linkFormat(const QString &href) {
    QTextCharFormat f;
    f.setForeground(QColor(QStringLiteral("#0000FF")));
    f.setFontUnderline(true);
    f.setAnchor(true);
    f.setAnchorHref(href);
    return f;
}

} // namespace

const QStringList STRS_FONT_NAMES = {
    QStringLiteral("宋体"),
    QStringLiteral("黑体"),
    QStringLiteral("楷体"),
    QStringLiteral("仿宋"),
    QStringLiteral("隶书"),
    QStringLiteral("幼圆"),
    QStringLiteral("微软雅黑"),
    QStringLiteral("等线"),
    QStringLiteral("Arial"),
    QStringLiteral("Arial Black"),
    QStringLiteral("Arial Narrow"),
    QStringLiteral("Arial Rounded MT Bold"),
    QStringLiteral("Arial Unicode MS"),
    QStringLiteral("Bahnschrift"),
    QStringLiteral("Calibri"),
    QStringLiteral("Cambria Math"),
    QStringLiteral("Candara"),
    QStringLiteral("Comic Sans MS"),
    QStringLiteral("Consolas"),
    QStringLiteral("Constantia"),
    QStringLiteral("Corbel"),
    QStringLiteral("Courier New"),
    QStringLiteral("Ebrima"),
    QStringLiteral("Franklin Gothic Medium"),
    QStringLiteral("Gabriola"),
    QStringLiteral("Gadugi"),
    QStringLiteral("Georgia"),
    QStringLiteral("Impact"),
    QStringLiteral("Ink Free"),
    QStringLiteral("Javanese Text"),
    QStringLiteral("Leelawadee UI"),
    QStringLiteral("Lucida Console"),
    QStringLiteral("Lucida Sans Unicode"),
    QStringLiteral("Malgun Gothic"),
    QStringLiteral("Microsoft Sans Serif"),
    QStringLiteral("Mongolian Baiti"),
    QStringLiteral("MS Gothic"),
    QStringLiteral("MV Boli"),
    QStringLiteral("Myanmar Text"),
    QStringLiteral("Nirmala UI"),
    QStringLiteral("Segoe Print"),
    QStringLiteral("Segoe Script"),
    QStringLiteral("Segoe UI"),
    QStringLiteral("Segoe UI Black"),
    QStringLiteral("Segoe UI Historic"),
    QStringLiteral("Segoe UI Light"),
    QStringLiteral("Segoe UI Semibold"),
    QStringLiteral("Segoe UI Symbol"),
    QStringLiteral("Tahoma"),
    QStringLiteral("Times New Roman"),
    QStringLiteral("Trebuchet MS"),
    QStringLiteral("Verdana"),
    QStringLiteral("Webdings"),
    QStringLiteral("Wingdings"),
};

const QList<int> INTS_FONT_SIZES = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48};

PathQuestion messagePictureQuestion() {
    return PathQuestion(PathQuestion::Sort::OpenFile, QStringLiteral("选择图片文件"),
                        QStringLiteral("图片文件 (*.jpg *.jpeg *.png *.gif *.bmp)"));
}

MessagePickers MessagePickers::standard() {
    MessagePickers p;
    p.colour = [](QWidget *parent, const QColor &current) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(current, parent, QStringLiteral("指定文本颜色"));
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    p.text = questionbox::askText;
    return p;
}

QPushButton *MessageContent::toolButton(const QString &caption, const QString &tipText) {
    auto *button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(caption) + 16);
    tip(button, tipText);
    return button;
}

MessageContent::MessageContent(Hooks hooks, QWidget *parent)
    : QGroupBox(QStringLiteral("消息内容"), parent), m_hooks(std::move(hooks)),
      m_colour(STR_DEFAULT_COLOUR) {
    QGroupBox *frame = this;
    auto *layout = new QVBoxLayout(frame);
    auto *bar = new QHBoxLayout;

    ctrl_family = new QComboBox(frame);
    ctrl_family->setEditable(true);
    ctrl_family->addItems(STRS_FONT_NAMES);
    ctrl_family->setCurrentIndex(-1);
    ctrl_family->setMinimumContentsLength(8);
    ctrl_size = new QComboBox(frame);
    ctrl_size->setEditable(true);
    for (int s : INTS_FONT_SIZES)
        ctrl_size->addItem(QString::number(s));
    ctrl_size->setCurrentIndex(-1);
    ctrl_size->setMinimumContentsLength(3);
    for (QComboBox *box : {ctrl_family, ctrl_size})
        box->lineEdit()->installEventFilter(this);
    connect(ctrl_family, &QComboBox::textActivated, this, &MessageContent::setSelectionFamily);
    connect(ctrl_size, &QComboBox::textActivated, this, &MessageContent::setSelectionSize);
    tip(ctrl_family, QStringLiteral("设置@2选中文本@2的@1字体名称@1"));
    tip(ctrl_size, QStringLiteral("设置@2选中文本@2的@1字体尺寸@1"));

    QPushButton *bold =
        toolButton(QStringLiteral("B"), QStringLiteral("切换@2选中文本@2的@1加粗状态@1"));
    QFont f = bold->font();
    f.setBold(true);
    bold->setFont(f);
    QPushButton *underline =
        toolButton(QStringLiteral("U"), QStringLiteral("切换@2选中文本@2的@1下划线状态@1"));
    f = underline->font();
    f.setUnderline(true);
    underline->setFont(f);
    QPushButton *italic =
        toolButton(QStringLiteral("I"), QStringLiteral("切换@2选中文本@2的@1斜体状态@1"));
    f = italic->font();
    f.setItalic(true);
    italic->setFont(f);
    auto *colour = new ColourButton(QStringLiteral("C"), frame);
    colour->setAutoDefault(false);
    colour->setFixedWidth(colour->fontMetrics().horizontalAdvance(QStringLiteral("C")) + 16);
    colour->onRightClick = [this] { applyCurrentColour(); };
    ctrl_colour = colour;
    tip(ctrl_colour, QStringLiteral("设置@2选中文本@2的@1字体颜色@1\n按键背景色表示@"
                                    "2当前颜色@2\n@1右键@1点击可直接设定当前颜色"));
    paintColourButton();
    QPushButton *link =
        toolButton(QStringLiteral("链接"), QStringLiteral("把@2选中文本@2设为@1网页链接@1"));
    QPushButton *picture =
        toolButton(QStringLiteral("插图"), QStringLiteral("在@2光标处@2插入一张@1图片@1"));
    QPushButton *clearSome =
        toolButton(QStringLiteral("✖"),
                   QStringLiteral("@1清除@1@2选中文本@2的格式信息\n即恢复为默认的字体样式"));
    clearSome->setStyleSheet(QStringLiteral("color: blue;"));
    QPushButton *clearAll =
        toolButton(QStringLiteral("✖"), QStringLiteral("@1清除@1@2所有文本@2的格式信息"));
    clearAll->setStyleSheet(QStringLiteral("color: red;"));
    bold->setObjectName(QStringLiteral("bold"));
    underline->setObjectName(QStringLiteral("underline"));
    italic->setObjectName(QStringLiteral("italic"));
    ctrl_colour->setObjectName(QStringLiteral("colour"));
    link->setObjectName(QStringLiteral("link"));
    picture->setObjectName(QStringLiteral("picture"));
    clearSome->setObjectName(QStringLiteral("clearSelection"));
    clearAll->setObjectName(QStringLiteral("clearAll"));
    connect(bold, &QPushButton::clicked, this, &MessageContent::toggleBold);
    connect(underline, &QPushButton::clicked, this, &MessageContent::toggleUnderline);
    connect(italic, &QPushButton::clicked, this, &MessageContent::toggleItalic);
    connect(ctrl_colour, &QPushButton::clicked, this, &MessageContent::chooseColour);
    connect(link, &QPushButton::clicked, this, &MessageContent::makeLink);
    connect(picture, &QPushButton::clicked, this, &MessageContent::insertMessagePicture);
    connect(clearSome, &QPushButton::clicked, this, &MessageContent::clearSelectionFormats);
    connect(clearAll, &QPushButton::clicked, this, &MessageContent::clearAllFormats);

    bar->addWidget(new QLabel(QStringLiteral("字体"), frame));
    bar->addWidget(ctrl_family, 1);
    bar->addWidget(new QLabel(QStringLiteral(" 尺寸"), frame));
    bar->addWidget(ctrl_size);
    for (QPushButton *b : {bold, underline, italic, ctrl_colour, link, picture})
        bar->addWidget(b);
    bar->addSpacing(8);
    bar->addWidget(clearSome);
    bar->addWidget(clearAll);
    layout->addLayout(bar);

    ctrl_text = new QTextEdit(frame);
    setAccessible(ctrl_text, QStringLiteral("消息正文"));
    // Tab moves on to the next control; the message holds no tab characters.
    ctrl_text->setTabChangesFocus(true);
    ctrl_text->setAcceptRichText(false);
    ctrl_text->setUndoRedoEnabled(true);
    ctrl_text->setFrameShape(QFrame::NoFrame);
    ctrl_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont textFont = ctrl_text->font();
    textFont.setPointSize(MESSAGE_FONT_SIZE);
    ctrl_text->setFont(textFont);
    ctrl_text->setMinimumSize(charsWidth(ctrl_text, 50),
                              ctrl_text->fontMetrics().lineSpacing() * 10);
    layout->addWidget(ctrl_text, 1);
    connect(ctrl_text, &QTextEdit::cursorPositionChanged, this, &MessageContent::leaveLinkEnd);
}

void MessageContent::leaveLinkEnd() {
    const QTextCursor at = ctrl_text->textCursor();
    if (at.hasSelection() || !at.charFormat().isAnchor())
        return;
    QTextCursor next(at);
    const bool inside = next.movePosition(QTextCursor::NextCharacter) &&
                        next.charFormat().isAnchor() &&
                        next.charFormat().anchorHref() == at.charFormat().anchorHref();
    // Text typed at the end of a link is not more of the link.
    if (!inside)
        ctrl_text->setCurrentCharFormat(QTextCharFormat());
}

void MessageContent::tip(QWidget *widget, const QString &text) {
    bindToolTip(widget, text, m_hooks.tipTime);
}

bool MessageContent::eventFilter(QObject *watched, QEvent *event) {
    const bool family = watched == ctrl_family->lineEdit();
    const bool size = watched == ctrl_size->lineEdit();
    if (!family && !size)
        return QGroupBox::eventFilter(watched, event);
    bool apply = event->type() == QEvent::MouseButtonDblClick;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        apply = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (!apply)
        return QGroupBox::eventFilter(watched, event);
    if (family)
        setSelectionFamily(ctrl_family->currentText());
    else
        setSelectionSize(ctrl_size->currentText());
    return true;
}

void MessageContent::load(const QString &markupText) {
    textWidgetInsertText(ctrl_text, markupText, MAX_FONT_SIZE, MIN_FONT_SIZE, MESSAGE_IMAGE_BOX,
                         MESSAGE_IMAGE_BOX, 0);
}

void MessageContent::mergeIntoSelection(const QTextCharFormat &format) {
    QTextCursor selection = ctrl_text->textCursor();
    if (!selection.hasSelection())
        return;
    selection.mergeCharFormat(format);
    ctrl_text->setFocus();
}

void MessageContent::applyFont(const std::function<void(markup::CharStyle &)> &change) {
    const QTextCursor selection = ctrl_text->textCursor();
    if (!selection.hasSelection())
        return;
    QTextCursor first(ctrl_text->document());
    first.setPosition(selection.selectionStart() + 1);
    markup::CharStyle style = charStyleOf(first.charFormat());
    change(style);
    // A font action sets the whole font, so a mixed selection takes the first character's.
    QTextCharFormat font;
    font.setFontFamilies(fontFamiliesFor(style.family));
    font.setFontPointSize(style.size);
    font.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setFontUnderline(style.underline);
    font.setFontItalic(style.italic);
    mergeIntoSelection(font);
}

void MessageContent::setSelectionFamily(const QString &family) {
    if (family.size() < 2)
        return;
    applyFont([&](markup::CharStyle &s) { s.family = family; });
}

void MessageContent::setSelectionSize(const QString &size) {
    const auto n = markup::parseWholeNumber(size);
    if (!n || *n <= 0)
        return;
    // The box shows no size beyond these; storing one would not read back the same.
    const int shown = std::clamp(*n, MIN_FONT_SIZE, MAX_FONT_SIZE);
    applyFont([&](markup::CharStyle &s) { s.size = shown; });
}

void MessageContent::toggleBold() {
    applyFont([](markup::CharStyle &s) { s.bold = !s.bold; });
}

void MessageContent::toggleUnderline() {
    applyFont([](markup::CharStyle &s) { s.underline = !s.underline; });
}

void MessageContent::toggleItalic() {
    applyFont([](markup::CharStyle &s) { s.italic = !s.italic; });
}

void MessageContent::paintColourButton() {
    ctrl_colour->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; }").arg(m_colour.name()));
}

void MessageContent::chooseColour() {
    const std::optional<QColor> chosen =
        m_hooks.pickers.colour ? m_hooks.pickers.colour(window(), m_colour) : std::nullopt;
    m_hooks.regrab();
    if (!chosen || !chosen->isValid())
        return;
    m_colour = *chosen;
    paintColourButton();
    applyCurrentColour();
}

void MessageContent::applyCurrentColour() {
    QTextCharFormat colour;
    colour.setForeground(m_colour);
    mergeIntoSelection(colour);
}

void MessageContent::clearFormats(QTextCursor range) {
    const int start = range.selectionStart();
    const int end = range.selectionEnd();
    struct Piece {
        int from;
        int to;
        QTextCharFormat format;
    };
    QList<Piece> pieces;
    for (QTextBlock block = ctrl_text->document()->findBlock(start);
         block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            const QTextCharFormat f = fragment.charFormat();
            // Pictures and links are content, not formats: they stay.
            if (f.isImageFormat())
                continue;
            pieces.append(
                {from, to, f.isAnchor() ? linkFormat(f.anchorHref()) : QTextCharFormat()});
        }
    }
    for (const Piece &p : std::as_const(pieces)) {
        QTextCursor c(ctrl_text->document());
        c.setPosition(p.from);
        c.setPosition(p.to, QTextCursor::KeepAnchor);
        c.setCharFormat(p.format);
    }
}

void MessageContent::clearSelectionFormats() {
    const QTextCursor selection = ctrl_text->textCursor();
    if (selection.hasSelection())
        clearFormats(selection);
}

void MessageContent::clearAllFormats() {
    QTextCursor all(ctrl_text->document());
    all.select(QTextCursor::Document);
    clearFormats(all);
}

void MessageContent::makeLink() {
    if (!ctrl_text->textCursor().hasSelection() || !m_hooks.pickers.text)
        return;
    const std::optional<QString> href =
        m_hooks.pickers.text(window(), QStringLiteral("网页链接"), QStringLiteral("请输入链接地址"),
                             QStringLiteral("https://"));
    m_hooks.regrab();
    if (!href || href->trimmed().isEmpty())
        return;
    QTextCursor selection = ctrl_text->textCursor();
    selection.setCharFormat(linkFormat(href->trimmed()));
    // Typing on after the link is plain text, not more of the link.
    QTextCursor after(ctrl_text->document());
    after.setPosition(selection.selectionEnd());
    ctrl_text->setTextCursor(after);
    ctrl_text->setCurrentCharFormat(QTextCharFormat());
    ctrl_text->setFocus();
}

void MessageContent::insertMessagePicture() {
    const QString path =
        m_hooks.paths ? m_hooks.paths(window(), messagePictureQuestion()) : QString();
    m_hooks.regrab();
    if (path.isEmpty())
        return;
    QTextCursor cursor = ctrl_text->textCursor();
    const QImage image = loadImageRaw(path, MESSAGE_IMAGE_BOX, MESSAGE_IMAGE_BOX);
    if (image.isNull()) {
        m_hooks.status(QStringLiteral("@1图片无法读取：@1%1").arg(path), true);
        return;
    }
    insertTextImage(cursor, image);
    QTextCursor placed(cursor);
    placed.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    markTextImage(placed, path);
    ctrl_text->setTextCursor(cursor);
    ctrl_text->setFocus();
}

QString MessageContent::markup() const {
    return getFormatText(ctrl_text->document());
}
