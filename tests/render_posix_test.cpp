// End-to-end tests of the built volutra-render on POSIX systems: what the shell, signals,
// descriptors, FIFOs, devices, terminals, permissions, ACLs, users and resource limits do to a
// run. Their Windows counterparts are in render_windows_test.cpp.
#include "render/progressbar.h"

#include "tests/renderrun.h"

#include <QCryptographicHash>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// volutra-render started by the shell after setup (a limit, a redirection); with
// passArguments false, setup must start it itself as "$0".
Run renderUnder(const QByteArray &setup, const QStringList &arguments, bool passArguments = true)
{
    const QString script = QString::fromLocal8Bit(setup)
                           + (passArguments ? QStringLiteral("\nexec \"$0\" \"$@\"") : QString());
    return render(QStringList{"-c", script, renderProgram()} + arguments, "C.UTF-8",
                  QStringLiteral("/bin/sh"));
}

bool isCharacterDevice(const char *path)
{
    struct stat status {};
    return lstat(path, &status) == 0 && S_ISCHR(status.st_mode);
}

} // namespace

class RenderPosixTests : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const char *name) { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    // A curve file's name is the system's bytes, whether or not they are text: it is found, and
    // a message shows what of it can be shown.
    void curveFilesOfAnyNameAreFound()
    {
        QTemporaryDir folder;
        const QByteArray name = folder.path().toLocal8Bit() + "/c\xff\xfe.volutra";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        const QByteArray document(R"({"volutra":1,"preset":"e","points":"500"})");
        QCOMPARE(::write(fd, document.constData(), std::size_t(document.size())),
                 ssize_t(document.size()));
        QCOMPARE(::close(fd), 0);
        const auto removed = qScopeGuard([&] { ::unlink(name.constData()); }); // Qt cannot name it
        const QString out = folder.filePath("c.png");
        const Run run = renderUnder("cd \"$1\" && shift && exec \"$0\" --curve \"$(printf "
                                    "'c\\377\\376.volutra')\" \"$@\"",
                                    {folder.path(), "-o", out}, false);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.isEmpty(), run.err.constData());
        QCOMPARE(readFile(out),
                 render({"--preset", "e", "--points", "500", "-o", "-", "--format", "png"}).out);
        const Run missing =
            renderUnder("exec \"$0\" --curve \"$(printf 'no\\377.volutra')\" -o x.png", {}, false);
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.startsWith("volutra-render: Unable to open file \"no"),
                 missing.err.constData());
        QVERIFY2(missing.err.endsWith(".volutra\": No such file or directory\n"),
                 missing.err.constData());
    }

    // A styled picture larger than the memory lets it hold is drawn in bands, the curve drawn
    // again for each: the same picture, to the byte.
    void styledPicturesTooLargeToHoldAreDrawnInBands()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer needs an unlimited address space");
