#!/usr/bin/python3
"""A screen reader's view of a whole game against the computer, through AT-SPI.

Starts the program, finds it on the accessibility bus and plays with accessible actions only:
places three ships, starts, and shoots until a side has won, while the computer's shots come by
the program's own timers. On every turn it reads the boards as a screen reader does: each board
is a list of its 25 cells that also tells them as a 5 x 5 table, the hidden fleet must read as
water, the score line must match the hits, and notifications must show themselves telling the
player's shot, its result first, and then, as news of its own, the computer's answer.
Positions are checked against the X window, in the screen's pixels.
Every wait has a bound. Usage: play_vs_computer.py PROGRAM
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from geometry import CELL, LEFT_BOARD, cell_corner, client_area

# Seconds any one condition may take: generous, for a loaded machine and the sanitizers' build;
# a condition usually holds within a fraction of a second.
WAIT = 30.0
SPOKEN = {"voda", "loď", "zásah", "vedľa"}
# Roles are told apart by their numbers: their names change between releases of at-spi2-core (a
# push button's is "button" in Debian 13's).
BUTTON, LABEL, LIST, LIST_ITEM, NOTIFICATION = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL,
                                                pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM,
                                                pyatspi.ROLE_NOTIFICATION)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition):
    """Waits until condition() gives a true value and returns it."""
    started = time.monotonic()
    deadline = started + WAIT
    while True:
        pump()
        try:
            value = condition()
        except Exception:  # an object went away while it was read: read again
            value = None
        if value:
            slow = time.monotonic() - started
            if slow > 2:
                print("note: %.1f s for %s" % (slow, what))
            return value
        if time.monotonic() > deadline:
            raise Failure("waited in vain for " + what)
        time.sleep(0.02)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def showing(node):
    if hasattr(node, "getState"):
        return node.getState().contains(pyatspi.STATE_SHOWING)
    # A status line, looked up now: one that shows is told anew.
    for _ in range(50):
        line = child(node_window[0], LABEL, node.name)
        if line is None:
            return False
        try:
            return line.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            time.sleep(0.02)
    raise Failure("the status line %r could not be read" % node.name)


node_window = [None]  # the game window, where status lines are looked up


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, "%s %r has no Press action: %s" % (node.getRoleName(), node.name, names))
    action.doAction(names.index("Press"))


def find_app():
    def app():
        desktop = pyatspi.Registry.getDesktop(0)
        for candidate in children(desktop):
            if candidate is not None and candidate.name == "vemo":
                return candidate
        return None

    return wait_for("the program on the accessibility bus", app)


def window(app, title):
    return wait_for("the window " + title,
                    lambda: next((w for w in children(app) if w.name == title and showing(w)), None))


def child(win, role, name):
    for _ in range(50):
        try:
            return next((c for c in children(win) if c.getRole() == role and c.name == name),
                        None)
        except Exception:  # a status line was told anew while it was read: read again
            time.sleep(0.02)
    raise Failure("the children of %r could not be read" % win.name)


class Board:
    def __init__(self, win, name):
        self.table = child(win, LIST, name)
        check(self.table is not None, "no list named " + name)
        grid = self.table.queryTable()
        check((grid.nRows, grid.nColumns) == (5, 5), name + " is not 5 x 5")
        self.name = name
        self.cells = [grid.getAccessibleAt((n - 1) // 5, (n - 1) % 5) for n in range(1, 26)]

    def reads(self, n):
        """What cell n says of itself: its number, then what its owner sees, once."""
        cell = self.cells[n - 1]
        match = re.fullmatch(r"políčko (\d+), (.+)", cell.name)
        check(match and int(match.group(1)) == n, "cell %d of %s reads %r" % (n, self.name, cell.name))
        check(cell.getRole() == LIST_ITEM, "cell %d is a %s" % (n, cell.getRoleName()))
        check(cell.getIndexInParent() == n - 1, "cell %d is item %d" % (n, cell.getIndexInParent()))
        spoken = match.group(2)
        check(spoken in SPOKEN and cell.description == "",
              "cell %d says %r, described %r" % (n, spoken, cell.description))
        return spoken

    def all(self):
        return [self.reads(n) for n in range(1, 26)]


def check_hidden_fleet(right):
    """The computer's fleet is hidden: its cells read as water, and nothing else tells."""
    spoken = right.all()
    check("loď" not in spoken, "a hidden ship reads as a ship: %s" % spoken)
    water = [right.cells[n] for n in range(25) if spoken[n] == "voda"]
    # Where the keyboard focus stands is no secret of the fleet.
    states = lambda c: tuple(sorted(s for s in c.getState().getStates()
                                    if s != pyatspi.STATE_FOCUSED))
    looks = {(c.getRole(), states(c), c.queryAction().nActions) for c in water}
    check(len(looks) <= 1, "water cells differ from each other: %s" % looks)
    return spoken


