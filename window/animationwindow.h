// View > Animate S: frames of S running from one value to another, drawn in the main window's
// picture with the mapping of the picture on screen. The frames are volutra-render's sweep:
// S = FROM for the first, TO for the last, (1 - t) FROM + t TO between. Play shows them at the
// frames a second chosen, each drawn while the one before is shown; Pause leaves the frame's S
// in the S field, so that Draw draws the frame again; Save Animation writes the GIF that
// volutra-render --sweep writes for the same frames.
#pragma once

#include "fitmapping.h"
#include "frameahead.h"
#include "numbertext.h"
#include "renderoptions.h"

#include <QDialog>
#include <QTimer>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TfCurlicue;

// What a run of the animation draws: the sweep, and the window's points, mapping and size.
struct AnimationSetup {
    Sweep sweep;
    std::int32_t N;
    std::string pointsText, lengthText;
    curlicue::FitMapping mapping;
    QSize size;
};

class AnimationWindow : public QDialog {
    Q_OBJECT
public:
    AnimationWindow(TfCurlicue *main, const curlicue::NumberFormat &format);

    bool playing() const { return timer_.isActive(); }
    std::int32_t frame() const { return current_; }

public slots:
    void playOrPause();
    // Pauses at the frame shown, whose S goes to the main window's S field.
    void pause();
    // Stops playing and leaves the fields alone: the main window draws something else.
    void stop();
    void stepForward();
    void stepBack();
    void saveAnimation();

private:
    std::optional<AnimationSetup> readSetup();
    FrameRequest requestOf(std::int32_t index) const;
    std::int32_t following(std::int32_t index);
    void tick();
    void showFrame(const AnimationFrame &frame);
    void showStep(int by);

    TfCurlicue *main_;
    curlicue::NumberFormat format_;
    QLineEdit *from_, *to_;
    QSpinBox *frames_, *fps_;
    QCheckBox *loop_, *bounce_;
    QPushButton *play_;
    QLabel *duration_, *status_;
    QTimer timer_;
    FrameAhead ahead_;
    std::optional<AnimationSetup> setup_;
    std::int32_t current_ = 0;
    int direction_ = 1;
};
