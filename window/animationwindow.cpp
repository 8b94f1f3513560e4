#include "animationwindow.h"

#include "dialogs.h"
#include "picturefile.h"
#include "renderer.h"
#include "statsreport.h"
#include "tfcurlicue.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <stdexcept>

using namespace curlicue;

namespace {
constexpr int MaximumFrames = 100000;
} // namespace

AnimationWindow::AnimationWindow(TfCurlicue *main, const NumberFormat &format)
    : QDialog(main), main_(main), format_(format), from_(new QLineEdit(this)),
      to_(new QLineEdit(this)), frames_(new QSpinBox(this)), fps_(new QSpinBox(this)),
      loop_(new QCheckBox(QStringLiteral("Loop"), this)),
      bounce_(new QCheckBox(QStringLiteral("Back and forth"), this)),
      play_(new QPushButton(QStringLiteral("Play"), this)), duration_(new QLabel(this)),
      status_(new QLabel(this))
{
    setObjectName(QStringLiteral("fAnimation"));
    setWindowTitle(QStringLiteral("Animate S"));
    setModal(false);
    from_->setObjectName(QStringLiteral("edFrom"));
    to_->setObjectName(QStringLiteral("edTo"));
    frames_->setObjectName(QStringLiteral("edFrames"));
    fps_->setObjectName(QStringLiteral("edFps"));
    loop_->setObjectName(QStringLiteral("cbLoop"));
    bounce_->setObjectName(QStringLiteral("cbBounce"));
    play_->setObjectName(QStringLiteral("btPlay"));
    status_->setObjectName(QStringLiteral("lbFrame"));
    // A slow unfurling of e's curve to start from.
    from_->setText(QString::fromStdString(WithDecimalSeparator("2.7", format)));
    to_->setText(QString::fromStdString(WithDecimalSeparator("2.72", format)));
    frames_->setRange(2, MaximumFrames);
    frames_->setValue(100);
    fps_->setRange(1, 100);
    fps_->setValue(25);
    loop_->setChecked(true);
    auto *back = new QPushButton(QStringLiteral("\u25C0 Frame"), this);
    auto *forward = new QPushButton(QStringLiteral("Frame \u25B6"), this);
    auto *save = new QPushButton(QStringLiteral("Save Animation\u2026"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    back->setObjectName(QStringLiteral("btBack"));
    forward->setObjectName(QStringLiteral("btForward"));
    save->setObjectName(QStringLiteral("btSaveAnimation"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("From S"), from_);
    form->addRow(QStringLiteral("To S"), to_);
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
    closing->addWidget(save);
    closing->addStretch();
    closing->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addLayout(closing);

    const auto showDuration = [this] {
        duration_->setText(
            QStringLiteral("%1 s a run").arg(double(frames_->value()) / fps_->value(), 0, 'g', 4));
        timer_.setInterval(1000 / fps_->value());
    };
    showDuration();
    connect(frames_, &QSpinBox::valueChanged, this, showDuration);
    connect(fps_, &QSpinBox::valueChanged, this, showDuration);
    connect(play_, &QPushButton::clicked, this, &AnimationWindow::playOrPause);
    connect(back, &QPushButton::clicked, this, &AnimationWindow::stepBack);
    connect(forward, &QPushButton::clicked, this, &AnimationWindow::stepForward);
    connect(save, &QPushButton::clicked, this, &AnimationWindow::saveAnimation);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(&timer_, &QTimer::timeout, this, &AnimationWindow::tick);
    // The sweep's settings change what the frames are: the next run reads them again.
    for (QLineEdit *field : {from_, to_})
        connect(field, &QLineEdit::textEdited, this, [this] { setup_.reset(); });
    connect(frames_, &QSpinBox::valueChanged, this, [this] { setup_.reset(); });
}

// The sweep and the main window's curve; errors are shown as a Draw's are.
std::optional<AnimationSetup> AnimationWindow::readSetup()
{
    const auto fail = [this](const QString &text) {
        showMessage(this,
                    {QStringLiteral("Animate S"), text, MessageIcon::Error, MessageButtons::Ok});
        return std::nullopt;
    };
    if (!main_->hasShownPicture())
        return fail(QStringLiteral("Draw the curve first: the animation moves its S, with its "
                                   "points and its place in the picture."));
    AnimationSetup setup;
    try {
        setup.sweep.from = ParseReal(from_->text().toStdString(), format_);
        setup.sweep.to = ParseReal(to_->text().toStdString(), format_);
        setup.pointsText = main_->PointsText();
        setup.lengthText = main_->LengthText();
        if (setup.pointsText.empty())
            return fail(QString::fromUtf8(MissingPointsMessage));
        setup.N = ParseInt32(setup.pointsText);
    } catch (const ConversionError &error) {
        return fail(QString::fromUtf8(error.what()));
    }
    setup.sweep.frames = frames_->value();
    setup.mapping = main_->shownMapping();
    setup.size = QSize(main_->drawingArea().Width(), main_->drawingArea().Height());
    return setup;
}

FrameRequest AnimationWindow::requestOf(std::int32_t index) const
{
    return {index,           setup_->sweep.S(index), setup_->N,
            setup_->mapping, setup_->size,           main_->statisticsShown()};
}

// The frame after index as the animation plays; -1 at the end of a run that does not loop.
std::int32_t AnimationWindow::following(std::int32_t index)
{
    const std::int32_t last = setup_->sweep.frames - 1;
    if (bounce_->isChecked()) {
        if ((direction_ > 0 && index == last) || (direction_ < 0 && index == 0)) {
            if (!loop_->isChecked() && direction_ < 0)
                return -1;
            direction_ = -direction_;
        }
        return index + direction_;
    }
    direction_ = 1;
    if (index < last)
        return index + 1;
    return loop_->isChecked() ? 0 : -1;
}

void AnimationWindow::playOrPause()
{
    if (playing()) {
        pause();
        return;
    }
    if (!setup_) {
        setup_ = readSetup();
        if (!setup_)
            return;
        current_ = 0;
        direction_ = 1;
    }
    ahead_.start(requestOf(current_));
    timer_.start();
    play_->setText(QStringLiteral("Pause"));
}

void AnimationWindow::tick()
{
    // A frame not ready yet is waited for: the animation slows down rather than queueing.
    if (!ahead_.ready())
        return;
    const AnimationFrame frame = ahead_.take();
    showFrame(frame);
    if (!frame.error.isEmpty()) {
        pause();
        return;
    }
    const std::int32_t next = following(frame.index);
    if (next < 0) {
        pause();
        return;
    }
    ahead_.start(requestOf(next));
}

void AnimationWindow::showFrame(const AnimationFrame &frame)
{
    current_ = frame.index;
    status_->setText(QStringLiteral("Frame %1 of %2: S = %3")
                         .arg(frame.index + 1)
                         .arg(setup_->sweep.frames)
                         .arg(QString::fromStdString(roundTripText(frame.S))));
    main_->showAnimationFrame(frame, setup_->N, setup_->mapping);
}

void AnimationWindow::stop()
{
    timer_.stop();
    ahead_.cancel();
    play_->setText(QStringLiteral("Play"));
}

void AnimationWindow::pause()
{
    stop();
    if (setup_) // a run was set up: a frame is on screen
        main_->pauseAnimationAt(setup_->sweep.S(current_));
}

void AnimationWindow::showStep(int by)
{
    stop();
    if (!setup_) {
        setup_ = readSetup();
        if (!setup_)
            return;
        current_ = by > 0 ? -1 : setup_->sweep.frames;
    }
    const std::int32_t index = std::clamp(current_ + by, 0, setup_->sweep.frames - 1);
    showFrame(FrameAhead::draw(requestOf(index), nullptr));
    main_->pauseAnimationAt(setup_->sweep.S(index));
}

void AnimationWindow::stepForward()
{
    showStep(1);
}

void AnimationWindow::stepBack()
{
    showStep(-1);
}

void AnimationWindow::saveAnimation()
{
    stop();
    const std::optional<AnimationSetup> setup = readSetup();
    if (!setup)
        return;
    const QString chosen = askSaveFileName(
        this, {QStringLiteral("Save Animation"),
               QDir(TfCurlicue::saveFolder()).filePath(QStringLiteral("curlicue.gif")),
               QStringLiteral("GIF animations (*.gif)"), QStringLiteral("gif")});
    if (chosen.isEmpty())
        return;
    const QString name = withDefaultSuffix(chosen, QStringLiteral("gif"));
    // The frames as volutra-render --sweep draws them, with the picture's own mapping.
    RenderOptions options;
    options.sweep = setup->sweep;
    options.fps = fps_->value();
    options.points = setup->pointsText;
    options.length = setup->lengthText;
    options.width = setup->size.width();
    options.height = setup->size.height();
    options.mapping = setup->mapping;
    options.output = QFile::encodeName(name).toStdString();
    options.outputKind = OutputKind::Gif;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        struct Unseen final : Progress {
            void checkpoint() override {}
        } progress;
        RenderResult result = ::render(options, format_, progress);
        for (output::OutputFile &file : result.files)
            file.publish();
    } catch (const std::exception &error) {
        showMessage(this, {QStringLiteral("Save Animation"), QString::fromLocal8Bit(error.what()),
                           MessageIcon::Error, MessageButtons::Ok});
        return;
    }
}
