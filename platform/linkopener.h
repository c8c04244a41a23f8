#pragma once

#include <QString>

// A web address in the default browser, a file path with its associated program.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // Returns once it was handed over: an empty text, or the failure as the user reads it.
    virtual QString openLink(const QString &link) = 0;
};
