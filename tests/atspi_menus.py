#!/usr/bin/python3
"""A line edit's context menu from the keyboard, and the notices, as a screen reader meets them.

Started before the program, like atspi_client.py (whose listening, event loop and reporting it
shares), it drives the real window with real X key events and checks, from the AT-SPI events
heard (never from a screen reader's words):

  menus    in a unit field and in the find box's query, Shift+F10 and the Menu key open the menu
           at its first item, and Escape closes it: from the key to a later key's caret event, the
           last focus event heard is the field's (the query's) own, and no window:activate or
           window:deactivate comes at all, on the way in or out; the open menu's parent is the
           field (the query), whose ancestors lead to the frame;
  findbox  the find box stays open, its query focused, after Shift+F10, Down, Escape; and after
           "Wklej" chosen from the query's menu, which pastes into the query at its cursor;
  hint     the box opened on an empty query shows no notice before the first letter (the query's
           description asks for a name);
  notices  a query typed letter by letter shows the count's notice once per distinct count, and
           typed fast, the last one shown is the count of the whole query;
  pages    Ctrl+Tab in the query, and Ctrl+PgDown with the menu bar open, turn the page and name
           it in a notice.

Usage: atspi_menus.py PATH/TO/miarowid [--expect-failure CHECK ...]
"""
import subprocess
import sys
import time

from atspi_client import (WAIT, TEXT_ROLES, has, key, main, name, report, role, type_text,
                          walk)
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

NOTICE_ROLES = (pyatspi.ROLE_NOTIFICATION,)
# A query of 15 letters whose prefixes find different counts, some repeated.
QUERY = "kilogramosiłowy"

events = []  # (type, source, detail1, any_data) of everything listened to, in order


def hear(event):
    said = event.any_data
    # A notice's name as the event reaches the listener, as a screen reader reads it.
    if event.type == "object:state-changed:showing" and event.detail1 == 1 \
            and role(event.source) in NOTICE_ROLES:
        said = "notice:" + fresh_name(event.source)
    elif event.type == "object:announcement":
        said = "notice:" + str(event.any_data)
    events.append((event.type, event.source, event.detail1, said))


def rname(r):
    return r.value_nick if hasattr(r, "value_nick") else str(r)


def describe(node):
    return "%s \"%s\"" % (rname(role(node)), name(node)) if node is not None else "nothing"


def is_focus(kind, detail):
    return kind.startswith("focus") or (kind == "object:state-changed:focused" and detail == 1)


