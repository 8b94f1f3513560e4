// The tool windows: the style and where it reaches, the statistics, where the windows open.
#include "tests/windowfixture.h"

#include "core/mapofs.h"
#include "engine/stats/statsreport.h"
#include "window/gradientstrip.h"
#include "window/mapwindow.h"

class ToolsTests : public WindowFixture {
    Q_OBJECT

private slots:
    // The style window's style is the picture's at once, drawn again in its place, and every save
    // and copy follows it: Save Picture writes what Copy as Command's command writes, and Save
    // Animation's GIF has the style's palette. Default returns to the plain picture.
    void styleReachesThePictureAndEverySave()
    {
        ui().cobS->setCurrentIndex(9);
        ui().edPoints->setText(QStringLiteral("30000"));
        ui().mViewFit->trigger();
        waitIdle();
        const QImage plain = pixels();
        const CurveView fitted = shownView();
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        QWidget *window = main().styleWindow();
        QVERIFY(window->isVisible());
        auto *colormap = window->findChild<QComboBox *>(QStringLiteral("cobColormap"));
        colormap->setCurrentIndex(colormap->findText(QStringLiteral("magma")));
        waitIdle();
        QCOMPARE(shownView(), fitted);
        QVERIFY(coloursShown() > 100);
        window->findChild<QDoubleSpinBox *>(QStringLiteral("edWidth"))->setValue(2.5);
        window->findChild<QCheckBox *>(QStringLiteral("cbTransparent"))->setChecked(true);
        waitIdle();
        QCOMPARE(qAlpha(picture().pixel(0, 0)), 0);
        QTemporaryDir folder;
        savedAsTheCommand(folder, "styled");
        if (QTest::currentTestFailed())
            return;
        auto *density = window->findChild<QComboBox *>(QStringLiteral("cobDensity"));
        density->setCurrentIndex(density->findText(QStringLiteral("Equalised")));
        waitIdle();
        savedAsTheCommand(folder, "density");
        if (QTest::currentTestFailed())
            return;

        ui().mViewAnimate->trigger();
        QWidget *animation = main().animationWindow();
        animation->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(3);
        dialogs.saveAs = folder.filePath("styled.gif");
        QTest::mouseClick(animation->findChild<QPushButton *>(QStringLiteral("btSaveAnimation")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!state().saving(), 60000);
        const QByteArray gif = readAll(folder.filePath("styled.gif"));
        QVERIFY(gif.startsWith("GIF89a"));
        QCOMPARE(gif[10] & 0x87, 0x87); // the style's palette of 256 colours
        // A density picture has no SVG drawing.
        dialogs.saveAs = folder.filePath("density.svg");
        ui().mFileSavePicture->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].text.startsWith(QStringLiteral("Density shading is drawn pixel by")));

        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btDefault")),
                          Qt::LeftButton);
        waitIdle();
        QCOMPARE(pixels(), plain);
    }

    // The style is remembered for the next run, and kept in curve files.
    void styleIsRememberedAndKeptInCurveFiles()
    {
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        auto *density = main().styleWindow()->findChild<QComboBox *>(QStringLiteral("cobDensity"));
        density->setCurrentIndex(density->findText(QStringLiteral("Logarithmic")));
        const style::Style chosen = main().explorer().style();
        QCOMPARE(chosen.density, style::DensityScale::Log);
        start();
        QCOMPARE(main().explorer().style(), chosen);
        QTemporaryDir folder;
        dialogs.saveAs = folder.filePath("styled.volutra");
        click(ui().btDraw);
        QTest::keyClick(&main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QSettings().remove(QStringLiteral("style"));
        start();
        QCOMPARE(main().explorer().style(), style::Style{});
        QVERIFY(main().openCurveFile(folder.filePath("styled.volutra")));
        waitIdle();
        QCOMPARE(main().explorer().style(), chosen);
        QCOMPARE(state().picture()->style, chosen);
    }

    // A gradient of one's own starts from the map chosen, is edited on its strip with the mouse,
    // draws what the renderer draws with its stops, and is remembered and kept in curve files.
    void ownGradientIsEditedOnItsStrip()
    {
        ui().cobS->setCurrentIndex(9);
        ui().mViewFit->trigger();
        waitIdle();
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        QWidget *window = main().styleWindow();
        auto *colormap = window->findChild<QComboBox *>(QStringLiteral("cobColormap"));
        colormap->setCurrentIndex(colormap->findText(QStringLiteral("magma")));
        colormap->setFocus();
        QTest::keyClick(colormap, Qt::Key_End); // Your own
        const auto stops = [this] { return main().explorer().style().colormap->stops; };
        QCOMPARE(stops(), style::StopsOf(*style::ParseColormap("magma"), 5));
        auto *strip = window->findChild<GradientStrip *>(QStringLiteral("stGradient"));
        QVERIFY(strip->isVisible());
        // A click on the strip between two marks adds a stop in the colour there.
        const QPoint between((strip->markAt(1).x() + strip->markAt(2).x()) / 2, 4);
        QTest::mouseClick(strip, Qt::LeftButton, {}, between);
        QCOMPARE(stops().size(), 6u);
        QVERIFY(stops()[2].position > stops()[1].position
                && stops()[2].position < stops()[3].position);
        // A mark dragged moves its stop, no further than its neighbour.
        const QPoint first = strip->markAt(0);
        QTest::mousePress(strip, Qt::LeftButton, {}, first);
        QTest::mouseMove(strip, first + QPoint(strip->width(), 0));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, first + QPoint(strip->width(), 0));
        QCOMPARE(stops()[0].position, stops()[1].position);
        // The right button removes one; two always stay.
        QTest::mouseClick(strip, Qt::RightButton, {}, strip->markAt(3));
        QCOMPARE(stops().size(), 5u);
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(strip, Qt::RightButton, {}, strip->markAt(1));
        QCOMPARE(stops().size(), 2u);
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(strip->width() / 3, 4));
        QCOMPARE(stops().size(), 3u);
        waitIdle();
        QTemporaryDir folder;
        savedAsTheCommand(folder, "gradient");
        if (QTest::currentTestFailed())
            return;
        const style::Style chosen = main().explorer().style();
        dialogs.saveAs = folder.filePath("gradient.volutra");
        main().findChild<QAction *>(QStringLiteral("mFileSaveCurve"))->trigger();
        start();
        QCOMPARE(main().explorer().style(), chosen);
        QSettings().remove(QStringLiteral("style"));
        start();
        QVERIFY(main().openCurveFile(folder.filePath("gradient.volutra")));
        waitIdle();
        QCOMPARE(main().explorer().style(), chosen);
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        QCOMPARE(main().styleWindow()->findChild<GradientStrip *>()->stops(),
                 chosen.colormap->stops);
    }

    // Curve > Map of S: the temperatures --stats prints for a sweep, plotted; the plot's SVG is
    // volutra-render --map's; hovering names S and its value, a click draws that S, a drag maps
    // the range dragged over.
    void mapOfSPlotsTheStatisticsAndDrawsAClickedS()
    {
        click(ui().btDraw);
        main().findChild<QAction *>(QStringLiteral("mCurveMap"))->trigger();
        auto *window = main().findChild<QDialog *>(QStringLiteral("fMapOfS"));
        QVERIFY(window && window->isVisible());
        window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->setText(QStringLiteral("0.4"));
        window->findChild<QLineEdit *>(QStringLiteral("edTo"))->setText(QStringLiteral("0.6"));
        window->findChild<QSpinBox *>(QStringLiteral("edValues"))->setValue(21);
        auto *points = window->findChild<QLineEdit *>(QStringLiteral("edPoints"));
        QCOMPARE(points->text(), QStringLiteral("10000")); // the main window's
        points->setText(QStringLiteral("2000"));
        auto *map = window->findChild<QPushButton *>(QStringLiteral("btMap"));
        auto *plot = window->findChild<MapPlotView *>(QStringLiteral("plMap"));
        QTest::mouseClick(map, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(plot->map().S.size(), std::size_t(21), 30000);
        QTRY_COMPARE(map->text(), QStringLiteral("Map"));
        const auto renderer = [](const QStringList &arguments) {
            QProcess render;
            render.start(QStringLiteral(VOLUTRA_RENDER), arguments);
            render.waitForFinished(60000);
            return render.readAllStandardOutput();
        };
        const QList<QByteArray> rows =
            renderer({"--sweep", "0.4:0.6:21", "--points", "2000", "--stats"})
                .trimmed()
                .split('\n');
        QCOMPARE(rows.size(), 22);
        for (int k = 0; k < 21; ++k)
            QCOMPARE(QByteArray::fromStdString(roundTripText(*plot->map().values[std::size_t(k)])),
                     rows[k + 1].split(',')[5]);

        QTemporaryDir folder;
        dialogs.saveAs = folder.filePath("map.svg");
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btSavePlot")),
                          Qt::LeftButton);
        const QString size = QStringLiteral("%1x%2").arg(plot->width()).arg(plot->height());
        renderer({"--sweep", "0.4:0.6:21", "--points", "2000", "--map", "temperature", "--size",
                  size, "-o", folder.filePath("render.svg")});
        QCOMPARE(readAll(folder.filePath("map.svg")), readAll(folder.filePath("render.svg")));
        dialogs.saveAs = folder.filePath("map.png");
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btSavePlot")),
                          Qt::LeftButton);
        QCOMPARE(QImage(folder.filePath("map.png")).size(), plot->size());

        const MapPlot layout = PlotOf(plot->map(), plot->width(), plot->height());
        const auto at = [&](int k) {
            return QPoint(int(std::lround(layout.x(plot->map().S[std::size_t(k)]))),
                          plot->height() / 2);
        };
        // A move as the window system sends it: QTest's moves the cursor, which offscreen has not.
        const auto moveTo = [plot](QPoint point, Qt::MouseButtons buttons) {
            QMouseEvent move(QEvent::MouseMove, point, plot->mapToGlobal(point), Qt::NoButton,
                             buttons, Qt::NoModifier);
            QApplication::sendEvent(plot, &move);
        };
        moveTo(at(5), Qt::NoButton);
        QVERIFY(window->findChild<QLabel *>(QStringLiteral("lbAt"))
                    ->text()
                    .startsWith(QStringLiteral("S = %1, temperature = ")
                                    .arg(QString::fromStdString(roundTripText(plot->map().S[5])))));
        QTest::mouseClick(plot, Qt::LeftButton, {}, at(5));
        waitIdle();
        QCOMPARE(ui().cobS->currentIndex(), UserPresetIndex);
        QCOMPARE(state().picture()->S, plot->map().S[5]);
        QCOMPARE(state().picture()->N, 10000); // the main window's points, as Draw reads them

        // A drag maps the range it went over, to a pixel: the samples about its ends.
        const QPoint from = at(2), to = at(8);
        const double S1 = plot->map().S[1], S3 = plot->map().S[3];
        const double S7 = plot->map().S[7], S9 = plot->map().S[9];
        QTest::mousePress(plot, Qt::LeftButton, {}, from);
        moveTo(to, Qt::LeftButton);
        QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
        QTRY_VERIFY_WITH_TIMEOUT(
            map->text() == QStringLiteral("Map") && plot->map().S.front() > 0.41, 30000);
        QVERIFY(plot->map().S.front() > S1 && plot->map().S.front() < S3);
        QVERIFY(plot->map().S.back() > S7 && plot->map().S.back() < S9);
        QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->text(),
                 QString::fromStdString(roundTripText(plot->map().S.front())));
    }

    // The statistics window shows what volutra-render --stats prints for the same curve, after
    // every drawing while it is open.
    void statisticsAreTheRenderersFigures()
    {
        QVERIFY(!main().statisticsWindow()->isVisible());
        QTest::keyClick(&main(), Qt::Key_I, Qt::ControlModifier);
        QWidget *window = main().statisticsWindow();
        QVERIFY(window->isVisible());
        auto *text = window->findChild<QPlainTextEdit *>(QStringLiteral("edStatistics"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Nothing is drawn yet."));
        const QString size =
            QStringLiteral("%1x%2").arg(areaSize().width()).arg(areaSize().height());
        const auto renderer = [&size](QStringList arguments) {
            QProcess render;
            render.start(QStringLiteral(VOLUTRA_RENDER),
                         arguments + QStringList{"--size", size, "--stats"});
            render.waitForFinished(60000);
            return QString::fromUtf8(render.readAllStandardOutput());
        };
        const auto figures = [text] {
            QString shown = text->toPlainText();
            const qsizetype time = shown.indexOf(QStringLiteral("drawing time: "));
            return time < 0 ? shown : shown.left(time);
        };
        click(ui().btDraw);
        QCOMPARE(figures(), renderer({"--preset", "pi"}));
        QVERIFY(text->toPlainText().contains(QRegularExpression("drawing time: [0-9.]+ s\n$")));

        ui().cobS->setCurrentIndex(9);
        ui().edPoints->setText(QStringLiteral("200000"));
        ui().mViewFit->trigger();
        waitIdle();
        QVERIFY(showsView());
        QCOMPARE(figures(), renderer({"--preset", "e", "--points", "200000", "--fit"}));

        click(window->findChild<QPushButton *>(QStringLiteral("btCopy")));
        QCOMPARE(QGuiApplication::clipboard()->text(), text->toPlainText());
        // Every line is seen whole, unless the window is as wide as the screen.
        const bool screenWide = window->width() >= window->screen()->availableGeometry().width();
        for (const QString &line : text->toPlainText().split(u'\n'))
            QTRY_VERIFY2(screenWide
                             || text->fontMetrics().horizontalAdvance(line)
                                    < text->viewport()->width(),
                         qPrintable(line));

        // Closed and opened again, it measures the picture on screen without drawing it.
        window->hide();
        ui().mCurveStatistics->trigger();
        QCOMPARE(state().activity(), explorer::Activity::Measuring);
        waitIdle();
        QCOMPARE(figures(), renderer({"--preset", "e", "--points", "200000", "--fit"}));
    }

    // The tool windows open beside the main window, each where it hides neither that nor the
    // others, and open again where the user moved them, in a later run too.
    void toolWindowsOpenBesideTheWindowAndWhereTheyWereMoved()
    {
        QSettings().remove(QStringLiteral("toolWindows"));
        main().resize(main().minimumSizeHint()); // room beside it on the screen
        main().move(0, 0);
        QList<QWidget *> tools;
        ui().mCurveStatistics->trigger();
        tools.append(main().statisticsWindow());
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        tools.append(main().styleWindow());
        ui().mViewAnimate->trigger();
        tools.append(main().animationWindow());
        // Where the screen has room, none hides another; where it has none, none opens where
        // another did.
        const QRect screen = main().screen()->availableGeometry();
        for (QWidget *tool : tools) {
            QVERIFY(tool->isVisible());
            QVERIFY(screen.contains(tool->frameGeometry()));
            const bool room =
                tool->frameGeometry().width() <= screen.right() - main().frameGeometry().right();
            QVERIFY2(!room || tool != tools.front()
                         || !tool->frameGeometry().intersects(main().frameGeometry()),
                     qPrintable(tool->objectName()));
            for (QWidget *other : tools)
                QVERIFY2(other == tool || tool->pos() != other->pos(),
                         qPrintable(tool->objectName() + u' ' + other->objectName()));
        }
        main().styleWindow()->move(30, 40);
        QTRY_COMPARE(main().styleWindow()->pos(), QPoint(30, 40));
        main().styleWindow()->hide();
        start();
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        QCOMPARE(main().styleWindow()->pos(), QPoint(30, 40));
        QSettings().remove(QStringLiteral("toolWindows"));
    }
};

namespace {
const RegisterSubject<ToolsTests> registered("tools");
} // namespace

#include "window_tools_test.moc"
