#pragma once

#include <QDialog>
#include <QString>

#include <algorithm>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

inline constexpr int INT_TIP_TIME_MIN = 1;
inline constexpr int INT_TIP_TIME_MAX = 60;

// A stored tooltip time may be anything; shown and used it stays within the spin box's range.
inline int clampTipTime(int seconds) {
    return std::clamp(seconds, INT_TIP_TIME_MIN, INT_TIP_TIME_MAX);
}

// What the settings dialog works with besides the settings table.
struct SetupLinks {
    int tipTime = 8; // the main window's
    // Registers a new hotkey in place of the current one. Returns why it cannot be, empty on
    // success; after a failure the current one is still registered. Null: the hotkey is left to
    // the callback.
    std::function<QString(const QString &hotkey)> changeHotkey;
    // The start with the system; both null where the desktop has none.
    std::function<bool()> autostartRegistered;
    // Writes (true) or removes (false) the entry; false when that failed.
    std::function<bool(bool on)> setAutostart;
    // Why the computer cannot be woken for tasks, empty when it can; null where nothing wakes it.
    std::function<QString()> wakeUnavailable;
    // The wake-ups are turned on or off (called once everything is stored).
    std::function<void(bool on)> setWakeToRun;
    // The main window's callback once everything is stored.
    std::function<void(int tipTime, const QString &hotkey, bool autoRun)> applied;
};

// The settings dialog "软件设置": tooltip time, the global hotkey, the start with the system
// and the switches of the start-up and of hiding. Nothing is stored before "确定".
class SetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetupDialog(QWidget *mainWindow, SetupLinks links);

    // Opens the key chooser in its hotkey mode; a confirmed choice becomes the shown hotkey.
    void chooseHotkey();
    // "确定": stores and calls back, then closes; stays open (false) when the hotkey or the
    // start with the system cannot be changed.
    bool confirm();

    // The stored form of the hotkey shown now.
    QString hotkey() const { return m_hotkey; }

    QSpinBox *tipTimeBox() const { return ctrl_tipTime; }
    QToolButton *hotkeyButton() const { return ctrl_hotkeyButton; }
    QLabel *hotkeyLabel() const { return ctrl_hotkeyLabel; }
    QCheckBox *autostartBox() const { return ctrl_autostart; }
    QCheckBox *showIconBox() const { return ctrl_showIcon; }
    QCheckBox *autoRunBox() const { return ctrl_autoRun; }
    QCheckBox *showTimerBox() const { return ctrl_showTimer; }
    QCheckBox *runShowTimerBox() const { return ctrl_runShowTimer; }
    QCheckBox *welcomeBox() const { return ctrl_welcome; }
    QCheckBox *wakeToRunBox() const { return ctrl_wakeToRun; }
    // Why the wake-ups cannot work, shown under their box while it is ticked; hidden otherwise.
    QLabel *wakeNoteLabel() const { return ctrl_wakeNote; }
    QCheckBox *tipHide1Box() const { return ctrl_tipHide1; }
    QCheckBox *tipHide2Box() const { return ctrl_tipHide2; }
    QPushButton *okButton() const { return ctrl_ok; }
    QPushButton *cancelButton() const { return ctrl_cancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *addBox(const QString &text, const QString &key, const QString &tip);
    void warn(const QString &title, const QString &text);
    void showWakeNote();

    SetupLinks m_links;
    int m_tipTime;
    QString m_openedHotkey;
    QString m_hotkey;
    bool m_autostartAtOpening = false;

    QSpinBox *ctrl_tipTime = nullptr;
    QToolButton *ctrl_hotkeyButton = nullptr;
    QLabel *ctrl_hotkeyLabel = nullptr;
    QCheckBox *ctrl_autostart = nullptr;
    QCheckBox *ctrl_showIcon = nullptr;
    QCheckBox *ctrl_autoRun = nullptr;
    QCheckBox *ctrl_showTimer = nullptr;
    QCheckBox *ctrl_runShowTimer = nullptr;
    QCheckBox *ctrl_welcome = nullptr;
    QCheckBox *ctrl_wakeToRun = nullptr;
    QLabel *ctrl_wakeNote = nullptr;
    QCheckBox *ctrl_tipHide1 = nullptr;
    QCheckBox *ctrl_tipHide2 = nullptr;
    QPushButton *ctrl_ok = nullptr;
    QPushButton *ctrl_cancel = nullptr;
};

// Shows the dialog modally over the main window; returns when it has closed.
void openSetup(QWidget *mainWindow, const SetupLinks &links);
