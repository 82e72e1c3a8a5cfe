#!/usr/bin/python3
"""A screen reader's view of the real window, over AT-SPI.

Started before the program, it listens as a screen reader does (state changes, children changes,
property changes, focus), looks at what it hears about, and keeps what it learns in libatspi's cache, which is only trusted while the event loop
runs; every step below therefore runs inside that loop. Then it drives the window with real X key
events (xdotool) and checks, on every page:

  pages    every field of the page is SHOWING and VISIBLE once the page is turned to, also when
           it is shown a second time;
  tabs     the tab list is focused itself as the focus enters it, holds ten tabs and no more;
  route    Down on the tabs puts the focus into a field of that page, and Alt+Down moves it on;
  arrows   Up and Down in a field keep the page and the focus;
  groups   on the last page, a field lies in the group named by its heading;
  queries  every boundary query at the end of a field, and beyond it, answers within a second,
           and one attribute run covers the field's whole text;
  extents  range extents answer for an end offset far past the text, and over a field of 32767
           characters, within the client's time limit for a call;
  dialogs  pressing "Pomoc" and "O programie" answers at once, their windows open and close.

Usage: atspi_client.py PATH/TO/miarowid --page-fields PATH/TO/miarowid_page_fields
                       [--expect-failure pages]
The pages, their tabs' names and their field counts come from the tables, printed by
miarowid_page_fields; this client keeps no count of its own.
A check named after --expect-failure is reported but does not fail the run (XFAIL); should it
pass, the run fails (XPASS), so that the marker is removed.
"""
import argparse
import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# The page whose fields stand in groups under headings.
GROUPS_PAGE = "Siła/Praca/Moc"
TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
WAIT = 20.0  # seconds; generous, for a loaded machine

failures = {}
heard = []


def report(check, ok, message):
    print(("ok   " if ok else "FAIL ") + check + ": " + message, flush=True)
    if not ok:
        failures.setdefault(check, []).append(message)


def listen(event):
    # A screen reader looks at what it hears about, and so learns (and caches) its state then.
    heard.append((event.type, event.source, event.detail1))
    for node in (event.source, event.any_data):
        if isinstance(node, Atspi.Accessible):
            has(node, pyatspi.STATE_SHOWING)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    try:
        count = node.childCount
    except GLib.Error:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except GLib.Error:
            continue
        yield from walk(child, depth + 1)


def has(node, state):
    try:
        return node.getState().contains(state)
    except GLib.Error:
        return False


def role(node):
    try:
        return node.getRole()
    except GLib.Error:
        return None


def name(node):
    if node is None:
        return ""
    try:
        return node.name
    except (GLib.Error, AttributeError):
        return ""


def parent(node):
    try:
        return node.parent
    except GLib.Error:
        return None


def emulator():
    """A program built for another machine runs under the build's emulator."""
    return [os.environ["MIAROWID_EMULATOR"]] if os.environ.get("MIAROWID_EMULATOR") else []


def page_fields(tool):
    """[(fields, tab name)] for every page in tab order, as the tables have them."""
    out = subprocess.run(emulator() + [tool], check=True, capture_output=True, text=True,
                         timeout=WAIT).stdout
    pages = []
    for line in out.splitlines():
        count, tab = line.split("\t", 1)
        pages.append((int(count), tab))
    if not pages:
        raise SystemExit("%s listed no pages" % tool)
    return pages


