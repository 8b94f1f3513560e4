// The main window: preset list, S field, curve points and line length, the drawing area, the
// Draw and position buttons, and the menu. Beside Draw, which draws what the fields say, the
// window shows views of the same curve: fitted, zoomed and dragged (see ViewRequest).
#pragma once

#include "drawcommand.h"
#include "drawingarea.h"
#include "fitmapping.h"
#include "viewrequest.h"
#include <QMainWindow>

#include <memory>
#include <optional>

class QLabel;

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
    // The tool windows, made when first asked for.
    QWidget *statisticsWindow();
    QWidget *animationWindow();
    bool statisticsShown() const { return measuring(); }
    bool hasShownPicture() const { return shown_.exists; }
    // Where save dialogs start: the folder last saved to, else the user's pictures, else home.
    static QString saveFolder();
    // An animation's frame, drawn elsewhere, becomes the picture on screen.
    void showAnimationFrame(const struct AnimationFrame &frame, std::int32_t N,
                            const curlicue::FitMapping &mapping);
    // A paused animation leaves its S in the S field (with USER), and the origin so that Draw
    // draws the frame again.
    void pauseAnimationAt(double S);
    // The mapping of the picture shown, and whether it is a view rather than the fields' own.
    const curlicue::FitMapping &shownMapping() const { return shown_.mapping; }
    bool showsView() const { return shown_.view; }
    // Whether a drawing runs or waits to run.
    bool drawingOrWaiting() const { return drawing_ || asked_.has_value(); }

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
    void mEditCopyPictureClick();
    void mViewFitClick();
    void mViewZoomInClick();
    void mViewZoomOutClick();
    void mViewActualSizeClick();
    void mViewStopClick();
    void mCurveStatisticsClick();
    void mViewAnimateClick();
    void mHelpHelpClick();
    void mHelpAboutClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The picture on screen: the curve's S and N and the mapping it was drawn with.
    struct Shown {
        bool exists = false; // nothing drawn yet
        double S = 0;
        std::int32_t N = 0;
        curlicue::FitMapping mapping;
        bool view = false;
        bool complete = false; // not stopped, nor ended by an arithmetic fault
    };
    class MeasuredArea;

    void ask(const ViewRequest &request);
    void drawAsked();
    enum class Drawing { Fields, View, Fit };
    void draw(Drawing kind, const curlicue::FitMapping &view = {});
    bool aimsAtFields() const;
    curlicue::FitMapping aimedMapping() const;
    void endDrawing();
    void zoomAbout(double factor, QPointF about);
    void setBusy(bool busy);
    void showScale();
    void keepPicture();
    void placeBeside(QWidget *tool);
    bool measuring() const;
    void measureShown();
    void showStatistics(const curlicue::CurveMeasures &measures,
                        const curlicue::BoundingBox<std::int32_t> &pixels);

    std::unique_ptr<Ui::TfCurlicue> ui;
    curlicue::NumberFormat format_;
    curlicue::Placement placement_; // iOriginX, iOriginY, bResetOrigin
    QImage bmDraw;
    DrawingArea drawingArea_;
    QWidget *fHelp_ = nullptr;
    Shown shown_;
    std::optional<ViewRequest> asked_; // the next drawing, waiting for the one under way
    bool drawing_ = false;
    bool hasPicture_ = false; // a drawing has completed: Save and Copy have something to keep
    bool drawAskedScheduled_ = false;
    curlicue::FitMapping dragFrom_;
    QPoint dragDone_; // what a drag at actual size has nudged so far
    bool dragNudges_ = false;
    QList<QPair<QAction *, bool>> waitingActions_;
    QLabel *scaleLabel_ = nullptr;
    class StatisticsWindow *fStatistics_ = nullptr;
    class AnimationWindow *fAnimation_ = nullptr;
    double drawingSeconds_ = 0;
};
