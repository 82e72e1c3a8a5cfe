// A paste under X11 from another client that answers at once: Ctrl+V in a line edit until the text
// shows, beside Qt's own read of the same clipboard (QClipboard::text(), which a paste in a line
// edit would make were it not for the paste guard). The owner is a thread of this program on an
// X connection of its own. Needs an X server (scripts/bench.sh runs it under Xvfb).
#include "figures.h"
#include "paste_guard.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using namespace miarowid;

const char kText[] = "42";

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// Owns CLIPBOARD with kText as UTF8_STRING and answers every request as it comes.
class PromptOwner
{
public:
    bool start()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            return false;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_clipboard = atom(m_c, "CLIPBOARD");
        m_targets = atom(m_c, "TARGETS");
        m_utf8 = atom(m_c, "UTF8_STRING");
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(m_c, m_window, m_clipboard, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            m_c, xcb_get_selection_owner(m_c, m_clipboard), nullptr);
        const bool owning = owner && owner->owner == m_window;
        std::free(owner);
        if (!owning)
            return false;
        m_thread = std::thread([this] { run(); });
        return true;
    }

    void stop()
    {
        m_stop = true;
        // A message to its own window wakes the thread.
        xcb_client_message_event_t wake {};
        wake.response_type = XCB_CLIENT_MESSAGE;
        wake.format = 32;
        wake.window = m_window;
        xcb_send_event(
            m_c, 0, m_window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&wake));
        xcb_flush(m_c);
        m_thread.join();
        xcb_disconnect(m_c);
    }

private:
    void run()
    {
        while (!m_stop) {
            xcb_generic_event_t *event = xcb_wait_for_event(m_c);
            if (!event)
                return;
            if ((event->response_type & ~0x80) == XCB_SELECTION_REQUEST)
                answer(*reinterpret_cast<xcb_selection_request_event_t *>(event));
            std::free(event);
        }
    }

    void answer(const xcb_selection_request_event_t &r)
    {
        const xcb_atom_t property = r.property == XCB_ATOM_NONE ? r.target : r.property;
        xcb_atom_t given = property;
        if (r.target == m_targets) {
            const xcb_atom_t offered[] = { m_targets, m_utf8 };
            xcb_change_property(
                m_c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM, 32, 2, offered);
        } else if (r.target == m_utf8) {
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, r.requestor, property, m_utf8, 8,
                uint32_t(std::strlen(kText)), kText);
        } else {
            given = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t n {};
        n.response_type = XCB_SELECTION_NOTIFY;
        n.time = r.time;
        n.requestor = r.requestor;
        n.selection = r.selection;
        n.target = r.target;
        n.property = given;
        xcb_send_event(
            m_c, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&n));
        xcb_flush(m_c);
    }

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE, m_targets = XCB_ATOM_NONE, m_utf8 = XCB_ATOM_NONE;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
};

QLineEdit *g_edit = nullptr;

void pressCtrlV()
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(g_edit, &key);
}

// Ctrl+V in an empty line edit until it shows the owner's text.
void BM_PasteFromPromptOwner(benchmark::State &state)
{
    const QString text = QString::fromLatin1(kText);
    for (auto _ : state) {
        state.PauseTiming();
        g_edit->clear();
        state.ResumeTiming();
        pressCtrlV();
        while (g_edit->text() != text)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(BM_PasteFromPromptOwner)->Unit(benchmark::kMicrosecond);

// Qt's own read of the same text, waiting on the main thread.
void BM_QtClipboardRead(benchmark::State &state)
{
    const QString text = QString::fromLatin1(kText);
    for (auto _ : state) {
        const QString got = QGuiApplication::clipboard()->text();
        if (got != text) {
            state.SkipWithError("Qt read something else");
            break;
        }
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_QtClipboardRead)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ui::pasteWithoutWaiting();
    QLineEdit edit;
    edit.show();
    // A paste goes to the line edit with the keyboard's focus (a paste that waits for its owner is
    // dropped when the focus leaves it).
    edit.activateWindow();
    edit.setFocus();
    QElapsedTimer waited;
    waited.start();
    while (!edit.hasFocus() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    g_edit = &edit;
    PromptOwner owner;
    if (!owner.start()) {
        std::fprintf(stderr, "no X server to own the clipboard on\n");
        return 1;
    }
    // Before timing: a paste brings the owner's text.
    pressCtrlV();
    waited.restart();
    while (edit.text() != QLatin1String(kText) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (edit.text() != QLatin1String(kText)) {
        std::fprintf(stderr, "the paste did not bring the owner's text\n");
        owner.stop();
        return 1;
    }
    const std::vector<bench::Figure> figures = {
        { "paste from a prompt owner (Ctrl+V)", "BM_PasteFromPromptOwner", 1, "BM_QtClipboardRead",
            1, 1.2, "<= 1.2x Qt's read", "paste" },
    };
    const int status = bench::runWithFigures(argc, argv, figures);
    owner.stop();
    return status;
}
