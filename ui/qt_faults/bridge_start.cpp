// The accessibility stack asked before Qt's bridge asks it, over D-Bus spoken by hand on a socket
// that never blocks: the client's side of the protocol that a few calls need (the EXTERNAL
// authentication, Hello, a method call and its reply), every wait bounded by one deadline.
#include "bridge_start.h"

#include <QLoggingCategory>
#include <QtGlobal>

// The bridge started late reaches into Qt's own bridge, as Qt 6.4 builds it; another Qt keeps
// its bridge off for the run.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && MIAROWID_HAVE_QTDBUS                            \
    && QT_VERSION < QT_VERSION_CHECK(6, 5, 0) && __has_include(<QtGui/private/qspiaccessiblebridge_p.h>)
#define MIAROWID_LATE_BRIDGE 1
#include <QCoreApplication>
#include <QDBusConnection>
#include <QThread>
#include <QtGui/private/dbusconnection_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <qpa/qplatformintegration.h>
#else
#define MIAROWID_LATE_BRIDGE 0
#endif

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace miarowid::ui {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace {

Q_LOGGING_CATEGORY(lcStart, "miarowid.accessibility.start")

using Clock = std::chrono::steady_clock;
// The time the whole stack has to answer in, from the session bus to the registry.
constexpr std::chrono::milliseconds kLimit(1000);

// An address no transport knows: Qt's bridge, given it, fails to connect at once and stays off.
constexpr const char *kUnreachable = "disabled:";

enum class Outcome {
    Answered, // a reply came, a method's return or an error
    Absent, // nothing there to ask (no socket, refused): Qt finds that out at once too
    Silent, // there, but no answer by the deadline
};

constexpr std::uint8_t kMethodCall = 1;
constexpr std::uint8_t kMethodReturn = 2;
constexpr std::uint8_t kError = 3;
constexpr std::uint8_t kNoAutoStart = 0x2;

// A unix socket address out of a D-Bus address ("unix:path=/run/user/1000/bus,guid=..." or
// "unix:abstract=/tmp/dbus-x"); the first usable one of a list separated by semicolons.
std::optional<sockaddr_un> socketAddress(std::string_view address, socklen_t *length)
{
    const auto unescape = [](std::string_view v) {
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const auto digit = [](char c) {
                return c >= '0' && c <= '9' ? c - '0'
                    : c >= 'a' && c <= 'f'  ? c - 'a' + 10
                    : c >= 'A' && c <= 'F'  ? c - 'A' + 10
                                            : -1;
            };
            if (v[i] == '%' && i + 2 < v.size() && digit(v[i + 1]) >= 0 && digit(v[i + 2]) >= 0) {
                out.push_back(char(digit(v[i + 1]) * 16 + digit(v[i + 2])));
                i += 2;
            } else {
                out.push_back(v[i]);
            }
        }
        return out;
    };
    while (!address.empty()) {
        const std::size_t end = address.find(';');
        std::string_view one = address.substr(0, end);
        address = end == std::string_view::npos ? std::string_view() : address.substr(end + 1);
        if (one.substr(0, 5) != "unix:")
            continue;
        one.remove_prefix(5);
        while (!one.empty()) {
            const std::size_t comma = one.find(',');
            const std::string_view pair = one.substr(0, comma);
            one = comma == std::string_view::npos ? std::string_view() : one.substr(comma + 1);
            const bool path = pair.substr(0, 5) == "path=";
            const bool abstract = pair.substr(0, 9) == "abstract=";
            if (!path && !abstract)
                continue;
            const std::string name = unescape(pair.substr(path ? 5 : 9));
            sockaddr_un sa {};
            sa.sun_family = AF_UNIX;
            const std::size_t offset = abstract ? 1 : 0;
            if (name.empty() || name.size() + offset >= sizeof sa.sun_path)
                continue;
            std::memcpy(sa.sun_path + offset, name.data(), name.size());
            *length = socklen_t(
                offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
            return sa;
        }
    }
    return std::nullopt;
}

// The little that is read of a reply: its type and its body.
struct Reply
{
    std::uint8_t type = 0;
    bool littleEndian = true;
    std::string body;

    std::uint32_t u32(std::size_t at) const
    {
        if (at + 4 > body.size())
            return 0;
        const auto *b = reinterpret_cast<const unsigned char *>(body.data() + at);
        return littleEndian ? b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24
                            : b[3] | b[2] << 8 | b[1] << 16 | std::uint32_t(b[0]) << 24;
    }
    // A body of one string.
    std::string string() const
    {
        const std::uint32_t n = u32(0);
        return type == kMethodReturn && 4 + std::size_t(n) <= body.size() ? body.substr(4, n)
                                                                          : std::string();
    }
    // A body of one boolean, or of a variant that holds one.
    bool boolean() const
    {
        if (type != kMethodReturn)
            return false;
        if (body.size() >= 8 && body[0] == 1 && body[1] == 'b')
            return u32(4) != 0;
        return u32(0) != 0;
    }
};

// One connection to a bus, every step of it bounded by the deadline it was opened with.
class Bus
{
public:
    explicit Bus(Clock::time_point deadline)
        : m_deadline(deadline)
    { }
    ~Bus()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Bus(const Bus &) = delete;
    Bus &operator=(const Bus &) = delete;

    Outcome open(std::string_view address)
    {
        socklen_t length = 0;
        const std::optional<sockaddr_un> sa = socketAddress(address, &length);
        if (!sa)
            return Outcome::Absent;
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return Outcome::Absent;
        if (::connect(m_fd, reinterpret_cast<const sockaddr *>(&*sa), length) != 0) {
            if (errno != EINPROGRESS && errno != EAGAIN)
                return Outcome::Absent;
            if (!wait(POLLOUT))
                return Outcome::Silent;
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
                return Outcome::Absent;
        }
        // The credentials go with the first byte; the user's id in hex of its decimal digits.
        std::string auth(1, '\0');
        auth += "AUTH EXTERNAL ";
        for (const char c : std::to_string(::getuid())) {
            static const char hex[] = "0123456789abcdef";
            auth += hex[(unsigned char)c >> 4];
            auth += hex[(unsigned char)c & 15];
        }
        auth += "\r\n";
        if (!send(auth))
            return Outcome::Silent;
        while (m_in.find("\r\n") == std::string::npos)
            if (!receive())
                return Outcome::Silent;
        if (m_in.substr(0, 3) != "OK ")
            return Outcome::Absent;
        m_in.erase(0, m_in.find("\r\n") + 2);
        if (!send("BEGIN\r\n"))
            return Outcome::Silent;
        return call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                   "Hello", {}, {}, 0)
            ? Outcome::Answered
            : Outcome::Silent;
    }

    // The reply to a method call, or none by the deadline. `signature` and `strings` make the
    // body: a string for each 's'.
    std::optional<Reply> call(std::string_view destination, std::string_view path,
        std::string_view interface, std::string_view member, std::string_view signature,
        const std::vector<std::string_view> &strings, std::uint8_t flags = kNoAutoStart)
    {
        std::string body;
        for (const std::string_view s : strings)
            putString(body, s);
        std::string m;
        m += std::endian::native == std::endian::little ? 'l' : 'B';
        m += char(kMethodCall);
        m += char(flags);
        m += char(1);
        putU32(m, std::uint32_t(body.size()));
        const std::uint32_t serial = ++m_serial;
        putU32(m, serial);
        putU32(m, 0); // the header fields' length, filled in below
        const auto field = [&m](char code, char type, std::string_view value) {
            pad(m, 8);
            m += code;
            m += char(1);
            m += type;
            m += '\0';
            if (type == 'g') {
                m += char(value.size());
                m.append(value);
                m += '\0';
            } else {
                putString(m, value);
            }
        };
        field(1, 'o', path);
        field(2, 's', interface);
        field(3, 's', member);
        field(6, 's', destination);
        if (!signature.empty())
            field(8, 'g', signature);
        const std::uint32_t fields = std::uint32_t(m.size() - 16);
        std::memcpy(m.data() + 12, &fields, 4);
        pad(m, 8);
        m += body;
        if (!send(m))
            return std::nullopt;
        for (;;) {
            if (std::optional<Reply> reply = takeReplyTo(serial))
                return reply;
            if (!receive())
                return std::nullopt;
        }
    }

private:
    static void pad(std::string &s, std::size_t to)
    {
        while (s.size() % to)
            s += '\0';
    }
    static void putU32(std::string &s, std::uint32_t v)
    {
        pad(s, 4);
        char b[4];
        std::memcpy(b, &v, 4);
        s.append(b, 4);
    }
    static void putString(std::string &s, std::string_view v)
    {
        putU32(s, std::uint32_t(v.size()));
        s.append(v);
        s += '\0';
    }

    bool wait(short events)
    {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p { m_fd, events, 0 };
        const int n = ::poll(&p, 1, int(left.count()));
        return n > 0 && (p.revents & events);
    }

    bool send(std::string_view data)
    {
        while (!data.empty()) {
            const ssize_t n = ::send(m_fd, data.data(), data.size(), MSG_NOSIGNAL);
            if (n > 0) {
                data.remove_prefix(std::size_t(n));
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!wait(POLLOUT))
                    return false;
            } else {
                return false;
            }
        }
        return true;
    }

    bool receive()
    {
        for (;;) {
            char buffer[4096];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                m_in.append(buffer, std::size_t(n));
                return true;
            }
            if (n == 0 || (errno != EAGAIN && errno != EINTR))
                return false;
            if (!wait(POLLIN))
                return false;
        }
    }

    // Takes every whole message off the input, and keeps the reply to `serial` if one is there.
    std::optional<Reply> takeReplyTo(std::uint32_t serial)
    {
        while (m_in.size() >= 16) {
            Reply message;
            message.littleEndian = m_in[0] == 'l';
            message.type = std::uint8_t(m_in[1]);
            message.body = m_in.substr(0, 16);
            const std::uint32_t bodyLength = message.u32(4);
            const std::uint32_t fieldsLength = message.u32(12);
            const std::size_t fieldsEnd = 16 + std::size_t(fieldsLength);
            const std::size_t bodyStart = (fieldsEnd + 7) / 8 * 8;
            const std::size_t total = bodyStart + bodyLength;
            if (m_in.size() < total)
                return std::nullopt;
            message.body = m_in.substr(0, fieldsEnd);
            std::uint32_t replyTo = 0;
            for (std::size_t at = 16; at < fieldsEnd;) {
                at = (at + 7) / 8 * 8;
                if (at + 3 > fieldsEnd)
                    break;
                const char code = m_in[at];
                const std::size_t signatureLength = std::uint8_t(m_in[at + 1]);
                const char type = m_in[at + 2];
                at += 2 + signatureLength + 1;
                if (type == 's' || type == 'o') {
                    at = (at + 3) / 4 * 4;
                    at += 4 + message.u32(at) + 1;
                } else if (type == 'g') {
                    at += 1 + std::uint8_t(at < m_in.size() ? m_in[at] : 0) + 1;
                } else if (type == 'u') {
                    at = (at + 3) / 4 * 4;
                    if (code == 5)
                        replyTo = message.u32(at);
                    at += 4;
                } else {
                    break; // a field of a type we do not read: the message is not ours
                }
            }
            message.body = m_in.substr(bodyStart, bodyLength);
            m_in.erase(0, total);
            if ((message.type == kMethodReturn || message.type == kError) && replyTo == serial)
                return message;
        }
        return std::nullopt;
    }

    Clock::time_point m_deadline;
    int m_fd = -1;
    std::uint32_t m_serial = 0;
    std::string m_in;
};

