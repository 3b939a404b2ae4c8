#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The speech client of the screen-reader runs' Orca (speech_events.py) against
# the dummy output those runs use: a message's events reach its callback once
# each, in order, whether the callback is filed before they come or after, as
# on a busy machine; a message spoken without a callback hands its events to
# no other.
# Usage: speech_events_test.py

import os
import sys
import threading
import time

# Its helpers' bytecode would land among the sources, which no test writes into.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop  # noqa: E402
from orca_transcript import start_speech, verdict  # noqa: E402
import speech_events  # noqa: E402

import speechd  # noqa: E402

BEGIN, END = speechd.CallbackType.BEGIN, speechd.CallbackType.END
# Longer than the dummy output takes to end a message, so that a callback
# filed this late comes after the message's end.
LATE = 1.0


def heard(socket, late, first_without_callback=False):
    """What one message's callback hears, its callback filed `late` seconds
    after the server's reply."""
    client = speechd.SSIPClient("trevane-test", autospawn=False, socket_path=socket)
    try:
        if first_without_callback:
            client.speak("sans rappel")
        file_callback = client._callback_handler.add_callback  # noqa: SLF001

        def filed_late(*arguments):
            time.sleep(late)
            file_callback(*arguments)
        client._callback_handler.add_callback = filed_late  # noqa: SLF001
        events = []
        ended = threading.Event()

        def callback(kind, **_):
            events.append(kind)
            if kind == END:
                ended.set()
        client.speak("Bonjour", callback=callback, event_types=(BEGIN, END))
        ended.wait(LATE + 5.0)
        # Anything heard twice would come now.
        time.sleep(0.5)
        return events
    finally:
        client.close()


CASES = [
    ("a callback filed on time", {"late": 0.0}),
    ("a callback filed after the message ended", {"late": LATE}),
    ("a message spoken without a callback first", {"late": LATE, "first_without_callback": True}),
]


def main():
    speech_events.install()
    faults = []
    with Desktop(None, prefix="trevane-speech-") as desktop:
        socket = start_speech(desktop)
        for name, case in CASES:
            events = heard(socket, **case)
            if events != [BEGIN, END]:
                faults.append(f"{name}: the callback heard {events}, not its begin and end once")
    return verdict(faults)


if __name__ == "__main__":
    sys.exit(main())
