#include "kinds/keys/keychooser.h"

#include "kinds/keys/keyrecorder.h"
#include "widgets/questionbox.h"
#include "widgets/statusline.h"
#include "widgets/accessnames.h"
#include "widgets/tooltip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int INT_MARGIN = 20;
const QString STR_TICK_LABEL = QStringLiteral("按下   + ");

} // namespace

setKeys::setKeys(QWidget *parent, const QString &key, int disable, int tiptime)
    : QDialog(parent), m_disable(disable), m_tipTime(tiptime) {
    setWindowTitle(QStringLiteral("组合按键设置"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(INT_MARGIN, INT_MARGIN, INT_MARGIN, INT_MARGIN);

    if (m_disable != 1) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("选择常用组合功能键"), this));
        ctrl_common = new QComboBox(this);
        ctrl_common->addItems(STRS_COMMONLY_KEYS_TEXT);
        ctrl_common->setCurrentIndex(0);
        row->addWidget(ctrl_common, 1);
        ctrl_choose = new QPushButton(QStringLiteral("选择"), this);
        row->addWidget(ctrl_choose);
        top->addLayout(row);
        bindToolTip(ctrl_common, QStringLiteral("可快速选用@1常用的@1组合功能键"), m_tipTime);
        bindToolTip(ctrl_choose,
                    QStringLiteral("确定@1选用@1选中的组合功能键\n@2套用@2到下方设定中"),
                    m_tipTime);
        connect(ctrl_choose, &QPushButton::clicked, this, &setKeys::chooseCommon);
    }

    auto *grid = new QGridLayout;
    const QStringList headings = {QStringLiteral("Ctrl 键"), QStringLiteral("Alt 键"),
                                  QStringLiteral("Shift 键"), QStringLiteral("选择按键")};
    for (int i = 0; i < headings.size(); ++i)
        grid->addWidget(new QLabel(headings.at(i), this), 0, i);
    ctrl_ctrl = modifierBox();
    ctrl_alt = modifierBox();
    ctrl_shift = modifierBox();
    grid->addWidget(ctrl_ctrl, 1, 0);
    grid->addWidget(ctrl_alt, 1, 1);
    grid->addWidget(ctrl_shift, 1, 2);
    ctrl_key = new QComboBox(this);
    ctrl_key->addItems(STRS_KEYS_TEXT);
    grid->addWidget(ctrl_key, 1, 3);
    top->addLayout(grid);
    // The ticks all show "按下   +": each is read by the key of its column, as is the list.
    const QList<QWidget *> columns = {ctrl_ctrl, ctrl_alt, ctrl_shift, ctrl_key};
    for (int i = 0; i < columns.size(); ++i)
        setAccessible(columns.at(i), headings.at(i));

    ctrl_recorder = new KeyRecorder(this);
    bindToolTip(ctrl_recorder, QStringLiteral("焦点在此时@1按下@1组合键\n即可@2直接录制@2"),
                m_tipTime);
    connect(ctrl_recorder, &KeyRecorder::recorded, this, &setKeys::takeRecorded);
    top->addWidget(ctrl_recorder);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ctrl_ok = new QPushButton(QStringLiteral("确定"), this);
    ctrl_cancel = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton *b : {ctrl_ok, ctrl_cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    top->addLayout(buttons);
    connect(ctrl_ok, &QPushButton::clicked, this, &setKeys::confirm);
    connect(ctrl_cancel, &QPushButton::clicked, this, &QDialog::reject);

    ctrl_status = new QTextEdit(this);
    configureStatusLine(ctrl_status, 1);
    top->addWidget(ctrl_status);

    fill(key);
    if (m_disable == 1) {
        ctrl_ctrl->setEnabled(false);
        ctrl_alt->setEnabled(false);
    }
    nameControlsByLabels(this);
}

QCheckBox *setKeys::modifierBox() {
    auto *box = new QCheckBox(STR_TICK_LABEL, this);
    tick(box, false);
    connect(box, &QCheckBox::toggled, this, [this, box](bool on) { tick(box, on); });
    return box;
}

void setKeys::tick(QCheckBox *box, bool on) {
    const QSignalBlocker blocker(box);
    box->setChecked(on);
    box->setStyleSheet(on ? QStringLiteral("QCheckBox { color: #000000; }")
                          : QStringLiteral("QCheckBox { color: #AAAAAA; }"));
}

void setKeys::show() {
    exec();
}

void setKeys::fill(const QString &key) {
    if (key.isEmpty()) {
        ctrl_key->setCurrentIndex(0);
        tick(ctrl_ctrl, false);
        tick(ctrl_alt, false);
        tick(ctrl_shift, false);
        return;
    }
    const QStringList parts = key.split(QLatin1Char('+'));
    tick(ctrl_ctrl, parts.contains(QLatin1String("ctrl")));
    tick(ctrl_alt, parts.contains(QLatin1String("alt")));
    tick(ctrl_shift, parts.contains(QLatin1String("shift")));
    ctrl_key->setCurrentIndex(std::max<int>(0, STRS_KEYS_NAME.indexOf(parts.last())));
}

void setKeys::takeRecorded(const KeyGroup &group) {
    // In the hotkey mode Ctrl and Alt are the settings' own.
    if (ctrl_ctrl->isEnabled())
        tick(ctrl_ctrl, group.ctrl);
    if (ctrl_alt->isEnabled())
        tick(ctrl_alt, group.alt);
    tick(ctrl_shift, group.shift);
    ctrl_key->setCurrentIndex(std::max<int>(0, STRS_KEYS_NAME.indexOf(group.key)));
}

void setKeys::chooseCommon() {
    if (!ctrl_common || ctrl_common->currentIndex() <= 0)
        return;
    fill(STRS_COMMONLY_KEYS_NAME.at(ctrl_common->currentIndex()));
}

void setKeys::confirm() {
    const QString key = STRS_KEYS_NAME.at(ctrl_key->currentIndex());
    bool isCtrl = false, isAlt = false, isShift = false;
    keyIsModifier(key, &isCtrl, &isAlt, &isShift);
    QString error;
    if (ctrl() && isCtrl)
        error = QStringLiteral("Ctrl 与 Ctrl 键不能同时作为组合键！");
    else if (alt() && isAlt)
        error = QStringLiteral("Alt 与 Alt 键不能同时作为组合键！");
    else if (shift() && isShift)
        error = QStringLiteral("Shift 与 Shift 键不能同时作为组合键！");
    if (!error.isEmpty()) {
        questionbox::ask(this, questionbox::Icon::Critical, questionbox::Buttons::Ok,
                         QStringLiteral("按键错误"), error);
        if (isVisible())
            activateWindow();
        return;
    }
    m_key = key;
    m_name = STRS_KEYS_TEXT.at(ctrl_key->currentIndex());
    m_isOK = true;
    accept();
}

bool setKeys::ctrl() const {
    return ctrl_ctrl->isChecked();
}
bool setKeys::alt() const {
    return ctrl_alt->isChecked();
}
bool setKeys::shift() const {
    return ctrl_shift->isChecked();
}

KeyGroup setKeys::group() const {
    return {ctrl(), alt(), shift(), m_key};
}
