#!/usr/bin/python3
"""The find box, the Help text and the keyboard focus, as a screen reader meets them over AT-SPI.

Started before the program, like atspi_client.py (whose listening, event loop and reporting it
shares), it drives the real window with real X key events and checks:

  text     with the find box open, a query typed and a value in every field of the first page, and
           again with Help open, every object of the whole tree that has a Text interface answers
           the word and sentence boundaries (at, before and after) at offsets -7, 0, end-1, end,
           end+1 and 2147483647, and range extents up to 2147483647, each call under the client's
           watchdog: a call not answered in 4 s fails the check, and the run stops there, since a
           program that hangs answers nothing more;
  heard    the count is spoken as it changes (a notification shown, or an announcement); Down
           enters the list at its first result, the last focus heard; Down and Return with no
           result show "Brak wyników" again;
           the query's one attribute run covers its whole text;
  focus    after the box is closed with Escape, with Enter and by a click elsewhere, and after Alt
           alone, Ctrl+PgDown and Escape, one object is focused, showing and visible, and it is the
           last focus heard; no object out of sight says it is focused;
  copy     Shift+F10 opens the field's menu, its first item focused, and "Kopiuj całą grupę"
           shows its shortcut; Ctrl+Shift+C shows a notification of what it copied.

Usage: atspi_find_box.py PATH/TO/miarowid [--expect-failure CHECK ...]
"""
import subprocess
import sys
import time

from atspi_client import (WAIT, TEXT_ROLES, has, key, main, name, parent, report, role,
                          type_text, walk)
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

BIG = 2147483647
# A call answered later than this was not answered: the client's own limit is 4 s.
HUNG = 3.5
BOUNDARIES = [
    ("word start", pyatspi.TEXT_BOUNDARY_WORD_START),
    ("word end", pyatspi.TEXT_BOUNDARY_WORD_END),
    ("sentence start", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
    ("sentence end", pyatspi.TEXT_BOUNDARY_SENTENCE_END),
]
# Objects that are focused windows rather than the keyboard's focus.
WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG,
                pyatspi.ROLE_APPLICATION)

notices = []  # (name, showing) of every notification heard to show or hide
focuses = []  # (role, name) of every object heard to take the focus


class Hung(Exception):
    pass


def hear_notice(event):
    # A notice is a notification shown (Qt before 6.8) or an announcement, which carries its text.
    if event.type == "object:announcement":
        notices.append((str(event.any_data), True))
        return
    try:
        if event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            notices.append((event.source.name, bool(event.detail1)))
    except GLib.Error:
        pass


def rname(r):
    return r.value_nick if hasattr(r, "value_nick") else str(r)


def hear_focus(event):
    if event.detail1 != 1:
        return
    focuses.append((role(event.source), name(event.source), event.source))


def wait_until(condition, timeout=WAIT, pause=0.05):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        yield pause
    return True


def ask(what, call, bad):
    """Asks, under the watchdog; a call that is not answered stops the run."""
    started = time.monotonic()
    try:
        return call()
    except GLib.Error as e:
        took = time.monotonic() - started
        bad.append("%s: %s after %.1f s" % (what, e.message, took))
        if took > HUNG:
            raise Hung(what)
        return None


def text_objects(app):
    found = []
    for n in walk(app):
        try:
            found.append((n, n.queryText()))
        except NotImplementedError:
            continue
        except GLib.Error:
            continue
    return found


def every_text_answers(app, when):
    """Every Text object of the tree, every question; False once one is not answered."""
    objects = text_objects(app)
    asked = 0
    slowest = 0.0
    for node, text in objects:
        bad = []
        label = "%s \"%s\"" % (rname(role(node)), name(node))
        try:
            count = ask("characterCount", lambda: text.characterCount, bad)
            if count is None:
                report("text", False, "%s, %s: %s" % (when, label, "; ".join(bad)))
                continue
            offsets = sorted({-7, 0, max(count - 1, 0), count, count + 1, BIG})
            for offset in offsets:
                for boundary_name, boundary in BOUNDARIES:
                    for kind in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"):
                        started = time.monotonic()
                        ask("%s(%d, %s)" % (kind, offset, boundary_name),
                            lambda: getattr(text, kind)(offset, boundary), bad)
                        slowest = max(slowest, time.monotonic() - started)
                        asked += 1
            for start, end in ((0, count), (0, BIG), (max(count - 1, 0), BIG), (-7, BIG)):
                for coords in (pyatspi.DESKTOP_COORDS, pyatspi.WINDOW_COORDS):
                    started = time.monotonic()
                    ask("getRangeExtents(%d, %d)" % (start, end),
                        lambda: text.getRangeExtents(start, end, coords), bad)
                    slowest = max(slowest, time.monotonic() - started)
                    asked += 1
        except Hung as hung:
            report("text", False, "%s, %s: %s did not answer; %s"
                   % (when, label, hung, "; ".join(bad[:3])))
            return False
        if bad:
            report("text", False, "%s, %s: %s" % (when, label, "; ".join(bad[:3])))
        yield 0
    report("text", len(objects) > 0,
           "%s: %d Text objects, %d questions answered, the slowest in %.1f ms"
           % (when, len(objects), asked, slowest * 1000))
    return True


