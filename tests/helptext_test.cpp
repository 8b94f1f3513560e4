#include "help/helptext.h"
#include "tests/systemfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class HelpTextTests : public QObject {
    Q_OBJECT
private slots:
    void decodesEveryEncodingAndLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList twoLines{QStringLiteral("Volutra \u03C0"), QStringLiteral("end")};
        QTest::newRow("UTF-8 without a mark") << QByteArray("Volutra \xCF\x80\nend") << twoLines;
        QTest::newRow("UTF-8 with a mark")
            << QByteArray("\xEF\xBB\xBFVolutra \xCF\x80\r\nend\r\n") << twoLines;
        QTest::newRow("UTF-16LE") << QByteArray(
            "\xFF\xFEV\0o\0l\0u\0t\0r\0a\0 \0\xC0\x03\r\0e\0n\0d\0", 28)
                                  << twoLines;
        QTest::newRow("UTF-16BE") << QByteArray(
            "\xFE\xFF\0V\0o\0l\0u\0t\0r\0a\0 \x03\xC0\0\n\0e\0n\0d", 28)
                                  << twoLines;
        QTest::newRow("mixed line ends")
            << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty lines kept")
            << QByteArray("a\n\n\nb\n") << QStringList{"a", "", "", "b"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    }

    void decodesEveryEncodingAndLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(decodeHelpText(bytes), lines);
    }

    // Only a regular file of sane size is read; anything else is an error at once.
    void refusesWhatIsNoHelpFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing"
                                 << "No such file or directory";
        QTest::newRow("FIFO") << "FIFO"
                              << "Not a regular file";
        QTest::newRow("device") << "device"
                                << "Not a regular file";
        QTest::newRow("folder") << "folder"
                                << "Is a directory";
        QTest::newRow("too large") << "too large"
                                   << "File too large (over 1 MB)";
    }

    void refusesWhatIsNoHelpFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QString name = folder.filePath(QStringLiteral("help.txt"));
        if (kind == "FIFO" && !systemfiles::makeFifo(name))
            QSKIP("no FIFOs in this system's folders");
        if (kind == "device")
            name = systemfiles::endlessDevice();
        if (kind == "folder")
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("help.txt")));
        if (kind == "too large") {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(QByteArray(MaximumHelpBytes + 1, '\0')) == MaximumHelpBytes + 1);
        }
        try {
            loadHelpText(name);
            QFAIL("read");
        } catch (const std::runtime_error &error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Unable to open file \"%1\": %2").arg(name, reason));
        }
    }

    // The copy beside the program's folder (here the build tree's) comes first, whatever the
    // working folder holds (a user's own help.txt in the home folder, say); help.txt in the
    // working folder only where no copy is installed.
    void findsTheInstalledHelpElseTheWorkingFolders()
    {
        QTemporaryDir folder;
        const QString start = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        const auto back = qScopeGuard([&start] { QDir::setCurrent(start); });
        QFile notes(QStringLiteral("help.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("my notes\n");
        notes.close();
        const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                                  + QStringLiteral("/" VOLUTRA_HELP_FROM_PROGRAM));
        QCOMPARE(installedHelpFile(), installed);
        QVERIFY(QFileInfo(installed).isFile());
        QCOMPARE(findHelpFile(), installed);
        QCOMPARE(loadHelpText(findHelpFile()).first(), QStringLiteral("VOLUTRA - CURLICUE CURVES"));
        QCOMPARE(findHelpFile(folder.filePath(QStringLiteral("share/volutra/help.txt"))),
                 QStringLiteral("help.txt"));
        QCOMPARE(loadHelpText(QStringLiteral("help.txt")).first(), QStringLiteral("my notes"));
    }

    void readsAHelpFileOfTheLargestSize()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("help.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(MaximumHelpBytes - 2, 'x') + "\ny");
        file.close();
        QCOMPARE(loadHelpText(file.fileName()).size(), 2);
    }
};

QTEST_GUILESS_MAIN(HelpTextTests)

#include "helptext_test.moc"
