// The image control: shows its picture unscaled at its top-left corner, one image pixel per
// device pixel. A worker thread may draw into the picture's pixels meanwhile, holding
// pictureLock() while it does: the control paints under the same lock.
#pragma once

#include <QImage>
#include <QTransform>
#include <QWidget>

#include <mutex>

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);

    // The control keeps its own copy of the picture; drawing goes to that copy.
    void setPicture(const QImage &picture);
    QImage &picture() { return picture_; }

    // The control's size in device pixels.
    QSize deviceSize() const;

    std::mutex &pictureLock() { return pictureLock_; }

    // A quick preview until the next picture comes: the picture given, moved and scaled by the
    // transform (device pixels to device pixels), on white.
    void showPreview(const QImage &picture, const QTransform &transform);
    void endPreview();
    bool previewing() const { return !preview_.isNull(); }

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage picture_;
    QImage preview_;
    QTransform previewTransform_;
    std::mutex pictureLock_;
};
