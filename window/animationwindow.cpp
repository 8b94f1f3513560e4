/*
 * Plays, steps through and saves an animation that moves either S or the view over a fixed number
 * of frames. Play and step read the curve from the host and the frames from the fields, then have
 * a worker draw through ahead_; a polling timer runs tick(), which shows each frame when it is
 * ready and due. Requests need readCurve() and then readFrames() to have succeeded, because they
 * use curve_ and whichever of sweep_ and flight_ is set. The index current_ is -1 when the next
 * run must start afresh. Saving runs separately in render_ and goes on when playing stops.
 */
#include "window/animationwindow.h"

#include "core/viewtext.h"
#include "engine/stats/statsreport.h"
#include "platform/nativefilename.h"
#include "widgets/dialogs.h"
#include "window/picturecommands.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace curlicue;

namespace {
// Playing uses the same timer, so a frame can appear about this much after its due time.
constexpr int StepPollMs = 10; // how often a step looks whether its frame is drawn
const QString SaveText = QStringLiteral("Save Animation\u2026");
} // namespace

AnimationWindow::AnimationWindow(Animates what, AnimationHost &host, const NumberFormat &format,
                                 QWidget *parent)
    : QDialog(parent), what_(what), host_(host), format_(format), from_(new QLineEdit(this)),
      to_(new QLineEdit(this)), frames_(new QSpinBox(this)), fps_(new QSpinBox(this)),
      loop_(new QCheckBox(QStringLiteral("Loop"), this)),
      bounce_(new QCheckBox(QStringLiteral("Back and forth"), this)),
      play_(new QPushButton(QStringLiteral("Play"), this)), save_(new QPushButton(SaveText, this)),
      duration_(new QLabel(this)), status_(new QLabel(this)), saving_(new QProgressBar(this))
{
    const bool flight = what == Animates::View;
    setObjectName(flight ? QStringLiteral("fFlight") : QStringLiteral("fAnimation"));
    setWindowTitle(title());
    setModal(false);
    from_->setObjectName(QStringLiteral("edFrom"));
    to_->setObjectName(QStringLiteral("edTo"));
    frames_->setObjectName(QStringLiteral("edFrames"));
    fps_->setObjectName(QStringLiteral("edFps"));
    loop_->setObjectName(QStringLiteral("cbLoop"));
    bounce_->setObjectName(QStringLiteral("cbBounce"));
    play_->setObjectName(QStringLiteral("btPlay"));
    save_->setObjectName(QStringLiteral("btSaveAnimation"));
    status_->setObjectName(QStringLiteral("lbFrame"));
    saving_->setObjectName(QStringLiteral("pbSaving"));
    // A default-constructed CurveAnimation supplies the starting values of the fields. A flight
    // leaves its two ends empty, as there is no default view.
    const CurveAnimation start;
    if (!flight) {
        from_->setText(QString::fromStdString(WithDecimalSeparator(start.from, format)));
        to_->setText(QString::fromStdString(WithDecimalSeparator(start.to, format)));
    }
    frames_->setRange(FewestFrames, LargestAnimation);
    frames_->setValue(start.frames);
    fps_->setRange(MinimumFps, MaximumFps);
    fps_->setValue(start.fps);
    loop_->setChecked(start.loop);
    bounce_->setChecked(start.backAndForth);
    auto *back = new QPushButton(QStringLiteral("\u25C0 Frame"), this);
    auto *forward = new QPushButton(QStringLiteral("Frame \u25B6"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    back->setObjectName(QStringLiteral("btBack"));
    forward->setObjectName(QStringLiteral("btForward"));
    // The labels that come and go keep their room, so that the window never grows.
    status_->setText(QStringLiteral(" "));
    // arg() replaces both "%1" at once, so the room is measured for the longest count on either
    // side of "of", with a long number behind it.
    status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(
        flight ? QStringLiteral("Frame %1 of %1: view -0.12345678901234567,-0.12345678901234567,"
                                "1.2345678901234567e-123")
                     .arg(LargestAnimation)
               : QStringLiteral("Frame %1 of %1: S = -0.12345678901234567").arg(LargestAnimation)));
    saving_->setRange(0, 100);
    QSizePolicy keepRoom = saving_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    saving_->setSizePolicy(keepRoom);
    // Hides the saving bar, which keeps its room through the size policy set just above.
    updateControls();

    auto *form = new QFormLayout;
    if (flight) {
        // Each end takes the view on screen at a click, so that a flight is made by going to its
        // ends in turn.
        const auto end = [this, form](const QString &label, QLineEdit *field, const char *name) {
            field->setMinimumWidth(field->fontMetrics().horizontalAdvance(
                QStringLiteral("-0.12345678901234567,-0.12345678901234567,1.2345678901234567")));
            auto *here = new QPushButton(QStringLiteral("This View"), this);
            here->setObjectName(QString::fromLatin1(name));
            // Without a view on screen the click leaves the field as it is. Setting the text from
            // code does not emit textEdited, so current_ is reset by hand.
            connect(here, &QPushButton::clicked, this, [this, field] {
                if (const std::optional<CurveView> view = host_.shownView()) {
                    field->setText(QString::fromStdString(ViewText(*view)));
                    current_ = -1;
                }
            });
            auto *row = new QHBoxLayout;
            row->addWidget(field, 1);
            row->addWidget(here);
            form->addRow(label, row);
        };
        end(QStringLiteral("From view"), from_, "btFromHere");
        end(QStringLiteral("To view"), to_, "btToHere");
    } else {
        form->addRow(QStringLiteral("From S"), from_);
        form->addRow(QStringLiteral("To S"), to_);
    }
    form->addRow(QStringLiteral("Frames"), frames_);
    form->addRow(QStringLiteral("Frames a second"), fps_);
    form->addRow(QString(), duration_);
    auto *options = new QHBoxLayout;
    options->addWidget(loop_);
    options->addWidget(bounce_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(play_);
    buttons->addWidget(forward);
    auto *closing = new QHBoxLayout;
    closing->addWidget(save_);
    closing->addWidget(saving_);
    closing->addStretch();
    closing->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addLayout(closing);

    const auto showDuration = [this] {
        // The frame count is turned into a double before dividing: 100 frames at 30 a second give
        // 3.333 s, not 3. Back and forth is not counted in.
        duration_->setText(
            QStringLiteral("%1 s a run").arg(double(frames_->value()) / fps_->value(), 0, 'g', 4));
    };
    showDuration();
    connect(frames_, &QSpinBox::valueChanged, this, showDuration);
    connect(fps_, &QSpinBox::valueChanged, this, showDuration);
    connect(play_, &QPushButton::clicked, this, &AnimationWindow::playOrPause);
    connect(back, &QPushButton::clicked, this, &AnimationWindow::stepBack);
    connect(forward, &QPushButton::clicked, this, &AnimationWindow::stepForward);
    connect(save_, &QPushButton::clicked, this, &AnimationWindow::saveAnimation);
    // Closing only hides the dialog, so its fields keep their contents; hideEvent() does the
    // stopping.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(&timer_, &QTimer::timeout, this, &AnimationWindow::tick);
    connect(&render_, &BackgroundRender::finished, this, &AnimationWindow::saveFinished);
    connect(&savingShown_, &QTimer::timeout, this, &AnimationWindow::showSaving);
    // The sweep's settings change what the frames are: the next run starts from its first.
    for (QLineEdit *field : {from_, to_})
        connect(field, &QLineEdit::textEdited, this, [this] { current_ = -1; });
    connect(frames_, &QSpinBox::valueChanged, this, [this] { current_ = -1; });
}

CurveAnimation AnimationWindow::settings() const
{
    // The ends are returned as text with a decimal point whatever the user's format, and are not
    // checked here. setSettings() makes the opposite change.
    const auto withPoint = [this](const QLineEdit *field) {
        return WithPoint(field->text().toStdString(), format_);
    };
    return {withPoint(from_), withPoint(to_),     frames_->value(),
            fps_->value(),    loop_->isChecked(), bounce_->isChecked()};
}

void AnimationWindow::setSettings(const CurveAnimation &settings)
{
    // Stops first, so that no frame of the old settings arrives after the fields have changed.
    stop();
    from_->setText(QString::fromStdString(WithDecimalSeparator(settings.from, format_)));
    to_->setText(QString::fromStdString(WithDecimalSeparator(settings.to, format_)));
    frames_->setValue(settings.frames);
    fps_->setValue(settings.fps);
    loop_->setChecked(settings.loop);
    bounce_->setChecked(settings.backAndForth);
    current_ = -1;
}

void AnimationWindow::setViews(const CurveView &from, const CurveView &to)
{
    stop();
    // View texts are written with a point in any locale, the form ParseViewText() takes back, so
    // no decimal separator is put in.
    from_->setText(QString::fromStdString(ViewText(from)));
    to_->setText(QString::fromStdString(ViewText(to)));
    current_ = -1;
}

QString AnimationWindow::title() const
{
    return what_ == Animates::View ? QStringLiteral("Zoom Flight") : QStringLiteral("Animate S");
}

void AnimationWindow::fail(const QString &caption, const QString &text)
{
    showMessage(this, {caption, text, MessageIcon::Error, MessageButtons::Ok});
}

// The main window's curve, as it is now; false (and the reason shown) without one.
bool AnimationWindow::readCurve()
{
    // The variant holds either the curve or the text that explains its absence. On failure curve_
    // keeps its earlier value.
    std::variant<AnimatedCurve, QString> curve = host_.animatedCurve();
    if (const QString *why = std::get_if<QString>(&curve)) {
        fail(title(), *why);
        return false;
    }
    curve_ = std::get<AnimatedCurve>(std::move(curve));
    return true;
}

bool AnimationWindow::readFrames()
{
    // Both are cleared first, so at most one is set afterwards and none after a failure;
    // frameCount() is then 0.
    sweep_.reset();
    flight_.reset();
    if (what_ == Animates::S) {
        try {
            sweep_ = Sweep{ParseReal(from_->text().toStdString(), format_),
                           ParseReal(to_->text().toStdString(), format_), frames_->value()};
        } catch (const ConversionError &error) {
            fail(title(), QString::fromUtf8(error.what()));
        }
        return sweep_.has_value();
    }
    const std::optional<CurveView> from = ParseViewText(from_->text().toStdString());
    const std::optional<CurveView> to = ParseViewText(to_->text().toStdString());
    if (!from || !to) {
        fail(title(), QStringLiteral("A flight goes from one view to another, each X,Y,SCALE: "
                                     "numbers written with a point, the scale above 0."));
        return false;
    }
    // The check below uses the size and N in curve_, which is why readCurve() has to come first.
    const ViewFlight flight{*from, *to, frames_->value()};
    // Every frame's view is drawn exactly, as the renderer's are, or none is.
    if (const auto inexact =
            flight.inexactFrame(curve_.size.width(), curve_.size.height(), curve_.N)) {
        // Frame indices start at 0 but are shown from 1: index 0 is reported as "Frame 1".
        fail(title(), QStringLiteral("Frame %1: %2")
                          .arg(inexact->first + 1)
                          .arg(QString::fromStdString(inexact->second)));
        return false;
    }
    flight_ = flight;
    return true;
}

std::int32_t AnimationWindow::frameCount() const
{
    // 0 means that no frames have been read successfully.
    return sweep_ ? sweep_->frames : flight_ ? flight_->frames : 0;
}

FrameRequest AnimationWindow::requestOf(std::int32_t index) const
{
    // A flight keeps S and changes the view, so the mapping is worked out from each frame's view.
    // A sweep changes S and asks the host for the mapping every time, which lets a gesture made
    // during play take effect. Both use the size read with the curve, so the frames of a run share
    // one size. One of flight_ and sweep_ must be set.
    if (flight_) {
        const CurveView view = flight_->view(index);
        return {index,
                curve_.S,
                curve_.N,
                MappingOf(view, curve_.size.width(), curve_.size.height()),
                curve_.size,
                host_.measuresFrames(),
                host_.frameStyle(),
                view};
    }
    return {index,       sweep_->S(index),       curve_.N,          host_.frameMapping(),
            curve_.size, host_.measuresFrames(), host_.frameStyle()};
}

// The frame after index as the animation plays; -1 at the end of a run that does not loop.
std::int32_t AnimationWindow::following(std::int32_t index)
{
    // Back and forth turns round at the ends without repeating them: 4 frames run 0 1 2 3 2 1 0,
    // and looping goes on with 1. Without Loop the run is over on coming back to 0. The call
    // changes direction_, so it must be made once for each frame that follows.
    const std::int32_t last = frameCount() - 1;
    if (bounce_->isChecked()) {
        if ((direction_ > 0 && index == last) || (direction_ < 0 && index == 0)) {
            if (!loop_->isChecked() && direction_ < 0)
                return -1;
            direction_ = -direction_;
        }
        return index + direction_;
    }
    // With the box unticked during a backward run, play goes forward again from the frame reached.
    direction_ = 1;
    if (index < last)
        return index + 1;
    return loop_->isChecked() ? 0 : -1;
}

void AnimationWindow::playOrPause()
{
    if (playing())
        return pause();
    // The fields are read again at every start, so resuming uses their present contents.
    if (!readCurve() || !readFrames())
        return;
    // A run that has ended starts again from its first frame.
    if (ended_ || current_ < 0 || current_ >= frameCount()) {
        current_ = 0;
        direction_ = 1;
    }
    ended_ = false;
    emit started();
    host_.animationStarted();
    mode_ = Mode::Playing;
    // Resuming draws the current frame once more rather than the next, so it picks up the present
    // mapping and style.
    ahead_.start(requestOf(current_));
    // Each stage remembers the direction its frame was reached in: the one being drawn, the one
    // waiting and the one shown. Drawing ahead may already have turned direction_ round.
    aheadDirection_ = shownDirection_ = direction_;
    clock_.start();
    // Due at 0 ms, the first frame is shown as soon as it is drawn.
    dueMs_ = 0;
    timer_.start(StepPollMs);
    updateControls();
}

// Looks whether the frame drawn is there and due. A frame not ready yet is waited for: the
// animation slows down rather than queueing. As soon as a frame is drawn, the worker goes on
// to the one after it while it waits for its time, so that frames come as fast as they draw.
void AnimationWindow::tick()
{
    // A finished frame is left with the worker until the waiting place is free, so at most one
    // frame waits while one more is drawn.
    if (!waiting_ && ahead_.ready()) {
        waiting_ = ahead_.take();
        waitingDirection_ = aheadDirection_;
        // Stays -1 for a step or a failed frame, so nothing is drawn after those.
        next_ = -1;
        if (mode_ == Mode::Playing && waiting_->error.isEmpty()) {
            next_ = following(waiting_->index);
            aheadDirection_ = direction_;
            if (next_ >= 0)
                ahead_.start(requestOf(next_));
        }
    }
    if (!waiting_)
        return;
    if (mode_ == Mode::Playing) {
        const qint64 now = clock_.elapsed();
        if (now < dueMs_)
            return;
        // Due times follow each other by the interval, so that the rate is the one asked for;
        // a frame more than an interval late starts the count afresh.
        const qint64 interval = 1000 / fps_->value();
        // At 25 frames a second the interval is 40 ms. A frame due at 80 and shown at 85 makes the
        // next due at 120, not 125. Shown at 130 instead, 120 has already passed, so the next is
        // due at 170 and no burst follows to catch up.
        dueMs_ += interval;
        if (dueMs_ <= now)
            dueMs_ = now + interval;
    }
    // Taking the frame out frees the waiting place for the next one, and the copy outlives the
    // reset in pause().
    const AnimationFrame frame = *std::exchange(waiting_, std::nullopt);
    shownDirection_ = waitingDirection_;
    showFrame(frame);
    // A step has only its one frame to show. A failed frame is still passed to the host, with its
    // error, before the animation pauses.
    if (mode_ == Mode::Stepping || !frame.error.isEmpty())
        return pause();
    // next_ still belongs to the frame just shown, since no other could be taken while that one
    // waited. Setting ended_ makes the next Play start from the first frame.
    if (next_ < 0) {
        ended_ = true;
        return pause();
    }
}

void AnimationWindow::showFrame(const AnimationFrame &frame)
{
    // From here on current_ is the frame on screen, from which pausing, resuming and stepping go
    // on.
    current_ = frame.index;
    status_->setText((frame.view ? QStringLiteral("Frame %1 of %2: view %3")
                                 : QStringLiteral("Frame %1 of %2: S = %3"))
                         .arg(frame.index + 1)
                         .arg(frameCount())
                         .arg(QString::fromStdString(frame.view ? ViewText(*frame.view)
                                                                : roundTripText(frame.S))));
    host_.showFrame(frame);
}

void AnimationWindow::stop()
{
    timer_.stop();
    ahead_.cancel();
    waiting_.reset();
    // Undoes a turn made only for frames drawn ahead. With 4 frames, frame 2 shown and 3 waiting,
    // direction_ is already -1; restoring +1 makes play go on to 3.
    direction_ = shownDirection_;
    // The mode is changed before the host hears of it, and the host is told only if something was
    // running, so stopping twice does no harm.
    const Mode was = std::exchange(mode_, Mode::Still);
    updateControls();
    if (was != Mode::Still)
        host_.animationStopped();
}

void AnimationWindow::pause()
{
    timer_.stop();
    ahead_.cancel();
    // The frames drawn ahead are dropped: playing again goes on from the frame shown.
    waiting_.reset();
    direction_ = shownDirection_;
    mode_ = Mode::Still;
    updateControls();
    // A sweep reports the S of the current frame, a flight the S it keeps throughout. Unlike
    // stop(), this lets the host update its S field.
    if (frameCount() > 0 && current_ >= 0) // a frame is on screen
        host_.animationPaused(sweep_ ? sweep_->S(current_) : curve_.S);
    else
        host_.animationStopped();
}

// One frame on or back, drawn on the worker; a step asked while one is drawn replaces it.
void AnimationWindow::showStep(int by)
{
    // Reading the fields may open a message box, whose event loop would let tick() run while the
    // frames are being replaced.
    if (mode_ == Mode::Playing)
        timer_.stop();
    if (!readCurve() || !readFrames())
        return;
    // With no current frame, a step forward lands on the first and a step back on the last: of 100
    // frames, -1 + 1 is 0 and 100 - 1 is 99. The clamp makes a step beyond either end draw that
    // end again.
    const std::int32_t from = current_ >= 0 ? current_ : by > 0 ? -1 : frameCount();
    // Set when the step is asked for, not when it is shown, so three quick steps from frame 5
    // reach 8 even if 6 and 7 never appear.
    current_ = std::clamp(from + by, 0, frameCount() - 1);
    ended_ = false;
    emit started();
    host_.animationStarted();
    mode_ = Mode::Stepping;
    updateControls();
    // Drops a frame that was drawn but not yet shown, or it would appear in place of the one asked
    // for.
    waiting_.reset();
    ahead_.start(requestOf(current_));
    aheadDirection_ = shownDirection_ = direction_;
    timer_.start(StepPollMs);
}

void AnimationWindow::stepForward()
{
    showStep(1);
}

void AnimationWindow::stepBack()
{
    showStep(-1);
}

void AnimationWindow::hideEvent(QHideEvent *event)
{
    // A save in the background is not touched by this.
    stop(); // closed, the window takes its animation with it
    QDialog::hideEvent(event);
}

// Numbered PNG files for the frames beside the name chosen: NAME-0000.png on, with as many
// digits as the last frame needs, at least four.
FrameFileName AnimationWindow::frameFilesOf(const QString &name) const
{
    // The complete base name keeps inner dots: "a.b.png" becomes "a.b-0000.png". The suffix stays
    // as typed, upper case included.
    const QFileInfo chosen(name);
    const QString base = chosen.dir().filePath(chosen.completeBaseName() + QStringLiteral("-"));
    // The last index is one below the count, so 10000 frames still fit four digits (9999) and
    // 10001 need five.
    return {nativeFileName(base), "." + nativeFileName(chosen.suffix()),
            std::max(4, int(std::to_string(frameCount() - 1).size())), true};
}

void AnimationWindow::saveAnimation()
{
    // While a save runs, the same button cancels it. The controls change back in saveFinished(),
    // not here.
    if (render_.running())
        return render_.cancel();
    stop();
    // Unusable fields are reported before the user is asked for a file name.
    if (!readCurve() || !readFrames())
        return;
    const QString name = chooseSaveFile(
        this, {QStringLiteral("Save Animation"),
               QDir(saveFolder())
                   .filePath(what_ == Animates::View ? QStringLiteral("flight.gif")
                                                     : QStringLiteral("curlicue.gif")),
               QStringLiteral("GIF animations (*.gif);;PNG pictures, a numbered file a frame "
                              "(*.png)"),
               QStringLiteral("gif")});
    if (name.isEmpty())
        return;
    // The frames as volutra-render --sweep or --sweep-view draws them: a sweep with the
    // picture's own mapping, a flight with the picture's S in each frame's view.
    RenderOptions options;
    options.sweep = sweep_;
    options.flight = flight_;
    // S is passed as text in the user's number format, the format that is also given to
    // render_.start().
    if (flight_)
        options.s = WithDecimalSeparator(roundTripText(curve_.S), format_);
    else
        options.mapping = curve_.mapping;
    options.fps = fps_->value();
    options.points = curve_.pointsText;
    options.length = curve_.lengthText;
    options.width = curve_.size.width();
    options.height = curve_.size.height();
    options.style = host_.frameStyle();
    options.output = nativeFileName(name);
    options.outputKind = OutputKind::Gif;
    // Only a png suffix, in either case, asks for numbered files; any other name is written as a
    // GIF.
    if (QFileInfo(name).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) {
        options.outputKind = OutputKind::Png;
        options.frameFiles = frameFilesOf(name);
        // The chosen name itself is not among the files written, so the numbered ones are counted
        // here and a single question covers them all. Any answer but Yes leaves before anything
        // has been started or written.
        std::int32_t taken = 0;
        for (std::int32_t frame = 0; frame < frameCount(); ++frame)
            taken += QFileInfo::exists(QString::fromStdString((*options.frameFiles)(frame)));
        if (taken > 0
            && showMessage(this, {QStringLiteral("Save Animation"),
                                  QStringLiteral("%1 of the %2 frames' files, from \"%3\", already "
                                                 "exist. Do you want to replace them?")
                                      .arg(taken)
                                      .arg(frameCount())
                                      .arg(QDir::toNativeSeparators(
                                          QString::fromStdString((*options.frameFiles)(0)))),
                                  MessageIcon::Question, MessageButtons::YesNo})
                   != MessageAnswer::Yes)
            return;
    }
    options.failWithoutReader = true;
    // Kept until the save ends, when saveFinished() takes the folder from it.
    savingTo_ = name;
    // Must come before updateControls(), which asks render_ whether it is running to choose the
    // button's text and show the bar.
    render_.start(options, format_);
    host_.savingChanged(true);
    saving_->setValue(0);
    updateControls();
    savingShown_.start(100);
}

// The buttons' texts and the saving bar, from what runs: the one place they are set.
void AnimationWindow::updateControls()
{
    // Stepping reads "Play" as well, since only playing can be paused. Call this after every
    // change of mode_ and whenever a save starts or ends.
    play_->setText(mode_ == Mode::Playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    save_->setText(render_.running() ? QStringLiteral("Cancel Save") : SaveText);
    saving_->setVisible(render_.running());
}

void AnimationWindow::showSaving()
{
    // A fraction of 0.257 shows as 25: the bar counts whole percents, rounded down.
    saving_->setValue(int(render_.progress().fraction() * 100));
}

void AnimationWindow::saveFinished(BackgroundRender::End end, const QString &error)
{
    // The host and the controls are brought up to date first, because the error box below waits
    // for an answer. A save that ended in neither failure nor success gets no message, and the
    // folder is remembered only after success.
    host_.savingChanged(false);
    savingShown_.stop();
    updateControls();
    if (end == BackgroundRender::End::Failed)
        fail(QStringLiteral("Save Animation"), error);
    else if (end == BackgroundRender::End::Done)
        rememberSaveFolder(savingTo_);
}
