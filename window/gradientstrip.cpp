/*
 * Shows colour stops as a gradient with a mark under it for each, and edits them by mouse and
 * keyboard. The stops in stops_ are expected in order of position, and selected_ is an index into
 * them. A left press picks or adds a stop, moves shift it between its neighbours, and the release
 * emits stopsChanged once for the whole drag; a removal or a new colour emits it at once. The
 * owner hands stops in through setStops.
 */
#include "window/gradientstrip.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 6;             // beside the strip, so that the end marks fit
constexpr int StripHeight = 18;       // the gradient
constexpr int MarkHeight = 10;        // a stop's mark below it
constexpr int MarkHalfWidth = 5;      // and how near a press takes it
constexpr double PositionStep = 1000; // positions are kept to thousandths, so texts stay short

QColor colourOf(style::Rgb rgb)
{
    return QColor(style::RedOf(rgb), style::GreenOf(rgb), style::BlueOf(rgb));
}

} // namespace

GradientStrip::GradientStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stGradient"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(StripHeight + MarkHeight + 4);
    setToolTip(QStringLiteral("Click to add a stop, drag one to move it, double-click one for its "
                              "colour, right-click or Delete to remove it"));
}

QSize GradientStrip::sizeHint() const
{
    return {256 + 2 * Margin, StripHeight + MarkHeight + 4};
}

void GradientStrip::setStops(const std::vector<style::ColourStop> &stops)
{
    // During a drag the stops given are ignored, since they would undo the move in progress.
    if (!dragging_)
        stops_ = stops;
    // A shorter list may leave the index past its end.
    if (selected_ && *selected_ >= stops_.size())
        selected_.reset();
    update();
}

double GradientStrip::positionAt(int x) const
{
    // The last pixel stands for 1, hence the - 1. A widget 268 wide has a span of 255, so x = 133
    // gives 127 / 255 = 0.49804, kept as 0.498; presses in the margins clamp to 0 or 1.
    const int span = std::max(width() - 2 * Margin - 1, 1);
    return std::round(std::clamp(double(x - Margin) / span, 0.0, 1.0) * PositionStep)
           / PositionStep;
}

QPoint GradientStrip::markAt(std::size_t stop) const
{
    // The way back from positionAt: 0.498 * 255 rounds to 127, which is x = 133 again.
    const int span = std::max(width() - 2 * Margin - 1, 1);
    return {Margin + int(std::lround(stops_[stop].position * span)),
            StripHeight + 1 + MarkHeight / 2};
}

std::optional<std::size_t> GradientStrip::markNear(QPoint point) const
{
    std::optional<std::size_t> nearest;
    // One more than the reach, so that a mark 5 pixels away still counts. Only the horizontal
    // distance is measured.
    int best = MarkHalfWidth + 1;
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        const int distance = std::abs(markAt(i).x() - point.x());
        // The selected mark wins a tie, so that stops on one position can be pulled apart.
        if (distance < best || (distance == best && selected_ == i)) {
            best = distance;
            nearest = i;
        }
    }
    // A press on the gradient itself finds no mark, so a stop can be added there however close the
    // next one is.
    return point.y() > StripHeight ? nearest : std::nullopt;
}

void GradientStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (stops_.size() < style::FewestStops)
        return;
    style::Colormap gradient;
    gradient.stops = stops_;
    const std::array<style::Rgb, 256> colours = style::ColormapColours(gradient);
    const int span = std::max(width() - 2 * Margin, 1);
    for (int x = 0; x < span; ++x) {
        // Runs from 0 at the first column to 1 at the last, so that both end entries of the table
        // are reached; a single column takes entry 0.
        const double along = span > 1 ? double(x) / (span - 1) : 0;
        painter.fillRect(Margin + x, 0, 1, StripHeight,
                         colourOf(colours[std::size_t(style::Nearest(along * 255))]));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel pen covers one pixel more than the width and height given, so the frame's sides
    // lie in the margins, just beside the colours.
    painter.drawRect(Margin - 1, 0, span + 1, StripHeight - 1);
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        const QPoint at = markAt(i);
        const QPolygon mark({QPoint(at.x(), StripHeight + 1),
                             QPoint(at.x() + MarkHalfWidth, StripHeight + MarkHeight),
                             QPoint(at.x() - MarkHalfWidth, StripHeight + MarkHeight)});
        painter.setBrush(colourOf(stops_[i].colour));
        painter.setPen(
            QPen(palette().color(selected_ == i ? QPalette::Highlight : QPalette::WindowText),
                 selected_ == i ? 2 : 1));
        painter.drawPolygon(mark);
    }
}