std::string sessionBusAddress()
{
    if (const QByteArray named = qgetenv("DBUS_SESSION_BUS_ADDRESS"); !named.isEmpty())
        return named.toStdString();
    // Where libdbus looks next.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    return "unix:path=" + runtime.toStdString() + "/bus";
}

// Whether the stack answers: Silent where one that is there does not. `a11y` is the accessibility
// bus's address where the environment names one; `*bridged` is set to the address the bridge
// connects to where everything answered and the bridge is to be on.
Outcome askTheStack(Clock::time_point deadline, std::string a11y, std::string *bridged)
{
    if (a11y.empty()) {
        Bus session(deadline);
        if (const Outcome opened = session.open(sessionBusAddress()); opened != Outcome::Answered)
            return opened;
        const auto owned = session.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "NameHasOwner", "s", { "org.a11y.Bus" });
        if (!owned)
            return Outcome::Silent;
        if (!owned->boolean())
            return Outcome::Absent; // Qt waits for it to come, without asking
        // The bridge asks the status first, and the address only where it is on.
        bool on = qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        for (const char *property : { "ScreenReaderEnabled", "IsEnabled" }) {
            const auto status = session.call("org.a11y.Bus", "/org/a11y/bus",
                "org.freedesktop.DBus.Properties", "Get", "ss", { "org.a11y.Status", property });
            if (!status)
                return Outcome::Silent;
            on = on || status->boolean();
        }
        if (!on)
            return Outcome::Answered;
        const auto address
            = session.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", {}, {});
        if (!address)
            return Outcome::Silent;
        a11y = address->string();
        if (a11y.empty())
            return Outcome::Answered; // the bridge gives up at once on no address
    }
    Bus bus(deadline);
    if (const Outcome opened = bus.open(a11y); opened != Outcome::Answered)
        return opened;
    // A registry not running yet is started by the bridge's first question, and answers once it
    // runs: the time it takes to start is not asked for here. One running answers the question
    // the bridge asks it first.
    const auto running = bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "NameHasOwner", "s", { "org.a11y.atspi.Registry" });
    if (!running)
        return Outcome::Silent;
    if (!running->boolean())
        return Outcome::Answered;
    const auto events = bus.call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
        "org.a11y.atspi.Registry", "GetRegisteredEvents", {}, {});
    if (!events)
        return Outcome::Silent;
    *bridged = a11y;
    return Outcome::Answered;
}

