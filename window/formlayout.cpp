/*
 * Lays out a form by shifting the rectangles its controls had when the FormLayout was made. An
 * event filter on the form calls apply at each resize, which works from those rectangles and the
 * form's growth over the designed size, not from the present positions, so repeated resizing adds
 * up no error. placeInsideScreen is separate: it fits a window, frame included, into its screen.
 */
#include "window/formlayout.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {
// The least the drawing area shrinks to, in the form's units at the design's scale: a third of
// the design's own.
constexpr int LeastFraction = 3;
} // namespace

// The controls must lie as designed when this runs, as their geometry is taken here once.
FormLayout::FormLayout(QWidget *form, QSize designed, QWidget *area, const QList<QWidget *> &right,
                       QWidget *corner)
    : QObject(form), form_(form), area_(area), designed_(designed), areaDesigned_(area->geometry()),
      corner_(corner, corner->geometry())
{
    for (QWidget *widget : right)
        right_.append({widget, widget->geometry()});
    form_->installEventFilter(this);
}

QSize FormLayout::minimumSize() const
{
    const QSize leastArea = areaDesigned_.size() / LeastFraction;
    int lowestRight = 0;
    for (const auto &[widget, designed] : right_)
        lowestRight = std::max(lowestRight, designed.bottom() + 1);
    // Draw stays below the column, with the design's gap below the area.
    const int belowCorner = designed_.height() - corner_.second.top();
    const int spacing = corner_.second.height() / 2;
    // The larger of two needs. With a design 500 high, an area of 450 and a column ending at 300,
    // the area asks for 500 - 450 + 150 = 200; a corner control 24 high at 460 asks for 300 + 12 +
    // 40 = 352, which wins.
    const int height = std::max(designed_.height() - areaDesigned_.height() + leastArea.height(),
                                lowestRight + spacing + belowCorner);
    const int width = designed_.width() - areaDesigned_.width() + leastArea.width();
    return {width, height};
}

void FormLayout::setPictureAlone(bool alone)
{
    pictureAlone_ = alone;
    for (QObject *child : form_->children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && widget != area_)
            widget->setVisible(!alone);
    // Needed here because the switch itself need not resize the form.
    apply();
}

bool FormLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == form_ && event->type() == QEvent::Resize)
        apply();
    return false;
}

void FormLayout::apply()
{
    if (pictureAlone_) {
        area_->setGeometry(form_->rect());
        return;
    }
    // Negative where the form is smaller than designed. For a design of 800 x 600 at 1000 x 700 it
    // is 200 x 100: the area gains both, the right column moves by 200, the corner control by 200
    // and 100.
    const QSize grown = form_->size() - designed_;
    area_->setGeometry(QRect(areaDesigned_.topLeft(), areaDesigned_.size() + grown));
    for (const auto &[widget, designed] : right_)
        widget->move(designed.topLeft() + QPoint(grown.width(), 0));
    corner_.first->move(corner_.second.topLeft() + QPoint(grown.width(), grown.height()));
}

void placeInsideScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame is the window manager's, known only once shown: its usual size, until then.
    const QStyle *style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const QMargins frame =
        window->isVisible()
            ? QMargins(window->geometry().left() - window->frameGeometry().left(),
                       window->geometry().top() - window->frameGeometry().top(),
                       window->frameGeometry().right() - window->geometry().right(),
                       window->frameGeometry().bottom() - window->geometry().bottom())
            : QMargins(border,
                       style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border,
                       border, border);
    const QSize room =
        available.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // The least size is applied last, so it wins over the screen's room.
    window->resize(window->size().boundedTo(room).expandedTo(window->minimumSizeHint()));
    const QSize outer =
        window->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QPoint at = window->pos();
    // The inner max keeps the upper bound from falling below the lower, which std::clamp forbids;
    // a window too wide then starts at the left edge. With 0 to 1919 available and an outer width
    // of 1000, x ends between 0 and 920.
    at.setX(std::clamp(at.x(), available.left(),
                       std::max(available.left(), available.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), available.top(),
                       std::max(available.top(), available.bottom() + 1 - outer.height())));
    window->move(at);
}
