#!/usr/bin/python3
"""Runs the real program on a data folder that is a small tmpfs (root only), fills it up while
tasks run, and counts the run-log rows that are missing once space came back: once while the
program goes on running, and once when it was killed (SIGKILL) during the outage and started
again after.

    python3 tools/measure/fulldisk.py build/bin/vellorin [runs]"""

import os
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

program = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 600
SPACING = 0.02
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def make_folder(home, first):
    system = sqlite3.connect(os.path.join(home, "system.db"))
    system.execute("CREATE TABLE setup (id Integer PRIMARY KEY AUTOINCREMENT, name Text, value Text)")
    for key, value in (("AutoRun", "1"), ("Welcome", "0"), ("ShowTimer", "0")):
        system.execute("INSERT INTO setup (name, value) VALUES (?, ?)", (key, value))
    system.commit()
    system.close()
    task = sqlite3.connect(os.path.join(home, "task.db"))
    task.execute("CREATE TABLE task (id Integer PRIMARY KEY AUTOINCREMENT, name Text, parent Integer DEFAULT 0, describe Text, type Integer, command Text, parameter1 Text, parameter2 Text, parameter3 Text, object Text, start_time Real, after_time Integer, period Integer DEFAULT 0, timec Integer, result Text DEFAULT '', beep Text DEFAULT '', status Integer DEFAULT 0, note Text)")
    for n in range(runs):
        task.execute(
            "INSERT INTO task (name, parent, describe, type, command, parameter1, parameter2, parameter3, object, start_time, after_time, period, timec, result, beep, status, note) VALUES (?, 0, ?, 24, 'true', '', '', '', '', ?, 0, 0, 1, '', '', 1, '')",
            ("run %d" % n, "run %d" % n, first + n * SPACING))
    task.commit()
    task.close()


def fill(home):
    # Big blocks first, then single bytes, until not one more fits.
    for name, block in (("filler", 65536), ("filler2", 1)):
        try:
            with open(os.path.join(home, name), "wb", buffering=0) as f:
                while True:
                    f.write(b"\0" * block)
        except OSError:
            pass


def unfill(home):
    for name in ("filler", "filler2"):
        if os.path.exists(os.path.join(home, name)):
            os.remove(os.path.join(home, name))


def rows(home):
    c = sqlite3.connect(os.path.join(home, "logs.db"), timeout=30)
    try:
        return c.execute("SELECT COUNT(*) FROM logs").fetchone()[0]
    finally:
        c.close()


def campaign(killed):
    home = tempfile.mkdtemp(prefix="vellorin-full-")
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", home], check=True)
    p = None
    try:
        first = time.time() + 6
        make_folder(home, first)
        p = subprocess.Popen([program, "--home", home], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
        time.sleep(3)
        before = rows(home)
        fill(home)
        time.sleep(max(0, first + runs * SPACING - time.time()) + 3)
        said = ""
        if killed:
            p.send_signal(signal.SIGKILL)
            p.wait()
            unfill(home)
            p = subprocess.Popen([program, "--home", home], env=env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.PIPE)
        else:
            unfill(home)
        deadline = time.time() + 30
        while time.time() < deadline and rows(home) - before < runs:
            time.sleep(0.5)
        return rows(home) - before
    finally:
        if p and p.poll() is None:
            p.send_signal(signal.SIGKILL)
            p.wait()
        subprocess.run(["umount", home])
        os.rmdir(home)


for killed in (False, True):
    got = campaign(killed)
    how = "killed during the outage, started again" if killed else "running on"
    print("%s: %d of %d rows written, %d lost" % (how, got, runs, runs - got))
