#include "designscale.h"

#include <QLabel>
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
