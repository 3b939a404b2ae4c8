// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a file over an older one: all or nothing, the older file's mode and
// owner kept, a read-only file left alone, and each failure's reason in French.

#include "sheet_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The two texts differ in length as well as in their first bytes, so a file written only in part
// matches neither.
const QByteArray oldContents = "ancien contenu\n";
const QByteArray newContents = "%PDF-1.4 nouvelle fiche\n";

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Uses lstat, which looks at a symbolic link itself and not at the file it points to; the test of
// links depends on this. A missing file ends the whole test program.
struct stat statOf(const QString &path)
{
    struct stat result {};
    if (::lstat(QFile::encodeName(path).constData(), &result) != 0)
        qFatal("no file %s", qPrintable(path));
    return result;
}

} // namespace

// Calls the writing functions directly, in this process, except where root must first become
// another user. Before each test or row init() leaves the folder without fiche.pdf, and tests that
// need an older file make it with oldFile(). An empty answer from replaceFile() means success, any
// other is the reason for the failure; contentsOf(), statOf() and names() then show what is really
// on the disk.
class SheetFileTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void reasons_data();
    void reasons();
    void writesANewFileWithTheUsualMode();
    void keepsModeAndOwner_data();
    void keepsModeAndOwner();
    void leavesAReadOnlyFileAlone_data();
    void leavesAReadOnlyFileAlone();
    void missingFolder();
    void folderInTheWay();
    void followsASymbolicLink();
    void permissionRefused();
    void failureMidWayKeepsTheOlderFileWhole();

private:
    // Makes the older file at path_ with exactly this mode and gives back its path. A failure here
    // ends the whole test program, since the test would prove nothing without the file.
    QString oldFile(mode_t mode);
    // The folder's names: nothing but the file, no temporary left beside it.
    QStringList names() const;

    QTemporaryDir folder_;
    QString path_;
};

// Removing a file needs rights on its folder, not on the file, so one left read-only goes too. The
// fixed umask makes the mode of new files the same whoever runs the tests.
void SheetFileTest::init()
{
    QVERIFY(folder_.isValid());
    path_ = folder_.filePath(QStringLiteral("fiche.pdf"));
    QFile::remove(path_);
    ::umask(022);
}

QString SheetFileTest::oldFile(mode_t mode)
{
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(oldContents) != oldContents.size())
        qFatal("cannot write %s", qPrintable(path_));
    file.close();
    // The mode is set after writing, because a read-only file could not be opened for writing by
    // an ordinary user. chmod also ignores the umask, which would have turned 0664 into 0644.
    if (::chmod(QFile::encodeName(path_).constData(), mode) != 0)
        qFatal("chmod failed");
    return path_;
}

QStringList SheetFileTest::names() const
{
    // Hidden entries are asked for because a temporary file may have a name that begins with a
    // dot.
    return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                          | QDir::NoDotAndDotDot);
}

// Two error numbers may share one reason: to the user a missing folder and a file standing in a
// folder's place come to the same. The last row asks strerror for its text, so it holds in
// whatever language the system speaks.
void SheetFileTest::reasons_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << ENOENT << QStringLiteral("le dossier n'existe pas");
    QTest::newRow("not a folder") << ENOTDIR << QStringLiteral("le dossier n'existe pas");
    QTest::newRow("access") << EACCES << QStringLiteral("permission refusée");
    QTest::newRow("not permitted") << EPERM << QStringLiteral("permission refusée");
    QTest::newRow("read-only file system")
        << EROFS << QStringLiteral("le système de fichiers est en lecture seule");
    QTest::newRow("no space") << ENOSPC << QStringLiteral("le disque est plein");
    QTest::newRow("quota") << EDQUOT << QStringLiteral("le disque est plein");
    QTest::newRow("a folder") << EISDIR << QStringLiteral("c'est un dossier");
    QTest::newRow("name too long") << ENAMETOOLONG
                                   << QStringLiteral("le nom du fichier est trop long");
    // The rarer ones in the system's own words.
    QTest::newRow("input/output") << EIO << QString::fromLocal8Bit(std::strerror(EIO));
}

void SheetFileTest::reasons()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    QCOMPARE(trevane::writeFailureReason(error), reason);
}

