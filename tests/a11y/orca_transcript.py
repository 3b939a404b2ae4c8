#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a whole keyboard exercise under the Orca screen reader and prints what
# Orca spoke, step by step (scripts/orca runs it); with --libre, a free
# solution in the real program opened on the same system.
# Usage: orca_transcript.py TREVANE_SCRIPTED
#        orca_transcript.py --libre TREVANE
# Orca speaks through speech-dispatcher's dummy output; what it said is read
# back from its debug file. Everything lives in a temporary folder and every
# process is stopped by its id.

import os
import re
import subprocess
import sys
import time

# Its helper's bytecode would land among the sources, which no test writes into.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop  # noqa: E402

SPEECHD_CONFIG = """AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
LogLevel 0
Timeout 0
"""
# Even the dummy output opens a sound device; ALSA's null device is always
# there, where no sound server runs.
ASOUNDRC = """pcm.!default { type null }
ctl.!default { type hw card 0 }
"""

# 3x-y=7, 2x+5y=16: y from the first equation, a refusal on the way, one
# wrong line; each step is what the pupil does, then Orca's words.
STEPS = [
    ("Espace sur « Nouveau système »", [("key", "space")]),
    ("Tab", [("key", "Tab")]),
    ("Espace : x en fonction de y", [("key", "space")]),
    ("Entrée : fermer le message", [("key", "Return")]),
    ("Flèche bas : y en fonction de x", [("key", "Down")]),
    ("Espace : première équation.", [("key", "space")]),
    ("Taper y=-7+3x, Tab", [("type", "y=-7+3x"), ("key", "Tab")]),
    ("Entrée sur « Valider »", [("key", "Return")]),
    ("Taper faux, Tab", [("type", "faux"), ("key", "Tab")]),
    ("Entrée sur « valider »", [("key", "Return")]),
    ("Entrée : fermer le message", [("key", "Return")]),
    ("Maj+Tab", [("key", "ISO_Left_Tab")]),
    ("Taper 2x+5(-7+3x)=16, Tab, Entrée", [("type", "2x+5(-7+3x)=16"), ("key", "Tab"),
                                          ("key", "Return")]),
    ("Taper 2x-35+15x=16, Tab, Entrée", [("type", "2x-35+15x=16"), ("key", "Tab"),
                                        ("key", "Return")]),
    ("Taper 17, Tab, 16+35, Tab, Entrée", [("type", "17"), ("key", "Tab"), ("type", "16+35"),
                                           ("key", "Tab"), ("key", "Return")]),
    ("Taper 17, Tab, 51, Tab, Entrée", [("type", "17"), ("key", "Tab"), ("type", "51"),
                                        ("key", "Tab"), ("key", "Return")]),
    ("Taper 51:17, Tab, Entrée", [("type", "51:17"), ("key", "Tab"), ("key", "Return")]),
    ("Taper 3, Tab, Entrée", [("type", "3"), ("key", "Tab"), ("key", "Return")]),
    ("Taper -7+3, Tab, Entrée", [("type", "-7+3"), ("key", "Tab"), ("key", "Return")]),
    ("Taper 2, Tab, Entrée", [("type", "2"), ("key", "Tab"), ("key", "Return")]),
    ("Taper (3;2), Tab, Entrée", [("type", "(3;2)"), ("key", "Tab"), ("key", "Return")]),
    ("Entrée : fermer le message", [("key", "Return")]),
]

# The same system in the free mode (trevane --libre --systeme): one line
# refused twice, a hint, the line corrected, the list read back, the pair.
FREE_SYSTEM = "3x-y=7 ; 2x+5y=16"
FREE_STEPS = [
    ("Taper y=3x-7, Entrée", [("type", "y=3x-7"), ("key", "Return")]),
    ("Taper 2x+5(3x+7)=16, Entrée", [("type", "2x+5(3x+7)=16"), ("key", "Return")]),
    ("Entrée : la même ligne, refusée encore", [("key", "Return")]),
    ("Tab, Tab, Espace : « Un indice »", [("key", "Tab"), ("key", "Tab"), ("key", "space")]),
    ("Entrée : fermer l'indice", [("key", "Return")]),
    ("Effacer « +7)=16 », taper -7)=16, Entrée", [("erase", 6), ("type", "-7)=16"),
                                                   ("key", "Return")]),
    ("Taper 17x=51, Entrée", [("type", "17x=51"), ("key", "Return")]),
    ("Taper x=3, Entrée", [("type", "x=3"), ("key", "Return")]),
    ("Taper y=2, Entrée", [("type", "y=2"), ("key", "Return")]),
    ("Tab, Tab : la liste", [("key", "Tab"), ("key", "Tab")]),
    ("Flèche bas", [("key", "Down")]),
    ("Maj+Tab, Maj+Tab : le champ", [("key", "ISO_Left_Tab"), ("key", "ISO_Left_Tab")]),
    ("Taper (3;2), Entrée", [("type", "(3;2)"), ("key", "Return")]),
    ("Entrée : fermer le message", [("key", "Return")]),
]

# Orca's log line for each utterance, with its voice after it; the echo of a
# key or character ends with a blank and is left out of the transcript.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)(\s?)'\s*\{'established")
QUIET = 1.5
# Orca speaks what a key brought about only once the next key comes: each step
# ends with Shift alone, which the program ignores.
SHIFT = 0xFFE1
BACKSPACE = 0xFF08


def spoken_since(log, offset):
    with open(log, encoding="utf-8", errors="replace") as file:
        file.seek(offset)
        text = file.read()
        end = file.tell()
    lines = [match.group(1) for match in map(SPOKEN.search, text.splitlines())
             if match and not match.group(2)]
    return [line for line in lines if line.strip()], end


