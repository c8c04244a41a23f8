// A window of known colours for the window and screenshot tests, on the X display of $DISPLAY:
// 200 × 150 red with a blue 50 × 50 square at (20, 20) of its own area, asked for at (100, 80).
// It names its process in _NET_WM_PID and, once mapped, writes one line to stdout:
//   ready <window id> <x> <y>   where its own area starts on the screen
// then serves the display until it is ended.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

} // namespace

int main() {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t values[] = {0xFF0000u,
                               XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 100, 80, 200, 150, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const xcb_window_t square = xcb_generate_id(c);
    const uint32_t blue = 0x0000FFu;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, square, w, 20, 20, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, &blue);
    xcb_map_window(c, square);

    const uint32_t pid = static_cast<uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32,
                        1, &pid);
    const char title[] = "colour window";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof title - 1, title);
    // WM_NORMAL_HINTS with USPosition and USSize: the window manager keeps the place asked for.
    uint32_t hints[18] = {};
    hints[0] = 1u | 2u;
    hints[1] = 100;
    hints[2] = 80;
    hints[3] = 200;
    hints[4] = 150;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    xcb_map_window(c, w);
    xcb_flush(c);

    bool reported = false;
    while (xcb_generic_event_t *e = xcb_wait_for_event(c)) {
        const uint8_t type = e->response_type & 0x7f;
        std::free(e);
        if (reported || type != XCB_EXPOSE)
            continue;
        xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, w, screen->root, 0, 0), nullptr);
        if (!at)
            continue;
        std::printf("ready %u %d %d\n", w, at->dst_x, at->dst_y);
        std::fflush(stdout);
        std::free(at);
        reported = true;
    }
    return 0;
}
