#!/usr/bin/python3
"""A stand-in for the desktop portal on a private session bus, for the portal tests.

    fakeportal.py --log FILE [--picture PNG] [--refuse METHOD=CODE]... [--without INTERFACE]...

Answers Screenshot, RemoteDesktop (with ScreenCast for its stream) and GlobalShortcuts, and
writes each call, with its arguments, as one JSON line to the log. Screenshot answers with a
copy of PNG (or, with --grim, grim's shot of the Wayland desktop). A refused method answers its Request with CODE. Prints "ready" once the name is
owned.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
PORTAL = "org.freedesktop.portal."
VERSIONS = {"Screenshot": 2, "RemoteDesktop": 2, "ScreenCast": 4, "GlobalShortcuts": 1}


def plain(value):
    if isinstance(value, (dbus.Boolean,)):
        return bool(value)
    if isinstance(value, (dbus.Int32, dbus.UInt32, dbus.Int64, dbus.UInt64, dbus.Byte,
                          dbus.Int16, dbus.UInt16)):
        return int(value)
    if isinstance(value, dbus.Double):
        return float(value)
    if isinstance(value, (dbus.String, dbus.ObjectPath)):
        return str(value)
    if isinstance(value, dbus.Dictionary):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (dbus.Array, dbus.Struct, list, tuple)):
        return [plain(v) for v in value]
    return value


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass

    @dbus.service.method("org.freedesktop.portal.Request", in_signature="", out_signature="")
    def Close(self):
        self.remove_from_connection()


class Session(dbus.service.Object):
    def __init__(self, portal, path):
        super().__init__(portal.bus, path)
        self.portal = portal
        self.path = path

    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        self.portal.record("Session.Close", [self.path])
        self.remove_from_connection()


class ShortcutSessions(dbus.service.Object):
    """GlobalShortcuts' CreateSession: one class holds one method of a name."""

    @dbus.service.method(PORTAL + "GlobalShortcuts", in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        self.check("GlobalShortcuts")
        self.record("GlobalShortcuts.CreateSession", [options])
        path = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"),
                                     options["session_handle_token"])
        self.sessions[path] = Session(self, path)
        return self.answer(sender, options, "GlobalShortcuts.CreateSession",
                           {"session_handle": path})


