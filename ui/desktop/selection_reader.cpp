// The selection protocol spoken as a requestor, one small window per read, each answer taken as an
// event from the program's own connection: a read that was given up leaves nothing behind that a
// late answer could reach, since its window is gone.
#include "selection_reader.h"

#if MIAROWID_XCB

#include <QSocketNotifier>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace miarowid::ui {

namespace {

// As long as Qt waits for each answer.
constexpr int kOwnerWait = 5000; // milliseconds

// Qt's order for text (see QXcbMime): the named text types first, then the MIME ones.
enum Name : std::size_t {
    // These values index both `kNames` and `Connection::atoms`, so a new name goes at the same
    // position in the list and in the strings below.
    Clipboard,
    Targets,
    Incr,
    Utf8String,
    Text,
    PlainUtf8,
    Plain,
    Property,
    NameCount
};
constexpr std::array<const char *, NameCount> kNames = { "CLIPBOARD", "TARGETS", "INCR",
    "UTF8_STRING", "TEXT", "text/plain;charset=utf-8", "text/plain", "MIAROWID_SELECTION" };

// One read in progress. Events from the X server find it by its window, callers and the timer by
// its id. `target` tells which question is open, and `incremental` decides which kind of event may
// carry the next answer.
struct Transfer
{
    quint64 id = 0;
    xcb_window_t window = 0;
    xcb_atom_t selection = XCB_ATOM_NONE;
    bool formatsOnly = false;
    bool incremental = false;
    xcb_atom_t target = XCB_ATOM_NONE; // TARGETS, then the text's format
    qsizetype keep = 0;
    QByteArray bytes;
    SelectionReader::Done done;
    std::unique_ptr<QTimer> timer;
};

} // namespace

struct SelectionReader::Connection
{
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    std::array<xcb_atom_t, NameCount> atoms {};
    std::unique_ptr<QSocketNotifier> notifier;
    std::vector<std::unique_ptr<Transfer>> transfers;
    quint64 lastId = 0;
    bool draining = false;

    ~Connection()
    {
        // The notifier watches the connection's file descriptor, so it goes before the disconnect
        // closes that descriptor.
        notifier.reset();
        if (c)
            xcb_disconnect(c);
    }

    // Null for a window whose read has ended, which is how a late answer is dropped.
    Transfer *find(xcb_window_t window) const
    {
        for (const auto &t : transfers)
            if (t->window == window)
                return t.get();
        return nullptr;
    }

    // Unlinks a read and destroys its window. An id that is unknown or already taken gives null,
    // so finishing or cancelling twice does no harm.
    std::unique_ptr<Transfer> take(quint64 id)
    {
        for (auto it = transfers.begin(); it != transfers.end(); ++it)
            if ((*it)->id == id) {
                std::unique_ptr<Transfer> t = std::move(*it);
                transfers.erase(it);
                xcb_destroy_window(c, t->window);
                xcb_flush(c);
                // It may be the timer's own signal that ends the read.
                t->timer->stop();
                // Deleting a timer inside its own timeout signal would destroy the sender while it
                // is still emitting, so the event loop deletes it later.
                t->timer.release()->deleteLater();
                return t;
            }
        return nullptr;
    }

    // The read leaves the list before `done` runs, so `done` runs at most once and may start or
    // cancel other reads. The Transfer is destroyed on return: callers must not touch their
    // reference to it afterwards.
    void finish(quint64 id, Outcome outcome, QString text = {})
    {
        std::unique_ptr<Transfer> t = take(id);
        if (t && t->done)
            t->done(Result { outcome, std::move(text) });
    }

    // Gives the owner a fresh five seconds after each answer, so a long transfer may last longer
    // than that in total as long as it keeps moving.
    void answered(Transfer &t) { t.timer->start(kOwnerWait); }

