// The main window's tool windows (Statistics, Animate S, Zoom Flight, Style, Bookmarks, Map of S):
// each made when first asked for and opened beside the main window, where it hides no picture, and
// inside the screen; each wired to the explorer that draws the main window's picture.
#pragma once

#include "core/style/style.h"
#include "curvefile/curvefile.h"
#include "engine/drawcommand.h"
#include "engine/numbertext.h"

#include <QList>
#include <QObject>
#include <QRect>

#include <functional>
#include <memory>

class AnimationLink;
class AnimationWindow;
class BookmarksWindow;
class MapWindow;
enum class Animates;
class DrawingArea;
class Explorer;
class QWidget;
class StatisticsWindow;
class StyleWindow;

// Moves the tool window beside the main window where it hides neither that nor the windows
// whose frames are taken.
void placeBeside(QWidget *main, QWidget *tool, const QList<QRect> &taken = {});

class ToolWindows : public QObject {
    Q_OBJECT
public:
    // A new flight's end, without a view to go Back to: this much deeper than the view shown.
    static constexpr double FlightZoom = 16;

    // fields: the main window's form, which the animation reads; pausedAt puts a paused
    // frame's S in it.
    ToolWindows(QWidget *main, Explorer &explorer, curlicue::DrawView &fields, DrawingArea &area,
                const curlicue::NumberFormat &format, std::function<void(double)> pausedAt);
    ~ToolWindows() override; // the animation window goes before the link it talks through

    StatisticsWindow *statistics();
    AnimationWindow *animation();
    AnimationWindow *flight();
    BookmarksWindow *bookmarks();
    MapWindow *map();
    StyleWindow *style();
    // The windows made so far, else nullptr.
    AnimationWindow *animationMade() const { return animation_; }

    bool statisticsShown() const;
    // Curve > Statistics: shows the statistics of the picture on screen, or hides them.
    void toggleStatistics();
    // Shows a tool window in front, with the keyboard's focus.
    static void bringUp(QWidget *tool);

signals:
    // The user changed the style in the Style window.
    void styleChosen(const style::Style &style);
    // A bookmark to go to, and an S chosen on the map of S.
    void curveChosen(const CurveFile &curve);
    void sChosen(double S);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(QWidget *tool);
    AnimationWindow *makeAnimation(Animates what);

    QWidget *main_;
    Explorer &explorer_;
    curlicue::DrawView &fields_;
    DrawingArea &area_;
    curlicue::NumberFormat format_;
    std::function<void(double)> pausedAt_;
    StatisticsWindow *statistics_ = nullptr;
    AnimationWindow *animation_ = nullptr;
    AnimationWindow *flight_ = nullptr;
    BookmarksWindow *bookmarks_ = nullptr;
    MapWindow *map_ = nullptr;
    StyleWindow *style_ = nullptr;
    std::unique_ptr<AnimationLink> animationLink_;
};