void SheetFileTest::writesANewFileWithTheUsualMode()
{
    QCOMPARE(trevane::replaceFile(path_, newContents), QString());
    QCOMPARE(contentsOf(path_), newContents);
    // A new file asks for 0666 by custom, and the umask 022 takes the write bits of group and
    // others away, which leaves 0644.
    QCOMPARE(statOf(path_).st_mode & 07777, mode_t(0644));
    QCOMPARE(names(), QStringList{QStringLiteral("fiche.pdf")});
}

// The modes are both narrower and wider than the usual 0644, so a new file with the default mode
// would fail each row. The last two rows also change the owner, which needs root.
void SheetFileTest::keepsModeAndOwner_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("nobody"); // the older file belongs to nobody
    QTest::newRow("0600") << 0600 << false;
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0664") << 0664 << false;
    QTest::newRow("0200, write only") << 0200 << false;
    QTest::newRow("0660, nobody's") << 0660 << true;
    QTest::newRow("0606, nobody's") << 0606 << true;
}

void SheetFileTest::keepsModeAndOwner()
{
    QFETCH(int, mode);
    QFETCH(bool, nobody);
    oldFile(mode_t(mode));
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (nobody) {
        // Without root these rows are skipped, not failed, as chown would be refused.
        if (::geteuid() != 0)
            QSKIP("only root may give a file to nobody");
        const passwd *account = ::getpwnam("nobody");
        QVERIFY(account);
        owner = account->pw_uid;
        group = account->pw_gid;
        QCOMPARE(::chown(QFile::encodeName(path_).constData(), owner, group), 0);
    }
    // Taken before the call, for comparison afterwards. Writing into the older file would keep its
    // inode number; a new file made while the older one still exists must have another.
    const ino_t olderInode = statOf(path_).st_ino;

    QCOMPARE(trevane::replaceFile(path_, newContents), QString());
    QCOMPARE(contentsOf(path_), newContents);
    const struct stat now = statOf(path_);
    QCOMPARE(now.st_mode & 07777, mode_t(mode));
    QCOMPARE(now.st_uid, owner);
    QCOMPARE(now.st_gid, group);
    // A new file took the older one's place, all at once.
    QVERIFY(now.st_ino != olderInode);
    QCOMPARE(names(), QStringList{QStringLiteral("fiche.pdf")});
}

// Nobody may write it: we refuse, even as root whom the system would let.
void SheetFileTest::leavesAReadOnlyFileAlone_data()
{
    // None of these modes has a write bit for anyone, unlike 0200 above, which may be replaced.
    QTest::addColumn<int>("mode");
    QTest::newRow("0444") << 0444;
    QTest::newRow("0400") << 0400;
    QTest::newRow("0000") << 0000;
}

void SheetFileTest::leavesAReadOnlyFileAlone()
{
    QFETCH(int, mode);
    oldFile(mode_t(mode));
    // Root could write to such a file, so trying to open it would not be enough to find this out:
    // the mode itself has to be looked at.
    QCOMPARE(trevane::replaceFile(path_, newContents), QStringLiteral("le fichier est en lecture seule"));
    ::chmod(QFile::encodeName(path_).constData(), 0600);
    QCOMPARE(contentsOf(path_), oldContents);
    ::chmod(QFile::encodeName(path_).constData(), mode_t(mode));
    QCOMPARE(statOf(path_).st_mode & 07777, mode_t(mode));
    QCOMPARE(names(), QStringList{QStringLiteral("fiche.pdf")});
}

void SheetFileTest::missingFolder()
{
    QCOMPARE(trevane::replaceFile(folder_.filePath(QStringLiteral("ailleurs/fiche.pdf")),
                                  newContents),
             QStringLiteral("le dossier n'existe pas"));
    // The empty list shows that the missing folder was not made on the way.
    QCOMPARE(names(), QStringList());
}

void SheetFileTest::folderInTheWay()
{
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("fiche.pdf")));
    QCOMPARE(trevane::replaceFile(path_, newContents), QStringLiteral("c'est un dossier"));
    QVERIFY(QFileInfo(path_).isDir());
    // init() removes files, not folders, so this one must go here or it would stand in the way of
    // the next test.
    QDir(folder_.path()).rmdir(QStringLiteral("fiche.pdf"));
}