#endif
        // Whole, 216 and 200 MB; too much for half of what the limit leaves.
        for (const QStringList &style :
             {QStringList{"--size", "3000x3000", "--colormap", "viridis"},
              QStringList{"--size", "5000x5000", "--density", "log"}}) {
            const QStringList arguments =
                QStringList{"--preset", "e", "--points", "100000", "--fit"} + style;
            QCOMPARE(render(arguments + QStringList{"-o", path("whole.png")}).exitCode, 0);
            const Run banded =
                renderUnder("ulimit -v 260000", arguments + QStringList{"-o", path("banded.png")});
            QVERIFY2(banded.exitCode == 0, banded.err.constData());
            QVERIFY(readFile(path("whole.png")) == readFile(path("banded.png")));
        }
    }

    // A write that fails at the end (a file-size limit, a full disk) fails the run: exit 1,
    // the system's reason, the old file untouched and no temporary file left.
    void failedWritesAreReportedAndLeaveTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        for (const char *name : {"keep.png", "keep.svg", "keep.csv"})
            QTest::newRow(name) << QString::fromLatin1(name) << QStringList{"--points", "100"};
        QTest::newRow("stats and csv") << "keep.csv" << QStringList{"--points", "100", "--stats"};
    }

    void failedWritesAreReportedAndLeaveTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        const QString file = folder.filePath(name);
        writeFile(file, "precious bytes\n");
        const Run run = renderUnder("ulimit -f 0", arguments + QStringList{"-o", file});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, "volutra-render: Unable to write file \"" + file.toUtf8()
                              + "\": File too large\n");
        QVERIFY(run.out.isEmpty()); // no statistics for a failed run
        QCOMPARE(readFile(file), QByteArray("precious bytes\n"));
        QCOMPARE(filesIn(folder.path()), 1);
    }

    // Started with standard descriptors closed (as cron and daemons may start it), the renderer
    // writes its file whole: no message and no statistics go into it, and a run that fails
    // leaves an existing file as it was.
    void closedStandardDescriptorsLeaveTheOutputAlone_data()
    {
        QTest::addColumn<QByteArray>("closing");
        QTest::newRow("output and error") << QByteArray("exec >&- 2>&-");
        QTest::newRow("input and output") << QByteArray("exec <&- >&-");
        QTest::newRow("all three") << QByteArray("exec <&- >&- 2>&-");
    }
    void closedStandardDescriptorsLeaveTheOutputAlone()
    {
        QFETCH(QByteArray, closing);
        QTemporaryDir folder;
        const QString file = folder.filePath("x.csv");
        QCOMPARE(renderUnder(closing, {"--points", "3", "--stats", "-o", file}).exitCode, 0);
        QCOMPARE(readFile(file), render({"--points", "3", "-o", "-", "--format", "csv"}).out);
        // A run whose write fails says so nowhere, and keeps the file.
        QCOMPARE(renderUnder("ulimit -f 0\n" + closing, {"--points", "30", "--stats", "-o", file})
                     .exitCode,
                 1);
        QCOMPARE(readFile(file), render({"--points", "3", "-o", "-", "--format", "csv"}).out);
        QCOMPARE(filesIn(folder.path()), 1);
    }

    // What each kind of target gets, and what it keeps when the run fails or is interrupted.
    // Each row's script runs in an empty folder with "$0" the renderer; afterwards the file
    // named is checked: its bytes start as given (nothing: it must not exist), its mode and
    // owner are as given (-1: not checked), and the standard error holds the message given. No
    // temporary file may be left in any case. A script that exits 77 could not set its scene up
    // (mount needs root, setfacl its package): the row is skipped.
    void targetsKeepWhatTheyMust_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("startsWith");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("owner");
        QTest::addColumn<QByteArray>("message");
        const bool root = geteuid() == 0;
        // As root, the unprivileged user's view is tried as nobody.
        const QByteArray asUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        const int me = int(geteuid());
        const QByteArray csv = "\"$0\" --s 0.5 --points 2 --origin 0,0 --format csv";
        const QByteArray lines = "x1,y1,x2,y2\n0,0,1,0\n1,0,2,0\n";
        const auto row = [](const char *name, const QByteArray &script, int code, const char *file,
                            const QByteArray &start, int mode = -1, int owner = -1,
                            const char *message = "") {
            QTest::newRow(name) << script << code << QByteArray(file) << start << mode << owner
                                << QByteArray(message);
        };
        // Standard output by any of its names: written through it, in its append mode.
        row("/dev/stdout appended to", "echo keep > log.csv; " + csv + " -o /dev/stdout >> log.csv",
            0, "log.csv", "keep\n" + lines);
        for (const char *name : {"//dev/stdout", "/dev/./stdout", "/proc/thread-self/fd/1",
                                 "/proc/$$/fd/1", "link-to-stdout", "log.csv"})
            row(name,
                "ln -s /dev/stdout link-to-stdout; echo keep > log.csv; exec >> log.csv; " + csv
                    + " -o " + name,
                0, "log.csv", "keep\n" + lines);
        row("/dev/fd/1 among other output",
            "{ echo HEADER; " + csv + " -o /dev/fd/1; echo TRAILER; } > all.csv", 0, "all.csv",
            "HEADER\n" + lines + "TRAILER\n");
        row("/proc/self/fd/2", csv + " -o /proc/self/fd/2 2> err.csv", 0, "err.csv",
            "x1,y1,x2,y2\n0,0,1,0\n");
        row("read-only file",
            "echo old > ro.png; chmod 444 ro.png; " + asUser + "\"$0\" --points 10 -o ro.png", 1,
            "ro.png", "old\n", 0444);
        if (root)
            row("a user's set-user-ID file replaced by root",
                "echo old > s.png; chown 65534:65534 s.png; chmod 4755 s.png; "
                "\"$0\" --points 10 -o s.png",
                0, "s.png", "\x89PNG", 04755, 65534);
        // Links: followed as the system's open follows them; a link that cannot be is kept.
        row("dangling link", "ln -s made.png link.png; \"$0\" --points 10 -o link.png", 0,
            "made.png", "\x89PNG");
        const QByteArray longLink = QByteArray("./").repeated(2043) + "made1.png"; // 4095 bytes
        row("dangling link of 4095 bytes",
            "ln -s " + longLink
                + " link.png; \"$0\" --points 10 -o link.png; rc=$?; "
                  "[ -L link.png ] || exit 98; exit $rc",
            0, "made1.png", "\x89PNG");
        row("link to a link to a file",
            "echo old > file.png; ln -s file.png one.png; ln -s one.png two.png; "
            "\"$0\" --points 10 -o two.png; rc=$?; [ -L two.png ] && [ -L one.png ] || exit 98; "
            "exit $rc",
            0, "file.png", "\x89PNG");
        row("link loop",
            "ln -s a.png b.png; ln -s b.png a.png; \"$0\" --points 10 -o a.png; rc=$?; "
            "[ -L a.png ] || exit 98; exit $rc",
            1, "b.png", "", -1, -1, "Too many levels of symbolic links");
        // Attributes kept as cp -a keeps them.
        row("ACL and user attributes",
            "command -v setfacl >/dev/null && command -v setfattr >/dev/null || exit 77; "
            "echo old > f.png; chmod 640 f.png; setfacl -m u:nobody:rw f.png; "
            "setfattr -n user.note -v kept f.png; \"$0\" --points 10 -o f.png || exit; "
            "getfacl -cp f.png | grep -qx 'user:nobody:rw-' || exit 90; "
            "[ \"$(getfattr --only-values -n user.note f.png)\" = kept ] || exit 91",
            0, "f.png", "\x89PNG", 0660);
        // Files no rename can replace: written in place once the output is complete.
        row("bind-mounted file",
            "echo old > src.png; echo bound > bound.png; mount --bind src.png bound.png || exit "
            "77; "
            "\"$0\" --points 10 -o bound.png; rc=$?; umount bound.png; exit $rc",
            0, "src.png", "\x89PNG");
        row("bind-mounted file, failed run",
            "echo old > src.png; echo bound > bound.png; mount --bind src.png bound.png || exit "
            "77; "
            "\"$0\" --s 1e308 -o bound.png; rc=$?; umount bound.png; exit $rc",
            1, "src.png", "old\n", -1, -1, "Floating point overflow");
        row("another user's file in a sticky folder",
            "mkdir st; chmod 1777 st; echo old > st/f.png; chmod 666 st/f.png; " + asUser
                + "\"$0\" --points 10 -o st/f.png",
            0, "st/f.png", "\x89PNG", 0666, me);
        row("a writable file in a read-only folder",
            "mkdir ro; echo old > ro/f.png; chmod 666 ro/f.png; chmod 555 ro; " + asUser
                + "\"$0\" --points 10 -o ro/f.png",
            0, "ro/f.png", "\x89PNG", 0666, me);
        row("a new file in a read-only folder",
            "mkdir ro; chmod 555 ro; " + asUser + "\"$0\" --points 10 -o ro/new.png", 1,
            "ro/new.png", "", -1, -1, "\": folder \"ro\": Permission denied");
        row("a file of /proc", "\"$0\" --points 10 --format csv -o /proc/self/comm", 1, "none", "",
            -1, -1, "an existing file that cannot be replaced (folder \"/proc/self\"");
        row("a new file in /proc", "\"$0\" --points 10 --format csv -o /proc/new.csv", 1, "none",
            "", -1, -1, "\"/proc/new.csv\": folder \"/proc\" takes no new files");
        // Every signal that ends a run cleans up.
        const struct {
            const char *name;
            int number;
        } endingSignals[] = {{"INT", SIGINT},   {"TERM", SIGTERM}, {"HUP", SIGHUP},
                             {"QUIT", SIGQUIT}, {"PIPE", SIGPIPE}, {"USR1", SIGUSR1},
                             {"USR2", SIGUSR2}, {"ALRM", SIGALRM}, {"VTALRM", SIGVTALRM},
                             {"PROF", SIGPROF}, {"XCPU", SIGXCPU}, {"XFSZ", SIGXFSZ}};
        for (const auto &signal : endingSignals)
            row(QByteArray("SIG") + signal.name,
                "echo keep > pic.png; \"$0\" --preset e --points 2000000000 -o pic.png & "
                "sleep 0.5; kill -"
                    + QByteArray(signal.name) + " $!; wait $!",
                128 + signal.number, "pic.png", "keep\n");
        row("interrupted sweep of numbered frames",
            "\"$0\" --sweep 0.1:0.5:1000 --points 1000000 -o f%03d.png & sleep 1; kill -TERM $!; "
            "wait $!",
            143, "f000.png", "");
        row("statistics into a closed pipe",
            "{ \"$0\" --points 100000 --stats -o new.png; echo $? > rc; } | true; exit $(cat rc)",
            128 + SIGPIPE, "new.png", "");
        row("sweep's table into a pipe closed after three lines",
            "{ \"$0\" --sweep 0.1:0.2:1500 --points 100 --size 10x10 --stats -o f%04d.png; "
            "echo $? > rc; } | head -n 3 > /dev/null; exit $(cat rc)",
            128 + SIGPIPE, "f0000.png", "");
        row("statistics to /dev/full with a file",
            "echo keep > old.png; \"$0\" --points 100 --stats -o old.png > /dev/full", 1, "old.png",
            "keep\n");
        row("sweep's table to /dev/full with an animation",
            "echo keep > old.gif; \"$0\" --sweep 1:2:3 --points 100 --stats -o old.gif > /dev/full",
            1, "old.gif", "keep\n");
    }

    void targetsKeepWhatTheyMust()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, startsWith);
        QFETCH(int, mode);
        QFETCH(int, owner);
        QFETCH(QByteArray, message);
        QTemporaryDir folder;
        QCOMPARE(chmod(QFile::encodeName(folder.path()).constData(), 0777), 0); // for nobody
        const QByteArray in = QFile::encodeName(folder.path());
        const Run run = renderUnder("cd '" + in + "' || exit 99\n" + script, {}, false);
        // Folders the script made read-only are made writable again for the clean-up.
        const auto writable =
            qScopeGuard([&] { renderUnder("chmod -R u+w '" + in + "'", {}, false); });
        if (run.exitCode == 77)
            QSKIP("the scene cannot be set up here");
        QVERIFY2(run.exitCode == exitCode,
                 qPrintable(QString::number(run.exitCode) + ": " + QString::fromUtf8(run.err)));
        QVERIFY2(run.err.contains(message), run.err.constData());
        const QByteArray path = in + "/" + file;
        if (startsWith.isEmpty()) {
            QVERIFY2(access(path.constData(), F_OK) != 0, "a file that must not exist is there");
        } else {
            QVERIFY2(readFile(QFile::decodeName(path)).startsWith(startsWith), run.err.constData());
        }
        struct stat status {};
        if (mode >= 0) {
            QCOMPARE(stat(path.constData(), &status), 0);
            QCOMPARE(int(status.st_mode & 07777), mode);
        }
        if (owner >= 0)
            QCOMPARE(int(status.st_uid), owner);
        const QStringList hidden =
            QDir(folder.path()).entryList(QStringList{".*"}, QDir::Files | QDir::Hidden);
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(' ')));
    }

    void specialFilesAreWrittenIntoAndNeverReplaced()
    {
        QTemporaryDir folder;
        // A full device: the system's reason, and the device stays.
        for (const char *format : {"png", "svg", "csv"}) {
            const Run full = render({"--points", "100", "--format", format, "-o", "/dev/full"});
            QCOMPARE(full.exitCode, 1);
            QCOMPARE(full.err, QByteArray("volutra-render: Unable to write file \"/dev/full\": "
                                          "No space left on device\n"));
        }
        QVERIFY(isCharacterDevice("/dev/full"));
        QCOMPARE(render({"--points", "100", "--format", "csv", "-o", "/dev/null"}).exitCode, 0);
        QVERIFY(isCharacterDevice("/dev/null"));

        // A FIFO, named directly or through a link, is written into while someone reads it.
        const QByteArray fifo = QFile::encodeName(folder.filePath("fifo"));
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
        QVERIFY(QFile::link(folder.filePath("fifo"), folder.filePath("link.csv")));
        for (const char *target : {"fifo", "link.csv"}) {
            const QString received = folder.filePath("received");
            const Run run =
                renderUnder("cat '" + fifo + "' > '" + QFile::encodeName(received) + "' &",
                            {"--s", "0.5", "--points", "2", "--origin", "0,0", "--format", "csv",
                             "-o", folder.filePath(QString::fromLatin1(target))});
            QCOMPARE(run.exitCode, 0);
            QTRY_COMPARE(readFile(received), QByteArray("x1,y1,x2,y2\n0,0,1,0\n1,0,2,0\n"));
            QFile::remove(received);
            struct stat status {};
            QCOMPARE(stat(fifo.constData(), &status), 0);
            QVERIFY(S_ISFIFO(status.st_mode));
        }
    }

    void standardOutputIsAnOutputAndIsChecked()
    {
        const Run csv = render(
            {"--s", "0.5", "--points", "1", "--origin", "3,4", "--format", "csv", "-o", "-"});
        QCOMPARE(csv.exitCode, 0);
        QCOMPARE(csv.out, QByteArray("x1,y1,x2,y2\n3,4,4,4\n"));
        const Run png = render({"--points", "100", "--format", "png", "-o", "-"});
        QCOMPARE(png.exitCode, 0);
        QVERIFY(png.out.startsWith("\x89PNG"));

        QCOMPARE(render({"-o", "-"}).exitCode, 2); // no format
        QCOMPARE(render({"--stats", "--format", "csv", "-o", "-"}).exitCode, 2);

        for (const QStringList &arguments :
             {QStringList{"--help"}, QStringList{"--points", "10", "--stats"},
              QStringList{"--points", "10", "--format", "csv", "-o", "-"}}) {
            const Run full = renderUnder("exec > /dev/full", arguments);
            QCOMPARE(full.exitCode, 1);
            QCOMPARE(full.err, QByteArray("volutra-render: Unable to write standard output: No "
                                          "space left on device\n"));
        }
    }

    void fileNamesAreTheBytesGiven()
    {
        QTemporaryDir folder;
        const QByteArray base = QFile::encodeName(folder.path());
        // Two names that are not UTF-8 and differ in one byte give two files. The shell's
        // printf makes the bytes, so that no text encoding comes between.
        QList<QByteArray> made;
        for (const char *octal : {"377", "376"}) {
            const QByteArray command =
                "exec \"$0\" --points 3 -o \"$(printf '" + base + "/\\" + octal + ".csv')\"";
            QCOMPARE(renderUnder(command, {}, false).exitCode, 0);
            const char name[] = {char(std::strtol(octal, nullptr, 8)), 0};
            made.append(base + "/" + name + ".csv");
        }
        for (const QByteArray &path : made) {
            QVERIFY(access(path.constData(), F_OK) == 0);
            QCOMPARE(unlink(path.constData()), 0); // Qt could not remove it
        }
    }

    void targetsThatCannotBeWrittenAreClearErrors()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("folder.csv"));
        const Run run = render({"--points", "3", "-o", folder.filePath("folder.csv")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.endsWith("folder.csv\": Is a directory\n"), run.err.constData());

        // A replaced file keeps its permissions.
        const QString kept = folder.filePath("kept.csv");
        writeFile(kept, "old\n");
        QCOMPARE(chmod(QFile::encodeName(kept).constData(), 0640), 0);
        QCOMPARE(render({"--points", "3", "-o", kept}).exitCode, 0);
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(kept).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0640u);
        QVERIFY(readFile(kept).startsWith("x1,y1,x2,y2\n"));
        // A new file gets the permissions the umask leaves, as any new file.
        const QString made = folder.filePath("new.csv");
        QCOMPARE(renderUnder("umask 027", {"--points", "3", "-o", made}).exitCode, 0);
        QCOMPARE(stat(QFile::encodeName(made).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0640u);
    }

    void picturesTooLargeForTheMemoryAreRefused()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer needs an unlimited address space");
