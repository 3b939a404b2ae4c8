// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a file over an older one: all or nothing, the older file's mode and
// owner kept, a read-only file left alone, a FIFO written into, a device, a
// socket or a dangling link refused, and each failure's reason in French.

#include "not_a_file.h"
#include "sheet_file.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The two texts differ from their first byte and in length (15 and 24 bytes), so a comparison
// tells an untouched file from a replaced one, and a mixture of both matches neither.
const QByteArray oldContents = "ancien contenu\n";
const QByteArray newContents = "%PDF-1.4 nouvelle fiche\n";

// A file that cannot be opened reads as empty. The tests compare with non-empty contents, so that
// case shows up as a mismatch.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// What a FIFO's reader gets: at most atMost bytes, until the writer closes
// it, or nothing after ten seconds without a writer.
QByteArray readFifo(const QString &path, qsizetype atMost)
{
    // Open at once, without waiting for the writer: a writer that never comes
    // ends the wait instead of the test.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray read;
    // One deadline covers the whole read, not each piece of it.
    const QDeadlineTimer deadline(10000);
    while (read.size() < atMost && !deadline.hasExpired()) {
        char buffer[65536];
        // Capped by what is still missing, so no more than atMost bytes leave the pipe: with
        // atMost 16 the first read asks for 16 bytes, not 65536.
        const std::size_t wanted =
            std::min<std::size_t>(sizeof buffer, std::size_t(atMost - read.size()));
        // On a non-blocking FIFO, 0 before any byte means that no writer has opened it yet, while
        // 0 after some bytes means that the writer has closed it. EAGAIN means a writer is there
        // but the pipe is empty for now. Waiting cases sleep a millisecond rather than spin.
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got > 0)
            read.append(buffer, got);
        else if (got == 0 && !read.isEmpty())
            break; // the writer is done
        else if (got < 0 && errno != EAGAIN && errno != EINTR)
            break;
        else
            QThread::msleep(1);
    }
    ::close(fd);
    return read;
}

// Uses lstat, so a symbolic link is described itself and not what it points to; the link tests
// rely on this. A missing file ends the program, because QVERIFY can only leave a function that
// returns nothing.
struct stat statOf(const QString &path)
{
    struct stat result {};
    if (::lstat(QFile::encodeName(path).constData(), &result) != 0)
        qFatal("no file %s", qPrintable(path));
    return result;
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each row that a
// _data slot supplies. Rows share one folder, so each must leave it empty for the next.
class SheetFileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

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
    void refusesWhatIsNotAFile_data();
    void refusesWhatIsNotAFile();
    void writesIntoAFifo_data();
    void writesIntoAFifo();
    void fifoReaderThatStopsEarly();
    void folderThatHoldsNoFiles();
    void shownFileNames_data();
    void shownFileNames();

private:
    QString oldFile(mode_t mode);
    // The folder's names: nothing but the file, no temporary left beside it.
    QStringList names() const;

    QTemporaryDir folder_;
    QString path_;
    // An open descriptor that makeNotAFile() hands back, or -1 when there is none. cleanup()
    // closes it.
    int socket_ = -1;
};

void SheetFileTest::init()
{
    QVERIFY(folder_.isValid());
    path_ = folder_.filePath(QStringLiteral("fiche.pdf"));
    QFile::remove(path_);
    ::umask(022);
}

// What a test made in the folder goes with it, whether the test passed or not.
void SheetFileTest::cleanup()
{
    if (socket_ >= 0)
        ::close(socket_);
    // Back to -1, or the next cleanup() would close a number that may by then belong to another
    // open file.
    socket_ = -1;
    for (const QString &name : names()) {
        const QString path = folder_.filePath(name);
        // isDir() follows links, so a link to a folder answers yes. Without the second test
        // removeRecursively() would empty the folder behind the link; with it, only the link is
        // removed.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

// Leaves the older contents at path_ with exactly the given mode, and returns that path.
QString SheetFileTest::oldFile(mode_t mode)
{
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(oldContents) != oldContents.size())
        qFatal("cannot write %s", qPrintable(path_));
    file.close();
    // The mode is set apart from the creation because the umask would cut it: 0664 under 022 would
    // come out as 0644. It also comes after the writing, since a mode such as 0444 has no write
    // bit.
    if (::chmod(QFile::encodeName(path_).constData(), mode) != 0)
        qFatal("chmod failed");
    return path_;
}

QStringList SheetFileTest::names() const
{
    // Hidden brings in names that begin with a dot, as temporaries often do, and System brings in
    // FIFOs, sockets, devices and dangling links. Without these flags a leftover could go unseen
    // here and in cleanup().
    return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                          | QDir::NoDotAndDotDot);
}

