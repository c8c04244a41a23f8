#include "widgets/fonts.h"

#include <QFontMetrics>
#include <QWidget>

QStringList fontFamiliesFor(const QString &family) {
    static const QStringList cjk = {QStringLiteral("WenQuanYi Micro Hei"),
                                    QStringLiteral("Noto Sans CJK SC"),
                                    QStringLiteral("Noto Serif CJK SC")};
    QStringList out{family};
    if (family == QStringLiteral("宋体"))
        out << QStringLiteral("SimSun") << QStringLiteral("NSimSun")
            << QStringLiteral("Noto Serif CJK SC") << QStringLiteral("AR PL UMing CN");
    else if (family == QStringLiteral("黑体"))
        out << QStringLiteral("SimHei") << QStringLiteral("Noto Sans CJK SC");
    else if (family.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
        out << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    for (const QString &f : cjk) {
        if (!out.contains(f))
            out << f;
    }
    return out;
}

QFont makeFont(const QString &family, int pointSize, bool bold) {
    QFont font;
    font.setFamilies(fontFamiliesFor(family));
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

int charsWidth(const QWidget *widget, int chars) {
    return chars * QFontMetrics(widget->font()).horizontalAdvance(QLatin1Char('0'));
}

FontWarmup::FontWarmup() {
    // The fonts the main window's texts use: the application's and the status line's.
    const QList<QFont> fonts{QFont(), makeFont(QStringLiteral("宋体"), 9)};
    m_thread = std::thread([fonts] {
        // Fallback lists are kept for every thread, so the window finds them ready.
        for (const QFont &font : fonts)
            QFontMetrics(font).horizontalAdvance(QStringLiteral("任务0"));
    });
}

FontWarmup::~FontWarmup() {
    if (m_thread.joinable())
        m_thread.join();
}