    // The whole value of the property our request was answered in, deleted as it is read (for
    // an increment, the delete asks for the next one). False where the read failed.
    bool readProperty(Transfer &t, xcb_atom_t *type, QByteArray *value)
    {
        // The length counts units of four bytes, hence the division: the limit is just under 4 GiB
        // and the value comes in one piece. The server deletes a property only when a read reaches
        // its end. The wait here is for the X server, not for the owner.
        xcb_get_property_reply_t *reply = xcb_get_property_reply(c,
            xcb_get_property(c, 1, t.window, atoms[Property], XCB_GET_PROPERTY_TYPE_ANY, 0,
                std::numeric_limits<uint32_t>::max() / 4),
            nullptr);
        if (!reply)
            return false;
        *type = reply->type;
        const int length = xcb_get_property_value_length(reply);
        *value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), length);
        std::free(reply);
        xcb_flush(c);
        return true;
    }

    // Bytes past the limit are dropped: with a limit of 10 and 8 bytes held, a chunk of 5 adds 2.
    // Later chunks are still read and deleted, so the owner can bring its transfer to an end.
    void keep(Transfer &t, const QByteArray &chunk)
    {
        const qsizetype room = t.keep - t.bytes.size();
        if (room > 0)
            t.bytes.append(chunk.constData(), std::min(room, chunk.size()));
    }

    // What came whole, as Qt turns it into text: a final NUL dropped, UTF-8 except for the two
    // Latin-1 names.
    void received(Transfer &t, const QByteArray &value)
    {
        if (t.target == atoms[Targets]) {
            const auto *offered = reinterpret_cast<const xcb_atom_t *>(value.constData());
            const qsizetype count = value.size() / qsizetype(sizeof(xcb_atom_t));
            const std::array<xcb_atom_t, 5> text = { atoms[Utf8String], XCB_ATOM_STRING,
                atoms[Text], atoms[PlainUtf8], atoms[Plain] };
            xcb_atom_t chosen = XCB_ATOM_NONE;
            // Our order of preference is the outer loop, so it wins over the owner's: from an
            // offer of text/plain, then UTF8_STRING, the latter is chosen. The test against
            // XCB_ATOM_NONE keeps a name without an atom from matching.
            for (xcb_atom_t wanted : text) {
                for (qsizetype i = 0; i < count && chosen == XCB_ATOM_NONE; ++i)
                    if (wanted != XCB_ATOM_NONE && offered[i] == wanted)
                        chosen = wanted;
                if (chosen != XCB_ATOM_NONE)
                    break;
            }
            if (chosen == XCB_ATOM_NONE || t.formatsOnly) {
                finish(t.id, chosen == XCB_ATOM_NONE ? Outcome::NoText : Outcome::Text);
                return;
            }
            // The second question reuses the window and the property. Changing `target` is what
            // makes the next call of received() take its value as text and not as a list of
            // formats.
            t.target = chosen;
            t.incremental = false;
            t.bytes.clear();
            xcb_convert_selection(
                c, t.window, t.selection, chosen, atoms[Property], XCB_CURRENT_TIME);
            xcb_flush(c);
            return;
        }
        // Increments were already cut to the limit by keep(); a value that came whole is cut here.
        QByteArray bytes = t.incremental ? t.bytes : value.left(t.keep);
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        const bool latin1 = t.target == XCB_ATOM_STRING || t.target == atoms[Text];
        finish(t.id, Outcome::Text, latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes));
    }

    void handle(const xcb_generic_event_t *event)
    {
        // The top bit marks an event sent by another client, as a selection owner's answer is: 159
        // becomes 31, XCB_SELECTION_NOTIFY.
        switch (event->response_type & ~0x80) {
        case XCB_SELECTION_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
            Transfer *t = find(notify->requestor);
            if (!t || t->incremental)
                break;
            if (notify->property == XCB_ATOM_NONE) {
                // No owner, or one that will not give this format.
                finish(t->id, Outcome::NoText);
                break;
            }
            xcb_atom_t type = XCB_ATOM_NONE;
            QByteArray value;
            if (!readProperty(*t, &type, &value)) {
                finish(t->id, Outcome::NoText);
                break;
            }
            // Comes before received(), which may end the read and destroy the Transfer along with
            // its timer.
            answered(*t);
            if (type == atoms[Incr]) {
                // The delete in the read asked for the first increment.
                t->incremental = true;
                t->bytes.clear();
                break;
            }
            received(*t, value);
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            Transfer *t = find(notify->window);
            // Our own deletes are reported too, as another state, and are skipped. So is the
            // property change that precedes the owner's first notice, since `incremental` is not
            // yet set then.
            if (!t || !t->incremental || notify->atom != atoms[Property]
                || notify->state != XCB_PROPERTY_NEW_VALUE)
                break;
            xcb_atom_t type = XCB_ATOM_NONE;
            QByteArray chunk;
            if (!readProperty(*t, &type, &chunk)) {
                finish(t->id, Outcome::Silent);
                break;
            }
            answered(*t);
            // An empty chunk is the owner's mark for the end. received() then takes the text from
            // `bytes`, not from its argument.
            if (chunk.isEmpty()) {
                received(*t, {});
                break;
            }
            keep(*t, chunk);
            break;
        }
        default:
            // Errors (a window of a read given up, an owner gone) and everything else.
            break;
        }
    }

    void drain()
    {
        // A `done` that runs an event loop of its own can bring the notifier back here; the outer
        // loop then goes on with the remaining events.
        if (draining)
            return;
        draining = true;
        // Runs until the queue is empty: waiting for a property's reply can move further events
        // from the socket into xcb's queue, where the notifier would not see them.
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            handle(event);
            std::free(event);
        }
        draining = false;
        if (xcb_connection_has_error(c)) {
            // The X server is gone: every read so far ends unanswered (one started from their
            // ends waits out its own time).
            notifier->setEnabled(false);
            // The ids are copied first because finish() erases from `transfers` and a `done` may
            // add to it or cancel a read; an id gone by then is passed over.
            std::vector<quint64> ids;
            for (const auto &t : transfers)
                ids.push_back(t->id);
            for (quint64 id : ids)
                finish(id, Outcome::Silent);
        }
    }
};

