#!/usr/bin/python3
"""Reads a program's window over AT-SPI as a screen reader does, for the accessibility tests.

    atspiwalk.py --title TITLE [--press NAME --expect TEXT] [--limit SECONDS]

Listens for the events a screen reader hears, then prints "ready" (so that the program, started
after that, finds the listener registered) and reads the program's process id from stdin; waits
for the window TITLE of that process to be shown and prints one JSON line: {"controls": [...]} with each showing control a user can operate,
its role, its name, the names of the groups around it and the role of its parent. With --press
it then presses the button NAME through its action and waits for the event that tells TEXT
(a part of it): {"told": {"event": TYPE, "by": ROLE, "text": TEXT}} or {"told": null}.
Exits non-zero with a line on stderr when the window never shows.
"""
import argparse
import json
import sys
import time

import pyatspi
from gi.repository import GLib

OPERABLE = {
    "push button", "toggle button", "check box", "radio button", "combo box", "text",
    "password text", "spin button", "slider", "dial", "list", "tree", "table", "tree table",
    "page tab list", "menu button", "entry", "editbar",
}
# The roles that group controls under a title.
GROUPS = {"panel", "grouping", "filler"}


def role(acc):
    try:
        return acc.getRoleName()
    except Exception:  # an object gone while being read
        return ""


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def children(acc):
    try:
        return [c for c in acc if c is not None]
    except Exception:
        return []


def find_window(pid, title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() != pid:
                continue
        except Exception:
            continue
        for window in children(app):
            if window.name == title and showing(window):
                return window
    return None


def walk(window):
    found = []

    def visit(acc, groups, parent_role):
        r = role(acc)
        if not showing(acc):
            return
        if r in OPERABLE:
            found.append({"role": r, "name": acc.name or "", "groups": list(groups),
                          "parent": parent_role, "description": acc.description or ""})
            # The items of a list or a tree are its content, not controls of the window.
            if r in {"list", "tree", "table", "tree table"}:
                return
        inner = groups + [acc.name] if r in GROUPS and acc.name else groups
        for child in children(acc):
            visit(child, inner, r)

    for child in children(window):
        visit(child, [], role(window))
    return found


def find_button(window, name):
    stack = [window]
    while stack:
        acc = stack.pop()
        if role(acc) == "push button" and acc.name == name and showing(acc):
            return acc
        stack.extend(children(acc))
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--title", required=True)
    parser.add_argument("--press")
    parser.add_argument("--expect")
    parser.add_argument("--limit", type=float, default=30.0)
    args = parser.parse_args()

    told = []
    events = ["object:property-change:accessible-description", "object:announcement",
              "object:text-changed", "window:"]

    def heard(event):
        text = event.any_data if isinstance(event.any_data, str) else ""
        if not text:
            try:
                text = event.source.description or ""
            except Exception:
                text = ""
        told.append({"event": event.type, "by": role(event.source), "text": text})

    pyatspi.Registry.registerEventListener(heard, *events)
    print("ready", flush=True)
    pid = int(sys.stdin.readline())

    deadline = time.monotonic() + args.limit
    window = None
    while window is None:
        window = find_window(pid, args.title)
        if window is None:
            if time.monotonic() > deadline:
                print("the window %r of process %d never showed over AT-SPI" % (args.title, pid),
                      file=sys.stderr)
                return 1
            # The bus tells of new windows only to listeners in its main loop: serve it a while.
            pump(0.1)
    print(json.dumps({"controls": walk(window)}, ensure_ascii=False), flush=True)

    if not args.press:
        return 0
    button = find_button(window, args.press)
    if button is None:
        print(json.dumps({"told": None, "why": "no button %s" % args.press},
                         ensure_ascii=False), flush=True)
        return 0
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)

    def match():
        for t in told:
            if args.expect in t["text"] and not t["event"].startswith("object:text-changed"):
                return t
        return None

    while match() is None and time.monotonic() < deadline:
        pump(0.1)
    print(json.dumps({"told": match(), "heard": told[-20:]}, ensure_ascii=False), flush=True)
    return 0


def pump(seconds):
    """Serves the bus's events for at most the given time."""
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


if __name__ == "__main__":
    sys.exit(main())
