#include "platform/linux/clipboardreader.h"

#include "platform/linux/linuxtool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace {

constexpr int READ_LIMIT_MS = 2000;
constexpr int RETRY_MS = 50;

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reply<T> reply(T *p) {
    return Reply<T>(p, &std::free);
}

// One X connection that asks the clipboard's owner for its content.
class XSelectionReader {
public:
    XSelectionReader() : m_c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(m_c) != 0)
            return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &mask);
        m_ok = true;
    }
    ~XSelectionReader() { xcb_disconnect(m_c); }
    XSelectionReader(const XSelectionReader &) = delete;
    XSelectionReader &operator=(const XSelectionReader &) = delete;

    bool ok() const { return m_ok; }

    xcb_atom_t atom(const char *name) {
        auto r = reply(xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return r ? r->atom : XCB_NONE;
    }

    // The content of the clipboard as target; false when the owner gave none.
    bool read(xcb_atom_t target, QByteArray *data, xcb_atom_t *type) {
        const xcb_atom_t clipboard = atom("CLIPBOARD");
        const xcb_atom_t property = atom("VELLORIN_CLIPBOARD_CHECK");
        xcb_convert_selection(m_c, m_window, clipboard, target, property, XCB_CURRENT_TIME);
        xcb_flush(m_c);
        bool notified = false;
        bool given = false;
        waitFor([&](xcb_generic_event_t *e) {
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                return false;
            const auto *n = reinterpret_cast<xcb_selection_notify_event_t *>(e);
            notified = true;
            given = n->property != XCB_NONE;
            return true;
        });
        if (!notified || !given)
            return false;
        auto p = reply(xcb_get_property_reply(
            m_c,
            xcb_get_property(m_c, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1fffffff),
            nullptr));
        if (!p)
            return false;
        *type = p->type;
        if (p->type != atom("INCR")) {
            data->append(static_cast<const char *>(xcb_get_property_value(p.get())),
                         xcb_get_property_value_length(p.get()));
            return true;
        }
        // Large content comes in parts, each announced by a new value of the property.
        for (;;) {
            bool part = false;
            waitFor([&](xcb_generic_event_t *e) {
                if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto *n = reinterpret_cast<xcb_property_notify_event_t *>(e);
                part = n->atom == property && n->state == XCB_PROPERTY_NEW_VALUE;
                return part;
            });
            if (!part)
                return false;
            auto chunk = reply(
                xcb_get_property_reply(m_c,
                                       xcb_get_property(m_c, 1, m_window, property,
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1fffffff),
                                       nullptr));
            if (!chunk)
                return false;
            *type = chunk->type;
            const int length = xcb_get_property_value_length(chunk.get());
            if (length == 0)
                return true;
            data->append(static_cast<const char *>(xcb_get_property_value(chunk.get())), length);
        }
    }

    QStringList targets() {
        QByteArray data;
        xcb_atom_t type = XCB_NONE;
        QStringList names;
        if (!read(atom("TARGETS"), &data, &type))
            return names;
        const auto *atoms = reinterpret_cast<const xcb_atom_t *>(data.constData());
        for (int i = 0; i < data.size() / int(sizeof(xcb_atom_t)); ++i) {
            auto r = reply(xcb_get_atom_name_reply(m_c, xcb_get_atom_name(m_c, atoms[i]), nullptr));
            if (r)
                names << QString::fromLatin1(xcb_get_atom_name_name(r.get()),
                                             xcb_get_atom_name_name_length(r.get()));
        }
        return names;
    }

private:
    // Takes events until done says so or the read's time is up.
    void waitFor(const std::function<bool(xcb_generic_event_t *)> &done) {
        QDeadlineTimer deadline(READ_LIMIT_MS);
        while (!deadline.hasExpired()) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
                const bool finished = done(e);
                std::free(e);
                if (finished)
                    return;
            }
            pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
            if (xcb_connection_has_error(m_c) != 0)
                return;
        }
    }

    xcb_connection_t *m_c;
    xcb_window_t m_window = XCB_NONE;
    bool m_ok = false;
};

OutsideClipboard readThroughX() {
    OutsideClipboard out;
    XSelectionReader x;
    if (!x.ok())
        return out;
    out.reached = true;
    out.types = x.targets();
    QByteArray data;
    xcb_atom_t type = XCB_NONE;
    if (x.read(x.atom("UTF8_STRING"), &data, &type))
        out.text = QString::fromUtf8(data);
    return out;
}

OutsideClipboard readThroughWayland() {
    OutsideClipboard out;
    out.reached = true;
    const LinuxTool paste{QStringLiteral("wl-paste"), QStringLiteral("wl-clipboard")};
    const QString program = linuxtool::find(paste);
    if (program.isEmpty()) {
        out.failure = QStringLiteral("无法核对剪贴板：") + linuxtool::missingText(paste);
        return out;
    }
    const auto run = [&](const QStringList &args) {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(READ_LIMIT_MS) || p.exitCode() != 0) {
            p.kill();
            p.waitForFinished(READ_LIMIT_MS);
            return QByteArray();
        }
        return p.readAllStandardOutput();
    };
    out.types = QString::fromUtf8(run({QStringLiteral("--list-types")}))
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!out.types.isEmpty())
        out.text = QString::fromUtf8(run({QStringLiteral("--no-newline"), QStringLiteral("--type"),
                                          QStringLiteral("text/plain;charset=utf-8")}));
    return out;
}

QString withoutReturns(QString text) {
    return text.remove(QLatin1Char('\r'));
}

} // namespace

OutsideClipboard readOutsideClipboard(const QString &platform) {
    if (platform == QLatin1String("xcb"))
        return readThroughX();
    if (platform.startsWith(QLatin1String("wayland")))
        return readThroughWayland();
    return OutsideClipboard();
}

QString confirmOutsideClipboard(const QString *text, const QString &platform, int limitMs) {
    // The owner answers from the GUI thread, which may still be handing the content over.
    QDeadlineTimer deadline(limitMs);
    for (;;) {
        const OutsideClipboard seen = readOutsideClipboard(platform);
        if (!seen.reached)
            return QString();
        if (!seen.failure.isEmpty())
            return seen.failure;
        const bool taken =
            text ? withoutReturns(seen.text) == withoutReturns(*text)
                 : std::any_of(seen.types.begin(), seen.types.end(), [](const QString &t) {
                       return t.startsWith(QLatin1String("image/"));
                   });
        if (taken)
            return QString();
        if (deadline.hasExpired())
            return QStringLiteral("另一个程序读到的剪贴板内容与设置的不同：桌面没有接受本程序写入"
                                  "的剪贴板（Wayland 桌面只让有焦点的窗口写入剪贴板）");
        QThread::msleep(RETRY_MS);
    }
}

QString confirmClipboardOfRun(const QString *text) {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return QString();
    return confirmOutsideClipboard(text, QGuiApplication::platformName());
}
