#include "xwindowprobe.h"

#include "support/waitfor.h"
#include "support/xvfbdisplay.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>

#include <poll.h>

#include <cstdlib>
#include <cstring>

struct XWindowProbe::Impl {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = XCB_NONE;

    xcb_atom_t atom(const char *name) {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }
    QString atomName(xcb_atom_t a) {
        xcb_get_atom_name_reply_t *r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
        QString name;
        if (r)
            name = QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
        std::free(r);
        return name;
    }
    QList<quint32> values(xcb_window_t w, const char *property, xcb_atom_t type) {
        xcb_get_property_reply_t *r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, atom(property), type, 0, 64), nullptr);
        QList<quint32> out;
        if (r && r->format == 32) {
            const auto *v = static_cast<const quint32 *>(xcb_get_property_value(r));
            for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
                out.append(v[i]);
        }
        std::free(r);
        return out;
    }
};

XWindowProbe::XWindowProbe(const QString &display) : d(new Impl) {
    d->c = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(d->c) == 0)
        d->root = xcb_setup_roots_iterator(xcb_get_setup(d->c)).data->root;
}

XWindowProbe::~XWindowProbe() {
    xcb_disconnect(d->c);
    delete d;
}

bool XWindowProbe::ok() const {
    return d->root != XCB_NONE;
}

QStringList XWindowProbe::netWmState(quint32 window) {
    QStringList out;
    for (quint32 a : d->values(window, "_NET_WM_STATE", XCB_ATOM_ATOM))
        out.append(d->atomName(a));
    return out;
}

int XWindowProbe::mapState(quint32 window) {
    xcb_get_window_attributes_reply_t *r =
        xcb_get_window_attributes_reply(d->c, xcb_get_window_attributes(d->c, window), nullptr);
    const int state = r ? r->map_state : -1;
    std::free(r);
    return state;
}

quint32 XWindowProbe::activeWindow() {
    const QList<quint32> v = d->values(d->root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return v.isEmpty() ? 0 : v.first();
}

std::optional<quint32> XWindowProbe::opacity(quint32 window) {
    const QList<quint32> v = d->values(window, "_NET_WM_WINDOW_OPACITY", XCB_ATOM_CARDINAL);
    if (v.isEmpty())
        return std::nullopt;
    return v.first();
}

QRect XWindowProbe::geometry(quint32 window) {
    xcb_get_geometry_reply_t *g =
        xcb_get_geometry_reply(d->c, xcb_get_geometry(d->c, window), nullptr);
    xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
        d->c, xcb_translate_coordinates(d->c, window, d->root, 0, 0), nullptr);
    QRect out;
    if (g && t)
        out = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return out;
}

qint64 XWindowProbe::screenPixel(QPoint at) {
    xcb_get_image_reply_t *r = xcb_get_image_reply(
        d->c,
        xcb_get_image(d->c, XCB_IMAGE_FORMAT_Z_PIXMAP, d->root, static_cast<int16_t>(at.x()),
                      static_cast<int16_t>(at.y()), 1, 1, ~0u),
        nullptr);
    qint64 out = -1;
    if (r && r->depth == 24 && xcb_get_image_data_length(r) >= 4) {
        quint32 pixel = 0;
        std::memcpy(&pixel, xcb_get_image_data(r), sizeof pixel);
        out = pixel & 0xFFFFFFu;
    }
    std::free(r);
    return out;
}

QByteArray XWindowProbe::clipboard(const char *target) {
    const xcb_window_t w = xcb_generate_id(d->c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(d->c, XCB_COPY_FROM_PARENT, w, d->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &mask);
    const xcb_atom_t into = d->atom("VELLORIN_PROBE");
    xcb_convert_selection(d->c, w, d->atom("CLIPBOARD"), d->atom(target), into, XCB_CURRENT_TIME);
    xcb_flush(d->c);
    QByteArray data;
    const QDeadlineTimer deadline(WAIT_LIMIT_MS);
    while (!deadline.hasExpired()) {
        xcb_generic_event_t *e = xcb_poll_for_event(d->c);
        if (!e) {
            pollfd fd{xcb_get_file_descriptor(d->c), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(deadline.remainingTime()));
            continue;
        }
        const bool notified = (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
        const bool refused =
            notified && reinterpret_cast<xcb_selection_notify_event_t *>(e)->property == XCB_NONE;
        std::free(e);
        if (!notified)
            continue;
        if (!refused) {
            xcb_get_property_reply_t *r = xcb_get_property_reply(
                d->c, xcb_get_property(d->c, 1, w, into, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
                nullptr);
            if (r)
                data = QByteArray(static_cast<const char *>(xcb_get_property_value(r)),
                                  xcb_get_property_value_length(r));
            std::free(r);
        }
        break;
    }
    xcb_destroy_window(d->c, w);
    xcb_flush(d->c);
    return data;
}

QString readLineOf(QProcess &process) {
    const QDeadlineTimer deadline(WAIT_LIMIT_MS);
    while (!process.canReadLine() && !deadline.hasExpired())
        if (!process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
    return QString::fromUtf8(process.readLine()).trimmed();
}

ColourWindow::ColourWindow(const XvfbDisplay &x) {
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(x.environment());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->start(QStringLiteral(VELLORIN_COLOUR_WINDOW), {});
    const QString line = readLineOf(*m_process);
    const QStringList p = line.split(QLatin1Char(' '));
    if (p.size() == 4 && p[0] == QLatin1String("ready")) {
        m_window = p[1].toUInt();
        m_origin = QPoint(p[2].toInt(), p[3].toInt());
    } else {
        m_why = QStringLiteral("the colour window did not start: ") + line;
    }
}

ColourWindow::~ColourWindow() {
    if (m_process)
        XvfbDisplay::end(m_process.get());
}

QString ColourWindow::pid() const {
    return m_process ? QString::number(m_process->processId()) : QString();
}
