#include "imagecontrol.h"

#include <QPainter>
#include <QtMath>

ImageControl::ImageControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::setPicture(const QImage &picture)
{
    {
        const std::lock_guard lock(pictureLock_);
        picture_ = picture;
    }
    update();
}

QSize ImageControl::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {qRound(width() * ratio), qRound(height() * ratio)};
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // The picture carries the device pixel ratio, so it lands pixel for pixel.
    const std::lock_guard lock(pictureLock_);
    painter.drawImage(QPointF(0, 0), picture_);
}
