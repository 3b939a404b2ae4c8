// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The POSIX calls behind replaceFile: each failure keeps its errno, from
// which the teacher's reason is worded.
#include "sheet_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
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

// A reader that stops early must not end the program: the write fails with
// EPIPE instead of raising SIGPIPE.
class BrokenPipeIgnored {
public:
    BrokenPipeIgnored()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &before_);
    }
    ~BrokenPipeIgnored() { ::sigaction(SIGPIPE, &before_, nullptr); }
    BrokenPipeIgnored(const BrokenPipeIgnored &) = delete;
    BrokenPipeIgnored &operator=(const BrokenPipeIgnored &) = delete;

private:
    struct sigaction before_ {};
};

bool writeAll(int fd, const QByteArray &contents)
{
    const BrokenPipeIgnored brokenPipe;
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

QString quotedName(const QByteArray &path)
{
    return QStringLiteral("« %1 »").arg(shownFileName(QFile::decodeName(path)));
}

// A new file could not be made in a folder that is there: a folder of the
// system's own (/proc) that holds no files, rather than a missing one.
QString creationFailureReason(const QByteArray &path, int error)
{
    if (error == ENOENT) {
        const QFileInfo folder(QFileInfo(QFile::decodeName(path)).absolutePath());
        if (folder.isDir())
            return QStringLiteral("le dossier %1 existe mais ne peut pas recevoir de fichiers")
                .arg(quotedName(QFile::encodeName(folder.filePath())));
    }
    return writeFailureReason(error);
}

// Writes contents beside target, then renames it over target: all or nothing.
// older is the file there, if any.
QString writeBesideAndRename(const QByteArray &target, const struct stat *older,
                             const QByteArray &contents)
{
    if (older != nullptr) {
        if ((older->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return readOnlyFileReason();
        if (::access(target.constData(), W_OK) != 0)
            return writeFailureReason(errno);
    }

    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return creationFailureReason(target, errno);
    bool done = writeAll(fd, contents)
        && (older != nullptr ? takeOverAttributes(fd, *older)
                             : ::fchmod(fd, newFileMode()) == 0)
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

// Writes contents into an open pipe, FIFO or standard output, as it is.
QString writeInPlace(int fd, const QByteArray &contents)
{
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return writeFailureReason(errno);
    if (!writeAll(fd, contents))
        return writeFailureReason(errno);
    // A standard output sent to a file: the file on the disk, like any other.
    if (S_ISREG(opened.st_mode) && ::fsync(fd) != 0)
        return writeFailureReason(errno);
    return {};
}

QString writeToStandardOutput(const QByteArray &contents)
{
    if (::isatty(STDOUT_FILENO) != 0)
        return QStringLiteral(
            "la sortie standard est un terminal : envoyez-la dans un fichier ou un programme");
    if (::fcntl(STDOUT_FILENO, F_GETFD) < 0)
        return QStringLiteral("la sortie standard est fermée");
    return writeInPlace(STDOUT_FILENO, contents);
}

QString writeIntoFifo(const QByteArray &path, const QByteArray &contents)
{
    // Waits for a reader, as any program writing into a FIFO does.
    int fd = -1;
    do
        fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return writeFailureReason(errno);
    QString reason;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        reason = writeFailureReason(errno);
    else if (!S_ISFIFO(opened.st_mode))
        // Something else took the name meanwhile: left alone.
        reason = QStringLiteral("le fichier a changé pendant l'écriture");
    else
        reason = writeInPlace(fd, contents);
    ::close(fd);
    return reason;
}

// What we say of a name that is neither a file nor a pipe.
QString notAFileReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return writeFailureReason(EISDIR);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("c'est un périphérique, pas un fichier");
    if (S_ISSOCK(mode))
        return QStringLiteral("c'est une socket, pas un fichier");
    return QStringLiteral("ce n'est pas un fichier");
}

QString danglingLinkReason(const QByteArray &link)
{
    QByteArray pointed(PATH_MAX, '\0');
    const ssize_t length =
        ::readlink(link.constData(), pointed.data(), std::size_t(pointed.size()));
    if (length < 0)
        return QStringLiteral("c'est un lien symbolique vers un fichier qui n'existe pas");
    pointed.truncate(length);
    return QStringLiteral("c'est un lien symbolique vers %1, qui n'existe pas")
        .arg(quotedName(pointed));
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
    case ELOOP:
        return QStringLiteral("c'est un lien symbolique qui ne mène à aucun fichier");
    case EPIPE:
        return QStringLiteral("le programme qui lisait la fiche s'est arrêté avant la fin");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString readOnlyFileReason()
{
    return QStringLiteral("le fichier est en lecture seule");
}

bool namesStandardOutput(const QString &fileName)
{
    return fileName == QLatin1String("-") || fileName == QLatin1String("/dev/stdout");
}

QString shownFileName(const QString &fileName)
{
    QString shown;
    for (const char32_t c : fileName.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category != QChar::Other_Control && category != QChar::Other_Format
            && category != QChar::Separator_Line && category != QChar::Separator_Paragraph) {
            shown += QString::fromUcs4(&c, 1);
        } else if (c == U'\n') {
            shown += QStringLiteral("\\n");
        } else if (c == U'\r') {
            shown += QStringLiteral("\\r");
        } else if (c == U'\t') {
            shown += QStringLiteral("\\t");
        } else {
            const bool oneByte = c < 0x100;
            shown += (oneByte ? QStringLiteral("\\x") : QStringLiteral("\\u"))
                + QString::number(uint(c), 16).rightJustified(oneByte ? 2 : 4, u'0').toUpper();
        }
    }
    return shown;
}

QString replaceFile(const QString &fileName, const QByteArray &contents)
{
    if (namesStandardOutput(fileName))
        return writeToStandardOutput(contents);
    const QByteArray path = QFile::encodeName(fileName);
    struct stat named {};
    if (::lstat(path.constData(), &named) != 0) {
        if (errno != ENOENT)
            return writeFailureReason(errno);
        return writeBesideAndRename(path, nullptr, contents);
    }
    struct stat kind = named;
    if (S_ISLNK(named.st_mode) && ::stat(path.constData(), &kind) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return danglingLinkReason(path);
        return writeFailureReason(errno);
    }
    if (S_ISREG(kind.st_mode))
        return writeBesideAndRename(targetOf(path), &kind, contents);
    if (S_ISFIFO(kind.st_mode))
        return writeIntoFifo(path, contents);
    return notAFileReason(kind.st_mode);
}

} // namespace trevane