def menu_steps(app, args):
    for kind in ("window:", "focus:", "object:state-changed:focused",
                 "object:state-changed:showing", "object:text-caret-moved",
                 "object:text-changed", "object:announcement"):
        pyatspi.Registry.registerEventListener(hear, kind)

    def wait_until(condition, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                return False
            yield 0.05
        return True

    def first(wanted_role, wanted_name=None):
        for n in walk(app):
            if role(n) == wanted_role and (wanted_name is None or name(n) == wanted_name) \
                    and has(n, pyatspi.STATE_SHOWING):
                return n
        return None

    def query():
        return first(pyatspi.ROLE_ENTRY, "Szukaj jednostki") \
            or first(pyatspi.ROLE_TEXT, "Szukaj jednostki")

    def last_focus(since):
        for kind, source, detail, _ in reversed(events[since:]):
            if is_focus(kind, detail):
                return source
        return None

    def caret_moved(edit, since):
        return any(kind == "object:text-caret-moved" and source == edit
                   for kind, source, _, _ in events[since:])

    def text_of(edit):
        try:
            return edit.queryText().getText(0, -1)
        except GLib.Error:
            return None

    window = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Miarowid$"],
        check=True, capture_output=True, text=True, timeout=WAIT).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=WAIT)
    tabs = {}

    def tabs_focused():
        for n in walk(app):
            if role(n) == pyatspi.ROLE_PAGE_TAB_LIST and has(n, pyatspi.STATE_FOCUSED):
                tabs["list"] = n
                return True
        return False

    if not (yield from wait_until(tabs_focused, 2.0)):
        key("Tab")
        if not (yield from wait_until(tabs_focused)):
            report("menus", False, "Tab did not give the tabs the focus")
            return

    # A value in the first field of the first page.
    key("Down")
    found = {}

    def in_field():
        f = last_focus(0)
        if f is not None and role(f) in TEXT_ROLES and has(f, pyatspi.STATE_FOCUSED):
            found["field"] = f
            return True
        return False

    if not (yield from wait_until(in_field)):
        report("menus", False, "Down on the tabs put the focus in no field")
        return
    field = found["field"]
    type_text("5")
    yield from wait_until(lambda: text_of(field) == "5")

    def menu_and_escape(edit, where, open_key, move=None):
        """The menu opened from the keyboard and closed with Escape; a caret move after it
        marks the end of what the closing told."""
        since = len(events)
        key(open_key)
        opened = yield from wait_until(lambda: (lambda f: f is not None and role(f) ==
                                                pyatspi.ROLE_MENU_ITEM)(last_focus(since)))
        if not opened:
            report("menus", False, "%s, %s: no menu item took the focus; heard %s"
                   % (where, open_key, describe(last_focus(since))))
            return False
        item = last_focus(since)
        at_item = name(item)
        # The menu's parent chain, asked while it is open: the field (the query) it was opened
        # for, then the field's own ancestors up to the frame, as a native menu's. A popup parented
        # to the application instead gives a reader, as the focus goes back, a frame that the
        # item did not share with the field, which it speaks as new context.
        chain = []
        node = item.parent
        while node is not None and role(node) != pyatspi.ROLE_APPLICATION and len(chain) < 40:
            chain.append(node)
            node = node.parent
        report("menus", len(chain) > 1 and role(chain[0]) == pyatspi.ROLE_POPUP_MENU
               and chain[1] == edit,
               "%s, %s: the item's parents %s" % (where, open_key,
                                                    " < ".join(describe(n) for n in chain)))
        if move:
            key(move)
        key("Escape")
        marker = len(events)
        yield from wait_until(lambda: has(edit, pyatspi.STATE_FOCUSED))
        # The caret moved by the next key is told after everything the closing told.
        key("End" if edit.queryText().caretOffset == 0 else "Home")
        yield from wait_until(lambda: caret_moved(edit, marker))
        windows = [(kind, name(source)) for kind, source, _, _ in events[since:]
                   if kind.startswith("window:")]
        heard = last_focus(since)
        report("menus", heard == edit and not windows,
               "%s, %s%s, Escape: the menu opened at \"%s\"; the last focus heard %s; "
               "window events %s" % (where, open_key, ", " + move if move else "", at_item,
                                     describe(heard), windows or "none"))
        return True

    for open_key in ("shift+F10", "Menu"):
        yield from menu_and_escape(field, "in the field \"%s\"" % name(field), open_key)

    # The find box's query.
    key("ctrl+f")
    if not (yield from wait_until(lambda: query() is not None
                                  and has(query(), pyatspi.STATE_FOCUSED))):
        report("findbox", False, "Ctrl+F put the focus in no query")
        return
    edit = query()
    type_text("kg")
    yield from wait_until(lambda: text_of(edit) == "kg")
    for open_key in ("shift+F10", "Menu"):
        yield from menu_and_escape(edit, "in the query", open_key)

    def box_kept(how):
        kept = yield from wait_until(lambda: query() == edit and has(edit, pyatspi.STATE_FOCUSED))
        report("findbox", kept, "%s: the find box %s, its query %s" % (
            how, "open" if query() is not None else "closed",
            "focused" if has(edit, pyatspi.STATE_FOCUSED) else "not focused"))
        return kept

    if (yield from menu_and_escape(edit, "in the query", "shift+F10", "Down")):
        yield from box_kept("Shift+F10, Down, Escape")

    # "Wklej" from the query's menu: "kg" on the clipboard, the query cut to "k" with its cursor
    # at the start; the paste gives "kgk" there, where one into the hidden box would give "kkg".
    key("ctrl+a", "ctrl+c", "End", "BackSpace", "Home")
    yield from wait_until(lambda: text_of(edit) == "k" and edit.queryText().caretOffset == 0)
    since = len(events)
    key("shift+F10")
    item = {}

    def at_paste():
        f = last_focus(since)
        if f is not None and role(f) == pyatspi.ROLE_MENU_ITEM and name(f).startswith("Wklej"):
            item["paste"] = f
            return True
        return False

    if not (yield from wait_until(lambda: (lambda f: f is not None and role(f) ==
                                           pyatspi.ROLE_MENU_ITEM)(last_focus(since)))):
        report("findbox", False, "Shift+F10 in the query opened no menu")
        return
    for _ in range(12):
        if at_paste():
            break
        key("Down")
        yield from wait_until(at_paste, 1.0)
    if "paste" not in item:
        report("findbox", False, "no \"Wklej\" in the query's menu")
        return
    key("Return")
    pasted = yield from wait_until(lambda: text_of(edit) == "kgk")
    report("findbox", pasted, "\"Wklej\": the query holds \"%s\"" % text_of(edit))
    yield from box_kept("\"Wklej\" chosen")

    # notices: the query typed a letter at a time, each letter's events all heard (a caret move
    # after it marks their end) before the next letter; the notice's name is read as its event
    # is heard, which is then the count of the letters typed.
    def notices_since(since):
        return [said for kind, _, detail, said in events[since:]
                if (kind == "object:announcement"
                    or (kind == "object:state-changed:showing" and detail == 1))
                and isinstance(said, str) and said.startswith("notice:")]

    def after_keys(keys):
        since = len(events)
        if keys:
            key(*keys)
        key("Left")
        yield from wait_until(lambda: caret_moved(edit, since))
        key("End")
        return since

    # hint: the box opened on an empty query asks for a name once, by the query's description;
    # the notice says nothing until the first letter, whose insertion is told before its count.
    yield from after_keys(["ctrl+a", "BackSpace"])
    key("Escape")
    yield from wait_until(lambda: query() is None)
    since = len(events)
    key("ctrl+f")
    yield from wait_until(lambda: query() == edit and has(edit, pyatspi.STATE_FOCUSED))
    type_text(QUERY[0])
    yield from wait_until(lambda: any(kind.startswith("object:text-changed:insert")
                                      and source == edit for kind, source, _, _ in events[since:]))
    inserted = next(i for i, (kind, source, _, _) in enumerate(events) if i >= since
                    and kind.startswith("object:text-changed:insert") and source == edit)
    early = [n for kind, _, detail, n in events[since:inserted]
                                        if isinstance(n, str) and n.startswith("notice:")]
    report("hint", not early, "Ctrl+F on an empty query: the notices before the first letter %s"
           % (early or "none"))
    yield from after_keys(["BackSpace"])
    # The count's notice: the box's last child, under its list.
    box = edit.parent
    notice = box.getChildAtIndex(box.childCount - 1)
    before = fresh_name(notice)
    wrong = []
    distinct = []
    for i, letter in enumerate(QUERY):
        since = yield from after_keys([letter if letter.isascii() else "lstroke"])
        now = fresh_name(notice)
        heard = [n[len("notice:"):] for n in notices_since(since)]
        expected = [now] if now != before else []
        if now != before:
            distinct.append(now)
        if heard != expected:
            wrong.append("\"%s\": heard %s, the count went from \"%s\" to \"%s\""
                         % (QUERY[:i + 1], heard, before, now))
        before = now
    report("notices", text_of(edit) == QUERY and not wrong,
           "\"%s\" a letter at a time: %d distinct counts %s, each heard once%s"
           % (text_of(edit), len(distinct), distinct, "; " + "; ".join(wrong) if wrong else ""))

    # Typed fast: the last count heard is the count of the whole query.
    yield from after_keys(["ctrl+a", "BackSpace"])
    since = len(events)
    type_text(QUERY)
    yield from wait_until(lambda: text_of(edit) == QUERY)
    yield from after_keys([])
    heard = [n[len("notice:"):] for n in notices_since(since)]
    final = fresh_name(notice)
    report("notices", bool(heard) and heard[-1] == final,
           "\"%s\" typed fast: heard %s, the count of the whole query \"%s\""
           % (QUERY, heard, final))

    # pages: a page key from the query and from the menu bar, where the focus stays, names the
    # page turned to in a notice.
    def selected_page():
        return next((name(t) for t in (tabs["list"].getChildAtIndex(i)
                                       for i in range(tabs["list"].childCount))
                     if has(t, pyatspi.STATE_SELECTED)), None)

    for where, keys in (("in the query", ["ctrl+Tab"]), ("with the menu bar open",
                                                          ["alt", "ctrl+Next"])):
        before = selected_page()
        since = len(events)
        key(*keys)
        turned = yield from wait_until(lambda: selected_page() != before)
        said = yield from wait_until(lambda: "notice:%s" % selected_page()
                                     in notices_since(since))
        report("pages", turned and said, "%s, %s: the page %s -> %s; the notices %s"
               % (where, "+".join(keys), before, selected_page(),
                  [n[len("notice:"):] for n in notices_since(since)]))
    key("Escape")


def fresh_name(node):
    try:
        node.clear_cache()
    except (GLib.Error, AttributeError):
        pass
    return name(node)


if __name__ == "__main__":
    sys.exit(main(menu_steps))
