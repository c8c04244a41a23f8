#include "recipes.h"

namespace {

// Tile colours by what the picture is about, so related kinds read as one family.
const QColor NETWORK(0x1c, 0x71, 0xd8);
const QColor SOUND(0x81, 0x3d, 0x9c);
const QColor SCREEN(0x21, 0x90, 0xa4);
const QColor SESSION(0x3d, 0x38, 0x46);
const QColor POWER(0xc0, 0x1c, 0x28);
const QColor RESTART(0xe6, 0x61, 0x00);
const QColor NIGHT(0x2a, 0x4d, 0x8f);
const QColor INPUT(0x5e, 0x5c, 0x64);
const QColor OPEN(0x26, 0xa2, 0x69);
const QColor PROCESS(0xc6, 0x46, 0x00);
const QColor CLIPBOARD(0x86, 0x5e, 0x3c);
const QColor FILES(0xc8, 0x88, 0x00);
const QColor TERMINAL(0x24, 0x1f, 0x31);
const QColor MESSAGE(0x1a, 0x5f, 0xb4);
const QColor RECYCLE(0x77, 0x76, 0x7b);
const QColor SERVICE(0x48, 0x5a, 0x96);
const QColor MAIL(0x35, 0x84, 0xe4);
// Commands.
const QColor GO(0x26, 0xa2, 0x69);
const QColor HALT(0xc0, 0x1c, 0x28);
const QColor CHANGE(0x1c, 0x71, 0xd8);
const QColor MOVE(0x4a, 0x5a, 0x8a);
const QColor VIEW(0x21, 0x90, 0xa4);
const QColor NEUTRAL(0x5e, 0x5c, 0x64);
const QColor QUIET(0x77, 0x76, 0x7b);
const QColor WARM(0xe6, 0x61, 0x00);
const QColor KEYS(0x3d, 0x38, 0x46);
const QColor BLANK(0x9a, 0x99, 0x96);
// Badges.
const QColor YES(0x2e, 0xc2, 0x7e);
const QColor NO(0xe0, 0x1b, 0x24);
const QColor LATER(0xe6, 0x61, 0x00);
const QColor INFO(0x35, 0x84, 0xe4);
const QColor EDITING(0x91, 0x41, 0xac);
const QColor VOICE(0xc0, 0x61, 0xcb);
const QColor MOON(0x61, 0x35, 0x83);
const QColor OFF(0x3d, 0x38, 0x46);

Recipe tile(const char *file, const QColor &colour, const char *glyph, const char *badge = nullptr,
            const QColor &badgeColour = QColor()) {
    Recipe r;
    r.file = QString::fromLatin1(file);
    r.colour = colour;
    r.glyph = QString::fromLatin1(glyph);
    r.badge = badge ? QString::fromLatin1(badge) : QString();
    r.badgeColour = badgeColour;
    return r;
}

Recipe sized(Recipe r, int width, int height) {
    r.size = QSize(width, height);
    return r;
}

Recipe placeholder(const char *file, const QColor &colour, const char *glyph, int width,
                   int height) {
    Recipe r = tile(file, colour, glyph);
    r.form = Recipe::Placeholder;
    r.size = QSize(width, height);
    return r;
}

QList<Recipe> buildRecipes() {
    return {
        // Kind icons.
        tile("48_netd.ico", NETWORK, "network-wired", "window-close", NO),
        tile("48_nete.ico", NETWORK, "network-wired", "object-select", YES),
        tile("48_mute.ico", SOUND, "audio-volume-muted"),
        tile("48_voice.ico", SOUND, "audio-volume-high"),
        tile("48_volume.ico", SOUND, "@volume"),
        tile("48_screen.ico", SCREEN, "preferences-desktop-screensaver"),
        tile("48_close.ico", SCREEN, "video-display", "system-shutdown", OFF),
        tile("48_lock.ico", SESSION, "system-lock-screen"),
        tile("48_logout.ico", SESSION, "system-log-out"),
        tile("48_restart.ico", RESTART, "system-reboot"),
        tile("48_off.ico", POWER, "system-shutdown"),
        tile("48_key.ico", INPUT, "input-keyboard"),
        tile("48_beep.ico", SOUND, "preferences-system-notifications"),
        tile("48_open.ico", OPEN, "document-open"),
        tile("48_link.ico", OPEN, "@globe"),
        tile("48_apply.ico", OPEN, "system-run", "alarm", LATER),
        tile("48_opent.ico", OPEN, "document-open", "alarm", LATER),
        tile("48_process.ico", PROCESS, "application-exit", "window-close", NO),
        tile("48_copy.ico", CLIPBOARD, "edit-copy"),
        tile("48_copyf.ico", CLIPBOARD, "text-x-generic", "edit-paste", INFO),
        tile("48_copyp.ico", CLIPBOARD, "image-x-generic", "edit-paste", INFO),
        tile("48_command.ico", TERMINAL, "utilities-terminal"),
        tile("48_copyfile.ico", FILES, "folder", "edit-copy", INFO),
        tile("48_rename.ico", FILES, "folder", "document-edit", EDITING),
        tile("48_move.ico", FILES, "folder", "go-next", YES),
        tile("48_delete.ico", FILES, "folder", "user-trash", NO),
        tile("48_message.ico", MESSAGE, "user-available"),
        tile("48_mouse.ico", INPUT, "input-mouse"),
        tile("48_standby.ico", NIGHT, "weather-clear-night"),
        tile("48_sleep.ico", NIGHT, "weather-clear-night", "document-save", MOON),
        tile("48_brightness.ico", SCREEN, "display-brightness"),
        tile("48_status.ico", PROCESS, "@window"),
        tile("48_trans.ico", PROCESS, "@trans"),
        tile("48_resize.ico", PROCESS, "@window", "view-fullscreen", INFO),
        tile("48_emptybin.ico", RECYCLE, "user-trash"),
        tile("48_print.ico", OPEN, "printer"),
        tile("48_mpdisable.ico", SOUND, "microphone-disabled"),
        tile("48_mpenable.ico", SOUND, "audio-input-microphone"),
        tile("48_speak.ico", SOUND, "avatar-default", "audio-volume-high", VOICE),
        tile("48_shot.ico", SCREEN, "applets-screenshooter"),
        tile("48_service.ico", SERVICE, "emblem-system"),
        tile("48_mail.ico", MAIL, "mail-send"),

        // The program's own icon: a clock that sets things going.
        tile("icon.ico", CHANGE, "alarm", "media-playback-start", YES),
        sized(tile("logo.png", CHANGE, "alarm", "media-playback-start", YES), 128, 128),

        // Main window.
        tile("tree.png", VIEW, "@tree"),
        tile("create.ico", GO, "appointment-new"),
        tile("add_sub.png", GO, "format-indent-more", "list-add", YES),
        tile("edit.ico", CHANGE, "document-edit"),
        tile("delete.png", HALT, "edit-clear"),
        tile("clean.png", WARM, "edit-clear-all"),
        tile("refresh.png", VIEW, "view-refresh"),
        tile("hide.png", NEUTRAL, "@window", "go-down", INFO),
        tile("hide2.png", NEUTRAL, "view-conceal"),
        tile("run.png", GO, "media-playback-start"),
        tile("stop.png", HALT, "media-playback-stop"),
        tile("run_now.png", GO, "media-seek-forward"),
        tile("run_cur.png", GO, "media-playback-start", "find-location", LATER),
        tile("stop_cur.png", HALT, "media-playback-stop", "find-location", LATER),
        tile("enable.png", GO, "checkbox-checked"),
        tile("disable.png", HALT, "action-unavailable"),
        tile("logs.png", MESSAGE, "x-office-document"),
        tile("setup.ico", NEUTRAL, "preferences-system"),
        tile("welcome.png", WARM, "accessories-dictionary"),
        tile("help.png", CHANGE, "help-browser"),
        tile("about.png", CHANGE, "help-about"),
        tile("timer.png", VIEW, "view-list", "alarm", LATER),

        // Task editor and kind editors.
        tile("cancel.png", NEUTRAL, "window-close"),
        tile("more.png", CHANGE, "go-next"),
        tile("unknow.png", BLANK, "dialog-question"),
        tile("delay.png", WARM, "preferences-system-time"),
        tile("add.png", GO, "list-add"),
        tile("add_all.png", GO, "list-add", "edit-select-all", INFO),
        tile("add_connect.png", GO, "list-add", "network-wired", INFO),
        tile("add_break.png", GO, "list-add", "network-wired-disconnected", QUIET),
        tile("add_ena.png", GO, "list-add", "object-select", INFO),
        tile("add_disa.png", GO, "list-add", "action-unavailable", NO),
        tile("edit.png", CHANGE, "document-edit"),
        tile("top.png", MOVE, "go-top"),
        tile("up.png", MOVE, "go-up"),
        tile("down.png", MOVE, "go-down"),
        tile("bottom.png", MOVE, "go-bottom"),
        tile("wifi.png", NETWORK, "network-wireless"),
        tile("link.png", NETWORK, "network-wired"),
        tile("ctrl.png", KEYS, "@ctrl"),
        tile("alt.png", KEYS, "@alt"),
        tile("shift.png", KEYS, "@shift"),
        tile("key.png", KEYS, "@keycap"),
        tile("file.png", FILES, "text-x-generic"),
        tile("folder.png", FILES, "folder"),
        placeholder("notPhoto.png", BLANK, "image-x-generic", 96, 128),

        // Message box buttons.
        tile("ok.png", CHANGE, "object-select"),
        tile("yes.png", GO, "object-select"),
        tile("not.png", HALT, "process-stop"),
        tile("cancel2.png", QUIET, "window-close"),

        // Log manager.
        tile("logs.ico", MESSAGE, "x-office-document"),
        tile("pageup.png", MOVE, "@pageup"),
        tile("pagedown.png", MOVE, "@pagedown"),
    };
}

} // namespace

const QList<Recipe> &recipes() {
    static const QList<Recipe> all = buildRecipes();
    return all;
}

const Recipe *findRecipe(const QString &file) {
    for (const Recipe &r : recipes()) {
        if (r.file == file)
            return &r;
    }
    return nullptr;
}

QList<int> icoSizes(const QString &file) {
    // The program icon also serves the tray and large window decorations.
    if (file == QLatin1String("icon.ico"))
        return {16, 20, 24, 32, 48, 64, 128};
    return {16, 20, 24, 32, 48};
}
