#include "statusline.h"

#include "explorerstate.h"
#include "statsreport.h"
#include "workprogress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cstring>

using namespace explorer;

StatusLine::StatusLine(QWidget *parent)
    : QWidget(parent), text_(new QLabel(this)), cursor_(new QLabel(this)),
      bar_(new QProgressBar(this)), stop_(new QPushButton(QStringLiteral("Stop"), this))
{
    setObjectName(QStringLiteral("statusLine"));
    text_->setObjectName(QStringLiteral("lbStatus"));
    cursor_->setObjectName(QStringLiteral("lbCursor"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse); // a view's numbers to copy
    bar_->setObjectName(QStringLiteral("pbWork"));
    stop_->setObjectName(QStringLiteral("btStop"));
    stop_->setFocusPolicy(Qt::NoFocus); // Escape stops too; the fields keep the focus
    stop_->setToolTip(QStringLiteral("Stop (Esc)"));
    bar_->setRange(0, 100);
    bar_->setMaximumWidth(160);
    // Shown and hidden, they keep their room: the window's size never changes with them.
    for (QWidget *widget : {static_cast<QWidget *>(bar_), static_cast<QWidget *>(stop_)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    layout->addWidget(stop_);
    layout->addStretch();
    layout->addWidget(cursor_);
    bar_->hide();
    stop_->hide();
    connect(stop_, &QPushButton::clicked, this, &StatusLine::stopClicked);
}

void StatusLine::showCursor(std::optional<curlicue::CurvePoint> point)
{
    const auto number = [](double value) { return QString::fromStdString(roundTripText(value)); };
    cursor_->setText(point ? QStringLiteral("x %1, y %2").arg(number(point->x), number(point->y))
                           : QString());
}

QString StatusLine::text() const
{
    return text_->text();
}

void StatusLine::showState(const ExplorerState &state, const WorkProgress &progress)
{
    const std::optional<Picture> &picture = state.picture();
    const auto number = [](double value) { return QString::fromStdString(roundTripText(value)); };
    QString text = picture && picture->view
                       ? QStringLiteral("View: centre %1, %2; scale %3 (Ctrl+0 returns to the "
                                        "fields)")
                             .arg(number(picture->view->x), number(picture->view->y),
                                  number(picture->view->scale))
                       : QStringLiteral("Actual size");
    const bool working = state.activity() != Activity::Idle;
    if (state.activity() == Activity::Drawing)
        text += std::strcmp(progress.pass(), "fitting") == 0
                    ? QStringLiteral(" \u2014 fitting\u2026")
                    : QStringLiteral(" \u2014 drawing\u2026");
    else if (state.activity() == Activity::Measuring)
        text += QStringLiteral(" \u2014 measuring\u2026");
    else if (state.animating())
        text += QStringLiteral(" \u2014 animating S\u2026");
    if (state.saving())
        text += QStringLiteral(" \u2014 saving a file in the background");
    if (working || state.animating())
        text += QStringLiteral(" Esc stops.");
    text_->setText(text);
    text_->setToolTip(text); // the whole of it, where the window is too narrow
    bar_->setVisible(working);
    bar_->setValue(int(progress.fraction() * 100));
    stop_->setVisible(working || state.animating());
}