#endif
        QTemporaryDir folder;
        const Run run =
            renderUnder("ulimit -v 1000000", {"--points", "10", "--size", "100000x100000", "-o",
                                              folder.filePath("poster.png")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("volutra-render: A 100000x100000 picture needs 1.2 GiB of "
                                    "memory; this process can have "),
                 run.err.constData());
        QCOMPARE(filesIn(folder.path()), 0);

        // A sweep counts the pictures it can hold at once: a two-frame sweep three, whatever
        // the cores.
        const Run sweep =
            renderUnder("ulimit -v 1000000", {"--points", "10", "--sweep", "1:2:2", "--size",
                                              "100000x100000", "-o", folder.filePath("f%02d.png")});
        QCOMPARE(sweep.exitCode, 1);
        QVERIFY2(sweep.err.startsWith("volutra-render: 3 pictures of 100000x100000"),
                 sweep.err.constData());
    }

    // A curve of nearly integral S has every point on its hull for a long way; when the hull
    // outgrows the memory, whichever thread was growing it, the run ends with a clear error.
    void hullsTooLargeForTheMemoryAreAClearError()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer needs an unlimited address space");
#endif
        QTemporaryDir folder;
        const Run run =
            renderUnder("ulimit -v 600000", {"--s", "1e-17", "--points", "200000000", "--stats",
                                             "-o", folder.filePath("hull.png")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("volutra-render: out of memory (the curve's convex hull, at "),
                 run.err.constData());
        QVERIFY(run.err.endsWith(" vertices)\n"));
        QCOMPARE(filesIn(folder.path()), 0);
    }

    // Under any memory limit from the least a run starts in, every run ends with exit 0 or 1,
    // and a failed one with a message that names what ran out; none aborts, none leaves a
    // temporary file.
    void memoryLimitsEndCleanly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const auto row = [](const char *name, const QStringList &arguments) {
            QTest::newRow(name) << arguments;
        };
        row("picture", {"--points", "100000", "-o", "OUT/a.png"});
        row("statistics", {"--points", "100000", "--stats"});
        row("fit, statistics, picture",
            {"--points", "1000000", "--fit", "--stats", "-o", "OUT/b.png"});
        row("large picture", {"--points", "100000", "--size", "4000x4000", "-o", "OUT/c.png"});
        row("drawing", {"--points", "100000", "-o", "OUT/d.svg"});
        row("styled picture", {"--points", "100000", "--colormap", "viridis", "-o", "OUT/s.png"});
        row("styled poster",
            {"--points", "100000", "--size", "8000x8000", "--density", "log", "-o", "OUT/p.png"});
        row("numbered frames",
            {"--sweep", "0.1:0.2:20", "--points", "10000", "-o", "OUT/f%02d.png"});
        row("animation and table",
            {"--sweep", "0.1:0.2:20", "--points", "10000", "--stats", "-o", "OUT/g.gif"});
    }

    void memoryLimitsEndCleanly()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer needs an unlimited address space");
