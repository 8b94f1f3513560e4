/*
 * Paints a stored picture or, while one is set, a preview placed by a transform in device pixels.
 * The setters keep their image and request a repaint; paintEvent then picks the preview first.
 * pictureLock_ covers picture_ both where it is replaced and where it is drawn.
 */
#include "widgets/imagecontrol.h"

#include <QPainter>
#include <QPixmap>
#include <QtMath>

#include <cmath>

namespace {
QBrush checkerboard()
{
    // Built on first use, since a QPixmap needs the application object to exist.
    static const QBrush brush = [] {
        constexpr int Square = 8;
        QPixmap tile(2 * Square, 2 * Square);
        tile.fill(QColor(0xFF, 0xFF, 0xFF));
        QPainter painter(&tile);
        painter.fillRect(0, 0, Square, Square, QColor(0xCC, 0xCC, 0xCC));
        painter.fillRect(Square, Square, Square, Square, QColor(0xCC, 0xCC, 0xCC));
        return QBrush(tile);
    }();
    return brush;
}
} // namespace

ImageControl::ImageControl(QWidget *parent) : QWidget(parent)
{
    // Qt then skips erasing the background, so paintEvent must cover the whole widget, which its
    // first fillRect does.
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

void ImageControl::showPreview(const QImage &picture, const QTransform &transform)
{
    preview_ = picture;
    preview_.setDevicePixelRatio(1);
    previewTransform_ = transform;
    update();
}

void ImageControl::endPreview()
{
    if (preview_.isNull())
        return;
    preview_ = QImage();
    update();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!preview_.isNull()) {
        // In device pixels, as the transform is.
        const qreal ratio = devicePixelRatioF();
        // Cancels the painter's own scaling: at ratio 1.25 a unit shrinks to 0.8 logical pixels,
        // which is one device pixel.
        painter.scale(1 / ratio, 1 / ratio);
        const QRectF device(QPointF(0, 0), QSizeF(deviceSize()));
        painter.fillRect(device, Qt::white);
        // Only what lands on screen, mapped here: the transform of a deep zoom would take the
        // painter's own coordinates out of their range.
        const QTransform &t = previewTransform_;
        bool invertible = false;
        const QTransform inverse = t.inverted(&invertible);
        // Only finite scaling and shifting pass, as mapRect gives just a bounding box under
        // rotation or shear; otherwise the area stays white.
        if (!invertible || !std::isfinite(t.m11()) || !std::isfinite(t.m22())
            || !std::isfinite(t.dx()) || !std::isfinite(t.dy()) || t.m12() != 0 || t.m21() != 0)
            return;
        const QRectF target = t.mapRect(QRectF(preview_.rect())).intersected(device);
        if (target.isEmpty())
            return;
        // At 100-fold zoom, a target 1000 device pixels wide reads only 10 image pixels.
        painter.drawImage(target, preview_, inverse.mapRect(target));
        return;
    }
    // The picture carries the device pixel ratio, so it lands pixel for pixel.
    const std::lock_guard lock(pictureLock_);
    if (picture_.hasAlphaChannel()) // a transparent background shows as a checkerboard
        painter.fillRect(QRectF(QPointF(0, 0), picture_.deviceIndependentSize()), checkerboard());
    painter.drawImage(QPointF(0, 0), picture_);
}

void ImageControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}
