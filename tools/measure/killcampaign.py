#!/usr/bin/python3
"""Kills the real program with SIGKILL again and again while its tasks run, and counts what a
user would lose: committed run-log rows that vanished, tasks that ran twice, and restarts that
did not come up on the lock a killed copy left behind.

    python3 tools/measure/killcampaign.py build/bin/vellorin [runs] [kills]

Each of the runs is a one-shot batch task that appends its number to a file; the program runs
offscreen in a private data folder (--home)."""

import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

program = os.path.abspath(sys.argv[1])
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
kills = int(sys.argv[3]) if len(sys.argv) > 3 else 80
SPACING = 0.06  # seconds between two tasks

home = tempfile.mkdtemp(prefix="vellorin-kill-")
effects = os.path.join(home, "effects.txt")


def db(name):
    c = sqlite3.connect(os.path.join(home, name), timeout=30)
    return c


system = db("system.db")
system.execute("CREATE TABLE IF NOT EXISTS setup (id Integer PRIMARY KEY AUTOINCREMENT, name Text, value Text)")
for key, value in (("AutoRun", "1"), ("Welcome", "0"), ("ShowTimer", "0")):
    system.execute("INSERT INTO setup (name, value) VALUES (?, ?)", (key, value))
system.commit()
system.close()

task = db("task.db")
task.execute("CREATE TABLE IF NOT EXISTS task (id Integer PRIMARY KEY AUTOINCREMENT, name Text, parent Integer DEFAULT 0, describe Text, type Integer, command Text, parameter1 Text, parameter2 Text, parameter3 Text, object Text, start_time Real, after_time Integer, period Integer DEFAULT 0, timec Integer, result Text DEFAULT '', beep Text DEFAULT '', status Integer DEFAULT 0, note Text)")
first = time.time() + 8
for n in range(runs):
    task.execute(
        "INSERT INTO task (name, parent, describe, type, command, parameter1, parameter2, parameter3, object, start_time, after_time, period, timec, result, beep, status, note) VALUES (?, 0, ?, 24, ?, '', '', '', '', ?, 0, 0, 1, '', '', 1, '')",
        ("run %d" % n, "run %d" % n, "echo %d >> '%s'" % (n, effects), first + n * SPACING))
task.commit()
task.close()
last = first + runs * SPACING

env = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def start():
    return subprocess.Popen([program, "--home", home], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)


def committed_rows():
    path = os.path.join(home, "logs.db")
    if not os.path.exists(path):
        return set()
    c = sqlite3.connect(path, timeout=30)
    try:
        return set(c.execute("SELECT id, task_id, name, time, status FROM logs").fetchall())
    except sqlite3.Error:
        return set()
    finally:
        c.close()


random.seed(7)
kill_times = sorted(random.uniform(first, last) for _ in range(kills))
seen = set()
took_over = 0
refused = []
p = start()
for at in kill_times:
    time.sleep(max(0, at - time.time()))
    if p.poll() is not None:
        refused.append(p.stderr.read().decode(errors="replace").strip())
    else:
        p.send_signal(signal.SIGKILL)
        p.wait()
    seen |= committed_rows()
    p = start()
    # Came up: still running once the start is well past the lock.
    time.sleep(0.3)
    if p.poll() is None:
        took_over += 1
    else:
        refused.append(p.stderr.read().decode(errors="replace").strip())
        p = start()

time.sleep(max(0, last - time.time()) + 5)
p.send_signal(signal.SIGKILL)
p.wait()
final = committed_rows()
seen |= set()
lost = seen - final

counts = {}
if os.path.exists(effects):
    for line in open(effects):
        line = line.strip()
        if line:
            counts[line] = counts.get(line, 0) + 1
twice = sum(1 for c in counts.values() if c > 1)
logged = {}
for row in final:
    logged[row[1]] = logged.get(row[1], 0) + 1
logged_twice = sum(1 for c in logged.values() if c > 1)

print("runs scheduled:            %d" % runs)
print("runs done (effects):       %d" % len(counts))
print("run-log rows:              %d" % len(final))
print("kill -9:                   %d" % kills)
print("committed rows lost:       %d of %d seen" % (len(lost), len(seen)))
print("tasks run twice:           %d (log rows twice: %d)" % (twice, logged_twice))
print("stale lock taken over:     %d/%d" % (took_over, kills))
if refused:
    print("refused starts:            %d, e.g. %s" % (len(refused), refused[0][:200]))
print("data folder:               %s (remove it when done)" % home)
