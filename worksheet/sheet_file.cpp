// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The POSIX calls behind replaceFile: each failure keeps its errno, from
// which the teacher's reason is worded.
#include "sheet_file.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trevane {

namespace {

// The file the name stands for: a link's target, so that the link stays.
QByteArray targetOf(const QByteArray &path)
{
    char resolved[PATH_MAX];
    if (realpath(path.constData(), resolved) != nullptr)
        return QByteArray(resolved);
    return path;
}

bool writeAll(int fd, const QByteArray &contents)
{
    const char *data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

mode_t newFileMode()
{
    // umask can only be read by setting it; nothing else creates files meanwhile.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The older file's owner and group where the system lets us give them (root
// may; another user may at most keep a group of theirs), then its mode: in
// this order, since a change of owner clears the set-user-ID bit.
bool takeOverAttributes(int fd, const struct stat &older)
{
    // An owner or group we may not give is no failure: the sheet is written all the same.
    [[maybe_unused]] const bool ownerGiven =
        ::fchown(fd, older.st_uid, older.st_gid) == 0
        || ::fchown(fd, static_cast<uid_t>(-1), older.st_gid) == 0;
    return ::fchmod(fd, older.st_mode & 07777) == 0;
}

} // namespace

QString writeFailureReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le dossier n'existe pas");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission refusée");
    case EROFS:
        return QStringLiteral("le système de fichiers est en lecture seule");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ENAMETOOLONG:
        return QStringLiteral("le nom du fichier est trop long");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString readOnlyFileReason()
{
    return QStringLiteral("le fichier est en lecture seule");
}

QString replaceFile(const QString &fileName, const QByteArray &contents)
{
    const QByteArray target = targetOf(QFile::encodeName(fileName));
    struct stat older {};
    const bool replacing = ::stat(target.constData(), &older) == 0;
    if (!replacing && errno != ENOENT)
        return writeFailureReason(errno);
    if (replacing) {
        if (S_ISDIR(older.st_mode))
            return writeFailureReason(EISDIR);
        if ((older.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return readOnlyFileReason();
        if (::access(target.constData(), W_OK) != 0)
            return writeFailureReason(errno);
    }

    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return writeFailureReason(errno);
    bool done = writeAll(fd, contents)
        && (replacing ? takeOverAttributes(fd, older) : ::fchmod(fd, newFileMode()) == 0)
        && ::fsync(fd) == 0;
    int error = done ? 0 : errno;
    // A full disk may show itself only when the file is closed.
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::rename(temporary.constData(), target.constData()) != 0) {
        done = false;
        error = errno;
    }
    if (done)
        return {};
    ::unlink(temporary.constData());
    return writeFailureReason(error);
}

} // namespace trevane
