// Curve > Map of S: a measure of the curve (its temperature, its hull's perimeter, its extent)
// against S over a range, measured beside the window on all cores from the same statistics as
// volutra-render --stats, and plotted. Hovering shows S and the value there, a click draws that
// S in the main window, a drag across the plot maps the range dragged over; Save Plot writes the
// SVG volutra-render --map writes for the same range, or a PNG.
#pragma once

#include "core/mapofs.h"
#include "engine/numbertext.h"
#include "window/workprogress.h"

#include <QDialog>
#include <QTimer>

#include <optional>
#include <thread>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

// The plot itself, drawn as the core lays it out.
class MapPlotView : public QWidget {
    Q_OBJECT
public:
    explicit MapPlotView(QWidget *parent = nullptr);
    void setMap(const MapOfS &map);
    const MapOfS &map() const { return map_; }
    // The plot drawn into a picture of the view's size.
    QImage picture() const;
    QSize sizeHint() const override { return {640, 360}; }

signals:
    // The cursor over the plot: the sample nearest to it, or none once it has left.
    void hovered(std::optional<std::size_t> sample);
    void sChosen(double S);
    void rangeChosen(double from, double to);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void paint(QPainter &painter) const;
    std::optional<std::size_t> sampleAt(double x) const;

    MapOfS map_;
    std::optional<int> pressedAt_, draggedTo_; // a press's column, and a drag's
};

class MapWindow : public QDialog {
    Q_OBJECT
public:
    MapWindow(const curlicue::NumberFormat &format, QWidget *parent = nullptr);
    ~MapWindow() override;

    // The points the map's curves have, as the main window's field says them.
    void setPoints(const QString &points);
    bool computing() const { return worker_.joinable(); }

public slots:
    // Measures the range the fields say, or stops the measuring under way.
    void computeOrCancel();

signals:
    // A click on the plot: this S, to draw in the main window.
    void drawS(double S);

private:
    void finished(std::optional<MapOfS> map, const QString &error);
    void savePlot();
    void showHover(std::optional<std::size_t> sample);
    void updateControls();

    curlicue::NumberFormat format_;
    QLineEdit *from_, *to_, *points_;
    QSpinBox *values_;
    QComboBox *measure_;
    QPushButton *compute_, *save_;
    QProgressBar *progressBar_;
    QLabel *at_;
    MapPlotView *plot_;
    WorkProgress progress_;
    std::thread worker_;
    QTimer shown_; // the progress bar follows the work
};
