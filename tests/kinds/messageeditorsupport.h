#pragma once

#include "core/catalogue.h"
#include "core/database.h"
#include "kinds/frame/kindeditors.h"
#include "kinds/message/messageeditor.h"
#include "kindtestsupport.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

// The message editor with its dialogs answered by the test: a picture file, a colour and
// lines of text, each taken in turn and recorded when asked.
struct MessageEditorDriver {
    QString picture;
    QColor colour = QColor(QStringLiteral("#00aa00"));
    QStringList texts;
    QStringList asked; // titles of the text prompts and "picture" / "colour"

    PathChooser paths() {
        return [this](QWidget *, const PathQuestion &) {
            asked.append(QStringLiteral("picture"));
            return picture;
        };
    }
    MessagePickers pickers() {
        MessagePickers p;
        p.colour = [this](QWidget *, const QColor &) -> std::optional<QColor> {
            asked.append(QStringLiteral("colour"));
            return colour;
        };
        p.text = [this](QWidget *, const QString &title, const QString &,
                        const QString &) -> std::optional<QString> {
            asked.append(title);
            if (texts.isEmpty())
                return std::nullopt;
            return texts.takeFirst();
        };
        return p;
    }

    std::unique_ptr<setupMessage> open(TaskValues &basic, const Services &services,
                                       qint64 taskId = 0) {
        return std::make_unique<setupMessage>(
            KindEditorContext{nullptr, taskId, basic, 8, services, paths()}, pickers());
    }
};

// A picture file of one colour.
inline QString writePicture(const QTemporaryDir &dir, const QString &name, int w = 40, int h = 30) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(img.save(path));
    return path;
}

// Types text as key presses; unlike QTest::keyClicks it takes any character.
inline void typeText(QWidget *widget, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void clickNamed(QWidget *in, const char *name, Qt::MouseButton button = Qt::LeftButton) {
    auto *b = in->findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, button);
}

inline void selectText(QTextEdit *text, int from, int length) {
    QTextCursor c(text->document());
    c.setPosition(from);
    c.setPosition(from + length, QTextCursor::KeepAnchor);
    text->setTextCursor(c);
}

// Types the message and formats it through the toolbar: bold, a colour, a size, a link and a
// picture at the end. Returns the markup the editor must store for it.
inline QString typeFormattedMessage(setupMessage &e, MessageEditorDriver &d,
                                    const QString &picture) {
    typeText(e.messageText(), QStringLiteral("注意红色大字官网"));
    selectText(e.messageText(), 0, 2);
    clickNamed(&e, "bold");
    selectText(e.messageText(), 2, 2);
    clickNamed(&e, "colour");
    selectText(e.messageText(), 4, 2);
    typeText(e.sizeBox()->lineEdit(), QStringLiteral("20"));
    QTest::keyClick(e.sizeBox()->lineEdit(), Qt::Key_Return);
    selectText(e.messageText(), 6, 2);
    d.texts.append(QStringLiteral("https://example.com/a"));
    clickNamed(&e, "link");
    e.messageText()->moveCursor(QTextCursor::End);
    d.picture = picture;
    clickNamed(&e, "picture");
    return QStringLiteral("<font  bold=1 >注意</font><font color=#00aa00 >红色</font><font size=20 "
                          ">大字</font><a href=\"https://example.com/a\">官网</a><img href=\"%1\">")
        .arg(picture);
}
