#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Trevane as a real assistive-technology client sees it over AT-SPI: two whole
# exercises, one by keyboard and one by AT-SPI actions, with the events that a
# screen reader relies on checked at every step.
# Usage: real_client_test.py TREVANE_SCRIPTED
# It starts its own Xvfb, D-Bus session, AT-SPI bus and openbox
# (TREVANE_TEST_DISPLAY picks the display, else Xvfb finds a free one).

import os
import sys
import time

# Its helper's bytecode would land among the sources, which no test writes into.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop  # noqa: E402

UNWISE = "Ce n'est pas un choix judicieux. Regardez bien les coefficients."

# What the window calls its fields at start; later names may carry the line's
# context, so the fields are known by where they stand, not by their names.
FIELDS_AT_START = {
    "Expression obtenue": "rep",
    "Ligne de substitution": "fe1",
    "Équation sans parenthèses": "fe2",
    "Coefficient rassemblé": "fe3",
    "Terme constant passé de l'autre côté": "fe4",
    "Facteur de l'inconnue": "fe5",
    "Terme constant réduit": "fe6",
    "Opération qui donne l'inconnue": "fe7",
    "Première valeur": "fe8",
    "Début de l'expression": "fe9",
    "Seconde valeur": "fe10",
    "Couple solution": "couple",
}
BUTTONS = {"Nouveau système": "Button1", "Valider": "Button4", "valider": "Button5",
           "égale": "Button7", "Quitter": "Button12"}
RADIO_ITEMS = {"x en fonction de y": "choix1_0", "y en fonction de x": "choix1_1",
               "première équation.": "choix2_0", "seconde équation.": "choix2_1"}

HINTS = {
    "rep": "Ecrivez bien le terme constant juste après le signe =",
    "fe1": "Ecrivez bien l'expression entre parenthèses sans utilisez le signe \"x\"",
    "fe2": "Réécrivez l'équation en supprimant les parenthèses",
    "fe3": "Rassemblez les termes contenant l'inconnue et écrivez le coefficient obtenu",
    "fe5": "Reprenez le facteur de la ligne précédente",
    "fe7": "Ecrivez l'opération nécessaire pour trouver la valeur de l'inconnue "
           "(n'utilisez pas le signe \"/\" pour diviser)",
    "fe8": "Écrivez la valeur trouvée",
    "fe9": "N'écrivez que le début de l'expression, le remplacement est déjà écrit",
    "fe10": "Ecrivez directement le résultat",
    "couple": "Écrivez le couple solution",
}

L4_Y = "Je calcule y en remplaçant x par sa valeur dans l'expression élaborée au début :"
L4_X = "Je calcule x en remplaçant y par sa valeur dans l'expression élaborée au début :"


def opened(field, name, context=""):
    """A field that a step opens: what a screen reader must say of it."""
    return {"field": field, "name": name, "context": context}


# y expressed from the first equation of 3x-y=7, 2x+5y=16, by keyboard: every
# key a pupil would press, with what each step must open and say.
KEYBOARD_RUN = {
    "system": ["3 x moins y égale 7", "2 x plus 5 y égale 16"],
    "unknown": ("choix1_0", "choix1_1"),  # refused, then accepted
    "equation": ("choix2_0", None),
    "expression": (opened("rep", "Expression obtenue", "Quelle sera l'expression obtenue ?"),
                   "y=-7+3x"),
    "substitution": opened("fe1", "Ligne de substitution",
                           "Dans la seconde équation, je remplace y par l'expression obtenue :"),
    "wrong": ("faux", "L'équation n'est pas correcte."),
    # Refused a second time, with a classic slip: the box explains it and
    # offers « Un indice ».
    "slip": ("2x+5-7+3x=16", "L'équation n'est pas correcte."),
    "lines": [
        (["2x+5(-7+3x)=16"], opened("fe2", "Équation sans parenthèses")),
        (["2x-35+15x=16"], opened("fe3", "Coefficient de x rassemblé")),
        (["17", "16+35"], opened("fe5", "Facteur de x")),
        (["17", "51"], opened("fe7", "Opération qui donne x")),
        (["51:17"], opened("fe8", "Première valeur de x")),
        (["3"], opened("fe9", L4_Y + " Valeur de y : début de l'expression, fois 3")),
        (["-7+3"], opened("fe10", "Seconde valeur de y")),
        (["2"], opened("couple", "Couple solution", "Le système a pour solution le couple :")),
    ],
    "pair": "(3;2)",
}

