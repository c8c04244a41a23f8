#pragma once

#include "core/keys.h"

#include <QLineEdit>

#include <optional>

class QKeyEvent;

// The key group of a key pressed with its modifiers, when the key table has that key: the
// keypad by its own names, a shifted character by the key it is on (US layout: Shift + 1 gives
// "!" and is shift+1). Modifier keys alone give nothing; they wait for the key they go with.
std::optional<KeyGroup> keyGroupOf(int qtKey, Qt::KeyboardModifiers modifiers);

// A field that records the combination pressed while it has the focus, instead of typing it:
// Tab, Return and Escape are recorded too. Shows the combination read as the user reads it.
// Shared by the key chooser and the hotkey of the settings.
class KeyRecorder : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyRecorder(QWidget *parent = nullptr);

    // The last combination recorded.
    std::optional<KeyGroup> group() const { return m_group; }

signals:
    void recorded(const KeyGroup &group);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<KeyGroup> m_group;
};

// "Ctrl + Alt + " and the key's shown text ("  Delete"), as the key list and the recorder
// show a group.
QString readableKeyGroup(const KeyGroup &group);
