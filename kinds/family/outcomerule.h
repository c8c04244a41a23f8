#pragma once

#include "core/actionresult.h"

#include <QList>
#include <QString>

// How the results of a run's calls become the task's action result: data of a family's row.
struct OutcomeRule {
    enum class Combine {
        One,           // the one call's result
        Last,          // the last call's result
        Joined,        // value empty; the non-empty error texts joined by the separator
        AlwaysSuccess, // (empty, empty), whatever the calls returned
    };
    Combine combine = Combine::One;
    QString separator;
    // Put before a failure's text.
    QString failurePrefix;
    // Joined keeps only the first error text.
    bool firstErrorOnly = false;
    // Whether a failed run writes an error-log row (else it shows only in the run log).
    bool writesErrorLog = true;

    bool operator==(const OutcomeRule &) const = default;

    static OutcomeRule of(Combine combine, const QString &separator = QString()) {
        OutcomeRule rule;
        rule.combine = combine;
        rule.separator = separator;
        return rule;
    }
    static OutcomeRule joined(const QString &separator) { return of(Combine::Joined, separator); }
    static OutcomeRule last() { return of(Combine::Last); }
    static OutcomeRule alwaysSuccess() { return of(Combine::AlwaysSuccess); }
    OutcomeRule withPrefix(const QString &prefix) const {
        OutcomeRule rule = *this;
        rule.failurePrefix = prefix;
        return rule;
    }
    OutcomeRule keepingFirstErrorOnly() const {
        OutcomeRule rule = *this;
        rule.firstErrorOnly = true;
        return rule;
    }
    OutcomeRule withoutErrorLog() const {
        OutcomeRule rule = *this;
        rule.writesErrorLog = false;
        return rule;
    }
};

ActionResult combineResults(const OutcomeRule &rule, const QList<ActionResult> &results);
