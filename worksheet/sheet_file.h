// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a finished file over an older one as a careful editor does: all or
// nothing, with the older file's permissions and owner, and a French reason
// when it fails.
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

// Writes contents into a new file beside fileName, then renames it over
// fileName: a file already there is replaced only by the whole contents, and
// the new one takes its permissions and, where the system allows, its owner
// and group. A symbolic link is followed, not replaced. Returns an empty text
// on success, else the reason.
QString replaceFile(const QString &fileName, const QByteArray &contents);

} // namespace trevane
