#!/usr/bin/python3
"""Start-up beside a hung accessibility stack, in a private session bus of its own.

The accessibility bus and its registry are started as a desktop starts them; then one of them is
stopped (SIGSTOP: there, but answering nothing) or none, and the program is started with its
accessibility bridge on. Checks:

  mapped   the window is mapped;
  ping     the window answers the window manager's _NET_WM_PING (sent as a window manager sends
           it, answered from the program's event loop): the state "ping answered" is waited for,
           for less than D-Bus's 25 s call timeout, so a program held up by a call of its bridge
           fails, and the time it took is printed;
  bridge   with nothing stopped, the program comes up on the accessibility bus all the same; with
           --then-resume, the stopped one goes on once the window has answered, and the program
           comes up on the accessibility bus then.

Usage: atspi_start.py PATH/TO/miarowid --stop registry|bus|nothing [--then-resume]
Run through atspi_real_window.sh --client atspi_start.py, which gives it its display and bus.
"""
import argparse
import ctypes
import os
import signal
import subprocess
import sys
import time

from gi.repository import Gio, GLib

# Generous for a loaded machine, and below the 25 s that one unanswered call of the bridge takes.
LIMIT = 15.0

failures = []


def report(check, ok, message):
    print(("ok   " if ok else "FAIL ") + check + ": " + message, flush=True)
    if not ok:
        failures.append(check)


def call(bus, name, path, interface, member, args=None, reply=None):
    return bus.call_sync(name, path, interface, member, args, reply and GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 20000, None).unpack()


def children(pid):
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            return [int(p) for p in f.read().split()]
    except OSError:
        return []


