#include "core/qtruntime.h"

#include <QByteArray>
#include <QtGlobal>

void prepareQtRuntime() {
#ifdef Q_OS_WIN
    // Each thread that runs a JIT-compiled regular expression gets Qt's thread_local JIT stack
    // holder; under mingw's emulated thread-local storage its destructor reads freed storage
    // when the thread ends, and the run pool's workers end at exit: a page fault in Qt6Core as
    // the program closed. The interpreter makes no such holder. One set by hand is kept.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
}
