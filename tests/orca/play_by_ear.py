#!/usr/bin/python3
"""Games played by ear at a player's pace, with Orca the only feedback, and what was heard.

Runs Orca (its settings as they come, in Slovak, key echo on) and the program on the display and
session bus that run-game made, and sends keys one at a time with xdotool at a fixed pace: the
next key comes a pace after the last, as soon as what the key must bring has been sent to speech
(read from the speech log that Orca's wrapped speech server writes). Speech-dispatcher plays in
real time, so a key's cancel cuts what is being spoken and drops what is queued; its own begin,
end, cancel and index mark events tell, for each utterance, whether it was heard in full, cut
(and after which words) or lost before it began.

The runs, in one session of Orca:
- calm (2 s between keys): a whole game against the computer and a whole two-player game. Each
  own result is heard (its result word spoken before any cancel), each ship placed is heard, the
  game's start is heard, the result of the game is heard and the key that follows it prepares
  no new game; in the two-player game nothing the focus lands on when the turn passes names a
  hidden ship (the turn changes heard are counted).
- unhurried (4 s): the start of a game against the computer; each placement's cell is heard
  too (the computer's answers heard are counted).
- quick (300 ms): a whole game against the computer in bursts of shots with a pause after each;
  nothing is lost for good: every result of a burst is heard in the news of its last shot, which
  goes over the quick shots' results, and the result of the game is heard before a new one can
  start.
Also the About box and flat review, as before. Writes the calm games' transcripts, each
utterance marked heard, cut (with the words reached) or lost, to TRANSCRIPT_DIR, and prints the
figures the README quotes.
Usage: play_by_ear.py PROGRAM TRANSCRIPT_DIR
"""

import gettext
import os
import re
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

WAIT = 30.0  # seconds anything may take to be sent, on a loaded machine
CALM, UNHURRIED, QUICK = 2.0, 4.0, 0.3
CELL = re.compile(r"políčko (\d+), (voda|loď|zásah|vedľa)\.")
# The mark this test puts before what Orca spoke in telling a notification that showed (the
# game's news); it is not spoken.
NEWS = "news: "
# What Orca says of a button's role: at-spi2-core's name of the role in the player's language
# ("tlačidlo"). Debian 13's at-spi2-core names the role "button", for which it has no Slovak word
# yet, and Orca says it in English.
BUTTON = gettext.dgettext("at-spi2-core", Atspi.role_get_name(Atspi.Role.PUSH_BUTTON))
LIST = gettext.dgettext("at-spi2-core", Atspi.role_get_name(Atspi.Role.LIST))
# Orca's key echo: the key's name, before what the key did (Orca 48 names two keys otherwise).
ECHO = {"medzera", "s", "tabulátor", "ľavý šift", "enter", "iskejp", "vľavo", "vpravo", "dolu",
        "hore", "home", "domov", "KP_Home", "ľavý shift", "escape"}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Utterance:
    def __init__(self, n, sent, text):
        self.n, self.sent, self.text = n, sent, text
        self.begin = self.end = self.cancel = None
        self.marks = []  # (time, start, end): the word at text[start:end] began
        self.news = False  # spoken in telling a notification

    @property
    def label(self):
        """The text, marked as news where it was."""
        return (NEWS if self.news else "") + self.text

    @property
    def done(self):
        return self.end is not None or self.cancel is not None

    @property
    def fate(self):
        if self.end is not None:
            return "heard"
        if self.begin is None:
            return "lost"
        return "cut"

    def reached(self):
        """The words begun before the cut."""
        if self.fate == "heard":
            return self.text
        if not self.marks:
            return ""
        return self.text[: self.marks[-1][2]]

    def spoken_through(self, offset):
        """Whether all of text[:offset] was spoken: it was heard, the next word began, or the cut
        came after the last word begun had had time to be spoken, at the pace at which this
        utterance's words began (65 ms a letter where it tells none)."""
        if self.end is not None or any(start >= offset for _, start, _ in self.marks):
            return True
        begun = [(at, start) for at, start, _ in self.marks if start < offset]
        if not begun or self.cancel is None:
            return False
        at, start = begun[-1]
        first_at, first = self.marks[0][0], self.marks[0][1]
        per_letter = (at - first_at) / (start - first) if start > first else 0.065
        return self.cancel - at >= per_letter * (offset - start)

    def when_spoken(self, offset):
        """When the word at offset began, if it did."""
        for at, start, end in self.marks:
            if start <= offset < max(end, start + 1):
                return at
        return None


