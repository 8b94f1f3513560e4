#include "window/statusline.h"

#include "engine/stats/statsreport.h"
#include "window/explorerstate.h"
#include "window/workprogress.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace explorer;

namespace {
QString exact(double value)
{
    return QString::fromStdString(roundTripText(value));
}

// A number to so many significant digits, in the same notation as the exact one.
QString rounded(double value, int digits)
{
    const QString text = QString::number(value, 'g', digits);
    return text.size() < exact(value).size() ? text : exact(value);
}
} // namespace

StatusLine::StatusLine(QWidget *parent)
    : QWidget(parent), text_(new QLabel(this)), cursor_(new QLabel(this)),
      bar_(new QProgressBar(this)), stop_(new QPushButton(QStringLiteral("Stop"), this))
{
    setObjectName(QStringLiteral("statusLine"));
    text_->setObjectName(QStringLiteral("lbStatus"));
    cursor_->setObjectName(QStringLiteral("lbCursor"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse); // a view's numbers to copy
    // It takes the room there is, and fits its text into it, rather than widening the window.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text_->setMinimumWidth(0);
    text_->installEventFilter(this);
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
    layout->addWidget(text_, 1);
    layout->addWidget(bar_);
    layout->addWidget(stop_);
    layout->addWidget(cursor_);
    bar_->hide();
    stop_->hide();
    connect(stop_, &QPushButton::clicked, this, &StatusLine::stopClicked);
}

void StatusLine::showCursor(std::optional<curlicue::CurvePoint> point, double scale)
{
    // As many digits as tell one pixel from the next, and no more.
    const auto number = [scale](double value) {
        const double pixels = std::abs(value) * std::abs(scale);
        int digits = 2; // one more than the digits of the pixels' whole part, counted exactly
        for (double power = 10; pixels >= power && digits < 17; power *= 10)
            ++digits;
        return rounded(value, digits);
    };
    cursor_->setText(point && std::isfinite(scale) && scale != 0
                         ? QStringLiteral("x %1, y %2").arg(number(point->x), number(point->y))
                         : QString());
}

QString StatusLine::text() const
{
    return forms_.isEmpty() ? QString() : forms_.front();
}

QString StatusLine::shownText() const
{
    return text_->text();
}

bool StatusLine::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text_ && event->type() == QEvent::Resize)
        fit();
    return QWidget::eventFilter(watched, event);
}

// The longest form that fits; the shortest one cut, where none does.
void StatusLine::fit()
{
    const QFontMetrics metrics = text_->fontMetrics();
    const int room = text_->contentsRect().width();
    for (const QString &form : forms_) {
        if (metrics.horizontalAdvance(form) <= room) {
            text_->setText(form);
            return;
        }
    }
    text_->setText(forms_.isEmpty() ? QString()
                                    : metrics.elidedText(forms_.back(), Qt::ElideRight, room));
}

void StatusLine::showState(const ExplorerState &state, const WorkProgress &progress)
{
    const std::optional<Picture> &picture = state.picture();
    const QString deepest =
        state.atDeepestScale() ? QStringLiteral(", the deepest exact zoom") : QString();
    const auto place = [&picture, &deepest](const auto &number) {
        return picture && picture->view
                   ? QStringLiteral("View: centre %1, %2; scale %3%4")
                         .arg(number(picture->view->x), number(picture->view->y),
                              number(picture->view->scale), deepest)
                   : QStringLiteral("Actual size");
    };
    const QString returnHint =
        picture && picture->view ? QStringLiteral(" (Ctrl+0 returns to the fields)") : QString();
    QString activity;
    const bool working = state.activity() != Activity::Idle;
    if (state.activity() == Activity::Drawing)
        activity += progress.pass() == Phase::Fitting ? QStringLiteral(" \u2014 fitting\u2026")
                                                      : QStringLiteral(" \u2014 drawing\u2026");
    else if (state.activity() == Activity::Measuring)
        activity += QStringLiteral(" \u2014 measuring\u2026");
    else if (state.animating())
        activity += QStringLiteral(" \u2014 animating S\u2026");
    if (state.saving())
        activity += QStringLiteral(" \u2014 saving a file in the background");
    const QString stopHint =
        working || state.animating() ? QStringLiteral(" Esc stops.") : QString();
    const auto digits = [](int digits) {
        return [digits](double v) { return rounded(v, digits); };
    };
    forms_ = QStringList{place(exact) + returnHint + activity + stopHint,
                         place(exact) + activity + stopHint, place(exact) + activity,
                         place(digits(6)) + activity, place(digits(3)) + activity};
    forms_.removeDuplicates();
    text_->setToolTip(forms_.front()); // the whole of it, where the window is too narrow
    fit();
    bar_->setVisible(working);
    bar_->setValue(int(progress.fraction() * 100));
    stop_->setVisible(working || state.animating());
}
