#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The free mode as a real AT-SPI client meets it: the program started by
# --libre --systeme on 3x-y=7, 2x+5y=16, a whole free solution typed at the
# keyboard, with a refused line corrected and an earlier line changed from
# the list; each verdict is a notification shown once, in words.
# Usage: free_client_test.py TREVANE
# It starts its own Xvfb, D-Bus session, AT-SPI bus and openbox
# (TREVANE_TEST_DISPLAY picks the display, else Xvfb finds a free one).

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from real_client_test import SETTLE, Exercise, Failure, under_client  # noqa: E402

SYSTEM = "3x-y=7 ; 2x+5y=16"
FIELD = "Ligne suivante de la solution"
FIELD_DESCRIPTION = ("Écrivez une ligne de votre solution (une équation, un système entre "
                     "accolades ou le couple solution), puis Entrée pour la faire vérifier")
LIST = "Lignes écrites"

# The pupil's lines: (typed, accepted). The refused one stays in the field
# and is corrected there; line 2 is changed later from the list.
LINES = [
    ("y=3x-7", True),
    ("2x+5(3x+7)=16", False),
    ("2x+5(3x-7)=16", True),
    ("17x=51", True),
    ("x=3", True),
    ("y=2", True),
]
CHANGED = (2, "2x+15x-35=16")
PAIR = "(3;2)"


class FreeRun(Exercise):
    def __init__(self, client, pyatspi):
        super().__init__(client, pyatspi, {}, True)
        self.field = None
        self.list = None
        self.message = None

    def find_controls(self):
        frame = self.client.app.getChildAtIndex(0)
        stack = [frame]
        while stack:
            accessible = stack.pop()
            role = accessible.getRoleName()
            if role == "text" and accessible.name == FIELD:
                self.field = accessible
            elif role == "list" and accessible.name == LIST:
                self.list = accessible
            stack.extend(accessible.getChildAtIndex(i) for i in range(accessible.childCount))
        if self.field is None or self.list is None:
            raise Failure("the free mode's field or list is not in the accessibility tree")
        self.client.by_name["libreLigne"] = self.field
        self.client.by_name["libreLignes"] = self.list

    def message_text(self):
        """libreMessage, the label under the field, found by what it says."""
        for label in self.labels():
            name = label.name or ""
            if name.startswith(("Faux.", "Illisible.", "Il reste")):
                return name
        return ""

    def announcements(self):
        said = []
        for kind, _, detail, source in self.client.events:
            if kind == "object:state-changed:showing" and detail == 1:
                try:
                    if source.getRole() == self.pyatspi.ROLE_NOTIFICATION:
                        said.append(source.name)
                except Exception:  # noqa: BLE001 - gone
                    continue
        return said

    def enter(self, text, number, accepted):
        """Types the line, presses Return; one notification, in words."""
        client = self.client
        client.events.clear()
        # Whatever the field held is replaced.
        editable = self.field.queryEditableText()
        client.timed("emptying the field", lambda: editable.setTextContents(""))
        client.type(text)
        client.wait_for(lambda: client.text_of("libreLigne") == text, f"the field to hold {text!r}")
        client.events.clear()
        client.key("Return")
        said = client.wait_for(self.announcements, f"the verdict of {text!r} announced")
        client.pump(SETTLE)
        said = self.announcements()
        client.say(f"  {text}: « {' | '.join(said)} »")
        if len(said) != 1:
            self.fail(f"{text}: announced {len(said)} times: {said}")
            return
        spoken = said[0]
        if not spoken.startswith(f"Ligne {number} : "):
            self.fail(f"{text}: the announcement does not start with its line's number: {spoken!r}")
        if "=" in spoken:
            self.fail(f"{text}: the announcement reads symbols, not words: {spoken!r}")
        left = client.text_of("libreLigne")
        if accepted:
            if left:
                self.fail(f"{text}: accepted, but the field still holds {left!r}")
        else:
            if left != text:
                self.fail(f"{text}: refused, but the field holds {left!r}, not the line as typed")
            # Under the field as written, in the announcement in words:
            # the same verdict, and an explanation after it in both.
            message = self.message_text()
            verdict = message.split(". ", 1)[0] + "."
            if " " not in message or f". {verdict} " not in spoken:
                self.fail(f"{text}: the field's explanation ({message!r}) and the "
                          f"announcement ({spoken!r}) do not give the same verdict")
        # The pupil stays in the field, for the next line or the correction.
        now = client.focused_path()
        if now is not None and now != self.field.path:
            self.fail(f"{text}: the focus went to {client.name_of(now)}")
        if not self.field.getState().contains(self.pyatspi.STATE_FOCUSED):
            self.fail(f"{text}: the field lost the focus")

    def items(self):
        return [self.list.getChildAtIndex(i).name for i in range(self.list.childCount)]

    def play(self):
        client = self.client
        client.say("== a free solution by keyboard")
        self.expect_focus("libreLigne", "at start")
        if self.field.description != FIELD_DESCRIPTION:
            self.fail(f"the field is described as {self.field.description!r}")
        number = 1
        for text, accepted in LINES:
            self.enter(text, number, accepted)
            if accepted:
                number += 1
        items = self.items()
        client.say(f"  the list: {items}")
        if len(items) != number - 1 or not all(item.startswith(f"Ligne {i + 1} : ")
                                               for i, item in enumerate(items)):
            self.fail(f"the list reads {items}")

        # To the list by Tab (past « Vérifier la ligne »), on its first line,
        # down to line 2, Return: its text comes back in the field.
        row, changed = CHANGED
        kept = [text for text, accepted in LINES if accepted]
        client.events.clear()
        client.key("Tab")
        client.key("Tab")
        self.expect_focus("libreLignes", "Tab to the list")
        for _ in range(row - 1):
            client.key("Down")
        client.pump(SETTLE)
        client.events.clear()
        client.key("Return")
        self.expect_focus("libreLigne", "Return on a line of the list")
        client.wait_for(lambda: client.text_of("libreLigne") == kept[row - 1],
                        f"line {row} back in the field")
        if self.field.name != f"Ligne {row}, à modifier":
            self.fail(f"the field being changed is named {self.field.name!r}")
        self.enter(changed, row, True)
        if self.items()[row - 1] == items[row - 1] or len(self.items()) != len(items):
            self.fail(f"line {row} not changed in place: {self.items()}")

        client.events.clear()
        editable = self.field.queryEditableText()
        client.timed("emptying the field", lambda: editable.setTextContents(""))
        client.type(PAIR)
        client.wait_for(lambda: client.text_of("libreLigne") == PAIR, "the pair in the field")
        client.events.clear()
        client.key("Return")
        self.expect_alert("Bravo !", "the solution pair")
        client.say("  done")


def play_free(client, pyatspi):
    run = FreeRun(client, pyatspi)
    run.find_controls()
    try:
        run.play()
    finally:
        failures = run.failures
    return failures


def main():
    if len(sys.argv) != 2:
        print("usage: free_client_test.py TREVANE", file=sys.stderr)
        return 2
    return under_client([os.path.abspath(sys.argv[1]), "--libre", "--systeme", SYSTEM], play_free)


if __name__ == "__main__":
    sys.exit(main())
