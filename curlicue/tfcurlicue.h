// The main window: preset list, S field, curve points and line length, the drawing area, the
// Draw and position buttons, and the menu.
#pragma once

#include "drawcommand.h"
#include "drawingarea.h"
#include <QMainWindow>

#include <memory>

namespace Ui {
class TfCurlicue;
}

class TfCurlicue : public QMainWindow, public curlicue::DrawView {
    Q_OBJECT
public:
    // The locale's number format is read once at start-up and handed in.
    explicit TfCurlicue(const curlicue::NumberFormat &format, QWidget *parent = nullptr);
    ~TfCurlicue() override;

    // The window that Help > Help shows and hides.
    void setHelpWindow(QWidget *fHelp) { fHelp_ = fHelp; }

    const curlicue::Placement &placement() const { return placement_; }
    DrawingArea &drawingArea() { return drawingArea_; }

    // DrawView
    std::string SText() const override;
    std::string PointsText() const override;
    std::string LengthText() const override;
    int PresetIndex() const override;
    curlicue::Placement &CurvePlacement() override { return placement_; }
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QString saveFolder();

    std::unique_ptr<Ui::TfCurlicue> ui;
    curlicue::NumberFormat format_;
    curlicue::Placement placement_; // iOriginX, iOriginY, bResetOrigin
    QImage bmDraw;
    DrawingArea drawingArea_;
    QWidget *fHelp_ = nullptr;
};
