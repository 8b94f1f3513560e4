// Prints how fast the main window answers, on Qt's offscreen platform: the time from a drag's
// last move to its drawing on screen, against the bare recurrence of the same points.
#include "timing.h"

#include "application.h"
#include "dialogs.h"
#include "imagecontrol.h"
#include "startup.h"
#include "tfcurlicue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <string>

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
    while (window.drawingOrWaiting())
        QCoreApplication::processEvents();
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
    window.findChild<QComboBox *>(QStringLiteral("cobS"))->setCurrentIndex(9); // e
    for (const std::int32_t points : {100'000, 1'000'000}) {
        window.findChild<QLineEdit *>(QStringLiteral("edPoints"))->setText(QString::number(points));
        window.findChild<QPushButton *>(QStringLiteral("btDraw"))->click();
        showDrawn(window, area);
        int direction = 1;
        print(("drag, e, " + std::to_string(points) + " points:").c_str(),
              {{"bare recurrence, one core",
                [&] { checksum += bare<curlicue::CurlicueGenerator>(S, points); }},
               {"drag's last move to the screen",
                [&] {
                    const QPoint from(400, 300), to(from + QPoint(7, 5) * direction);
                    direction = -direction;
                    send(area, QEvent::MouseButtonPress, from, Qt::LeftButton);
                    send(area, QEvent::MouseMove, to, Qt::LeftButton);
                    showDrawn(window, area);
                    send(area, QEvent::MouseButtonRelease, to, Qt::NoButton);
                }}},
              points);
    }
    std::printf("(checksum %lld)\n", static_cast<long long>(checksum));
    return 0;
}