# x expressed from the second equation of 4x+3y=9, x+2y=1, by AT-SPI actions
# alone (a switch or voice-control user): the division line is skipped.
ACTION_RUN = {
    "system": ["4 x plus 3 y égale 9", "x plus 2 y égale 1"],
    "unknown": ("choix1_1", "choix1_0"),
    "equation": ("choix2_0", "choix2_1"),
    "expression": (opened("rep", "Expression obtenue", "Quelle sera l'expression obtenue ?"),
                   "x=1-2y"),
    "substitution": opened("fe1", "Ligne de substitution",
                           "Dans la première équation, je remplace x par l'expression obtenue :"),
    "wrong": ("4(1-2y)+3y=90", "L'équation n'est pas correcte."),
    "lines": [
        (["4(1-2y)+3y=9"], opened("fe2", "Équation sans parenthèses")),
        (["4-8y+3y=9"], opened("fe3", "Coefficient de y rassemblé")),
        (["-5", "9-4"], opened("fe5", "Facteur de y")),
        (["-5", "5"], opened("fe8", "Première valeur de y")),
        (["-1"], opened("fe9", L4_X + " Valeur de x : début de l'expression, fois moins 1")),
        (["1-2"], opened("fe10", "Seconde valeur de x")),
        (["3"], opened("couple", "Couple solution", "Le système a pour solution le couple :")),
    ],
    "pair": "(3;-1)",
}

# An AT-SPI call that the program answers later than this has blocked.
CALL_LIMIT = 2.0
# Time for late events to arrive after a step's focus has come.
SETTLE = 0.6
WAIT = 20.0

KEYSYMS = {"Tab": 0xFF09, "Return": 0xFF0D, "KP_Enter": 0xFF8D, "space": 0x0020,
           "Down": 0xFF54, "ISO_Left_Tab": 0xFE20}


class Failure(Exception):
    pass


