#!/usr/bin/env python3
"""Waits for a started program's three databases in two data folders and compares their tables.

usage: compare-schemas.py FOLDER_A FOLDER_B
Exit status 0 when both folders hold system.db, task.db and logs.db with the same schema.
"""
import sqlite3
import sys
import time
from pathlib import Path

NAMES = ("system.db", "task.db", "logs.db")
LIMIT_S = 120


def schema(path):
    if not path.is_file():
        return None
    try:
        with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
            rows = db.execute(
                "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"
            ).fetchall()
    except sqlite3.Error:
        return None
    return rows or None


def main():
    a, b = Path(sys.argv[1]), Path(sys.argv[2])
    deadline = time.monotonic() + LIMIT_S
    while True:
        found = {n: (schema(a / n), schema(b / n)) for n in NAMES}
        if all(x is not None and x == y for x, y in found.values()):
            for n, (x, _) in found.items():
                print(f"  {n}: {len([r for r in x if r[0] == 'table'])} tables, same schema")
            return 0
        if time.monotonic() > deadline:
            for n, (x, y) in found.items():
                if x != y or x is None:
                    print(f"{n} differs or is missing:\n  {a}: {x}\n  {b}: {y}", file=sys.stderr)
            return 1
        # Polls the files the programs are writing.
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())
