// End-to-end tests of the built volutra-render on Windows: the counterparts of what the POSIX
// suite checks of the system's side of a run (devices, standard output, names, attributes,
// read-only files, the console), and the reasons for those that have none here.
#include "tests/renderrun.h"

#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

namespace {

std::wstring wide(const QString &name)
{
    return QDir::toNativeSeparators(name).toStdWString();
}

} // namespace

class RenderWindowsTests : public QObject {
    Q_OBJECT

private slots:
    // NUL is written into and never replaced; CON is a terminal, where a picture is refused.
    void devicesAreWrittenIntoAndNeverReplaced()
    {
        for (const char *format : {"png", "svg", "csv"}) {
            const Run run = render({"--points", "100", "--format", format, "-o", "NUL"});
            QCOMPARE(run.exitCode, 0);
            QVERIFY(run.err.isEmpty());
        }
        const Run console = render({"--points", "100", "--format", "png", "-o", "CON"});
        QCOMPARE(console.exitCode, 2);
        QVERIFY2(
            console.err.contains(" data is not written to a terminal; write a file with -o FILE\n"),
            console.err.constData());
    }

    // Standard output is binary: a picture's bytes and a table's line ends arrive as written,
    // and are those of the same output to a file.
    void standardOutputIsBinary()
    {
        QTemporaryDir folder;
        for (const char *format : {"png", "csv"}) {
            const QString file = folder.filePath(QStringLiteral("curve.") + format);
            QCOMPARE(render({"--points", "500", "-o", file}).exitCode, 0);
            const Run piped = render({"--points", "500", "--format", format, "-o", "-"});
            QCOMPARE(piped.exitCode, 0);
            QCOMPARE(piped.out, readFile(file));
        }
        QVERIFY(!readFile(folder.filePath(QStringLiteral("curve.csv"))).contains('\r'));
        const Run stats = render({"--points", "10", "--stats"});
        QVERIFY(!stats.out.contains('\r'));

        // The file standard output goes to, named: written through standard output, at its
        // place after what came before, not replaced.
        const QString log = folder.filePath(QStringLiteral("log.csv"));
        writeFile(log, "keep\n");
        QProcess process;
        process.setStandardOutputFile(log, QIODevice::Append);
        process.start(renderProgram(), {"--points", "2", "-o", log});
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(readFile(log),
                 "keep\n" + render({"--points", "2", "--format", "csv", "-o", "-"}).out);
    }

    // Names are Unicode, whatever the system's code page: a picture and a curve file named in
    // Greek and Cyrillic are written and read.
    void fileNamesAreUnicode()
    {
        QTemporaryDir folder;
        const QString picture =
            folder.filePath(QStringLiteral("\u03c0-\u043a\u0440\u0438\u0432\u0430\u044f.png"));
        const Run run = render({"--points", "100", "-o", picture});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFileInfo(picture).isFile());
        const QString curve = folder.filePath(QStringLiteral("\u03c6 \u2116 1.volutra"));
        writeFile(curve, R"({"volutra": 1, "preset": "e", "points": "200", "length": "3"})");
        const Run drawn = render({"--curve", curve, "--stats"});
        QCOMPARE(drawn.exitCode, 0);
        QCOMPARE(field(drawn.out, "segments"), QByteArray("200"));
    }

    // A read-only file is refused, as the shell refuses it, and stays as it was; a replaced
    // file keeps its attributes; a folder and a missing folder are clear errors.
    void targetsKeepWhatTheyMust()
    {
        QTemporaryDir folder;
        const QString locked = folder.filePath(QStringLiteral("locked.csv"));
        writeFile(locked, "old\n");
        QVERIFY(SetFileAttributesW(wide(locked).c_str(), FILE_ATTRIBUTE_READONLY));
        const Run refused = render({"--points", "3", "-o", locked});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.endsWith("locked.csv\": Permission denied\n"),
                 refused.err.constData());
        QCOMPARE(readFile(locked), QByteArray("old\n"));
        SetFileAttributesW(wide(locked).c_str(), FILE_ATTRIBUTE_NORMAL);

        const QString hidden = folder.filePath(QStringLiteral("hidden.csv"));
        writeFile(hidden, "old\n");
        QVERIFY(SetFileAttributesW(wide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN));
        QCOMPARE(render({"--points", "3", "-o", hidden}).exitCode, 0);
        QVERIFY(readFile(hidden).startsWith("x1,y1,x2,y2\n"));
        QVERIFY(GetFileAttributesW(wide(hidden).c_str()) & FILE_ATTRIBUTE_HIDDEN);

        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.csv")));
        const Run intoFolder =
            render({"--points", "3", "-o", folder.filePath(QStringLiteral("folder.csv"))});
        QCOMPARE(intoFolder.exitCode, 1);
        QVERIFY2(intoFolder.err.endsWith("folder.csv\": Is a directory\n"),
                 intoFolder.err.constData());
        const Run missing =
            render({"--points", "3", "-o", folder.filePath(QStringLiteral("none/out.csv"))});
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.endsWith(": No such file or directory\n"), missing.err.constData());
        QCOMPARE(filesIn(folder.path()), 2); // no temporary file left
    }

    // What the POSIX suite checks with the shell's means and Windows has no counterpart for.
    void withoutACounterpart_data()
    {
        QTest::addColumn<QString>("reason");
        const auto row = [](const char *name, const char *reason) {
            QTest::newRow(name) << QString::fromLatin1(reason);
        };
        row("curve files of any name",
            "Windows names are Unicode text: no name is bytes that are not (fileNamesAreUnicode)");
        row("failed writes to a full device", "Windows has no /dev/full to fill");
        row("closed standard descriptors",
            "Windows hands a program no numbered descriptors to reuse: one started without a "
            "handle gets the null device's");
        row("memory limits",
            "no ulimit to set from a test: the program reads a job object's limit instead");
        row("Ctrl+C clears the progress line",
            "no console here to show one; that Ctrl+C removes the temporary file and ends with "
            "status 130 is windows_interrupt_test.sh's");
        row("special and kernel files, ACLs, owners",
            "FIFOs, /proc, POSIX ACLs, owners and set-user-ID bits are POSIX's "
            "(devicesAreWrittenIntoAndNeverReplaced, targetsKeepWhatTheyMust)");
    }
    void withoutACounterpart()
    {
        QFETCH(QString, reason);
        QSKIP(qPrintable(reason));
    }
};

QTEST_GUILESS_MAIN(RenderWindowsTests)

#include "render_windows_test.moc"
