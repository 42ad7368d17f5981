"""The soaks' shrinker (tests/support/Shrink.h) for events replayed from Python: the tool
shrink-events proposes each candidate by the places of its events in the failing run, and
fails(events) answers whether they make the fault again."""

import subprocess
import time


def shrink(tool, events, fails, seconds):
    """The shortest sequence of the events that still fails, found within the time given (a
    candidate asked after it is taken to pass)."""
    deadline = time.monotonic() + seconds
    with subprocess.Popen([tool, str(len(events))], stdin=subprocess.PIPE,
                          stdout=subprocess.PIPE, text=True) as shrinker:
        for line in shrinker.stdout:
            word, *places = line.split()
            chosen = [events[int(place)] for place in places]
            if word == "shortest":
                shrinker.stdin.close()
                return chosen
            if time.monotonic() > deadline:
                answer = "stop"
            else:
                answer = "fault" if fails(chosen) else "pass"
            shrinker.stdin.write(answer + "\n")
            shrinker.stdin.flush()
    raise RuntimeError("%s ended with status %s and no answer" % (tool, shrinker.returncode))