class Portal(ShortcutSessions):
    def __init__(self, bus, args):
        super().__init__(bus, PATH)
        self.bus = bus
        self.args = args
        self.log = open(args.log, "a", buffering=1)
        self.refused = dict(r.split("=", 1) for r in args.refuse)
        self.without = set(args.without)
        self.sessions = {}
        self.devices = 0

    def record(self, method, arguments):
        self.log.write(json.dumps({"method": method, "args": plain(arguments)},
                                  ensure_ascii=False) + "\n")

    def check(self, interface):
        if interface in self.without:
            raise dbus.exceptions.DBusException(
                "No such interface " + PORTAL + interface,
                name="org.freedesktop.DBus.Error.UnknownInterface")

    def answer(self, sender, options, method, results):
        token = str(options.get("handle_token", "t"))
        path = "%s/request/%s/%s" % (PATH, sender[1:].replace(".", "_"), token)
        request = Request(self.bus, path)
        code = int(self.refused.get(method, "0"))

        def respond():
            request.Response(dbus.UInt32(code), dbus.Dictionary(results if code == 0 else {},
                                                                signature="sv"))
            request.remove_from_connection()
            return False

        GLib.idle_add(respond)
        return dbus.ObjectPath(path)

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss",
                         out_signature="v")
    def Get(self, interface, name):
        short = interface[len(PORTAL):] if interface.startswith(PORTAL) else interface
        self.check(short)
        if short not in VERSIONS or name != "version":
            raise dbus.exceptions.DBusException("no property",
                                                name="org.freedesktop.DBus.Error.UnknownProperty")
        return dbus.UInt32(VERSIONS[short])

    # Screenshot
    @dbus.service.method(PORTAL + "Screenshot", in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def Screenshot(self, parent, options, sender=None):
        self.check("Screenshot")
        self.record("Screenshot", [parent, options])
        results = {}
        if self.args.grim:
            fd, copy = tempfile.mkstemp(suffix=".png", dir=self.args.shots)
            os.close(fd)
            if subprocess.run(["grim", copy]).returncode == 0:
                results["uri"] = "file://" + copy
        elif self.args.picture:
            fd, copy = tempfile.mkstemp(suffix=".png", dir=self.args.shots)
            os.close(fd)
            shutil.copyfile(self.args.picture, copy)
            results["uri"] = "file://" + copy
        return self.answer(sender, options, "Screenshot", results)

    # RemoteDesktop
    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        self.check("RemoteDesktop")
        self.record("RemoteDesktop.CreateSession", [options])
        path = "%s/session/%s/%s" % (PATH, sender[1:].replace(".", "_"),
                                     options["session_handle_token"])
        self.sessions[path] = Session(self, path)
        return self.answer(sender, options, "RemoteDesktop.CreateSession",
                           {"session_handle": path})

    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="oa{sv}", out_signature="o",
                         sender_keyword="sender")
    def SelectDevices(self, session, options, sender=None):
        self.record("RemoteDesktop.SelectDevices", [session, options])
        self.devices = int(options.get("types", 3))
        return self.answer(sender, options, "RemoteDesktop.SelectDevices", {})

    @dbus.service.method(PORTAL + "ScreenCast", in_signature="oa{sv}", out_signature="o",
                         sender_keyword="sender")
    def SelectSources(self, session, options, sender=None):
        self.check("ScreenCast")
        self.record("ScreenCast.SelectSources", [session, options])
        return self.answer(sender, options, "ScreenCast.SelectSources", {})

    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="osa{sv}", out_signature="o",
                         sender_keyword="sender")
    def Start(self, session, parent, options, sender=None):
        self.record("RemoteDesktop.Start", [session, parent, options])
        results = {"devices": dbus.UInt32(self.devices), "restore_token": "granted-1"}
        if "ScreenCast" not in self.without:
            results["streams"] = dbus.Array(
                [dbus.Struct((dbus.UInt32(44), dbus.Dictionary(
                    {"position": dbus.Struct((dbus.Int32(0), dbus.Int32(0))),
                     "size": dbus.Struct((dbus.Int32(1600), dbus.Int32(1000)))},
                    signature="sv")))], signature="(ua{sv})")
        return self.answer(sender, options, "RemoteDesktop.Start", results)

    def notify(self, name, arguments):
        self.record("RemoteDesktop." + name, list(arguments))

    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="oa{sv}iu")
    def NotifyKeyboardKeysym(self, session, options, keysym, state):
        self.notify("NotifyKeyboardKeysym", [session, options, keysym, state])

    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="oa{sv}iu")
    def NotifyPointerButton(self, session, options, button, state):
        self.notify("NotifyPointerButton", [session, options, button, state])

    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="oa{sv}dd")
    def NotifyPointerMotion(self, session, options, dx, dy):
        self.notify("NotifyPointerMotion", [session, options, dx, dy])

    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="oa{sv}udd")
    def NotifyPointerMotionAbsolute(self, session, options, stream, x, y):
        self.notify("NotifyPointerMotionAbsolute", [session, options, stream, x, y])

    @dbus.service.method(PORTAL + "RemoteDesktop", in_signature="oa{sv}ui")
    def NotifyPointerAxisDiscrete(self, session, options, axis, steps):
        self.notify("NotifyPointerAxisDiscrete", [session, options, axis, steps])

    # GlobalShortcuts
    @dbus.service.method(PORTAL + "GlobalShortcuts", in_signature="oa(sa{sv})sa{sv}",
                         out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        self.check("GlobalShortcuts")
        self.record("GlobalShortcuts.BindShortcuts", [session, shortcuts, parent, options])
        bound = dbus.Array([dbus.Struct((sid, dbus.Dictionary(
            {"description": props.get("description", ""),
             "trigger_description": props.get("preferred_trigger", "")}, signature="sv")))
            for sid, props in shortcuts], signature="(sa{sv})")
        GLib.timeout_add(50, lambda: self.activate(session, shortcuts))
        return self.answer(sender, options, "GlobalShortcuts.BindShortcuts",
                           {"shortcuts": bound})

    def activate(self, session, shortcuts):
        if self.args.press:
            for sid, _ in shortcuts:
                self.Activated(dbus.ObjectPath(session), sid, dbus.UInt64(1),
                               dbus.Dictionary({}, signature="sv"))
        return False

    @dbus.service.signal(PORTAL + "GlobalShortcuts", signature="osta{sv}")
    def Activated(self, session, shortcut, timestamp, options):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    parser.add_argument("--picture")
    parser.add_argument("--shots", default=tempfile.gettempdir())
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--without", action="append", default=[])
    parser.add_argument("--press", action="store_true")
    parser.add_argument("--grim", action="store_true", help="answer with grim's shot of the desktop")
    args = parser.parse_args()
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    Portal(bus, args)
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    print("ready", flush=True)
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin, GLib.IO_HUP, lambda *a: loop.quit())
    loop.run()
    del name


if __name__ == "__main__":
    main()