void SheetFileTest::reasons_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    // Several error numbers share one sentence, so both members of such a pair have a row: ENOENT
    // and ENOTDIR, EACCES and EPERM, ENOSPC and EDQUOT.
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
    // 07777 drops the file type and keeps the permission bits. The usual 0666 of a new file less
    // the 022 set by init() leaves 0644.
    QCOMPARE(statOf(path_).st_mode & 07777, mode_t(0644));
    QCOMPARE(names(), QStringList{QStringLiteral("fiche.pdf")});
}

void SheetFileTest::keepsModeAndOwner_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("nobody"); // the older file belongs to nobody
    QTest::newRow("0600") << 0600 << false;
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0664") << 0664 << false;
    QTest::newRow("0200, write only") << 0200 << false;
    // These rows need an owner other than the one running the test, which root alone can arrange,
    // so they are skipped for other users.
    QTest::newRow("0660, nobody's") << 0660 << true;
    QTest::newRow("0606, nobody's") << 0606 << true;
}

void SheetFileTest::keepsModeAndOwner()
{
    QFETCH(int, mode);
    QFETCH(bool, nobody);
    // 0400 is the owner's read bit. For the row 0200 the result is 0, and contentsOf() would get
    // nothing back unless run as root; for 0600 it is 0400 and the test goes on.
    if ((mode & 0400) == 0 && ::geteuid() != 0)
        QSKIP("only root may read back a file its owner cannot read");
    oldFile(mode_t(mode));
    // Without the change to nobody, the file belongs to whoever runs the test, and these are the
    // values expected afterwards.
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (nobody) {
        if (::geteuid() != 0)
            QSKIP("only root may give a file to nobody");
        const passwd *account = ::getpwnam("nobody");
        QVERIFY(account);
        owner = account->pw_uid;
        group = account->pw_gid;
        QCOMPARE(::chown(QFile::encodeName(path_).constData(), owner, group), 0);
    }
    // Taken before the replacement, to be compared with the inode found afterwards.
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
    // None of the three modes has a bit of 0222, so neither owner, group nor others may write.
    QTest::addColumn<int>("mode");
    QTest::newRow("0444") << 0444;
    QTest::newRow("0400") << 0400;
    QTest::newRow("0000") << 0000;
}

void SheetFileTest::leavesAReadOnlyFileAlone()
{
    QFETCH(int, mode);
    oldFile(mode_t(mode));
    QCOMPARE(trevane::replaceFile(path_, newContents), QStringLiteral("le fichier est en lecture seule"));
    ::chmod(QFile::encodeName(path_).constData(), 0600);
    // The mode was widened to 0600 just before, because a plain user could not read the file back
    // at 0000.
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
    // The missing folder must not have been created along the way either.
    QCOMPARE(names(), QStringList());
}

void SheetFileTest::folderInTheWay()
{
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("fiche.pdf")));
    QCOMPARE(trevane::replaceFile(path_, newContents), QStringLiteral("c'est un dossier"));
    QVERIFY(QFileInfo(path_).isDir());
    QDir(folder_.path()).rmdir(QStringLiteral("fiche.pdf"));
}

void SheetFileTest::followsASymbolicLink()
{
    oldFile(0640);
    const QString link = folder_.filePath(QStringLiteral("lien.pdf"));
    QVERIFY(QFile::link(path_, link));
    QCOMPARE(trevane::replaceFile(link, newContents), QString());
    // statOf() does not follow links, so this fails if the link itself was replaced by a plain
    // file. In that case path_ would still hold the older contents too.
    QVERIFY(S_ISLNK(statOf(link).st_mode));
    QCOMPARE(contentsOf(path_), newContents);
    QCOMPARE(statOf(path_).st_mode & 07777, mode_t(0640));
    QFile::remove(link);
}