def find_steps(app, args):
    pyatspi.Registry.registerEventListener(hear_notice, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(hear_notice, "object:announcement")
    pyatspi.Registry.registerEventListener(hear_focus, "object:state-changed:focused")

    def first(wanted_role, wanted_name=None, showing=True):
        for n in walk(app):
            if role(n) == wanted_role and (wanted_name is None or name(n) == wanted_name) \
                    and (not showing or has(n, pyatspi.STATE_SHOWING)):
                return n
        return None

    def query():
        return first(pyatspi.ROLE_ENTRY, "Szukaj jednostki") \
            or first(pyatspi.ROLE_TEXT, "Szukaj jednostki")

    def focused_objects():
        return [n for n in walk(app)
                if has(n, pyatspi.STATE_FOCUSED) and role(n) not in WINDOW_ROLES]

    def focus_is_kept(how):
        """One object focused, in sight, the last heard; none out of sight focused."""
        def kept():
            now = focused_objects()
            return len(now) == 1 and has(now[0], pyatspi.STATE_SHOWING) \
                and has(now[0], pyatspi.STATE_VISIBLE) and focuses and focuses[-1][2] == now[0]
        ok = yield from wait_until(kept, pause=0.2)
        now = focused_objects()
        report("focus", ok, "%s: focused %s; the last focus heard %s" % (
            how, ", ".join("%s \"%s\"%s" % (rname(role(n)), name(n),
                                              "" if has(n, pyatspi.STATE_SHOWING) else " (hidden)")
                           for n in now) or "nothing",
            "%s \"%s\"" % (rname(focuses[-1][0]), focuses[-1][1]) if focuses else "none"))

    def focus_window():
        window = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Miarowid$"],
            check=True, capture_output=True, text=True, timeout=WAIT).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=WAIT)

    def open_box():
        key("ctrl+f")
        return (yield from wait_until(lambda: (lambda q: q is not None
                                               and has(q, pyatspi.STATE_FOCUSED))(query())))

    focus_window()
    if not (yield from wait_until(lambda: focused_objects() != [], 2.0)):
        key("Tab")

    # A value in every length field: Ctrl+F, "lokiec", Enter, a number, Enter.
    if not (yield from open_box()):
        report("heard", False, "Ctrl+F put the focus in no query")
        return
    type_text("lokiec")
    key("Return")
    in_field = yield from wait_until(
        lambda: (lambda f: len(f) == 1 and role(f[0]) in TEXT_ROLES
                 and name(f[0]) == "łokieć")(focused_objects()))
    report("heard", in_field, "Enter on \"lokiec\" went to \"%s\""
           % ", ".join(name(n) for n in focused_objects()))
    type_text("160934")
    key("Return")

    # heard: the count as it changes, the first result on Down.
    if not (yield from open_box()):
        report("heard", False, "Ctrl+F put the focus in no query")
        return
    del notices[:]
    type_text("lokiec")
    said = yield from wait_until(lambda: ("1 wynik", True) in notices)
    report("heard", said, "typing \"lokiec\", the notifications shown: %s"
           % [n for n, shown in notices if shown])

    # text: the whole tree with the box open.
    if not (yield from every_text_answers(app, "the find box open")):
        return

    del focuses[:]
    key("Down")
    first_result = yield from wait_until(
        lambda: focuses and focuses[-1][:2] == (pyatspi.ROLE_LIST_ITEM, "łokieć, Długość"))
    report("heard", first_result, "Down: the focus heard %s"
           % ["%s \"%s\"" % (rname(f[0]), f[1]) for f in focuses])
    key("Up")
    back = yield from wait_until(lambda: query() is not None and has(query(), pyatspi.STATE_FOCUSED))
    if back:
        text = query().queryText()
        count = text.characterCount
        runs = {tuple(text.getAttributeRun(o, False)[1:]) for o in range(count + 1)}
        report("heard", text.getText(0, -1) == "lokiec" and runs == {(0, count)},
               "Up: back in the query \"%s\", attribute runs %s" % (text.getText(0, -1), runs))
    else:
        report("heard", False, "Up from the first result did not go back to the query")

    # No result: Down and Return say so.
    key("ctrl+a")
    type_text("qqqzz")
    yield from wait_until(lambda: ("Brak wyników", True) in notices)
    for press in ("Down", "Return"):
        del notices[:]
        key(press)
        said = yield from wait_until(lambda: ("Brak wyników", True) in notices)
        report("heard", said, "%s with no result: the notifications shown %s" % (press, notices))

    def box_closed(how):
        closed = yield from wait_until(lambda: query() is None)
        if not closed:
            report("focus", False, "%s: the find box stayed open" % how)
        return closed

    # focus: the box closed with Escape, with Enter, and by a click elsewhere.
    key("Escape")
    if (yield from box_closed("Escape")):
        yield from focus_is_kept("the find box closed with Escape")

    if (yield from open_box()):
        key("ctrl+a")
        type_text("kWh")
        yield from wait_until(lambda: ("1 wynik", True) in notices)
        key("Down")
        yield from wait_until(lambda: focuses and focuses[-1][0] == pyatspi.ROLE_LIST_ITEM)
        key("Return")
        if (yield from box_closed("Enter")):
            yield from focus_is_kept("the find box closed with Enter on \"kWh\"")

    # Alt alone gives the menu bar the keyboard; Ctrl+PgDown turns the page under it; Escape.
    key("alt")
    in_menu = yield from wait_until(
        lambda: focuses and focuses[-1][0] == pyatspi.ROLE_MENU_ITEM)
    report("focus", in_menu, "Alt alone: the focus heard %s"
           % ("%s \"%s\"" % (rname(focuses[-1][0]), focuses[-1][1]) if focuses else "none"))
    key("ctrl+Next")
    key("Escape")
    left = yield from wait_until(lambda: not any(role(n) == pyatspi.ROLE_MENU_ITEM
                                                 for n in focused_objects()), pause=0.2)
    report("focus", left, "Escape %s the menu bar" % ("left" if left else "did not leave"))
    yield from focus_is_kept("Alt, Ctrl+PgDown, Escape")

    if (yield from open_box()):
        box = parent(query())
        box_rect = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

        def outside(n):
            r = n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return r.width > 0 and (r.y > box_rect.y + box_rect.height or r.x > box_rect.x +
                                    box_rect.width or r.x + r.width < box_rect.x)

        target = None
        for n in walk(app):
            if role(n) in TEXT_ROLES and name(n) != "Szukaj jednostki" \
                    and has(n, pyatspi.STATE_SHOWING) and has(n, pyatspi.STATE_VISIBLE) \
                    and outside(n):
                target = n
                break
        if target is None:
            report("focus", False, "no field in sight outside the find box to click")
        else:
            r = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(r.x + r.width // 2),
                            str(r.y + r.height // 2), "click", "1"], check=True)
            if (yield from box_closed("a click")):
                yield from focus_is_kept("the find box closed by a click into \"%s\""
                                         % name(target))

    # copy: Shift+F10 opens the field's menu at its first item; Ctrl+Shift+C says what it copied.
    del focuses[:]
    key("shift+F10")
    item = None

    # The menu is found by its first item, which takes the focus as it opens.
    def copy_item():
        nonlocal item
        if not focuses or focuses[-1][0] != pyatspi.ROLE_MENU_ITEM:
            return False
        menu = parent(focuses[-1][2])
        item = next((n for n in walk(menu) if role(n) == pyatspi.ROLE_MENU_ITEM
                     and name(n).startswith("Kopiuj całą grupę")), None)
        return item is not None

    if not (yield from wait_until(copy_item)):
        report("copy", False, "Shift+F10 opened no menu with \"Kopiuj całą grupę\"; the focus "
               "heard %s" % ["%s \"%s\"" % (rname(f[0]), f[1]) for f in focuses])
    else:
        report("copy", name(item) == "Kopiuj całą grupę\tCtrl+Shift+C",
               "Shift+F10: the menu opened at \"%s\", its item \"%s\""
               % (focuses[0][1], name(item)))
        key("Escape")

    del notices[:]
    key("ctrl+shift+c")
    copied = yield from wait_until(
        lambda: any(shown and n.startswith("Skopiowano ") for n, shown in notices))
    report("copy", copied, "Ctrl+Shift+C: the notifications shown %s" % notices)

    # text: the whole tree once more, with Help open over the window.
    item = first(pyatspi.ROLE_MENU_ITEM, "Pomoc", showing=False)
    if item is None:
        report("text", False, "no menu item \"Pomoc\"")
        return
    item.queryAction().doAction(0)

    def help_window():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and name(w) == "Pomoc dla Miarowid" and has(w, pyatspi.STATE_SHOWING):
                return w
        return None

    if not (yield from wait_until(lambda: help_window() is not None)):
        report("text", False, "Help did not open")
        return
    if not (yield from every_text_answers(app, "Help open")):
        return
    helps = [n for n, _ in text_objects(help_window())]
    report("text", len(helps) > 0, "Help holds %d Text objects" % len(helps))
    found = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Pomoc dla Miarowid$"],
        capture_output=True, text=True, timeout=WAIT).stdout.split()
    if found:
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], timeout=WAIT)
    key("Escape")
    closed = yield from wait_until(lambda: help_window() is None)
    report("text", closed, "Help %s with Escape" % ("closed" if closed else "stayed open"))


if __name__ == "__main__":
    sys.exit(main(find_steps))
