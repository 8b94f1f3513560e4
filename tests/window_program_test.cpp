// The program as a whole: help, About, Exit, its name, its status when it fails.
#include "tests/windowfixture.h"

class ProgramTests : public WindowFixture {
    Q_OBJECT

private slots:
    void closingHelpKeepsTheProgramAndClosingTheMainWindowEndsIt()
    {
        bool mainClosed = false;
        ui().mHelpHelp->trigger();
        QTimer::singleShot(0, windows.fHelp.get(), [this] { windows.fHelp->close(); });
        QTimer::singleShot(50, &main(), [&] {
            QVERIFY(!windows.fHelp->isVisible());
            ui().mHelpHelp->trigger(); // open again, then close the main window
            mainClosed = true;
            main().close();
        });
        QTimer stuck;
        stuck.callOnTimeout([] { QCoreApplication::exit(1); });
        stuck.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(mainClosed);
    }

    // F1 brings up the help, Escape closes it, Ctrl+Q ends the program as Exit does.
    void helpAndExitAnswerTheirKeys()
    {
        QTest::keyClick(&main(), Qt::Key_F1);
        QVERIFY(windows.fHelp->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(windows.fHelp.get()));
        QTest::keyClick(windows.fHelp->focusWidget(), Qt::Key_Escape);
        QVERIFY(!windows.fHelp->isVisible());
        QVERIFY(main().isVisible());
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        QTest::keyClick(&main(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!main().isVisible());
    }

    // A help.txt that is no regular file (here a FIFO, which would block a reader for ever)
    // is reported at start-up, once, and the program goes on with an empty help window. (A
    // missing one is read from beside the program instead; see the abort probe's test.)
    void unreadableHelpFileIsReportedOnceAndLeavesAnEmptyHelpWindow()
    {
        QTemporaryDir folder;
        if (!systemfiles::makeFifo(folder.filePath("help.txt")))
            QSKIP("no FIFOs in this system's folders, and nothing else that is no regular file");
        QDir::setCurrent(folder.path());
        start(pointFormat, findHelpFile(folder.filePath("none/help.txt"))); // none installed
        QDir::setCurrent(workDir.path());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, reportText(QStringLiteral(
                                       "Unable to open file \"help.txt\": Not a regular file.")));
        QVERIFY(windows.fHelp);
        QVERIFY(helpText()->toPlainText().isEmpty());
        click(ui().btDraw);
        QCOMPARE(messages.size(), 1);
        ui().mHelpHelp->trigger();
        QVERIFY(windows.fHelp->isVisible());
    }

    void helpMenuTogglesTheHelpWindow()
    {
        TfHelp &help = *windows.fHelp;
        const QString text = helpText()->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("VOLUTRA")));
        QVERIFY(helpText()->isReadOnly());
        QCOMPARE(help.windowTitle(), QStringLiteral("Volutra Help"));
        ui().mHelpHelp->trigger();
        QVERIFY(help.isVisible());
        ui().mHelpHelp->trigger();
        QVERIFY(!help.isVisible());
        ui().mHelpHelp->trigger();
        click(help.findChild<QPushButton *>("btClose"));
        QVERIFY(!help.isVisible());
        ui().mHelpHelp->trigger();
        QVERIFY(help.isVisible());
        QCOMPARE(helpText()->toPlainText(), text);
        // File > Exit ends the event loop even while help is open.
        QTimer::singleShot(0, &main(), [this] { ui().mFileExit->trigger(); });
        QTimer stuck;
        stuck.callOnTimeout([] { QCoreApplication::exit(1); });
        stuck.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!main().isVisible());
    }

    void aboutBoxShowsTitleAndVersion()
    {
        ui().mHelpAbout->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("About \"Volutra\""));
        QCOMPARE(messages[0].icon, MessageIcon::Information);
        QVERIFY(messages[0].text.startsWith(QStringLiteral("Fractals:\r\n")));
        QVERIFY(messages[0].text.contains(QStringLiteral("Volutra.\r\n\r\nVersion 1.0")));
    }

    // The program is named as it is installed: its settings where the man page says, its window
    // tied to the desktop entry.
    void programIsNamedAsInstalled()
    {
        QVERIFY2(QSettings().fileName().endsWith(systemfiles::settingsLocationEnding()),
                 qPrintable(QSettings().fileName()));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.volutra.volutra"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("volutra"));
    }

    // Abort kills the program after an error: its status says so. A command line that is not the
    // program's nor Qt's is refused, as volutra-render refuses one.
    void abortAndUnknownArgumentsEndWithAFailedStatus()
    {
        // No help.txt, here nor installed beside the program: the report comes at start-up.
        QTemporaryDir empty;
        const QString probe = empty.filePath(QFileInfo(QStringLiteral(ABORT_PROBE)).fileName());
        QVERIFY(QFile::copy(QStringLiteral(ABORT_PROBE), probe));
        QProcess program;
        program.setWorkingDirectory(empty.path());
        // Where the copy finds the libraries and plugins the built program has beside it.
        QProcessEnvironment libraries = QProcessEnvironment::systemEnvironment();
        const QString built = QFileInfo(QStringLiteral(ABORT_PROBE)).absolutePath();
        libraries.insert(QStringLiteral("PATH"),
                         built + QDir::listSeparator() + libraries.value(QStringLiteral("PATH")));
        libraries.insert(QStringLiteral("QT_PLUGIN_PATH"), built);
        program.setProcessEnvironment(libraries);
        program.start(probe, {QStringLiteral("-platform"), QStringLiteral("offscreen")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(
            program.readAllStandardOutput().trimmed(),
            QByteArray("report: Unable to open file \"help.txt\": No such file or directory."));

        // A curve file named on the command line is opened: here one that cannot be read (with
        // a help text at hand, so that its report comes first).
        QVERIFY(QFile::copy(QStringLiteral(VOLUTRA_SOURCE_DIR "/help.txt"),
                            empty.filePath(QStringLiteral("help.txt"))));
        QFile broken(empty.filePath(QStringLiteral("broken.volutra")));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("{") == 1);
        broken.close();
        program.start(
            probe, {QStringLiteral("-platform"), QStringLiteral("offscreen"), broken.fileName()});
        QByteArray reported;
        while (!reported.contains('\n') && program.waitForReadyRead(30000))
            reported += program.readAllStandardOutput();
        program.kill(); // the window goes on after the report
        program.waitForFinished();
        QVERIFY2(reported.contains("broken.volutra, line 1: "), reported.constData());

        for (const QStringList &arguments :
             {QStringList{"--bogus"},
              QStringList{"-platform", "offscreen", "one.volutra", "two.volutra"}}) {
            program.start(probe, arguments);
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitCode(), 2);
            QCOMPARE(program.readAllStandardError(),
                     "volutra: unknown argument: " + arguments.last().toUtf8()
                         + "\nTry 'volutra --help'.\n");
        }

        // Without a display, one line says so (Windows always has one).
        if (!systemfiles::displayComesFromTheEnvironment())
            return;
        QProcessEnvironment noDisplay = libraries;
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            noDisplay.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(noDisplay);
        program.start(probe, {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QByteArray said = program.readAllStandardError();
        QCOMPARE(said.count('\n'), 1);
        QVERIFY2(said.startsWith("volutra: no display"), said.constData());
    }
};

namespace {
const RegisterSubject<ProgramTests> registered("program");
} // namespace

#include "window_program_test.moc"
