// Range extents answered in front of Qt's AT-SPI bridge. The bridge registers one virtual object
// for every accessible path on its own connection to the accessibility bus; it is taken off that
// path and put back behind a virtual object of ours, which answers Text.GetRangeExtents itself,
// with its offsets clamped to the text, and hands every other call to the bridge as it came.
#include "accessibility_bus.h"

#include "unit_field.h"

#include <QAccessible>
#include <QCoreApplication>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/stat.h>
#include <unistd.h>
#endif

#if MIAROWID_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <utility>
#endif

namespace miarowid::ui {

void leaveAbsentSessionBusAlone()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // An address of a kind libdbus does not know: every connection to it fails at once, and
    // libdbus, told an address, launches nothing.
    static const QByteArray kNoBus = QByteArrayLiteral("disabled:");
    const QByteArray named = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (named.isEmpty()) {
        // The user's bus, where libdbus looks for it next: a socket of the user's own.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        struct stat bus
        {
        };
        if (!runtime.isEmpty() && stat((runtime + "/bus").constData(), &bus) == 0
            && S_ISSOCK(bus.st_mode) && bus.st_uid == getuid())
            return;
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    } else if (named != kNoBus) {
        return;
    }
    // Nor is there a desktop portal to ask. Qt 6.8's platform services ask one at start-up all
    // the same, and leave the object that waits for the answer behind at exit; Qt 6.4's ask
    // nothing, and the variable changes nothing there.
    if (!qEnvironmentVariableIsSet("QT_NO_XDG_DESKTOP_PORTAL"))
        qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
#endif
}

#if MIAROWID_HAVE_QTDBUS

namespace {

Q_LOGGING_CATEGORY(lcBus, "miarowid.accessibility.bus")

// Qt's own names for its connection to the accessibility bus and for the tree of accessible
// objects it registers there: not Qt's API, read from Qt 6.4.2's bridge (the connection in
// src/gui/accessible/linux/dbusconnection.cpp, the paths in qspi_constant_mappings_p.h), and
// found the same in Qt 6.8.2's. Another Qt may name them otherwise; the front then finds nothing
// to stand in front of, and says so.
const char *const kNamesReadFromQt = "6.4.2 and 6.8.2";
const QString kConnection = QStringLiteral("a11y");
const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// The coordinate types of AT-SPI: the screen, the window, the object's parent.
enum CoordType : uint { Screen = 0, Window = 1, Parent = 2 };

QAccessibleInterface *interfaceAt(const QString &path)
{
    if (path == kRootPath)
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    if (!path.startsWith(kAccessiblePath + QLatin1Char('/')))
        return nullptr;
    bool ok = false;
    const QAccessible::Id id = path.mid(kAccessiblePath.size() + 1).toUInt(&ok);
    return ok && id ? QAccessible::accessibleInterface(id) : nullptr;
}

QAccessibleInterface *windowOf(QAccessibleInterface *iface)
{
    while (iface && iface->role() != QAccessible::Window)
        iface = iface->parent();
    return iface;
}

class RangeExtentsFront : public QDBusVirtualObject
{
public:
    RangeExtentsFront(QDBusVirtualObject *bridge, QObject *parent)
        : QDBusVirtualObject(parent)
        , m_bridge(bridge)
    { }

    QString introspect(const QString &path) const override
    {
        return m_bridge ? m_bridge->introspect(path) : QString();
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.type() == QDBusMessage::MethodCallMessage
            && message.interface() == QLatin1String("org.a11y.atspi.Text")
            && message.member() == QLatin1String("GetRangeExtents")
            && message.signature() == QLatin1String("iiu")) {
            if (answer(message, connection))
                return true;
        }
        return m_bridge && m_bridge->handleMessage(message, connection);
    }

private:
    // The union of the characters' rectangles from the start offset to the end offset, both
    // clamped to the text (-1 for the end is the end of the text); an empty range has none.
    static bool answer(const QDBusMessage &message, const QDBusConnection &connection)
    {
        const QVariantList args = message.arguments();
        const uint coordType = args.at(2).toUInt();
        QAccessibleInterface *iface = interfaceAt(message.path());
        QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
        if (!text || coordType > Parent)
            return false; // the bridge has its own answer for these
        const int count = text->characterCount();
        int start = args.at(0).toInt();
        int end = args.at(1).toInt();
        if (end == -1)
            end = count;
        start = std::clamp(start, 0, count);
        end = std::clamp(end, 0, count);

        QVariantList extents { -1, -1, 0, 0 };
        if (start < end) {
            QRect rect;
            // A unit field measures its text once for the whole range; any other text is asked
            // character by character.
            if (auto *field = qobject_cast<UnitField *>(iface->object())) {
                rect = field->rangeRect(start, end);
                if (rect.isValid())
                    rect.moveTopLeft(field->mapToGlobal(rect.topLeft()));
            } else {
                for (int i = start; i < end; ++i)
                    rect |= text->characterRect(i);
            }
            QAccessibleInterface *upper = coordType == Window ? windowOf(iface)
                : coordType == Parent                         ? iface->parent()
                                                              : nullptr;
            if (upper)
                rect.translate(-upper->rect().topLeft());
            extents = { rect.x(), rect.y(), rect.width(), rect.height() };
        }
        connection.send(message.createReply(extents));
        return true;
    }

    QPointer<QDBusVirtualObject> m_bridge;
};

// Puts our object in front of the bridge's, once the bridge has registered it.
void stepInFront()
{
    QDBusConnection bus(kConnection);
    auto *bridge = bus.isConnected()
        ? qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(kAccessiblePath))
        : nullptr;
    if (!bridge) {
        static bool told = false;
        if (std::exchange(told, true))
            return;
        qCDebug(lcBus).nospace() << "no object of Qt's accessibility bridge at " << kAccessiblePath
                                 << " on the connection \"" << kConnection
                                 << "\": range extents are left to the bridge (the names were read "
                                    "from Qt "
                                 << kNamesReadFromQt << ", this is Qt " << qVersion() << ")";
        return;
    }
    if (dynamic_cast<RangeExtentsFront *>(bridge))
        return;
    auto *front = new RangeExtentsFront(bridge, bridge);
    bus.unregisterObject(kAccessiblePath);
    if (!bus.registerVirtualObject(kAccessiblePath, front, QDBusConnection::SubPath)) {
        // Put back as it was: a bridge answering slowly is better than none.
        delete front;
        bus.registerVirtualObject(kAccessiblePath, bridge, QDBusConnection::SubPath);
    }
}

// The bridge registers its object right after it has switched accessibility on: told of the
// switch, we step in front on the next turn of the event loop.
class BridgeObserver : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), &stepInFront, Qt::QueuedConnection);
    }
};

} // namespace

// Installing the observer costs nothing and starts nothing. Whether the bridge is on already is
// asked on the first turn of the event loop: asking starts the bridge, which the windows have done
// by then (Qt starts it on the first accessibility event, as a widget is named), and an answer of
// no costs nothing more.
void answerRangeExtentsOnTheBus()
{
    static const bool installed = [] {
        static BridgeObserver observer;
        QAccessible::installActivationObserver(&observer);
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [] {
                    if (QAccessible::isActive())
                        stepInFront();
                },
                Qt::QueuedConnection);
        return true;
    }();
    (void)installed;
}

#else

void answerRangeExtentsOnTheBus() { }

#endif

} // namespace miarowid::ui
