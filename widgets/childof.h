#pragma once

#include <QObject>

// The first direct child of the given class. Works for helper objects without their own
// meta-object, which findChild cannot tell apart.
template <class T> T *directChildOf(const QObject *parent) {
    for (QObject *child : parent->children()) {
        if (auto *t = dynamic_cast<T *>(child))
            return t;
    }
    return nullptr;
}