// On each early return the unique_ptr closes the connection, a failed one included.
SelectionReader *SelectionReader::open(QObject *parent)
{
    auto x = std::make_unique<Connection>();
    int screenNumber = 0;
    x->c = xcb_connect(nullptr, &screenNumber);
    if (!x->c || xcb_connection_has_error(x->c))
        return nullptr;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x->c));
    // Walks to the screen that DISPLAY names, such as the second one for ":0.1".
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return nullptr;
    x->root = screens.data->root;
    // All the requests go out before the first reply is awaited, which costs about one round trip
    // instead of one per name.
    std::array<xcb_intern_atom_cookie_t, NameCount> cookies {};
    for (std::size_t i = 0; i < NameCount; ++i)
        cookies[i] = xcb_intern_atom(x->c, 0, uint16_t(std::strlen(kNames[i])), kNames[i]);
    for (std::size_t i = 0; i < NameCount; ++i) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(x->c, cookies[i], nullptr);
        x->atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    // No read can be asked for without these three.
    if (x->atoms[Clipboard] == XCB_ATOM_NONE || x->atoms[Targets] == XCB_ATOM_NONE
        || x->atoms[Property] == XCB_ATOM_NONE)
        return nullptr;
    return new SelectionReader(std::move(x), parent);
}

SelectionReader::SelectionReader(std::unique_ptr<Connection> connection, QObject *parent)
    : QObject(parent)
    , m_x(std::move(connection))
{
    m_x->notifier
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_x->c), QSocketNotifier::Read);
    connect(m_x->notifier.get(), &QSocketNotifier::activated, this, [this] { m_x->drain(); });
}

// Defined here, where Connection is complete, as its unique_ptr requires. Reads still waiting are
// dropped without their `done` being called.
SelectionReader::~SelectionReader() = default;

quint64 SelectionReader::read(QClipboard::Mode mode, qsizetype keepBytes, Done done)
{
    return start(mode, false, keepBytes, std::move(done));
}

quint64 SelectionReader::askForText(QClipboard::Mode mode, Done done)
{
    return start(mode, true, 0, std::move(done));
}

quint64 SelectionReader::start(
    QClipboard::Mode mode, bool formatsOnly, qsizetype keepBytes, Done done)
{
    Connection &x = *m_x;
    auto t = std::make_unique<Transfer>();
    // Counted up before use, so ids start at 1 and a caller can keep 0 for "no read".
    t->id = ++x.lastId;
    t->formatsOnly = formatsOnly;
    t->keep = keepBytes;
    t->target = x.atoms[Targets];
    t->done = std::move(done);
    t->window = xcb_generate_id(x.c);
    // Property changes are selected as the window is created, before the owner is asked, so that
    // no increment goes unnoticed.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x.c, XCB_COPY_FROM_PARENT, t->window, x.root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    t->selection
        = mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : x.atoms[Clipboard];
    // Even a read for text asks for the formats first; received() sends the second question.
    xcb_convert_selection(
        x.c, t->window, t->selection, x.atoms[Targets], x.atoms[Property], XCB_CURRENT_TIME);
    xcb_flush(x.c);
    t->timer = std::make_unique<QTimer>();
    t->timer->setSingleShot(true);
    // The timer's handler holds the id and not a pointer, so a timeout for a read already ended
    // finds nothing.
    const quint64 id = t->id;
    QObject::connect(
        t->timer.get(), &QTimer::timeout, this, [this, id] { m_x->finish(id, Outcome::Silent); });
    t->timer->start(kOwnerWait);
    x.transfers.push_back(std::move(t));
    return id;
}

// Dropping what take() returns destroys `done` uncalled.
void SelectionReader::cancel(quint64 id)
{
    m_x->take(id);
}

} // namespace miarowid::ui

#endif
