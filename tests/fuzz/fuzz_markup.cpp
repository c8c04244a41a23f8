// libFuzzer target: the markup reader, its parser and the tag stripper take any text without
// crashing or hanging, and the writer takes whatever the reader shows.
#include "core/helpers.h"
#include "core/markup.h"
#include "core/programfolder.h"
#include "widgets/markupview.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    // Pictures are looked up in an empty folder of our own.
    static QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("images"));
    programfolder::setFolders(home.path(), home.path());
    setUrlOpener([](const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    static QTextEdit box;
    textWidgetInsertText(&box, text, 48, 4, 16, 16, static_cast<int>(size % 2));
    (void)getFormatText(box.document());
    (void)markup::parse(text);
    (void)deleteHtmlTag(text, 0);
    (void)deleteHtmlTag(text, 1);
    return 0;
}
