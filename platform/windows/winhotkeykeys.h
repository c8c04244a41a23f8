#pragma once

#include "platform/hotkeycombo.h"

#include <QString>

// The Windows virtual-key code of a key name of the key table; 0 for a name that is not in it.
unsigned winVirtualKeyFor(const QString &keyName);

// The modifier flags RegisterHotKey takes for a combination (MOD_ALT, MOD_CONTROL, MOD_SHIFT),
// with MOD_NOREPEAT so that a held key is one press.
unsigned winHotkeyModifiers(const HotkeyCombo &combo);
