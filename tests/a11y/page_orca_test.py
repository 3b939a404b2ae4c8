#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page under the Orca screen reader in Chromium: one exercise by keyboard,
# with what Orca spoke at each step printed and checked.
# With --libre, one solution of the free mode instead, by substitution, with a
# line refused and corrected, then the drawing's button and the list of lines.
# Usage: page_orca_test.py SITE_FOLDER [--libre] [--transcript]
# It starts its own Xvfb, D-Bus session, accessibility bus, openbox,
# speech-dispatcher (dummy output) and Orca, serves the site on a free
# loopback port and opens it in Debian's Chromium with its accessibility on.
# --transcript prints what Orca said and never fails; TREVANE_ORCA_DEBUG_COPY
# names a file to keep Orca's whole debug output in.

import http.server
import os
import re
import shutil
import subprocess
import sys
import threading
import time

# Its helper's bytecode would land among the sources, which no test writes into.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop  # noqa: E402
from orca_transcript import spoken_since, start_orca, wait_quiet  # noqa: E402

# 3x-y=7 and 2x+5y=16, the 47th system of the series 14551654, as the
# learning platform's start hook resumes it.
SEED = 14551654
FIRST_SYSTEM = 47
SYSTEM = "Système : 3 x moins y égale 7 ; 2 x plus 5 y égale 16"
UNWISE = "Ce n'est pas un choix judicieux. Regardez bien les coefficients."
WRONG = "L'équation n'est pas correcte."
SUBSTITUTION = "Dans la seconde équation, je remplace y par l'expression obtenue :"
# The key that says the system again, from any field.
AGAIN = "F2"
# What the browser's own controls say when the focus leaves the page.
BROWSER = re.compile(r"Tab search|Rechercher dans les onglets|barre d'adresse|Address and search",
                     re.IGNORECASE)
# A sign that espeak-ng drops: a minus or an equals sign in a text that is
# not the pupil's own line.
SIGN = re.compile(r"[=]|(?<![\w)])-\s*[\dxy(]")

KEYSYMS = {"Tab": 0xFF09, "Return": 0xFF0D, "space": 0x0020, "Down": 0xFF54,
           "ISO_Left_Tab": 0xFE20, "F2": 0xFFBF, "BackSpace": 0xFF08}
SHIFT = 0xFFE1


# ---- the checks: each takes what a step made Orca say, and gives the
# faults it finds (an empty list when there are none).

def said_once(text):
    def check(spoken):
        count = sum(line.count(text) for line in spoken)
        return [] if count == 1 else [f"« {text} » said {count} times, not once"]
    return check


def said(text):
    def check(spoken):
        return [] if any(text in line for line in spoken) else [f"« {text} » never said"]
    return check


def not_said(text, why):
    def check(spoken):
        return [f"{why}: « {text} » said"] if any(text in line for line in spoken) else []
    return check


def stays_in_page(spoken):
    return [f"the focus left the page: « {line} »" for line in spoken if BROWSER.search(line)]


def signs_in_words(spoken):
    """No help text is spoken with a sign that the voice drops; the
    pupil's own lines, read back from the fields, are theirs."""
    return [f"a sign the voice drops: « {line} »" for line in spoken
            if SIGN.search(line) and not any(text in line for text in TYPED)]


def explained(message):
    """The message once, in one utterance, with the explanation after it;
    the explanation said once."""
    def check(spoken):
        faults = said_once(message)(spoken)
        if faults:
            return faults
        line = next(line for line in spoken if message in line)
        # Its first sentence, without the role Orca may name after it.
        explanation = line.split(message, 1)[1].replace("dialog", "").strip(" .").split(". ")[0]
        if not explanation:
            return [f"« {message} » said without its explanation"]
        return said_once(explanation)(spoken)
    return check


def after_dialog(spoken):
    """Closing a message: only where the focus is, no live region again."""
    return (not_said("Système :", "the system read again as a message closed")(spoken)
            + not_said("aucune opération", "the operator read again as a message closed")(spoken)
            + not_said("divisé par", "the operator read again as a message closed")(spoken))


def keys(*names):
    return [("key", name) for name in names]


def typed(text, *then):
    return [("type", text)] + keys(*then)


def said_first(text, then):
    """One utterance that says text, then the words then after it."""
    def check(spoken):
        faults = said_once(text)(spoken)
        if faults:
            return faults
        line = next(line for line in spoken if text in line)
        return [] if then in line.split(text, 1)[1] else [f"« {text} » said without « {then} » after it"]
    return check


