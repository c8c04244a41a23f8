#!/usr/bin/env python3
"""The Windows program as a user meets it, under wine on an X display with a window manager (the
GUI platform, not offscreen): tasks of the batch, clipboard and message kinds run, the main window
is closed with alt+F4 as a user closes it, and the program must end with status 0 and without a
crash report from wine.

  wine-gui-check.py exit --folder DIR --prefix WINEPREFIX --seed DIR [--runs N]
      The program folder DIR started with --home in a fresh data folder each run.
  wine-gui-check.py package --installer EXE --prefix WINEPREFIX --seed DIR
      In a new private prefix: silent install, the installed program started (data in the
      per-user folder) and closed, silent uninstall that leaves the data folder.

SEED holds the three databases of a fresh start; the tasks are added to copies of them.
VELLORIN_REGEXP_JIT=1 starts the program with Qt's regular expression JIT on, as it was before
its exit crash was mended (to measure it; --keep-going counts the crashed runs).
"""

import argparse
import glob
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
MAIN_TITLE = "《Vellorin...》"
# wine's own words when a program dies of an exception (its debugger's report follows them).
CRASH_WORDS = ("Unhandled exception", "Unhandled page fault", "Unhandled illegal", "starting debugger",
               "Backtrace:")
LIMIT = 90  # seconds: any wait here is for a condition, and this is when it is given up


class Failure(Exception):
    pass


def wait_for(condition, what, limit=LIMIT):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    raise Failure(f"gave up after {limit} s waiting for {what}")


