#include "kinds/mouse/mouseeditor.h"

#include "kinds/frame/editorregistry.h"

#include "core/catalogue.h"
#include "core/diag.h"
#include "core/taskrecord.h"
#include "kinds/mouse/mouseactions.h"
#include "kinds/mouse/mousecalls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString STR_MOUSE_TITLE = QStringLiteral("鼠标动作设置");
const QString STR_MOUSE_REMARK = QStringLiteral(
    "    <font color=blue>任务类型：</font><font color=#DD4444 bold=1 >{}</font>\n\n    "
    "这里可以模拟鼠标的<font color=#FF0000 >移动</font>和<font color=#FF0000 "
    ">按键动作</"
    "font>，需要先移动光标时，可指定光标要移动的坐标位置。对象为滚轮时需要设定滚动单位，<"
    "font color=#0000ff >负值</font>表示向下滚动，<font color=#0000ff "
    ">正值</font>则向上滚动。\n\n\n    坐标可分为<font color=#0000ff >屏幕坐标</font>或当前<font "
    "color=#0000ff "
    ">活动窗口坐标</font>，前者坐标0点位于屏幕左上角，后者0点位置当前活动窗口的左上角。X、Y "
    "分别为0点位置的相对坐标。\n\n    延时设置允许测试后切换到相应程序中查看模拟效果用。");
const QStringList STRS_MOUSE_OBJECT = {QStringLiteral("左键"), QStringLiteral("右键"),
                                       QStringLiteral("中键"), QStringLiteral("滚轮")};
const QStringList STRS_MOUSE_ACTION = {QStringLiteral("点击"), QStringLiteral("双击")};
constexpr int WHEEL = 3;
constexpr int INT_COORD_MAX = 9999;

} // namespace

const EditorTexts &mouseTexts() {
    static const EditorTexts family("mouse", {{kinds::Mouse, STR_MOUSE_TITLE, STR_MOUSE_REMARK}});
    return family;
}

setupMouse::setupMouse(const KindEditorContext &context) : KindEditorFrame(context) {
    buildFrame(Options{});
}

QString setupMouse::helpText() const {
    // The remark carries its own title line.
    return helpRemark().replace(QStringLiteral("{}"), kindTitle());
}

void setupMouse::buildSettings(QVBoxLayout *layout) {
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;

    auto *moveRow = new QHBoxLayout;
    ctrl_move = new QCheckBox(QStringLiteral("移动鼠标"), this);
    createToolTip(ctrl_move, QStringLiteral("鼠标按键@2动作前@2是否需要@1移动@1"));
    moveRow->addWidget(ctrl_move);
    const auto coordinate = [this, moveRow](const QString &label, const QString &tip) {
        moveRow->addWidget(new QLabel(label, this));
        auto *box = new QSpinBox(this);
        box->setRange(-INT_COORD_MAX, INT_COORD_MAX);
        box->setSingleStep(10);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 5 + 30);
        createToolTip(box, tip);
        moveRow->addWidget(box);
        return box;
    };
    ctrl_x = coordinate(QStringLiteral("X 坐标"), QStringLiteral("光标移动位置的@1X坐标@1"));
    ctrl_y = coordinate(QStringLiteral("Y 坐标"), QStringLiteral("光标移动位置的@1Y坐标@1"));
    moveRow->addStretch(1);
    left->addLayout(moveRow);

    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("移动模式"), this));
    auto *modes = new QButtonGroup(this);
    const QString names[] = {QStringLiteral("窗口坐标"), QStringLiteral("屏幕坐标"),
                             QStringLiteral("相对移动")};
    const QString tips[] = {
        QStringLiteral("按@1活动窗口@1移动光标坐标\n当前活动窗口的@2左上角@2为坐标@1原点@1"),
        QStringLiteral("按@1屏幕方式@1移动光标坐标\n屏幕@2左上角@2为坐标@1原点@1\n@1X@1、@1Y@1 "
                       "坐标值可为@2负值@2"),
        QStringLiteral("相对@1当前光标位置@1移动\n@1X@1 为@2负值@2向左移动\n@1Y@1 "
                       "为@2负值@2向上移动")};
    for (int i = 0; i < 3; ++i) {
        ctrl_modes[i] = new QRadioButton(names[i], this);
        createToolTip(ctrl_modes[i], tips[i]);
        modes->addButton(ctrl_modes[i], i);
        modeRow->addWidget(ctrl_modes[i]);
    }
    modeRow->addStretch(1);
    left->addLayout(modeRow);

    auto *grid = new QGridLayout;
    const QString headings[] = {QStringLiteral("按键对象"), QStringLiteral("鼠标动作"),
                                QStringLiteral("滚动单位")};
    for (int i = 0; i < 3; ++i) {
        auto *heading = new QLabel(headings[i], this);
        heading->setStyleSheet(QStringLiteral("color: purple;"));
        grid->addWidget(heading, 0, i);
    }
    ctrl_button = new QComboBox(this);
    ctrl_button->addItems(STRS_MOUSE_OBJECT);
    createToolTip(ctrl_button, QStringLiteral("选择鼠标的@1按键对象@1"));
    ctrl_action = new QComboBox(this);
    ctrl_action->addItems(STRS_MOUSE_ACTION);
    createToolTip(ctrl_action, QStringLiteral("选择鼠标的@1动作方式@1"));
    ctrl_wheel = new QSpinBox(this);
    ctrl_wheel->setRange(-INT_WHEEL_STEPS_MAX, INT_WHEEL_STEPS_MAX);
    ctrl_wheel->setEnabled(false);
    createToolTip(ctrl_wheel, QStringLiteral("滚轮的@1滚动单位@1\n@1负值@1向前滚动\n@1正值@1向后"
                                             "滚动\n选择@1滚轮@1对象后可用"));
    grid->addWidget(ctrl_button, 1, 0);
    grid->addWidget(ctrl_action, 1, 1);
    grid->addWidget(ctrl_wheel, 1, 2);
    left->addLayout(grid);
    row->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    auto *delay = new QHBoxLayout;
    addTestDelay(delay);
    right->addLayout(delay);
    ctrl_test = makeTestButton(QStringLiteral("鼠标测试"), windowIconFile(), 130,
                               QStringLiteral("@1模拟测试@1鼠标动作效果"));
    connect(ctrl_test, &QPushButton::clicked, this, &setupMouse::testMouse);
    right->addWidget(ctrl_test, 0, Qt::AlignHCenter);
    right->addStretch(1);
    row->addLayout(right);
    layout->addLayout(row);

    connect(ctrl_move, &QCheckBox::toggled, this, [this] { applyStates(); });
    connect(modes, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            applyStates();
    });
    connect(ctrl_button, &QComboBox::currentIndexChanged, this, [this] { applyStates(); });
}

