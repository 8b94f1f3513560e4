// The image control: shows its picture unscaled at its top-left corner, one image pixel per
// device pixel. A worker thread may draw into the picture's pixels meanwhile, holding
// pictureLock() while it does: the control paints under the same lock.
#pragma once

#include <QImage>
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture_;
    std::mutex pictureLock_;
};
