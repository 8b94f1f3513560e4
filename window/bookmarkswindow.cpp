/*
 * Shows the bookmarks in an editable list and draws their thumbnails one after another on a
 * worker. Each item carries an id; list_ and ids_ run parallel to the rows, and after an edit in
 * the widget changed() rebuilds both from the items and saves. A finished thumbnail finds its row
 * by id, so rows may be moved, renamed or deleted while it is drawn. drawNext() starts a drawing,
 * poll_ calls takeDrawn() until it is ready, and takeDrawn() calls drawNext() for the next in
 * toDraw_.
 */
#include "window/bookmarkswindow.h"

#include "engine/presets.h"
#include "widgets/dialogs.h"
#include "window/curvecommands.h"
#include "window/frameahead.h"
#include "window/picturecommands.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace curlicue;

namespace {

constexpr int PollMs = 20; // how often the window looks whether a picture is drawn

// The bookmark's curve as the window would draw it, at the thumbnail's size about the same
// centre: a view shrunk, or the view a drawing at actual size amounts to. Empty where its texts
// do not read.
QImage thumbnailOf(const CurveFile &curve, Progress *stop)
{
    // The size the curve was kept with, or the default: the view's scale below belongs to this
    // size, not to the thumbnail's.
    const auto [width, height] = curve.size.value_or(std::pair{DefaultWidth, DefaultHeight});
    FrameRequest request{0,
                         0,
                         0,
                         {},
                         QSize(BookmarksWindow::ThumbnailWidth, BookmarksWindow::ThumbnailHeight),
                         false,
                         curve.style};
    try {
        // A preset draws the text its field shows, as Draw reads it.
        request.S =
            ParseReal(curve.preset == UserPresetIndex
                          ? curve.s
                          : FormatPresetValue(*PresetTable[curve.preset].value, CurveFileNumbers),
                      CurveFileNumbers);
        request.N = ParseInt32(curve.points);
        CurveView view;
        // A kept view is used as it is; otherwise one is worked out from the length and origin at
        // the full size, so that both kinds are shrunk by the same step below.
        if (curve.view) {
            view = *curve.view;
        } else {
            const auto origin = curve.origin.value_or(std::pair{0, 0});
            view = ViewOf({ParseReal(curve.length, CurveFileNumbers), double(origin.first),
                           double(origin.second)},
                          width, height);
        }
        // The smaller ratio wins, so the whole picture fits. From 900 x 600 both ratios are 2/15;
        // from 1200 x 600 they are 1/10 and 2/15, so 1/10 is taken and the height is not filled.
        view.scale *=
            std::min(double(request.size.width()) / width, double(request.size.height()) / height);
        request.mapping = MappingOf(view, request.size.width(), request.size.height());
        // Tested with the shrunk view and the thumbnail's size, as those are what is drawn. The
        // empty image leaves the row its white icon.
        if (!ViewIsExact(view, request.size.width(), request.size.height(), request.N))
            return {};
        return FrameAhead::draw(request, stop).picture;
    } catch (const std::exception &) {
        return {}; // texts that do not read, or no memory for it: no picture
    } catch (const WorkCancelled &) {
        return {};
    }
}

QString summaryOf(const CurveFile &curve)
{
    return QString::fromUtf8(curveFileBytes(curve)); // what it keeps, whole
}

} // namespace

