#pragma once

#include "core/messagerequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a sub-task of a message task can be bound to: the outcomes of the parent's box.
namespace taskeditor {

// Index = messageSort(kind); the editor of message tasks shares them.
using ::STRS_COMBOBOX_MESSAGE_TYPES;
using ::STRS_MESSAGE_BUTTONS_TEXT;
// The action value each button yields.
extern const QList<QStringList> STRS_MESSAGE_BUTTONS_RESULT;

inline const QString STR_RESULT_UNBOUND_CAPTION = QStringLiteral("不挂接（总会执行子任务）");
inline const QString STR_RESULT_UNBOUND_TEXT = QStringLiteral("未挂接");

struct ResultChoice {
    QString caption;
    QString value;
    bool operator==(const ResultChoice &) const = default;
};

// The outcomes a parent of this kind offers, in the order the selector lists them: for the
// button sorts "不挂接" and then one per button that ends the box; for the flow sort one per
// option of the parent's object. Empty for a kind that is no message kind.
QList<ResultChoice> resultChoices(int parentKind, const QString &parentObject);

// The index of the first choice holding the value, else 0 (-1 when there is no choice).
int preselectedChoice(const QList<ResultChoice> &choices, const QString &value);

// How the task editor shows a bound result.
QString getButtonResultText(const QString &result);

} // namespace taskeditor
