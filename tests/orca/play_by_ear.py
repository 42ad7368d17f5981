#!/usr/bin/python3
"""A whole game of each kind played by ear: keys alone, with Orca the only feedback.

Runs Orca (its settings as they come, in Slovak) and the program on the display and session
bus that run-game made, sends keys one at a time with xdotool, and after each key waits until
Orca has spoken what the key must bring, read from Orca's debug log (written line by line).
Then checks what Orca spoke: each move reads the focused cell alone; each shot is heard with its
shooter, board, cell and result, the player's own first and then the computer's answer; each
change on the screen (a ship placed, the fleet complete and "Štart" usable, the game started,
whose turn, the placing prompt passing to player 2, the score after a hit, the result) is heard
once; a key that does nothing says why; no hidden ship is ever spoken; nothing is said twice.
Writes what Orca spoke, key by key, to TRANSCRIPT_DIR.
Usage: play_by_ear.py PROGRAM TRANSCRIPT_DIR
"""

import os
import re
import signal
import subprocess
import sys
import time

WAIT = 30.0  # seconds any one utterance may take to come, on a loaded machine
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\[?\{.*\}\]?)?\s*$")
CELL = re.compile(r"políčko (\d+), (voda|loď|zásah|vedľa)\.")
NEWS = "oznámenie "
# Orca's key echo: the key's name, before what the key did.
ECHO = {"medzera", "tabulátor", "ľavý šift", "enter", "iskejp"}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Orca:
    """Orca's speech as its debug log tells it, line by line."""

    def __init__(self, log):
        self.path = log
        self.said = []  # every utterance so far
        self.offset = 0

    def read(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            chunk = f.read()
        # Only whole lines: the last one may still be being written.
        whole = chunk[: chunk.rfind("\n") + 1]
        self.offset += len(whole.encode("utf-8"))
        for line in whole.splitlines():
            match = SPOKEN.search(line)
            if match:
                self.said.append(match.group(1).strip())

    def wait(self, what, since, condition):
        deadline = time.monotonic() + WAIT
        while True:
            self.read()
            new = self.said[since:]
            if condition(new):
                return new
            if time.monotonic() > deadline:
                raise Failure("waited in vain for Orca to say %s; it said %r" % (what, new))
            time.sleep(0.02)


class Player:
    def __init__(self, orca):
        self.orca = orca
        self.starts = []  # each key sent, and where in Orca's speech it came

    def key(self, key, expect, what=None):
        """Sends one key and waits until Orca says an utterance matching expect (a regular
        expression); returns what Orca has said since the key."""
        since = len(self.orca.said)
        self.starts.append((key, since))
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        pattern = re.compile(expect)
        return self.orca.wait(what or repr(expect), since,
                              lambda new: any(pattern.search(u) for u in new))

    def steps(self):
        """Each key with all that Orca said from it to the next key."""
        self.orca.read()
        ends = [since for _, since in self.starts[1:]] + [len(self.orca.said)]
        return [(key, self.orca.said[since:end]) for (key, since), end in zip(self.starts, ends)]

    def write(self, path, title):
        with open(path, "w", encoding="utf-8") as f:
            f.write("# %s\n\n" % title)
            for key, said in self.steps():
                f.write("%-10s %s\n" % (key, " | ".join(said)))


def spoken(said):
    """What the key brought, without Orca's echo of the key itself."""
    return [u for u in said if u not in ECHO]


def cells(said):
    return [(int(m.group(1)), m.group(2)) for u in said for m in [CELL.fullmatch(u)] if m]


def news(said):
    # Orca ends each with a full stop.
    return [u[len(NEWS):].removesuffix(".") for u in said if u.startswith(NEWS)]


def move(player, key, n, board=None):
    """A move: Orca reads the focused cell alone (and the board's name on entering it)."""
    said = player.key(key, r"^políčko %d, " % n)
    rest = spoken(said)
    read = cells(rest)
    check(len(read) == 1 and read[0][0] == n, "%s to cell %d read %r" % (key, n, rest))
    if board:
        check(rest[0] == board + ".", "%s into %s read %r" % (key, board, rest))
        check(len(rest) <= 3, "entering %s read %r" % (board, rest))
    else:
        check(len(rest) == 1, "%s to cell %d read more than the cell: %r" % (key, n, rest))
    return read[0][1]


def press(player, expect, what):
    said = player.key("space", NEWS + ".*" + expect, what)
    told = news(said)
    check(len(told) == 1, "Space (%s) brought %r" % (what, said))
    return told[0]


def hidden_fleet_unheard(player, ships, hidden_from):
    """Once hidden, no ship of the fleet is ever spoken as a ship: a cell of it reads as water
    until it is hit, from the key at index hidden_from on."""
    for key, said in player.steps()[hidden_from:]:
        for n, state in cells(said):
            check(not (n in ships and state == "loď"), "a hidden ship at %d was spoken" % n)


def nothing_twice(player):
    """Nothing is said twice: no utterance twice for one key, no shot told twice, and no cell
    state said twice in one reading (as a name and again as a description)."""
    seen = []
    shots = []
    for key, said in player.steps():
        rest = spoken(said)
        check(len(rest) == len(set(rest)), "%s brought a repeat: %r" % (key, said))
        for u in rest:
            check(not re.search(r"(voda|loď|zásah|vedľa)\W+\1", u), "said twice: %r" % u)
        for told in news(said):
            for shot in re.findall(r"\w+ doska, políčko \d+, (?:zásah|vedľa)", told):
                check(shot not in shots, "a shot told twice: %r" % shot)
                shots.append(shot)
            seen.append(told)
    return seen


def count(seen, text):
    return sum(text in told for told in seen)


def flat_review(player, top, what):
    """Reads line after line upwards by flat review (KP_7, here without Num Lock) until a line
    matches top; returns the lines read."""
    lines = []
    for _ in range(12):
        said = spoken(player.key("KP_Home", r".", what))
        lines += said
        if any(re.search(top, u) for u in said):
            return lines
    raise Failure("flat review never reached %s: %r" % (what, lines))


def read_about(player):
    """The About box reads its texts as it opens; flat review reads each of its lines."""
    player.key("Tab", r"^Hráč vs. hráč tlačidlo")
    player.key("Tab", r"^About tlačidlo")
    said = player.key("space", r"^OK tlačidlo", "the About box")
    opened = next((u for u in said if "dialógové okno" in u), "")
    for text in ("Hru naprogramoval Ján Vemko.", "© 2004 Ján Vemko", "Napíšem sem"):
        check(text in opened, "the About box opened with %r" % said)
    lines = flat_review(player, r"^Vemo$", "the About box's title")
    for line in ("Verzia: 1.0.5", "Web: www.vemo.test", "E-mail: autor@vemo.test",
                 "Hru naprogramoval Ján Vemko.", "Vývoj hry:"):
        check(line in lines, "flat review of the About box read %r" % lines)
    said = player.key("Escape", r"^About tlačidlo", "the menu again")
    check("Vemo - menu rámec." in said, "closing the About box said %r" % said)
    player.key("shift+Tab", r"^Hráč vs. hráč tlačidlo")
    player.key("shift+Tab", r"^Hráč vs. PC tlačidlo")


def play_vs_computer(player):
    said = player.key("space", r"^políčko 1, voda\.", "the game screen")
    check("Ľavá doska." in said, "the game opened with %r" % said)
    # "Where am I": the cell, what kind of thing it is, and its place among the board's 25.
    said = spoken(player.key("KP_Enter", r"^1 z 25\.", "where am I"))
    check(said == ["položka zoznamu.", "políčko 1, voda.", "1 z 25."], "where am I: %r" % said)
    press(player, r"Loď na políčku 1, ešte 2", "a ship on 1")
    said = player.key("Left", NEWS + r"Okraj dosky", "the board's edge")
    check(spoken(said) == [NEWS + "Okraj dosky."], "Left at the edge said %r" % said)
    move(player, "Right", 2)
    move(player, "Right", 3)
    press(player, r"Loď na políčku 3, ešte 1", "a ship on 3")
    press(player, r"Na políčku 3 už loď je", "a second ship on 3")
    move(player, "Down", 8)
    told = press(player, r"Štart je pripravený", "the third ship")
    check(told == "Loď na políčku 8, vemo je umiestnené. Štart je pripravený", told)
    player.key("Tab", r"^políčko 1, voda\.")
    player.key("Tab", r"^Štart tlačidlo")
    told = press(player, r"Hra začala", "Štart")
    check(told == "Hra začala. Na ťahu si ty", told)
    move(player, "shift+Tab", 1, "Pravá doska")

    n, mine, theirs, shots = 1, 0, 0, 0
    while True:
        told = press(player, r"Ty: Pravá doska, políčko %d, " % n, "my shot at %d" % n)
        shots += 1
        m = re.match(r"Ty: Pravá doska, políčko %d, (zásah|vedľa)" % n, told)
        check(m, "my shot at %d told %r" % (n, told))
        mine += m.group(1) == "zásah"
        if mine < 3:
            # The computer's answer comes after the player's own result, in the same news.
            pc = re.search(r"PC: Ľavá doska, políčko (\d+), (zásah|vedľa)", told)
            check(pc and pc.start() > m.start(), "no answer of the computer in %r" % told)
            theirs += pc.group(2) == "zásah"
            check((pc.group(2) == "zásah") == (int(pc.group(1)) in (1, 3, 8)),
                  "the computer's shot at %s told %r" % (pc.group(1), told))
        if m.group(1) == "zásah" or (mine < 3 and pc.group(2) == "zásah"):
            check("Skóre: Ty %d, PC %d" % (mine, theirs) in told, "no score in %r" % told)
        if mine == 3 or theirs == 3:
            break
        if shots == 1:
            press(player, r"Na políčko 1 sa už strieľalo", "a second shot at 1")
            move(player, "shift+Tab", 8, "Ľavá doska")
            press(player, r"Na ťahu: Ty, strieľa na pravú dosku", "a shot at my own board")
            move(player, "Tab", 1, "Pravá doska")
        if n % 5:
            n += 1
            move(player, "Right", n)
        else:
            move(player, "Down", n + 5)
            n += 1
            move(player, "Home", n)
    result = "Vyhral si" if mine == 3 else "PC vyhral"
    check(told.endswith(result + ". Znova pripraví ďalšiu hru"), "the result told %r" % told)
    # Flat review finds the result with the score, and the win counts say whose they are.
    lines = flat_review(player, r"Výhier", "the win counts")
    check(any(result in u and "Skóre: Ty %d, PC %d" % (mine, theirs) in u for u in lines),
          "flat review found no result with its score: %r" % lines)
    check(lines[-1] == "Ty, Výhier: %d PC, Výhier: %d" % (mine == 3, theirs == 3), lines[-1])
    player.key("Right", r"Šípky sú na doskách", "an arrow on Znova")
    # The win took the focus to "Znova"; Space there prepares the next game.
    said = player.key("space", NEWS + r"Umiestni vemo\.", "the next game")
    check(cells(said) == [(8, "voda")], "the next game began with %r" % said)
    player.key("Tab", r"^políčko \d+, ")
    player.key("Tab", r"^Menu tlačidlo")
    seen = nothing_twice(player)
    for once in ("Štart je pripravený", "Hra začala", result):
        check(count(seen, once) == 1, "%r told %d times" % (once, count(seen, once)))
    return result, shots


def play_two_players(player):
    player.key("space", r"^Vemo - menu", "the menu")
    player.key("Tab", r"^Hráč vs. hráč tlačidlo")
    said = player.key("space", r"^políčko 1, voda\.", "the game screen")
    press(player, r"Loď na políčku 1, ešte 2", "a ship on 1")
    move(player, "Right", 2)
    move(player, "Right", 3)
    press(player, r"Loď na políčku 3, ešte 1", "a ship on 3")
    move(player, "Down", 8)
    told = press(player, r"Hráč 2, Umiestni vemo", "player 1's third ship")
    check(told == "Loď na políčku 8, vemo je umiestnené. Vemo je skryté. Hráč 2, Umiestni vemo",
          told)
    move(player, "Tab", 1, "Pravá doska")
    for n in (2, 3):
        move(player, "Right", n)
        press(player, r"Loď na políčku %d" % n, "a ship on %d" % n)
    move(player, "Right", 4)
    told = press(player, r"Štart je pripravený", "player 2's third ship")
    check(told == "Loď na políčku 4, vemo je umiestnené. Vemo je skryté. Štart je pripravený",
          told)
    player.key("Tab", r"^Štart tlačidlo")
    told = press(player, r"Hra začala", "Štart")
    check(told == "Hra začala. Na ťahu je hráč 1", told)
    # Player 1 on the right board, whose ships (2, 3, 4) read as water.
    check(move(player, "shift+Tab", 4, "Pravá doska") == "voda", "a hidden ship reads as a ship")
    told = press(player, r"Hráč 1: Pravá doska, políčko 4, zásah", "player 1 at 4")
    check(told == "Hráč 1: Pravá doska, políčko 4, zásah. "
          "Skóre: hráč 1 má 1, hráč 2 má 0. Na ťahu je hráč 2", told)
    press(player, r"Na ťahu: Hráč 2, strieľa na ľavú dosku", "player 1 out of turn")
    move(player, "Right", 5)
    check(move(player, "shift+Tab", 8, "Ľavá doska") == "voda", "a hidden ship reads as a ship")
    move(player, "Home", 6)
    told = press(player, r"Hráč 2: Ľavá doska, políčko 6, vedľa", "player 2 at 6")
    check(told == "Hráč 2: Ľavá doska, políčko 6, vedľa. Na ťahu je hráč 1", told)
    move(player, "Tab", 5, "Pravá doska")
    move(player, "Left", 4)
    press(player, r"Na políčko 4 sa už strieľalo", "player 1 at 4 again")
    move(player, "Left", 3)
    press(player, r"Hráč 1: Pravá doska, políčko 3, zásah", "player 1 at 3")
    move(player, "shift+Tab", 6, "Ľavá doska")
    move(player, "Right", 7)
    press(player, r"Hráč 2: Ľavá doska, políčko 7, vedľa", "player 2 at 7")
    move(player, "Tab", 3, "Pravá doska")
    move(player, "Left", 2)
    told = press(player, r"Vyhral hráč1", "player 1's winning shot")
    check(told == "Hráč 1: Pravá doska, políčko 2, zásah. Skóre: hráč 1 má 3, hráč 2 má 0. "
          "Vyhral hráč1. Znova pripraví ďalšiu hru", told)
    player.key("Right", r"Šípky sú na doskách", "an arrow on Znova")
    player.key("Tab", r"^Menu tlačidlo")
    seen = nothing_twice(player)
    for once in ("Štart je pripravený", "Hra začala", "Vyhral hráč1", "Hráč 2, Umiestni vemo"):
        check(count(seen, once) == 1, "%r told %d times" % (once, count(seen, once)))
    check(count(seen, "Na ťahu je hráč 2") == 2, "player 2's turn told %d times" %
          count(seen, "Na ťahu je hráč 2"))
    hidden_fleet_unheard(player, (1, 3, 8), hidden_from=9)


def main():
    program, transcripts = sys.argv[1], sys.argv[2]
    os.makedirs(transcripts, exist_ok=True)
    orca = Orca(os.environ["VEMO_ORCA_LOG"])
    screen_reader = subprocess.Popen(["orca"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
    game = None
    player = None
    try:
        orca.wait("that it is on", 0, lambda new: any("obrazovky zapnut" in u for u in new))
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        since = len(orca.said)
        game = subprocess.Popen([program], env=env)
        orca.wait("the menu", since, lambda new: "Hráč vs. PC tlačidlo." in new)
        player = Player(orca)
        read_about(player)
        result, shots = play_vs_computer(player)
        player.write(os.path.join(transcripts, "vs_computer.txt"),
                     "Hráč vs. PC, played by ear: each key, then what Orca 43 said to it")
        player = Player(orca)
        play_two_players(player)
        player.write(os.path.join(transcripts, "two_players.txt"),
                     "Hráč vs. hráč, played by ear: each key, then what Orca 43 said to it")
        player.key("space", r"^Hráč vs. PC tlačidlo", "the menu")
        player.key("shift+Tab", r"^Koniec tlačidlo", "the menu's Koniec")
        subprocess.run(["xdotool", "key", "space"], check=True)
        try:
            game.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end with Koniec")
        check(game.returncode == 0, "the program ended with %d" % game.returncode)
        print("passed: a whole game of each kind by ear (%s after %d shots; player 1 won)" % (
            result, shots))
        return 0
    except Failure as failure:
        print("FAIL: %s" % failure)
        if player:
            for key, said in player.steps()[-6:]:
                print("  %s: %r" % (key, said))
        return 1
    finally:
        for process in (game, screen_reader):
            if process and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


if __name__ == "__main__":
    sys.exit(main())
