#include "widgets/delaypicker.h"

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
    for (int i = 0; i < 3; ++i) {
        auto *head = new QLabel(heads[i], this);
        head->setAlignment(Qt::AlignCenter);
        head->setGeometry(6 + i * 50, 28, 48, 18);
        auto *box = new QSpinBox(this);
        // More than 99 hours are shown as they are.
        const int value = static_cast<int>(std::min<qint64>(parts[i], 1000000000));
        box->setRange(0, std::max(maxima[i], value));
        box->setValue(value);
        // Four characters and the arrows, but never wider than its column inside the border.
        box->setGeometry(8 + i * 50, 47, std::min(charsWidth(box, 4) + 22, 46), 22);
        boxes[i] = box;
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
