// Moves its first argument into the folder named by its second, the way the move kind does, so
// that a test can kill it in the middle.
#include "kinds/files/filesactions.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE TARGET-FOLDER\n", argv[0]);
        return 2;
    }
    const ActionResult r =
        moveFiles({QString::fromLocal8Bit(argv[1])}, {QString::fromLocal8Bit(argv[2])});
    if (!r.ok())
        std::fprintf(stderr, "%s\n", r.error.toLocal8Bit().constData());
    return r.ok() ? 0 : 1;
}
