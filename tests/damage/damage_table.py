#!/usr/bin/env python3
"""Damage table: runs the game headless on each kind of damaged file it reads from outside (the
settings file, the preference store, the analytics queue, the install id) and on a full disk, and
expects a clear one-line message, a run that goes on (exit 0), and an intact store that kept the
run's progress.

usage: damage_table.py RIDDLEBOX [CASE ...]

Each case that cannot be made to fail on this machine (no permission when the run cannot drop to
an unprivileged user, a full disk without a small tmpfs) is skipped with its reason.
"""
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

GAME = None
NESTED = "[" * 100000 + "]" * 100000
RANDOM_BYTES = bytes(random.Random(7).randrange(256) for _ in range(4096))


def run(data, *flags, user=None, timeout=60):
    command = [GAME, "--headless", "--data-dir", data, "--scene", "GamePlay", "--level", "3",
               "--max-seconds", "1"] + list(flags)
    if user:
        command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + command
    return subprocess.run(command, capture_output=True, text=True, errors="replace",
                          timeout=timeout)


def pref(data, key):
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    try:
        if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
            return "damaged"
        row = db.execute("SELECT int_value FROM entries WHERE key = ?", (key,)).fetchone()
        return row[0] if row else None
    finally:
        db.close()


def queued(data):
    db = sqlite3.connect(os.path.join(data, "analytics.db"))
    try:
        return db.execute("SELECT COUNT(*) FROM queue").fetchone()[0]
    finally:
        db.close()


def write(path, content):
    with open(path, "wb") as f:
        f.write(content if isinstance(content, bytes) else content.encode())


class Skip(Exception):
    pass


def unprivileged(folder):
    """The run drops to nobody when we are root: permissions mean nothing to root."""
    if os.geteuid() != 0:
        return None
    if not shutil.which("setpriv"):
        raise Skip("running as root and setpriv is missing: a file without permission still reads")
    probe = subprocess.run(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                            GAME, "--help"], capture_output=True)
    if probe.returncode != 0:
        raise Skip("running as root and the game cannot run as nobody here")
    os.chmod(folder, 0o777)
    return "nobody"


def settings_case(content, message, locked=False, status=0):
    """A settings file the command line can open is read and reported key by key (exit 0); one
    it cannot open at all is refused before the game starts (exit 2), with one line."""
    def case(work):
        data = os.path.join(work, "data")
        settings = os.path.join(work, "settings.json")
        user = None
        if content is None:
            os.mkdir(settings)
        else:
            write(settings, content)
        if locked:
            user = unprivileged(work)
            os.chmod(settings, 0)
        r = run(data, "--settings", settings, user=user)
        r.expected = status
        return r, data, message
    return case


TOAST = "toast: Progress cannot be saved: the disk is full"


def data_case(name, content, message, locked=False, toast=False, had_progress=False):
    """A damaged data file; `toast`: the store cannot be used and the player is told so;
    `had_progress`: the folder held a store with progress before the file was damaged."""
    def case(work):
        data = os.path.join(work, "data")
        os.mkdir(data)
        path = os.path.join(data, name)
        if had_progress:
            first = run(data)
            if first.returncode != 0 or pref(data, "CurrentLevel") != 3:
                return first, data, "first run"
        user = None
        if content is None:
            os.mkdir(path)
        else:
            write(path, content)
        if locked:
            user = unprivileged(work)
            os.chmod(data, 0o777)
            os.chmod(path, 0)
        r = run(data, user=user)
        if locked:
            os.chmod(path, 0o644)
        r.toast = toast
        if had_progress and not any(f.startswith(name + ".damaged-") for f in os.listdir(data)):
            r.returncode = 97
            r.stderr += "\nthe emptied file was not moved aside"
        return r, data, message
    return case


