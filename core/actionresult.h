#pragma once

#include <QString>

// What every action returns: an empty error means success; the value is the answer of a
// message box (empty for the other kinds).
struct ActionResult {
    QString value;
    QString error;

    bool ok() const { return error.isEmpty(); }
    static ActionResult success(const QString &value = QString()) { return {value, QString()}; }
    static ActionResult failure(const QString &error, const QString &value = QString()) {
        return {value, error};
    }
    // The answer of an effect that returns its failure as text: success when the text is empty.
    static ActionResult errorOrSuccess(const QString &errorText) { return {QString(), errorText}; }
};
