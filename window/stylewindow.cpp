/*
 * Edits one style::Style value through a non-modal dialog. Each control's handler copies style_,
 * alters the part it stands for and passes the copy to change(), which stores it, refreshes the
 * controls and emits styleChanged, but only when the copy differs. A style from outside comes in
 * through setStyle(), which refreshes the controls without emitting. showStyle() is the one way
 * from style_ back to the controls, and it blocks their signals so that a refresh is not taken for
 * an edit.
 */
#include "window/stylewindow.h"

#include "window/gradientstrip.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int StripHeight = 16;
// A gradient of one's own starts from the map chosen before, at this many stops.
constexpr std::size_t StartingStops = 5;

// The colormap list: None, the maps, and a gradient of one's own last.
int ownGradientItem()
{
    // Index 0 is None and row k of the names sits at k + 1, so with 4 maps the items 1 to 4 are
    // maps and 5 is the gradient.
    return int(style::ColormapNames().size()) + 1;
}

QColor colourOf(style::Rgb rgb)
{
    return QColor(style::RedOf(rgb), style::GreenOf(rgb), style::BlueOf(rgb));
}

QIcon swatch(style::Rgb rgb, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(colourOf(rgb));
    // The one-pixel outline reaches one pixel beyond the given width and height, hence size - 1.
    // The temporary painter ends with this statement, before the pixmap is copied into the icon.
    QPainter(&pixmap).drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

// The colormap's colours from its low end to its high, as many times as it cycles.
QPixmap stripOf(const style::Colormap &colormap, int width)
{
    const std::array<style::Rgb, 256> colours = style::ColormapColours(colormap);
    // A width of 0 would make a null image, so there is at least one column.
    QImage strip(std::max(width, 1), StripHeight, QImage::Format_RGB32);
    for (int x = 0; x < strip.width(); ++x) {
        // Runs from 0 at the first column to exactly 1 at the last: at width 256, x = 255 gives
        // 255 / 255. A single column takes 0 instead of dividing by zero.
        const double along = strip.width() > 1 ? double(x) / (strip.width() - 1) : 0;
        // The position, scaled by 255 and rounded, picks one of the 256 table entries. The top
        // byte is set because Format_RGB32 expects 0xFF there.
        const QRgb colour = 0xFF000000u
                            | colours[std::size_t(style::Nearest(
                                style::CyclePosition(along, colormap.cycles) * 255))];
        for (int y = 0; y < StripHeight; ++y)
            strip.setPixel(x, y, colour);
    }
    return QPixmap::fromImage(strip);
}

} // namespace