// A folder the user may not write into. Root may write anywhere, so as root
// the attempt is made by a child that has become nobody.
void SheetFileTest::permissionRefused()
{
    const QString closed = folder_.filePath(QStringLiteral("ferme"));
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("ferme")));
    // A QTemporaryDir is open to its owner alone. With 0755 nobody can pass through it, so the
    // refusal comes from the inner folder's 0555 and not from the way there.
    QCOMPARE(::chmod(QFile::encodeName(folder_.path()).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
    const QString target = closed + QStringLiteral("/fiche.pdf");
    QString reason;
    if (::geteuid() != 0) {
        reason = trevane::replaceFile(target, newContents);
    } else {
        const passwd *account = ::getpwnam("nobody");
        QVERIFY(account);
        // The child has its own copy of the memory, so a string it sets is not seen by the parent.
        // The reason travels through this pipe as UTF-8.
        int channel[2];
        QCOMPARE(::pipe(channel), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child must not return into the test: it leaves through _exit, so it runs neither the
        // test's cleanup nor the exit handlers it inherited.
        if (child == 0) {
            ::close(channel[0]);
            int status = 1;
            // The group goes first: once the user is nobody, the right to change the group is
            // gone. If either call fails, status stays 1 and the parent's check on the exit status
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
        // The read gives 0 only when no write end is left open, which is why the parent closed its
        // own just before. Otherwise this loop would wait forever.
        while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0)
            answer.append(buffer, got);
        ::close(channel[0]);
        int status = -1;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        reason = QString::fromUtf8(answer);
    }
    ::chmod(QFile::encodeName(closed).constData(), 0755);
    // The folder was made writable again before these checks, as a failed one returns at once and
    // cleanup() must still be able to empty it.
    QCOMPARE(reason, QStringLiteral("permission refusée"));
    QVERIFY(QDir(closed).isEmpty());
    QVERIFY(QDir(folder_.path()).rmdir(QStringLiteral("ferme")));
}

// A write that fails after the new file was begun (here the size limit of
// the process): the older file stays whole and nothing is left beside it.
void SheetFileTest::failureMidWayKeepsTheOlderFileWhole()
{
    oldFile(0644);
    // 65536 bytes against a limit of 4096, so the write cannot be completed.
    const QByteArray large(64 * 1024, 'x');
    rlimit before {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process. While it is ignored, the write past the limit fails
    // with EFBIG instead, which is the reason expected below.
    const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Only the soft limit goes down. The hard one stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept aside and compared only once the limit and the signal are restored: a failed comparison
    // returns at once and would leave the small limit to the tests that follow.
    const QString reason = trevane::replaceFile(path_, large);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignored);
    QCOMPARE(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    QCOMPARE(contentsOf(path_), oldContents);
    QCOMPARE(names(), QStringList{QStringLiteral("fiche.pdf")});
}

void SheetFileTest::refusesWhatIsNotAFile_data()
{
    using trevane::test::NotAFile;
    trevane::test::addNotAFileRows({{"null device", NotAFile::NullDevice},
                                    {"full device", NotAFile::FullDevice},
                                    {"block device", NotAFile::BlockDevice},
                                    {"link to a device", NotAFile::LinkToADevice},
                                    {"socket", NotAFile::Socket},
                                    {"dangling link", NotAFile::DanglingLink},
                                    {"link loop", NotAFile::LinkLoop},
                                    {"link to a folder", NotAFile::LinkToAFolder}});
}

// Nothing but a file is replaced: the device node, the socket or the link is
// still there, the same, and nothing was left beside it.
void SheetFileTest::refusesWhatIsNotAFile()
{
    QFETCH(int, thing);
    const auto notAFile = trevane::test::NotAFile(thing);
    if (trevane::test::needsRoot(notAFile) && ::geteuid() != 0)
        QSKIP("only root may make a device node");
    QVERIFY(trevane::test::makeNotAFile(notAFile, QDir(folder_.path()), QStringLiteral("fiche.pdf"),
                                        &socket_));
    const struct stat before = statOf(path_);
    // Listed after the setup, so whatever the setup put beside path_ counts as already there.
    const QStringList namesBefore = names();

    QCOMPARE(trevane::replaceFile(path_, newContents), trevane::test::refusal(notAFile));
    const struct stat after = statOf(path_);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    // For a device node st_rdev holds the device's number, so the node must still lead to the same
    // device.
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(names(), namesBefore);
}

void SheetFileTest::writesIntoAFifo_data()
{
    QTest::addColumn<bool>("throughALink");
    QTest::newRow("FIFO") << false;
    QTest::newRow("link to a FIFO") << true;
}

// A FIFO is there to be written into: its reader gets the whole contents,
// and the FIFO stays a FIFO.
void SheetFileTest::writesIntoAFifo()
{
    QFETCH(bool, throughALink);
    const QString fifo = folder_.filePath(QStringLiteral("tube"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString name = throughALink ? path_ : fifo;
    // The target is relative, so it is looked up in the link's own folder, where the FIFO lies.
    if (throughALink)
        QCOMPARE(::symlink("tube", QFile::encodeName(path_).constData()), 0);
    // Larger than a pipe holds: the writer waits for the reader.
    const QByteArray large = newContents + QByteArray(256 * 1024, 'x');
    QByteArray read;
    // The reader needs its own thread, since the writer blocks until someone reads. It asks for
    // one byte more than the 262168 expected (24 and 256 KiB), so a surplus byte would show and
    // the reading ends with the writer's closing.
    std::thread reader([&] { read = readFifo(fifo, large.size() + 1); });
    const QString reason = trevane::replaceFile(name, large);
    // The thread writes into read, which may be looked at only after the join.
    reader.join();
    QCOMPARE(reason, QString());
    QCOMPARE(read.size(), large.size());
    QCOMPARE(read, large);
    QVERIFY(S_ISFIFO(statOf(fifo).st_mode));
}

// A reader that stops early: a failure, said so, and no signal that ends
// the program.
void SheetFileTest::fifoReaderThatStopsEarly()
{
    QCOMPARE(::mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
    std::thread reader([&] { readFifo(path_, 16); });
    // One mebibyte is more than a pipe usually holds, so the writer is still at work when the
    // reader closes after 16 bytes. Such a write raises SIGPIPE, which by default ends the
    // program; the test would then never reach its comparison.
    const QString reason = trevane::replaceFile(path_, QByteArray(1024 * 1024, 'x'));
    reader.join();
    QCOMPARE(reason,
             QStringLiteral("le programme qui lisait la fiche s'est arrêté avant la fin"));
    QVERIFY(S_ISFIFO(statOf(path_).st_mode));
}

// /proc is there, but no file may be made in it.
void SheetFileTest::folderThatHoldsNoFiles()
{
    if (!QFileInfo(QStringLiteral("/proc/self")).exists())
        QSKIP("no /proc here");
    // The reason names the folder itself, between French quotation marks, rather than calling it
    // missing.
    QCOMPARE(trevane::replaceFile(QStringLiteral("/proc/fiche.pdf"), newContents),
             QStringLiteral("le dossier « /proc » existe mais ne peut pas recevoir de fichiers"));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/fiche.pdf")));
}

void SheetFileTest::shownFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Spaces and accented letters pass unchanged; the other rows hold characters that must be
    // written out.
    QTest::newRow("plain") << QStringLiteral("/home/prof/fiche é.pdf")
                           << QStringLiteral("/home/prof/fiche é.pdf");
    QTest::newRow("line break and tab") << QStringLiteral("a\nb\tc\rd.pdf")
                                        << QStringLiteral("a\\nb\\tc\\rd.pdf");
    QTest::newRow("terminal escape") << QStringLiteral("\x1b[2J\x1b[31mfiche.pdf")
                                     << QStringLiteral("\\x1B[2J\\x1B[31mfiche.pdf");
    // The literals are cut after the escapes because b and c are hexadecimal digits and would be
    // taken into them. The bytes C2 9B are U+009B, shown as \x9B.
    QTest::newRow("delete and C1") << QString::fromUtf8("a\x7f" "b\xc2\x9b" "c.pdf")
                                   << QStringLiteral("a\\x7Fb\\x9Bc.pdf");
    QTest::newRow("writing reversed") << QString::fromUtf8("fiche\xe2\x80\xae" "fdp.exe")
                                      << QStringLiteral("fiche\\u202Efdp.exe");
    QTest::newRow("line separator") << QString::fromUtf8("a\xe2\x80\xa8" "b.pdf")
                                    << QStringLiteral("a\\u2028b.pdf");
}

void SheetFileTest::shownFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(trevane::shownFileName(name), shown);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(SheetFileTest)
#include "sheet_file_test.moc"
