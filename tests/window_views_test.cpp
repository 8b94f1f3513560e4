// Views of the curve: the wheel, drags, the box, Fit, the history, deep zooms and previews,
// gestures during a drawing.
#include "tests/windowfixture.h"

#include <QDialogButtonBox>
#include <QPointer>
#include <QRadioButton>

#include <utility>

class ViewsTests : public WindowFixture {
    Q_OBJECT

private slots:
    // The point under the cursor stays put, within a pixel, as the wheel zooms in and out by
    // sqrt 2 a notch; a touchpad's pixels add up to the same.
    void wheelZoomsAboutThePointUnderTheCursor()
    {
        click(ui().btDraw);
        const ScaleMapping before = shownMapping();
        QVERIFY(!showsView());
        const QPoint at(200, 150);
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const QPointF cursor(std::lround(at.x() * ratio), std::lround(at.y() * ratio));
        const auto staysPut = [&](const ScaleMapping &from, const ScaleMapping &to) {
            const double x = (cursor.x() - from.offsetX) / from.scale;
            const double y = (from.offsetY - cursor.y()) / from.scale;
            QVERIFY(std::abs(to.scale * x + to.offsetX - cursor.x()) < 1);
            QVERIFY(std::abs(to.offsetY - to.scale * y - cursor.y()) < 1);
        };
        turnWheel(ui().imDraw, at, {0, 120});
        waitIdle();
        QVERIFY(showsView());
        const ScaleMapping in = shownMapping();
        QCOMPARE(in.scale, before.scale * std::sqrt(2.0));
        staysPut(before, in);
        QCOMPARE(pixels(),
                 viewPicture(areaSize(), ParseReal("3.14159265358979", pointFormat), 10000, in));

        turnWheel(ui().imDraw, at, {0, -120});
        waitIdle();
        staysPut(in, shownMapping());
        QVERIFY(std::abs(shownMapping().scale - before.scale) < 1e-12);

        const ScaleMapping out = shownMapping();
        turnWheel(ui().imDraw, at, {0, 60}, {0, 60});
        turnWheel(ui().imDraw, at, {0, 60}, {0, 60});
        waitIdle(); // both halves drawn
        QVERIFY(std::abs(shownMapping().scale / out.scale - std::sqrt(2.0)) < 1e-12);
    }

    // At actual size a drag moves the origin as the position buttons do, by any distance; in
    // a view it moves the view's offset.
    void dragMovesThePictureAsANudgeWould()
    {
        click(ui().btDraw);
        const Placement start = main().placement();
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const QPoint from(300, 200), by(24, -16);
        const QPoint device(std::lround((from + by).x() * ratio) - std::lround(from.x() * ratio),
                            std::lround((from + by).y() * ratio) - std::lround(from.y() * ratio));
        QTest::mousePress(ui().imDraw, Qt::LeftButton, {}, from);
        QTest::mouseMove(ui().imDraw, from + by / 2);
        QTest::mouseMove(ui().imDraw, from + by);
        QTest::mouseRelease(ui().imDraw, Qt::LeftButton, {}, from + by);
        waitIdle();
        QCOMPARE(main().placement().iOriginX, start.iOriginX + device.x());
        QCOMPARE(main().placement().iOriginY, start.iOriginY + device.y());
        QVERIFY(!showsView());
        expectPictureOf(ui().edS->text(),
                        {start.iOriginX + device.x(), start.iOriginY + device.y()});
        // The arrow keys on the area move it by 10 pixels, as the buttons do.
        QTest::keyClick(ui().imDraw, Qt::Key_Left);
        waitIdle();
        QCOMPARE(main().placement().iOriginX, start.iOriginX + device.x() - 10);

        ui().mViewFit->trigger();
        waitIdle();
        QVERIFY(showsView());
        const CurveView fitted = shownView();
        QTest::mousePress(ui().imDraw, Qt::LeftButton, {}, from);
        QTest::mouseMove(ui().imDraw, from + by);
        QTest::mouseRelease(ui().imDraw, Qt::LeftButton, {}, from + by);
        waitIdle();
        const ScaleMapping moved = MappingOf(MovedBy(fitted, device.x(), device.y()),
                                             areaSize().width(), areaSize().height());
        QCOMPARE(shownMapping(), moved);
        QCOMPARE(pixels(),
                 viewPicture(areaSize(), ParseReal("3.14159265358979", pointFormat), 10000, moved));
    }