class Pinger:
    """A window manager's ping over libxcb: sent to the window, the answer read off the root."""

    def __init__(self):
        self.xcb = ctypes.CDLL("libxcb.so.1")
        self.libc = ctypes.CDLL(None)
        x = self.xcb
        x.xcb_connect.restype = ctypes.c_void_p
        x.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
        x.xcb_get_setup.restype = ctypes.c_void_p
        x.xcb_get_setup.argtypes = [ctypes.c_void_p]

        class ScreenIterator(ctypes.Structure):
            _fields_ = [("data", ctypes.POINTER(ctypes.c_uint32)), ("rem", ctypes.c_int),
                        ("index", ctypes.c_int)]

        x.xcb_setup_roots_iterator.restype = ScreenIterator
        x.xcb_setup_roots_iterator.argtypes = [ctypes.c_void_p]
        x.xcb_intern_atom.restype = ctypes.c_uint
        x.xcb_intern_atom.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint16,
                                      ctypes.c_char_p]
        x.xcb_intern_atom_reply.restype = ctypes.POINTER(ctypes.c_uint32)
        x.xcb_intern_atom_reply.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_void_p]
        x.xcb_change_window_attributes.argtypes = [ctypes.c_void_p, ctypes.c_uint32,
                                                   ctypes.c_uint32,
                                                   ctypes.POINTER(ctypes.c_uint32)]
        x.xcb_send_event.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32,
                                     ctypes.c_uint32, ctypes.c_char_p]
        x.xcb_flush.argtypes = [ctypes.c_void_p]
        x.xcb_poll_for_event.restype = ctypes.POINTER(ctypes.c_uint8 * 32)
        x.xcb_poll_for_event.argtypes = [ctypes.c_void_p]
        self.libc.free.argtypes = [ctypes.c_void_p]

        self.conn = x.xcb_connect(None, None)
        self.root = x.xcb_setup_roots_iterator(x.xcb_get_setup(self.conn)).data[0]
        self.protocols = self.atom(b"WM_PROTOCOLS")
        self.ping = self.atom(b"_NET_WM_PING")
        # Qt answers to the root with the structure-notify and substructure-redirect masks; the
        # first is open to any client (the second is the window manager's alone).
        structure_notify = ctypes.c_uint32(1 << 17)
        x.xcb_change_window_attributes(self.conn, self.root, 1 << 11,
                                       ctypes.byref(structure_notify))
        x.xcb_flush(self.conn)

    def atom(self, name):
        cookie = self.xcb.xcb_intern_atom(self.conn, 0, len(name), name)
        reply = self.xcb.xcb_intern_atom_reply(self.conn, cookie, None)
        value = reply[2]
        self.libc.free(reply)
        return value

    def send(self, window, token):
        import struct
        event = struct.pack("=BBHII5I", 33, 32, 0, window, self.protocols, self.ping, token,
                            window, 0, 0)
        self.xcb.xcb_send_event(self.conn, 0, window, 0, event)
        self.xcb.xcb_flush(self.conn)

    def answered(self, token):
        import struct
        while True:
            event = self.xcb.xcb_poll_for_event(self.conn)
            if not event:
                return False
            raw = bytes(event.contents)
            self.libc.free(event)
            kind, _, _, _, atom, data0, data1 = struct.unpack("=BBHIIII", raw[:20])
            if kind & 0x7f == 33 and atom == self.protocols and data0 == self.ping \
                    and data1 == token:
                return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--stop", choices=("registry", "bus", "nothing"), required=True)
    parser.add_argument("--then-resume", action="store_true",
                        help="once the window has answered, let the stopped one go on")
    args = parser.parse_args()

    # The accessibility bus and its registry, started by asking for them as a client does.
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    (address,) = call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                      reply="(s)")
    a11y = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    call(a11y, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
         "GetRegisteredEvents")

    def pid_of(bus, name):
        return call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                    "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)), "(u)")[0]

    stopped = None
    if args.stop == "registry":
        stopped = pid_of(a11y, "org.a11y.atspi.Registry")
    elif args.stop == "bus":
        # The accessibility bus is the launcher's own dbus-daemon.
        launcher = pid_of(session, "org.a11y.Bus")
        daemons = [p for p in children(launcher)
                   if os.path.basename(os.readlink("/proc/%d/exe" % p)) == "dbus-daemon"]
        if not daemons:
            report("start", False, "no dbus-daemon under the launcher %d" % launcher)
            return 1
        stopped = daemons[0]
    if stopped:
        os.kill(stopped, signal.SIGSTOP)

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    pinger = Pinger()
    started = time.monotonic()
    # A program built for another machine runs under the cross-build's emulator.
    emulator = [os.environ["MIAROWID_EMULATOR"]] if os.environ.get("MIAROWID_EMULATOR") else []
    program = None
    try:
        program = subprocess.Popen(emulator + [args.program], env=env)
        try:
            found = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Miarowid$"],
                capture_output=True, text=True, timeout=LIMIT).stdout.split()
        except subprocess.TimeoutExpired:
            found = []
        mapped = time.monotonic()
        report("mapped", bool(found), "%s stopped: the window %s after %.2f s"
               % (args.stop, "mapped" if found else "not mapped", mapped - started))
        if found:
            window = int(found[0])
            token = 4242
            pinger.send(window, token)
            answered = False
            while time.monotonic() - mapped < LIMIT:
                if pinger.answered(token):
                    answered = True
                    break
                time.sleep(0.01)
            report("ping", answered, "%s stopped: %s %.2f s after the window was found mapped"
                   % (args.stop, "ping answered" if answered else "no answer to the ping",
                      time.monotonic() - mapped))

        if stopped and args.then_resume:
            os.kill(stopped, signal.SIGCONT)
            stopped = None
        if args.stop == "nothing" or args.then_resume:
            # The program's own connection on the accessibility bus, once its bridge is up.
            deadline = time.monotonic() + LIMIT
            on_bus = False
            while not on_bus and time.monotonic() < deadline:
                (names,) = call(a11y, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus", "ListNames", reply="(as)")
                for n in names:
                    if n.startswith(":"):
                        try:
                            if pid_of(a11y, n) == program.pid:
                                on_bus = True
                        except GLib.Error:
                            pass
                time.sleep(0.1)
            report("bridge", on_bus, "the program %s on the accessibility bus"
                   % ("came up" if on_bus else "never came up"))
            # And a screen reader finds it there: the registry lists it on the desktop. (Asked
            # only now: a client asks the accessibility bus as it is imported.)
            import gi
            gi.require_version("Atspi", "2.0")
            from gi.repository import Atspi
            Atspi.set_timeout(4000, 15000)
            listed = False
            while on_bus and not listed and time.monotonic() < deadline + LIMIT:
                desktop = Atspi.get_desktop(0)
                for i in range(desktop.get_child_count()):
                    child = desktop.get_child_at_index(i)
                    try:
                        if child is not None and child.get_name().lower() == "miarowid":
                            listed = True
                    except GLib.Error:
                        pass
                time.sleep(0.1)
            report("bridge", listed, "the registry %s the program on the desktop"
                   % ("lists" if listed else "does not list"))
    finally:
        if stopped:
            os.kill(stopped, signal.SIGCONT)
        if program:
            program.terminate()
            try:
                program.wait(20)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()

    print("all checks passed" if not failures else "some checks failed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
