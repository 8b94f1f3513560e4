// File > Export Picture: the size to render the picture on screen at, as volutra-render renders
// it: the window's, twice or four times it, A4 or A3 at 300 dots an inch (turned as the window
// is), or any size up to the renderer's largest.
#pragma once

#include <QDialog>
#include <QSize>

class QComboBox;
class QSpinBox;

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(QSize window, QWidget *parent);
    QSize chosenSize() const;

private:
    void sizeChosen(int index);

    QComboBox *sizes_;
    QSpinBox *width_, *height_;
};

// What the view's scale grows by from a picture of one size to one of another, about the same
// centre: the smaller of the two sides' factors, so that the new picture shows at least as much.
double ExportScaleFactor(QSize from, QSize to);
