#include "window/toolwindows.h"

#include "window/animationlink.h"
#include "window/animationwindow.h"
#include "window/bookmarkswindow.h"
#include "window/explorer.h"
#include "window/mapwindow.h"
#include "window/settings.h"
#include "window/statisticswindow.h"
#include "window/stylewindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The frame a tool window will have: its size now, with the frame the main window has.
QSize frameSizeOf(QWidget *main, QWidget *tool)
{
    return tool->size() + (main->frameGeometry().size() - main->size());
}
} // namespace

void placeBeside(QWidget *main, QWidget *tool, const QList<QRect> &taken)
{
    tool->adjustSize();
    const QRect frame = main->frameGeometry();
    const QRect screen = main->screen() ? main->screen()->availableGeometry() : QRect();
    const QSize size = frameSizeOf(main, tool);
    // Right of the main window, then left of it, each from the top down, below the tool
    // windows already there: the first place on the screen that hides nothing.
    QList<QPoint> places;
    for (const int x : {frame.right() + 1, frame.left() - size.width()}) {
        places.append({x, frame.top()});
        for (const QRect &other : taken)
            places.append({x, other.bottom() + 1});
    }
    for (const QPoint &at : places) {
        const QRect place(at, size);
        const bool free = std::none_of(taken.begin(), taken.end(),
                                       [&](const QRect &other) { return other.intersects(place); });
        if (free && !place.intersects(frame) && (screen.isEmpty() || screen.contains(place))) {
            tool->move(at);
            return;
        }
    }
    // No room beside it: over its right edge, each a little further down than the last.
    QPoint at(frame.right() + 1, frame.top() + 32 * int(taken.size()));
    if (!screen.isEmpty()) {
        at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width())));
        at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height())));
    }
    tool->move(at);
}

ToolWindows::ToolWindows(QWidget *main, Explorer &explorer, curlicue::DrawView &fields,
                         DrawingArea &area, const curlicue::NumberFormat &format,
                         std::function<void(double)> pausedAt)
    : QObject(main), main_(main), explorer_(explorer), fields_(fields), area_(area),
      format_(format), pausedAt_(std::move(pausedAt))
{
    explorer_.setStatisticsShown([this] { return statisticsShown(); });
    connect(&explorer_, &Explorer::statistics, this, [this](const QString &text) {
        if (statistics_)
            statistics_->setText(text);
    });
}

ToolWindows::~ToolWindows()
{
    delete animation_;
    delete flight_;
}

// A tool window where the user last put it, if that is on a screen; else beside the main
// window, where it hides neither that nor the tool windows open.
void ToolWindows::place(QWidget *tool)
{
    tool->installEventFilter(this);
    if (const std::optional<QPoint> saved = settings::toolPlace(tool->objectName())) {
        const QRect place(*saved, frameSizeOf(main_, tool));
        for (const QScreen *screen : QGuiApplication::screens()) {
            if (screen->availableGeometry().contains(place)) {
                tool->move(*saved);
                return;
            }
        }
    }
    QList<QRect> taken;
    for (const QWidget *other :
         {static_cast<QWidget *>(statistics_), static_cast<QWidget *>(animation_),
          static_cast<QWidget *>(flight_), static_cast<QWidget *>(style_),
          static_cast<QWidget *>(bookmarks_), static_cast<QWidget *>(map_)})
        if (other && other != tool && other->isVisible())
            taken.append(other->frameGeometry());
    placeBeside(main_, tool, taken);
}

// Where the user moves a tool window is where it opens next time, in this run or the next.
bool ToolWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Hide) {
        const auto *tool = static_cast<QWidget *>(watched);
        if (tool->isVisible() && !tool->isMinimized())
            settings::setToolPlace(tool->objectName(), tool->pos());
    }
    return QObject::eventFilter(watched, event);
}

StatisticsWindow *ToolWindows::statistics()
{
    if (!statistics_)
        place(statistics_ = new StatisticsWindow(main_));
    return statistics_;
}

AnimationWindow *ToolWindows::animation()
{
    if (!animation_)
        animation_ = makeAnimation(Animates::S);
    return animation_;
}

AnimationWindow *ToolWindows::flight()
{
    if (!flight_) {
        flight_ = makeAnimation(Animates::View);
        // From the view on screen to the one Back goes to, else into the middle of this one.
        if (const std::optional<curlicue::CurveView> shown = animationLink_->shownView()) {
            curlicue::CurveView deeper = *shown;
            deeper.scale *= FlightZoom;
            flight_->setViews(*shown, animationLink_->backView().value_or(deeper));
        }
    }
    return flight_;
}

BookmarksWindow *ToolWindows::bookmarks()
{
    if (!bookmarks_) {
        place(bookmarks_ = new BookmarksWindow(main_));
        connect(bookmarks_, &BookmarksWindow::go, this, &ToolWindows::curveChosen);
        // Fly Here: from the view on screen to the bookmark's.
        connect(bookmarks_, &BookmarksWindow::flyTo, this, [this](const curlicue::CurveView &view) {
            AnimationWindow *window = flight();
            if (const std::optional<curlicue::CurveView> shown = animationLink_->shownView()) {
                window->setViews(*shown, view);
                bringUp(window);
            }
        });
    }
    return bookmarks_;
}

MapWindow *ToolWindows::map()
{
    if (!map_) {
        place(map_ = new MapWindow(format_, main_));
        map_->setPoints(QString::fromStdString(fields_.PointsText()));
        connect(map_, &MapWindow::drawS, this, &ToolWindows::sChosen);
    }
    return map_;
}

// The two animations share the link to the main window; one starting stops the other.
AnimationWindow *ToolWindows::makeAnimation(Animates what)
{
    if (!animationLink_)
        animationLink_ = std::make_unique<AnimationLink>(
            explorer_, fields_, area_, [this] { return statisticsShown(); }, pausedAt_);
    auto *window = new AnimationWindow(what, *animationLink_, format_, main_);
    place(window);
    connect(&explorer_, &Explorer::stopAnimation, window, &AnimationWindow::stop);
    connect(window, &AnimationWindow::started, this, [this, window] {
        for (AnimationWindow *other : {animation_, flight_})
            if (other && other != window)
                other->stop();
    });
    return window;
}

StyleWindow *ToolWindows::style()
{
    if (!style_) {
        place(style_ = new StyleWindow(main_));
        style_->setStyle(explorer_.style());
        connect(style_, &StyleWindow::styleChanged, this, &ToolWindows::styleChosen);
        connect(&explorer_, &Explorer::styleChanged, style_, &StyleWindow::setStyle);
    }
    return style_;
}

bool ToolWindows::statisticsShown() const
{
    return statistics_ && statistics_->isVisible();
}

void ToolWindows::toggleStatistics()
{
    if (statisticsShown()) {
        statistics_->hide();
        return;
    }
    statistics()->show();
    statistics_->raise();
    explorer_.statisticsOpened();
}

void ToolWindows::bringUp(QWidget *tool)
{
    tool->show();
    tool->raise();
    tool->activateWindow();
}
