#include "editor/resultchoices.h"

#include "core/catalogue.h"
#include "core/messagerequest.h"
#include "core/taskrecord.h"

namespace taskeditor {

namespace {

const QString &OK = STR_MESSAGE_OK;
const QString &CANCEL = STR_MESSAGE_CANCEL;
const QString &YES = STR_MESSAGE_YES;
const QString &NOT = STR_MESSAGE_NOT;

constexpr int FLOW_SORT = 6;

} // namespace

// The flow sort's one button yields the chosen option, not a fixed value.
const QList<QStringList> STRS_MESSAGE_BUTTONS_RESULT = {
    {OK}, {OK, CANCEL}, {YES, NOT, CANCEL}, {YES, NOT}, {OK, CANCEL}, {OK, CANCEL}, {QString()},
};

QList<ResultChoice> resultChoices(int parentKind, const QString &parentObject) {
    const int sort = messageSort(parentKind);
    QList<ResultChoice> choices;
    if (sort < 0)
        return choices;
    if (sort == FLOW_SORT) {
        for (const QString &option : splitMulti(parentObject)) {
            if (!option.isEmpty())
                choices.append({option, option});
        }
        return choices;
    }
    choices.append({STR_RESULT_UNBOUND_CAPTION, QString()});
    const QStringList &captions = STRS_MESSAGE_BUTTONS_TEXT.at(sort);
    const QStringList &values = STRS_MESSAGE_BUTTONS_RESULT.at(sort);
    for (qsizetype i = 0; i < captions.size(); ++i)
        choices.append({captions.at(i), values.at(i)});
    return choices;
}

int preselectedChoice(const QList<ResultChoice> &choices, const QString &value) {
    if (choices.isEmpty())
        return -1;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (choices.at(i).value == value)
            return static_cast<int>(i);
    }
    return 0;
}

QString getButtonResultText(const QString &result) {
    if (result.isEmpty())
        return STR_RESULT_UNBOUND_TEXT;
    if (result == OK)
        return QStringLiteral("确定");
    if (result == CANCEL)
        return QStringLiteral("取消");
    if (result == YES)
        return QStringLiteral("是");
    if (result == NOT)
        return QStringLiteral("否");
    return result;
}

} // namespace taskeditor
