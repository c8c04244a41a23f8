#pragma once

#include "app/windowopeners.h"

struct Services;

// The main window's way into the task editor: opens it modal on these services (which must
// outlive the opener) and hands back its flags and the task's name.
decltype(WindowOpeners::taskEditor) taskEditorOpener(const Services &services);
