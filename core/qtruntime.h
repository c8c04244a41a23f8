#pragma once

// What Qt must be told before it starts (before the application object and the first regular
// expression); the program and the test programs call it first thing in main().
void prepareQtRuntime();
