// View > Go to Location: the curve and the place to show it, typed in. S (or a preset), the
// points, and either a view (the curve point at the picture's centre and the pixels a unit
// takes) or the actual size (the line length and the origin), filled with what is shown. Each
// field is read as the main window reads it; OK keeps the dialog open, saying what is wrong,
// until every field reads.
#pragma once

#include "curvefile/curvefile.h"
#include "engine/numbertext.h"

#include <QDialog>
#include <QSize>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class LocationDialog : public QDialog {
    Q_OBJECT
public:
    // shown: the curve on screen, with its view or its origin; area: the picture's size, for
    // the deepest view it can draw exactly.
    LocationDialog(const CurveFile &shown, const curlicue::NumberFormat &format, QSize area,
                   QWidget *parent);

    // The curve to show, once accepted: the fields read, the rest (style, animation) as shown.
    const CurveFile &location() const { return location_; }

    void accept() override;

private:
    QString problem(); // what keeps the fields from reading, or nothing; location_ else
    void presetChosen(int preset);
    void placeChosen();
    QString number(double value) const;

    curlicue::NumberFormat format_;
    QSize area_;
    CurveFile location_;
    QComboBox *preset_;
    QLineEdit *s_, *points_;
    QRadioButton *inView_, *atActualSize_;
    QLineEdit *centreX_, *centreY_, *scale_;
    QLineEdit *length_, *originX_, *originY_;
    QLabel *problem_;
};
