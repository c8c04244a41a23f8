#pragma once

#include <QString>

#include <optional>

// A stored hotkey taken apart: the modifiers held and the one key pressed with them.
struct HotkeyCombo {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    QString key; // a name of STRS_KEYS_NAME
};

// Reads the stored form: modifiers "ctrl", "alt", "shift" and a key name of the key table, joined
// by "+" ("ctrl+alt+d"). nullopt for anything else, so that no half-understood key is grabbed.
std::optional<HotkeyCombo> parseHotkey(const QString &hotkey);

// The user's reasons a registration fails; the hotkey is shown in its display form.
QString hotkeyNotUnderstoodText(const QString &hotkey);
QString hotkeyTakenText(const QString &hotkey);
