// The main window: preset list, S field, curve points and line length, the drawing area, the
// Draw and position buttons, and the menu.
#pragma once

#include "drawcommand.h"
#include "drawingarea.h"
#include "ui_tfcurlicue.h"

#include <QMainWindow>

class TfCurlicue : public QMainWindow, public curlicue::DrawView {
    Q_OBJECT
public:
    // The locale's number format is read once at start-up and handed in.
    explicit TfCurlicue(const curlicue::NumberFormat &format, QWidget *parent = nullptr);

    // The window that Help > Help shows and hides.
    void setHelpWindow(QWidget *fHelp) { fHelp_ = fHelp; }

    const Ui::TfCurlicue &controls() const { return ui; }
    const curlicue::Placement &placement() const { return placement_; }

    // DrawView
    std::string SText() const override;
    std::string PointsText() const override;
    std::string LengthText() const override;
    int PresetIndex() const override;
    curlicue::Placement &Origin() override { return placement_; }
    void ShowInputError(const std::string &text) override;
    void EnablePositionButtons() override;

public slots:
    void FormCreate();
    void cobSChange(int index);
    void btDrawClick();
    void btUpClick();
    void btDownClick();
    void btLeftClick();
    void btRightClick();
    void mFileSavePictureClick();
    void mFileExitClick();
    void mHelpHelpClick();
    void mHelpAboutClick();

private:
    Ui::TfCurlicue ui;
    curlicue::NumberFormat format_;
    curlicue::Placement placement_; // iOriginX, iOriginY, bResetOrigin
    QImage bmDraw;
    DrawingArea drawingArea_;
    QWidget *fHelp_ = nullptr;
};
