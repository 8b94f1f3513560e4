// View > Style: how the window draws, in a small window beside the main one. The lines' colour
// and width, the background (or none), colour along the curve through a colormap, shown in a
// strip, or a gradient of the user's own edited on one, and density shading; Default returns to the
// plain red one-bit lines. Each change is the window's style at once: the picture on screen is
// drawn again in it, and every save and copy follows it. The style is remembered in the settings
// for the next run.
#pragma once

#include "core/style/style.h"

#include <QDialog>

class GradientStrip;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

class StyleWindow : public QDialog {
    Q_OBJECT
public:
    explicit StyleWindow(QWidget *parent);

    // Shows the style, without telling it back as a change.
    void setStyle(const style::Style &style);
    const style::Style &style() const { return style_; }

signals:
    void styleChanged(const style::Style &style);

private:
    void change(const style::Style &style);
    void chooseColour(bool background);
    // The controls from the style: values, and which of them the style uses.
    void showStyle();

    style::Style style_;
    QPushButton *colour_;
    QPushButton *background_;
    QCheckBox *transparent_;
    QDoubleSpinBox *width_;
    QComboBox *colormap_;
    QCheckBox *reversed_;
    QSpinBox *cycles_;
    QLabel *strip_;
    GradientStrip *gradient_;
    QComboBox *density_;
};
