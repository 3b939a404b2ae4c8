// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program sets up on its application before the window appears:
// its name and desktop id, and Qt's own texts (the message box's "OK", a field's context
// menu) in French. Shared by the program and its start-up benchmark, so the
// benchmark measures the real start.
#pragma once

class QApplication;
class QCoreApplication;

namespace trevane {

void prepareApplication(QApplication &application);

// Qt's own texts in French, where Qt's translations are installed; the
// translator lives as long as the application.
void installQtTranslations(QCoreApplication &application);

} // namespace trevane