// The ranges and list items are set before any handler is connected, so filling the boxes, which
// itself changes their values and indexes, cannot reach change().
StyleWindow::StyleWindow(QWidget *parent)
    : QDialog(parent), colour_(new QPushButton(this)), background_(new QPushButton(this)),
      transparent_(new QCheckBox(QStringLiteral("None (transparent)"), this)),
      width_(new QDoubleSpinBox(this)), colormap_(new QComboBox(this)),
      reversed_(new QCheckBox(QStringLiteral("Reversed"), this)), cycles_(new QSpinBox(this)),
      strip_(new QLabel(this)), gradient_(new GradientStrip(this)), density_(new QComboBox(this))
{
    setObjectName(QStringLiteral("fStyle"));
    setWindowTitle(QStringLiteral("Style"));
    setModal(false);
    colour_->setObjectName(QStringLiteral("btColor"));
    background_->setObjectName(QStringLiteral("btBackground"));
    transparent_->setObjectName(QStringLiteral("cbTransparent"));
    width_->setObjectName(QStringLiteral("edWidth"));
    width_->setRange(style::MinimumWidth, style::MaximumWidth);
    width_->setSingleStep(0.25);
    width_->setDecimals(2);
    width_->setSuffix(QStringLiteral(" px"));
    colormap_->setObjectName(QStringLiteral("cobColormap"));
    colormap_->addItem(QStringLiteral("None")); // item k + 1 is the map of row k
    for (const std::string &name : style::ColormapNames())
        colormap_->addItem(QString::fromStdString(name));
    colormap_->addItem(QStringLiteral("Your own\u2026"));
    reversed_->setObjectName(QStringLiteral("cbReversed"));
    cycles_->setObjectName(QStringLiteral("edCycles"));
    cycles_->setRange(1, style::MaximumCycles);
    cycles_->setPrefix(QStringLiteral("cycles: "));
    strip_->setObjectName(QStringLiteral("lbColormap"));
    strip_->setMinimumHeight(StripHeight);
    density_->setObjectName(QStringLiteral("cobDensity"));
    density_->addItem(QStringLiteral("None"));
    for (const auto &entry : style::DensityScales()) // after "None"
        density_->addItem(QString::fromLatin1(entry.label));

    auto *backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(background_);
    backgroundRow->addWidget(transparent_);
    auto *colormapRow = new QHBoxLayout;
    colormapRow->addWidget(colormap_);
    colormapRow->addWidget(reversed_);
    colormapRow->addWidget(cycles_);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Lines:"), colour_);
    form->addRow(QStringLiteral("Width:"), width_);
    form->addRow(QStringLiteral("Background:"), backgroundRow);
    form->addRow(QStringLiteral("Colour along the curve:"), colormapRow);
    form->addRow(QString(), strip_);
    form->addRow(QString(), gradient_);
    form->addRow(QStringLiteral("Density shading:"), density_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button with the reset role triggers neither accepted nor rejected, so it needs its own
    // clicked connection below and leaves the window open.
    QPushButton *plain = buttons->addButton(QStringLiteral("Default"), QDialogButtonBox::ResetRole);
    plain->setObjectName(QStringLiteral("btDefault"));
    plain->setToolTip(QStringLiteral("The plain picture: one-bit red lines on white"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Close has the reject role. Hiding keeps the window and its style for the next time it is
    // shown.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    connect(plain, &QPushButton::clicked, this, [this] { change(style::Style{}); });
    connect(colour_, &QPushButton::clicked, this, [this] { chooseColour(false); });
    connect(background_, &QPushButton::clicked, this, [this] { chooseColour(true); });
    connect(transparent_, &QCheckBox::toggled, this, [this](bool none) {
        style::Style changed = style_;
        // Unticking the box starts again from white; the colour that was there before the tick is
        // not kept.
        changed.background = none ? std::nullopt : std::optional<style::Rgb>(0xFFFFFF);
        change(changed);
    });
    connect(width_, &QDoubleSpinBox::valueChanged, this, [this](double width) {
        style::Style changed = style_;
        changed.width = width;
        change(changed);
    });
    connect(colormap_, &QComboBox::currentIndexChanged, this, [this](int index) {
        style::Style changed = style_;
        // Qt reports -1 when a combo box has no current item; that counts as None too.
        if (index <= 0) {
            changed.colormap.reset();
        } else {
            // Starting from the present colormap carries its reversal and cycles over to the newly
            // chosen map. After None they start from the defaults.
            style::Colormap colormap = style_.colormap.value_or(style::Colormap{});
            if (index == ownGradientItem()) {
                // From the map shown before, forwards: the Reversed box still turns it.
                if (colormap.stops.empty()) {
                    colormap.stops = style::StopsOf(colormap, StartingStops);
                    colormap.map = 0; // as a gradient's text reads back
                }
            } else {
                colormap.map = index - 1;
                // Stops left behind would win over the map: showStyle() reads any non-empty stops
                // as the user's own gradient and would put the list back on that item.
                colormap.stops.clear();
            }
            changed.colormap = colormap;
        }
        change(changed);
    });
    connect(gradient_, &GradientStrip::stopsChanged, this,
            [this](const std::vector<style::ColourStop> &stops) {
                style::Style changed = style_;
                // Without a colormap there is nowhere to put the stops; the copy then equals
                // style_ and change() does nothing. The Reversed and cycles handlers rely on the
                // same.
                if (changed.colormap)
                    changed.colormap->stops = stops;
                change(changed);
            });
    connect(reversed_, &QCheckBox::toggled, this, [this](bool reversed) {
        style::Style changed = style_;
        if (changed.colormap)
            changed.colormap->reversed = reversed;
        change(changed);
    });
    connect(cycles_, &QSpinBox::valueChanged, this, [this](int cycles) {
        style::Style changed = style_;
        if (changed.colormap)
            changed.colormap->cycles = cycles;
        change(changed);
    });
    connect(density_, &QComboBox::currentIndexChanged, this, [this](int index) {
        style::Style changed = style_;
        if (index <= 0)
            changed.density.reset();
        else
            changed.density = style::DensityScales()[std::size_t(index - 1)].scale;
        change(changed);
    });
    showStyle();
}

// Emits nothing, so a receiver of styleChanged may call it with the style it was given without
// starting a loop.
void StyleWindow::setStyle(const style::Style &style)
{
    style_ = style;
    showStyle();
}

// An equal style ends here, which keeps a control that reports the value already held from causing
// another redraw. style_ is stored before the signal goes out, so a receiver that reads style()
// gets the new value.
void StyleWindow::change(const style::Style &style)
{
    if (style == style_)
        return;
    style_ = style;
    showStyle();
    emit styleChanged(style_);
}

void StyleWindow::chooseColour(bool background)
{
    const style::Rgb now = background ? style_.background.value_or(0xFFFFFF) : style_.colour;
    const QColor chosen = QColorDialog::getColor(
        colourOf(now), this, background ? QStringLiteral("Background") : QStringLiteral("Lines"));
    // Cancelling the dialog returns an invalid colour, and the style stays as it was.
    if (!chosen.isValid())
        return;
    // Copied only now because the colour dialog runs its own event loop: setStyle() may have
    // replaced style_ while it was open, and an earlier copy would undo that.
    style::Style changed = style_;
    const style::Rgb rgb = style::RgbOf(chosen.red(), chosen.green(), chosen.blue());
    if (background)
        changed.background = rgb;
    else
        changed.colour = rgb;
    change(changed);
}

void StyleWindow::showStyle()
{
    // Held until the function returns. Without them a control could write its own rounding back
    // into the style: a width of 1.333 shows as 1.33 in the two-decimal box, while style_ keeps
    // 1.333 until the user edits the width.
    const QSignalBlocker blocks[] = {QSignalBlocker(transparent_), QSignalBlocker(width_),
                                     QSignalBlocker(colormap_),    QSignalBlocker(reversed_),
                                     QSignalBlocker(cycles_),      QSignalBlocker(density_)};
    const int icon = fontMetrics().height();
    colour_->setIcon(swatch(style_.colour, icon));
    colour_->setText(QString::fromStdString(style::ColourText(style_.colour)));
    background_->setIcon(swatch(style_.background.value_or(0xFFFFFF), icon));
    background_->setText(
        QString::fromStdString(style::ColourText(style_.background.value_or(0xFFFFFF))));
    transparent_->setChecked(!style_.background);
    width_->setValue(style_.width);
    // Stops take precedence over the map number. With 4 maps, map 2 without stops selects item 3,
    // and any stops select item 5.
    colormap_->setCurrentIndex(!style_.colormap                  ? 0
                               : !style_.colormap->stops.empty() ? ownGradientItem()
                                                                 : style_.colormap->map + 1);
    reversed_->setChecked(style_.colormap && style_.colormap->reversed);
    cycles_->setValue(style_.colormap ? style_.colormap->cycles : 1);
    // Starts at None and moves only on a match, so a density equal to none of the listed scales
    // shows as None while style_ still holds it.
    density_->setCurrentIndex(0);
    for (std::size_t i = 0; i < style::DensityScales().size(); ++i)
        if (style_.density == style::DensityScales()[i].scale)
            density_->setCurrentIndex(int(i) + 1);
    // What the style uses: the lines' colour only without a colormap, the map's options with
    // one.
    colour_->setEnabled(!style_.colormap);
    background_->setEnabled(style_.background.has_value());
    reversed_->setEnabled(style_.colormap.has_value());
    cycles_->setEnabled(style_.colormap.has_value());
    const bool own = style_.colormap && !style_.colormap->stops.empty();
    // At most one of the two is visible: the strip for a named map, the editable gradient for the
    // user's own, neither for None.
    strip_->setVisible(style_.colormap && !own);
    gradient_->setVisible(own);
    if (own)
        gradient_->setStops(style_.colormap->stops);
    else if (style_.colormap)
        strip_->setPixmap(stripOf(*style_.colormap, std::max(strip_->width(), 256)));
}