int setupMouse::mode() const {
    for (int i = 0; i < 3; ++i) {
        if (ctrl_modes[i]->isChecked())
            return i;
    }
    return 0;
}

void setupMouse::setMode(int mode) {
    ctrl_modes[mode >= 0 && mode < 3 ? mode : 0]->setChecked(true);
}

void setupMouse::applyStates() {
    const bool wheel = ctrl_button->currentIndex() == WHEEL;
    ctrl_action->setEnabled(!wheel);
    ctrl_wheel->setEnabled(wheel);
    const bool move = ctrl_move->isChecked();
    ctrl_x->setEnabled(move);
    ctrl_y->setEnabled(move);
    for (QRadioButton *b : ctrl_modes)
        b->setEnabled(move);
    // Screen points start at the top-left corner; window points and offsets may be negative.
    const int lowest = mode() == 1 ? 0 : -INT_COORD_MAX;
    ctrl_x->setMinimum(lowest);
    ctrl_y->setMinimum(lowest);
}

void setupMouse::setDefaults() {
    ctrl_move->setChecked(true);
    ctrl_x->setValue(0);
    ctrl_y->setValue(0);
    setMode(0);
    ctrl_button->setCurrentIndex(0);
    ctrl_action->setCurrentIndex(0);
    ctrl_wheel->setValue(0);
    if (ctrl_testDelay)
        ctrl_testDelay->setValue(3);
    applyStates();
}

void setupMouse::loadStored(const TaskRow &row) {
    const QStringList at = splitMulti(row.command);
    bool ok = false;
    const int m = row.parameter1.toInt(&ok);
    if (ok)
        setMode(m);
    const int button = row.parameter2.toInt(&ok);
    if (ok && button >= 0 && button <= WHEEL)
        ctrl_button->setCurrentIndex(button);
    const int action = row.parameter3.toInt(&ok);
    if (ok) {
        if (ctrl_button->currentIndex() == WHEEL)
            ctrl_wheel->setValue(wheelStepsOfStored(action));
        else if (action == 0 || action == 1)
            ctrl_action->setCurrentIndex(action);
    }
    ctrl_move->setChecked(at.size() == 2);
    applyStates();
    if (at.size() == 2) {
        ctrl_x->setValue(at[0].toInt());
        ctrl_y->setValue(at[1].toInt());
    }
}

QStringList setupMouse::kindValues() {
    const QString command =
        ctrl_move->isChecked()
            ? joinMulti({QString::number(ctrl_x->value()), QString::number(ctrl_y->value())})
            : QString();
    const bool wheel = ctrl_button->currentIndex() == WHEEL;
    const int amount = wheel ? ctrl_wheel->value() * 10 : ctrl_action->currentIndex();
    const QString m = QString::number(mode());
    return {command, m, QString::number(ctrl_button->currentIndex()), QString::number(amount), m};
}

void setupMouse::testMouse() {
    const bool move = ctrl_move->isChecked();
    const std::optional<int> x = move ? std::optional(ctrl_x->value()) : std::nullopt;
    const std::optional<int> y = move ? std::optional(ctrl_y->value()) : std::nullopt;
    const int button = ctrl_button->currentIndex();
    const int action = button == WHEEL ? ctrl_wheel->value() : ctrl_action->currentIndex();
    const int m = mode();
    afterTestDelay([this, button, action, x, y, m] {
        const ActionResult r = mouseAction(services(), button, action, x, y, m);
        if (!r.ok())
            diag::write(QStringLiteral("test mouseAction: %1").arg(r.error));
    });
    setStatus(QStringLiteral("命令已发出，请注意观察测试是否成功！"));
}

QString setupMouse::autoSummary(int target) {
    (void)target; // the name and the description get the same summary
    QString text;
    if (ctrl_move->isChecked())
        text += QStringLiteral("移动(%1,%2)，").arg(ctrl_x->value()).arg(ctrl_y->value());
    if (ctrl_button->currentIndex() == WHEEL) {
        const int w = ctrl_wheel->value();
        text += (w < 0 ? QStringLiteral("向下滚动") : QStringLiteral("向上滚动")) +
                QStringLiteral("(%1)").arg(w);
    } else {
        text += ctrl_button->currentText() + ctrl_action->currentText();
    }
    return QStringLiteral("〖%1〗").arg(text);
}

void addMouseEditors(EditorRegistry &editors) {
    editors.add<setupMouse>(mouseTexts());
}
