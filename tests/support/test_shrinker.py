#!/usr/bin/python3
"""The soaks' shrinker as the desktop soak uses it: the tool shrink-events asks, a replay in
Python answers. Run with the tool's path."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shrinker

tool = sys.argv[1]
failed = 0


def check(name, got, expected):
    global failed
    if got != expected:
        print("FAIL: %s: %s, expected %s" % (name, got, expected))
        failed += 1
    else:
        print("ok: %s" % name)


def fails_with(needed):
    """A replay that makes the fault when it has every needed event, in their order."""
    def fails(events):
        it = iter(events)
        return all(any(e == n for e in it) for n in needed)
    return fails


events = ["click %d" % i for i in range(60)]
for needed in (["click 7"], ["click 3", "click 31", "click 59"], ["click 0", "click 1"]):
    check("the events of %s" % needed, shrinker.shrink(tool, events, fails_with(needed), 60),
          needed)
# With no time for replays, the events stay as they are.
check("no time to shrink", shrinker.shrink(tool, events, fails_with(["click 7"]), 0), events)
sys.exit(1 if failed else 0)
