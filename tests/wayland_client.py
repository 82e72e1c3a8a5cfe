#!/usr/bin/python3
"""The real window under Wayland, seen over AT-SPI and driven by real key presses.

Started by wayland_real_window.sh inside a private session bus, with WAYLAND_DISPLAY naming a
weston whose only seat is an RDP client on a virtual X display (DISPLAY), where xdotool types.
It starts the program as a Wayland client, with the client side of the protocol logged, and
checks:

  start     the window comes up and has the keyboard;
  commit    Ctrl+Tab turns to the second page, Down enters its first field, a number and Enter
            rewrite the page's other fields;
  dialogs   Alt+P opens Help and Escape closes it; Alt+O opens About and Enter closes it;
            both name the main window as their parent;
  keys      keys sent the moment a dialog has closed reach the main window: a new value typed
            and committed, and Alt+O right after Help;
  size      every window tells the compositor a minimum size equal to its maximum, and the
            maximise button of the decoration leaves the main window as it is and the program
            running;
  quit      Alt+Z ends the program with status 0.

Each step waits for a state the program reports (a page selected, a field's text, a window shown
or gone), never for a fixed time. Usage: wayland_client.py PATH/TO/miarowid LOG
"""
import os
import re
import subprocess
import sys
import time

import gi

# The screenshots come from the X display the RDP client draws on, not from weston.
os.environ["GDK_BACKEND"] = "x11"
gi.require_version("Atspi", "2.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Atspi, Gdk, GLib  # noqa: E402
import pyatspi  # noqa: E402

WAIT = 20.0  # seconds; generous, for a loaded machine
TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
# The second page and two of its fields: 1 m² is 0.01 a.
PAGE = "Powierzchnia"
SQUARE_METRE = "metr kw. [m²]"
ARE = "ar [a]"
HELP = "Pomoc dla Miarowid"
ABOUT = "O programie Miarowid"

failures = []
# What a call to a program that has gone away raises.
GONE = (GLib.Error, NotImplementedError)


def report(check, ok, message):
    print(("ok   " if ok else "FAIL ") + check + ": " + message, flush=True)
    if not ok:
        failures.append(check)
    return ok


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True, timeout=WAIT)


def wait_until(condition, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while True:
        try:
            if condition():
                return True
        except GONE:
            pass
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)


def safe(getter, default=None):
    try:
        return getter()
    except GONE:
        return default


def has(node, state):
    return bool(safe(lambda: node.getState().contains(state), False))


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(safe(lambda: node.childCount, 0)):
        yield from walk(safe(lambda: node.getChildAtIndex(i)), depth + 1)


def find(root, role, name):
    for n in walk(root):
        if safe(lambda: n.getRole()) in role and safe(lambda: n.name, "") == name:
            return n
    return None


def text_of(node):
    return safe(lambda: node.queryText().getText(0, -1), "")


def windows(app):
    """The program's windows on the screen, by name."""
    shown = {}
    for i in range(safe(lambda: app.childCount, 0)):
        w = safe(lambda: app.getChildAtIndex(i))
        if w is not None and has(w, pyatspi.STATE_SHOWING):
            shown[safe(lambda: w.name, "")] = w
    return shown


def shown(app, title):
    return any(name.startswith(title) for name in windows(app))


def screenshot():
    root = Gdk.get_default_root_window()
    return Gdk.pixbuf_get_from_window(root, 0, 0, root.get_width(), root.get_height())


def aqua_box(pixbuf):
    """The main window's aqua panel on the screen: (left, top, right, bottom), or None."""
    width, height = pixbuf.get_width(), pixbuf.get_height()
    stride, channels = pixbuf.get_rowstride(), pixbuf.get_n_channels()
    pixels = pixbuf.get_pixels()
    box = None
    for y in range(0, height, 2):
        row = y * stride
        xs = [x for x in range(0, width, 2)
              if pixels[row + x * channels:row + x * channels + 3] == b"\x00\xff\xff"]
        if xs:
            l, t, r, b = box or (xs[0], y, xs[-1], y)
            box = (min(l, xs[0]), t, max(r, xs[-1]), y)
    return box


