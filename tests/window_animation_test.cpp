// The Animate S window: playing, stepping, following the picture, saving beside the event
// loop.
#include "tests/windowfixture.h"

#include "core/viewtext.h"

class AnimationTests : public WindowFixture {
    Q_OBJECT

private slots:
    void animationPlaysTheSweepsFrames()
    {
        ui().cobS->setCurrentIndex(9); // e
        click(ui().btDraw);
        const Placement origin = main().placement();
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        QVERIFY(window->isVisible());
        window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->setText(QStringLiteral("0.1"));
        window->findChild<QLineEdit *>(QStringLiteral("edTo"))->setText(QStringLiteral("0.7"));
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(4);
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(100);
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(false);
        auto *play = window->findChild<QPushButton *>(QStringLiteral("btPlay"));
        click(play);
        QCOMPARE(play->text(), QStringLiteral("Pause"));
        QTRY_COMPARE(play->text(), QStringLiteral("Play")); // the run ends at the last frame
        QCOMPARE(ui().cobS->currentIndex(), UserPresetIndex);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.7"));
        const ScaleMapping mapping{1, double(origin.iOriginX), double(origin.iOriginY)};
        QCOMPARE(pixels(), viewPicture(areaSize(), 0.7, 10000, mapping));
        const QImage last = pixels();
        click(ui().btDraw);
        QCOMPARE(pixels(), last);

        // One frame back: S between the ends, in a text that reads back to the same double.
        click(window->findChild<QPushButton *>(QStringLiteral("btBack")));
        QTRY_VERIFY(!state().animating()); // drawn on the worker, shown, and paused at
        const Sweep sweep{0.1, 0.7, 4};
        QCOMPARE(ParseReal(ui().edS->text().toStdString(), pointFormat), sweep.S(2));
        QCOMPARE(pixels(), viewPicture(areaSize(), sweep.S(2), 10000, mapping));
        const QImage frame = pixels();
        click(ui().btDraw);
        QCOMPARE(pixels(), frame);

        QTemporaryDir folder;
        dialogs.saveAs = folder.filePath("window.gif");
        auto *save = window->findChild<QPushButton *>(QStringLiteral("btSaveAnimation"));
        click(save);
        QTRY_COMPARE(save->text(), QStringLiteral("Save Animation\u2026")); // written meanwhile
        QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages[0].text));
        QProcess render;
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     {"--sweep", "0.1:0.7:4", "--points", "10000", "--length", "1", "--origin",
                      QStringLiteral("%1,%2").arg(origin.iOriginX).arg(origin.iOriginY), "--size",
                      QStringLiteral("%1x%2").arg(areaSize().width()).arg(areaSize().height()),
                      "--fps", "100", "-o", folder.filePath("render.gif")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QCOMPARE(readAll(folder.filePath("window.gif")), readAll(folder.filePath("render.gif")));
        // A name ending in .png: the frames in numbered files, as -o NAME-%04d.png writes them.
        dialogs.saveAs = folder.filePath("window.png");
        click(save);
        QTRY_COMPARE(save->text(), QStringLiteral("Save Animation\u2026"));
        QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages[0].text));
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     {"--sweep", "0.1:0.7:4", "--points", "10000", "--length", "1", "--origin",
                      QStringLiteral("%1,%2").arg(origin.iOriginX).arg(origin.iOriginY), "--size",
                      QStringLiteral("%1x%2").arg(areaSize().width()).arg(areaSize().height()),
                      "-o", folder.filePath("render-%04d.png")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        for (const char *number : {"0000", "0001", "0002", "0003"})
            QCOMPARE(readAll(folder.filePath(QStringLiteral("window-%1.png").arg(number))),
                     readAll(folder.filePath(QStringLiteral("render-%1.png").arg(number))));

        // Draw while it plays stops it, and draws what the fields say.
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(true);
        click(play);
        QTest::qWait(30);
        click(ui().btDraw);
        QCOMPARE(play->text(), QStringLiteral("Play"));
        const QImage drawn = pixels();
        QTest::qWait(50);
        QCOMPARE(pixels(), drawn);
    }

    // The animation starts from the picture on screen and leaves its frame there: Draw after a
    // pause redraws the frame, in a view as at actual size; frames later follow the picture,
    // and nothing of the animation stays in drawings of other presets.
    void animationFollowsThePicture()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("100000"));
        ui().mViewFit->trigger();
        waitIdle();
        const ScaleMapping fitted = shownMapping();
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->setText(QStringLiteral("2.7"));
        window->findChild<QLineEdit *>(QStringLiteral("edTo"))->setText(QStringLiteral("2.72"));
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(3);
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(100);
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(false);
        const QSize size = window->size();
        auto *play = window->findChild<QPushButton *>(QStringLiteral("btPlay"));
        click(play);
        QTRY_COMPARE(play->text(), QStringLiteral("Play")); // paused at the last frame
        QCOMPARE(window->size(), size);                     // its frame label took no room
        const QImage frame = pixels();
        QCOMPARE(frame, viewPicture(areaSize(), 2.72, 100000, fitted));
        click(ui().btDraw);
        QCOMPARE(pixels(), frame);
        QVERIFY(showsView());

        // Back at actual size, a step draws there, and the status line says so.
        ui().mViewActualSize->trigger();
        waitIdle();
        const ScaleMapping actual{1, double(areaSize().width() / 2),
                                  double(areaSize().height() / 2)};
        QCOMPARE(shownMapping(), actual);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btBack")),
                          Qt::LeftButton);
        QTRY_VERIFY(!state().animating());
        const Sweep sweep{2.7, 2.72, 3};
        QCOMPARE(pixels(), viewPicture(areaSize(), sweep.S(1), 100000, actual));
        QCOMPARE(main().findChild<QLabel *>(QStringLiteral("lbStatus"))->text(),
                 QStringLiteral("Actual size"));

        // No origin of the animation's leaks into a drawing of another preset.
        ui().cobS->setCurrentIndex(0);
        ui().edPoints->setText(QStringLiteral("10000"));
        click(ui().btDraw);
        expectPictureOf(ui().edS->text(), DefaultOrigin(0, areaSize().width(), 0));
    }

    // Fine-tuning S after a paused frame draws in the frame's place, every time.
    // A wheel notch while the animation plays moves the frames that follow, frames drawn
    // before it shown where it put the picture; paused, the picture is the frame drawn there.
    // A run that ended plays again from its start, back and forth too.
    void gesturesWhilePlayingMoveTheFrames()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("200000"));
        ui().mViewFit->trigger();
        waitIdle();
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->setText(QStringLiteral("2.7"));
        window->findChild<QLineEdit *>(QStringLiteral("edTo"))->setText(QStringLiteral("2.72"));
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(5);
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(50);
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(true);
        auto *play = window->findChild<QPushButton *>(QStringLiteral("btPlay"));
        auto *frameLabel = window->findChild<QLabel *>(QStringLiteral("lbFrame"));
        click(play);
        QTRY_VERIFY(frameLabel->text().startsWith(QStringLiteral("Frame")));
        const CurveView fitted = shownView();
        turnWheel(ui().imDraw, {150, 120}, {0, 120});
        const CurveView zoomed = shownView();
        QVERIFY(zoomed.scale > fitted.scale);
        // Frames go on, drawn in the new view: the preview gives way to them.
        QTRY_VERIFY(!ui().imDraw->previewing());
        QCOMPARE(shownMapping(), MappingOf(zoomed, areaSize().width(), areaSize().height()));
        const QString shownFrame = frameLabel->text();
        QTRY_VERIFY(frameLabel->text() != shownFrame);
        QVERIFY(!ui().imDraw->previewing());

        // A notch and at once a pause: the paused frame is drawn in the notch's view.
        turnWheel(ui().imDraw, {150, 120}, {0, 120});
        const CurveView again = shownView();
        click(play);
        QCOMPARE(play->text(), QStringLiteral("Play"));
        waitIdle();
        QTRY_VERIFY(!ui().imDraw->previewing());
        waitIdle();
        QCOMPARE(shownView(), again);
        QCOMPARE(pixels(), viewPicture(areaSize(), state().picture()->S, 200000,
                                       MappingOf(again, areaSize().width(), areaSize().height())));

        // Back and forth without a loop ends at the first frame; Play then plays it again.
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(false);
        window->findChild<QCheckBox *>(QStringLiteral("cbBounce"))->setChecked(true);
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(3);
        for (int run = 0; run < 2; ++run) {
            QStringList frames;
            const QMetaObject::Connection seen =
                connect(&main().explorer(), &Explorer::changed, this, [&] {
                    if (frames.isEmpty() || frames.back() != frameLabel->text())
                        frames.append(frameLabel->text());
                });
            click(play);
            QTRY_COMPARE_WITH_TIMEOUT(play->text(), QStringLiteral("Play"), 20000);
            disconnect(seen);
            QVERIFY2(frames.filter(QStringLiteral("Frame 3 of 3")).size() == 1,
                     qPrintable(frames.join(u'|')));
            QVERIFY2(frames.back().startsWith(QStringLiteral("Frame 1 of 3")),
                     qPrintable(frames.join(u'|')));
        }
    }

    void pageKeysAfterAPauseKeepTheFramesPlace()
    {
        ui().cobS->setCurrentIndex(9); // e, whose curves start at 2W/3, H/2
        click(ui().btDraw);
        const Origin place = DefaultOrigin(9, areaSize().width(), areaSize().height());
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->setText(QStringLiteral("2.7"));
        window->findChild<QLineEdit *>(QStringLiteral("edTo"))->setText(QStringLiteral("2.72"));
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(3);
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(100);
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(false);
        auto *play = window->findChild<QPushButton *>(QStringLiteral("btPlay"));
        click(play);
        QTRY_COMPARE(play->text(), QStringLiteral("Play"));
        QCOMPARE(ui().edS->text(), QStringLiteral("2.72"));
        for (const char *s : {"2.73", "2.74"}) {
            QTest::keyClick(ui().edS, Qt::Key_PageUp);
            waitIdle();
            QCOMPARE(ui().edS->text(), QString::fromLatin1(s));
            expectPictureOf(QString::fromLatin1(s), place);
        }
    }

    // Save Animation writes beside the event loop: the window goes on answering, the progress
    // shows, and Cancel leaves neither the file nor a temporary one.
    void saveAnimationRunsBesideTheEventLoop()
    {
        ui().cobS->setCurrentIndex(9);
        ui().edPoints->setText(QStringLiteral("1000000"));
        click(ui().btDraw);
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(400);
        auto *save = window->findChild<QPushButton *>(QStringLiteral("btSaveAnimation"));
        QTemporaryDir folder;
        dialogs.saveAs = folder.filePath("long.gif");
        int ticks = 0;
        QTimer ticking;
        ticking.callOnTimeout([&] { ++ticks; });
        ticking.start(10);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(save->text(), QStringLiteral("Cancel Save"));
        QVERIFY(state().saving());
        QVERIFY(main()
                    .findChild<QLabel *>(QStringLiteral("lbStatus"))
                    ->text()
                    .endsWith(QStringLiteral("saving a file in the background")));
        QTRY_VERIFY(window->findChild<QProgressBar *>(QStringLiteral("pbSaving"))->value() > 0);
        QVERIFY(ticks >= 3);                     // the event loop ran meanwhile
        QTest::mouseClick(save, Qt::LeftButton); // cancels
        QTRY_COMPARE(save->text(), QStringLiteral("Save Animation\u2026"));
        QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages[0].text));
        QVERIFY(
            QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // A step of the animation is drawn beside the window, however long it takes: Escape stops
    // it, the next step replaces it, and closing the Animate S window stops what it plays.
    void animationStepsAndPlayStopWhenAsked()
    {
        click(ui().btDraw);
        ui().edPoints->setText(QStringLiteral("2147483647")); // without Enter
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        auto *forward = window->findChild<QPushButton *>(QStringLiteral("btForward"));
        const QImage before = pixels();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(forward, Qt::LeftButton);
        QVERIFY(clock.elapsed() < 500); // the click returns at once
        QVERIFY(state().animating());
        QVERIFY(ui().mViewStop->isEnabled());
        QTest::mouseClick(forward, Qt::LeftButton); // replaces the step being drawn
        QVERIFY(state().animating());
        clock.restart();
        QTest::keyClick(&main(), Qt::Key_Escape);
        QVERIFY(!state().animating());
        QVERIFY(clock.elapsed() < 500);
        QCOMPARE(pixels(), before); // no frame was finished

        // Closing the window stops a playing animation; the picture stays as it was.
        ui().edPoints->setText(QStringLiteral("10000"));
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(100);
        click(window->findChild<QPushButton *>(QStringLiteral("btPlay")));
        QTRY_VERIFY(pixels() != before);
        window->close();
        QVERIFY(!state().animating());
        const QImage left = pixels();
        QTest::qWait(100);
        QCOMPARE(pixels(), left);
    }

    // A zoom flight from the view on screen to the one Back goes to: its frames are those of the
    // renderer's --sweep-view, on screen, in a GIF and in numbered PNG files.
    void flightGoesFromTheViewToBacksAsTheRendererFlies()
    {
        ui().cobS->setCurrentIndex(9); // e
        click(ui().btDraw);
        ui().mViewFit->trigger();
        waitIdle();
        const CurveView fitted = shownView();
        ui().mViewZoomIn->trigger();
        waitIdle();
        const CurveView zoomed = shownView();
        main().findChild<QAction *>(QStringLiteral("mViewFlight"))->trigger();
        auto *window = main().findChild<QDialog *>(QStringLiteral("fFlight"));
        QVERIFY(window && window->isVisible());
        auto *from = window->findChild<QLineEdit *>(QStringLiteral("edFrom"));
        auto *to = window->findChild<QLineEdit *>(QStringLiteral("edTo"));
        QCOMPARE(from->text(), QString::fromStdString(ViewText(zoomed)));
        QCOMPARE(to->text(), QString::fromStdString(ViewText(fitted)));
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(3);
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(100);
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(false);
        auto *play = window->findChild<QPushButton *>(QStringLiteral("btPlay"));
        click(play);
        QTRY_COMPARE(play->text(), QStringLiteral("Play")); // the run ends at the last frame
        const double e = ParseReal(ui().edS->text().toStdString(), pointFormat); // as drawn
        const ViewFlight flight{zoomed, fitted, 3};
        const QSize size = areaSize();
        const auto framePicture = [&](std::int32_t frame) {
            return viewPicture(size, e, 10000,
                               MappingOf(flight.view(frame), size.width(), size.height()));
        };
        QCOMPARE(pixels(), framePicture(2));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lbFrame"))->text(),
                 QStringLiteral("Frame 3 of 3: view %1")
                     .arg(QString::fromStdString(ViewText(flight.view(2)))));

        // Paused between the ends, the frame's view is the picture's: Draw draws it again there.
        click(window->findChild<QPushButton *>(QStringLiteral("btBack")));
        QTRY_VERIFY(!state().animating());
        QCOMPARE(pixels(), framePicture(1));
        QCOMPARE(shownView(), flight.view(1));
        click(ui().btDraw);
        waitIdle();
        QCOMPARE(pixels(), framePicture(1));

        // A view typed in: This View takes the one on screen.
        from->setText(QStringLiteral("12x"));
        click(play);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.takeFirst().text.startsWith(QStringLiteral("A flight goes from")));
        click(window->findChild<QPushButton *>(QStringLiteral("btFromHere")));
        QCOMPARE(from->text(), QString::fromStdString(ViewText(flight.view(1))));
        from->setText(QString::fromStdString(ViewText(zoomed)));

        QTemporaryDir folder;
        QProcess render;
        const QStringList command{"--s",
                                  QString::fromStdString(roundTripText(e)),
                                  "--points",
                                  "10000",
                                  "--size",
                                  QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                                  "--sweep-view",
                                  from->text() + ":" + to->text() + ":3",
                                  "--fps",
                                  "100",
                                  "-o"};
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     command + QStringList{folder.filePath("r.gif")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     command + QStringList{folder.filePath("r-%04d.png")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        auto *save = window->findChild<QPushButton *>(QStringLiteral("btSaveAnimation"));
        for (const char *name : {"window.gif", "window.png"}) {
            dialogs.saveAs = folder.filePath(QString::fromLatin1(name));
            click(save);
            QTRY_COMPARE(save->text(), QStringLiteral("Save Animation\u2026"));
            QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages[0].text));
        }
        QCOMPARE(readAll(folder.filePath("window.gif")), readAll(folder.filePath("r.gif")));
        QVERIFY(!QFileInfo::exists(folder.filePath("window.png")));
        for (int frame = 0; frame < 3; ++frame)
            QCOMPARE(
                readAll(
                    folder.filePath(QStringLiteral("window-%1.png").arg(frame, 4, 10, QChar('0')))),
                readAll(folder.filePath(QStringLiteral("r-%1.png").arg(frame, 4, 10, QChar('0')))));
        // Saved again, the files there are replaced only if the user agrees.
        click(save);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.takeFirst().text.startsWith(QStringLiteral("3 of the 3 frames' files")));
        QVERIFY(!state().saving());
    }
};

namespace {
const RegisterSubject<AnimationTests> registered("animation");
} // namespace

#include "window_animation_test.moc"