class Display:
    """Xvfb with openbox on it; ends exactly what it started."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="vellorin-openbox-")
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-noreset", "-nolisten", "tcp", "-screen", "0",
             "1280x800x24"], pass_fds=(write,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.close()
            raise Failure("Xvfb did not start")
        self.name = ":" + number
        env = dict(os.environ, DISPLAY=self.name, HOME=self.home, XDG_CONFIG_HOME=self.home)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(self.managed, "openbox to take the screen")

    def run(self, *args):
        return subprocess.run(list(args), env=dict(os.environ, DISPLAY=self.name),
                              capture_output=True, text=True)

    def managed(self):
        return "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout

    def windows(self, title):
        found = self.run("xdotool", "search", "--onlyvisible", "--name", title)
        return found.stdout.split() if found.returncode == 0 else []

    def close_window(self, window):
        """alt+F4 on the active window: openbox asks the program to close it."""
        activated = self.run("xdotool", "windowactivate", "--sync", window)
        pressed = self.run("xdotool", "key", "--clearmodifiers", "alt+F4")
        if activated.returncode != 0 or pressed.returncode != 0:
            raise Failure("xdotool could not close the window: " + activated.stderr +
                          pressed.stderr)

    def close(self):
        for p in (getattr(self, "wm", None), self.server):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def wine_env(prefix, display):
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", DISPLAY=display.name,
               WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d", WINEPATH="")
    # wine keeps the host's QT_ variables from Windows programs; WINEQT_ ones reach them as QT_.
    for name in [n for n in env if n.startswith("WINEQT_")]:
        del env[name]
    if os.environ.get("VELLORIN_REGEXP_JIT"):
        # Measuring the exit crash: the program as it was, with Qt's regular expression JIT.
        env["WINEQT_ENABLE_REGEXP_JIT"] = os.environ["VELLORIN_REGEXP_JIT"]
    return env


def wine(env, *args, **kwargs):
    return subprocess.run([WINE, *args], env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, errors="replace", **kwargs)


def make_prefix(env):
    """A new prefix, with wine's crash dialog off: a crash is reported on stderr instead of a
    window that waits for a user."""
    wine(env, "wineboot", "-i", timeout=300)
    wine(env, "reg", "add", "HKCU\\Software\\Wine\\WineDbg", "/v", "ShowCrashDialog", "/t",
         "REG_DWORD", "/d", "0", "/f", timeout=120)
    subprocess.run([WINESERVER, "-w"], env=env, timeout=300)


def to_windows(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def seed_data(seed, folder):
    """The databases of a fresh start with three tasks a few seconds on, started at start; the
    welcome window off, since it waits for the user."""
    os.makedirs(folder, exist_ok=True)
    for name in ("system.db", "task.db", "logs.db"):
        shutil.copy(os.path.join(seed, name), folder)
    with sqlite3.connect(os.path.join(folder, "system.db")) as db:
        for key, value in (("AutoRun", "1"), ("Welcome", "0")):
            if db.execute("UPDATE setup SET value=? WHERE name=?", (value, key)).rowcount == 0:
                db.execute("INSERT INTO setup (name, value) VALUES (?, ?)", (key, value))
    at = time.time() + 6
    tasks = {
        # kind 24: batch commands, run by cmd.exe
        "批量": (24, "echo vellorin", "", ""),
        # kind 21: text to the clipboard
        "剪贴板": (21, "窗口关闭测试", "", ""),
        # kind 29: a message box that closes itself after 2 s
        "消息": (29, "关闭测试的消息", "关闭测试", "2|250|200"),
    }
    ids = {}
    with sqlite3.connect(os.path.join(folder, "task.db")) as db:
        for name, (kind, command, title, box) in tasks.items():
            cursor = db.execute(
                "INSERT INTO task (name, parent, describe, type, command, parameter1, parameter2, "
                "parameter3, object, start_time, after_time, period, timec, result, beep, status, "
                "note) VALUES (?, 0, ?, ?, ?, ?, ?, '', '', ?, 0, 0, 1, '', '', 1, '')",
                (name, name, kind, command, title, box, at))
            ids[name] = cursor.lastrowid
    return ids


def logged(folder, ids):
    path = os.path.join(folder, "logs.db")
    try:
        with sqlite3.connect(path, timeout=5) as db:
            done = {row[0] for row in db.execute("SELECT task_id FROM logs")}
    except sqlite3.Error:
        return False
    return all(i in done for i in ids.values())


def errors(folder):
    with sqlite3.connect(os.path.join(folder, "logs.db"), timeout=5) as db:
        return [f"{name}: {text}" for name, text in db.execute("SELECT name, describe FROM err_logs")]


def run_and_close(display, env, command, cwd, data, ids):
    """Starts the program, waits for its window and its tasks, closes the window with alt+F4,
    and checks how the program ended."""
    out = tempfile.TemporaryFile(mode="w+", errors="replace")
    program = subprocess.Popen([WINE, *command], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                               stdout=out, stderr=subprocess.STDOUT)
    try:
        wait_for(lambda: display.windows(MAIN_TITLE) or program.poll() is not None,
                 "the main window")
        if program.poll() is not None:
            out.seek(0)
            raise Failure(f"the program ended with status {program.returncode} before its window "
                          f"showed; wine said:\n{out.read()[-4000:]}")
        wait_for(lambda: logged(data, ids) or program.poll() is not None, "the three tasks to run")
        # The message box has closed itself once its run is logged.
        windows = display.windows(MAIN_TITLE)
        if not windows:
            raise Failure("the main window is gone")
        display.close_window(windows[0])
        try:
            status = program.wait(LIMIT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after its window was closed")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    out.seek(0)
    said = out.read()
    crashed = [w for w in CRASH_WORDS if w in said]
    if status != 0 or crashed:
        raise Failure(f"the program ended with status {status}; wine said:\n{said[-4000:]}")
    failed = errors(data)
    if failed:
        raise Failure("tasks failed: " + "; ".join(failed))


def check_exit(args, display):
    env = wine_env(args.prefix, display)
    if not os.path.isfile(os.path.join(args.prefix, "system.reg")):
        make_prefix(env)
    else:
        wine(env, "reg", "add", "HKCU\\Software\\Wine\\WineDbg", "/v", "ShowCrashDialog", "/t",
             "REG_DWORD", "/d", "0", "/f", timeout=120)
    clean = 0
    for run in range(1, args.runs + 1):
        with tempfile.TemporaryDirectory(prefix="vellorin-gui-home-") as home:
            ids = seed_data(args.seed, home)
            try:
                run_and_close(display, env, ["./vellorin.exe", "--home", to_windows(home)],
                              args.folder, home, ids)
                clean += 1
                print(f"GUI exit run {run}/{args.runs}: ended with status 0, no crash report")
            except Failure as failure:
                print(f"GUI exit run {run}/{args.runs} FAILED: {failure}")
                if not args.keep_going:
                    break
    print(f"GUI exit test: {clean} of {args.runs} runs ended cleanly")
    return clean == args.runs


def check_package(args, display):
    shutil.rmtree(args.prefix, ignore_errors=True)
    env = wine_env(args.prefix, display)
    make_prefix(env)
    drive = os.path.join(args.prefix, "drive_c")
    installed = os.path.join(drive, "Program Files", "Vellorin")

    done = wine(env, args.installer, "/S", timeout=300)
    subprocess.run([WINESERVER, "-w"], env=env, timeout=300)
    if done.returncode != 0 or not os.path.isfile(os.path.join(installed, "vellorin.exe")):
        raise Failure(f"the silent install failed (status {done.returncode}): {done.stderr}")
    for part in ("uninstall.exe", "readme.txt", "translations/qtbase_zh_CN.qm",
                 "platforms/qwindows.dll"):
        if not os.path.isfile(os.path.join(installed, part)):
            raise Failure(f"{part} is not installed")
    menu = os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs",
                        "Vellorin.lnk")
    if not os.path.isfile(menu):
        raise Failure("no Start menu entry")
    key = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellorin"
    registered = wine(env, "reg", "query", key, "/v", "UninstallString", timeout=120)
    if "uninstall.exe" not in registered.stdout:
        raise Failure("the uninstaller is not registered: " + registered.stdout)
    print("Installer: silent install into Program Files, Start menu entry, uninstaller registered")

    # The installed program keeps its data in the per-user folder.
    local = glob.glob(os.path.join(drive, "users", "*", "AppData", "Local"))
    local = [p for p in local if os.sep + "Public" + os.sep not in p]
    if len(local) != 1:
        raise Failure("no single user folder in the prefix: " + ", ".join(local))
    data = os.path.join(local[0], "vellorin")
    ids = seed_data(args.seed, data)
    run_and_close(display, env, ["C:\\Program Files\\Vellorin\\vellorin.exe"], drive, data, ids)
    left = [n for n in os.listdir(installed) if n.endswith(".db") or n == "diag.log"]
    if left:
        raise Failure("the installed program wrote its data into Program Files: " + ", ".join(left))
    print("Installed program: its tasks ran, data in the per-user folder, closed with status 0")

    # The uninstaller copies itself away and returns at once; the prefix's server ends with it.
    done = wine(env, "C:\\Program Files\\Vellorin\\uninstall.exe", "/S", timeout=300)
    subprocess.run([WINESERVER, "-w"], env=env, timeout=300)
    if os.path.exists(installed):
        raise Failure("the program folder is still there: " + ", ".join(os.listdir(installed)))
    if os.path.exists(menu):
        raise Failure("the Start menu entry is still there")
    if wine(env, "reg", "query", key, timeout=120).returncode == 0:
        raise Failure("the uninstaller is still registered")
    if not all(os.path.isfile(os.path.join(data, n)) for n in ("task.db", "system.db", "logs.db")):
        raise Failure("the uninstaller removed the user's data")
    print("Uninstaller: silent uninstall removed the program and left the data folder")
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=("exit", "package"))
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--seed", required=True)
    parser.add_argument("--folder")
    parser.add_argument("--installer")
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--keep-going", action="store_true",
                        help="go on after a failed run (to count them)")
    args = parser.parse_args()
    # wine takes only an absolute prefix, and the program runs in a folder of its own.
    for name in ("prefix", "seed", "folder", "installer"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    display = Display()
    try:
        if args.mode == "exit":
            ok = check_exit(args, display)
        else:
            ok = check_package(args, display)
    except Failure as failure:
        print(f"wine-gui-check {args.mode} FAILED: {failure}")
        ok = False
    finally:
        subprocess.run([WINESERVER, "-k"], env=dict(os.environ, WINEPREFIX=args.prefix),
                       stderr=subprocess.DEVNULL)
        display.close()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
