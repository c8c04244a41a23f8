#include "widgets/delaypicker.h"

#include "widgets/accessnames.h"
#include "core/helpers.h"
#include "widgets/fonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

qint64 getStatistSecond(qint64 hours, qint64 minutes, qint64 seconds) {
    return hours * 3600 + minutes * 60 + seconds;
}

delayedTime::delayedTime(QWidget *owner, std::function<void(qint64)> callback, int x, int y,
                         qint64 seconds)
    : PopupFrame(owner, 160, 110), m_callback(std::move(callback)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    addTitle(QStringLiteral("延时时间设备"), 24);

    const auto parts = getTimeFromSecondsParts(std::max<qint64>(0, seconds));
    const QStringList heads = {QStringLiteral("小时"), QStringLiteral("分钟"),
                               QStringLiteral("秒")};
    const int maxima[] = {99, 59, 59};
    QSpinBox *boxes[3];
    QLabel *headings[3];
    for (int i = 0; i < 3; ++i) {
        headings[i] = new QLabel(heads[i], this);
        headings[i]->setAlignment(Qt::AlignCenter);
        auto *box = new QSpinBox(this);
        // More than 99 hours are shown as they are.
        const int value = static_cast<int>(std::min<qint64>(parts[i], 1000000000));
        box->setRange(0, std::max(maxima[i], value));
        box->setValue(value);
        boxes[i] = box;
        headings[i]->setBuddy(box);
    }
    // Four characters and the arrows each, never wider than a column inside the border; an hour
    // count of more digits widens its column at the cost of the other two.
    constexpr int INT_ARROWS = 22;
    constexpr int INT_GAP = 4;
    const int usual = std::min(charsWidth(boxes[0], 4) + INT_ARROWS, 46);
    const int digits = static_cast<int>(QString::number(boxes[0]->maximum()).size());
    const int hours = charsWidth(boxes[0], digits) + INT_ARROWS + INT_GAP;
    for (int i = 0; i < 3; ++i) {
        QRect box(8 + i * 50, 47, usual, 22);
        if (hours > usual) {
            const int others = std::min(usual, (144 - hours - 2 * INT_GAP) / 2);
            box = i == 0 ? QRect(8, 47, 144 - 2 * (others + INT_GAP), 22)
                         : QRect(8 + 144 - (3 - i) * others - (2 - i) * INT_GAP, 47, others, 22);
        }
        boxes[i]->setGeometry(box);
        headings[i]->setGeometry(box.x() - 2, 28, box.width() + 2, 18);
    }
    m_hours = boxes[0];
    m_minutes = boxes[1];
    m_seconds = boxes[2];
    m_hours->setObjectName(QStringLiteral("hours"));
    m_minutes->setObjectName(QStringLiteral("minutes"));
    m_seconds->setObjectName(QStringLiteral("seconds"));

    auto *ok = new QPushButton(QStringLiteral("确 定"), this);
    ok->setGeometry(15, 76, 60, 28);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAutoDefault(false);
    auto *no = new QPushButton(QStringLiteral("取 消"), this);
    no->setGeometry(85, 76, 60, 28);
    no->setObjectName(QStringLiteral("cancel"));
    no->setAutoDefault(false);
    nameControlsByLabels(this);
    connect(ok, &QPushButton::clicked, this, &delayedTime::confirm);
    connect(no, &QPushButton::clicked, this, &delayedTime::cancel);

    move(x - 80, y);
    show();
    m_hours->setFocus();
}

void delayedTime::confirm() {
    const qint64 total = getStatistSecond(m_hours->value(), m_minutes->value(), m_seconds->value());
    const auto callback = m_callback;
    QPointer<delayedTime> self(this);
    if (callback)
        callback(total);
    if (self)
        close();
}

void delayedTime::cancel() {
    close();
}