BookmarksWindow::BookmarksWindow(QWidget *parent)
    : QDialog(parent), list_widget_(new QListWidget(this))
{
    setObjectName(QStringLiteral("fBookmarks"));
    setWindowTitle(QStringLiteral("Bookmarks"));
    setModal(false);
    list_widget_->setObjectName(QStringLiteral("lsBookmarks"));
    list_widget_->setIconSize(QSize(ThumbnailWidth, ThumbnailHeight));
    list_widget_->setDragDropMode(QAbstractItemView::InternalMove);
    list_widget_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    list_widget_->setMinimumSize(ThumbnailWidth * 3, ThumbnailHeight * 4);
    // The table lives as long as the constructor; connect() keeps its own copy of each function,
    // which captures the window alone.
    const struct {
        const char *name, *text;
        std::function<void()> act;
    } buttons[] = {
        {"btGo", "Go",
         [this] {
             if (const auto row = current())
                 emit go(list_[*row].curve);
         }},
        {"btFly", "Fly Here",
         [this] {
             // A bookmark kept with an origin instead of a view has nothing to fly to, so the
             // button does nothing for it.
             if (const auto row = current(); row && list_[*row].curve.view)
                 emit flyTo(*list_[*row].curve.view);
         }},
        {"btRename", "Rename",
         [this] {
             if (QListWidgetItem *item = list_widget_->currentItem())
                 list_widget_->editItem(item);
         }},
        {"btDelete", "Delete",
         [this] {
             if (const auto row = current()) {
                 // takeItem() hands the item over to the caller, hence the delete. changed() then
                 // finds no item with that id and drops the bookmark from list_ and ids_.
                 delete list_widget_->takeItem(int(*row));
                 changed();
             }
         }},
        {"btUp", "Move Up", [this] { move(-1); }},
        {"btDown", "Move Down", [this] { move(1); }},
        {"btExport", "Export\u2026", [this] { exportCurrent(); }},
        {"btImport", "Import\u2026", [this] { importFile(); }},
        {"btClose", "Close", [this] { hide(); }},
    };
    auto *column = new QVBoxLayout;
    for (const auto &button : buttons) {
        auto *push = new QPushButton(QString::fromUtf8(button.text), this);
        push->setObjectName(QString::fromLatin1(button.name));
        // Otherwise a push button in a QDialog may become the default one and be clicked by Enter,
        // which here opens the current row.
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, button.act);
        if (QLatin1String(button.name) == QLatin1String("btClose"))
            column->addStretch();
        column->addWidget(push);
    }
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(list_widget_, 1);
    layout->addLayout(column);

    connect(list_widget_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        emit go(list_[std::size_t(list_widget_->row(item))].curve);
    });
    connect(list_widget_, &QListWidget::itemChanged, this, [this] { changed(); });
    // A row dragged elsewhere: the list follows the items' order.
    connect(list_widget_->model(), &QAbstractItemModel::rowsMoved, this, [this] { changed(); });
    connect(&poll_, &QTimer::timeout, this, &BookmarksWindow::takeDrawn);

    // Filling the list saves nothing: the starting bookmarks reach the settings with the first
    // change or add().
    const std::vector<Bookmark> kept = bookmarks::load();
    for (const Bookmark &bookmark : kept) {
        list_.push_back(bookmark);
        ids_.push_back(nextId_);
        list_widget_->addItem(itemOf(bookmark, nextId_++));
    }
    drawNext();
}

BookmarksWindow::~BookmarksWindow()
{
    // An open name editor commits as the list goes, after this window's members have gone.
    list_widget_->disconnect(this);
    list_widget_->model()->disconnect(this);
    // The worker reads stop_, which is declared after drawn_ and so is destroyed before it.
    // Waiting for the future's own destructor would be too late.
    stop_.requestStop();
    if (drawn_.valid())
        drawn_.wait();
}

// Makes the row's item and also queues its thumbnail; the caller adds the item to the list and
// calls drawNext(). The white icon holds the place, so rows have their full height from the start.
QListWidgetItem *BookmarksWindow::itemOf(const Bookmark &bookmark, std::uint64_t id)
{
    auto *item = new QListWidgetItem(bookmark.name);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(id));
    item->setToolTip(summaryOf(bookmark.curve));
    QImage blank(ThumbnailWidth, ThumbnailHeight, QImage::Format_RGB32);
    blank.fill(Qt::white);
    item->setIcon(QIcon(QPixmap::fromImage(blank)));
    toDraw_.emplace_back(id, bookmark.curve);
    return item;
}

// The bookmark and its id are appended before the item, and nextId_ goes up once both have used
// it, so the new row has its entry at the same index. Ids are not used again while the window
// lives, so a late thumbnail cannot land on a newer row.
void BookmarksWindow::add(const Bookmark &bookmark)
{
    list_.push_back(bookmark);
    ids_.push_back(nextId_);
    list_widget_->addItem(itemOf(bookmark, nextId_++));
    list_widget_->setCurrentRow(list_widget_->count() - 1);
    keep();
    drawNext();
}