class Client:
    def __init__(self, pyatspi, glib):
        self.pyatspi = pyatspi
        self.glib = glib
        self.context = glib.MainContext.default()
        self.events = []
        self.log = []
        self.by_name = {}
        self.app = None
        # A control that must never take the focus, and the times it did.
        self.never_focused = None
        self.stray_focus = 0
        for kind in ("object:state-changed:focused", "object:text-caret-moved",
                     "object:text-changed", "object:property-change:accessible-name",
                     "object:property-change:accessible-description",
                     "object:state-changed:showing", "window:activate"):
            pyatspi.Registry.registerEventListener(self._record, kind)

    # ---- events
    def _record(self, event):
        source = event.source
        try:
            path = source.path
        except Exception:  # noqa: BLE001 - a destroyed object
            path = None
        self.events.append((event.type, path, event.detail1, source))
        if (event.type == "object:state-changed:focused" and event.detail1 == 1
                and path is not None and path == self.never_focused):
            self.stray_focus += 1

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while self.context.pending():
                self.context.iteration(False)
            time.sleep(0.01)

    def wait_for(self, condition, what, timeout=WAIT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            while self.context.pending():
                self.context.iteration(False)
            found = condition()
            if found:
                return found
            time.sleep(0.01)
        raise Failure(f"waited {timeout:.0f} s for {what}")

    def name_of(self, path):
        for name, accessible in self.by_name.items():
            if accessible.path == path:
                return name
        return path

    def say(self, text):
        self.log.append(text)
        print(text, flush=True)

    # ---- the program's controls
    def find_application(self):
        def application():
            desktop = self.pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                child = desktop.getChildAtIndex(index)
                if child is not None and child.name == "Trevane":
                    return child
            return None
        self.app = self.wait_for(application, "the application Trevane on the AT-SPI bus")
        frame = self.wait_for(lambda: self.app.childCount and self.app.getChildAtIndex(0),
                              "Trevane's window")
        self._index(frame)
        missing = (set(FIELDS_AT_START.values()) | set(BUTTONS.values())
                   | set(RADIO_ITEMS.values())) - set(self.by_name)
        if missing:
            raise Failure(f"not in the accessibility tree: {sorted(missing)}")

    def _index(self, accessible, depth=0):
        role = accessible.getRoleName()
        table = {"text": FIELDS_AT_START, "push button": BUTTONS,
                 "radio button": RADIO_ITEMS}.get(role, {})
        if accessible.name in table:
            self.by_name[table[accessible.name]] = accessible
        for index in range(accessible.childCount if depth < 8 else 0):
            self._index(accessible.getChildAtIndex(index), depth + 1)

    def control(self, name):
        return self.by_name[name]

    def focused_path(self):
        """The control that the last focus event says holds the focus."""
        for kind, path, detail, _ in reversed(self.events):
            if kind == "object:state-changed:focused":
                return path if detail == 1 else None
        return None

    # ---- what the pupil does
    def key(self, name):
        self.pyatspi.Registry.generateKeyboardEvent(KEYSYMS[name], None, self.pyatspi.KEY_SYM)

    def type(self, text):
        self.pyatspi.Registry.generateKeyboardEvent(0, text, self.pyatspi.KEY_STRING)

    def timed(self, what, call):
        start = time.monotonic()
        try:
            result = call()
        except self.glib.Error as error:
            raise Failure(f"the AT-SPI call {what} got no answer: {error.message}") from error
        took = time.monotonic() - start
        if took > CALL_LIMIT:
            raise Failure(f"the AT-SPI call {what} took {took:.1f} s: it blocked")
        return result

    def act(self, name, action):
        accessible = self.control(name)
        interface = accessible.queryAction()
        names = [interface.getName(index) for index in range(interface.nActions)]
        if action not in names:
            raise Failure(f"{name} offers {names}, not {action}")
        self.timed(f"{action} on {name}", lambda: interface.doAction(names.index(action)))

    def set_text(self, name, text):
        editable = self.control(name).queryEditableText()
        self.timed(f"setting the text of {name}", lambda: editable.setTextContents(text))

    def text_of(self, name):
        text = self.control(name).queryText()
        return text.getText(0, -1)


def _is_frame(accessible):
    try:
        return accessible.getRoleName() == "frame"
    except Exception:  # noqa: BLE001 - gone
        return False


def relation_texts(accessible, relation_type):
    texts = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            for index in range(relation.getNTargets()):
                texts.append(relation.getTarget(index).name)
    return texts


class Exercise:
    """One whole exercise, by keyboard or by actions."""

    def __init__(self, client, pyatspi, run, by_keyboard):
        self.client = client
        self.failures = []
        self.pyatspi = pyatspi
        self.run = run
        self.keyboard = by_keyboard

    # ---- checks
    def expect_focus(self, name, what):
        """Waits for the control to take the focus, lets late events arrive,
        then checks that it still holds it: nothing took it back after."""
        client = self.client
        path = client.control(name).path
        client.wait_for(lambda: any(kind == "object:state-changed:focused" and source == path
                                    and detail == 1 for kind, source, detail, _ in client.events),
                        f"{name} to take the focus ({what})")
        client.pump(SETTLE)
        now = client.focused_path()
        if now != path:
            self.fail(f"{what}: {name} took the focus, then "
                      f"{client.name_of(now) if now else 'a focus-out event'} came last")

    def expect_opened(self, field, what):
        """The field is announced: no text or caret event of its own comes
        before its focus event (a screen reader would take such an event, from
        a field that already holds the focus, for a silent move there), and it
        carries its name, its description and its context."""
        client = self.client
        self.expect_focus(field["field"], what)
        accessible = client.control(field["field"])
        path = accessible.path
        own = [kind for kind, source, detail, _ in client.events if source == path]
        focus = own.index("object:state-changed:focused")
        early = [kind for kind in own[:focus] if kind.startswith("object:text-")]
        name = accessible.name
        description = accessible.description
        labels = relation_texts(accessible, self.pyatspi.RELATION_LABELLED_BY)
        client.say(f"  {field['field']} focused: {name} | {' '.join(labels) or '-'} | "
                   f"{description or '-'}")
        if early:
            self.fail(f"{what}: {field['field']} sent {early} before its focus event; "
                      f"a screen reader moves to it without a word")
        if name != field["name"]:
            self.fail(f"{what}: {field['field']} is named {name!r}, not {field['name']!r}")
        expected_description = HINTS.get(field["field"], "")
        if description != expected_description:
            self.fail(f"{what}: {field['field']} is described as {description!r}, "
                      f"not {expected_description!r}")
        if field["context"] and labels != [field["context"]]:
            self.fail(f"{what}: {field['field']} is labelled by {labels}, "
                      f"not by {field['context']!r}")
        if client.text_of(field["field"]):
            self.fail(f"{what}: {field['field']} is not empty")

    def fail(self, text):
        """A wrong event or text: noted, and the exercise goes on."""
        self.failures.append(text)
        self.client.say(f"  FAILED: {text}")

    def expect_alert(self, text, what, explained=False, answer=None):
        """The alert that reads the text, with an explanation or a hint
        under it when explained; closed with OK, or by answer(box)."""
        client = self.client

        def alert():
            for kind, _, _, source in client.events:
                if kind == "window:activate":
                    try:
                        if source.getRole() == self.pyatspi.ROLE_ALERT:
                            return source
                    except Exception:  # noqa: BLE001 - a box already closed
                        continue
            return None
        box = client.wait_for(alert, f"the message box « {text} » ({what})")
        texts = []

        def collect(accessible):
            if accessible.getRole() == self.pyatspi.ROLE_LABEL:
                texts.append(accessible.name)
            for index in range(accessible.childCount):
                collect(accessible.getChildAtIndex(index))
        collect(box)
        if text not in texts:
            raise Failure(f"{what}: the alert reads {texts}, not « {text} »")
        under = [label for label in texts if label and label != text]
        if explained and not under:
            self.fail(f"{what}: the alert reads « {text} » alone, with nothing under it")
        client.say(f"  alert: {' | '.join([text] + under)}")
        client.events.clear()
        if answer is not None:
            # It opens another box, or the pupil goes on in this one.
            answer(box)
            return
        if self.keyboard:
            # Its OK button holds the focus; Return closes the box.
            client.key("Return")
        else:
            ok = None
            for index in range(box.childCount):
                stack = [box.getChildAtIndex(index)]
                while stack:
                    accessible = stack.pop()
                    if accessible.getRole() == self.pyatspi.ROLE_PUSH_BUTTON:
                        ok = accessible
                    stack.extend(accessible.getChildAtIndex(i)
                                 for i in range(accessible.childCount))
            if ok is None:
                raise Failure(f"{what}: the alert has no button")
            action = ok.queryAction()
            client.timed("Press on the box's OK", lambda: action.doAction(0))
        # The window is active again before the pupil goes on.
        client.wait_for(lambda: any(kind == "window:activate" and _is_frame(source)
                                    for kind, _, _, source in client.events),
                        f"the window back after the box ({what})")

    def expect_no_alert(self, what):
        for kind, _, _, source in self.client.events:
            if kind == "window:activate":
                try:
                    if source.getRole() == self.pyatspi.ROLE_ALERT:
                        raise Failure(f"{what}: an unexpected message box")
                except Failure:
                    raise
                except Exception:  # noqa: BLE001
                    continue

    # ---- the pupil's moves
    def press(self, button, key="space"):
        self.client.events.clear()
        if self.keyboard:
            self.client.key(key)
        else:
            self.client.act(button, "Press")

    def choose(self, item, step):
        client = self.client
        client.events.clear()
        if self.keyboard:
            client.key(step)
        else:
            client.act(item, "Toggle")

    def write(self, field, text):
        if self.keyboard:
            self.client.type(text)
        else:
            self.client.set_text(field, text)
        self.client.wait_for(lambda: self.client.text_of(field) == text,
                             f"{field} to hold {text!r}")

    def next_field(self, field, what):
        """Tab to the next control, or nothing to do with actions."""
        if self.keyboard:
            self.client.events.clear()
            self.client.key("Tab")
            self.expect_focus(field, what)

    def play(self):
        client, run = self.client, self.run
        how = "keyboard" if self.keyboard else "AT-SPI actions"
        client.say(f"== a whole exercise by {how}")

        if self.keyboard:
            self.expect_focus("Button1", "at start")
        self.press("Button1")
        client.wait_for(lambda: all(any(label.name == equation for label in self.labels())
                                    for equation in run["system"]),
                        "the two equations")
        client.say(f"  new system: {' ; '.join(run['system'])}")

        # The system reaches the ear on the first Tab: the first choice
        # carries it in its description.
        refused, accepted = run["unknown"]
        first = client.control("choix1_0")
        if self.keyboard:
            client.events.clear()
            client.key("Tab")
            self.expect_focus("choix1_0", "the first Tab after a new system")
        description = first.description
        if not all(equation in description for equation in run["system"]):
            self.fail(f"the first choice does not carry the system: {description!r}")
        client.say(f"  choix1_0: {first.name} | {description}")

        # The unknown: a refused item, then the accepted one.
        self.choose(refused, "space")
        self.expect_alert(UNWISE, f"refusing {refused}")
        if self.keyboard:
            self.expect_focus(refused, "after the refusal")
        self.choose(accepted, "Down")
        self.expect_no_alert(f"accepting {accepted}")
        if self.keyboard:
            # Over to « à l'aide de la », which is heard last.
            self.expect_focus("choix2_0", f"accepting {accepted}")
        client.say("  choix2 shown")

        # The equation.
        refused, accepted = run["equation"]
        expression, written = run["expression"]
        if accepted is None:
            self.choose(refused, "space")
        else:
            self.choose(refused, "space")
            self.expect_alert(UNWISE, f"refusing {refused}")
            self.choose(accepted, "Down")
        self.expect_opened(expression, "the equation accepted")

        self.write("rep", written)
        self.next_field("Button4", "Tab from rep")
        self.press("Button4")
        self.expect_opened(run["substitution"], "the expression accepted")

        # A wrong line: its message, and the pupil back on the field.
        wrong, message = run["wrong"]
        self.write("fe1", wrong)
        self.next_field("Button5", "Tab from fe1")
        self.press("Button5")
        self.expect_alert(message, "a wrong substitution line")
        if self.keyboard:
            self.expect_focus("Button5", "after the message")
            client.events.clear()
            client.key("ISO_Left_Tab")
            self.expect_focus("fe1", "Shift+Tab back to the line")
            # Tab selected the whole text: typing replaces it.
            if "slip" in run:
                self.ask_for_a_hint(run["slip"])

        current = "fe1"
        fields_after = {"fe3": "fe4", "fe5": "fe6"}
        for index, (entries, next_line) in enumerate(run["lines"]):
            field = current
            for number, entry in enumerate(entries):
                self.write(field, entry)
                if number + 1 < len(entries):
                    field = fields_after[field]
                    self.next_field(field, f"Tab to {field}")
            self.next_field("Button5", f"Tab from {field}")
            # Space, Return and the keypad's Enter all press « valider ».
            self.press("Button5", key="space" if index < 2 else ("Return", "KP_Enter")[index % 2])
            self.expect_no_alert(f"the line of {current}")
            self.expect_opened(next_line, f"the line of {current} accepted")
            current = next_line["field"]

        self.write("couple", run["pair"])
        self.next_field("Button5", "Tab from couple")
        self.press("Button5", key="Return")
        self.expect_alert("Bravo !", "the solution pair")
        if self.keyboard:
            self.expect_focus("Button5", "after « Bravo ! »")

        client.say("  done")

    def ask_for_a_hint(self, slip):
        """The line refused again, by keyboard: the alert explains the slip,
        Tab reaches « Un indice », Return on it brings the first hint, read
        with its heading in its own alert."""
        client = self.client
        text, message = slip
        self.write("fe1", text)
        self.next_field("Button5", "Tab from fe1")
        self.press("Button5")

        def take_hint(box):
            client.key("Tab")

            def hint_focused():
                for kind, _, detail, source in client.events:
                    if kind == "object:state-changed:focused" and detail == 1:
                        try:
                            if (source.getRole() == self.pyatspi.ROLE_PUSH_BUTTON
                                    and source.name == "Un indice"):
                                return True
                        except Exception:  # noqa: BLE001 - gone
                            continue
                return False
            client.wait_for(hint_focused, "Tab to « Un indice » in the alert")
            client.say("  Tab: « Un indice »")
            client.events.clear()
            client.key("Return")

        self.expect_alert(message, "the line refused a second time", explained=True,
                          answer=take_hint)
        self.expect_alert("Indice 1 sur 4", "the first hint", explained=True)
        self.expect_focus("Button5", "after the hint")
        client.events.clear()
        client.key("ISO_Left_Tab")
        self.expect_focus("fe1", "Shift+Tab back to the line after the hint")

    def labels(self):
        frame = self.client.app.getChildAtIndex(0)
        found = []
        stack = [frame]
        while stack:
            accessible = stack.pop()
            if accessible.getRole() == self.pyatspi.ROLE_LABEL:
                found.append(accessible)
            stack.extend(accessible.getChildAtIndex(i) for i in range(accessible.childCount))
        return found


def under_client(arguments, play):
    """Runs the program (arguments, its path first) on a private desktop
    under a pyatspi client; play(client, pyatspi) plays it and gives the
    wrong steps. Prints PASS or FAIL with the first; gives the exit status."""
    display = os.environ.get("TREVANE_TEST_DISPLAY")
    with Desktop(display, window_manager=True) as desktop:
        os.environ.update(desktop.env)
        # Imported only now: the AT-SPI client connects to the private bus.
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import GLib
        import pyatspi

        client = Client(pyatspi, GLib)
        environment = dict(desktop.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        trevane = desktop.start(arguments, env=environment)
        try:
            client.find_application()
            failures = play(client, pyatspi)
            if failures:
                raise Failure(f"{len(failures)} wrong steps, the first: {failures[0]}")
        except Failure as failure:
            print(f"FAIL: {failure}", flush=True)
            return 1
        finally:
            if trevane.poll() is not None:
                print(f"Trevane ended with {trevane.returncode}", flush=True)
        print("PASS", flush=True)
        return 0


def play_both(client, pyatspi):
    # The calculator's « = » stands next in the Tab order after the
    # exercise's last control: it must not catch the focus on the way.
    client.never_focused = client.control("Button7").path
    failures = []
    try:
        for run, by_keyboard in ((KEYBOARD_RUN, True), (ACTION_RUN, False)):
            exercise = Exercise(client, pyatspi, run, by_keyboard)
            try:
                exercise.play()
            finally:
                failures += exercise.failures
    except Failure:
        if client.stray_focus:
            print(f"(the calculator's « = » took the focus {client.stray_focus} times)")
        raise
    if client.stray_focus:
        failures.append(f"the calculator's « = » took the focus "
                        f"{client.stray_focus} times during the exercises")
    return failures


def main():
    if len(sys.argv) != 2:
        print(__doc__ or "usage: real_client_test.py TREVANE_SCRIPTED", file=sys.stderr)
        return 2
    return under_client([os.path.abspath(sys.argv[1]), "A", "B"], play_both)


if __name__ == "__main__":
    sys.exit(main())
