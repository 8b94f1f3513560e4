// Prints how fast the main window answers, on Qt's offscreen platform, at 1, 2, 4 and all the
// threads: the time from a drag's last move to its drawing on screen, a wheel notch's, and an
// animation's frame drawn and shown, plain and styled, against the bare recurrence of the same
// points with the C library's functions (the floor); the frames a second an animation sustains;
// and the window's antialiased drawing against Qt's own antialiased painter.
#include "bench/timing.h"

#include "app/application.h"
#include "app/startup.h"
#include "core/style/style.h"
#include "engine/basics/boundingbox.h"
#include "engine/pipelinedgenerator.h"
#include "engine/scalemapping.h"
#include "engine/threadcount.h"
#include "widgets/dialogs.h"
#include "widgets/imagecontrol.h"
#include "window/drawingarea.h"
#include "window/frameahead.h"
#include "window/tfcurlicue.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QWheelEvent>

#include <string>
#include <vector>

using namespace bench;

namespace {

// No one is there to answer a box: a missing help.txt, say, is no matter here.
class SilentDialogs : public Dialogs {
public:
    MessageAnswer showMessage(QWidget *, const Message &) override { return MessageAnswer::Ok; }
};

void send(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Waits for the window's drawings, then paints the picture.
void showDrawn(TfCurlicue &window, ImageControl *area)
{
    const explorer::ExplorerState &state = window.explorer().state();
    while (state.activity() != explorer::Activity::Idle || !state.waiting().empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    area->repaint();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    VolutraApplication app(argc, argv);
    SilentDialogs silent;
    Dialogs::install(&silent);
    VolutraWindows windows = createWindows({".", ","});
    TfCurlicue &window = *windows.fCurlicue;
    window.show();
    auto *area = window.findChild<ImageControl *>(QStringLiteral("imDraw"));
    std::printf("Volutra's window, offscreen, %d rounds, best time and median ratio to the first "
                "line of each table\n\n",
                Rounds);
    std::int64_t checksum = 0;
    const double S = 2.71828182845905;
    // Each path at 1, 2, 4 and all the threads.
    const int allThreads = curlicue::WorkThreads();
    const std::vector<int> counts = threadCounts(allThreads);
    const auto setThreads = [](int threads) { curlicue::SetWorkThreads(threads); };
    window.findChild<QComboBox *>(QStringLiteral("cobS"))->setCurrentIndex(9); // e
    for (const std::int32_t points : {100'000, 1'000'000}) {
        window.findChild<QLineEdit *>(QStringLiteral("edPoints"))->setText(QString::number(points));
        window.findChild<QPushButton *>(QStringLiteral("btDraw"))->click();
        showDrawn(window, area);
        int direction = 1;
        Rows rows;
        rows.add("floor: the bare recurrence with the C library's cos and sin",
                 [&] { checksum += floorRecurrence(S, points); });
        rows.perThreads("drag's last move to the screen", counts, setThreads, [&] {
            const QPoint from(400, 300), to(from + QPoint(7, 5) * direction);
            direction = -direction;
            send(area, QEvent::MouseButtonPress, from, Qt::LeftButton);
            send(area, QEvent::MouseMove, to, Qt::LeftButton);
            showDrawn(window, area);
            send(area, QEvent::MouseButtonRelease, to, Qt::NoButton);
        });
        print(("drag, e, " + std::to_string(points) + " points:").c_str(), rows.variants(), points);
        curlicue::SetWorkThreads(allThreads);
    }

    // A wheel notch over a fitted view: the zoomed view drawn on the worker and on screen.
    {
        const std::int32_t points = 1'000'000;
        window.findChild<QAction *>(QStringLiteral("mViewFit"))->trigger();
        showDrawn(window, area);
        int direction = 1;
        Rows rows;
        rows.add("floor: the bare recurrence with the C library's cos and sin",
                 [&] { checksum += floorRecurrence(S, points); });
        rows.perThreads("notch to the finished picture", counts, setThreads, [&] {
            const QPoint at(400, 300);
            QWheelEvent wheel(QPointF(at), QPointF(area->mapToGlobal(at)), QPoint(),
                              QPoint(0, 120 * direction), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            direction = -direction; // in, then out again
            QApplication::sendEvent(area, &wheel);
            showDrawn(window, area);
        });
        print("wheel notch, e, 1000000 points, fitted:", rows.variants(), points);
        curlicue::SetWorkThreads(allThreads);
        // The preview: the picture on screen moved and scaled at once, before any drawing.
        print("wheel notch's preview, e, 1000000 points, fitted:",
              {{"floor: the bare recurrence with the C library's cos and sin",
                [&] { checksum += floorRecurrence(S, points); }},
               {"notch to the preview on screen",
                [&] {
                    const QPoint at(400, 300);
                    QWheelEvent wheel(QPointF(at), QPointF(area->mapToGlobal(at)), QPoint(),
                                      QPoint(0, 120 * direction), Qt::NoButton, Qt::NoModifier,
                                      Qt::NoScrollPhase, false);
                    direction = -direction;
                    QApplication::sendEvent(area, &wheel);
                    area->repaint(); // the preview, painted
                }}},
              points);
        showDrawn(window, area);
        window.findChild<QPushButton *>(QStringLiteral("btDraw"))->click();
        showDrawn(window, area);
    }

    // An animation's frame: drawn off the window's thread, then handed over and painted.
    const QSize size(window.drawingArea().Width(), window.drawingArea().Height());
    const curlicue::ScaleMapping mapping = window.explorer().state().picture()->mapping;
    for (const std::int32_t points : {100'000, 1'000'000}) {
        const auto request = [&](std::int32_t index) {
            return FrameRequest{index, S + index * 1e-6, points, mapping, size, false, {}};
        };
        std::int32_t index = 0;
        Rows rows;
        rows.add("floor: the bare recurrence with the C library's cos and sin",
                 [&] { checksum += floorRecurrence(S, points); });
        rows.perThreads("frame drawn and on screen", counts, setThreads, [&] {
            window.explorer().showFrame(FrameAhead::draw(request(index++), nullptr));
            area->repaint();
        });
        print(("animation frame, e, " + std::to_string(points) + " points:").c_str(),
              rows.variants(), points);
        curlicue::SetWorkThreads(allThreads);
        // Playing, each frame is drawn on the worker while the one before goes on screen.
        constexpr int Frames = 40;
        FrameAhead ahead;
        const double elapsed = seconds([&] {
            ahead.start(request(0));
            for (int frame = 1; frame <= Frames; ++frame) {
                const AnimationFrame drawn = ahead.take();
                if (frame < Frames)
                    ahead.start(request(frame));
                window.explorer().showFrame(drawn);
                area->repaint();
            }
        });
        std::printf("  playing: %.0f frames a second\n", Frames / elapsed);
    }
    // Animate S as a user plays it, through its window at its 25 frames a second: the frames a
    // second shown, against those a worker draws one after another (the most it can show).
    for (const std::int32_t points : {1'000'000, 10'000'000}) {
        window.findChild<QLineEdit *>(QStringLiteral("edPoints"))->setText(QString::number(points));
        window.findChild<QPushButton *>(QStringLiteral("btDraw"))->click();
        showDrawn(window, area);
        constexpr int Frames = 12;
        const curlicue::ScaleMapping drawn = window.explorer().state().picture()->mapping;
        const double drawing = seconds([&] {
            for (int frame = 0; frame < Frames; ++frame)
                FrameAhead::draw({frame, S + frame * 1e-6, points, drawn, size, false, {}},
                                 nullptr);
        });
        window.findChild<QAction *>(QStringLiteral("mViewAnimate"))->trigger();
        QWidget *animate = window.animationWindow();
        // S from e on by 10^-6 a frame, as the worker's frames above.
        animate->findChild<QLineEdit *>(QStringLiteral("edFrom"))
            ->setText(QString::number(S, 'g', 17));
        animate->findChild<QLineEdit *>(QStringLiteral("edTo"))
            ->setText(QString::number(S + 999e-6, 'g', 17));
        animate->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(1000);
        animate->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(25);
        // Each frame shown says so in the window's frame line; the rate is taken from the first
        // frame shown to the last, past the start, whose first frame is drawn from nothing.
        int shown = 0;
        auto *frameLine = animate->findChild<QLabel *>(QStringLiteral("lbFrame"));
        QString last = frameLine->text();
        QElapsedTimer clock;
        qint64 firstNs = 0, lastNs = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&window.explorer(), &Explorer::changed, [&] {
                if (frameLine->text() != last) {
                    last = frameLine->text();
                    lastNs = clock.nsecsElapsed();
                    if (shown++ == 0)
                        firstNs = lastNs;
                }
            });
        auto *play = animate->findChild<QPushButton *>(QStringLiteral("btPlay"));
        clock.start();
        play->click();
        while (shown <= Frames)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        play->click(); // pause
        QObject::disconnect(counting);
        animate->hide();
        const double played = Frames / ((lastNs - firstNs) / 1e9);
        std::printf("Animate S, e, %d points, 25 frames a second asked:\n"
                    "  one worker drawing frames:  %6.1f frames a second\n"
                    "  played in its window:       %6.1f frames a second  (%.3f)\n\n",
                    points, Frames / drawing, played, played / (Frames / drawing));
    }

    // The rasteriser's choice: the window's own antialiased drawing of a fitted curve against
    // QPainter stroking the same points, already in pixels, as one antialiased polyline.
    {
        constexpr std::int32_t points = 1'000'000;
        curlicue::BoundingBox<double> extent;
        {
            curlicue::PipelinedGenerator generator(S, points);
            curlicue::ExtendByCurve(generator, extent, [] {});
        }
        const curlicue::ScaleMapping fit =
            curlicue::FitMappingOf(extent, size.width(), size.height());
        std::vector<QPointF> polyline;
        polyline.reserve(points + 1);
        // The points in pixels, as a frame's drawing makes them.
        const auto pixelPoints = [&] {
            polyline.clear();
            curlicue::CurlicueGenerator generator(S, points);
            curlicue::CurvePoint start, end;
            while (generator.Next(start, end)) {
                if (polyline.empty())
                    polyline.emplace_back(fit.scale * start.x + fit.offsetX,
                                          fit.offsetY - fit.scale * start.y);
                polyline.emplace_back(fit.scale * end.x + fit.offsetX,
                                      fit.offsetY - fit.scale * end.y);
            }
        };
        style::Style navy, viridis;
        style::SetStyleOption(navy, "--color", "navy");
        style::SetStyleOption(viridis, "--colormap", "viridis");
        int frame = 0;
        // Each styled frame also against the plain frame at the same threads.
        for (const int threads : counts) {
            const std::string title = "antialiased lines, e, 10^6 points, fitted, "
                                      + std::to_string(threads)
                                      + (threads == 1 ? " thread:" : " threads:");
            curlicue::SetWorkThreads(threads);
            print(title.c_str(),
                  {{"floor: the bare recurrence with the C library's cos and sin",
                    [&] { checksum += floorRecurrence(S, points); }},
                   {"window's frame, plain",
                    [&] {
                        FrameAhead::draw({frame++, S, points, fit, size, false, {}}, nullptr);
                    }},
                   {"window's frame, --color navy",
                    [&] {
                        FrameAhead::draw({frame++, S, points, fit, size, false, navy}, nullptr);
                    }},
                   {"window's frame, --colormap viridis",
                    [&] {
                        FrameAhead::draw({frame++, S, points, fit, size, false, viridis}, nullptr);
                    }}},
                  points, Rounds, {-1, -1, 1, 1});
        }
        curlicue::SetWorkThreads(allThreads);
        print("the rasteriser against Qt's, e, 10^6 points, fitted:",
              {{"window's frame, --color navy",
                [&] {
                    FrameAhead::draw({frame++, S, points, fit, size, false, navy}, nullptr);
                }},
               {"QPainter, one antialiased polyline",
                [&] {
                    pixelPoints();
                    QImage image(size, QImage::Format_RGB32);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setPen(QPen(QColor(0, 0, 128), 1));
                    painter.drawPolyline(polyline.data(), int(polyline.size()));
                }}},
              points, 3);
    }
    std::printf("(checksum %lld)\n", static_cast<long long>(checksum));
    return 0;
}
