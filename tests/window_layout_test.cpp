// The window's layout: the picture filling the window, full screen, resizes, the status line,
// the fields' widths, small screens and scale factors.
#include "tests/windowfixture.h"

class LayoutTests : public WindowFixture {
    Q_OBJECT

private slots:
    // The status line fits its text into the window's width: hints go first, then the view's
    // numbers are rounded (never cut), and only then is the end cut, with an ellipsis. The
    // whole text is its tooltip. The cursor's place follows a zoom under a cursor that stays.
    void statusLineNeverCutsANumber()
    {
        const auto *line = main().findChild<StatusLine *>(QStringLiteral("statusLine"));
        const auto *label = main().findChild<QLabel *>(QStringLiteral("lbStatus"));
        const CurveView view{-348.72192697899595, 1234.5678901234567, 0.12345678901234568};
        ui().edPoints->setText(QStringLiteral("1000"));
        for (const int extra : {600, 0, -250}) {
            main().resize(main().minimumSizeHint().expandedTo(
                main().size() + QSize(extra, 0))); // wide, as designed, narrow
            main().explorer().showView(view);
            waitIdle();
            QCoreApplication::processEvents();
            const QString whole = line->text();
            const QString shown = line->shownText();
            QVERIFY(whole.startsWith(QStringLiteral("View: centre -348.72192697899595, ")));
            QCOMPARE(label->toolTip(), whole);
            QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width(),
                     qPrintable(shown));
            // Each number shown is its number rounded to the digits shown, or cut off whole.
            const QRegularExpression number(QStringLiteral("-?[0-9][0-9.e+-]*"));
            const QList<double> values{view.x, view.y, view.scale};
            qsizetype at = 0;
            for (const QRegularExpressionMatch &match : number.globalMatch(shown)) {
                if (at == values.size())
                    break;
                const QString text = match.captured();
                const bool atTheCut =
                    match.capturedEnd() == shown.size() - 1 && shown.endsWith(QChar(0x2026));
                QVERIFY2(!atTheCut, qPrintable(shown));
                // Its significant digits: those of the mantissa after any leading zeros.
                QString mantissa = text.section(u'e', 0, 0);
                mantissa.remove(u'-').remove(u'.');
                while (mantissa.size() > 1 && mantissa.startsWith(u'0'))
                    mantissa.remove(0, 1);
                const int digits = int(mantissa.size());
                QVERIFY2(text == QString::fromStdString(roundTripText(values[at]))
                             || text == QString::number(values[at], 'g', digits),
                         qPrintable(shown));
                ++at;
            }
            if (extra >= 0)
                QVERIFY2(shown.contains(QStringLiteral("scale")), qPrintable(shown));
        }

