// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What may stand at a sheet's name instead of a file, made in a scratch
// folder for the worksheet tests, and what the writer says of each.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace trevane::test {

enum class NotAFile {
    NullDevice,
    FullDevice,
    BlockDevice,
    LinkToADevice,
    Socket,
    DanglingLink,
    LinkLoop,
    LinkToAFolder,
};

// Only root may make a device node.
inline bool needsRoot(NotAFile thing)
{
    return thing == NotAFile::NullDevice || thing == NotAFile::FullDevice
        || thing == NotAFile::BlockDevice || thing == NotAFile::LinkToADevice;
}

// The reason the writer gives, after « Impossible d'écrire la fiche … : ».
inline QString refusal(NotAFile thing)
{
    switch (thing) {
    case NotAFile::Socket:
        return QStringLiteral("c'est une socket, pas un fichier");
    case NotAFile::DanglingLink:
        return QStringLiteral("c'est un lien symbolique vers « absente.pdf », qui n'existe pas");
    case NotAFile::LinkLoop:
        return QStringLiteral("c'est un lien symbolique qui ne mène à aucun fichier");
    case NotAFile::LinkToAFolder:
        return QStringLiteral("c'est un dossier");
    default:
        return QStringLiteral("c'est un périphérique, pas un fichier");
    }
}

// Makes thing at name in folder (a link's target beside it: « nul »,
// « dossier », the missing « absente.pdf »); false if it could not. A
// socket's descriptor goes to *socketFd, for the caller to close.
inline bool makeNotAFile(NotAFile thing, const QDir &folder, const QString &name, int *socketFd)
{
    const QByteArray path = QFile::encodeName(folder.filePath(name));
    const auto node = [](const QByteArray &at, mode_t kind, unsigned major, unsigned minor) {
        return ::mknod(at.constData(), kind | 0666, makedev(major, minor)) == 0;
    };
    switch (thing) {
    case NotAFile::NullDevice:
        return node(path, S_IFCHR, 1, 3);
    case NotAFile::FullDevice:
        return node(path, S_IFCHR, 1, 7);
    case NotAFile::BlockDevice:
        // A loop device's number: the node is never opened.
        return node(path, S_IFBLK, 7, 250);
    case NotAFile::LinkToADevice:
        return node(QFile::encodeName(folder.filePath(QStringLiteral("nul"))), S_IFCHR, 1, 3)
            && ::symlink("nul", path.constData()) == 0;
    case NotAFile::Socket: {
        *socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (*socketFd < 0 || std::size_t(path.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        return ::bind(*socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address)
            == 0;
    }
    case NotAFile::DanglingLink:
        return ::symlink("absente.pdf", path.constData()) == 0;
    case NotAFile::LinkLoop:
        return ::symlink(path.constData(), path.constData()) == 0;
    case NotAFile::LinkToAFolder:
        return folder.mkdir(QStringLiteral("dossier"))
            && ::symlink("dossier", path.constData()) == 0;
    }
    return false;
}

// One row a thing, by its name: the column "thing".
inline void addNotAFileRows(std::initializer_list<std::pair<const char *, NotAFile>> rows)
{
    QTest::addColumn<int>("thing");
    for (const auto &[name, thing] : rows)
        QTest::newRow(name) << int(thing);
}

} // namespace trevane::test