def commit(field, are, digits, check):
    """Selects the field's text, types DIGITS and Enter, at once; the are field must follow."""
    expected = "0.0%s" % digits
    key("ctrl+a", *digits, "Return")
    ok = wait_until(lambda: text_of(field) == digits and text_of(are) == expected, 5.0)
    return report(check, ok, "%s: \"%s\" in %s, \"%s\" in %s (expected \"%s\")"
                  % ("arrived" if ok else "lost", text_of(field), SQUARE_METRE, text_of(are),
                     ARE, expected))


def steps(app, program):
    if not wait_until(lambda: shown(app, "Miarowid")):
        report("start", False, "the main window did not show")
        return
    main = windows(app)["Miarowid"]
    if not report("start", wait_until(lambda: has(main, pyatspi.STATE_ACTIVE)),
                  "the main window is active"):
        return

    # commit: to the second page, into its first field, a value.
    key("ctrl+Tab")
    tab = {}
    if not report("commit", wait_until(lambda: tab.setdefault(
            "tab", find(app, (pyatspi.ROLE_PAGE_TAB,), PAGE)) is not None
            and has(tab["tab"], pyatspi.STATE_SELECTED)), "Ctrl+Tab selected \"%s\"" % PAGE):
        return
    fields = {}

    def located():
        fields["m2"] = fields.get("m2") or find(app, TEXT_ROLES, SQUARE_METRE)
        fields["a"] = fields.get("a") or find(app, TEXT_ROLES, ARE)
        return fields["m2"] is not None and fields["a"] is not None

    if not report("commit", wait_until(located), "the page's fields are seen"):
        return
    m2, are = fields["m2"], fields["a"]
    key("Down")
    if not report("commit", wait_until(lambda: has(m2, pyatspi.STATE_FOCUSED)),
                  "Down entered \"%s\"" % SQUARE_METRE):
        return
    key("5", "Return")
    report("commit", wait_until(lambda: text_of(are) == "0.05"),
           "5 and Enter: \"%s\" shows \"%s\"" % (ARE, text_of(are)))

    # dialogs and keys: Help, then About right after it, then a value right after About.
    key("alt+p")
    if not report("dialogs", wait_until(lambda: shown(app, HELP)), "Alt+P opened Help"):
        return
    key("Escape")
    report("dialogs", wait_until(lambda: not shown(app, HELP)), "Escape closed Help")
    key("alt+o")
    if report("keys", wait_until(lambda: shown(app, ABOUT), 5.0),
              "Alt+O the moment Help closed opened About"):
        key("Return")
        report("dialogs", wait_until(lambda: not shown(app, ABOUT)), "Enter closed About")
        commit(m2, are, "4", "keys")

    key("alt+p")
    if report("dialogs", wait_until(lambda: shown(app, HELP)), "Alt+P opened Help again"):
        key("Escape")
        if report("dialogs", wait_until(lambda: not shown(app, HELP)), "Escape closed Help"):
            commit(m2, are, "7", "keys")

    # size: the maximise button sits at a fixed place on the decoration Qt draws, measured
    # from the panel's top right corner: half its title bar and the menu bar above the panel,
    # two buttons and their margins from the right.
    box = aqua_box(screenshot())
    if not report("size", box is not None, "the main window's panel is on the screen at %s"
                  % (box,)):
        return
    left, top, right, bottom = box
    subprocess.run(["xdotool", "mousemove", str(right - 38), str(top - 34), "click", "1"],
                   check=True, timeout=WAIT)
    # The program answers the click, then is asked for proof it still runs: a value committed.
    commit(m2, are, "9", "size")
    # The screen as the RDP client last drew it may still be mid-update: the panel is looked
    # for until it has its old size again, or the wait runs out with the last one seen.
    seen = {"after": None}

    def same_size():
        after = seen["after"] = aqua_box(screenshot())
        return (after is not None and after[2] - after[0] == right - left
                and after[3] - after[1] == bottom - top)

    kept = wait_until(same_size, 5.0)
    report("size", program.poll() is None and kept,
           "after the maximise button the program %s, its panel %s, before %s"
           % ("runs" if program.poll() is None else "has ended", seen["after"], box))

    # quit: Alt+Z ends the program, cleanly.
    key("alt+z")
    try:
        code = program.wait(WAIT)
    except subprocess.TimeoutExpired:
        code = None
    report("quit", code == 0, "Alt+Z: the program ended with status %s" % code)