// The accessibility bus's address the environment named before the bridge was kept off; set once
// it was.
std::optional<std::string> &keptOff()
{
    static std::optional<std::string> given;
    return given;
}

} // namespace

void leaveHungAccessibilityBusAlone()
{
    const QByteArray given = qgetenv("AT_SPI_BUS_ADDRESS");
    if (given == kUnreachable)
        return;
    std::string bridged;
    if (askTheStack(Clock::now() + kLimit, given.toStdString(), &bridged) != Outcome::Silent)
        return;
    qCWarning(lcStart).nospace() << "the accessibility bus or its registry did not answer within "
                                 << kLimit.count()
                                 << " ms: the screen reader's bridge waits for them";
    qputenv("AT_SPI_BUS_ADDRESS", kUnreachable);
    keptOff() = given.toStdString();
}

#if MIAROWID_LATE_BRIDGE

namespace {

// Qt 6.4's bridge keeps its connection to the accessibility bus in an object of its own, a
// private member, whose slot connectA11yBus() connects it and turns the bridge on; the
// explicit instantiation of a template may name a private member, and so reaches it.
template <auto Member> struct BridgeConnection
{
    friend QObject *connectionOf(QSpiAccessibleBridge *bridge) { return bridge->*Member; }
};
template struct BridgeConnection<&QSpiAccessibleBridge::dbusConnection>;
QObject *connectionOf(QSpiAccessibleBridge *bridge);

void startBridge(const QString &address)
{
    QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
    auto *bridge
        = platform ? dynamic_cast<QSpiAccessibleBridge *>(platform->accessibility()) : nullptr;
    QObject *connection = bridge ? connectionOf(bridge) : nullptr;
    if (!connection) {
        qCWarning(lcStart) << "the accessibility bus answers now, but this Qt has no bridge to "
                              "start: the program runs without a screen reader this time";
        return;
    }
    // The connection the bridge made to the address it was given, which failed, holds its name
    // until it is let go.
    QDBusConnection::disconnectFromBus(QStringLiteral("a11y"));
    const bool asked = QMetaObject::invokeMethod(
        connection, "connectA11yBus", Qt::DirectConnection, Q_ARG(QString, address));
    qCInfo(lcStart) << (asked
            ? "the accessibility bus answers now: the screen reader's bridge starts"
            : "the accessibility bus answers now, but the bridge's connection "
              "could not be asked to connect");
}

} // namespace

