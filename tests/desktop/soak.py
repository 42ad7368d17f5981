#!/usr/bin/python3
"""Random play of the real program, as a mouse, a keyboard and a screen reader play it at once.

Run by sanitizer-soak inside a private X server, window manager and session bus. It starts the
program, sends it events chosen by a seeded random generator, and starts it again whenever it
ends by itself with status 0. Every event goes to the log before it is sent, in a form that
--replay sends again. A sanitizer report or any other end than status 0 is a fault: the run of
the program that ended so is replayed and shrunk to the events that still make the fault, and
that replay is saved beside the log.

  soak.py PROGRAM SECONDS [SEED] --out DIR [--keep-going] [--shrink-seconds N] [--shrinker TOOL]
  soak.py PROGRAM --replay LOG --out DIR
"""

import argparse
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from geometry import client_area, x_output
import shrinker

REPORT = re.compile(r"ERROR: \w+Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")
KEYS = ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Home", "End", "ctrl+Home",
        "ctrl+End", "space", "Return", "Escape"]
# How often each kind of event is chosen. "menu" goes between the menu and a game screen, "about"
# opens the About box and its "System Info"; the others aim at any open window.
KINDS = {"click": 26, "point": 6, "key": 22, "close": 4, "move": 2, "menu": 7, "about": 10,
         "atspi": 22, "pause": 2}
# The buttons of each round trip, by window.
ROUND_TRIPS = {
    "menu": {"Vemo": ["Menu"], "Vemo - menu": ["Hráč vs. PC", "Hráč vs. hráč"]},
    "about": {"Vemo - about": ["System Info"], "Vemo - menu": ["About"]},
}
DIALOG = " [dialog]"
START_WAIT = 60.0
# A program that shows no window, or does not answer on the accessibility bus, for this long has
# hung (the end of a run, its leak check included, takes a second or two).
HANG_WAIT = 30.0