def wait_quiet(log, offset, seconds=QUIET, limit=15.0):
    """Waits until Orca has said nothing for a moment."""
    start = time.monotonic()
    last_size = -1
    last_change = time.monotonic()
    while time.monotonic() - start < limit:
        size = os.path.getsize(log) if os.path.exists(log) else 0
        if size != last_size:
            last_size, last_change = size, time.monotonic()
        elif time.monotonic() - last_change > seconds:
            break
        time.sleep(0.1)
    return spoken_since(log, offset)


# Orca started as /usr/bin/orca starts it, less three things. /usr/bin/orca
# looks for the user's other Orcas with `pgrep -x orca`, machine-wide, and
# kills them (--replace) or refuses to start: another desktop's run would end
# this one's Orca, or this one theirs. This Orca never looks, and names its
# process trevane-orca, which that search does not match. Its speech client
# loses no event (speech_events.py). And its debug file is line-buffered,
# where /usr/bin/orca's block buffer would hold its last words back until
# later ones came.
ORCA = """
import ctypes, sys
here, log, prefs = sys.argv[1:4]
sys.argv = ['orca']
ctypes.CDLL('libc.so.6').prctl(15, b'trevane-orca', 0, 0, 0)
sys.dont_write_bytecode = True
sys.path.insert(0, here)
import speech_events
speech_events.install()
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, 'w', 1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""
# What Orca logs as it enters its event loop: from then on it hears the
# desktop's events and the keys.
ORCA_READY = "ORCA: Starting registry"


def start_speech(desktop):
    """Speech-dispatcher with its dummy output on the desktop, once it
    listens."""
    config = os.path.join(desktop.env["XDG_CONFIG_HOME"], "speech-dispatcher")
    os.makedirs(config)
    with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as file:
        file.write(SPEECHD_CONFIG)
    with open(os.path.join(desktop.env["HOME"], ".asoundrc"), "w", encoding="utf-8") as file:
        file.write(ASOUNDRC)
    # In the foreground (--run-single): a daemon would outlive the desktop.
    desktop.start(["speech-dispatcher", "--run-single", "--config-dir", config,
                   "--timeout", "0"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Orca speaks only if the server listens when it starts: on a busy
    # machine that may take more than a moment.
    socket = os.path.join(desktop.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    end = time.monotonic() + 30
    while not os.path.exists(socket) and time.monotonic() < end:
        time.sleep(0.1)
    return socket


def start_orca(desktop, timeout=60.0):
    """Speech-dispatcher and Orca on the desktop; once Orca listens, gives
    the path of its debug file and its process."""
    start_speech(desktop)
    log = os.path.join(desktop.folder, "orca-debug.out")
    here = os.path.dirname(os.path.abspath(__file__))
    orca = desktop.start(["/usr/bin/python3", "-c", ORCA, here, log,
                          os.path.join(desktop.folder, "orca")],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.monotonic() + timeout
    while not _logged(log, ORCA_READY):
        if orca.poll() is not None:
            raise RuntimeError(f"Orca stopped as it started (exit status {orca.returncode})")
        if time.monotonic() > end:
            raise RuntimeError(f"Orca did not start within {timeout:.0f} s")
        time.sleep(0.1)
    return log, orca


def _logged(log, text):
    try:
        with open(log, encoding="utf-8", errors="replace") as file:
            return any(text in line for line in file)
    except FileNotFoundError:
        return False


def verdict(faults):
    """Prints a check's faults and its outcome; gives its exit status."""
    for fault in faults:
        print(f"FAULT: {fault}")
    print("FAIL" if faults else "PASS", flush=True)
    return 1 if faults else 0


def main():
    free = sys.argv[1:2] == ["--libre"]
    arguments = sys.argv[2:] if free else sys.argv[1:]
    if len(arguments) != 1:
        print("usage: orca_transcript.py [--libre] PROGRAM", file=sys.stderr)
        return 2
    program = os.path.abspath(arguments[0])
    command = [program, "--libre", "--systeme", FREE_SYSTEM] if free else [program, "A"]
    steps = FREE_STEPS if free else STEPS
    with Desktop(os.environ.get("TREVANE_TEST_DISPLAY"), window_manager=True,
                 prefix="trevane-orca-") as desktop:
        os.environ.update(desktop.env)
        log, _ = start_orca(desktop)

        import gi
        gi.require_version("Atspi", "2.0")
        import pyatspi
        from real_client_test import KEYSYMS

        environment = dict(desktop.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        desktop.start(command, env=environment, stderr=open(os.devnull, "w"))
        _, offset = wait_quiet(log, 0, seconds=2.0)
        print("Ouverture de Trevane")
        spoken, offset = wait_quiet(log, offset)
        for line in spoken:
            print(f"    « {line} »")
        for title, actions in steps:
            for kind, value in actions:
                if kind == "erase":
                    for _ in range(value):
                        pyatspi.Registry.generateKeyboardEvent(BACKSPACE, None, pyatspi.KEY_SYM)
                        time.sleep(0.05)
                elif kind == "key":
                    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[value], None,
                                                           pyatspi.KEY_SYM)
                else:
                    pyatspi.Registry.generateKeyboardEvent(0, value, pyatspi.KEY_STRING)
                time.sleep(0.3)
            time.sleep(1.0)
            pyatspi.Registry.generateKeyboardEvent(SHIFT, None, pyatspi.KEY_SYM)
            spoken, offset = wait_quiet(log, offset)
            print(title)
            for line in spoken:
                print(f"    « {line} »")
            sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
