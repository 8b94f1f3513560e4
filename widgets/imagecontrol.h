// The image control: shows its picture unscaled at its top-left corner, one image pixel per
// device pixel.
#pragma once

#include <QImage>
#include <QWidget>

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget *parent = nullptr);

    // The control keeps its own copy of the picture; drawing goes to that copy.
    void setPicture(const QImage &picture);
    QImage &picture() { return picture_; }

    // The control's size in device pixels.
    QSize deviceSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture_;
};
