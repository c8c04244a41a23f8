#pragma once

#include "widgets/markupview.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

// Text of a document with the writer's view of each character's format.
inline QList<std::pair<QChar, markup::CharStyle>> styledChars(const QTextDocument *doc) {
    QList<std::pair<QChar, markup::CharStyle>> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const auto style = charStyleOf(it.fragment().charFormat());
            for (const QChar c : it.fragment().text())
                out.append({c, style});
        }
        if (b.next().isValid())
            out.append({QLatin1Char('\n'), markup::CharStyle()});
    }
    return out;
}

// Same characters, and every character other than a line break in the same format.
inline ::testing::AssertionResult sameFormattedText(const QTextDocument *a,
                                                    const QTextDocument *b) {
    const auto x = styledChars(a);
    const auto y = styledChars(b);
    if (x.size() != y.size())
        return ::testing::AssertionFailure() << "lengths " << x.size() << " and " << y.size();
    for (qsizetype i = 0; i < x.size(); ++i) {
        if (x[i].first != y[i].first)
            return ::testing::AssertionFailure() << "character " << i << " differs";
        if (x[i].first != QLatin1Char('\n') && !x[i].second.sameAs(y[i].second))
            return ::testing::AssertionFailure()
                   << "format of character " << i
                   << " differs: " << x[i].second.family.toStdString() << " " << x[i].second.size
                   << " " << x[i].second.color.toStdString() << " / "
                   << y[i].second.family.toStdString() << " " << y[i].second.size << " "
                   << y[i].second.color.toStdString();
    }
    return ::testing::AssertionSuccess();
}
