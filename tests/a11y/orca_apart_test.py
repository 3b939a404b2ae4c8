#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Two private desktops' Orcas at once, as two test runs on one machine have
# them: the second leaves the first running, and neither is found by the
# search that /usr/bin/orca makes for the user's other Orcas to end them.
# Usage: orca_apart_test.py

import os
import subprocess
import sys

# Its helpers' bytecode would land among the sources, which no test writes into.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop  # noqa: E402
from orca_transcript import start_orca, verdict  # noqa: E402


def main():
    faults = []
    with Desktop(None, prefix="trevane-orca-apart-") as first, \
            Desktop(None, prefix="trevane-orca-apart-") as second:
        orcas = {"first": start_orca(first)[1], "second": start_orca(second)[1]}
        for name, orca in orcas.items():
            if orca.poll() is not None:
                faults.append(f"the {name} desktop's Orca has ended (exit status {orca.returncode})")
        # What /usr/bin/orca --replace ends, and what keeps it from starting.
        searched = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                  capture_output=True, text=True, check=False).stdout.split()
        for name, orca in orcas.items():
            if str(orca.pid) in searched:
                faults.append(f"the {name} desktop's Orca is among the user's Orcas "
                              "that another Orca's --replace ends")
    return verdict(faults)


if __name__ == "__main__":
    sys.exit(main())
