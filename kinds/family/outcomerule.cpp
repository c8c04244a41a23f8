#include "kinds/family/outcomerule.h"

#include <QStringList>

namespace {

ActionResult joinErrors(const OutcomeRule &rule, const QList<ActionResult> &results) {
    QStringList errors;
    for (const ActionResult &r : results)
        if (!r.error.isEmpty())
            errors.append(r.error);
    if (rule.firstErrorOnly && errors.size() > 1)
        errors = errors.mid(0, 1);
    return {QString(), errors.join(rule.separator)};
}

} // namespace

ActionResult combineResults(const OutcomeRule &rule, const QList<ActionResult> &results) {
    ActionResult result;
    switch (rule.combine) {
    case OutcomeRule::Combine::One:
    case OutcomeRule::Combine::Last:
        if (!results.isEmpty())
            result = results.last();
        break;
    case OutcomeRule::Combine::Joined:
        result = joinErrors(rule, results);
        break;
    case OutcomeRule::Combine::AlwaysSuccess:
        return ActionResult::success();
    }
    if (!result.error.isEmpty())
        result.error.prepend(rule.failurePrefix);
    return result;
}
