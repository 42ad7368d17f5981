#!/usr/bin/python3
"""A screen reader's listeners on the accessibility bus, as Orca's: one for the focus, which is
what turns Qt's key filter on (Qt sends key events to the bus only while a client listens for
events), and one for every key press and release without modifiers (Return, Escape), answered
synchronously, so that the program's bridge holds each key until the answer. Writes "listening"
to stdout once registered, and each key it hears to stderr, then runs until it is ended."""

import sys

import pyatspi


def heard(event):
    print("key %s %d" % (event.event_string, event.type), file=sys.stderr, flush=True)
    return False  # the key goes on to the program


def focused(event):
    pass


pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
pyatspi.Registry.registerKeystrokeListener(
    heard, mask=0,
    kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT), synchronous=True)
print("listening", flush=True)
sys.stdout.close()
pyatspi.Registry.start()
