#pragma once

#include "support/qstringprint.h"

#include <QDateTime>
#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

inline double localEpoch(int y, int mo, int d, int h, int mi, int s) {
    return static_cast<double>(QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toSecsSinceEpoch());
}

// The runs of a document: text and character format, line breaks as "\n" runs.
struct Fragment {
    QString text;
    QTextCharFormat format;
    QString color() const {
        return format.foreground().style() == Qt::NoBrush
                   ? QString()
                   : format.foreground().color().name(QColor::HexRgb);
    }
};

inline QList<Fragment> fragmentsOf(const QTextDocument *doc) {
    QList<Fragment> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid())
                out.append({it.fragment().text(), it.fragment().charFormat()});
        }
        if (b.next().isValid())
            out.append({QStringLiteral("\n"), QTextCharFormat()});
    }
    return out;
}
