// The form and its drawings: presets, fields, Draw and its keys, nudges, errors and their boxes,
// long drawings and Stop.
#include "tests/windowfixture.h"

class DrawingTests : public WindowFixture {
    Q_OBJECT

private slots:
    void startsWithThePiPresetAndAWhiteArea()
    {
        QVERIFY(messages.isEmpty());
        QCOMPARE(ui().cobS->count(), 13);
        QCOMPARE(ui().cobS->currentText(), QStringLiteral("π"));
        QCOMPARE(ui().cobS->itemText(8), QStringLiteral("ln(2) "));
        QCOMPARE(ui().edS->text(), QStringLiteral("3.14159265358979"));
        QVERIFY(ui().edS->isReadOnly());
        QCOMPARE(ui().edPoints->text(), QStringLiteral("10000"));
        QCOMPARE(ui().edLength->text(), QStringLiteral("1"));
        for (QPushButton *button : {ui().btUp, ui().btDown, ui().btLeft, ui().btRight})
            QVERIFY(!button->isEnabled());
        QVERIFY(main().placement().bResetOrigin);
        QImage white(areaSize(), QImage::Format_RGB32);
        white.fill(Qt::white);
        QCOMPARE(pixels(), white);
        QVERIFY(!windows.fHelp->isVisible());
        QCOMPARE(main().windowTitle(), QStringLiteral("Volutra"));
        // Draw has the focus, as first in the tab order: Space draws.
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        QCOMPARE(QApplication::focusWidget(), ui().btDraw);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        waitIdle();
        QVERIFY(ui().btUp->isEnabled());
        QCOMPARE(ui().cobS->currentIndex(), 0);
    }

    // A long drawing shows on screen as it grows; the window answers meanwhile: its menus work,
    // and a drawing asked for waits for the one under way.
    void aLongDrawingShowsOnScreenAndTheWindowAnswers()
    {
        main().explorer().session().setRepaintTimes(0, 10);
        struct PaintCounter : QObject {
            const explorer::ExplorerState *state;
            int paintsWhileDrawing = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                paintsWhileDrawing += event->type() == QEvent::Paint
                                      && state->activity() == explorer::Activity::Drawing;
                return false;
            }
        } counter;
        counter.state = &state();
        ui().imDraw->installEventFilter(&counter);
        setTexts(QStringLiteral("2.71828182845905"), QStringLiteral("100000000"),
                 QStringLiteral("1"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QCOMPARE(state().activity(), explorer::Activity::Drawing);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr); // no busy cursor: it answers
        QTRY_VERIFY(counter.paintsWhileDrawing >= 2);
        // The menus answer at once; Stop is there, in the menu and on the status line.
        ui().mHelpHelp->trigger();
        QVERIFY(windows.fHelp->isVisible());
        QVERIFY(ui().mViewStop->isEnabled());
        auto *stop = main().findChild<QPushButton *>(QStringLiteral("btStop"));
        QVERIFY(stop && stop->isVisible());
        QVERIFY(main()
                    .findChild<QLabel *>(QStringLiteral("lbStatus"))
                    ->text()
                    .contains(QStringLiteral("Esc stops")));
        // Clicks on Draw during the drawing merge into one waiting drawing, none replayed.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QCOMPARE(state().waiting().size(), std::size_t(1));
        ui().edPoints->setText(QStringLiteral("1000"));
        click(stop); // the drawing stops, and the waiting one, of 1000 points, runs
        QVERIFY(ui().btUp->isEnabled());
        QVERIFY(!ui().mViewStop->isEnabled());
        QVERIFY(!stop->isVisible());
        expectPictureOf(QStringLiteral("2.71828182845905"),
                        DefaultOrigin(UserPresetIndex, areaSize().width(), areaSize().height()));
    }

