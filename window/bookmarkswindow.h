// Bookmarks > Bookmarks: the named places in a list, each with a small picture of it drawn beside
// the window. Go (or a double-click, or Enter) opens one as a curve file opens; Fly Here sets a
// zoom flight from the view on screen to its view; Rename, Delete,
// Move Up and Move Down (or dragging) change the list, which is kept at once; Export writes one as
// a curve file, Import adds one from a curve file.
#pragma once

#include "core/progress.h"
#include "window/bookmarks.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <cstdint>
#include <future>
#include <optional>
#include <vector>

class QListWidget;
class QListWidgetItem;

class BookmarksWindow : public QDialog {
    Q_OBJECT
public:
    // A picture in the list: this size in pixels.
    static constexpr int ThumbnailWidth = 120, ThumbnailHeight = 80;

    explicit BookmarksWindow(QWidget *parent = nullptr);
    ~BookmarksWindow() override;

    const std::vector<Bookmark> &bookmarks() const { return list_; }
    void add(const Bookmark &bookmark);

signals:
    void go(const CurveFile &curve);
    // Fly Here: a zoom flight from the view on screen to the bookmark's.
    void flyTo(const curlicue::CurveView &view);

private:
    QListWidgetItem *itemOf(const Bookmark &bookmark, std::uint64_t id);
    void changed();
    std::optional<std::size_t> current() const;
    void move(int by);
    void exportCurrent();
    void importFile();
    void drawNext();
    void takeDrawn();
    void keep();

    QListWidget *list_widget_;
    std::vector<Bookmark> list_;     // as the list shows them, and the settings keep them
    std::vector<std::uint64_t> ids_; // each row's, for its picture
    std::uint64_t nextId_ = 0;
    // The pictures waiting to be drawn, the one being drawn, and what stops it.
    std::vector<std::pair<std::uint64_t, CurveFile>> toDraw_;
    std::optional<std::uint64_t> drawing_;
    std::future<QImage> drawn_;
    StopRequest stop_{1 << 16};
    QTimer poll_;
};