def steps(app, args):
    """The test, as a generator: each number yielded is a pause, in seconds, for the loop to run."""
    pages = page_fields(args.page_fields)

    def wait_until(condition, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            yield 0.05
        return True

    def settle(seconds=0.4):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            yield 0.05

    # The window with its tab list.
    state = {}

    def find_tabs():
        for n in walk(app):
            if role(n) == pyatspi.ROLE_PAGE_TAB_LIST:
                state["tabs"] = n
                return True
        return False

    if not (yield from wait_until(find_tabs)):
        report("start", False, "no page tab list in the program's tree")
        return
    tabs = state["tabs"]

    def page_tab(index):
        return tabs.getChildAtIndex(index)

    def shown_page():
        # The selected tab holds the page shown.
        for i in range(tabs.childCount):
            tab = page_tab(i)
            if has(tab, pyatspi.STATE_SELECTED) and tab.childCount == 1:
                return tab.getChildAtIndex(0)
        return None

    # On the page shown, directly or in a heading's group.
    def on_shown_page(node):
        up = parent(node)
        if up is not None and role(up) == pyatspi.ROLE_PANEL:
            up = parent(up)
        return up == shown_page()

    def focused():
        for n in walk(app):
            if has(n, pyatspi.STATE_FOCUSED) and role(n) in TEXT_ROLES + (pyatspi.ROLE_PAGE_TAB,):
                return n
        return None

    def last_focus():
        for kind, source, detail in reversed(heard):
            if kind.startswith("focus") or (
                kind == "object:state-changed:focused" and detail == 1
            ):
                return source
        return None

    def selected_index():
        for i in range(len(pages)):
            if has(page_tab(i), pyatspi.STATE_SELECTED):
                return i
        return -1

    # The keyboard's focus to the window (there is no window manager to give it), then Tab: the
    # tabs are the one place it goes.
    window = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Miarowid$"],
        check=True, capture_output=True, text=True, timeout=WAIT).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=WAIT)
    if not (yield from wait_until(lambda: has(tabs, pyatspi.STATE_FOCUSED), 2.0)):
        key("Tab")
        if not (yield from wait_until(lambda: has(tabs, pyatspi.STATE_FOCUSED))):
            report("route", False, "Tab did not give the tabs the focus")

    # tabs: the list, focused itself as the focus enters it, is heard by its name; it holds its
    # ten tabs and nothing else, the selected one holding the page shown.
    entered = yield from wait_until(lambda: last_focus() == tabs)
    report("tabs", entered and name(tabs) == "Wielkości",
           "the focus entered %s \"%s\"" % (role(last_focus()), name(last_focus())))
    kinds = [role(page_tab(i)) for i in range(tabs.childCount)]
    report("tabs", kinds == [pyatspi.ROLE_PAGE_TAB] * 10 and shown_page() is not None,
           "%d children, %d of them tabs; the page shown is %s"
           % (len(kinds), kinds.count(pyatspi.ROLE_PAGE_TAB), name(shown_page())))

    # Every page in turn, and the first once more: a page shown again must be seen again.
    grouped = []
    for turn in range(len(pages) + 1):
        page = turn % len(pages)
        expected, tab_expected = pages[page]
        tab_name = name(page_tab(page))
        if tab_name != tab_expected:
            report("route", False, "page %d is \"%s\" where the tables have \"%s\""
                   % (page + 1, tab_name, tab_expected))
        if turn > 0:
            key("ctrl+Tab")
        if not (yield from wait_until(lambda: selected_index() == page)):
            report("route", False, "page %d (%s) was not selected" % (page + 1, tab_name))
            return
        yield from settle()

        # pages: what the cache holds for the fields of the page shown.
        fields = [n for n in walk(shown_page()) if role(n) in TEXT_ROLES]
        showing = [f for f in fields if has(f, pyatspi.STATE_SHOWING)]
        visible = [f for f in showing if has(f, pyatspi.STATE_VISIBLE)]
        report(
            "pages",
            len(showing) == expected and len(visible) == expected,
            "%s: %d fields showing, %d of them visible, of %d"
            % (tab_name, len(showing), len(visible), expected),
        )

        # route: the tab has the focus after Ctrl+Tab (the list itself, as the focus first came
        # in); Down enters the page's first field.
        holder = tabs if turn == 0 else page_tab(page)
        if not (yield from wait_until(lambda: has(holder, pyatspi.STATE_FOCUSED))):
            report("route", False, "%s: the %s did not get the focus"
                   % (tab_name, "list" if turn == 0 else "tab"))
        key("Down")
        entered = {}

        def in_a_field():
            f = focused()
            if f is not None and role(f) in TEXT_ROLES and on_shown_page(f):
                entered["field"] = f
                return True
            return False

        if not (yield from wait_until(in_a_field)):
            report("route", False, "%s: Down on the tab put the focus in no field" % tab_name)
            continue
        field = entered["field"]
        field_name = name(field)
        group = parent(field)
        within = " in \"%s\"" % name(group) if role(group) == pyatspi.ROLE_PANEL else ""
        report("route", True, "%s: Down entered \"%s\"%s" % (tab_name, field_name, within))
        if tab_name == GROUPS_PAGE and turn < len(pages):
            grouped.append(tab_name)
            report("groups", within == " in \"SIŁA, CIĘŻAR\"",
                   "%s: the first field lies%s" % (tab_name, within or " in no group"))

        # arrows: Up and Down keep the page and the focus.
        for arrow in ("Up", "Down", "Up"):
            key(arrow)
        yield from settle(0.6)
        kept = selected_index() == page and has(field, pyatspi.STATE_FOCUSED)
        report(
            "arrows",
            kept and last_focus() == field,
            "%s: after Up, Down, Up the focus is on \"%s\", page %d"
            % (tab_name, name(focused()), selected_index() + 1),
        )

        # queries: at the end of a field that holds a value.
        if turn == 0:
            type_text("160934")
            yield from wait_until(lambda: field.queryText().characterCount == 6)
            yield from queries(field, tab_name)

            key("alt+Down")
            # The field found is kept: asked again a moment later, the focus may be between two
            # fields (more often so under an emulator).
            reached = {}

            def in_another_field():
                f = focused()
                if f is not None and f != field and role(f) in TEXT_ROLES and on_shown_page(f):
                    reached["field"] = f
                    return True
                return False

            moved = yield from wait_until(in_another_field)
            report("route", moved, "%s: Alt+Down from \"%s\" moved to \"%s\""
                   % (tab_name, field_name, name(reached.get("field", focused()))))
            yield from extents(field, tab_name)

    if not grouped:
        report("groups", False, "no page named \"%s\" was entered" % GROUPS_PAGE)

    # dialogs: pressing a menu item answers at once, and its window opens, modal, over the
    # main one, and closes with its key.
    yield from dialogs(app, wait_until)


