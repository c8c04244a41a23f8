#pragma once

#include "core/database.h"
#include "core/taskrecord.h"
#include "fakes/manualdeferrer.h"
#include "kinds/frame/kindeditorframe.h"
#include "platform/services.h"
#include "widgets/deferred.h"
#include "widgets/questionbox.h"
#include "support/qstringprint.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

// Answers the question boxes in advance and records what was asked; an unexpected question
// fails the test and is cancelled.
class ScriptedQuestions {
public:
    ~ScriptedQuestions() {
        for (qsizetype i = m_given; i < asked().size(); ++i)
            ADD_FAILURE() << "unexpected question: " << asked().at(i).title.toStdString();
    }

    void answer(questionbox::Answer a) {
        m_script.answer(a);
        ++m_given;
    }
    const QList<questionbox::Asked> &asked() const { return m_script.asked(); }

private:
    questionbox::Script m_script;
    qsizetype m_given = 0;
};

// Whether a shown window can be made larger than its content (a window of fixed size keeps its
// size when resized).
inline bool canBeEnlarged(QWidget &window) {
    const QSize before = window.size();
    window.resize(before + QSize(120, 80));
    const bool grew = window.width() > before.width() && window.height() > before.height();
    window.resize(before);
    return grew;
}

// Shows the editor modal the way the task editor does and runs the steps inside its event
// loop; returns when the window has closed. An editor the steps leave open is closed by force
// and fails the test.
inline void driveModal(KindEditorFrame &editor, const std::function<void()> &steps) {
    bool ran = false;
    QTimer::singleShot(0, &editor, [&] {
        ran = true;
        steps();
        if (editor.isVisible()) {
            ADD_FAILURE() << "the editor is still open after the steps";
            editor.done(0);
        }
    });
    editor.show();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(editor.isVisible());
}

// The twelve basic values as the task editor builds them for a main task.
inline TaskValues basicValues(int kind, double startTime,
                              const QString &name = QStringLiteral("任务"),
                              const QString &describe = QStringLiteral("描述")) {
    return {
        name, 0, kind, describe, startTime, 0, 1, 0, QString(), QString(), QStringLiteral("备注"),
        1};
}

inline int taskCount() {
    const DbRows r = getDatabFromSQL(QStringLiteral("SELECT COUNT(*) FROM task"), {}, DB_TASK);
    return r.ok && !r.rows.isEmpty() ? r.rows.first().value(0).toInt() : -1;
}

struct LogRow {
    qint64 taskId;
    int status;
};
inline QList<LogRow> runLogs() {
    const DbRows r = getDatabFromSQL(QStringLiteral("SELECT task_id, status FROM logs ORDER BY id"),
                                     {}, DB_LOGS);
    QList<LogRow> out;
    for (const DbRow &row : r.rows)
        out.append({row.value(0).toLongLong(), row.value(1).toInt()});
    return out;
}

// The error texts of err_logs, oldest first.
inline QStringList errorTexts() {
    const DbRows r =
        getDatabFromSQL(QStringLiteral("SELECT describe FROM err_logs ORDER BY id"), {}, DB_LOGS);
    QStringList out;
    for (const DbRow &row : r.rows)
        out.append(row.value(0).toString());
    return out;
}

inline QImage iconImage(const QIcon &icon) {
    return icon.pixmap(QSize(32, 32)).toImage();
}