def check_log(log):
    """What the program told the compositor, from its protocol log (WAYLAND_DEBUG=client).
    An object is interface@id in libwayland 1.21 (Debian 12), interface#id in 1.23 (Debian 13)."""
    toplevels, current = [], {}
    maximised, errors, requests = set(), [], []
    for line in open(log, encoding="utf-8", errors="replace"):
        m = re.search(r"-> xdg_surface[@#]\d+\.get_toplevel\(new id xdg_toplevel[@#](\d+)\)", line)
        if m:
            current[m.group(1)] = {"id": "xdg_toplevel@" + m.group(1)}
            toplevels.append(current[m.group(1)])
            continue
        m = re.search(r"-> xdg_toplevel[@#](\d+)\.(set_min_size|set_max_size|set_title|set_parent)\((.*)\)",
                      line)
        if m and m.group(1) in current:
            current[m.group(1)][m.group(2)] = re.sub(r"^xdg_toplevel#", "xdg_toplevel@", m.group(3))
        m = re.search(r"xdg_toplevel[@#]\d+\.configure\(\d+, \d+, array\[(\d+)\]\)", line)
        if m:
            maximised.add(int(m.group(1)))
        if "wl_display@1.error(" in line or "wl_display#1.error(" in line:
            errors.append(line.strip())
        if re.search(r"-> xdg_toplevel[@#]\d+\.(set|unset)_maximized\(\)", line):
            requests.append(line.split(".")[-1].split("(")[0])
    main = next((w["id"] for w in toplevels if w.get("set_title") == '"Miarowid"'), None)
    titles = set()
    for w in toplevels:
        title = w.get("set_title", "?")
        if title in titles:
            continue
        titles.add(title)
        report("size", w.get("set_min_size") is not None
               and w.get("set_min_size") == w.get("set_max_size"),
               "%s: minimum size %s, maximum size %s"
               % (title, w.get("set_min_size"), w.get("set_max_size")))
        if title.strip('"') != "Miarowid":
            # A dialog names the main window as its parent, for the compositor to keep it above.
            parent = w.get("set_parent", "nil")
            report("dialogs", parent == main, "%s: parent %s, the main window %s"
                   % (title, parent, main))
    report("size", len(titles) >= 3, "%d windows named to the compositor" % len(titles))
    report("size", not errors, "protocol errors: %s" % (errors or "none"))
    # The click reached the button, and its request was taken back in the same breath.
    report("size", requests[:2] == ["set_maximized", "unset_maximized"],
           "the maximise button's requests: %s" % (requests or "none"))
    # A configure's state array holds 4 bytes a state: activated alone, or nothing, for a
    # window of fixed size; 8 or more would name the maximised state beside it.
    report("size", all(n <= 4 for n in maximised),
           "configure state arrays of %s bytes" % sorted(maximised))


def main():
    program_path, log = sys.argv[1], sys.argv[2]
    # A hung program must not hang the test: every call gives up after a few seconds.
    Atspi.set_timeout(4000, 15000)
    # No listener keeps a cache up to date here: every state is asked for when it is read.
    pyatspi.Registry.getDesktop(0).set_cache_mask(Atspi.Cache.NONE)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="wayland",
               WAYLAND_DEBUG="client")
    del env["GDK_BACKEND"]
    # Qt's Wayland plugin leaves some of its connection's objects and its keyboard tables
    # (libwayland-client, libxkbcommon) to the end of the process; the leak check of our own
    # code is the other tests' (offscreen and X11), so a sanitized build checks no leaks here.
    # Every other fault the sanitizers find still ends the program with a failure status.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    with open(log, "w") as err:
        # A program built for another machine runs under the build's emulator.
        emulator = [os.environ["MIAROWID_EMULATOR"]] if os.environ.get("MIAROWID_EMULATOR") else []
        program = subprocess.Popen(emulator + [program_path], env=env, stderr=err)
    try:
        app = None
        deadline = time.monotonic() + WAIT
        while app is None and time.monotonic() < deadline and program.poll() is None:
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(safe(lambda: desktop.childCount, 0)):
                a = safe(lambda: desktop.getChildAtIndex(i))
                if a is not None and safe(lambda: a.name, "").lower() == "miarowid":
                    app = a
            time.sleep(0.1)
        if report("start", app is not None, "the program is on the accessibility bus"):
            steps(app, program)
    finally:
        alive = program.poll() is None
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    report("size", alive or program.returncode == 0, "the program ran to the end")
    check_log(log)
    ok = not failures
    print("all checks passed" if ok else "some checks failed: " + ", ".join(sorted(set(failures))),
          flush=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
