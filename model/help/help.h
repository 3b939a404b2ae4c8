// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the pupil is told beyond a line's message: why a refused line is
// wrong, hints one at a time up to the expected line, and the example of
// each field's form. For every front end; the checks themselves stay exact
// (drill.h), this only explains.
#pragma once

#include "help/diagnosis.h"
#include "help/examples.h"
#include "help/hints.h"
