// The Style window's editor of a gradient of the user's own: the gradient on a strip, its stops
// as marks below it. A click on the strip adds a stop in the colour there, a mark dragged moves
// its stop between its neighbours, a double-click on one chooses its colour, and the right
// button or Delete removes it (a gradient keeps two). A change is told once it is made: a drag
// when it ends.
#pragma once

#include "core/style/colormap.h"

#include <QWidget>

#include <optional>
#include <vector>

class GradientStrip : public QWidget {
    Q_OBJECT
public:
    explicit GradientStrip(QWidget *parent = nullptr);

    void setStops(const std::vector<style::ColourStop> &stops);
    const std::vector<style::ColourStop> &stops() const { return stops_; }
    // The stop chosen last, whose colour a double-click or Delete acts on; none before a click.
    std::optional<std::size_t> selected() const { return selected_; }
    // Where a stop's mark is, in the widget's coordinates: for tests and for the hand.
    QPoint markAt(std::size_t stop) const;
    QSize sizeHint() const override;

signals:
    void stopsChanged(const std::vector<style::ColourStop> &stops);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double positionAt(int x) const;
    std::optional<std::size_t> markNear(QPoint point) const;
    void remove(std::size_t stop);

    std::vector<style::ColourStop> stops_;
    std::optional<std::size_t> selected_;
    bool dragging_ = false;
    bool dragged_ = false;
};
