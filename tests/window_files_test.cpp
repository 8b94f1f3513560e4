// What the window writes and reads: Save Picture and its dialog, Copy Picture, curve files and
// Open Recent.
#include "tests/windowfixture.h"

#include "core/viewtext.h"
#include "curvefile/curvefile.h"
#include "window/bookmarks.h"
#include "window/bookmarkswindow.h"

#include <QListWidget>

#include <QDialogButtonBox>

class FilesTests : public WindowFixture {
    Q_OBJECT

private slots:
    void copyPicturePutsThePictureOnTheClipboard()
    {
        QVERIFY(!ui().mEditCopyPicture->isEnabled());
        click(ui().btDraw);
        QCOMPARE(ui().mEditCopyPicture->shortcut(), QKeySequence(QKeySequence::Copy));
        ui().mEditCopyPicture->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 pixels());
    }

    // Fields that would not draw are not kept in a curve file, which would not open again.
    // Open Recent ends with Clear Menu, which empties it.
    void openRecentCanBeCleared()
    {
        QTemporaryDir folder;
        dialogs.saveAs = folder.filePath("recent");
        ui().edPoints->setText(QStringLiteral("abc"));
        QTest::keyClick(&main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Save Curve"));
        QCOMPARE(messages[0].text, QStringLiteral("The fields do not give a curve to keep: "
                                                  "\"abc\" is an invalid integer"));
        QVERIFY(!QFile::exists(folder.filePath("recent.volutra")));
        ui().edPoints->setText(QStringLiteral("10000"));
        QTest::keyClick(&main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(ui().mFileOpenRecent->isEnabled());
        QCOMPARE(main().windowTitle(), QStringLiteral("recent.volutra \u2014 Volutra"));
        auto *clear = main().findChild<QAction *>(QStringLiteral("mFileOpenRecentClear"));
        QVERIFY(clear);
        clear->trigger();
        QTRY_VERIFY(!ui().mFileOpenRecent->isEnabled());
        QVERIFY(ui().mFileOpenRecent->actions().isEmpty());
    }

    // An SVG drawing is written beside the window, with a progress window that cancels it; one
    // of more than a gigabyte is only written once the user agrees.
    void longDrawingsAreSavedBesideTheWindow()
    {
        QTemporaryDir folder;
        ui().edPoints->setText(QStringLiteral("10000000"));
        click(ui().btDraw);
        dialogs.saveAs = folder.filePath("big.svg");
        int ticks = 0;
        QTimer ticking;
        ticking.callOnTimeout([&] { ++ticks; });
        ticking.start(10);
        ui().mFileSavePicture->trigger();
        QWidget *progress = nullptr;
        QTRY_VERIFY((progress = main().findChild<QWidget *>(QStringLiteral("fSaving"))));
        QTRY_VERIFY(ticks >= 3);                     // the window answers meanwhile
        click(progress->findChild<QPushButton *>()); // Cancel
        QTRY_VERIFY(!main().findChild<QWidget *>(QStringLiteral("fSaving")));
        QVERIFY(messages.isEmpty());
        QVERIFY(
            QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        // 1.2 * 10^8 lines: their bytes are counted on the worker first (the window answers),
        // the size is told, and No writes nothing. (Counting them takes minutes under
        // AddressSanitizer; the count itself is checked against the file by countedoutput_tests.)
#if defined(__SANITIZE_ADDRESS__)
        return;
#endif
        ui().edPoints->setText(QStringLiteral("120000000"));
        click(ui().btDraw);
        ticks = 0;
        ui().mFileSavePicture->trigger();
        QVERIFY(messages.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 60000);
        QVERIFY(ticks >= 3);
        QCOMPARE(messages[0].buttons, MessageButtons::YesNo);
        QVERIFY2(messages[0].text.startsWith(
                     QStringLiteral("The drawing's 120000000 lines will take 1.")),
                 qPrintable(messages[0].text));
        QTest::qWait(50);
        QVERIFY(
            QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // File > Export Picture writes, beside the window, what volutra-render writes for the size
    // chosen and the view on screen, kept about its centre: twice the window's here, a styled
    // picture in a view.
    void exportPictureIsTheRenderersAtTheSizeChosen()
    {
        QTemporaryDir folder;
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("30000"));
        click(ui().btDraw);
        ui().mViewFit->trigger();
        waitIdle();
        style::Style viridis;
        style::SetStyleOption(viridis, "--colormap", "viridis");
        main().explorer().setStyle(viridis);
        waitIdle();
        const CurveView view = shownView();
        const QString exported = folder.filePath(QStringLiteral("big.png"));
        dialogs.saveAs = exported;
        QTest::keyClick(&main(), Qt::Key_E, Qt::ControlModifier);
        auto *dialog = main().findChild<QDialog *>(QStringLiteral("fExport"));
        QVERIFY(dialog && dialog->isVisible());
        auto *sizes = dialog->findChild<QComboBox *>(QStringLiteral("cobSize"));
        QCOMPARE(sizes->count(), 6);
        sizes->setCurrentIndex(1); // twice the window's
        const QSize twice = areaSize() * 2;
        QCOMPARE(dialog->findChild<QSpinBox *>(QStringLiteral("edWidth"))->value(), twice.width());
        QVERIFY(!dialog->findChild<QSpinBox *>(QStringLiteral("edWidth"))->isEnabled());
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(exported), 60000); // in place once written
        QTRY_VERIFY(!main().findChild<QWidget *>(QStringLiteral("fSaving")));
        QVERIFY(messages.isEmpty());

        const QString expected = folder.filePath(QStringLiteral("expected.png"));
        QProcess render;
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     {QStringLiteral("--s"),
                      QString::fromStdString(roundTripText(state().picture()->S)),
                      QStringLiteral("--points"), QStringLiteral("30000"), QStringLiteral("--view"),
                      QString::fromStdString(ViewText({view.x, view.y, view.scale * 2})),
                      QStringLiteral("--size"),
                      QStringLiteral("%1x%2").arg(twice.width()).arg(twice.height()),
                      QStringLiteral("--colormap"), QStringLiteral("viridis"), QStringLiteral("-o"),
                      expected});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QVERIFY(readAll(exported) == readAll(expected));
        QCOMPARE(QImage(exported).size(), twice);
    }

    // A name typed without a suffix that names an existing file (a device) is taken as typed;
    // where the suffix added names an existing file, replacing it is asked first.
    void savedNamesGetASuffixOnlyWhereTheyNameNoFile()
    {
        QTemporaryDir folder;
        click(ui().btDraw);
        const QString kept = folder.filePath("kept.png");
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept\n") == 5);
        file.close();
        dialogs.saveAs = folder.filePath("kept");
        ui().mFileSavePicture->trigger(); // answered No, as the test's dialogs answer
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text,
                 QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                     .arg(QDir::toNativeSeparators(kept)));
        QCOMPARE(readAll(kept), QByteArray("kept\n"));
        const auto dialog = createSaveDialog(&main(), {QStringLiteral("Save Picture"),
                                                       QStringLiteral("curlicue.png"),
                                                       QStringLiteral("PNG pictures (*.png)")});
        QVERIFY(dialog->defaultSuffix().isEmpty()); // the dialog adds none of its own
    }

    // A curve saved opens again as it was: fields, place and the animation's settings; the
    // renderer renders the same file to the same picture.
    void curveFilesKeepWhatTheWindowShows()
    {
        QTemporaryDir folder;
        ui().cobS->setCurrentIndex(UserPresetIndex);
        ui().edS->setText(QStringLiteral("0.4321"));
        ui().edPoints->setText(QStringLiteral("20000"));
        ui().mViewFit->trigger();
        waitIdle();
        ui().mViewZoomIn->trigger();
        waitIdle();
        const CurveView view = shownView();
        const QImage shown = pixels();
        ui().mViewAnimate->trigger();
        main().animationWindow()->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(7);
        dialogs.saveAs = folder.filePath("kept");
        QTest::keyClick(&main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        const QString file = folder.filePath("kept.volutra");
        QVERIFY(QFile::exists(file));

        // Another window opens it.
        start();
        QVERIFY(main().openCurveFile(file));
        waitIdle();
        QCOMPARE(ui().cobS->currentIndex(), UserPresetIndex);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.4321"));
        QCOMPARE(ui().edPoints->text(), QStringLiteral("20000"));
        QCOMPARE(shownView(), view);
        QCOMPARE(pixels(), shown);
        QCOMPARE(
            main().animationWindow()->findChild<QSpinBox *>(QStringLiteral("edFrames"))->value(),
            7);
        QVERIFY(ui().mFileOpenRecent->actions().size() >= 1);

        // volutra-render --curve draws the same picture.
        QProcess render;
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     {"--curve", file, "-o", folder.filePath("render.png")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QImage rendered(folder.filePath("render.png"));
        QCOMPARE(rendered.convertToFormat(QImage::Format_RGB32), shown);

        // A broken file is refused, naming its line; the window keeps what it shows.
        QFile broken(folder.filePath("broken.volutra"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{\n  \"volutra\": 1,\n  \"points\": 12\n}\n");
        broken.close();
        QVERIFY(!main().openCurveFile(broken.fileName()));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].text.endsWith(
                     QStringLiteral("broken.volutra, line 3: \"points\" is to be a text")),
                 qPrintable(messages[0].text));
        QCOMPARE(pixels(), shown);
        QCOMPARE(main().windowTitle(), QStringLiteral("kept.volutra \u2014 Volutra"));
    }

    // A curve file whose values would not draw is refused whole, before the window takes any
    // of it: fields, style, animation and picture stay as they were.
    void curveFilesAreCheckedWholeFirst_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("reason");
        QTest::newRow("points beyond 32 bits")
            << QByteArray(R"({"volutra":1,"preset":"e","points":"99999999999"})")
            << QStringLiteral("line 1: \"points\": \"99999999999\" is an invalid integer");
        QTest::newRow("no length") << QByteArray(R"({"volutra":1,"preset":"e","length":""})")
                                   << QStringLiteral("line 1: \"length\" is empty");
        QTest::newRow("S no number")
            << QByteArray(R"({"volutra":1,"preset":"user","s":"x","animation":{"frames":7}})")
            << QStringLiteral("line 1: \"s\": \"x\" is an invalid float");
    }

    void curveFilesAreCheckedWholeFirst()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, reason);
        click(ui().btDraw);
        const QImage shown = pixels();
        QTemporaryDir folder;
        const QString name = folder.filePath("bad.volutra");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document);
        file.close();
        QVERIFY(!main().openCurveFile(name));
        waitIdle();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Open Curve"));
        QCOMPARE(messages[0].text, QStringLiteral("%1, %2").arg(name, reason));
        QCOMPARE(ui().cobS->currentIndex(), 0);
        QCOMPARE(ui().edPoints->text(), QStringLiteral("10000"));
        QCOMPARE(ui().edLength->text(), QStringLiteral("1"));
        QCOMPARE(pixels(), shown);
        QCOMPARE(main().windowTitle(), QStringLiteral("Volutra"));
        for (const QAction *recent : ui().mFileOpenRecent->actions())
            QVERIFY(!recent->text().contains(QStringLiteral("bad.volutra")));
    }

    void savePictureWritesTheDrawingAsPng()
    {
        QVERIFY(ui().mFile->actions().contains(ui().mFileSavePicture));
        QCOMPARE(ui().mFileSavePicture->text(), QStringLiteral("Save Picture…"));
        QCOMPARE(ui().mFileSavePicture->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(!ui().mFileSavePicture->isEnabled());
        ui().edPoints->setText(QStringLiteral("0"));
        click(ui().btDraw);
        QVERIFY(ui().mFileSavePicture->isEnabled());
        ui().edPoints->setText(QStringLiteral("10000"));
        click(ui().btDraw);

        // The first save starts in the user's pictures, or home; never the working folder.
        QSettings().remove(QStringLiteral("saveFolder"));
        QString &target = dialogs.saveAs;
        target = workDir.filePath(QStringLiteral("saved.png"));
        ui().mFileSavePicture->trigger();
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QCOMPARE(dialogs.offeredName,
                 QDir(QFileInfo(pictures).isDir() ? pictures : QDir::homePath())
                     .filePath(QStringLiteral("curlicue.png")));
        QImage saved(target);
        saved.setDevicePixelRatio(1);
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), pixels());

        // A failure is the save's own message, over the window; the program goes on.
        target = workDir.filePath(QStringLiteral("no/such/folder/x.png"));
        ui().mFileSavePicture->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Save Picture"));
        QCOMPARE(messages[0].text,
                 QStringLiteral("Unable to save picture \"%1\": folder \"%2\": No such file or "
                                "directory")
                     .arg(target, QFileInfo(target).path()));
        QCOMPARE(messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(messages[0].icon, MessageIcon::Error);

        target.clear(); // the dialog was cancelled
        ui().mFileSavePicture->trigger();
        QCOMPARE(messages.size(), 1);

        // The next dialog, in this run or the next, starts where the last picture went.
        start();
        click(ui().btDraw);
        ui().mFileSavePicture->trigger();
        QCOMPARE(dialogs.offeredName, workDir.filePath(QStringLiteral("curlicue.png")));
    }

    // The suffix chooses the format; none means PNG; one of no format writes nothing.
    void savePictureFollowsTheSuffix_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("a") << "a"
                           << "a.png" << QByteArray("png");
        QTest::newRow("a.PNG") << "a.PNG"
                               << "a.PNG" << QByteArray("png");
        QTest::newRow("a.jpg") << "a.jpg"
                               << "a.jpg" << QByteArray("jpeg");
        QTest::newRow("a.bmp") << "a.bmp"
                               << "a.bmp" << QByteArray("bmp");
        QTest::newRow("a.xyz") << "a.xyz"
                               << "" << QByteArray();
    }

    void savePictureFollowsTheSuffix()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        QTemporaryDir folder;
        click(ui().btDraw);
        dialogs.saveAs = folder.filePath(chosen);
        ui().mFileSavePicture->trigger();
        if (written.isEmpty()) {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages[0].caption, QStringLiteral("Save Picture"));
            QVERIFY2(messages[0].text.contains(QStringLiteral("\".xyz\" names no picture format")),
                     qPrintable(messages[0].text));
            QVERIFY(QDir(folder.path())
                        .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
            return;
        }
        QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages[0].text));
        QImageReader reader(folder.filePath(written));
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        QCOMPARE(image.size(), areaSize());
        if (format != "jpeg") // lossless
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32), pixels());
    }

    void savePictureReportsTheSystemsReasonAndKeepsDevices()
    {
        const QString full = systemfiles::fullDevice();
        if (full.isEmpty())
            QSKIP("no device here that every write fails on");
        click(ui().btDraw);
        dialogs.saveAs = full;
        ui().mFileSavePicture->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QStringLiteral("Unable to save picture \"%1\": "
                                                  "No space left on device")
                                       .arg(full));
        QVERIFY(systemfiles::isCharacterDevice(full));
    }

    void saveDialogKnowsFilesByNameAndKindAlone()
    {
        const auto dialog = createSaveDialog(&main(), {QStringLiteral("Save Picture"),
                                                       QStringLiteral("curlicue.png"),
                                                       QStringLiteral("PNG pictures (*.png)")});
        QVERIFY(dynamic_cast<const NameOnlyIconProvider *>(dialog->iconProvider()));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(dialog->testOption(QFileDialog::DontUseCustomDirectoryIcons));

        // Contents that contradict the names: the provider must go by the name.
        QTemporaryDir folder;
        const auto make = [&folder](const char *name, const QByteArray &bytes) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        make("text.png", "plain text, not a picture\n");
        make("picture", QByteArray("\x89PNG\r\n\x1A\n", 8));
        const bool fifo = systemfiles::makeFifo(folder.filePath("fifo"));
        NameOnlyIconProvider provider;
        QCOMPARE(provider.type(QFileInfo(folder.filePath("text.png"))),
                 QMimeDatabase().mimeTypeForName("image/png").comment());
        QVERIFY(provider.type(QFileInfo(folder.filePath("picture")))
                != QMimeDatabase().mimeTypeForName("image/png").comment());
        // A FIFO without a writer would block a reader for ever.
        if (fifo) {
            QCOMPARE(provider.type(QFileInfo(folder.filePath("fifo"))),
                     QStringLiteral("Special file"));
            QVERIFY(!provider.icon(QFileInfo(folder.filePath("fifo"))).isNull());
        }
        QCOMPARE(provider.type(QFileInfo(folder.path())), QStringLiteral("Folder"));
    }

    // Ctrl+= zooms in as Ctrl++ does; while the Save dialog is open the picture stays on screen.
    void zoomKeysAndThePictureUnderTheSaveDialog()
    {
        click(ui().btDraw);
        QTest::keyClick(&main(), Qt::Key_Equal, Qt::ControlModifier);
        waitIdle();
        QVERIFY(showsView());
        QVERIFY(std::abs(shownMapping().scale - std::sqrt(2.0)) < 1e-12);
        struct Looking : AnsweringDialogs {
            std::function<void()> look;
            QString askSaveFileName(QWidget *, const SaveRequest &) override
            {
                look();
                return {};
            }
        } looking;
        QImage onScreen;
        looking.look = [&] { onScreen = ui().imDraw->grab().toImage(); };
        Dialogs::install(&looking);
        const auto restore = qScopeGuard([this] { Dialogs::install(&dialogs); });
        ui().mFileSavePicture->trigger();
        onScreen.setDevicePixelRatio(1);
        QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32), pixels());
    }

    // Bookmarks: the starting ones first, each drawn whole; Ctrl+D adds what is shown; Rename,
    // Move Up and Delete change the list, which the next run finds as it was left; Go opens one
    // as a curve file; Export and Import share them as curve files.
    void bookmarksAreKeptChangedAndShared()
    {
        QSettings().remove(QStringLiteral("bookmarks"));
        start();
        main().findChild<QAction *>(QStringLiteral("mBookmarksShow"))->trigger();
        BookmarksWindow *window = main().bookmarksWindow();
        QVERIFY(window->isVisible());
        auto *list = window->findChild<QListWidget *>(QStringLiteral("lsBookmarks"));
        const std::vector<Bookmark> starting = bookmarks::starting();
        QCOMPARE(window->bookmarks().size(), starting.size());
        QTemporaryDir folder;
        for (const Bookmark &bookmark : starting) {
            QFile file(folder.filePath("start.volutra"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(curveFileBytes(bookmark.curve));
            file.close();
            QProcess render;
            render.start(QStringLiteral(VOLUTRA_RENDER),
                         {"--curve", file.fileName(), "--stats", "-o", folder.filePath("s.png")});
            QVERIFY(render.waitForFinished(60000));
            QVERIFY2(render.exitCode() == 0, qPrintable(bookmark.name));
            const QByteArray out = render.readAllStandardOutput();
            if (bookmark.name.contains(QStringLiteral("hottest")))
                QVERIFY2(out.contains("temperature: 3095.6")
                             || out.contains("temperature: 10093.6"),
                         out.constData());
        }
        // Its small picture is drawn beside the window.
        const auto drawn = [list](int row) {
            const QImage picture = list->item(row)->icon().pixmap(list->iconSize()).toImage();
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) != qRgb(255, 255, 255))
                        return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(drawn(int(starting.size()) - 1), 30000);

        // Go opens the last, as its curve file would open.
        list->setCurrentRow(int(starting.size()) - 1);
        click(window->findChild<QPushButton *>(QStringLiteral("btGo")));
        waitIdle();
        QCOMPARE(ui().edS->text(), QStringLiteral("0.5000031415926536"));
        QCOMPARE(ui().edPoints->text(), QStringLiteral("47900"));
        QCOMPARE(shownView(), *starting.back().curve.view);
        QCOMPARE(main().explorer().style(), starting.back().curve.style);
        // Fly Here: a flight from the view on screen to a bookmark's.
        list->setCurrentRow(1);
        click(window->findChild<QPushButton *>(QStringLiteral("btFly")));
        auto *flight = main().findChild<QDialog *>(QStringLiteral("fFlight"));
        QVERIFY(flight && flight->isVisible());
        QCOMPARE(flight->findChild<QLineEdit *>(QStringLiteral("edFrom"))->text(),
                 QString::fromStdString(ViewText(shownView())));
        QCOMPARE(flight->findChild<QLineEdit *>(QStringLiteral("edTo"))->text(),
                 QString::fromStdString(ViewText(*starting[1].curve.view)));

        ui().cobS->setCurrentIndex(9);
        ui().mViewFit->trigger();
        waitIdle();
        main().findChild<QAction *>(QStringLiteral("mBookmarksAdd"))->trigger();
        QCOMPARE(window->bookmarks().size(), starting.size() + 1);
        QCOMPARE(window->bookmarks().back().name, QStringLiteral("S = e, 47900 points"));
        QCOMPARE(window->bookmarks().back().curve.view, std::optional(shownView()));
        click(window->findChild<QPushButton *>(QStringLiteral("btRename")));
        auto *editor = list->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("Mine"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(window->bookmarks().back().name, QStringLiteral("Mine")); // a turn later
        click(window->findChild<QPushButton *>(QStringLiteral("btUp")));
        list->setCurrentRow(0);
        click(window->findChild<QPushButton *>(QStringLiteral("btDelete")));
        QStringList names;
        for (const Bookmark &bookmark : window->bookmarks())
            names.append(bookmark.name);
        QCOMPARE(names.size(), int(starting.size()));
        QCOMPARE(names[names.size() - 2], QStringLiteral("Mine"));
        QCOMPARE(names.front(), starting[1].name);

        // The next run finds them as they were left.
        start();
        main().findChild<QAction *>(QStringLiteral("mBookmarksShow"))->trigger();
        window = main().bookmarksWindow();
        list = window->findChild<QListWidget *>(QStringLiteral("lsBookmarks"));
        QStringList again;
        for (const Bookmark &bookmark : window->bookmarks())
            again.append(bookmark.name);
        QCOMPARE(again, names);

        // Shared as curve files.
        list->setCurrentRow(names.size() - 2);
        dialogs.saveAs = folder.filePath("mine.volutra");
        click(window->findChild<QPushButton *>(QStringLiteral("btExport")));
        QCOMPARE(readAll(folder.filePath("mine.volutra")),
                 curveFileBytes(window->bookmarks()[std::size_t(names.size() - 2)].curve));
        dialogs.openName = folder.filePath("mine.volutra");
        click(window->findChild<QPushButton *>(QStringLiteral("btImport")));
        QCOMPARE(window->bookmarks().back().name, QStringLiteral("mine"));
        QCOMPARE(curveFileBytes(window->bookmarks().back().curve),
                 readAll(folder.filePath("mine.volutra")));
        QVERIFY(messages.isEmpty());
    }
};

namespace {
const RegisterSubject<FilesTests> registered("files");
} // namespace

#include "window_files_test.moc"
