// A clipboard owner that misbehaves the way a busy or frozen program does, and a watch on a
// window's answers to _NET_WM_PING: the two X clients the hostile-desktop test drives the real
// window with. Each says on stdout what it has seen, a line at a time, for the test to wait on.
//
//   clipboard_owner own MODE SELECTION TEXT
//       owns CLIPBOARD or PRIMARY with TEXT (UTF8_STRING), until another client takes it or it is
//       ended. MODE: prompt (answers at once), silent (the formats, never the text), incr (1 MiB,
//       TEXT repeated, in increments of 64 KiB), incr-stop (the same, stopping after 3 of them),
//       slow (the text only once sent SIGUSR1), lag (the formats, and so everything, only once
//       sent SIGUSR1). Prints "owning", then "asked TARGETS" and "asked text" as they come, "sent"
//       at the end of increments, "stopped" where it stops midway, and "given up" once a
//       requestor it left waiting is gone.
//   clipboard_owner ping WINDOW STOPFILE
//       pings WINDOW (a decimal or 0x id) every 50 ms until STOPFILE exists, printing "answered"
//       at each answer, then "slowest MS" (milliseconds of the slowest round trip), or
//       "unanswered" where one ping had no answer within 10 s.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

volatile sig_atomic_t g_released = 0;
volatile sig_atomic_t g_ended = 0;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

double nowMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Waits up to `ms` for the connection to have something to read (or a signal).
void waitFor(xcb_connection_t *c, int ms)
{
    pollfd p { xcb_get_file_descriptor(c), POLLIN, 0 };
    poll(&p, 1, ms);
}

bool windowExists(xcb_connection_t *c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t *reply
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool exists = reply != nullptr;
    std::free(reply);
    return exists;
}

void notify(xcb_connection_t *c, const xcb_selection_request_event_t &request, xcb_atom_t property)
{
    xcb_selection_notify_event_t n {};
    n.response_type = XCB_SELECTION_NOTIFY;
    n.time = request.time;
    n.requestor = request.requestor;
    n.selection = request.selection;
    n.target = request.target;
    n.property = property;
    xcb_send_event(
        c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&n));
    xcb_flush(c);
}

int own(const std::string &mode, const std::string &selectionName, const std::string &text)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t selection = selectionName == "PRIMARY" ? xcb_atom_t(XCB_ATOM_PRIMARY)
                                                            : atom(c, selectionName.c_str());
    const xcb_atom_t targets = atom(c, "TARGETS");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t incr = atom(c, "INCR");
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t *owner
        = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool owning = owner && owner->owner == window;
    std::free(owner);
    if (!owning)
        return 2;
    say("owning");

    std::vector<xcb_selection_request_event_t> deferred; // answered once released
    xcb_window_t waiting = XCB_NONE; // a requestor left without its answer
    // The increments under way: to whom, in which property, how many sent.
    xcb_window_t incrTo = XCB_NONE;
    xcb_atom_t incrProperty = XCB_ATOM_NONE;
    int incrSent = 0;
    const std::size_t chunk = 64 * 1024;

    const auto answer = [&](const xcb_selection_request_event_t &r) {
        const xcb_atom_t property = r.property == XCB_ATOM_NONE ? r.target : r.property;
        if (r.target == targets) {
            const xcb_atom_t offered[] = { targets, utf8 };
            xcb_change_property(
                c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM, 32, 2, offered);
            notify(c, r, property);
        } else if (r.target == utf8) {
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, r.requestor, property, utf8, 8,
                uint32_t(text.size()), text.data());
            notify(c, r, property);
        } else {
            notify(c, r, XCB_ATOM_NONE);
        }
    };

    while (!g_ended) {
        if (g_released && !deferred.empty()) {
            for (const auto &r : deferred)
                answer(r);
            deferred.clear();
        }
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                return 1;
            if (waiting != XCB_NONE && !windowExists(c, waiting)) {
                say("given up");
                waiting = XCB_NONE;
            }
            waitFor(c, 50);
            continue;
        }
        const int type = event->response_type & ~0x80;
        if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            break;
        }
        if (type == XCB_SELECTION_REQUEST) {
            const auto r = *reinterpret_cast<xcb_selection_request_event_t *>(event);
            const bool forTargets = r.target == targets;
            say(forTargets ? "asked TARGETS" : "asked text");
            if (mode == "lag" && !g_released) {
                deferred.push_back(r);
            } else if (forTargets || r.target != utf8) {
                answer(r);
            } else if (mode == "silent") {
                waiting = r.requestor;
            } else if (mode == "slow" && !g_released) {
                deferred.push_back(r);
            } else if (mode == "incr-stop" || mode == "incr") {
                const xcb_atom_t property = r.property;
                const uint32_t size = uint32_t(text.size());
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(c, r.requestor, XCB_CW_EVENT_MASK, &events);
                xcb_change_property(
                    c, XCB_PROP_MODE_REPLACE, r.requestor, property, incr, 32, 1, &size);
                notify(c, r, property);
                incrTo = r.requestor;
                incrProperty = property;
                incrSent = 0;
            } else {
                answer(r);
            }
        } else if (type == XCB_PROPERTY_NOTIFY && incrTo != XCB_NONE) {
            const auto *p = reinterpret_cast<xcb_property_notify_event_t *>(event);
            if (p->window == incrTo && p->atom == incrProperty && p->state == XCB_PROPERTY_DELETE) {
                if (mode == "incr-stop" && incrSent == 3) {
                    say("stopped");
                    waiting = incrTo;
                    incrTo = XCB_NONE;
                } else if (incrSent == 16) {
                    // The end: an empty increment.
                    xcb_change_property(
                        c, XCB_PROP_MODE_REPLACE, incrTo, incrProperty, utf8, 8, 0, nullptr);
                    xcb_flush(c);
                    say("sent");
                    incrTo = XCB_NONE;
                } else {
                    std::string piece;
                    while (piece.size() < chunk)
                        piece += text;
                    piece.resize(chunk);
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, incrTo, incrProperty, utf8, 8,
                        uint32_t(piece.size()), piece.data());
                    xcb_flush(c);
                    ++incrSent;
                }
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}