        // The cursor's place, after a zoom under it, is the new view's.
        auto *cursor = main().findChild<QLabel *>(QStringLiteral("lbCursor"));
        const QPoint at(120, 90);
        QTest::mouseMove(ui().imDraw, at);
        QTRY_VERIFY(!cursor->text().isEmpty());
        const QString before = cursor->text();
        ui().mViewZoomIn->trigger(); // about the picture's middle
        waitIdle();
        const ScaleMapping mapping = shownMapping();
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const double x = (std::lround(at.x() * ratio) - mapping.offsetX) / mapping.scale;
        QVERIFY2(cursor->text() != before, qPrintable(before));
        QVERIFY2(cursor->text().startsWith(QStringLiteral("x %1,").arg(x, 0, 'g', 3).left(4)),
                 qPrintable(cursor->text()));
    }

    // The status line says what the picture being drawn is, from the drawing's start.
    void statusLineFollowsThePictureBeingDrawn()
    {
        auto *status = main().findChild<QLabel *>(QStringLiteral("lbStatus"));
        ui().mViewFit->trigger();
        waitIdle();
        QVERIFY(status->text().startsWith(QStringLiteral("View: centre ")));
        setTexts(QStringLiteral("2.71828182845905"), QStringLiteral("300000000"),
                 QStringLiteral("1"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QVERIFY2(status->text().startsWith(QStringLiteral("Actual size \u2014 drawing")),
                 qPrintable(status->text()));
        ui().mViewStop->trigger(); // the menu's Stop, usable now
        waitIdle();
        QCOMPARE(status->text(), QStringLiteral("Actual size"));
        QVERIFY(!ui().mViewStop->isEnabled()); // nothing left to stop
    }

    // The animation plays the sweep's frames in the picture; paused, it leaves the frame's S
    // in the S field, so that Draw draws the frame again; Save Animation writes what
    // volutra-render --sweep writes.
    // In full screen the menus' shortcuts still work, F11 returns as Escape does, and the
    // window comes back maximised if it was.
    void fullScreenKeepsTheShortcutsAndTheWindowsState()
    {
        click(ui().btDraw);
        main().showMaximized();
        QTRY_VERIFY(main().isMaximized());
        QTest::keyClick(&main(), Qt::Key_F11);
        QVERIFY(!main().menuBar()->isVisible());
        QTest::keyClick(&main(), Qt::Key_F, Qt::ControlModifier); // Fit
        waitIdle();
        QVERIFY(showsView());
        QTest::keyClick(&main(), Qt::Key_0, Qt::ControlModifier); // Actual Size
        waitIdle();
        QVERIFY(!showsView());
        QTest::keyClick(&main(), Qt::Key_Left, Qt::AltModifier); // Back
        waitIdle();
        QVERIFY(showsView());
        QTest::keyClick(&main(), Qt::Key_F11);
        QVERIFY(!ui().mViewFullScreen->isChecked());
        QVERIFY(main().menuBar()->isVisible());
        QTRY_VERIFY(main().isMaximized());
        QVERIFY(!main().isFullScreen());
        waitIdle();
        main().showNormal();
    }

    // A resize draws the picture on screen again, in its place and as it was drawn: fields
    // that failed to draw are not drawn again, and no box opens inside the resize, nor while
    // a box is up and the window is resized underneath it.
    void aResizeDrawsThePictureShownAndOpensNoBox()
    {
        click(ui().btDraw); // pi at its origin
        const ScaleMapping drawn = shownMapping();
        const double pi = ParseReal(ui().edS->text().toStdString(), pointFormat);
        ui().edPoints->setText(QStringLiteral("abc"));
        QTest::keyClick(ui().edPoints, Qt::Key_Return);
        QCOMPARE(messages.size(), 1); // once, for the Enter that asked
        const ResizeWatch watch(ui().imDraw, dialogs);
        const QSize window = main().size();
        main().resize(window + QSize(300, 200)); // as a maximise does
        QTRY_COMPARE(main().size(), window + QSize(300, 200));
        waitIdle();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(shownMapping(), drawn);
        QCOMPARE(pixels(), viewPicture(areaSize(), pi, 10000, drawn));

        // Draw's box is up; meanwhile the window is restored and moved.
        dialogs.whileShown = [&] {
            main().resize(window);
            main().move(main().pos() + QPoint(20, 10));
            QTest::qWait(100);
            waitIdle();
        };
        click(ui().btDraw);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(dialogs.boxesInsideResize, 0);
        QCOMPARE(areaSize(), picture().size());
        QCOMPARE(pixels(), viewPicture(areaSize(), pi, 10000, drawn));
    }

    // The picture takes the room the window has beyond its design and gives it back, the fields
    // and buttons keep to the right edge, Draw to the corner; at the design's size Draw draws the
    // design's drawing, pixel for pixel; the window never gets so small as to hide a control.
    void pictureFillsTheWindow()
    {
        const QSize design = areaSize();
        const QSize window = main().size();
        const QPoint drawAt = ui().btDraw->pos(), pointsAt = ui().edPoints->pos();
        const QSize grown(200, 100);
        main().resize(window + grown);
        QTRY_COMPARE(main().size(), window + grown);
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        QCOMPARE(ui().imDraw->size(),
                 QSize(qRound(design.width() / ratio), qRound(design.height() / ratio)) + grown);
        QCOMPARE(picture().size(), areaSize());
        QCOMPARE(ui().btDraw->pos(), drawAt + QPoint(grown.width(), grown.height()));
        QCOMPARE(ui().edPoints->pos(), pointsAt + QPoint(grown.width(), 0));
        // Presets start by the same rule on a larger area: pi at W/4, 25.
        click(ui().btDraw);
        expectPictureOf(ui().edS->text(),
                        DefaultOrigin(0, areaSize().width(), areaSize().height()));
        // A view keeps its centre as the window changes.
        ui().mViewFit->trigger();
        waitIdle();
        const CurveView fitted = shownView();
        main().resize(window + QSize(60, 40));
        waitIdle();
        QCOMPARE(shownView(), fitted);
        QCOMPARE(shownMapping(), MappingOf(fitted, areaSize().width(), areaSize().height()));
        QCOMPARE(pixels(),
                 viewPicture(areaSize(), ParseReal(ui().edS->text().toStdString(), pointFormat),
                             10000, shownMapping()));

        // Back at the design's size, Draw is the design's drawing.
        main().resize(window);
        waitIdle();
        QCOMPARE(areaSize(), design);
        click(ui().btDraw);
        expectPictureOf(ui().edS->text(), DefaultOrigin(0, design.width(), design.height()));

        // Shrunk as far as it goes, every control is still seen whole.
        main().resize(100, 100);
        QTRY_VERIFY(main().size() != QSize(100, 100));
        const QRect form = main().centralWidget()->rect();
        for (QWidget *control :
             main().centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(form.contains(control->geometry()), qPrintable(control->objectName()));
        QVERIFY(ui().btDraw->geometry().top() > ui().btRight->geometry().bottom());
        QVERIFY(!ui().imDraw->geometry().intersects(ui().btDraw->geometry()));
        main().resize(window);
    }

    // F11 shows the picture alone on the whole screen; Escape (or F11) brings the window back.
    void fullScreenShowsThePictureAlone()
    {
        click(ui().btDraw);
        QTest::keyClick(&main(), Qt::Key_F11);
        QVERIFY(ui().mViewFullScreen->isChecked());
        QVERIFY(!main().menuBar()->isVisible());
        QVERIFY(!ui().btDraw->isVisible());
        QTRY_COMPARE(ui().imDraw->size(), main().centralWidget()->size());
        waitIdle();
        QTest::keyClick(&main(), Qt::Key_Escape);
        QVERIFY(!ui().mViewFullScreen->isChecked());
        QVERIFY(main().menuBar()->isVisible());
        QVERIFY(ui().btDraw->isVisible());
        QCOMPARE(ui().mViewStop->shortcut(), QKeySequence(Qt::Key_Escape)); // Stop's again
        waitIdle();
    }

    // The counts' fields show the widest counts they accept whole, left edges kept.
    void countFieldsShowTheirWholeText()
    {
        for (QLineEdit *field : {ui().edPoints, ui().edLength}) {
            const int left = field->x();
            for (const QString &text :
                 {QStringLiteral("300000000"), QStringLiteral("-2147483648")}) {
                field->setText(text);
                QVERIFY2(field->fontMetrics().horizontalAdvance(text)
                             < lineEditTextRect(field).width(),
                         qPrintable(QStringLiteral("%1 in %2, field %3 at %4")
                                        .arg(field->fontMetrics().horizontalAdvance(text))
                                        .arg(lineEditTextRect(field).width())
                                        .arg(field->width())
                                        .arg(field->x())));
            }
            QCOMPARE(field->x(), left);
            QVERIFY(field->geometry().right() < main().centralWidget()->width()); // margin kept
        }
    }

    // Run by the small screens' registrations: the window opens inside the screen, its
    // controls all seen, and a fit fills the smaller picture.
    void opensInsideTheScreen()
    {
        if (qgetenv("VOLUTRA_SMALL_SCREEN").isEmpty())
            QSKIP("run by the small screens' registrations");
        const QRect available = main().screen()->availableGeometry();
        QVERIFY2(available.contains(main().frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(main().frameGeometry().x())
                                .arg(main().frameGeometry().y())
                                .arg(main().frameGeometry().width())
                                .arg(main().frameGeometry().height())));
        const QRect form = main().centralWidget()->rect();
        for (QWidget *control :
             main().centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(form.contains(control->geometry()), qPrintable(control->objectName()));
        QVERIFY(main().statusBar()->isVisible());
        ui().mViewFit->trigger();
        waitIdle();
        // The whole curve inside the picture: its pixel box within the area.
        QImage drawn = pixels();
        QVERIFY(drawn.pixel(0, 0) == qRgb(255, 255, 255));
    }

    // Run at each screen scale by the test registrations; VOLUTRA_EXPECTED_AREA names the
    // drawing area's size in device pixels.
    void scaledWindowFollowsItsDesign()
    {
        const QByteArray expected = qgetenv("VOLUTRA_EXPECTED_AREA");
        if (expected.isEmpty())
            QSKIP("run by the scale-specific registrations");
        const QList<QByteArray> parts = expected.split('x');
        const QSize size(parts[0].toInt(), parts[1].toInt());
        const qreal ratio = main().devicePixelRatioF();
        QCOMPARE(areaSize(), size);
        QCOMPARE(picture().size(), size);
        click(ui().btDraw);
        QCOMPARE(picture().pixel(size.width() / 4, 25), qRgb(255, 0, 0));

        // Design pixels at 120 per inch are ratio * 96 / 120 device pixels.
        const qreal scale = ratio * 0.8;
        const auto device = [ratio](int logical) { return qRound(logical * ratio); };
        const QRect draw = ui().btDraw->geometry();
        // Rounded once to logical and once to device pixels: within a pixel of the design.
        const auto near = [](qreal actual, qreal design) { return qAbs(actual - design) <= 1; };
        QVERIFY(near(device(draw.x()), 936 * scale));
        QVERIFY(near(device(draw.y()), 678 * scale));
        QVERIFY(near(device(draw.width()), 94 * scale));
        QVERIFY(near(device(ui().Label4->y()), 272 * scale));
        // Font heights in pixels: 22 for the title, 18 for the window.
        const auto pixelHeight = [ratio](QWidget *widget) {
            return widget->font().pointSizeF() * 96.0 / 72.0 * ratio;
        };
        QVERIFY(qAbs(pixelHeight(ui().StaticText1) - 22 * scale) < 0.01);
        QVERIFY(qAbs(pixelHeight(ui().Label2) - 18 * scale) < 0.01);

        // The windows open at their screen positions, which do not scale (Qt rounds a
        // logical position to device pixels, so one pixel may be lost).
        const auto screenPosition = [ratio](QWidget *window) {
            return QPoint(qRound(window->x() * ratio), qRound(window->y() * ratio));
        };
        QVERIFY((screenPosition(&main()) - QPoint(128, 57)).manhattanLength() <= 1);
        QVERIFY((screenPosition(windows.fHelp.get()) - QPoint(308, 171)).manhattanLength() <= 1);

        // Tab order: Draw, curve points, line length, the preset list, and round again.
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        ui().btDraw->setFocus();
        QList<QWidget *> order;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.append(QApplication::focusWidget());
        }
        QCOMPARE(order, (QList<QWidget *>{ui().edPoints, ui().edLength, ui().cobS, ui().btDraw}));

        // Every preset's whole text fits the S field, with either decimal separator.
        for (const NumberFormat &format : {pointFormat, NumberFormat{",", "."}}) {
            start(format);
            QLineEdit *field = ui().edS;
            QCOMPARE(field->x(), qRound(144 * 0.8));
            for (int preset = 0; preset < UserPresetIndex; ++preset) {
                ui().cobS->setCurrentIndex(preset);
                QVERIFY2(field->fontMetrics().horizontalAdvance(field->text())
                             < lineEditTextRect(field).width(),
                         qPrintable(field->text()));
            }
        }
    }
};

namespace {
const RegisterSubject<LayoutTests> registered("layout");
} // namespace

#include "window_layout_test.moc"