# y from the first equation, one refusal of a choice, a line refused twice,
# its first hint, the calculator, and the pair.
STEPS = [
    ("Tab, Tab : le mode, puis « Nouveau système »", keys("Tab", "Tab"), [said("Guidé"), said("Nouveau système")]),
    ("Espace sur « Nouveau système »", keys("space"), [said_once(SYSTEM)]),
    # One key from « Nouveau système » to the first choice.
    ("Tab : le premier choix", keys("Tab"),
     [said("x en fonction de y"), said(SYSTEM), said("Espace")]),
    ("Espace : x en fonction de y", keys("space"), [said_once(UNWISE)]),
    ("Entrée : fermer le message", keys("Return"), [after_dialog, said("x en fonction de y")]),
    ("Flèche bas, Espace : y en fonction de x", keys("Down", "space"),
     [said("première équation"), not_said(UNWISE, "y en fonction de x refused")]),
    ("Espace : première équation", keys("space"),
     [said("Quelle sera l'expression obtenue ?"), signs_in_words]),
    ("Taper y=-7+3x, Tab", typed("y=-7+3x", "Tab"), [said("Valider")]),
    ("Entrée sur « Valider »", keys("Return"), [said(SUBSTITUTION), signs_in_words]),
    (f"{AGAIN} : le système", keys(AGAIN), [said_once(SYSTEM)]),
    ("Taper faux, Tab, Entrée", typed("faux", "Tab", "Return"), [said_once(WRONG)]),
    ("Entrée : fermer le message", keys("Return"), [after_dialog, said(SUBSTITUTION)]),
    ("Tab, Maj+Tab, taper 2x+5-7+3x=16, Tab, Entrée",
     keys("Tab", "ISO_Left_Tab") + typed("2x+5-7+3x=16", "Tab", "Return"),
     [explained(WRONG), signs_in_words]),
    ("Tab : « Un indice »", keys("Tab"), [said("Un indice"), stays_in_page]),
    ("Entrée sur « Un indice »", keys("Return"),
     [explained("Indice 1 sur 4"), signs_in_words]),
    ("Maj+Tab, Tab", keys("ISO_Left_Tab", "Tab"), [stays_in_page]),
    ("Entrée : fermer le message", keys("Return"), [after_dialog, said(SUBSTITUTION)]),
    ("Tab, Maj+Tab, taper 2x+5(-7+3x)=16, Tab, Entrée",
     keys("Tab", "ISO_Left_Tab") + typed("2x+5(-7+3x)=16", "Tab", "Return"),
     [said("Équation sans parenthèses"), signs_in_words]),
    ("Taper 2x-35+15x=16, Tab, Entrée", typed("2x-35+15x=16", "Tab", "Return"),
     [said("Coefficient de x rassemblé")]),
    ("Taper 17, Tab, 16+35, Tab, Entrée", typed("17", "Tab") + typed("16+35", "Tab", "Return"),
     [said("Facteur de x")]),
    ("Taper 17, Tab, 51, Tab, Entrée", typed("17", "Tab") + typed("51", "Tab", "Return"),
     [said("Opération qui donne x")]),
    ("Taper 51:17, Tab, Entrée", typed("51:17", "Tab", "Return"),
     [said("Première valeur de x")]),
    ("Tab, Tab : la calculatrice", keys("Tab", "Tab"), [said("Premier nombre")]),
    ("Taper 51, Tab, 17, Tab ×6", typed("51", "Tab") + typed("17", *["Tab"] * 6),
     [said("divisé par")]),
    ("Espace sur « divisé par », Maj+Tab ×5", keys("space", *["ISO_Left_Tab"] * 5),
     [said("égale")]),
    ("Espace sur « égale »", keys("space"), [said("Résultat"), said("3")]),
    ("Maj+Tab ×4, taper 3, Tab, Entrée", keys(*["ISO_Left_Tab"] * 4) + typed("3", "Tab", "Return"),
     [said("Je calcule y en remplaçant x par sa valeur")]),
    ("Taper -7+3, Tab, Entrée", typed("-7+3", "Tab", "Return"), [said("Seconde valeur de y")]),
    ("Taper 2, Tab, Entrée", typed("2", "Tab", "Return"),
     [said("Le système a pour solution le couple :")]),
    ("Taper (3;2), Tab, Entrée", typed("(3;2)", "Tab", "Return"), [said_once("Bravo !")]),
    ("Entrée : fermer le message", keys("Return"),
     [after_dialog, said("Le système a pour solution le couple :")]),
]


