#include "toolwindows.h"

#include "animationlink.h"
#include "animationwindow.h"
#include "explorer.h"
#include "statisticswindow.h"
#include "stylewindow.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void placeBeside(QWidget *main, QWidget *tool)
{
    tool->adjustSize();
    const QRect frame = main->frameGeometry();
    const QRect screen = main->screen() ? main->screen()->availableGeometry() : QRect();
    QPoint at(frame.right() + 1, frame.top());
    if (!screen.isEmpty() && at.x() + tool->frameGeometry().width() > screen.right())
        at.setX(std::max(screen.left(), screen.right() - tool->frameGeometry().width()));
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
}

StatisticsWindow *ToolWindows::statistics()
{
    if (!statistics_)
        placeBeside(main_, statistics_ = new StatisticsWindow(main_));
    return statistics_;
}

AnimationWindow *ToolWindows::animation()
{
    if (!animation_) {
        animationLink_ = std::make_unique<AnimationLink>(
            explorer_, fields_, area_, [this] { return statisticsShown(); }, pausedAt_);
        placeBeside(main_, animation_ = new AnimationWindow(*animationLink_, format_, main_));
        connect(&explorer_, &Explorer::stopAnimation, animation_, &AnimationWindow::stop);
    }
    return animation_;
}

StyleWindow *ToolWindows::style()
{
    if (!style_) {
        placeBeside(main_, style_ = new StyleWindow(main_));
        style_->setStyle(explorer_.style());
        connect(style_, &StyleWindow::styleChanged, this, &ToolWindows::styleChosen);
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
