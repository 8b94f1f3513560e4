#include "widgets/designscale.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace {
constexpr double DesignToLogical = 96.0 / 120.0;
constexpr double PointsPerLogicalPixel = 72.0 / 96.0;

void applyFontHeight(QWidget *widget)
{
    const QVariant height = widget->property("fontHeight");
    if (height.isValid())
        setDesignFontHeight(widget, height.toInt());
}
} // namespace

int designToLogical(int designPixels)
{
    return qRound(designPixels * DesignToLogical);
}

void setDesignFontHeight(QWidget *widget, int designPixels)
{
    // A point size keeps the fraction that a whole logical pixel size would lose.
    QFont font = widget->font();
    font.setPointSizeF(designPixels * DesignToLogical * PointsPerLogicalPixel);
    widget->setFont(font);
}

void scaleFormToScreen(QWidget *form, QWidget *container)
{
    applyFontHeight(form);
    const auto children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        const QRect design = child->geometry();
        child->setGeometry(designToLogical(design.x()), designToLogical(design.y()),
                           designToLogical(design.width()), designToLogical(design.height()));
        applyFontHeight(child);
        // Labels size themselves to their text, so that a wider system font never cuts them.
        if (qobject_cast<QLabel *>(child))
            child->resize(std::max(child->width(), child->sizeHint().width()), child->height());
    }
}

void moveToScreenPixels(QWidget *window, QPoint screenPixels)
{
    const qreal ratio = window->devicePixelRatioF();
    // Qt maps a logical position to round(position * ratio); of the two logical positions
    // around the target, take the one that lands nearer.
    const auto nearest = [ratio](int target) {
        const int below = int(target / ratio);
        const int above = below + 1;
        return qAbs(qRound(above * ratio) - target) < qAbs(qRound(below * ratio) - target) ? above
                                                                                           : below;
    };
    window->move(nearest(screenPixels.x()), nearest(screenPixels.y()));
}

QRect lineEditTextRect(const QLineEdit *field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins());
    constexpr int InnerMargin = 2; // QLineEdit keeps this much free on each side of its text
    return contents.adjusted(InnerMargin, 0, -InnerMargin, 0);
}

void fitLineEditToTexts(QLineEdit *field, const QStringList &texts)
{
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, field->fontMetrics().horizontalAdvance(text));
    const int needed = widest + 1; // the text cursor's width
    const int available = lineEditTextRect(field).width();
    if (available < needed)
        field->resize(field->width() + needed - available, field->height());
}
