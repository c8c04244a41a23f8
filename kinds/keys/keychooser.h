#pragma once

#include "core/keys.h"
#include "core/settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTextEdit;
class KeyRecorder;

// The key chooser "组合按键设置": the modifiers and the key of one group, picked from the key
// table, from the common combinations, or recorded by pressing them. disable 1 is the hotkey
// mode of the settings: no common combinations, and Ctrl and Alt stay as the key it was opened
// with.
class setKeys : public QDialog {
    Q_OBJECT
public:
    setKeys(QWidget *parent, const QString &key = QString(), int disable = 0,
            int tiptime = setup::DEFAULT_TIP_TIME);

    // Modal; returns when the chooser has closed.
    void show();

    // The common combination chosen ("选择").
    void chooseCommon();
    // "确定": refuses a modifier that is also the key, else takes the choice and closes.
    void confirm();
    // Ticks and selects from a stored group ("ctrl+alt+delete").
    void fill(const QString &key);

    bool isOK() const { return m_isOK; }
    // The chosen key name and its shown text.
    QString key() const { return m_key; }
    QString name() const { return m_name; }
    bool ctrl() const;
    bool alt() const;
    bool shift() const;
    // The group built from the result.
    KeyGroup group() const;

    QComboBox *commonBox() const { return ctrl_common; }
    QPushButton *chooseButton() const { return ctrl_choose; }
    QCheckBox *ctrlBox() const { return ctrl_ctrl; }
    QCheckBox *altBox() const { return ctrl_alt; }
    QCheckBox *shiftBox() const { return ctrl_shift; }
    QComboBox *keyBox() const { return ctrl_key; }
    KeyRecorder *recorder() const { return ctrl_recorder; }
    QPushButton *okButton() const { return ctrl_ok; }
    QPushButton *cancelButton() const { return ctrl_cancel; }
    QTextEdit *statusLine() const { return ctrl_status; }

private:
    QCheckBox *modifierBox();
    void tick(QCheckBox *box, bool on);
    void takeRecorded(const KeyGroup &group);

    const int m_disable;
    const int m_tipTime;
    bool m_isOK = false;
    QString m_key;
    QString m_name;

    QComboBox *ctrl_common = nullptr;
    QPushButton *ctrl_choose = nullptr;
    QCheckBox *ctrl_ctrl = nullptr;
    QCheckBox *ctrl_alt = nullptr;
    QCheckBox *ctrl_shift = nullptr;
    QComboBox *ctrl_key = nullptr;
    KeyRecorder *ctrl_recorder = nullptr;
    QPushButton *ctrl_ok = nullptr;
    QPushButton *ctrl_cancel = nullptr;
    QTextEdit *ctrl_status = nullptr;
};