void GradientStrip::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    std::optional<std::size_t> mark = markNear(point);
    if (event->button() == Qt::RightButton) {
        if (mark)
            remove(*mark);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (!mark) {
        if (stops_.size() >= style::MostStops)
            return;
        // A new stop where the click is, in the gradient's colour there.
        const double position = positionAt(point.x());
        style::Colormap gradient;
        gradient.stops = stops_;
        const style::Rgb colour =
            style::ColormapColours(gradient)[std::size_t(style::Nearest(position * 255))];
        // The new stop goes after those on the same position, which keeps the order.
        const auto after = std::upper_bound(
            stops_.begin(), stops_.end(), position,
            [](double p, const style::ColourStop &stop) { return p < stop.position; });
        mark = std::size_t(stops_.insert(after, {position, colour}) - stops_.begin());
        dragged_ = true; // told when the press ends
    }
    selected_ = mark;
    dragging_ = true;
    update();
}

void GradientStrip::mouseMoveEvent(QMouseEvent *event)
{
    // A right press during a drag may remove the stop, which leaves dragging_ set with nothing
    // selected.
    if (!dragging_ || !selected_)
        return;
    // Between its neighbours, so that the stops stay in order.
    const std::size_t i = *selected_;
    const double low = i > 0 ? stops_[i - 1].position : 0;
    const double high = i + 1 < stops_.size() ? stops_[i + 1].position : 1;
    // Sharing a neighbour's position is allowed, passing it is not, so i stays the dragged stop's
    // index. Between stops at 0.2 and 0.6 a pointer at 0.75 gives 0.6.
    const double position = std::clamp(positionAt(int(event->position().x())), low, high);
    if (position != stops_[i].position) {
        stops_[i].position = position;
        dragged_ = true;
        update();
    }
}

void GradientStrip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    // Cleared before the signal, so that a setStops called in answer to it is taken.
    dragging_ = false;
    // A press on a mark that was not moved emits nothing.
    if (std::exchange(dragged_, false))
        emit stopsChanged(stops_);
}

void GradientStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    const std::optional<std::size_t> mark = markNear(event->position().toPoint());
    if (!mark || event->button() != Qt::LeftButton)
        return;
    selected_ = mark;
    const QColor chosen =
        QColorDialog::getColor(colourOf(stops_[*mark].colour), this, QStringLiteral("Stop"));
    // The colour is invalid when the dialog was cancelled.
    if (!chosen.isValid())
        return;
    stops_[*mark].colour = style::RgbOf(chosen.red(), chosen.green(), chosen.blue());
    update();
    emit stopsChanged(stops_);
}

void GradientStrip::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && selected_)
        return remove(*selected_);
    // Other keys go on to the base class, which lets the parent have them.
    QWidget::keyPressEvent(event);
}

void GradientStrip::remove(std::size_t stop)
{
    // Keeps at least as many stops as paintEvent needs to draw.
    if (stops_.size() <= style::FewestStops)
        return;
    stops_.erase(stops_.begin() + std::ptrdiff_t(stop));
    // The stops after the removed one move down, so the old index would select a neighbour or lie
    // past the end.
    selected_.reset();
    update();
    emit stopsChanged(stops_);
}
