#pragma once

// Chooses how the program's own windows reach the desktop. Called before the application
// object is made; a side with one way does nothing.
void chooseGuiBackend();