    // Escape during a long drawing ends it, keeping what is drawn: a part of the whole curve,
    // with the buttons and the origin as a failed drawing leaves them.
    void escapeStopsALongDrawing()
    {
        setTexts(QStringLiteral("2.71828182845905"), QStringLiteral("100000000"),
                 QStringLiteral("1"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QTRY_VERIFY(main().explorer().progress().fraction() > 0); // some lines are drawn
        QTest::keyClick(ui().btDraw, Qt::Key_Escape);
        waitIdle();
        QVERIFY(!ui().btUp->isEnabled());
        QVERIFY(!ui().mFileSavePicture->isEnabled());
        const QImage partial = pixels();
        TextDrawView request;
        request.s = "2.71828182845905";
        request.points = "100000000";
        request.length = "1";
        request.placement = main().placement();
        request.placement.bResetOrigin = false;
        const QImage whole = referencePicture(areaSize(), request);
        int red = 0;
        for (int y = 0; y < partial.height(); ++y)
            for (int x = 0; x < partial.width(); ++x)
                if (partial.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++red;
                    QVERIFY(whole.pixel(x, y) == partial.pixel(x, y)); // nothing else drawn
                }
        QVERIFY(red > 0);
        QVERIFY(partial != whole);
        QVERIFY(main().placement().bResetOrigin); // the next Draw starts at the preset's origin
    }

    // Closing the window during a drawing stops it and ends the event loop at once.
    void closeDuringADrawingActsAtOnce()
    {
        setTexts(QStringLiteral("2.71828182845905"), QStringLiteral("2000000000"),
                 QStringLiteral("1"));
        QTimer::singleShot(0, [this] { QTest::mouseClick(ui().btDraw, Qt::LeftButton); });
        QTimer::singleShot(30, [this] { main().close(); });
        QTimer stuck;
        stuck.callOnTimeout([] { QCoreApplication::exit(1); });
        stuck.start(10000);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(!main().isVisible());
        QVERIFY(!main().explorer().session().running());
    }

    // A nudge whose drawing failed leaves the moved origin and the cleared flag; a preset
    // change keeps both, so the next drawing starts at the moved origin.
    void presetChangeAfterAFailedNudgeKeepsTheMovedOrigin()
    {
        const int x = areaSize().width() / 4;
        click(ui().btDraw);
        ui().edPoints->setText(QStringLiteral("abc"));
        click(ui().btUp);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(main().placement().iOriginY, 15);
        QVERIFY(!main().placement().bResetOrigin);
        ui().cobS->setCurrentIndex(9);
        QCOMPARE(main().placement().iOriginX, x);
        QCOMPARE(main().placement().iOriginY, 15);
        QVERIFY(!main().placement().bResetOrigin);
        ui().edPoints->setText(QStringLiteral("10000"));
        click(ui().btDraw);
        expectPictureOf(QStringLiteral("2.71828182845905"), {x, 15});
        QVERIFY(main().placement().bResetOrigin);
    }

    void showsPresetsWithTheLocaleDecimalSeparator()
    {
        start({",", "."});
        QCOMPARE(ui().edS->text(), QStringLiteral("3,14159265358979"));
        click(ui().btDraw);
        QVERIFY(messages.isEmpty());
        QCOMPARE(picture().pixel(areaSize().width() / 4, 25), qRgb(255, 0, 0));
    }

    void presetChangesFillOrUnlockTheSField()
    {
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        ui().cobS->setCurrentIndex(9);
        QCOMPARE(ui().edS->text(), QStringLiteral("2.71828182845905"));
        QVERIFY(ui().edS->isReadOnly());
        ui().cobS->setCurrentIndex(UserPresetIndex);
        QCOMPARE(ui().edS->text(), QStringLiteral("2.71828182845905"));
        QVERIFY(!ui().edS->isReadOnly());
        QVERIFY(ui().edS->hasFocus());
        QCOMPARE(ui().edS->focusPolicy(), Qt::StrongFocus);
        ui().cobS->setCurrentIndex(0);
        QCOMPARE(ui().edS->text(), QStringLiteral("3.14159265358979"));
        QVERIFY(ui().edS->isReadOnly());
        QCOMPARE(ui().edS->focusPolicy(), Qt::ClickFocus);
        // Changing the preset never draws or moves the origin.
        QVERIFY(ui().btUp->isEnabled() == false);
        QCOMPARE(main().placement().iOriginX, 0);
    }

    void reportsTheFirstMissingField_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "Value for S is missing!";
        QTest::newRow("points and length") << "1"
                                           << ""
                                           << ""
                                           << "Number of points is missing!";
        QTest::newRow("length") << "1"
                                << "10"
                                << ""
                                << "Line length is missing!";
    }

    void reportsTheFirstMissingField()
    {
        QFETCH(QString, s);
        QFETCH(QString, points);
        QFETCH(QString, length);
        QFETCH(QString, message);
        setTexts(s, points, length);
        click(ui().btDraw);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Input error"));
        QCOMPARE(messages[0].text, message);
        QCOMPARE(messages[0].icon, MessageIcon::Error);
        QCOMPARE(messages[0].buttons, MessageButtons::Ok);
        QVERIFY(!ui().btUp->isEnabled());
    }

    void drawsPiAtItsDefaultOriginAndNudges()
    {
        const QString pi = QStringLiteral("3.14159265358979");
        const int x = areaSize().width() / 4;
        click(ui().btDraw);
        QVERIFY(messages.isEmpty());
        QCOMPARE(picture().pixel(x, 25), qRgb(255, 0, 0));
        expectPictureOf(pi, {x, 25});
        for (QPushButton *button : {ui().btUp, ui().btDown, ui().btLeft, ui().btRight})
            QVERIFY(button->isEnabled());

        click(ui().btUp);
        expectPictureOf(pi, {x, 15});
        click(ui().btUp);
        expectPictureOf(pi, {x, 5});
        QCOMPARE(main().placement().iOriginY, 5);
        click(ui().btDraw);
        expectPictureOf(pi, {x, 25});
        click(ui().btRight);
        click(ui().btRight);
        click(ui().btDown);
        expectPictureOf(pi, {x + 20, 35});
        click(ui().btLeft);
        expectPictureOf(pi, {x + 10, 35});
        QVERIFY(messages.isEmpty());
    }

    void reportsAConversionErrorWithTheAdviceLines()
    {
        click(ui().btDraw);
        const QImage before = picture();
        ui().edPoints->setText(QStringLiteral("abc"));
        click(ui().btDraw);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QCoreApplication::applicationName());
        QCOMPARE(messages[0].text, QStringLiteral("\"abc\" is an invalid integer.\r\n\r\n"
                                                  "Press OK to ignore and risk data corruption.\r\n"
                                                  "Press Abort to kill the program."));
        QCOMPARE(messages[0].buttons, MessageButtons::OkAbort);
        QCOMPARE(picture(), before);
        // The window carries on after OK.
        ui().edPoints->setText(QStringLiteral("100"));
        click(ui().btDraw);
        QCOMPARE(messages.size(), 1);
    }

