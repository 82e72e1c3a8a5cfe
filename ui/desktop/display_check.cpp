// The display looked for before Qt is: the platforms in Qt's order, a compositor's socket, an X
// server's socket, and the one line said when nothing is there.
#include "display_check.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

#include <QByteArray>
#include <QByteArrayList>

#include <cstdio>
#include <cstring>
#include <string>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace miarowid::ui {

namespace {

// Whether something listens on the Unix socket at `path`; a leading NUL names an abstract
// socket.
bool listensAt(const std::string &path)
{
    sockaddr_un address {};
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size());
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), length) == 0;
    close(fd);
    return connected;
}

bool listensOnPort(const std::string &host, int port)
{
    addrinfo hints {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool connected = false;
    for (addrinfo *a = found; a && !connected; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        connected = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

struct Found
{
    bool there = false;
    std::string missing; // what is not there, in the words of the line said
};

QByteArray argumentAfter(int argc, char **argv, const char *option)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const char *arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, option) == 0)
            return argv[i + 1];
    }
    return {};
}

// The compositor at WAYLAND_DISPLAY (a socket's path, or its name in XDG_RUNTIME_DIR), by
// default "wayland-0"; a socket handed over in WAYLAND_SOCKET is taken to be one.
Found waylandCompositor()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return { true, {} };
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    std::string path;
    if (name.startsWith('/')) {
        path = name.toStdString();
    } else {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return { false,
                "brak kompozytora Wayland (zmienna XDG_RUNTIME_DIR nie jest ustawiona)" };
        path = (runtime + '/' + name).toStdString();
    }
    if (listensAt(path))
        return { true, {} };
    return { false, "brak kompozytora Wayland pod adresem „" + path + "”" };
}

// The X server at the display given by -display or DISPLAY: "[host]:number[.screen]", on the
// local sockets for no host (or "unix"), on TCP port 6000 + number otherwise.
Found xServer(const QByteArray &display)
{
    if (display.isEmpty())
        return { false, "brak serwera X (zmienna DISPLAY nie jest ustawiona)" };
    const std::string missing = "brak serwera X pod adresem „" + display.toStdString() + "”";
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return { false, missing };
    QByteArray host = display.left(colon);
    if (const qsizetype slash = host.lastIndexOf('/'); slash >= 0)
        host = host.mid(slash + 1);
    QByteArray number = display.mid(colon + 1);
    if (const qsizetype dot = number.indexOf('.'); dot >= 0)
        number.truncate(dot);
    bool ok = false;
    const int n = number.toInt(&ok);
    if (!ok || n < 0)
        return { false, missing };
    bool there;
    if (host.isEmpty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        there = listensAt(std::string(1, '\0') + socket) || listensAt(socket);
    } else {
        there = listensOnPort(host.toStdString(), 6000 + n);
    }
    return { there, there ? std::string() : missing };
}

QByteArray platformName(const QByteArray &entry)
{
    const qsizetype colon = entry.indexOf(':');
    return (colon < 0 ? entry : entry.left(colon)).trimmed().toLower();
}

// Which list of platforms Qt will try, in its order.
QByteArray platformsToTry(int argc, char **argv)
{
    if (QByteArray given = argumentAfter(argc, argv, "-platform"); !given.isEmpty())
        return given;
    if (QByteArray given = qgetenv("QT_QPA_PLATFORM"); !given.isEmpty())
        return given;
    // X11 is Qt's default here; with no DISPLAY it still comes, last.
    QByteArrayList order { "xcb" };
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        order.prepend("wayland");
    return order.join(';');
}

// Gives Qt the list where it looks for it: in the -platform argument when there is one (which
// wins over the environment), in QT_QPA_PLATFORM otherwise.
void letQtTry(int argc, char **argv, const QByteArray &platforms)
{
    static QByteArray kept;
    kept = platforms;
    for (int i = 1; i + 1 < argc; ++i) {
        const char *arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, "-platform") == 0)
            argv[i + 1] = kept.data();
    }
    qputenv("QT_QPA_PLATFORM", platforms);
}

void say(const std::string &line)
{
    std::fprintf(stderr, "miarowid: %s.\n", line.c_str());
}

} // namespace

bool findDisplay(int argc, char **argv)
{
    const QByteArray platforms = platformsToTry(argc, argv);
    QByteArray display = argumentAfter(argc, argv, "-display");
    if (display.isEmpty())
        display = qgetenv("DISPLAY");

    std::string missing;
    bool askedForX = false;
    std::string waylandMissing;
    const QByteArrayList entries = platforms.split(';');
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray name = platformName(entries.at(i));
        if (name.isEmpty())
            continue;
        Found found;
        if (name.startsWith("wayland")) {
            found = waylandCompositor();
            if (!found.there)
                waylandMissing = found.missing;
        } else if (name == "xcb") {
            askedForX = true;
            found = xServer(display);
        } else {
            found.there = true; // a platform of its own kind: Qt will tell
        }
        if (found.there) {
            // Qt would try the missing ones first, and say so in words of its own.
            if (!missing.empty())
                letQtTry(argc, argv, entries.mid(i).join(';'));
            return true;
        }
        if (missing.find(found.missing) == std::string::npos)
            missing += (missing.empty() ? "" : "; ") + found.missing;
    }
    if (missing.empty())
        return true; // an empty list: Qt has its own word for it

    // Wayland alone was asked for and is not there: an X server is the next best place.
    if (!askedForX && !waylandMissing.empty() && !display.isEmpty() && xServer(display).there) {
        letQtTry(argc, argv, "xcb");
        say(waylandMissing + "; okno otwiera się na serwerze X „" + display.toStdString() + "”");
        return true;
    }
    say(missing);
    return false;
}

} // namespace miarowid::ui

#else

namespace miarowid::ui {

bool findDisplay(int, char **)
{
    return true;
}

} // namespace miarowid::ui

#endif