def extents(field, tab_name):
    """Range extents, also for an end offset far past the text and over a very long text."""
    text = field.queryText()
    editable = field.queryEditableText()
    before = text.getText(0, -1)
    bad = []

    def timed(what, call):
        started = time.monotonic()
        try:
            result = call()
        except GLib.Error as e:  # among them the client's own time limit, a hung program
            bad.append("%s: %s" % (what, e.message))
            return None, time.monotonic() - started
        return result, time.monotonic() - started

    def box(r):  # pyatspi gives (x, y, width, height)
        return None if r is None else tuple(r)

    count = text.characterCount
    whole, _ = timed("(0, %d)" % count, lambda: text.getRangeExtents(0, count, pyatspi.DESKTOP_COORDS))
    far, took = timed("(0, 2147483647)",
                      lambda: text.getRangeExtents(0, 2147483647, pyatspi.DESKTOP_COORDS))
    report("extents", far is not None and box(far) == box(whole),
           "%s: (0, 2147483647) gives %s in %.0f ms, (0, %d) gives %s%s"
           % (tab_name, box(far), took * 1000, count, box(whole),
              "; " + "; ".join(bad) if bad else ""))
    yield 0

    bad.clear()
    long_text = "1" * 32767
    editable.setTextContents(long_text)
    yield 0
    if text.characterCount == len(long_text):
        r, took = timed("(0, 32767)",
                        lambda: text.getRangeExtents(0, 32767, pyatspi.DESKTOP_COORDS))
        report("extents", r is not None and r[2] > 0,
               "%s: 32767 characters, (0, 32767) gives %s in %.0f ms%s"
               % (tab_name, box(r), took * 1000, "; " + "; ".join(bad) if bad else ""))
    else:
        report("extents", False, "%s: the field took %d of 32767 characters"
               % (tab_name, text.characterCount))
    editable.setTextContents(before)
    yield 0


def dialogs(app, wait_until):
    def find(role_wanted, wanted):
        for n in walk(app):
            if role(n) == role_wanted and name(n) == wanted:
                return n
        return None

    def showing_dialog(title):
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and name(w) == title and has(w, pyatspi.STATE_SHOWING):
                return w
        return None

    for item_name, title, close_key in (("Pomoc", "Pomoc dla Miarowid", "Escape"),
                                        ("O programie", "O programie Miarowid", "Return")):
        item = find(pyatspi.ROLE_MENU_ITEM, item_name)
        if item is None:
            report("dialogs", False, "no menu item \"%s\"" % item_name)
            continue
        started = time.monotonic()
        try:
            item.queryAction().doAction(0)
            answered = True
        except GLib.Error as e:
            answered = False
            report("dialogs", False, "\"%s\": press did not answer: %s" % (item_name, e.message))
        took = time.monotonic() - started
        if answered:
            report("dialogs", took < 2.0, "\"%s\": press answered in %.0f ms" % (item_name, took * 1000))
        opened = yield from wait_until(lambda: showing_dialog(title) is not None)
        report("dialogs", opened, "\"%s\" %s" % (title, "opened" if opened else "did not open"))
        if not opened:
            continue
        # No window manager gives it the keyboard: the client does, as for the main window.
        found = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % title],
            capture_output=True, text=True, timeout=WAIT).stdout.split()
        if found:
            subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], timeout=WAIT)
        key(close_key)
        closed = yield from wait_until(lambda: showing_dialog(title) is None)
        report("dialogs", closed, "\"%s\" %s with %s"
               % (title, "closed" if closed else "stayed open", close_key))