# The free mode: x+8y=-1 and 8x+5y=51, the first system of the gentler
# level's series 7, solved by substitution with one line refused and
# corrected in its field. Each verdict is said once, the line in words first.
FREE_SEED = 7
FREE_SYSTEM = "Système : x plus 8 y égale moins 1 ; 8 x plus 5 y égale 51"
FREE_STEPS = [
    ("Tab : le mode", keys("Tab"), [said("Libre")]),
    ("Tab : « Nouveau système »", keys("Tab"), [said("Nouveau système")]),
    ("Espace sur « Nouveau système »", keys("space"), [said_once(FREE_SYSTEM)]),
    ("Tab : le champ de la ligne 1", keys("Tab"), [said("Ligne 1"), said("Une ligne à la fois")]),
    ("Taper x=-1-8y, Entrée", typed("x=-1-8y", "Return"),
     [said_first("Ligne 1 : x égale moins 1 moins 8 y.", "Juste")]),
    ("Taper 8(-1-8y)+5y=50, Entrée", typed("8(-1-8y)+5y=50", "Return"),
     [said_first("Ligne 2 : 8 parenthèse ouvrante moins 1 moins 8 y parenthèse fermante plus 5 y égale 50.",
                 "Faux. Le nombre « 50 » de cette ligne n'est pas juste"), signs_in_words]),
    ("Effacer 0, taper 1, Entrée", keys("BackSpace") + typed("1", "Return"),
     [said_first("Ligne 2 :", "Juste"), not_said("Faux", "the corrected line still refused")]),
    ("Taper -8-64y+5y=51, Entrée", typed("-8-64y+5y=51", "Return"), [said_first("Ligne 3 :", "Juste")]),
    ("Taper -59y=59, Entrée", typed("-59y=59", "Return"), [said_first("Ligne 4 :", "Juste")]),
    ("Taper y=-1, Entrée", typed("y=-1", "Return"), [said_first("Ligne 5 : y égale moins 1.", "Juste")]),
    ("Taper x=-1+8, Entrée", typed("x=-1+8", "Return"),
     [said_first("Ligne 6 :", "il reste un calcul à faire")]),
    ("Taper x=7, Entrée", typed("x=7", "Return"),
     [said_first("Ligne 7 : x égale 7.", "Il reste à écrire le couple solution.")]),
    ("Taper (7;-1), Entrée", typed("(7;-1)", "Return"),
     [said_first("Ligne 8 :", "Bravo !"), said("Voir les droites")]),
    ("Entrée sur « Voir les droites »", keys("Return"), [stays_in_page]),
    ("Maj+Tab : la dernière ligne de la liste", keys("ISO_Left_Tab"), [said("Modifier la ligne 8")]),
]


# What the pupil types: read back from the fields as it is written.
TYPED = [value for steps in (STEPS, FREE_STEPS) for _, actions, _ in steps
         for kind, value in actions if kind == "type"]


class Site(http.server.SimpleHTTPRequestHandler):
    """The built site; its page starts at the 47th system of the series, as
    a learning platform's start hook would have it (the free mode's, at the
    first)."""

    first_system = FIRST_SYSTEM

    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".mjs": "text/javascript", ".json": "application/json"})

    def do_GET(self):  # noqa: N802 - the standard handler's name
        path = self.path.split("?", 1)[0]
        if path not in ("/", "/index.html"):
            super().do_GET()
            return
        with open(os.path.join(self.directory, "index.html"), encoding="utf-8") as file:
            page = file.read()
        hook = ("<script>self.trevaneBeforeStart = async () => "
                f"({{ firstSystem: {self.first_system} }});</script>")
        body = page.replace("<head>", "<head>\n" + hook, 1).encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *_):
        pass


def serve(folder):
    def handler(*arguments, **options):
        return Site(*arguments, directory=folder, **options)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def find_button(pyatspi, name, timeout=60.0):
    """Waits until Chromium shows the page's enabled button of that name."""
    end = time.monotonic() + timeout

    def search(accessible, depth):
        try:
            if (accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON and accessible.name == name
                    and accessible.getState().contains(pyatspi.STATE_ENABLED)):
                return accessible
            for index in range(accessible.childCount if depth < 30 else 0):
                found = search(accessible.getChildAtIndex(index), depth + 1)
                if found:
                    return found
        except Exception:  # noqa: BLE001 - a node gone while walking
            return None
        return None
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and "hromium" in (application.name or ""):
                found = search(application, 0)
                if found:
                    return found
        time.sleep(0.5)
    raise RuntimeError(f"the page's « {name} » did not appear on the accessibility bus")