    // Fit draws, pixel for pixel, what volutra-render --fit draws for the same fields and
    // size; Save Picture writes its lines as volutra-render's SVG; Actual Size returns to the
    // fields' own drawing.
    void fitIsTheRenderersFit()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("100000"));
        QTest::mouseDClick(ui().imDraw, Qt::LeftButton, {}, QPoint(100, 100));
        waitIdle();
        QVERIFY(showsView());
        const QString size =
            QStringLiteral("%1x%2").arg(areaSize().width()).arg(areaSize().height());
        QTemporaryDir folder;
        QProcess render;
        render.start(QStringLiteral(VOLUTRA_RENDER), {
                                                         "--preset",
                                                         "e",
                                                         "--points",
                                                         "100000",
                                                         "--fit",
                                                         "--size",
                                                         size,
                                                         "-o",
                                                         folder.filePath("fit.png"),
                                                     });
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QImage fitted(folder.filePath("fit.png"));
        QCOMPARE(fitted.convertToFormat(QImage::Format_RGB32), pixels());

        dialogs.saveAs = folder.filePath("window.svg");
        ui().mFileSavePicture->trigger();
        QTRY_VERIFY(QFile::exists(folder.filePath("window.svg"))); // written beside the window
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     {"--preset", "e", "--points", "100000", "--fit", "--size", size, "-o",
                      folder.filePath("render.svg")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QCOMPARE(readAll(folder.filePath("window.svg")), readAll(folder.filePath("render.svg")));

        QTest::keyClick(&main(), Qt::Key_0, Qt::ControlModifier);
        waitIdle();
        QVERIFY(!showsView());
        expectPictureOf(ui().edS->text(),
                        DefaultOrigin(9, areaSize().width(), areaSize().height()));
    }

    void viewMenuOffersTheViewsAndStop()
    {
        QCOMPARE(ui().mViewFit->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
        QCOMPARE(ui().mViewZoomIn->shortcut(), QKeySequence(QKeySequence::ZoomIn));
        QCOMPARE(ui().mViewZoomOut->shortcut(), QKeySequence(QKeySequence::ZoomOut));
        QCOMPARE(ui().mViewActualSize->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
        QCOMPARE(ui().mViewStop->shortcut(), QKeySequence(Qt::Key_Escape));
        QVERIFY(!ui().mViewStop->isEnabled()); // only while a drawing runs
        click(ui().btDraw);
        ui().mViewZoomIn->trigger();
        waitIdle();
        QVERIFY(showsView());
        ui().mViewZoomOut->trigger();
        waitIdle();
        QVERIFY(std::abs(shownMapping().scale - 1) < 1e-12);
    }

    // Zooming in stops where the view's pixels stop being exact, and the status line says so; a
    // view whose centre is too far out for any exact scale is refused as a field is.
    void zoomStopsAtTheDeepestExactScale()
    {
        const auto *line = main().findChild<StatusLine *>(QStringLiteral("statusLine"));
        ui().edPoints->setText(QStringLiteral("1000"));
        main().explorer().showView({3.5, -2.25, 1e9});
        waitIdle();
        QVERIFY(!line->text().contains(QStringLiteral("deepest")));
        for (int notch = 0; notch < 30; ++notch)
            ui().mViewZoomIn->trigger();
        waitIdle();
        const CurveView deepest = shownView();
        const QSize size = areaSize();
        QVERIFY(ViewIsExact(deepest, size.width(), size.height(), 1000));
        QVERIFY(deepest.scale > 1e11 && deepest.scale < 0x1p50 / 1000);
        QVERIFY2(line->text().contains(QStringLiteral("the deepest exact zoom")),
                 qPrintable(line->text()));
        QCOMPARE(pixels(), viewPicture(size, ParseReal(ui().edS->text().toStdString(), pointFormat),
                                       1000, MappingOf(deepest, size.width(), size.height())));
        ui().mViewZoomIn->trigger();
        waitIdle();
        QCOMPARE(shownView(), deepest);
        ui().mViewZoomOut->trigger();
        waitIdle();
        QVERIFY(!line->text().contains(QStringLiteral("deepest")));
        QVERIFY(messages.isEmpty());

        main().explorer().showView({1e300, 0, 1});
        waitIdle();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().text.contains(QStringLiteral("too far out")),
                 qPrintable(messages.front().text));
        QCOMPARE(shownView().scale, deepest.scale / std::sqrt(2.0));
    }

    // A preview of any depth paints: scaled by a thousand million, or by nothing, or moved
    // far off, it shows what of the picture falls on screen, on white.
    void previewsOfAnyScalePaint()
    {
        click(ui().btDraw);
        const QImage shown = pixels();
        for (const QTransform &transform :
             {QTransform(1e9, 0, 0, 1e9, -4e11, -3e11), QTransform(1e-9, 0, 0, 1e-9, 5, 5),
              QTransform(1, 0, 0, 1, 3e10, -3e10), QTransform(0, 0, 0, 0, 0, 0),
              QTransform(qInf(), 0, 0, qInf(), 0, 0), QTransform(qQNaN(), 0, 0, qQNaN(), 1, 1),
              QTransform(qInf(), 0, 0, qInf(), -qInf(), qQNaN()),
              QTransform(1e300, 0, 0, 1e300, -1e303, 0), QTransform(-1e9, 0, 0, 1e9, 0, 0)}) {
            ui().imDraw->showPreview(shown, transform);
            ui().imDraw->repaint();
        }
        ui().imDraw->showPreview(shown, QTransform());
        ui().imDraw->repaint();
        QImage painted = ui().imDraw->grab().toImage().convertToFormat(QImage::Format_RGB32);
        painted.setDevicePixelRatio(1);
        QCOMPARE(painted, shown);
        ui().imDraw->endPreview();
    }

    // A drawing that a new view makes obsolete stops at once: the new view's drawing starts
    // within moments, not after the old one has ended.
    void aNewViewStopsTheObsoleteDrawing()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("2147483647"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QVERIFY(state().activity() == explorer::Activity::Drawing);
        QVERIFY(!showsView());
        bool oldOneEnded = false;
        const QMetaObject::Connection watching =
            connect(&main().explorer(), &Explorer::changed, this, [&] {
                if (!showsView() && state().picture()->complete)
                    oldOneEnded = true;
            });
        for (int notch = 0; notch < 4; ++notch)
            turnWheel(ui().imDraw, {100, 100}, {0, 120});
        QTRY_VERIFY_WITH_TIMEOUT(showsView(), 120000); // the view's drawing began
        disconnect(watching);
        QVERIFY(!oldOneEnded);              // stopped, not drawn to its end
        QVERIFY(state().waiting().empty()); // the four notches in one view
        QCOMPARE(shownView().scale, 4.0);
        ui().mViewStop->trigger();
        waitIdle();
        QVERIFY(!state().picture()->complete);

        // A style picked over such a drawing draws it again, and Stop ends that too.
        style::Style density;
        QVERIFY(style::SetStyleOption(density, "--density", "log"));
        main().explorer().setStyle(density);
        QVERIFY(state().activity() == explorer::Activity::Drawing);
        QTest::keyClick(&main(), Qt::Key_Escape);
        waitIdle();
        QVERIFY(!state().picture()->complete);
        QCOMPARE(state().picture()->style, density);
    }

    // Wheel notches given while a drawing runs all count: the waiting view zooms again for
    // each, and the last is drawn.
    void wheelNotchesDuringADrawingAllCount()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("1000000"));
        ui().mViewFit->trigger();
        waitIdle();
        const CurveView fitted = shownView();
        const QPoint at(300, 200);
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const double x = std::lround(at.x() * ratio), y = std::lround(at.y() * ratio);
        for (int notch = 0; notch < 4; ++notch)
            QTimer::singleShot(30 * notch, [&] { turnWheel(ui().imDraw, at, {0, 120}); });
        QTest::qWait(100);
        waitIdle();
        CurveView expected = fitted;
        for (int notch = 0; notch < 4; ++notch)
            expected = ZoomedAbout(expected, std::sqrt(2.0), x, y, areaSize().width(),
                                   areaSize().height());
        QCOMPARE(shownView(), expected);
        QVERIFY(std::abs(shownView().scale / fitted.scale - 4) < 1e-12);
        QCOMPARE(pixels(),
                 viewPicture(areaSize(), ParseReal("2.71828182845905", pointFormat), 1000000,
                             MappingOf(expected, areaSize().width(), areaSize().height())));
    }

    // Page Up pressed while a drawing runs is not lost: every press steps S.
    void pageKeysDuringADrawingAllCount()
    {
        setTexts(QStringLiteral("0.50"), QStringLiteral("3000000"), QStringLiteral("1"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        for (int press = 0; press < 40; ++press)
            QTest::keyClick(ui().edS, Qt::Key_PageUp);
        waitIdle();
        QCOMPARE(ui().edS->text(), QStringLiteral("0.90"));
        expectPictureOf(QStringLiteral("0.90"),
                        DefaultOrigin(UserPresetIndex, areaSize().width(), areaSize().height()));
    }

    // Back and Forward walk through the views shown, as a browser's buttons do; Enter in a field
    // and Redraw draw the fields' new S in the view shown, where Draw goes back to actual size.
    void viewsStayAndHaveAHistory()
    {
        click(ui().btDraw);
        const ScaleMapping actual = shownMapping();
        ui().mViewFit->trigger();
        waitIdle();
        const CurveView fitted = shownView();
        ui().mViewZoomIn->trigger();
        waitIdle();
        const CurveView zoomed = shownView();
        QVERIFY(!ui().mViewForward->isEnabled());
        QTest::keyClick(&main(), Qt::Key_Left, Qt::AltModifier);
        waitIdle();
        QCOMPARE(shownView(), fitted);
        QTest::keyClick(&main(), Qt::Key_Left, Qt::AltModifier);
        waitIdle();
        QVERIFY(!showsView());
        QCOMPARE(shownMapping(), actual);
        QVERIFY(!ui().mViewBack->isEnabled());
        QTest::keyClick(&main(), Qt::Key_Right, Qt::AltModifier);
        waitIdle();
        QCOMPARE(shownView(), fitted);
        // The mouse's forward button.
        QTest::mouseClick(ui().imDraw, Qt::ForwardButton, {}, QPoint(10, 10));
        waitIdle();
        QCOMPARE(shownView(), zoomed);

        // A new S, typed and entered, in the view shown.
        ui().cobS->setCurrentIndex(UserPresetIndex);
        ui().edS->setText(QStringLiteral("0.77"));
        QTest::keyClick(ui().edS, Qt::Key_Return);
        waitIdle();
        QCOMPARE(shownView(), zoomed);
        QCOMPARE(state().picture()->S, 0.77);
        ui().edPoints->setText(QStringLiteral("20000"));
        QTest::keyClick(&main(), Qt::Key_F5);
        waitIdle();
        QCOMPARE(state().picture()->N, 20000);
        QCOMPARE(shownView(), zoomed);
        click(ui().btDraw); // Draw: the fields at actual size, as ever
        QVERIFY(!showsView());
    }

    // A box drawn with the right button (or Shift and the left) fills the picture.
    void boxZoomFillsThePictureWithTheBox()
    {
        ui().mViewFit->trigger();
        waitIdle();
        const CurveView fitted = shownView();
        const ScaleMapping before = shownMapping();
        const QPoint from(100, 80), to(260, 180);
        QTest::mousePress(ui().imDraw, Qt::RightButton, {}, from);
        QTest::mouseMove(ui().imDraw, to);
        QTest::mouseRelease(ui().imDraw, Qt::RightButton, {}, to);
        waitIdle();
        const CurveView boxed = shownView();
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const double centreX = (std::lround(from.x() * ratio) + std::lround(to.x() * ratio)) / 2.0;
        // The box's centre is the view's centre now, and it is larger by the box's ratio.
        QVERIFY(std::abs(boxed.x - (centreX - before.offsetX) / before.scale) < 1.0 / before.scale);
        QVERIFY(boxed.scale > fitted.scale * 3);
        // Shift and the left button draw a box too.
        QTest::mousePress(ui().imDraw, Qt::LeftButton, Qt::ShiftModifier, from);
        QTest::mouseMove(ui().imDraw, to);
        QTest::mouseRelease(ui().imDraw, Qt::LeftButton, Qt::ShiftModifier, to);
        waitIdle();
        QVERIFY(shownView().scale > boxed.scale * 3);
    }

    // A view copied as text pastes back to the same view; the command copied writes, byte for
    // byte, what Save Picture writes, for a drawing at actual size, a fit and a zoomed view.
    void viewsAndCommandsAreShared()
    {
        ui().cobS->setCurrentIndex(9);
        ui().edPoints->setText(QStringLiteral("30000"));
        QTemporaryDir folder;
        const auto sameAsTheCommand = [&](const char *name) { savedAsTheCommand(folder, name); };
        click(ui().btDraw);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&main(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("volutra-render")));
        sameAsTheCommand("actual");
        ui().mViewFit->trigger();
        waitIdle();
        sameAsTheCommand("fit");
        ui().mViewZoomIn->trigger();
        waitIdle();
        sameAsTheCommand("zoomed");

        const CurveView zoomed = shownView();
        ui().mEditCopyView->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        click(ui().btDraw);
        QVERIFY(!showsView());
        QGuiApplication::clipboard()->setText(QStringLiteral("--view ") + text);
        ui().mEditPasteView->trigger();
        waitIdle();
        QCOMPARE(shownView(), zoomed);
        QGuiApplication::clipboard()->setText(QStringLiteral("not a view"));
        ui().mEditPasteView->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Paste View"));
    }

    // View > Go to Location opens filled with what is shown, and shows what is typed into it,
    // a view or the actual size; a field that does not read keeps it open, saying why.
    void goToLocationShowsWhatIsTyped()
    {
        click(ui().btDraw);
        // Ctrl+L first; once a dialog has closed, a desktop gives the window back its keys, and
        // the offscreen screen may not: the menu's item then.
        bool first = true;
        const auto open = [&] {
            if (std::exchange(first, false))
                QTest::keyClick(&main(), Qt::Key_L, Qt::ControlModifier);
            else
                main().findChild<QAction *>(QStringLiteral("mViewGoToLocation"))->trigger();
            // The one before goes once the event loop gets to it.
            for (QDialog *dialog : main().findChildren<QDialog *>(QStringLiteral("fLocation")))
                if (dialog->isVisible())
                    return dialog;
            return static_cast<QDialog *>(nullptr);
        };
        const auto type = [](QDialog *dialog, const char *name, const QString &text) {
            auto *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        const auto press = [](QDialog *dialog, QDialogButtonBox::StandardButton which) {
            QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which),
                              Qt::LeftButton);
        };
        const auto text = [](QDialog *dialog, const char *name) {
            return dialog->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
        };

        // A dialog closed is gone once the event loop gets to it.
        QPointer<QDialog> dialog = open();
        QVERIFY(dialog);
        QCOMPARE(text(dialog, "edPoints"), ui().edPoints->text());
        QCOMPARE(text(dialog, "edS"), ui().edS->text());
        QVERIFY(dialog->findChild<QRadioButton *>(QStringLiteral("rbActualSize"))->isChecked());
        QCOMPARE(text(dialog, "edOriginX"), QString::number(main().placement().iOriginX));
        QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("rbView")),
                          Qt::LeftButton);
        type(dialog, "edPoints", QStringLiteral("20000"));
        type(dialog, "edCentreX", QStringLiteral("-12.5"));
        type(dialog, "edCentreY", QStringLiteral("40"));
        type(dialog, "edScale", QStringLiteral("3.25"));
        press(dialog, QDialogButtonBox::Ok);
        QVERIFY(!dialog || !dialog->isVisible());
        waitIdle();
        QCOMPARE(shownView(), (CurveView{-12.5, 40, 3.25}));
        QCOMPARE(ui().edPoints->text(), QStringLiteral("20000"));
        QCOMPARE(pixels(), viewPicture(areaSize(), ParseReal("3.14159265358979", pointFormat),
                                       20000, shownMapping()));

        // Filled with the view now; a scale of 0 and points that do not read keep it open.
        dialog = open();
        QVERIFY(dialog);
        QCOMPARE(text(dialog, "edScale"), QStringLiteral("3.25"));
        auto *problem = dialog->findChild<QLabel *>(QStringLiteral("lbProblem"));
        type(dialog, "edScale", QStringLiteral("0"));
        press(dialog, QDialogButtonBox::Ok);
        QVERIFY(dialog->isVisible());
        QVERIFY(problem->isVisible() && problem->text().contains(QStringLiteral("above 0")));
        type(dialog, "edScale", QStringLiteral("2"));
        type(dialog, "edPoints", QStringLiteral("12x"));
        press(dialog, QDialogButtonBox::Ok);
        QVERIFY(dialog->isVisible());
        QCOMPARE(problem->text(), QStringLiteral("\"12x\" is an invalid integer"));
        press(dialog, QDialogButtonBox::Cancel);
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(shownView(), (CurveView{-12.5, 40, 3.25}));

        // At actual size: a preset, a line length and an origin.
        dialog = open();
        QVERIFY(dialog);
        dialog->findChild<QComboBox *>(QStringLiteral("cobS"))->setCurrentIndex(9); // e
        QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("rbActualSize")),
                          Qt::LeftButton);
        type(dialog, "edLength", QStringLiteral("2"));
        type(dialog, "edOriginX", QStringLiteral("100"));
        type(dialog, "edOriginY", QStringLiteral("50"));
        press(dialog, QDialogButtonBox::Ok);
        waitIdle();
        QVERIFY(!showsView());
        QCOMPARE(ui().cobS->currentIndex(), 9);
        QCOMPARE(shownMapping().scale, 2.0);
        QCOMPARE(shownMapping().offsetX, 100.0);
        QCOMPARE(shownMapping().offsetY, 50.0);
    }
};

namespace {
const RegisterSubject<ViewsTests> registered("views");
} // namespace

#include "window_views_test.moc"
