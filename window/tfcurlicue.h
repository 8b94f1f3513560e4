// The main window: preset list, S field, curve points and line length, the drawing area, the
// Draw and position buttons, and the menu. Beside Draw, which draws what the fields say, the
// window shows views of the same curve (fitted, zoomed, dragged) and animations of S; its
// explorer runs the drawings beside the event loop.
#pragma once

#include "engine/drawcommand.h"
#include "window/drawingarea.h"
#include "window/explorer.h"
#include <QMainWindow>

#include <memory>

class BookmarksWindow;
class CurveCommands;
class FormKeys;
class FormUndo;
struct CurveFile;
class FormLayout;
class QShortcut;
class PictureCommands;
class StatusLine;
class ToolWindows;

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
    Explorer &explorer() { return *explorer_; }
    // The tool windows, made when first asked for.
    QWidget *statisticsWindow();
    QWidget *animationWindow();
    QWidget *styleWindow();
    BookmarksWindow *bookmarksWindow();
    // Opens a curve file as File > Open Curve does; false (and the reason shown) if it could not.
    bool openCurveFile(const QString &fileName);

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
    // The position buttons move the origin by NudgeStep and draw, as Draw draws.
    void btUpClick() { explorer_->nudge(0, -curlicue::NudgeStep); }
    void btDownClick() { explorer_->nudge(0, curlicue::NudgeStep); }
    void btLeftClick() { explorer_->nudge(-curlicue::NudgeStep, 0); }
    void btRightClick() { explorer_->nudge(curlicue::NudgeStep, 0); }
    void mFileExitClick();
    void mViewFullScreenClick();
    void mHelpHelpClick();
    void mHelpAboutClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectActions();
    void updateActions();
    void stepS(int direction);
    QSize areaSize() const;
    CurveFile currentCurve();
    void applyCurve(const CurveFile &curve);
    void goToLocation();
    void addBookmark();
    void showPausedS(double S);
    void setStyle(const style::Style &style);

    std::unique_ptr<Ui::TfCurlicue> ui;
    curlicue::NumberFormat format_;
    curlicue::Placement placement_; // iOriginX, iOriginY, bResetOrigin
    DrawingArea drawingArea_;
    Explorer *explorer_ = nullptr;
    QWidget *fHelp_ = nullptr;
    StatusLine *statusLine_ = nullptr;
    FormLayout *formLayout_ = nullptr;
    QShortcut *leaveFullScreen_ = nullptr;
    Qt::WindowStates beforeFullScreen_; // to go back to
    PictureCommands *pictureCommands_ = nullptr;
    CurveCommands *curveCommands_ = nullptr;
    ToolWindows *tools_ = nullptr; // the tool windows beside this one
    FormKeys *formKeys_ = nullptr;
    FormUndo *formUndo_ = nullptr; // Edit > Undo and Redo over the fields, preset and style
};
