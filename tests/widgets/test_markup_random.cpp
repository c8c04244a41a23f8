#include "core/helpers.h"
#include "widgets/markupview.h"

#include "markuptestsupport.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <random>

namespace {

const QStringList kTokens = {QStringLiteral("<"),
                             QStringLiteral(">"),
                             QStringLiteral("<<"),
                             QStringLiteral(">>"),
                             QStringLiteral("&"),
                             QStringLiteral("&amp;"),
                             QStringLiteral("&#"),
                             QStringLiteral("&#x"),
                             QStringLiteral("&not"),
                             QStringLiteral(";"),
                             QStringLiteral("font"),
                             QStringLiteral("a"),
                             QStringLiteral("img"),
                             QStringLiteral("br"),
                             QStringLiteral(" href="),
                             QStringLiteral(" color="),
                             QStringLiteral(" size="),
                             QStringLiteral(" bold"),
                             QStringLiteral("="),
                             QStringLiteral("\""),
                             QStringLiteral("'"),
                             QStringLiteral("/"),
                             QStringLiteral("!"),
                             QStringLiteral("--"),
                             QStringLiteral("?"),
                             QStringLiteral("\n"),
                             QStringLiteral("\r"),
                             QStringLiteral(" "),
                             QStringLiteral("中文"),
                             QStringLiteral("〖"),
                             QStringLiteral("〗"),
                             QStringLiteral("@1"),
                             QStringLiteral("1"),
                             QStringLiteral("99999999999"),
                             QStringLiteral("red"),
                             QStringLiteral("#ff0000"),
                             QStringLiteral("<font "),
                             QStringLiteral("</font>"),
                             QStringLiteral("<a href=u>"),
                             QStringLiteral("</a>"),
                             QStringLiteral("<img href=none.png width=5 height=5>"),
                             QStringLiteral("<br>"),
                             QStringLiteral("<!--"),
                             QStringLiteral("-->"),
                             QStringLiteral("<script>"),
                             QStringLiteral("<table>"),
                             QStringLiteral("<p>"),
                             QStringLiteral("<svg>"),
                             QStringLiteral("<textarea>"),
                             QString(QChar(0)),
                             QString(QChar(0xD800)),
                             QStringLiteral("\u00a0"),
                             QStringLiteral("\t")};

QString randomMarkup(std::mt19937 &rng) {
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kTokens.size()) - 1);
    QString s;
    for (int n = length(rng); n > 0; --n)
        s += kTokens[pick(rng)];
    return s;
}

TEST(MarkupRandom, ReaderAndStripperTakeAnyText) {
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    std::mt19937 rng(20240306);
    QTextEdit box;
    for (int i = 0; i < 3000; ++i) {
        const QString text = randomMarkup(rng);
        const auto images = textWidgetInsertText(&box, text, 48, 4, 8, 8);
        EXPECT_TRUE(images.isEmpty()); // no such picture exists
        EXPECT_TRUE(box.isReadOnly());
        const QString oneLine = deleteHtmlTag(text, 0);
        ASSERT_FALSE(oneLine.contains(QLatin1Char('\n')) || oneLine.contains(QLatin1Char('\r')));
        const QString stripped = deleteHtmlTag(text, 1);
        ASSERT_FALSE(tag.match(stripped).hasMatch()) << qPrintable(text);
        // Whatever the reader shows, the writer writes it back to the same text.
        const QString written = getFormatText(box.document());
        QTextEdit again;
        textWidgetInsertText(&again, written);
        ASSERT_EQ(again.toPlainText().remove(QChar::ObjectReplacementCharacter),
                  box.toPlainText().remove(QChar::ObjectReplacementCharacter))
            << qPrintable(text);
    }
}

TEST(MarkupRandom, TextWithoutMarkupShowsAsItIs) {
    const QStringList plain = {QStringLiteral("a"),  QStringLiteral(" "), QStringLiteral("\n"),
                               QStringLiteral("中"), QStringLiteral("="), QStringLiteral("\""),
                               QStringLiteral("'"),  QStringLiteral(";"), QStringLiteral("@2"),
                               QStringLiteral("\t"), QStringLiteral("/")};
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> length(0, 30);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(plain.size()) - 1);
    QTextEdit box;
    for (int i = 0; i < 1000; ++i) {
        QString text;
        for (int n = length(rng); n > 0; --n)
            text += plain[pick(rng)];
        textWidgetInsertText(&box, text);
        ASSERT_EQ(box.toPlainText(), text);
    }
}

TEST(MarkupRandom, WriterThenReaderKeepsEveryFormatAndCharacter) {
    const QStringList pieces = {
        QStringLiteral("<"),      QStringLiteral(">"),      QStringLiteral("&"),
        QStringLiteral(";"),      QStringLiteral("#"),      QStringLiteral("\""),
        QStringLiteral("'"),      QStringLiteral("="),      QStringLiteral("a"),
        QStringLiteral("中"),     QStringLiteral(" "),      QStringLiteral("\n"),
        QStringLiteral("<<"),     QStringLiteral(">>"),     QStringLiteral("&amp;"),
        QStringLiteral("&lt;"),   QStringLiteral("<b>"),    QStringLiteral("</font>"),
        QStringLiteral("@1"),     QStringLiteral("\u00a0"), QStringLiteral("<!--"),
        QStringLiteral("\u0001"), QStringLiteral("\uFFFE"), QStringLiteral("😀")};
    const QStringList families = {QStringLiteral("宋体"), QStringLiteral("黑体"),
                                  QStringLiteral("Times New Roman"),
                                  QStringLiteral("A \"q\" <f>&amp;")};
    const int sizes[] = {12, 9, 20, 48, 4};
    const QStringList colors = {QStringLiteral("#000000"), QStringLiteral("#ff0000"),
                                QStringLiteral("#00ff00"), QStringLiteral("#123456")};
    std::mt19937 rng(1234);
    auto any = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int i = 0; i < 1000; ++i) {
        QTextEdit source;
        QTextCursor c(source.document());
        for (int runs = any(6); runs > 0; --runs) {
            QString text;
            for (int n = 1 + any(5); n > 0; --n)
                text += pieces[any(static_cast<int>(pieces.size()))];
            markup::CharStyle s;
            s.family = families[any(static_cast<int>(families.size()))];
            s.size = sizes[any(5)];
            s.color = colors[any(static_cast<int>(colors.size()))];
            s.bold = any(2);
            s.underline = any(2);
            s.italic = any(2);
            if (s.isDefault() && any(2))
                c.insertText(text, QTextCharFormat());
            else
                c.insertText(text, charFormatFor(s, QColor(s.color).rgb() & 0xFFFFFF));
        }
        const QString written = getFormatText(source.document());
        QTextEdit read;
        textWidgetInsertText(&read, written);
        ASSERT_EQ(read.toPlainText(), source.toPlainText()) << qPrintable(written);
        ASSERT_TRUE(sameFormattedText(source.document(), read.document())) << qPrintable(written);
    }
}

} // namespace