class Fault(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def has_state(node, state):
    return node.getState().contains(state)


class Program:
    """One run of the program: its process, its log, its windows on X and on the bus."""

    def __init__(self, path, env, log_path):
        self.log_path = log_path
        self.log = open(log_path, "w")
        self.process = subprocess.Popen([path], env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)
        self.app = None

    def alive(self):
        return self.process.poll() is None

    def output(self):
        if not self.log.closed:
            self.log.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def report(self):
        """The first sanitizer report line, or a note of an end other than status 0."""
        for line in self.output().splitlines():
            if REPORT.search(line):
                return line.strip()
        code = self.process.poll()
        if code is not None and code != 0:
            return "ended with status %d" % code
        return None

    def stop(self):
        if self.alive():
            self.process.kill()
        self.process.wait()
        self.log.close()

    def find_app(self):
        """Waits for the program on the accessibility bus, with a window shown."""
        deadline = time.monotonic() + START_WAIT
        while time.monotonic() < deadline and self.alive():
            pump()
            try:
                if self.app is None:
                    self.app = next((a for a in children(pyatspi.Registry.getDesktop(0))
                                     if a is not None and a.get_process_id() == self.process.pid),
                                    None)
                if self.windows():
                    return
            except Exception:
                self.app = None
            time.sleep(0.1)
        if self.alive():
            raise Fault("not on the accessibility bus with a window after %d s" % START_WAIT)

    # The program's windows, by title, a dialog marked as such: a game screen and the message
    # box have the same title.
    def windows(self):
        """Its shown accessible windows: (name, accessible)."""
        if self.app is None:
            return []
        found = []
        for w in children(self.app):
            if w is not None and has_state(w, pyatspi.STATE_SHOWING):
                dialog = w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                found.append((w.name + (DIALOG if dialog else ""), w))
        return found

    def x_windows(self):
        """Its shown X windows: (name, id)."""
        found = []
        for wid in x_output("xdotool", "search", "--onlyvisible", "--pid",
                            str(self.process.pid)).split():
            props = x_output("xprop", "-id", wid, "_NET_WM_NAME", "_NET_WM_WINDOW_TYPE")
            title = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', props)
            if title:
                dialog = "_NET_WM_WINDOW_TYPE_DIALOG" in props
                found.append((title.group(1) + (DIALOG if dialog else ""), wid))
        return found


def message_box_among(windows):
    return any(name.endswith(DIALOG) for name, _ in windows)


def program_environment(out):
    """The program registers with the accessibility bus at once; "System Info" finds no program
    in an empty PATH and says so in its message box."""
    empty = os.path.join(out, "empty-path")
    os.makedirs(empty, exist_ok=True)
    env = dict(os.environ, PATH=empty, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("NO_AT_BRIDGE", None)
    return env


def x_geometry(wid):
    """The client area's left, top, width, height, and the frame's top edge."""
    area = client_area("-id", wid)
    extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                        x_output("xprop", "-id", wid, "_NET_FRAME_EXTENTS"))
    top = int(extents.group(3)) if extents else 0
    return (*area, top)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def controls(window):
    """Every control of a window: (role, name, index among its likes, accessible). The cells of a
    board are ("cell", the board's name, the cell's number)."""
    found = []
    seen = {}

    def walk(node):
        for c in children(node):
            if c is None:
                continue
            role = role_name(c)
            if c.getRole() == pyatspi.ROLE_TABLE:
                grid = c.queryTable()
                for n in range(grid.nRows * grid.nColumns):
                    found.append(("cell", c.name, n + 1,
                                  grid.getAccessibleAt(n // grid.nColumns, n % grid.nColumns)))
            elif c.childCount:
                walk(c)
            else:
                index = seen.get((role, c.name), 0)
                seen[(role, c.name)] = index + 1
                found.append((role, c.name, index, c))

    walk(window)
    return found


def role_name(node):
    """The role's name as the soak's log writes it: a push button's is "button" in Debian 13's
    at-spi2-core, "push button" before."""
    return "push button" if node.getRole() == pyatspi.ROLE_PUSH_BUTTON else node.getRoleName()


def find_control(program, window_name, role, name, index):
    for wname, w in program.windows():
        if wname == window_name:
            for c in controls(w):
                if c[:3] == (role, name, index):
                    return c[3]
    return None


def centre(node):
    x, y, w, h = extents(node)
    if w <= 0 or h <= 0:
        return None
    return x + w // 2, y + h // 2


class Soak:
    def __init__(self, args):
        self.args = args
        self.out = args.out
        os.makedirs(self.out, exist_ok=True)
        for old in os.listdir(self.out):
            if old.startswith("fault-"):
                os.remove(os.path.join(self.out, old))
        self.log = open(os.path.join(self.out, "events.log"), "w", buffering=1)
        self.begun = time.monotonic()
        self.counts = {kind: 0 for kind in KINDS}
        self.starts = 0
        self.with_message_box = 0
        self.refused = 0
        self.known_actions = {}
        self.reports = []
        self.program = None
        self.env = program_environment(self.out)

    def note(self, line):
        self.log.write("%9.3f %s\n" % (time.monotonic() - self.begun, line))

    def start(self):
        if self.program is not None:
            self.program.stop()
        self.starts += 1
        self.note("start")
        self.program = Program(self.args.program, self.env,
                               os.path.join(self.out, "program.log"))
        self.program.find_app()

    # Events. Each one writes its log line, then sends it; a replay sends the line again.
    def send(self, line):
        self.note(line)
        if perform(self.program, shlex.split(line)) is False:
            self.refused += 1
            self.note("# refused")

    def click_control(self, window_name, control):
        role, name, index, node = control
        at = centre(node)
        if at:
            self.send("click %s %s %s %d @ %d %d" % (shlex.quote(window_name), shlex.quote(role),
                                                     shlex.quote(name), index, at[0], at[1]))
            return True
        return False

    def pick_window(self, rnd, names=None):
        shown = [w for w in self.program.windows() if names is None or w[0] in names]
        return rnd.choice(shown) if shown else (None, None)

    def pick_control(self, rnd, window):
        # "Koniec" of the menu ends the program: chosen less often, so that play goes deeper.
        found = [c for c in controls(window) if c[0] != "filler"]
        weights = [0.25 if c[1] == "Koniec" else 3 if c[0] == "push button" else 1
                   for c in found]
        return rnd.choices(found, weights)[0] if found else None

    def any_window(self, rnd):
        """One of the program's shown windows, as (name, id), or None when none is shown."""
        shown = self.program.x_windows()
        return rnd.choice(shown) if shown else None

    def event(self, rnd, kind):
        if kind == "click":
            name, w = self.pick_window(rnd)
            control = w and self.pick_control(rnd, w)
            return bool(control) and self.click_control(name, control)
        if kind == "point":
            shown = self.any_window(rnd)
            if not shown:
                return False
            name, wid = shown
            x, y, w, h, _ = x_geometry(wid)
            self.send("point %s @ %d %d" % (shlex.quote(name), x + rnd.randrange(w),
                                            y + rnd.randrange(h)))
            return True
        if kind == "key":
            self.send("key " + rnd.choice(KEYS))
            return True
        if kind == "close":
            shown = self.any_window(rnd)
            if not shown:
                return False
            name, wid = shown
            x, y, w, h, top = x_geometry(wid)
            # The close box of mutter's frame, at the right end of the title bar.
            self.send("close %s @ %d %d" % (shlex.quote(name), x + w - 17, y - top // 2))
            return True
        if kind == "move":
            # A window put aside, as a player does to reach the one under it.
            shown = self.any_window(rnd)
            if not shown:
                return False
            name, _ = shown
            self.send("move %s @ %d %d" % (shlex.quote(name), rnd.randrange(900),
                                           rnd.randrange(40, 800)))
            return True
        if kind in ("menu", "about"):
            wanted = ROUND_TRIPS[kind]
            name, w = self.pick_window(rnd, wanted)
            if w is None:
                return False
            choices = [c for c in controls(w) if c[0] == "push button" and c[1] in wanted[name]]
            return bool(choices) and self.click_control(name, rnd.choice(choices))
        if kind == "atspi":
            # Any control that lists actions, or listed them before: a screen reader keeps what it
            # has read, and may send an action that its control no longer lists.
            name, w = self.pick_window(rnd)
            if w is None:
                return False
            found = []
            for c in controls(w):
                key = (name,) + c[:3]
                listed = actions(c[3])
                if listed:
                    self.known_actions[key] = listed
                if key in self.known_actions:
                    found.append(c[:3] + (self.known_actions[key],))
            # A board counts once, as a button does: its cells are many.
            units = {}
            for c in found:
                units.setdefault((c[0], c[1]) if c[0] == "cell" else c[:3], []).append(c)
            if not units:
                return False
            weights = [0.25 if k[1] == "Koniec" else 1 for k in units]
            role, cname, index, listed = rnd.choice(rnd.choices(list(units.values()), weights)[0])
            action = rnd.randrange(len(listed))
            self.send("atspi %s %s %s %d %s %d" % (shlex.quote(name), shlex.quote(role),
                                                   shlex.quote(cname), index, listed[action],
                                                   action))
            return True
        if kind == "pause":
            self.send("pause %.2f" % rnd.uniform(0.2, 2.0))
            return True
        raise ValueError(kind)

    def fault(self, reason):
        """Saves the run's log and its events, shrinks them, and says what it found."""
        number = len(self.reports) + 1
        self.reports.append(reason)
        self.note("# fault: " + reason)
        print("FAIL: fault %d after %.1f minutes, %d events and %d program starts: %s" % (
            number, self.minutes(), sum(self.counts.values()), self.starts, reason))
        if self.program is not None:
            self.program.stop()
            saved = os.path.join(self.out, "fault-%d-program.log" % number)
            shutil.copy(self.program.log_path, saved)
            print("FAIL: the program's output: %s" % saved)
            frames = [l.strip() for l in self.program.output().splitlines()
                      if REPORT.search(l) or re.match(r"\s*#\d+ ", l)]
            for line in frames[:12]:
                print("FAIL:   " + line)
            self.program = None
        self.log.flush()
        shrunk = shrink(self.args, events_of_last_run(os.path.join(self.out, "events.log")),
                        self.env, self.out, self.args.shrink_seconds)
        path = os.path.join(self.out, "fault-%d-replay.log" % number)
        with open(path, "w") as f:
            f.write("".join(line + "\n" for line in ["start"] + shrunk))
        print("FAIL: replay (%d events, %s): %s" % (len(shrunk), "sanitizer-soak PROGRAM --replay "
                                                    + path, path))
        for line in shrunk:
            print("FAIL:   " + line)

    def minutes(self):
        return (time.monotonic() - self.begun) / 60

    def run(self):
        rnd = random.Random(self.args.seed)
        self.note("# seed %d, %s s" % (self.args.seed, self.args.seconds))
        deadline = self.begun + self.args.seconds
        kinds, weights = list(KINDS), list(KINDS.values())
        answered = windowed = time.monotonic()
        while time.monotonic() < deadline:
            try:
                if self.program is None or not self.program.alive():
                    if self.program is not None:
                        reason = self.program.report()
                        if reason:
                            self.fault(reason)
                            if not self.args.keep_going:
                                break
                    self.start()
                    answered = windowed = time.monotonic()
                kind = rnd.choices(kinds, weights)[0]
                windows = self.program.x_windows()
                if windows:
                    windowed = time.monotonic()
                elif time.monotonic() - windowed > HANG_WAIT:
                    raise Fault("running with no window for %d s" % HANG_WAIT)
                if self.event(rnd, kind):
                    self.counts[kind] += 1
                    self.with_message_box += message_box_among(windows)
                answered = time.monotonic()
                time.sleep(rnd.uniform(0.02, 0.25))
                reason = self.program.report()
                if reason:
                    # A report that did not end the program (or not yet) is a fault as well.
                    time.sleep(1)
                    self.fault(self.program.report() or reason)
                    if not self.args.keep_going:
                        break
            except Fault as fault:
                self.fault(str(fault))
                if not self.args.keep_going:
                    break
            except Exception as error:  # an object went while it was read: the program goes on
                if self.program is not None and not self.program.alive():
                    continue
                self.note("# %s: %s" % (type(error).__name__, error))
                if time.monotonic() - answered > HANG_WAIT:
                    self.fault("no answer on the accessibility bus for %d s" % HANG_WAIT)
                    if not self.args.keep_going:
                        break
                    answered = time.monotonic()
        if self.program is not None:
            self.program.stop()
            # Killed at the end: whatever it wrote before is still read.
            reason = None
            for line in self.program.output().splitlines():
                if REPORT.search(line):
                    reason = line.strip()
                    break
            if reason:
                self.fault(reason)
        sent = sum(self.counts.values())
        print("figures: seed %d, %.1f minutes, %d program starts, %d events (%s), %d of them "
              "with the message box open, %d accessible actions refused, %d reports" % (
                  self.args.seed, self.minutes(), self.starts, sent,
                  ", ".join("%s %d" % kv for kv in self.counts.items()), self.with_message_box,
                  self.refused, len(self.reports)))
        print("log: " + os.path.join(self.out, "events.log"))
        if self.reports:
            return 1
        print("passed: no sanitizer report and no death in %.1f minutes" % self.minutes())
        return 0


def perform(program, words):
    """Sends one logged event to the program; for an accessible action, whether it was done."""
    kind = words[0]
    if kind in ("click", "point", "close"):
        x, y = words[-2:]
        subprocess.run(["xdotool", "mousemove", x, y, "click", "1"], check=True)
    elif kind == "move":
        wid = next((w for name, w in program.x_windows() if name == words[1]), None)
        if wid:
            subprocess.run(["xdotool", "windowmove", wid, words[-2], words[-1]], check=True)
    elif kind == "key":
        subprocess.run(["xdotool", "key", words[1]], check=True)
    elif kind == "pause":
        time.sleep(float(words[1]))
    elif kind == "atspi":
        # The action by its name where the control lists it, else by the number it had.
        window, role, name, index, action, number = words[1:7]
        node = find_control(program, window, role, name, int(index))
        if node is None:
            return None
        listed = actions(node)
        try:
            return bool(node.queryAction().doAction(listed.index(action) if action in listed
                                                    else int(number)))
        except Exception:
            # Qt answers an action its control does not offer with an error; a control that is
            # gone cannot be read either.
            extents(node)
            return False
    else:
        raise ValueError("unknown event " + kind)


def logged_events(lines):
    """The events of a log, without its times and comments."""
    events = []
    for line in lines:
        words = line.strip().split(None, 1)
        if words and re.fullmatch(r"\d+\.\d+", words[0]):
            words = words[1:]
        if words and not words[0].startswith("#"):
            events.append(" ".join(words))
    return events


def events_of_last_run(path):
    with open(path) as f:
        events = logged_events(f)
    last = max(i for i, e in enumerate(events) if e == "start")
    return events[last + 1:]


def replay(args, events, env, out, tell=False):
    """Sends the events to a new run of the program; the fault it makes, if any. Told, it says
    each event and what came of it."""
    program = Program(args.program, env, os.path.join(out, "replay-program.log"))
    try:
        program.find_app()
        for line in events:
            if not program.alive():
                break
            try:
                done = perform(program, shlex.split(line))
                outcome = {None: "", True: " (done)", False: " (refused)"}[done]
            except Exception as error:
                outcome = " (%s)" % error
            if tell:
                print("replayed: " + line + outcome)
            time.sleep(0.15)
        deadline = time.monotonic() + 3
        while program.alive() and time.monotonic() < deadline and not program.report():
            time.sleep(0.1)
        return program.report()
    except Fault as fault:
        return str(fault)
    finally:
        program.stop()


def shrink(args, events, env, out, seconds):
    """The events without every one that the fault can do without, within the time given, by the
    soaks' shrinker."""
    if not replay(args, events, env, out):
        print("FAIL: the events of the run did not make the fault again when replayed")
        return events
    if not os.access(args.shrinker, os.X_OK):
        print("note: no shrinker at %s: the replay is saved whole" % args.shrinker)
        return events
    return shrinker.shrink(args.shrinker, events, lambda e: replay(args, e, env, out), seconds)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("seconds", type=float, nargs="?", default=60)
    parser.add_argument("seed", type=int, nargs="?")
    parser.add_argument("--out", required=True)
    parser.add_argument("--replay")
    parser.add_argument("--keep-going", action="store_true")
    parser.add_argument("--shrink-seconds", type=float, default=300)
    # The soaks' shrinker, built beside the program's tests.
    parser.add_argument("--shrinker")
    args = parser.parse_args()
    if args.shrinker is None:
        args.shrinker = os.path.join(os.path.dirname(os.path.abspath(args.program)), "tests",
                                     "shrink-events")
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1 << 31)
    if args.replay:
        with open(args.replay) as f:
            events = logged_events(f)
        env = program_environment(args.out)
        runs = [[]]
        for line in events:
            if line == "start":
                runs.append([])
            else:
                runs[-1].append(line)
        faults = 0
        for events in (r for r in runs if r):
            reason = replay(args, events, env, args.out, tell=True)
            print("replayed %d events: %s" % (len(events), reason or "no fault"))
            if reason:
                faults += 1
                break
        if faults:
            print("FAIL: the replay's output: " + os.path.join(args.out, "replay-program.log"))
        return 1 if faults else 0
    return Soak(args).run()


if __name__ == "__main__":
    sys.exit(main())