// The list as the items now stand: their order, their names; kept at once.
void BookmarksWindow::changed()
{
    std::vector<Bookmark> list;
    std::vector<std::uint64_t> ids;
    for (int row = 0; row < list_widget_->count(); ++row) {
        const QListWidgetItem *item = list_widget_->item(row);
        const std::uint64_t id = item->data(Qt::UserRole).toULongLong();
        // Looked up in the old ids_, which still has the order before the edit. With ids 0, 1, 2
        // and the last row dragged to the top, the items give 2, 0, 1, and the curves follow in
        // that order.
        const auto at = std::find(ids_.begin(), ids_.end(), id);
        if (at == ids_.end())
            continue;
        Bookmark bookmark = list_[std::size_t(at - ids_.begin())];
        // The item's text is the name now, as an edit in place changes the item alone.
        bookmark.name = item->text();
        list.push_back(std::move(bookmark));
        ids.push_back(id);
    }
    list_ = std::move(list);
    ids_ = std::move(ids);
    keep();
}

void BookmarksWindow::keep()
{
    bookmarks::save(list_);
}

std::optional<std::size_t> BookmarksWindow::current() const
{
    const int row = list_widget_->currentRow();
    // currentRow() is -1 when no row is current. The second test keeps the index inside list_
    // whatever the widget says.
    if (row < 0 || std::size_t(row) >= list_.size())
        return std::nullopt;
    return std::size_t(row);
}

void BookmarksWindow::move(int by)
{
    const auto row = current();
    // With three rows, moving row 2 down asks for 3 and moving row 0 up asks for -1; both are
    // ignored.
    if (!row || int(*row) + by < 0 || int(*row) + by >= list_widget_->count())
        return;
    QListWidgetItem *item = list_widget_->takeItem(int(*row));
    list_widget_->insertItem(int(*row) + by, item);
    list_widget_->setCurrentItem(item);
    // Taking an item out and putting it back is not a row move to the model, so rowsMoved does not
    // fire and changed() is called by hand, once the item is in again.
    changed();
}

void BookmarksWindow::exportCurrent()
{
    const auto row = current();
    if (!row)
        return;
    QString name = list_[*row].name;
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
    const QString fileName =
        chooseSaveFile(this, {QStringLiteral("Export Bookmark"),
                              QDir(saveFolder()).filePath(name + QStringLiteral(".volutra")),
                              CurveFileFilter, QStringLiteral("volutra")});
    if (!fileName.isEmpty())
        writeCurveFile(this, QStringLiteral("Export Bookmark"), fileName, list_[*row].curve);
}

void BookmarksWindow::importFile()
{
    const QString fileName =
        askOpenFileName(this, {QStringLiteral("Import Bookmark"),
                               QDir(saveFolder()).filePath(QString()), CurveFileFilter, QString()});
    if (fileName.isEmpty())
        return;
    // Without a curve nothing is added. The name comes from the file without its last suffix:
    // a.b.volutra gives "a.b".
    if (const std::optional<CurveFile> curve =
            readCurveFileShowing(this, QStringLiteral("Import Bookmark"), fileName))
        add({QFileInfo(fileName).completeBaseName(), *curve});
}

// One picture at a time on a worker, the window looking in now and then.
void BookmarksWindow::drawNext()
{
    // Safe to call at any time: while a drawing runs it does nothing, and takeDrawn() calls it
    // again at the end.
    if (drawing_ || toDraw_.empty())
        return;
    // A copy, not a reference, since the next line erases the element. The worker then gets a copy
    // of its own, so later edits of the list do not touch it.
    const auto [id, curve] = toDraw_.front();
    toDraw_.erase(toDraw_.begin());
    drawing_ = id;
    drawn_ = std::async(std::launch::async,
                        [this, curve = curve] { return thumbnailOf(curve, &stop_); });
    poll_.start(PollMs);
}

void BookmarksWindow::takeDrawn()
{
    // A wait of zero seconds only asks whether the result is there, so the window is not held up.
    if (!drawing_ || drawn_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const QImage picture = drawn_.get();
    // Clearing drawing_ is what lets drawNext() at the end start another; until then it would
    // return at once.
    const std::uint64_t id = *std::exchange(drawing_, std::nullopt);
    poll_.stop();
    for (int row = 0; row < list_widget_->count(); ++row) {
        QListWidgetItem *item = list_widget_->item(row);
        // If the row was deleted meanwhile no id matches, and the picture is dropped.
        if (item->data(Qt::UserRole).toULongLong() == id && !picture.isNull()) {
            const QSignalBlocker quiet(list_widget_); // a picture is no change of the list
            item->setIcon(QIcon(QPixmap::fromImage(picture)));
        }
    }
    drawNext();
}