#endif
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        arguments.replaceInStrings("OUT", folder.path());
        for (const int kilobytes : {54000, 56000, 60000, 64000, 70000, 80000, 100000, 150000}) {
            const Run run = renderUnder("ulimit -v " + QByteArray::number(kilobytes), arguments);
            const QByteArray limit = "under " + QByteArray::number(kilobytes) + " kB: ";
            QVERIFY2(run.exitCode == 0 || run.exitCode == 1,
                     (limit + QByteArray::number(run.exitCode) + " " + run.err).constData());
            if (run.exitCode == 1) {
                const bool named =
                    run.err.startsWith("volutra-render: Unable to start a thread: ")
                    || run.err.startsWith("volutra-render: out of memory (")
                    || (run.err.startsWith("volutra-render: A ") && run.err.contains(" needs "));
                QVERIFY2(named && run.err.count('\n') == 1, (limit + run.err).constData());
            }
            const QStringList hidden =
                QDir(folder.path()).entryList(QStringList{".*"}, QDir::Files | QDir::Hidden);
            QVERIFY2(hidden.isEmpty(), (limit + hidden.join(' ').toUtf8()).constData());
        }
    }

    // Ctrl-\ (SIGQUIT) ends a run like Ctrl-C: the progress line on the terminal is cleared.
    void quitClearsTheProgressLine()
    {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        const auto closeMaster = qScopeGuard([master] { close(master); });
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        QProcess process;
        process.setStandardErrorFile(QString::fromLocal8Bit(ptsname(master)));
        process.start(renderProgram(), {"--preset", "e", "--points", "2000000000", "--stats"});
        QByteArray shown;
        const auto readTerminal = [&] {
            char bytes[4096];
            pollfd ready{master, POLLIN, 0};
            while (poll(&ready, 1, 50) > 0 && (ready.revents & POLLIN)) {
                const ssize_t got = read(master, bytes, sizeof bytes);
                if (got <= 0)
                    break;
                shown.append(bytes, got);
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT((readTerminal(), shown.contains("drawing")), 10000);
        QCOMPARE(kill(pid_t(process.processId()), SIGQUIT), 0);
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 128 + SIGQUIT);
        readTerminal();
        // The last thing on the terminal: the line overwritten with blanks, the cursor back.
        const qsizetype lastLine = shown.lastIndexOf('\r', shown.size() - 2);
        QVERIFY2(shown.endsWith('\r') && lastLine >= 0
                     && shown.mid(lastLine + 1, shown.size() - lastLine - 2).trimmed().isEmpty(),
                 shown.right(200).constData());
    }

    // Picture data on a terminal garbles it: refused, as compressors refuse, with a hint.
    void picturesAreNotWrittenToATerminal()
    {
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        const auto closeMaster = qScopeGuard([master] { close(master); });
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        const QString terminal = QString::fromLocal8Bit(ptsname(master));
        for (const QStringList &arguments :
             {QStringList{"--format", "png", "-o", "-"},
              QStringList{"--format", "svg", "-o", "/dev/stdout"},
              QStringList{"--sweep", "1:2:3", "--format", "gif", "-o", "-"}}) {
            QProcess process;
            process.setStandardOutputFile(terminal);
            process.start(renderProgram(), arguments);
            QVERIFY(process.waitForFinished());
            QCOMPARE(process.exitCode(), 2);
            const QByteArray err = process.readAllStandardError();
            QVERIFY2(
                err.contains(" data is not written to a terminal; write a file with -o FILE\n"),
                err.constData());
        }
        // Nor is a sweep's frame file that leads to one.
        QTemporaryDir folder;
        QVERIFY(QFile::link(terminal, folder.filePath("f-1.png")));
        const Run frames =
            render({"--sweep", "1:2:3", "--points", "10", "-o", folder.filePath("f-%d.png")});
        QCOMPARE(frames.exitCode, 2);
        QVERIFY2(frames.err.contains("frame 1's file " + folder.filePath("f-1.png").toLocal8Bit()
                                     + " is a terminal, and PNG data is not written to one"),
                 frames.err.constData());
        QCOMPARE(filesIn(folder.path()), 1);
        // Lines of text are fine there.
        QProcess process;
        process.setStandardOutputFile(terminal);
        process.start(renderProgram(), {"--points", "2", "--format", "csv", "-o", "-"});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(RenderPosixTests)

#include "render_posix_test.moc"