class Speech:
    """What Orca sent to speech and what became of it, from the speech log."""

    def __init__(self, log):
        self.path = log
        self.offset = 0
        self.utterances = []
        self.by_n = {}
        self.stops = []
        self.flashes = []  # (time, message) flashed on braille

    def read(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            chunk = f.read()
        whole = chunk[: chunk.rfind("\n") + 1]
        self.offset += len(whole.encode("utf-8"))
        for line in whole.splitlines():
            fields = line.split("\t")
            if len(fields) < 3:
                continue
            at, n, kind = float(fields[0]), int(fields[1]), fields[2]
            detail = fields[3] if len(fields) > 3 else ""
            if kind == "SPEAK":
                u = Utterance(n, at, detail)
                self.utterances.append(u)
                self.by_n[n] = u
            elif kind == "STOP":
                self.stops.append(at)
            elif kind == "FLASH":
                self.flashes.append((at, detail))
            elif kind == "NEWS" and n in self.by_n:
                self.by_n[n].news = True
            elif n in self.by_n:
                u = self.by_n[n]
                if kind == "begin":
                    u.begin = at
                elif kind == "end":
                    u.end = at
                elif kind == "cancel":
                    u.cancel = at
                elif kind == "index_marks":
                    start, _, end = detail.partition(":")
                    if start.isdigit() and end.isdigit():
                        u.marks.append((at, int(start), int(end)))

    @property
    def said(self):
        return [u.label.strip() for u in self.utterances]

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

    def settle(self):
        """Waits until everything sent has been spoken, cut or dropped."""
        deadline = time.monotonic() + WAIT
        while True:
            self.read()
            if all(u.done for u in self.utterances):
                return
            if time.monotonic() > deadline:
                raise Failure("speech never fell silent: %r" %
                              [u.text for u in self.utterances if not u.done])
            time.sleep(0.05)


class Player:
    def __init__(self, speech, pace):
        self.speech = speech
        self.pace = pace
        self.keys = []  # (key, wall-clock time, index of the first utterance after it)
        self.start = len(speech.utterances)
        self.last = None

    def key(self, key, expect=None, what=None, pace=None):
        """Sends one key a pace after the last one and, with expect (a regular expression),
        waits until Orca has sent an utterance matching it; returns what it sent since."""
        pace = self.pace if pace is None else pace
        if self.last is not None:
            delay = self.last + pace - time.time()
            if delay > 0:
                time.sleep(delay)
        self.speech.read()
        since = len(self.speech.utterances)
        self.last = time.time()
        self.keys.append((key, self.last, since))
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        if expect is None:
            return []
        pattern = re.compile(expect)
        return self.speech.wait(what or repr(expect), since,
                                lambda new: any(pattern.search(u) for u in new))

    def rest(self):
        """The player stops until all is spoken."""
        self.speech.settle()
        self.last = time.time()

    def steps(self):
        """Each key with the utterances sent from it to the next key."""
        self.speech.read()
        starts = [since for _, _, since in self.keys]
        ends = starts[1:] + [len(self.speech.utterances)]
        return [(key, at, self.speech.utterances[since:end])
                for (key, at, since), end in zip(self.keys, ends)]

    def write(self, path, title):
        self.speech.settle()
        with open(path, "w", encoding="utf-8") as f:
            f.write("# %s\n" % title)
            f.write("# Each key, then each utterance it brought: heard in full, cut (with the\n"
                    "# words spoken before the cut) or lost (dropped before it began); the time\n"
                    "# is when it was sent, after the key.\n\n")
            for key, at, said in self.steps():
                f.write("%s\n" % key)
                for u in said:
                    line = "  %4.1f s  %-5s %s" % (u.sent - at, u.fate, u.label)
                    if u.fate == "cut":
                        line += "  [reached: «%s»]" % u.reached().strip()
                    f.write(line + "\n")


def spoken(said):
    """What the key brought, without Orca's echo of the key itself."""
    return [u for u in said if u not in ECHO]


def cells(said):
    return [(int(m.group(1)), m.group(2)) for u in said for m in [CELL.fullmatch(u)] if m]


def news(said):
    return [u[len(NEWS):].removesuffix(".") for u in said if u.startswith(NEWS)]


def board_told(utterance, board):
    """A board entered is told by its name (Orca 43: "Ľavá doska."), or by its name, its role and
    its size (Orca 48: "Ľavá doska zoznam má 25 položiek")."""
    return re.fullmatch(re.escape(board) + r"(\.| %s má 25 položiek\.?)" % LIST, utterance)


def move(player, key, n, board=None):
    """A move: Orca reads the focused cell alone (and the board's name on entering it)."""
    said = player.key(key, r"^políčko %d, " % n)
    rest = spoken(said)
    read = cells(rest)
    check(len(read) >= 1 and read[0][0] == n, "%s to cell %d read %r" % (key, n, rest))
    if board:
        check(board_told(rest[0], board), "%s into %s read %r" % (key, board, rest))
    return read[0][1]


def press(player, expect, what, key="space"):
    said = player.key(key, NEWS + ".*" + expect, what)
    return next(t for t in news(said) if re.search(expect, t))


def notice(player, key_index, pattern):
    """The utterance of a news matching pattern that the key at key_index brought."""
    key, at, said = player.steps()[key_index]
    for u in said:
        if u.news and re.search(pattern, u.text):
            return u
    raise Failure("%s brought no news %r: %r" % (key, pattern, [u.text for u in said]))


def timeline(player, key_index):
    """What the key at key_index brought, each utterance with its times after the key: sent,
    begun and ended or cut; for a failure's message."""
    key, at, said = player.steps()[key_index]
    since = lambda t: "-" if t is None else "%.2f" % (t - at)
    return "%s: %s" % (key, "; ".join(
        "%r %s (sent %s, begun %s, ended %s, cut %s)" % (u.label, u.fate, since(u.sent),
                                                         since(u.begin), since(u.end),
                                                         since(u.cancel)) for u in said))


def check_flashed(speech, u):
    """The news u was flashed on braille, word for word, when it was told."""
    words = u.text.strip().rstrip(".")
    check(any(message.strip().rstrip(".") == words and abs(at - u.sent) < 5
              for at, message in speech.flashes),
          "news not flashed on braille: %r (flashed: %r)" %
          (u.text, [m for _, m in speech.flashes[-5:]]))


def heard_through(u, words):
    """Whether the news u was spoken up to and including words."""
    at = u.text.find(words)
    check(at >= 0, "%r not in %r" % (words, u.text))
    return u.spoken_through(at + len(words))


class Figures:
    """Times from key to the word a player waits for, for the README."""

    def __init__(self):
        self.seen = {}

    def add(self, what, seconds):
        if seconds is not None:
            self.seen.setdefault(what, []).append(seconds)

    def report(self, run):
        for what, values in self.seen.items():
            print("%s: %s %.1f-%.1f s (%d)" % (run, what, min(values), max(values), len(values)))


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
    player.key("Tab", "^Hráč vs. hráč " + BUTTON)
    player.key("Tab", "^About " + BUTTON)
    said = player.key("space", "^OK " + BUTTON, "the About box")
    opened = next((u for u in said if "dialógové okno" in u), "")
    for text in ("Hru naprogramoval Ján Vemko.", "© 2004 Ján Vemko", "Napíšem sem"):
        check(text in opened, "the About box opened with %r" % said)
    lines = flat_review(player, r"^Vemo$", "the About box's title")
    for line in ("Verzia: 1.0.5", "Web: www.vemo.test", "E-mail: autor@vemo.test",
                 "Hru naprogramoval Ján Vemko.", "Vývoj hry:"):
        check(line in lines, "flat review of the About box read %r" % lines)
    said = player.key("Escape", "^About " + BUTTON, "the menu again")
    # The menu's window is told again: by its name and role in Orca 43 ("Vemo - menu rámec."),
    # by its name, with the role or without, in Orca 48.
    check(any(re.fullmatch(r"Vemo - menu( rámec)?\.?", u) for u in said),
          "closing the About box said %r" % said)
    player.key("shift+Tab", "^Hráč vs. hráč " + BUTTON)
    player.key("shift+Tab", "^Hráč vs. PC " + BUTTON)


RESULTS = re.compile(r"(Vyhral si|PC vyhral|Vyhral hráč1|Vyhral hráč 2)")


def ended(player):
    player.speech.read()
    return any(RESULTS.search(u) for u in news(player.speech.said[player.start:]))


def after_the_end(player, result):
    """The key that follows the end at the player's pace tells the result again and starts
    nothing; the result is heard before the next key."""
    said = player.key("space", NEWS + re.escape(result) + r"\. Znova", "the result again")
    check(not any("Umiestni vemo" in u for u in said), "a key right after the end: %r" % said)
    held = len(player.keys) - 1
    player.rest()
    u = notice(player, held, re.escape(result))
    check(heard_through(u, result), "the result told again was %s: %r" % (u.fate, u.text))
    return held


def play_vs_computer(player, figures, limit=None, bursts=None):
    """Places a fleet on 1, 3 and 8, starts and shoots at 1, 2, 3, ... until the game ends (or
    limit shots). With bursts, shoots that many at a time and then rests."""
    calm = player.pace == CALM
    said = player.key("space", r"^políčko 1, voda\.", "the game screen")
    check(any(board_told(u, "Ľavá doska") for u in said), "the game opened with %r" % said)
    if calm:
        # "Where am I": the cell, what kind of thing it is, and its place among the board's 25.
        said = spoken(player.key("KP_Enter", r"^1 z 25\.", "where am I"))
        # Orca 43 says the kind first, Orca 48 after the cell.
        check(said in (["položka zoznamu.", "políčko 1, voda.", "1 z 25."],
                       ["políčko 1, voda položka zoznamu.", "1 z 25."]), "where am I: %r" % said)
    placed = []
    press(player, r"Loď na políčku 1, ešte 2", "a ship on 1")
    placed.append((len(player.keys) - 1, "Loď na políčku 1"))
    if calm:
        said = player.key("Left", NEWS + r"Okraj dosky", "the board's edge")
        # Orca 48 ends a notice with no full stop.
        check([u.removesuffix(".") for u in spoken(said)] == [NEWS + "Okraj dosky"],
              "Left at the edge said %r" % said)
    move(player, "Right", 2)
    move(player, "Right", 3)
    press(player, r"Loď na políčku 3, ešte 1", "a ship on 3")
    placed.append((len(player.keys) - 1, "Loď na políčku 3"))
    if calm:
        press(player, r"Na políčku 3 už loď je", "a second ship on 3")
    move(player, "Down", 8)
    press(player, r"Loď na políčku 8, vemo je umiestnené", "the third ship")
    placed.append((len(player.keys) - 1, "Loď na políčku 8"))
    player.speech.wait("Štart ready", 0, lambda new: any("Štart je pripravený" in u for u in new))
    player.key("Tab", r"^políčko 1, voda\.")
    player.key("Tab", "^Štart " + BUTTON)
    told = press(player, r"Hra začala", "Štart")
    check(told == "Hra začala. Na ťahu si ty", told)
    started = len(player.keys) - 1
    move(player, "shift+Tab", 1, "Pravá doska")
    if calm:
        # S: where the player is and how the game stands, heard in full by a player who waits.
        told = press(player, r"Pravá doska, políčko 1, voda\. Na", "where am I, game stands",
                     key="s")
        check(told == "Pravá doska, políčko 1, voda. Na ťahu si ty. Skóre: Ty 0, PC 0", told)
        asked = len(player.keys) - 1
        player.rest()
        u = notice(player, asked, r"Skóre")
        check(heard_through(u, "Skóre: Ty 0, PC 0"), "S: %s, reached %r" % (u.fate, u.reached()))

    n, shots, mine, theirs = 1, [], 0, 0
    while True:
        told = press(player, r"(Zásah|Vedľa), políčko %d\b" % n, "my shot at %d" % n)
        shots.append((len(player.keys) - 1, n))
        mine += told.startswith("Zásah")
        if mine == 3 or ended(player) or (limit and len(shots) >= limit):
            break
        if calm and len(shots) == 1:
            # Flat review reads the line of the cell just shot, still focused, as it is now:
            # the left board's row, then the right board's.
            line = spoken(player.key("KP_Up", r"políčko 1, ", "flat review's line"))
            row = [state for _, state in
                   (m.groups() for m in re.finditer(r"políčko (\d+), (\w+)", " ".join(line)))]
            result = "zásah" if mine else "vedľa"
            check(len(row) == 10 and row[5] == result,
                  "flat review read the shot cell's line as %r" % line)
            press(player, r"Na políčko 1 sa už strieľalo", "a second shot at 1")
            move(player, "shift+Tab", 8, "Ľavá doska")
            press(player, r"Na ťahu: Ty, strieľa na pravú dosku", "a shot at my own board")
            move(player, "Tab", 1, "Pravá doska")
        # The computer's answer comes within a moment: a lost game ends with it. The player
        # rests after a burst only once the answer has come, so that the key after a game the
        # answer ended still follows the end at the player's pace.
        player.speech.wait("the computer's answer", player.keys[shots[-1][0]][2],
                           lambda new: any(u.startswith(NEWS + "PC: ") for u in new))
        if ended(player):
            break
        if bursts and len(shots) % bursts == 0:
            player.rest()
        if n % 5:
            n += 1
            move(player, "Right", n)
        else:
            move(player, "Down", n + 5)
            n += 1
            move(player, "Home", n)
    if limit and not ended(player):
        player.rest()
        return None, shots, placed, started
    player.speech.wait("the result", 0, lambda new: any(RESULTS.search(u) for u in new))
    result = RESULTS.search(" ".join(news(player.speech.said[player.start:]))).group(1)
    after_the_end(player, result)
    if calm:
        # Flat review finds the result with the score, and the win counts say whose they are.
        lines = flat_review(player, r"Výhier", "the win counts")
        check(any(result in u and "Skóre: Ty " in u for u in lines),
              "flat review found no result with its score: %r" % lines)
        check(re.fullmatch(r"Ty, Výhier: \d PC, Výhier: \d", lines[-1]), lines[-1])
        player.key("Right", r"Šípky sú na doskách", "an arrow on Znova")
    # Znova prepares the next game once the result has been heard.
    said = player.key("space", NEWS + r"Umiestni vemo(\.|$)", "the next game")
    player.key("Tab", r"^políčko \d+, ")
    player.key("Tab", "^Menu " + BUTTON)
    player.key("space", "^Hráč vs. PC " + BUTTON, "the menu")
    return result, shots, placed, started


def hear_vs_computer(player, figures, result, shots, placed, started):
    """What a calm player heard of the game against the computer."""
    player.speech.settle()
    for index, n in shots:
        u = notice(player, index, r"políčko %d\b" % n)
        word = u.text.split(",")[0]
        check(heard_through(u, word), "my shot at %d: %s %r, reached %r; %s" %
              (n, u.fate, u.text, u.reached(), timeline(player, index)))
        check_flashed(player.speech, u)
        key_at = player.keys[index][1]
        figures.add("own result word", (u.when_spoken(0) or u.end) - key_at)
    for index, words in placed:
        u = notice(player, index, re.escape(words))
        check(heard_through(u, "Loď"), "%s: %s, reached %r" % (words, u.fate, u.reached()))
    u = notice(player, started, r"Hra začala")
    check(heard_through(u, "Hra začala"), "the start: %s, reached %r" % (u.fate, u.reached()))
    check(result, "no result")


def answers_heard(player, figures, shots):
    """How many of the computer's answers were heard with their cell. They come 150 ms after
    the player's own shot, as news of their own behind it: after the key's echo (0.8 s) and the
    player's own result (2.3 s for a miss, 3.8 s for a hit with the score) they need 2.5 s more,
    which a key 4 s on cuts: counted, not asserted."""
    player.speech.settle()
    heard = 0
    for index, n in shots:
        key, at, said = player.steps()[index]
        # The answer may come after the next key was sent; it belongs to this round.
        later = [u for step in player.steps()[index:index + 2] for u in step[2]]
        u = next((u for u in later if u.news and "PC: " in u.text), None)
        check(u, "no answer of the computer to my shot at %d" % n)
        m = re.search(r"PC: (zásah|vedľa), políčko \d+", u.text)
        check(m, "the answer %r" % u.text)
        heard += heard_through(u, m.group(0))
    print("unhurried: the computer's answer heard with its cell %d of %d" % (heard, len(shots)))


def placements_heard(player, placed):
    for index, words in placed:
        u = notice(player, index, re.escape(words))
        check(heard_through(u, words), "%s: %s, reached %r" % (words, u.fate, u.reached()))


def nothing_lost(player, shots):
    """At a quick pace: every shot's result is heard, in its own news or in the news of the last
    shot of its burst, which goes over the burst's results."""
    player.speech.settle()
    heard = " ".join(u.text for u in player.speech.utterances[player.start:]
                     if u.fate == "heard" and u.news)
    for index, n in shots:
        u = notice(player, index, r"políčko %d\b" % n)
        mine = u.text.split(".")[0]
        check(heard_through(u, mine) or mine in heard,
              "the result of my shot at %d was never heard: %r" % (n, mine))


def play_two_players(player, figures):
    player.key("Tab", "^Hráč vs. hráč " + BUTTON)
    said = player.key("space", r"^políčko 1, voda\.", "the game screen")
    placed = []
    press(player, r"Loď na políčku 1, ešte 2", "a ship on 1")
    placed.append(len(player.keys) - 1)
    move(player, "Right", 2)
    move(player, "Right", 3)
    press(player, r"Loď na políčku 3, ešte 1", "a ship on 3")
    placed.append(len(player.keys) - 1)
    move(player, "Down", 8)
    press(player, r"Loď na políčku 8, vemo je umiestnené", "player 1's third ship")
    placed.append(len(player.keys) - 1)
    player.speech.wait("player 2's prompt", 0,
                       lambda new: any("Hráč 2, Umiestni vemo" in u for u in new))
    hidden_from = len(player.keys)
    move(player, "Tab", 1, "Pravá doska")
    for n in (2, 3):
        move(player, "Right", n)
        press(player, r"Loď na políčku %d" % n, "a ship on %d" % n)
        placed.append(len(player.keys) - 1)
    move(player, "Right", 4)
    press(player, r"Loď na políčku 4, vemo je umiestnené", "player 2's third ship")
    placed.append(len(player.keys) - 1)
    player.speech.wait("Štart ready", 0, lambda new: any("Štart je pripravený" in u for u in new))
    player.key("Tab", "^Štart " + BUTTON)
    told = press(player, r"Hra začala", "Štart")
    check(told == "Hra začala. Na ťahu je hráč 1", told)
    turns = [(len(player.keys) - 1, "Na ťahu je hráč 1")]
    shots = []
    entered = []  # the cell the focus lands on as a player comes to the other's board

    def shoot(expect, turn):
        told = press(player, expect, expect)
        shots.append((len(player.keys) - 1, expect))
        turns.append((len(player.keys) - 1, turn))
        return told

    # Player 1 enters the right board at its first cell, not where its last ship was placed.
    entered.append(("Pravá doska", move(player, "shift+Tab", 1, "Pravá doska")))
    move(player, "Right", 2)
    move(player, "Right", 3)
    move(player, "Right", 4)
    told = shoot(r"Zásah, políčko 4, strieľal hráč 1", "Na ťahu je hráč 2")
    check(told == "Zásah, políčko 4, strieľal hráč 1. Skóre: hráč 1 má 1, hráč 2 má 0. "
          "Na ťahu je hráč 2", told)
    press(player, r"Na ťahu: Hráč 2, strieľa na ľavú dosku", "player 1 out of turn")
    # Player 2 enters the left board at its first cell, not at 8.
    entered.append(("Ľavá doska", move(player, "shift+Tab", 1, "Ľavá doska")))
    move(player, "Down", 6)
    told = shoot(r"Vedľa, políčko 6, strieľal hráč 2", "Na ťahu je hráč 1")
    check(told == "Vedľa, políčko 6, strieľal hráč 2. Na ťahu je hráč 1", told)
    move(player, "Tab", 4, "Pravá doska")
    press(player, r"Na políčko 4 sa už strieľalo", "player 1 at 4 again")
    move(player, "Left", 3)
    shoot(r"Zásah, políčko 3, strieľal hráč 1", "Na ťahu je hráč 2")
    move(player, "shift+Tab", 6, "Ľavá doska")
    move(player, "Right", 7)
    shoot(r"Vedľa, políčko 7, strieľal hráč 2", "Na ťahu je hráč 1")
    move(player, "Tab", 3, "Pravá doska")
    move(player, "Left", 2)
    told = press(player, r"Vyhral hráč1", "player 1's winning shot")
    shots.append((len(player.keys) - 1, "Zásah, políčko 2"))
    check(told == "Zásah, políčko 2, strieľal hráč 1. Vyhral hráč1. "
          "Skóre: hráč 1 má 3, hráč 2 má 0. Znova pripraví ďalšiu hru", told)
    won = len(player.keys) - 1
    after_the_end(player, "Vyhral hráč1")
    player.key("Right", r"Šípky sú na doskách", "an arrow on Znova")
    player.key("Tab", "^Menu " + BUTTON)
    player.key("space", "^Hráč vs. PC " + BUTTON, "the menu")

    player.speech.settle()
    for index, what in shots:
        u = notice(player, index, re.escape(what.split(",")[1].strip()))
        word = u.text.split(",")[0]
        check(heard_through(u, word), "%s: %s, reached %r; %s" %
              (what, u.fate, u.reached(), timeline(player, index)))
        check_flashed(player.speech, u)
        figures.add("own result word", (u.when_spoken(0) or u.end) - player.keys[index][1])
    for index in placed:
        u = notice(player, index, r"Loď")
        check(heard_through(u, "Loď"), "a ship placed: %s, reached %r" % (u.fate, u.reached()))
    turn_fates = []
    for index, turn in turns:
        u = notice(player, index, re.escape(turn))
        turn_fates.append(heard_through(u, turn))
        figures.add("whose turn heard", u.end and u.end - player.keys[index][1])
    # A turn is told after the start or after the shot's result, whose news the next key (2 s
    # on, 1.4 s of them Orca's echo of the key and its word for news) cuts short: counted, not
    # asserted.
    print("calm, two players: turn changes heard in full %d of %d" %
          (sum(turn_fates), len(turn_fates)))
    # The result was heard before the next game could start (after_the_end), whether or not the
    # key cut the winning shot's news before it.
    u = notice(player, won, r"Vyhral hráč1")
    figures.add("winning shot's news reached the result", 1 if heard_through(u, "Vyhral hráč1")
                else 0)
    # Nothing the focus lands on names a hidden ship: each board is entered at its first cell
    # (move checked the cell), which reads as water, and no cell of a hidden fleet is read as a
    # ship.
    check(all(state == "voda" for _, state in entered), "entering a board read %r" % entered)
    for key, at, said in player.steps()[hidden_from:]:
        for n, state in cells([u.text.strip() for u in said]):
            check(state != "loď", "a hidden ship read as a ship at %d after %s" % (n, key))


def main():
    program, transcripts = sys.argv[1], sys.argv[2]
    os.makedirs(transcripts, exist_ok=True)
    speech = Speech(os.environ["VEMO_SPEECH_LOG"])
    screen_reader = subprocess.Popen(["orca"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
    game = None
    player = None
    began = time.monotonic()
    try:
        speech.wait("that it is on", 0, lambda new: any("obrazovky zapnut" in u for u in new))
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        since = len(speech.said)
        game = subprocess.Popen([program], env=env)
        # The Orca of Debian unstable ends it with no full stop.
        speech.wait("the menu", since, lambda new: any(
            re.fullmatch(r"Hráč vs. PC %s\.?" % BUTTON, u) for u in new))
        speech.settle()

        player = Player(speech, CALM)
        read_about(player)
        figures = Figures()
        game_result, shots, placed, started = play_vs_computer(player, figures)
        hear_vs_computer(player, figures, game_result, shots, placed, started)
        player.write(os.path.join(transcripts, "vs_computer.txt"),
                     "Hráč vs. PC at a calm pace (2 s between keys): what was heard")
        figures.report("calm, against the computer (%s after %d shots)" %
                       (game_result, len(shots)))

        player = Player(speech, CALM)
        figures = Figures()
        play_two_players(player, figures)
        player.write(os.path.join(transcripts, "two_players.txt"),
                     "Hráč vs. hráč at a calm pace (2 s between keys): what was heard")
        figures.report("calm, two players")

        player = Player(speech, UNHURRIED)
        figures = Figures()
        _, shots, placed, _ = play_vs_computer(player, figures, limit=3)
        placements_heard(player, placed)
        answers_heard(player, figures, shots)
        figures.report("unhurried, against the computer")
        player.write(os.path.join(transcripts, "unhurried.txt"),
                     "Hráč vs. PC at an unhurried pace (4 s between keys): what was heard")
        # The unfinished game is left by Menu: Tab from the right board to Koniec, then Menu.
        player.key("Tab", "^Koniec " + BUTTON)
        player.key("Tab", "^Menu " + BUTTON)
        player.key("space", "^Hráč vs. PC " + BUTTON, "the menu")

        player = Player(speech, QUICK)
        figures = Figures()
        game_result, shots, _, _ = play_vs_computer(player, figures, bursts=4)
        nothing_lost(player, shots)
        player.write(os.path.join(transcripts, "quick.txt"),
                     "Hráč vs. PC at a quick pace (300 ms between keys, a rest after four "
                     "shots): what was heard")
        print("quick: %s after %d shots, every result heard" % (game_result, len(shots)))

        player.key("shift+Tab", "^Koniec " + BUTTON, "the menu's Koniec", pace=1.0)
        subprocess.run(["xdotool", "key", "space"], check=True)
        try:
            game.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end with Koniec")
        check(game.returncode == 0, "the program ended with %d" % game.returncode)
        print("passed: games of each kind by ear, as heard, in %.0f s" %
              (time.monotonic() - began))
        return 0
    except Failure as failure:
        print("FAIL: %s" % failure)
        if player:
            for key, at, said in player.steps()[-8:]:
                print("  %s: %r" % (key, [(u.fate, u.text, u.reached()) for u in said]))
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
