#include "core/catalogue.h"

namespace {

constexpr bool rowsInKindOrder() {
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
        if (KIND_CATALOGUE[kind].kind != kind)
            return false;
    }
    return true;
}
static_assert(rowsInKindOrder(), "each catalogue row sits at the index of its kind number");

constexpr bool ranksArePermutation() {
    std::array<bool, INT_TASK_TYPE_COUNT> seen{};
    for (int rank : INTS_TASK_TYPE_SORT) {
        if (rank < 0 || rank >= INT_TASK_TYPE_COUNT || seen[rank])
            return false;
        seen[rank] = true;
    }
    return true;
}
static_assert(ranksArePermutation(), "every kind needs its own display rank");

constexpr bool messageKindsAreOneRun() {
    for (int kind = 0; kind < INT_TASK_TYPE_COUNT; ++kind) {
        const bool inRun = kind >= INT_MESSAGE_TYPE_FIRST && kind <= INT_MESSAGE_TYPE_LAST;
        if (isMessageKind(kind) != inRun)
            return false;
    }
    return true;
}
static_assert(messageKindsAreOneRun(), "messageSort() counts from the first message kind");

QString text(std::u16string_view view) {
    return QStringView(view).toString();
}

QString column(int kind, std::u16string_view CatalogueRow::*field) {
    return isValidKind(kind) ? text(KIND_CATALOGUE[kind].*field) : QString();
}

QStringList wholeColumn(std::u16string_view CatalogueRow::*field) {
    QStringList list;
    for (const CatalogueRow &row : KIND_CATALOGUE)
        list.append(text(row.*field));
    return list;
}

} // namespace

const QStringList STRS_TASK_TYPE = wholeColumn(&CatalogueRow::longName);
const QStringList STRS_TASK_NAME = wholeColumn(&CatalogueRow::shortName);
const QStringList STRS_TYPE_ICONS = wholeColumn(&CatalogueRow::icon);
const QStringList STRS_TASK_TYPE_NOTE = wholeColumn(&CatalogueRow::note);

// Grouped by the window that uses them first; names are file names in the images folder.
const QStringList STRS_PROGRAM_IMAGES = {
    // program icon and about window
    QStringLiteral("icon.ico"),
    QStringLiteral("logo.png"),
    // main window toolbar and menus
    QStringLiteral("tree.png"),
    QStringLiteral("create.ico"),
    QStringLiteral("add_sub.png"),
    QStringLiteral("edit.ico"),
    QStringLiteral("delete.png"),
    QStringLiteral("clean.png"),
    QStringLiteral("refresh.png"),
    QStringLiteral("hide.png"),
    QStringLiteral("hide2.png"),
    QStringLiteral("run.png"),
    QStringLiteral("stop.png"),
    QStringLiteral("run_now.png"),
    QStringLiteral("run_cur.png"),
    QStringLiteral("stop_cur.png"),
    QStringLiteral("enable.png"),
    QStringLiteral("disable.png"),
    QStringLiteral("logs.png"),
    QStringLiteral("setup.ico"),
    QStringLiteral("welcome.png"),
    QStringLiteral("help.png"),
    QStringLiteral("about.png"),
    QStringLiteral("timer.png"),
    // task editor and kind editors
    QStringLiteral("cancel.png"),
    QStringLiteral("more.png"),
    QStringLiteral("unknow.png"),
    QStringLiteral("delay.png"),
    QStringLiteral("add.png"),
    QStringLiteral("add_all.png"),
    QStringLiteral("add_connect.png"),
    QStringLiteral("add_break.png"),
    QStringLiteral("add_ena.png"),
    QStringLiteral("add_disa.png"),
    QStringLiteral("edit.png"),
    QStringLiteral("top.png"),
    QStringLiteral("up.png"),
    QStringLiteral("down.png"),
    QStringLiteral("bottom.png"),
    QStringLiteral("wifi.png"),
    QStringLiteral("link.png"),
    QStringLiteral("ctrl.png"),
    QStringLiteral("alt.png"),
    QStringLiteral("shift.png"),
    QStringLiteral("key.png"),
    QStringLiteral("file.png"),
    QStringLiteral("folder.png"),
    QStringLiteral("notPhoto.png"),
    // message box buttons
    QStringLiteral("ok.png"),
    QStringLiteral("yes.png"),
    QStringLiteral("not.png"),
    QStringLiteral("cancel2.png"),
    // log manager
    QStringLiteral("logs.ico"),
    QStringLiteral("pageup.png"),
    QStringLiteral("pagedown.png"),
};

QString kindLongName(int kind) {
    return column(kind, &CatalogueRow::longName);
}
QString kindShortName(int kind) {
    return column(kind, &CatalogueRow::shortName);
}
QString kindIconFile(int kind) {
    return column(kind, &CatalogueRow::icon);
}
QString kindNote(int kind) {
    return column(kind, &CatalogueRow::note);
}

QList<int> kindsOfGroup(std::string_view group) {
    QList<int> members;
    for (const CatalogueRow &row : KIND_CATALOGUE) {
        if (row.group == group)
            members.append(row.kind);
    }
    return members;
}

QStringList allImageFiles() {
    QStringList files;
    for (const CatalogueRow &row : KIND_CATALOGUE) {
        const QString icon = text(row.icon);
        if (!files.contains(icon))
            files << icon;
    }
    files << STRS_PROGRAM_IMAGES;
    return files;
}