def check_geometry(win, left):
    """Cells, buttons and the window are told where the X server shows them: cell 9 of the left
    board, "Menu" at 152, 192, 73 x 25; all times the scale."""
    scale = float(os.environ.get("QT_SCALE_FACTOR", "1"))
    menu = child(win, BUTTON, "Menu")
    seen = []

    def extents(node):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.x, box.y, box.width, box.height)

    def matches():
        x, y, width, height = client_area("-name", "Vemo")
        told = (extents(left.cells[8]), extents(menu), extents(win))
        cell_x, cell_y = cell_corner(LEFT_BOARD, 9)
        shown = ((x + cell_x * scale, y + cell_y * scale, CELL * scale, CELL * scale),
                 (x + 152 * scale, y + 192 * scale, 73 * scale, 25 * scale),
                 (x, y, width, height))
        seen[:] = [told, shown]
        return abs(width - 303 * scale) <= 1 and all(
            abs(a - b) <= 1 for t, s in zip(told, shown) for a, b in zip(t, s))

    try:
        wait_for("the cells, buttons and window where the X server shows them", matches)
    except Failure:
        raise Failure("cell 9, Menu and the window are told at %s, shown at %s" % tuple(seen))
    print("geometry at scale %g: cell 9, Menu and the window told at %s" % (scale, seen[0]))