void SheetFileTest::followsASymbolicLink()
{
    oldFile(0640);
    const QString link = folder_.filePath(QStringLiteral("lien.pdf"));
    QVERIFY(QFile::link(path_, link));
    // The link's path is given, but the file behind it must be the one replaced. Renaming a new
    // file onto the link would destroy the link and leave the older text in place.
    QCOMPARE(trevane::replaceFile(link, newContents), QString());
    QVERIFY(S_ISLNK(statOf(link).st_mode));
    QCOMPARE(contentsOf(path_), newContents);
    QCOMPARE(statOf(path_).st_mode & 07777, mode_t(0640));
    // A link left here would appear in names() in the later tests.
    QFile::remove(link);
}

// A folder the user may not write into. Root may write anywhere, so as root
// the attempt is made by a child that has become nobody.
void SheetFileTest::permissionRefused()
{
    const QString closed = folder_.filePath(QStringLiteral("ferme"));
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("ferme")));
    // A temporary folder is open to its owner alone. Nobody must be able to pass through it, or
    // the refusal would come from this folder and not from the closed one.
    QCOMPARE(::chmod(QFile::encodeName(folder_.path()).constData(), 0755), 0);
    // 0555 lets everyone enter and list the folder, but nobody without root's rights can create a
    // file in it.
    QCOMPARE(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
    const QString target = closed + QStringLiteral("/fiche.pdf");
    QString reason;
    if (::geteuid() != 0) {
        reason = trevane::replaceFile(target, newContents);
    } else {
        const passwd *account = ::getpwnam("nobody");
        QVERIFY(account);
        // The child has its own copy of the memory, so its answer has to come back through a pipe.
        int channel[2];
        QCOMPARE(::pipe(channel), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child leaves by _exit, which runs no destructors: otherwise it could remove the
        // temporary folder that the parent still uses.
        if (child == 0) {
            ::close(channel[0]);
            int status = 1;
            // The group comes first, because once the user is no longer root the process may not
            // change its group. If either call fails, the status stays 1 and the parent's check
            // fails.
            if (::setgid(account->pw_gid) == 0 && ::setuid(account->pw_uid) == 0) {
                const QByteArray answer = trevane::replaceFile(target, newContents).toUtf8();
                status = ::write(channel[1], answer.constData(), std::size_t(answer.size()))
                        == answer.size()
                    ? 0
                    : 1;
            }
            ::_exit(status);
        }
        ::close(channel[1]);
        QByteArray answer;
        char buffer[256];
        ssize_t got = 0;
        // Reads until the end of the pipe, which comes only when no one holds its writing end;
        // hence the parent closed its own copy beforehand.
        while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
            answer.append(buffer, got);
        ::close(channel[0]);
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        // Status 0 means that the child did become nobody and sent its whole answer, so the reason
        // can be relied on.
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        reason = QString::fromUtf8(answer);
    }
    ::chmod(QFile::encodeName(closed).constData(), 0755);
    QCOMPARE(reason, QStringLiteral("permission refusée"));
    QVERIFY(QDir(closed).isEmpty());
    QVERIFY(QDir(folder_.path()).rmdir(QStringLiteral("ferme")));
}

// A write that fails after the new file was begun (here the size limit of
// the process): the older file stays whole and nothing is left beside it.
void SheetFileTest::failureMidWayKeepsTheOlderFileWhole()
{
    // The limit is set after the older file is made, and the new contents are 65536 bytes against
    // a limit of 4096, so the writing must fail.
    oldFile(0644);
    const QByteArray large(64 * 1024, 'x');
    rlimit before {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process. When it is ignored, the write fails with EFBIG
    // instead, which is the error to be tested.
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // The hard limit is left as it was, so that even an ordinary user may raise the soft one
    // again.
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString reason = trevane::replaceFile(path_, large);
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The limit and the signal are put back before the comparisons, because a QCOMPARE that fails
    // leaves the function at once and the later tests would inherit both.
    std::signal(SIGXFSZ, ignored);
    // EFBIG has no French reason in the table above, so the system's own words are expected.
    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(contentsOf(path_), oldContents);
    QCOMPARE(names(), QStringList{QStringLiteral("fiche.pdf")});
}

QTEST_GUILESS_MAIN(SheetFileTest)
#include "sheet_file_test.moc"
