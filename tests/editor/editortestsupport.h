#pragma once

#include "core/taskrecord.h"
#include "core/taskstore.h"
#include "editor/tasktypebar.h"
#include "fakes/fakesound.h"
#include "fakes/manualdeferrer.h"
#include "kinds/frame/kindeditorframe.h"
#include "platform/services.h"
#include "support/taskrows.h"
#include "support/temphome.h"
#include "widgets/questionbox.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QPair>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

// Answers the next question box and counts the boxes asked while it exists.
class OneAnswer {
public:
    explicit OneAnswer(questionbox::Answer answer) { m_script.answer(answer); }
    qsizetype asked() const { return m_script.asked().size(); }

private:
    questionbox::Script m_script;
};

// A kind editor with no settings of its own: it shows what the task editor handed over and
// writes five fixed kind values through the frame.
class ProbeKindEditor : public KindEditorFrame {
public:
    explicit ProbeKindEditor(const KindEditorContext &context) : KindEditorFrame(context) {
        received = context.basicDatas;
        buildFrame(Options{});
    }
    static inline TaskValues received;
    static inline const QStringList KIND_VALUES = {QStringLiteral("cmd"), QStringLiteral("p1"),
                                                   QStringLiteral("p2"), QStringLiteral("p3"),
                                                   QStringLiteral("obj")};

protected:
    QString kindTitle() const override { return QStringLiteral("探针"); }
    QString windowIconFile() const override { return QStringLiteral("unknow.png"); }
    QString helpRemark() const override { return QString(); }
    void buildSettings(QVBoxLayout *) override {}
    QStringList kindValues() override { return KIND_VALUES; }
};

// Runs fn on the next modal window of type W once it is up; a window of another type fails
// the test and is closed, so no test can hang on it.
template <class W> void whenModal(std::function<void(W *)> fn) {
    QTimer::singleShot(0, [fn] {
        QWidget *top = QApplication::activeModalWidget();
        if (auto *w = dynamic_cast<W *>(top)) {
            fn(w);
            return;
        }
        ADD_FAILURE() << "expected modal window missing";
        if (auto *dialog = qobject_cast<QDialog *>(top))
            dialog->done(QDialog::Rejected);
    });
}

// Opens the picker's list, clicks the kind's row and lets the list close.
inline void pickKind(taskeditor::TaskTypeBar *bar, int kind, ManualDeferrer &deferrer) {
    bar->openList();
    taskeditor::taskType *popup = bar->popup();
    ASSERT_NE(popup, nullptr);
    QTreeWidgetItem *row = popup->rowOf(kind);
    ASSERT_NE(row, nullptr);
    popup->list()->scrollToItem(row);
    QTest::mouseClick(popup->list()->viewport(), Qt::LeftButton, {},
                      popup->list()->visualItemRect(row).center());
    deferrer.advance(150);
}

// A stored task with all seventeen values; returns its id.
inline qint64 storeTask(const QString &name, qint64 parent, int kind, double start,
                        const QString &command = QString(), const QString &object = QString()) {
    const TaskValues basic = {name,      parent,    kind,      QStringLiteral("描述"),
                              start,     0,         1,         parent ? 5 : 0,
                              QString(), QString(), QString(), 1};
    qint64 id = 0;
    EXPECT_TRUE(createTask(makeTaskValues(basic, {command, QStringLiteral("a"), QStringLiteral("b"),
                                                  QStringLiteral("c"), object}),
                           &id));
    return id;
}
