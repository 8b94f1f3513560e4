// View > Animate S: frames of S running from one value to another, drawn into the main window's
// picture with the mapping of the picture on screen. The frames are volutra-render's sweep:
// S = FROM for the first, TO for the last, (1 - t) FROM + t TO between. View > Zoom Flight: frames
// of the picture's curve in views from one to another, volutra-render's --sweep-view. Play shows
// them at the frames a second chosen, each drawn on a worker while the one before is shown; a
// step draws one frame there too, and a step asked while one is drawn replaces it. Pause leaves
// the frame's S in the S field (and a flight's frame its view on screen), so that Draw draws the
// frame again; Save Animation writes, on a worker, the GIF or the numbered PNG files that
// volutra-render writes for the same frames.
#pragma once

#include "core/renderoptions.h"
#include "curvefile/curvefile.h"
#include "engine/numbertext.h"
#include "window/animationhost.h"
#include "window/backgroundrender.h"
#include "window/frameahead.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

// What an animation moves: S, or the view.
enum class Animates { S, View };

class AnimationWindow : public QDialog {
    Q_OBJECT
public:
    AnimationWindow(Animates what, AnimationHost &host, const curlicue::NumberFormat &format,
                    QWidget *parent = nullptr);

    bool playing() const { return mode_ == Mode::Playing; }
    std::int32_t frame() const { return current_; }
    // The settings, as a curve file keeps them (numbers with a point).
    CurveAnimation settings() const;
    void setSettings(const CurveAnimation &settings);
    // A flight's ends, as the From and To fields show them.
    void setViews(const curlicue::CurveView &from, const curlicue::CurveView &to);

signals:
    // Playing or stepping begins: any other animation stops.
    void started();

public slots:
    void playOrPause();
    // Pauses at the frame shown, whose S goes to the main window's S field.
    void pause();
    // Stops playing or stepping and leaves the fields alone: the main window draws something
    // else, or the window closes.
    void stop();
    void stepForward();
    void stepBack();
    // Starts writing the GIF, or cancels the one being written.
    void saveAnimation();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    enum class Mode { Still, Playing, Stepping };

    bool readCurve();
    // The frames the fields say, into sweep_ or flight_; false (and the reason shown) if they
    // say none.
    bool readFrames();
    std::int32_t frameCount() const;
    QString title() const;
    FrameRequest requestOf(std::int32_t index) const;
    FrameFileName frameFilesOf(const QString &name) const;
    std::int32_t following(std::int32_t index);
    void tick();
    void showFrame(const AnimationFrame &frame);
    void showStep(int by);
    void fail(const QString &caption, const QString &text);
    void saveFinished(BackgroundRender::End end, const QString &error);
    void showSaving();
    void updateControls();

    Animates what_;
    AnimationHost &host_;
    curlicue::NumberFormat format_;
    QLineEdit *from_, *to_;
    QSpinBox *frames_, *fps_;
    QCheckBox *loop_, *bounce_;
    QPushButton *play_, *save_;
    QLabel *duration_, *status_;
    QProgressBar *saving_;
    QTimer timer_;
    QTimer savingShown_;
    FrameAhead ahead_;
    BackgroundRender render_;
    QString savingTo_;
    Mode mode_ = Mode::Still;
    AnimatedCurve curve_;              // read when a run or a step begins
    std::optional<Sweep> sweep_;       // the frames' S, read likewise
    std::optional<ViewFlight> flight_; // or their views
    std::int32_t current_ = -1;        // the frame shown, if any
    bool ended_ = false;               // the run that does not loop came to its end
    int direction_ = 1;                // the way the run goes on from the frame last asked for
    // The frame drawn and waiting for its time, the one after it (-1: none), and the way the
    // run went on from the frame drawn, the one waiting and the one shown, so that a pause
    // goes back to the way it went from the frame shown.
    std::optional<AnimationFrame> waiting_;
    std::int32_t next_ = -1;
    int aheadDirection_ = 1, waitingDirection_ = 1, shownDirection_ = 1;
    QElapsedTimer clock_; // since Play, and when the next frame is due
    qint64 dueMs_ = 0;
};
