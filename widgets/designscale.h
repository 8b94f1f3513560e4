// Windows are designed at 120 pixels per inch. Qt lays out in logical pixels of 96 per inch
// and multiplies by the screen's device pixel ratio itself, so a design length becomes
// length * 96 / 120 logical pixels, which is length * P / 120 device pixels for a screen of
// P = 96 * ratio pixels per inch.
#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>

class QLineEdit;
class QWidget;

// A design length in logical pixels, rounded.
int designToLogical(int designPixels);

// Scales a window loaded from its description: the geometry of every direct child of
// container, and the font of the window and of every child that carries the dynamic property
// "fontHeight" (a character height in pixels at 120 pixels per inch).
void scaleFormToScreen(QWidget *form, QWidget *container);

// The font height of a widget given in design pixels.
void setDesignFontHeight(QWidget *widget, int designPixels);

// Places a window at a position in screen pixels, which do not scale: the logical position
// whose device position lies nearest.
void moveToScreenPixels(QWidget *window, QPoint screenPixels);

// The part of a line edit that shows its text.
QRect lineEditTextRect(const QLineEdit *field);

// Widens a line edit, keeping its left edge, until each of the texts fits whole.
void fitLineEditToTexts(QLineEdit *field, const QStringList &texts);