def queries(field, tab_name):
    text = field.queryText()
    count = text.characterCount
    whole = text.getText(0, -1)
    boundaries = [
        ("char", pyatspi.TEXT_BOUNDARY_CHAR),
        ("word start", pyatspi.TEXT_BOUNDARY_WORD_START),
        ("word end", pyatspi.TEXT_BOUNDARY_WORD_END),
        ("sentence start", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
        ("sentence end", pyatspi.TEXT_BOUNDARY_SENTENCE_END),
        ("line start", pyatspi.TEXT_BOUNDARY_LINE_START),
        ("line end", pyatspi.TEXT_BOUNDARY_LINE_END),
    ]
    slowest = 0.0
    bad = []
    for offset in (count - 1, count, count + 1):
        for label, boundary in boundaries:
            for kind in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"):
                started = time.monotonic()
                try:
                    getattr(text, kind)(offset, boundary)
                except GLib.Error as e:
                    bad.append("%s(%d, %s): %s" % (kind, offset, label, e.message))
                took = time.monotonic() - started
                slowest = max(slowest, took)
                if took > 1.0:
                    bad.append("%s(%d, %s) took %.1f s" % (kind, offset, label, took))
                yield 0
    report("queries", not bad and whole == "160934",
           "%s: \"%s\", 63 queries at the end, slowest %.0f ms%s"
           % (tab_name, whole, slowest * 1000, "; " + "; ".join(bad[:3]) if bad else ""))

    runs = []
    for offset in range(count + 1):
        _, start, end = text.getAttributeRun(offset, False)
        runs.append((start, end))
    report("queries", all(r == (0, count) for r in runs),
           "attribute runs %s, expected (0, %d) at every offset" % (sorted(set(runs)), count))
    word = text.getTextAtOffset(count, pyatspi.TEXT_BOUNDARY_WORD_START)
    report("queries", word[0] == whole, "word at the end: %r" % (tuple(word),))


def main(run_steps=None):
    """Starts the program, runs `run_steps(app, args)` (by default the steps above) in the
    client's event loop, and reports."""
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--page-fields", required=run_steps is None,
                        help="the tables' page list, as miarowid_page_fields prints it")
    parser.add_argument("--expect-failure", action="append", default=[])
    args = parser.parse_args()
    run_steps = run_steps or steps

    # A hung program must not hang the test: every call gives up after a few seconds.
    Atspi.set_timeout(4000, 15000)
    pyatspi.setCacheLevel(pyatspi.CACHE_PROPERTIES)
    for kind in ("object:state-changed", "object:children-changed", "object:property-change",
                 "focus:"):
        pyatspi.Registry.registerEventListener(listen, kind)

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen(emulator() + [args.program], env=env)
    outcome = {"done": False}

    def run():
        # The program's application, once it has registered.
        deadline = time.monotonic() + WAIT
        app = None
        while app is None:
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and name(a).lower() == "miarowid":
                    app = a
            if app is None:
                if time.monotonic() > deadline or program.poll() is not None:
                    report("start", False, "the program did not appear on the bus")
                    return
                yield 0.1
        yield from run_steps(app, args)
        outcome["done"] = True

    script = run()

    def advance():
        try:
            pause = next(script)
        except StopIteration:
            Atspi.event_quit()
            return False
        except Exception as e:  # a broken step must end the loop, not hang it
            report("client", False, "%s: %s" % (type(e).__name__, e))
            Atspi.event_quit()
            return False
        GLib.timeout_add(max(1, int(pause * 1000)), advance)
        return False

    GLib.idle_add(advance)
    GLib.timeout_add_seconds(240, lambda: (report("client", False, "gave up after 240 s"),
                                           Atspi.event_quit()))
    Atspi.event_main()

    alive = program.poll() is None
    report("queries", alive, "the program %s" % ("still runs" if alive else "has ended"))
    program.terminate()
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()

    status = 0
    for check in sorted(set(failures) | set(args.expect_failure)):
        if check in args.expect_failure:
            if check in failures:
                print("XFAIL %s (a known fault)" % check)
            else:
                print("XPASS %s: it passes now; drop --expect-failure %s" % (check, check))
                status = 1
        elif check in failures:
            status = 1
    if not outcome["done"]:
        status = 1
    print("all checks passed" if status == 0 else "some checks failed", flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