    void errorsFromEventHandlersAreReportedByTheApplication()
    {
        struct Throwing : QObject {
            bool event(QEvent *) override { throw std::runtime_error("Lost in an event"); }
        } receiver;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, reportText(QStringLiteral("Lost in an event.")));
    }

    void overflowingSLeavesOneSegmentAndTheButtons()
    {
        setTexts(QStringLiteral("1e308"), QStringLiteral("10000"), QStringLiteral("50"));
        click(ui().btDraw);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, reportText(QStringLiteral("Floating point overflow.")));
        QVERIFY(!ui().btUp->isEnabled());
        QVERIFY(!QGuiApplication::overrideCursor()); // the busy cursor ends with the drawing
        const int x = areaSize().width() / 2, y = areaSize().height() / 2;
        QImage expected(areaSize(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        for (int i = 0; i < 50; ++i)
            expected.setPixel(x + i, y, qRgb(255, 0, 0));
        QCOMPARE(pixels(), expected);
    }

    // Long curves draw on two cores: the same picture to the bit, and an arithmetic fault
    // after the same segment, as on one.
    void twoCoresDrawTheOneCorePicture_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("length");
        QTest::newRow("e") << "2.71828182845905"
                           << "1";
        QTest::newRow("sqrt 2, long steps") << "1.41421356237309"
                                            << "3";
        QTest::newRow("overflow") << "1e308"
                                  << "50";
        QTest::newRow("not a number") << "nan"
                                      << "50";
    }

    void twoCoresDrawTheOneCorePicture()
    {
        QFETCH(QString, s);
        QFETCH(QString, length);
        QVERIFY(300000 >= TwoCoresFrom);
        setTexts(s, QStringLiteral("300000"), length);
        click(ui().btDraw);
        expectPictureOf(s, DefaultOrigin(UserPresetIndex, areaSize().width(), areaSize().height()));
        QCOMPARE(messages.size(), s.startsWith(QLatin1String("1e308")) || s == "nan" ? 1 : 0);
    }

    // With USER, Page Up and Page Down (or Ctrl and the wheel) over the S field move S by one
    // unit of its last digit and draw it.
    void pageKeysFineTuneS()
    {
        ui().cobS->setCurrentIndex(UserPresetIndex);
        ui().edS->setText(QStringLiteral("0.29"));
        QTest::keyClick(ui().edS, Qt::Key_PageUp);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.30"));
        waitIdle();
        expectPictureOf(QStringLiteral("0.30"),
                        DefaultOrigin(UserPresetIndex, areaSize().width(), areaSize().height()));
        QTest::keyClick(ui().edS, Qt::Key_PageDown);
        QTest::keyClick(ui().edS, Qt::Key_PageDown);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.28"));
        QWheelEvent wheel(QPointF(5, 5), QPointF(ui().edS->mapToGlobal(QPoint(5, 5))), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(ui().edS, &wheel);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.29"));
        waitIdle();
        // A preset's value is not for tuning.
        ui().cobS->setCurrentIndex(0);
        const QString pi = ui().edS->text();
        QTest::keyClick(ui().edS, Qt::Key_PageUp);
        QCOMPARE(ui().edS->text(), pi);
    }

    // Return and Enter draw as a default button would: on Draw, and in the fields one types
    // into; Space on Draw too.
    void keysDraw_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        for (const char *control : {"btDraw", "edPoints", "edLength", "edS"})
            for (const auto &[name, key] :
                 {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
                  std::pair{"Space", Qt::Key_Space}})
                if (QByteArray(control) == "btDraw" || key != Qt::Key_Space)
                    QTest::newRow((QByteArray(control) + " " + name).constData())
                        << QString::fromLatin1(control) << int(key);
    }

    void keysDraw()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        if (control == QLatin1String("edS"))
            ui().cobS->setCurrentIndex(UserPresetIndex);
        QWidget *widget = main().findChild<QWidget *>(control);
        widget->setFocus();
        QVERIFY(!ui().btUp->isEnabled());
        QTest::keyClick(widget, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        waitIdle();
        QVERIFY(ui().btUp->isEnabled()); // a drawing completed
        QImage white(pixels().size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(pixels() != white); // something was drawn
    }

    void readOnlySFieldDoesNotDraw()
    {
        ui().edS->setFocus();
        QTest::keyClick(ui().edS, Qt::Key_Return);
        waitIdle();
        QVERIFY(!ui().btUp->isEnabled());
    }

    // Escape and the title bar's close button dismiss a real error report like OK: the
    // program goes on. Only the Abort button answers Abort.
    void escapeAndCloseInTheErrorReportMeanOk_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("Escape") << 0 << MessageAnswer::Ok;
        QTest::newRow("close button") << 1 << MessageAnswer::Ok;
        QTest::newRow("Enter") << 2 << MessageAnswer::Ok;
        QTest::newRow("Abort button") << 3 << MessageAnswer::Abort;
    }

    void escapeAndCloseInTheErrorReportMeanOk()
    {
        QFETCH(int, how);
        QFETCH(MessageAnswer, answer);
        const auto answerBox = [how] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QCoreApplication::applicationName());
            if (how == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (how == 1)
                box->close();
            else if (how == 2)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->button(QMessageBox::Abort)->click();
        };
        QTimer::singleShot(0, answerBox);
        const Message report{QCoreApplication::applicationName(), QStringLiteral("Report."),
                             MessageIcon::Error, MessageButtons::OkAbort};
        QCOMPARE(execMessageBox(&main(), report), answer);
        if (answer == MessageAnswer::Ok) {
            // The whole report, through the program's own path, returns to the window.
            Dialogs::install(nullptr);
            const auto restore = qScopeGuard([this] { Dialogs::install(&dialogs); });
            QTimer::singleShot(0, answerBox);
            StandardErrorReport(QStringLiteral("\"abc\" is an invalid integer"));
            QVERIFY(main().isVisible());
        }
    }

    // Edit > Undo and Redo go back and forth through the form's changes, whatever made them:
    // a preset chosen, typing into a field (one step a field), a style.
    void undoAndRedoWalkTheFormsChanges()
    {
        const QString pi = ui().edS->text();
        auto *undo = main().findChild<QAction *>(QStringLiteral("mEditUndo"));
        auto *redo = main().findChild<QAction *>(QStringLiteral("mEditRedo"));
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        ui().cobS->setFocus();
        QTest::keyClick(ui().cobS, Qt::Key_End); // USER, whose field takes the keys
        QCOMPARE(ui().cobS->currentIndex(), UserPresetIndex);
        QTRY_VERIFY(undo->isEnabled());
        QTest::keyClick(ui().edS, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ui().edS, QStringLiteral("0.25"));
        QTest::qWait(0);
        ui().edPoints->setFocus();
        QTest::keyClick(ui().edPoints, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ui().edPoints, QStringLiteral("500"));
        QTest::qWait(0);
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        auto *colormap =
            main().styleWindow()->findChild<QComboBox *>(QStringLiteral("cobColormap"));
        QTest::keyClick(colormap, Qt::Key_Down);
        QVERIFY(main().explorer().style().colormap);
        QTest::qWait(0);
        main().styleWindow()->close();
        QApplication::setActiveWindow(&main()); // as a click on it would, which offscreen lacks
        ui().btDraw->setFocus();

        const auto press = [this](QKeyCombination keys) {
            QTest::keyClick(ui().btDraw, keys.key(), keys.keyboardModifiers());
            QTest::qWait(0);
        };
        press(Qt::CTRL | Qt::Key_Z); // the style
        QVERIFY(!main().explorer().style().colormap);
        QCOMPARE(colormap->currentIndex(), 0);
        QCOMPARE(ui().edPoints->text(), QStringLiteral("500"));
        press(Qt::CTRL | Qt::Key_Z); // the points, typed in one step
        QCOMPARE(ui().edPoints->text(), QStringLiteral("10000"));
        QCOMPARE(ui().edS->text(), QStringLiteral("0.25"));
        press(Qt::CTRL | Qt::Key_Z); // S
        QCOMPARE(ui().edS->text(), pi);
        QCOMPARE(ui().cobS->currentIndex(), UserPresetIndex);
        press(Qt::CTRL | Qt::Key_Z); // the preset
        QCOMPARE(ui().cobS->currentIndex(), 0);
        QVERIFY(ui().edS->isReadOnly());
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
        QCOMPARE(QApplication::focusWidget(), ui().btDraw); // the keys stay with Draw

        press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QCOMPARE(ui().cobS->currentIndex(), UserPresetIndex);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.25"));
        QCOMPARE(ui().edPoints->text(), QStringLiteral("10000"));
        // A change now drops what Redo would have given; Draw draws what Undo left.
        ui().edLength->setFocus();
        QTest::keyClicks(ui().edLength, QStringLiteral("0"));
        QTRY_VERIFY(!redo->isEnabled());
        ui().btDraw->setFocus();
        press(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(ui().edLength->text(), QStringLiteral("1"));
        click(ui().btDraw);
        expectPictureOf(QStringLiteral("0.25"),
                        DefaultOrigin(UserPresetIndex, areaSize().width(), areaSize().height()));
    }
};

namespace {
const RegisterSubject<DrawingTests> registered("drawing");
} // namespace

#include "window_drawing_test.moc"