def full_disk(work):
    if os.geteuid() != 0 or not shutil.which("mount"):
        raise Skip("mounting a small tmpfs needs root")
    mount = os.path.join(work, "small")
    os.mkdir(mount)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", mount],
                      capture_output=True).returncode != 0:
        raise Skip("this machine does not allow mounting a tmpfs")
    try:
        data = os.path.join(mount, "data")
        first = run(data)  # sets the store up
        if first.returncode != 0:
            return first, data, "first run"
        # Leave room for the store's shared-memory file (32 KiB) but not for the run's writes:
        # the disk fills up during the run, as it does on a phone.
        queued_before = queued(data)
        journal = os.path.join(work, "analytics.log")
        filler = os.path.join(mount, "filler")
        stat = os.statvfs(mount)
        with open(filler, "wb") as f:
            f.write(b"\0" * max(0, stat.f_bavail * stat.f_frsize - 40 * 1024))
        # Win level 1 on the full disk; free the space once the store says it is full, so the
        # held win is saved at quit.
        game = subprocess.Popen(
            [GAME, "--headless", "--data-dir", data, "--scene", "GamePlay", "--level", "1",
             "--autoplay", "--max-seconds", "300", "--analytics-log", journal],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace")
        lines = []
        for line in game.stdout:
            lines.append(line)
            if "is full" in line and os.path.exists(filler):
                os.remove(filler)
        err = game.stderr.read()
        game.wait(timeout=60)
        out = "".join(lines)
        result = subprocess.CompletedProcess(game.args, game.returncode, out, err)
        if "MaxLevel :2" not in out:
            result.returncode = 98
            result.stderr += "\nno win was printed"
        elif queued(data) - queued_before != len(open(journal).read().splitlines()):
            # No collector: every record of the run must be in the queue, once.
            result.returncode = 96
            result.stderr += "\nthe analytics queue holds %d of the run's %d records" % (
                queued(data) - queued_before, len(open(journal).read().splitlines()))
        elif pref(data, "MaxLevel") != 2:
            result.returncode = 99
            result.stderr += "\nthe win was not saved once there was room: MaxLevel %s" % pref(
                data, "MaxLevel")
        result.toast = True
        return result, data, "is full"
    finally:
        subprocess.run(["umount", "-l", mount], capture_output=True)


CASES = {
    "settings.truncated": settings_case('{"ads": {"fillRate": 0.5, "loadLat', "line 1"),
    "settings.empty": settings_case("", "line 1, column 1"),
    "settings.random": settings_case(RANDOM_BYTES, "settings "),
    "settings.wrong_types": settings_case('{"ads": {"fillRate": "all", "seed": -1}, "appId": 7}',
                                          "appId: expected"),
    "settings.overflow": settings_case('{"ads": {"fillRate": 1e400}}', "number overflow"),
    "settings.deep": settings_case(NESTED, "nested deeper than 64 levels"),
    "settings.directory": settings_case(None, "is a folder", status=2),
    "settings.no_permission": settings_case("{}", "cannot be read", locked=True, status=2),
    "prefs.truncated": data_case("prefs.db", b"SQLite format 3\0" + b"\1" * 80, "was damaged"),
    "prefs.random": data_case("prefs.db", RANDOM_BYTES, "was damaged"),
    "prefs.empty": data_case("prefs.db", b"", "was damaged (the file is empty)"),
    "prefs.emptied": data_case("prefs.db", b"", "was damaged (the file is empty)",
                               had_progress=True),
    "prefs.directory": data_case("prefs.db", None, "could not be opened", toast=True),
    "prefs.no_permission": data_case("prefs.db", RANDOM_BYTES, "could not be opened",
                                     locked=True, toast=True),
    "analytics.random": data_case("analytics.db", RANDOM_BYTES, "was damaged"),
    "analytics.directory": data_case("analytics.db", None, "cannot be used"),
    "analytics.no_permission": data_case("analytics.db", b"", "cannot be used", locked=True),
    "install_id.random": data_case("install_id", RANDOM_BYTES, "was damaged"),
    "install_id.directory": data_case("install_id", None, "install id"),
    "install_id.no_permission": data_case("install_id", "0" * 32 + "\n", "cannot be read",
                                          locked=True),
    "disk.full": full_disk,
}


def check(name, case):
    work = tempfile.mkdtemp(prefix="riddlebox-damage-")
    try:
        r, data, message = case(work)
        out = r.stdout + r.stderr
        problems = []
        if r.returncode != getattr(r, "expected", 0):
            problems.append("exit %d" % r.returncode)
        if message and message not in out:
            problems.append("no line with %r" % message)
        if "terminate" in out or "Sanitizer" in out:
            problems.append("crashed")
        toast = getattr(r, "toast", False)
        if toast != (TOAST in out):
            problems.append("the toast %s" % ("did not show" if toast else "showed"))
        # The store holds this run's progress, unless the store itself was what could not be used.
        if getattr(r, "expected", 0) == 0 and name != "disk.full" and not toast:
            level = pref(data, "CurrentLevel")
            if level != 3:
                problems.append("CurrentLevel %r after the run" % level)
        if problems:
            print("FAIL %s: %s\n--- stdout\n%s--- stderr\n%s" % (name, "; ".join(problems), r.stdout,
                                                                r.stderr))
            return False
        print("ok   %s" % name)
        return True
    except Skip as skip:
        print("skip %s: %s" % (name, skip))
        return True
    finally:
        subprocess.run(["chmod", "-R", "u+rwx", work], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)


def main():
    global GAME
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    GAME = os.path.abspath(sys.argv[1])
    names = sys.argv[2:] or list(CASES)
    results = [check(name, CASES[name]) for name in names]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