def keep_debug_output(log):
    if os.environ.get("TREVANE_ORCA_DEBUG_COPY"):
        shutil.copy(log, os.environ["TREVANE_ORCA_DEBUG_COPY"])


def main():
    arguments = [argument for argument in sys.argv[1:] if not argument.startswith("--")]
    transcript_only = "--transcript" in sys.argv[1:]
    free = "--libre" in sys.argv[1:]
    if len(arguments) != 1 or not os.path.isfile(os.path.join(arguments[0], "index.html")):
        print("usage: page_orca_test.py SITE_FOLDER [--libre] [--transcript]", file=sys.stderr)
        return 2
    started = time.monotonic()
    if free:
        Site.first_system = 1
    server = serve(os.path.abspath(arguments[0]))
    query = f"serie={FREE_SEED}&niveau=1&mode=libre" if free else f"serie={SEED}"
    url = f"http://127.0.0.1:{server.server_address[1]}/?{query}"
    faults = []
    with Desktop(os.environ.get("TREVANE_TEST_DISPLAY"), window_manager=True,
                 prefix="trevane-page-orca-") as desktop:
        os.environ.update(desktop.env)
        log, _ = start_orca(desktop)
        # Orca says so once it is up: the page opens only then, so that Orca
        # follows its load from the start.
        end = time.monotonic() + 90
        while not spoken_since(log, 0)[0]:
            if time.monotonic() > end:
                keep_debug_output(log)
                raise RuntimeError("Orca said nothing: its speech did not start")
            time.sleep(0.2)

        import gi
        gi.require_version("Atspi", "2.0")
        import pyatspi

        profile = os.path.join(desktop.folder, "chromium")
        # No offer to translate the page: its bubble takes Orca's attention.
        os.makedirs(os.path.join(profile, "Default"))
        with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as file:
            file.write('{"translate": {"enabled": false}}')
        environment = dict(desktop.env, ACCESSIBILITY_ENABLED="1")
        desktop.start(["chromium", f"--user-data-dir={profile}", "--no-first-run",
                       "--no-default-browser-check", "--force-renderer-accessibility",
                       "--password-store=basic", "--disable-gpu", "--lang=fr",
                       "--disable-features=Translate,TranslateUI,MediaRouter", "--no-sandbox",
                       "--window-position=0,0", "--window-size=1280,1000", url],
                      env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        find_button(pyatspi, "Nouveau système")
        # Orca has read the page once it says so; on a busy machine it may
        # miss the load, and the pupil starts anyway after a while.
        end = time.monotonic() + 45
        while time.monotonic() < end and not any(
                "Finished loading" in line or "Chargement terminé" in line
                for line in spoken_since(log, 0)[0]):
            time.sleep(0.2)
        _, offset = wait_quiet(log, 0, seconds=2.0)
        print("Ouverture de la page", flush=True)

        moved = False

        def send(kind, value):
            nonlocal moved
            if kind == "type" or moved:
                # The pupil goes on once Orca has said where the focus went:
                # until then Orca takes letters for its own commands (it has
                # not switched to focus mode yet), and a box that opens at
                # once may go unsaid.
                wait_quiet(log, offset, seconds=0.8)
            moved = kind == "key" and value in ("Tab", "ISO_Left_Tab", "Down")
            if kind == "key":
                pyatspi.Registry.generateKeyboardEvent(KEYSYMS[value], None, pyatspi.KEY_SYM)
            else:
                pyatspi.Registry.generateKeyboardEvent(0, value, pyatspi.KEY_STRING)
            time.sleep(0.3)

        for title, actions, checks in FREE_STEPS if free else STEPS:
            for kind, value in actions:
                send(kind, value)
            time.sleep(1.0)
            # Orca speaks what a key brought about once the next key comes:
            # Shift alone, which the page ignores.
            pyatspi.Registry.generateKeyboardEvent(SHIFT, None, pyatspi.KEY_SYM)
            spoken, offset = wait_quiet(log, offset)
            print(title)
            for line in spoken:
                print(f"    « {line} »")
            for check in checks:
                for fault in check(spoken):
                    faults.append(f"{title}: {fault}")
                    if not transcript_only:
                        print(f"  FAULT: {fault}")
            sys.stdout.flush()
        keep_debug_output(log)
    server.shutdown()
    print(f"({time.monotonic() - started:.0f} s)")
    if transcript_only:
        return 0
    if faults:
        print(f"FAIL: {len(faults)} faults, the first: {faults[0]}", flush=True)
        return 1
    print("PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
