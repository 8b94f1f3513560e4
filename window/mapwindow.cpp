/*
 * Plots a measure against S and lets the mouse pick from the plot. MapPlotView draws the map it
 * holds and turns clicks, drags and hovering into signals; it lays the plot out anew from its
 * current size both to paint and to read the mouse, so columns and values of S agree after a
 * resize. MapWindow reads the fields, measures on a worker thread and gets the result back through
 * a queued call to finished(), which joins the thread and hands over the map. Whether worker_ is
 * joinable is the sole record of a measuring under way, so the controls are refreshed after each
 * start and each join.
 */
#include "window/mapwindow.h"

#include "core/failure.h"
#include "core/output/outputfile.h"
#include "engine/stats/statsreport.h"
#include "engine/threadstart.h"
#include "platform/nativefilename.h"
#include "widgets/dialogs.h"
#include "window/picturecommands.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace curlicue;

namespace {
// A move of 4 pixels is still a click; 5 starts a drag.
constexpr int DragPixels = 4; // a press that moves further is a drag, not a click
constexpr int StartingValues = 200;
const QString Title = QStringLiteral("Map of S");
} // namespace

MapPlotView::MapPlotView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("plMap"));
    // Without tracking, moves arrive only while a button is held, and hovering would show nothing.
    setMouseTracking(true);
    setMinimumSize(320, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
}

void MapPlotView::setMap(const MapOfS &map)
{
    // The view keeps a copy, which hovering, clicks and saving read until the next map replaces
    // it.
    map_ = map;
    update();
}

QImage MapPlotView::picture() const
{
    QImage image(size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled first. The picture shares paint() with
    // the screen but not the shading of a drag, which paintEvent adds by itself.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    return image;
}

void MapPlotView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paint(painter);
    // The smaller column comes first so that a drag to the left works too: pressed at 200 and
    // dragged to 120, it shades 120 to 200. The colour is translucent, so the curve shows through.
    if (pressedAt_ && draggedTo_) // the range a drag maps
        painter.fillRect(QRect(QPoint(std::min(*pressedAt_, *draggedTo_), 0),
                               QPoint(std::max(*pressedAt_, *draggedTo_), height())),
                         QColor(31, 119, 180, 60));
}

// The plot as the core lays it out, so that it is the SVG's.
void MapPlotView::paint(QPainter &painter) const
{
    const MapPlot plot = PlotOf(map_, width(), height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xe0, 0xe0, 0xe0));
    // The order is that of the layers: grid lines first, then the frame and the texts, and the
    // curve on top.
    for (const PlotTick &tick : plot.xTicks)
        painter.drawLine(QPointF(tick.at, plot.top), QPointF(tick.at, plot.bottom));
    for (const PlotTick &tick : plot.yTicks)
        painter.drawLine(QPointF(plot.left, tick.at), QPointF(plot.right, tick.at));
    painter.setPen(Qt::black);
    painter.drawRect(QRectF(QPointF(plot.left, plot.top), QPointF(plot.right, plot.bottom)));
    const QFontMetrics metrics = painter.fontMetrics();
    for (const PlotTick &tick : plot.xTicks) {
        const QString label = QString::fromStdString(tick.label);
        // drawText takes the baseline, so the ascent is added to put the top of the label 4 pixels
        // below the frame; half the width taken off centres it on its tick.
        painter.drawText(QPointF(tick.at - metrics.horizontalAdvance(label) / 2.0,
                                 plot.bottom + 4 + metrics.ascent()),
                         label);
    }
    for (const PlotTick &tick : plot.yTicks) {
        const QString label = QString::fromStdString(tick.label);
        // The label ends 4 pixels left of the frame, and half the ascent lowers the baseline so
        // that the digits sit about level with the tick.
        painter.drawText(QPointF(plot.left - 4 - metrics.horizontalAdvance(label),
                                 tick.at + metrics.ascent() / 2.0),
                         label);
    }
    const QString xTitle = QString::fromStdString(plot.xTitle);
    painter.drawText(QPointF((plot.left + plot.right) / 2 - metrics.horizontalAdvance(xTitle) / 2.0,
                             plot.bottom + 22 + metrics.ascent()),
                     xTitle);
    // After the turn the text's x axis points up the window, so starting half a width back centres
    // the title on the plot's height. The restore is needed: without it the curve below would be
    // drawn turned and shifted.
    painter.save();
    painter.translate(14, (plot.top + plot.bottom) / 2);
    painter.rotate(-90);
    const QString yTitle = QString::fromStdString(plot.yTitle);
    painter.drawText(QPointF(-metrics.horizontalAdvance(yTitle) / 2.0, 0), yTitle);
    painter.restore();
    painter.setPen(QPen(QColor(0xd6, 0x27, 0x28), 1.5));
    // Each run is a path of its own, so a gap stays between the end of one and the start of the
    // next.
    for (const auto &run : plot.runs) {
        QPainterPath path;
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (i == 0)
                path.moveTo(run[i].first, run[i].second);
            else
                path.lineTo(run[i].first, run[i].second);
        }
        painter.drawPath(path);
    }
}

