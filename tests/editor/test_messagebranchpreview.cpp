#include "editor/editortestsupport.h"
#include "editor/setbuttonresult.h"
#include "kinds/messageeditorsupport.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTextBlock>

using taskeditor::setButtonResult;

namespace {

class MessageBranchPreview : public HomeTest {
protected:
    ManualDeferrer timers;
    Services services;
    MessageEditorDriver driver;
    QTemporaryDir files;
    TaskValues basic = basicValues(kinds::MessageFlow, 1800000000.0);
};

// The run of the shown message that holds the text, or an empty format.
QTextCharFormat formatOf(const QTextEdit *area, const QString &text) {
    for (QTextBlock b = area->document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text() == text)
                return it.fragment().charFormat();
        }
    }
    return QTextCharFormat();
}

TEST_F(MessageBranchPreview, ShowsTheMessageAndTheOptionsTheEditorWrote) {
    auto e = driver.open(basic, services);
    typeFormattedMessage(*e, driver, writePicture(files, "in.png", 16, 16));
    driver.texts += {"甲", "乙", "丙"};
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(e->optionButtons().at(2), Qt::LeftButton);
    QTest::mouseClick(e->okButton(), Qt::LeftButton);
    ASSERT_TRUE(e->isSuccess());

    setButtonResult dialog(nullptr, e->createdId(), QStringLiteral("乙"));
    QStringList captions;
    for (const QRadioButton *b : dialog.choiceButtons())
        captions << b->text();
    EXPECT_EQ(captions, QStringList({"甲", "乙", "丙"}));
    EXPECT_EQ(dialog.chosenIndex(), 1);
    EXPECT_EQ(dialog.messageFrame()->title(), "信息内容【选择流程】");
    EXPECT_EQ(dialog.messageBox()->toPlainText(),
              QString("注意红色大字官网") + QChar::ObjectReplacementCharacter);
    EXPECT_EQ(formatOf(dialog.messageBox(), "注意").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(dialog.messageBox(), "红色").foreground().color(), driver.colour);
    EXPECT_EQ(formatOf(dialog.messageBox(), "官网").anchorHref(), "https://example.com/a");
}

} // namespace