def play(app):
    # Names as name changes tell them (Qt 6.8 sends the new name with the change, Qt 6.4 only the
    # object): a screen reader that keeps what it was told (Orca 48) reads the last one told.
    told = []

    def name_told(event):
        told.append((event.source, event.any_data))

    pyatspi.Registry.registerEventListener(name_told, "object:property-change:accessible-name")
    press(wait_for("the menu's button",
                   lambda: child(window(app, "Vemo - menu"), BUTTON, "Hráč vs. PC")))
    win = window(app, "Vemo")
    node_window[0] = win
    left, right = Board(win, "Ľavá doska"), Board(win, "Pravá doska")
    check(left.all() == ["voda"] * 25 and right.all() == ["voda"] * 25, "the boards are not water")
    # The win counts say whose they are, as read and as last told.
    for owner in ("Ty", "PC"):
        wins = child(win, LABEL, owner + ", Výhier: 0")
        check(wins is not None, "no win count of %s" % owner)
        pump()
        last = [name for source, name in told if source == wins and isinstance(name, str)][-1:]
        check(last in ([], [wins.name]), "the win count of %s was last told as %r" % (owner, last))
    check_geometry(win, left)

    # A status line that shows is told as a new object, so that screen readers that keep what
    # they first read of an object take it for visible: each is looked up when it is read.
    class Line:
        def __init__(self, name):
            self.name = name
            check(child(win, LABEL, name) is not None, "no status line " + name)

    my_turn, won, lost = Line("Na ťahu si ty"), Line("Vyhral si"), Line("PC vyhral")
    score = next(c for c in children(win) if c.name.startswith("Skóre: "))
    shown = []  # what the notifications said as they showed themselves

    # A notification's words are the texts inside it; it is held by a status bar (news outside
    # one is kept marked, so that no news expected matches it).
    def heard(event):
        if event.detail1 and event.source.getRole() == NOTIFICATION:
            words = " ".join(c.name for c in children(event.source))
            held = event.source.parent.getRole() == pyatspi.ROLE_STATUS_BAR
            shown.append(words if held else "outside a status bar: " + words)

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")

    # Qt 6.8 and later tell the news as announcements of the window.
    def announced(event):
        if isinstance(event.any_data, str):
            shown.append(event.any_data)

    try:
        pyatspi.Registry.registerEventListener(announced, "object:announcement")
    except Exception:
        pass

    fleet = (2, 9, 23)
    for n in fleet:
        press(left.cells[n - 1])
        wait_for("a ship on cell %d" % n, lambda: left.reads(n) == "loď")
    start = wait_for("Štart enabled", lambda: next(
        (b for b in children(win) if b.name == "Štart" and
         b.getState().contains(pyatspi.STATE_ENABLED)), None))
    press(start)
    wait_for("the game to run", lambda: child(win, BUTTON, "Koniec"))

    shots = 0
    target = 0
    while not (showing(won) or showing(lost)):
        wait_for("my turn or the end", lambda: showing(my_turn) or showing(won) or showing(lost))
        if not showing(my_turn):
            break
        before = left.all()
        heard_before = len(shown)
        spoken = check_hidden_fleet(right)
        target = next(n for n in range(target + 1, 26) if spoken[n - 1] == "voda")
        press(right.cells[target - 1])
        result = wait_for("my shot at %d" % target,
                          lambda: right.reads(target) in ("zásah", "vedľa") and right.reads(target))
        shots += 1
        # The computer's shot: one left cell changes; the news tells both shots, mine first.
        def computer_shot():
            now = left.all()
            changed = [n for n in range(1, 26) if now[n - 1] != before[n - 1]]
            return (changed, now) if changed or showing(won) else None
        changed, now = wait_for("the computer's shot", computer_shot)
        # My shot is news of its own, its result first.
        mine_told = "%s, políčko %d" % (result.capitalize(), target)
        mine_at = wait_for("the news of my shot at %d" % target, lambda: next(
            ([i] for i, t in enumerate(shown) if i >= heard_before and t.startswith(mine_told)),
            None))[0]
        check(shown[mine_at] == mine_told or shown[mine_at].startswith(mine_told + ". "),
              "my shot at %d told %r" % (target, shown[mine_at]))
        if changed:
            check(len(changed) == 1, "the computer changed %s" % changed)
            n = changed[0]
            expected = "zásah" if n in fleet else "vedľa"
            check(now[n - 1] == expected, "the computer's shot at %d reads %r" % (n, now[n - 1]))
            # The computer's answer: news of its own, after mine.
            answer = "PC: %s, políčko %d" % (expected, n)
            later = wait_for("the news of the computer's shot at %d" % n, lambda: next(
                (t for t in shown[mine_at + 1:] if t.startswith(answer)), None))
            print("the news: %r, then %r" % (shown[mine_at], later))
        mine = right.all().count("zásah")
        theirs = left.all().count("zásah")
        wait_for("the score line %d:%d" % (mine, theirs),
                 lambda: score.name == "Skóre: Ty %d, PC %d" % (mine, theirs))

    spoken = check_hidden_fleet(right)
    mine, theirs = spoken.count("zásah"), left.all().count("zásah")
    wait_for("the result line", lambda: showing(won) or showing(lost))
    check(showing(won) == (mine == 3) and showing(lost) == (theirs == 3),
          "result lines %s/%s for hits %d:%d" % (showing(won), showing(lost), mine, theirs))
    result = (won if showing(won) else lost).name
    wait_for("the news of the result", lambda: any(result in t for t in shown))
    wait_for("Znova", lambda: child(win, BUTTON, "Znova"))
    print("result: %r after %d shots, %s" % ((won if showing(won) else lost).name, shots,
                                              score.name))
    press(child(win, BUTTON, "Menu"))
    press(wait_for("Koniec", lambda: child(window(app, "Vemo - menu"), BUTTON, "Koniec")))


def main():
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        play(find_app())
        program.wait(timeout=WAIT)
        check(program.returncode == 0, "the program ended with %d" % program.returncode)
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print("passed: a whole game through AT-SPI")
    return 0


if __name__ == "__main__":
    sys.exit(main())