bool exists(const char *path)
{
    struct stat s
    {
    };
    return stat(path, &s) == 0;
}

int ping(const char *windowText, const char *stopFile)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    const xcb_window_t window = xcb_window_t(std::strtoul(windowText, nullptr, 0));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t netWmPing = atom(c, "_NET_WM_PING");
    // The answer goes to the root window, for a window manager.
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &events);
    double slowest = 0;
    for (uint32_t serial = 1; !exists(stopFile); ++serial) {
        xcb_client_message_event_t m {};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window;
        m.type = protocols;
        m.data.data32[0] = netWmPing;
        m.data.data32[1] = serial;
        m.data.data32[2] = window;
        const double sent = nowMs();
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&m));
        xcb_flush(c);
        bool back = false;
        while (!back && nowMs() - sent < 10000) {
            xcb_generic_event_t *event = xcb_poll_for_event(c);
            if (!event) {
                if (xcb_connection_has_error(c))
                    return 1;
                waitFor(c, 10);
                continue;
            }
            if ((event->response_type & ~0x80) == XCB_CLIENT_MESSAGE) {
                const auto *r = reinterpret_cast<xcb_client_message_event_t *>(event);
                back = r->data.data32[0] == netWmPing && r->data.data32[1] == serial;
            }
            std::free(event);
        }
        if (!back) {
            say("unanswered");
            return 1;
        }
        const double took = nowMs() - sent;
        slowest = took > slowest ? took : slowest;
        say("answered");
        timespec pause { 0, 50 * 1000 * 1000 };
        nanosleep(&pause, nullptr);
    }
    std::printf("slowest %.0f\n", slowest);
    std::fflush(stdout);
    xcb_disconnect(c);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    struct sigaction release
    {
    };
    release.sa_handler = [](int) { g_released = 1; };
    sigaction(SIGUSR1, &release, nullptr);
    struct sigaction end
    {
    };
    end.sa_handler = [](int) { g_ended = 1; };
    sigaction(SIGTERM, &end, nullptr);
    if (argc == 5 && std::string(argv[1]) == "own")
        return own(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::string(argv[1]) == "ping")
        return ping(argv[2], argv[3]);
    std::fprintf(stderr,
        "usage: clipboard_owner own prompt|silent|incr-stop|slow|lag CLIPBOARD|PRIMARY TEXT\n"
        "       clipboard_owner ping WINDOW STOPFILE\n");
    return 2;
}
