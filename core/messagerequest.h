#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The answers a message box can give besides an option's text; sub-tasks are bound to them.
inline const QString STR_MESSAGE_OK = QStringLiteral("ok");
inline const QString STR_MESSAGE_CANCEL = QStringLiteral("cancel");
inline const QString STR_MESSAGE_YES = QStringLiteral("yes");
inline const QString STR_MESSAGE_NOT = QStringLiteral("not");

inline constexpr int INT_MESSAGE_SORT_COUNT = 7;
inline constexpr int INT_MIN_MESSAGE_WINDOW_WIDTH = 200;
inline constexpr int INT_MIN_MESSAGE_WINDOW_HEIGHT = 150;

// The name of each message sort (the first ends with a blank), and the captions of the
// buttons each sort shows.
inline const QStringList STRS_COMBOBOX_MESSAGE_TYPES = {
    QStringLiteral("提示信息 "), QStringLiteral("提示信息"), QStringLiteral("提示信息"),
    QStringLiteral("判断回答"),  QStringLiteral("输入回答"), QStringLiteral("选择回答"),
    QStringLiteral("选择流程"),
};
inline const QList<QStringList> STRS_MESSAGE_BUTTONS_TEXT = {
    {QStringLiteral("确定")},
    {QStringLiteral("确定"), QStringLiteral("取消")},
    {QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("取消")},
    {QStringLiteral("是"), QStringLiteral("否")},
    {QStringLiteral("确定"), QStringLiteral("取消")},
    {QStringLiteral("确定"), QStringLiteral("取消")},
    {QStringLiteral("选择")},
};

// One message box to show. sort is the message kind minus 29: 0 确定, 1 确定+取消,
// 2 是+否+取消, 3 是+否, 4 typed answer, 5 chosen answer, 6 chosen branch.
struct MessageRequest {
    QString title;
    QString message; // rich text markup
    QString picture; // a file path; empty for none
    int sort = 0;
    int closeTime = 0; // seconds; 0 never
    QString options;   // joined with "|", sorts 5 and 6
    QString answer;    // the right answer, sorts 4 and 5
    int tries = 1;     // -1 unlimited
    int width = 250;
    int height = 200;
};

// What the box ended with: the value that selects the sub-tasks, and the error text of the
// run (a missing picture) that does not change the value.
struct MessageAnswer {
    QString value = STR_MESSAGE_CANCEL;
    QString error;
};
