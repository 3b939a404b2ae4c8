// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a finished file where the teacher names it as a careful editor
// does: a file replaced all or nothing, with the older file's permissions
// and owner; a pipe written into; anything else left alone; and a French
// reason when it fails.
#pragma once

#include <QByteArray>
#include <QString>

namespace trevane {

// The reason a write failed, in French for what a teacher meets (a missing
// folder, a refused permission, a read-only file system, a full disk), in
// the system's own words otherwise. error is an errno value.
QString writeFailureReason(int error);

// What we say of an existing file that nobody may write: we leave it alone,
// even when the system would let us (as root) replace it.
QString readOnlyFileReason();

// "-" and "/dev/stdout": the sheet goes to the standard output, as it is.
bool namesStandardOutput(const QString &fileName);

// A file name as a message shows it: control and format characters (a line
// break, an escape sequence, a reversal of the writing direction) written
// as \n, \x1B, \u202E, so that the name on screen is the name on disk.
QString shownFileName(const QString &fileName);

// Writes contents to what fileName names, by its kind:
// - a regular file, or a link to one (the link stays a link): the contents
//   go into a new file beside it, renamed over it, so that a file already
//   there is replaced only by the whole contents; the new one takes its
//   permissions and, where the system allows, its owner and group;
// - nothing yet: a new file, made the same way;
// - the standard output (namesStandardOutput), a pipe or a FIFO: written
//   into, in place;
// - anything else (a device, a socket, a folder, a link to nothing): refused,
//   and left as it is.
// Returns an empty text on success, else the reason.
QString replaceFile(const QString &fileName, const QByteArray &contents);

} // namespace trevane
