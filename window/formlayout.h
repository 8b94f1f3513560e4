// The main window's form as the window grows and shrinks: the drawing area takes the room the
// window has beyond its design (or gives it back, down to a least size), the column of fields
// and buttons on the right keeps its distance to the right edge, Draw its distance to the
// bottom-right corner, and the rest stays where the design has it. At the design's size every
// control is where the design puts it. With the picture alone (full screen), the area fills the
// form and nothing else shows.
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

class FormLayout : public QObject {
    Q_OBJECT
public:
    // form: the widget the controls lie on, where they lie as designed for a form of the size
    // given; right: the controls that keep to the right edge; corner: the one that keeps to the
    // bottom-right corner.
    FormLayout(QWidget *form, QSize designed, QWidget *area, const QList<QWidget *> &right,
               QWidget *corner);

    // The form's least size: every control seen, the area not smaller than a least size.
    QSize minimumSize() const;
    QSize designedSize() const { return designed_; }
    void setPictureAlone(bool alone);
    bool pictureAlone() const { return pictureAlone_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QWidget *form_;
    QWidget *area_;
    QSize designed_;
    QRect areaDesigned_;
    QList<QPair<QWidget *, QRect>> right_;
    QPair<QWidget *, QRect> corner_;
    bool pictureAlone_ = false;
};

// Moves and, where it is too large, shrinks a window so that it lies within its screen's
// available area, its frame's likely size included.
void placeInsideScreen(QWidget *window);