// Only the column counts, not the height of the curve, and a cursor beside the frame gets the
// sample nearest to it. Distances are in pixels; on a tie the earlier sample stays, so with
// samples at 100 and 110, 105 gives the one at 100.
std::optional<std::size_t> MapPlotView::sampleAt(double x) const
{
    if (map_.S.empty())
        return std::nullopt;
    const MapPlot plot = PlotOf(map_, width(), height());
    std::optional<std::size_t> nearest;
    double best = 0;
    for (std::size_t i = 0; i < map_.S.size(); ++i) {
        const double distance = std::abs(plot.x(map_.S[i]) - x);
        if (!nearest || distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void MapPlotView::mousePressEvent(QMouseEvent *event)
{
    // With no map a press is not recorded, so neither a click nor a drag can follow from it.
    if (event->button() == Qt::LeftButton && !map_.S.empty())
        pressedAt_ = int(event->position().x());
}

void MapPlotView::mouseMoveEvent(QMouseEvent *event)
{
    const int x = int(event->position().x());
    // Once begun, a drag stays one even if it comes back near the press: from 200 to 206 and back
    // to 202 it ends as 200 to 202, not as a click.
    if (pressedAt_ && (draggedTo_ || std::abs(x - *pressedAt_) > DragPixels)) {
        draggedTo_ = x;
        update();
    }
    emit hovered(sampleAt(x));
}

void MapPlotView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressedAt_)
        return;
    // Both columns are cleared before a signal goes out, so the shading goes and the next press
    // starts afresh whatever the receiver does.
    const int from = *std::exchange(pressedAt_, std::nullopt);
    const std::optional<int> to = std::exchange(draggedTo_, std::nullopt);
    update();
    if (to) {
        const MapPlot plot = PlotOf(map_, width(), height());
        // Ordered, so the range runs upwards whichever way the drag went. A drag that returns to
        // its first column gives equal ends and sends nothing, not even a click.
        const double a = plot.sAt(std::min(from, *to)), b = plot.sAt(std::max(from, *to));
        if (b > a)
            emit rangeChosen(a, b);
    } else if (const std::optional<std::size_t> sample = sampleAt(from)) {
        // A click sends the S of the nearest sample, a value really measured, rather than the S
        // under the cursor.
        emit sChosen(map_.S[*sample]);
    }
}

void MapPlotView::leaveEvent(QEvent *event)
{
    // No sample tells the window to blank its reading.
    emit hovered(std::nullopt);
    QWidget::leaveEvent(event);
}

MapWindow::MapWindow(const NumberFormat &format, QWidget *parent)
    : QDialog(parent), format_(format), from_(new QLineEdit(this)), to_(new QLineEdit(this)),
      points_(new QLineEdit(this)), values_(new QSpinBox(this)), measure_(new QComboBox(this)),
      compute_(new QPushButton(QStringLiteral("Map"), this)),
      save_(new QPushButton(QStringLiteral("Save Plot\u2026"), this)),
      progressBar_(new QProgressBar(this)), at_(new QLabel(this)), plot_(new MapPlotView(this))
{
    setObjectName(QStringLiteral("fMapOfS"));
    setWindowTitle(Title);
    setModal(false);
    from_->setObjectName(QStringLiteral("edFrom"));
    to_->setObjectName(QStringLiteral("edTo"));
    points_->setObjectName(QStringLiteral("edPoints"));
    values_->setObjectName(QStringLiteral("edValues"));
    measure_->setObjectName(QStringLiteral("cobMeasure"));
    compute_->setObjectName(QStringLiteral("btMap"));
    save_->setObjectName(QStringLiteral("btSavePlot"));
    progressBar_->setObjectName(QStringLiteral("pbMapping"));
    at_->setObjectName(QStringLiteral("lbAt"));
    // Around 1/2, where the hottest curves are.
    from_->setText(QString::fromStdString(WithDecimalSeparator("0.49", format)));
    to_->setText(QString::fromStdString(WithDecimalSeparator("0.51", format)));
    values_->setRange(FewestFrames, LargestAnimation);
    values_->setValue(StartingValues);
    // The entries stand in the order of MapMeasures(), because computeOrCancel uses the chosen
    // index to look the measure up there.
    for (const MapMeasureEntry &entry : MapMeasures())
        measure_->addItem(QString::fromLatin1(entry.label));
    progressBar_->setRange(0, 100);
    // The hidden bar keeps its place, so the buttons do not shift when a measuring starts or ends.
    QSizePolicy keepRoom = progressBar_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    progressBar_->setSizePolicy(keepRoom);
    // A space instead of no text keeps the label one line high, so the plot does not change size
    // as the reading comes and goes.
    at_->setText(QStringLiteral(" "));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("From S"), from_);
    form->addRow(QStringLiteral("To S"), to_);
    form->addRow(QStringLiteral("Values of S"), values_);
    form->addRow(QStringLiteral("Curve points"), points_);
    form->addRow(QStringLiteral("Measure"), measure_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(compute_);
    buttons->addWidget(progressBar_, 1);
    buttons->addWidget(save_);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(plot_, 1);
    layout->addWidget(at_);
    layout->addLayout(buttons);
    // A dialog's buttons are auto-default unless told otherwise, and Enter in a field would then
    // press one of them.
    for (QPushButton *button : {compute_, save_, close})
        button->setAutoDefault(false);

    connect(compute_, &QPushButton::clicked, this, &MapWindow::computeOrCancel);
    connect(save_, &QPushButton::clicked, this, &MapWindow::savePlot);
    // Closing by this button only hides the window: a measuring goes on, and the fields and the
    // plot are there when it is shown again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    // The bar polls the progress from the window's own thread, so the worker never touches a
    // widget. The percentage is cut, not rounded: 0.379 shows as 37.
    connect(&shown_, &QTimer::timeout, this,
            [this] { progressBar_->setValue(int(progress_.fraction() * 100)); });
    connect(plot_, &MapPlotView::hovered, this, &MapWindow::showHover);
    connect(plot_, &MapPlotView::sChosen, this, &MapWindow::drawS);
    // The fields take the new range even during a measuring, but none is started then, since the
    // call would cancel the one under way.
    connect(plot_, &MapPlotView::rangeChosen, this, [this](double from, double to) {
        from_->setText(QString::fromStdString(WithDecimalSeparator(roundTripText(from), format_)));
        to_->setText(QString::fromStdString(WithDecimalSeparator(roundTripText(to), format_)));
        if (!computing())
            computeOrCancel();
    });
    updateControls();
}

MapWindow::~MapWindow()
{
    // Destroying a std::thread that is still joinable ends the program, and the worker uses this
    // window's members, so it is asked to stop and waited for. A call to finished() still queued
    // is dropped with the window.
    if (worker_.joinable()) {
        progress_.requestStop();
        worker_.join();
    }
}

void MapWindow::setPoints(const QString &points)
{
    points_->setText(points);
}

void MapWindow::computeOrCancel()
{
    // This only asks. The window counts as computing until the worker has ended and finished() has
    // joined it, so a second press merely asks again.
    if (computing())
        return progress_.requestStop();
    RenderOptions options;
    // The range is read before anything starts, so a number that does not read leaves the window
    // as it was, with the old plot.
    try {
        options.sweep = Sweep{ParseReal(from_->text().toStdString(), format_),
                              ParseReal(to_->text().toStdString(), format_), values_->value()};
    } catch (const ConversionError &error) {
        showMessage(
            this, {Title, QString::fromUtf8(error.what()), MessageIcon::Error, MessageButtons::Ok});
        return;
    }
    options.points = points_->text().toStdString();
    const MapMeasure measure = MapMeasures()[std::size_t(measure_->currentIndex())].measure;
    // One progress object serves every measuring, so it is restarted while no worker is there to
    // look at it.
    progress_.restart();
    // The options and the measure are copied in, as widgets may be read only on their own thread
    // and the user can go on changing them. The format and the progress are reached through the
    // window, which therefore has to outlive the worker.
    worker_ = StartThread([this, options, measure] {
        std::optional<MapOfS> map;
        QString error;
        // An exception leaving a thread's function would end the program. A cancelled measuring
        // leaves both the map and the error empty, and finished() then only resets the controls
        // and keeps the old plot.
        try {
            map = measureMapOfS(options, format_, measure, progress_);
        } catch (const WorkCancelled &) {
        } catch (const std::exception &) {
            error = QString::fromLocal8Bit(failureMessage(std::current_exception()));
        }
        // Queued, so that finished() runs on the window's thread. Posting is the worker's last
        // act, which keeps the join there short.
        QMetaObject::invokeMethod(
            this, [this, map, error] { finished(map, error); }, Qt::QueuedConnection);
    });
    shown_.start(100);
    updateControls();
}

void MapWindow::finished(std::optional<MapOfS> map, const QString &error)
{
    // The join comes first: it makes computing() false for the controls, and a new thread may be
    // assigned to worker_ only once the old one is no longer joinable.
    if (worker_.joinable())
        worker_.join();
    shown_.stop();
    updateControls();
    if (map)
        plot_->setMap(*map);
    // The message comes last, when the timer is stopped and the controls are already back.
    if (!error.isEmpty())
        showMessage(this, {Title, error, MessageIcon::Error, MessageButtons::Ok});
}

void MapWindow::showHover(std::optional<std::size_t> sample)
{
    const MapOfS &map = plot_->map();
    if (!sample) {
        at_->setText(QStringLiteral(" "));
        return;
    }
    // The values run parallel to S, so one index serves both; a sample without a value reads
    // "none". The label below is that of the map's own measure, as the combo box may have been
    // changed since.
    const std::optional<double> value = map.values[*sample];
    at_->setText(
        QStringLiteral("S = %1, %2 = %3")
            .arg(QString::fromStdString(roundTripText(map.S[*sample])),
                 QString::fromLatin1(EntryOf(map.measure).label),
                 value ? QString::fromStdString(roundTripText(*value)) : QStringLiteral("none")));
}

// The plot at the size shown: SVG as volutra-render --map writes it, or PNG.
void MapWindow::savePlot()
{
    if (plot_->map().S.empty())
        return;
    const QString name = chooseSaveFile(
        this,
        {QStringLiteral("Save Plot"), QDir(saveFolder()).filePath(QStringLiteral("map-of-s.svg")),
         QStringLiteral("SVG drawings (*.svg);;PNG pictures (*.png)"), QStringLiteral("svg")});
    if (name.isEmpty())
        return;
    std::string bytes;
    // The name's suffix decides, not the filter chosen: "a.PNG" gives a PNG, and any other suffix,
    // or none, an SVG.
    if (QFileInfo(name).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0) {
        // The picture is encoded in memory first, so both formats go through the same writing and
        // the same error message below.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        plot_->picture().save(&buffer, "PNG");
        bytes = buffer.data().toStdString();
    } else {
        bytes = MapSvg(plot_->map(), plot_->width(), plot_->height());
    }
    // publish() is reached only when the write has not thrown; an error from any step is told and
    // ends the saving.
    try {
        output::OutputFile file(nativeFileName(name), output::OutputFile::SpecialFiles::DontWait);
        file.write(bytes);
        file.publish();
    } catch (const output::OutputError &error) {
        showMessage(this, {QStringLiteral("Save Plot"),
                           QStringLiteral("Unable to save the plot \"%1\": %2")
                               .arg(name, QString::fromLocal8Bit(error.reason())),
                           MessageIcon::Error, MessageButtons::Ok});
        return;
    }
    // Only a save that worked changes the folder offered next time.
    rememberSaveFolder(name);
}

// The buttons and the bar, from whether the map is being measured: the one place they are set.
void MapWindow::updateControls()
{
    // The state is read from the thread, so a call before the worker is started or joined would
    // show the old one.
    compute_->setText(computing() ? QStringLiteral("Cancel") : QStringLiteral("Map"));
    progressBar_->setVisible(computing());
    if (!computing())
        progressBar_->setValue(0);
}
