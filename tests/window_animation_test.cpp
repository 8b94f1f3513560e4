// The Animate S window: playing, stepping, following the picture, saving beside the event
// loop.
#include "tests/windowfixture.h"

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
};

namespace {
const RegisterSubject<AnimationTests> registered("animation");
} // namespace

#include "window_animation_test.moc"
