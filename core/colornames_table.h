#pragma once

// The colour-name table: names lower case without blanks, sorted for binary search.
struct ColorNameEntry {
    const char *name;
    unsigned int rgb;
};

extern const ColorNameEntry kColorNames[];
extern const int kColorNameCount;