void startBridgeWhenTheStackAnswers()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!keptOff() || !app)
        return;
    const std::string given = *keptOff();
    keptOff().reset();
    // Asked again every two seconds, each time with a second to answer, on a thread of its own:
    // the window never waits for it. Once everything answers, the bridge is started on the
    // window's thread; where the screen reader is off by then, there is nothing to start.
    QThread *asking = QThread::create([given, app] {
        for (;;) {
            for (int i = 0; i < 20; ++i) {
                if (QThread::currentThread()->isInterruptionRequested())
                    return;
                QThread::msleep(100);
            }
            std::string bridged;
            const Outcome outcome = askTheStack(Clock::now() + kLimit, given, &bridged);
            if (outcome == Outcome::Silent || outcome == Outcome::Absent)
                continue;
            if (!bridged.empty())
                QMetaObject::invokeMethod(
                    app, [address = QString::fromStdString(bridged)] { startBridge(address); },
                    Qt::QueuedConnection);
            return;
        }
    });
    asking->setParent(app);
    QObject::connect(app, &QCoreApplication::aboutToQuit, asking, [asking] {
        asking->requestInterruption();
        asking->wait();
    });
    asking->start();
}

#else

void startBridgeWhenTheStackAnswers()
{
    if (keptOff())
        qCWarning(lcStart) << "this Qt's bridge cannot be started later: the program runs without "
                              "a screen reader this time";
}

#endif

#else

void leaveHungAccessibilityBusAlone() { }
void startBridgeWhenTheStackAnswers() { }

#endif

} // namespace miarowid::ui
