/*
 * Offers a list of sizes for an exported picture and keeps the chosen one in two number fields.
 * The preset items carry their size as data, sizeChosen copies it into the fields, and chosenSize
 * reads the fields alone, so presets and typed sizes leave the dialog the same way.
 * ExportScaleFactor stands apart and compares two sizes.
 */
#include "window/exportdialog.h"

#include "core/renderlimits.h"

#include "widgets/formdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>

namespace {

// A4 and A3 at 300 dots an inch: 210 x 297 mm and 297 x 420 mm.
constexpr QSize A4(2480, 3508), A3(3508, 4961);

// Both paper constants are upright. A square window counts as lying, so 800 x 800 turns A4 to 3508
// x 2480.
QSize turnedAs(QSize paper, QSize window)
{
    return window.width() >= window.height() ? paper.transposed() : paper;
}

} // namespace

ExportDialog::ExportDialog(QSize window, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fExport"));
    setWindowTitle(QStringLiteral("Export Picture"));
    sizes_ = new QComboBox(this);
    sizes_->setObjectName(QStringLiteral("cobSize"));
    const auto add = [this](const QString &name, QSize size) {
        sizes_->addItem(
            QStringLiteral("%1: %2 \u00d7 %3").arg(name).arg(size.width()).arg(size.height()),
            size);
    };
    add(QStringLiteral("The window's"), window);
    add(QStringLiteral("Twice the window's"), window * 2);
    add(QStringLiteral("Four times the window's"), window * 4);
    add(QStringLiteral("A4 at 300 dpi"), turnedAs(A4, window));
    add(QStringLiteral("A3 at 300 dpi"), turnedAs(A3, window));
    sizes_->addItem(QStringLiteral("Another size")); // no size of its own
    width_ = new QSpinBox(this);
    width_->setObjectName(QStringLiteral("edWidth"));
    height_ = new QSpinBox(this);
    height_->setObjectName(QStringLiteral("edHeight"));
    for (QSpinBox *side : {width_, height_})
        side->setRange(1, LargestSide);
    width_->setValue(window.width());
    height_->setValue(window.height());
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Size:"), sizes_);
    form->addRow(QStringLiteral("Width:"), width_);
    form->addRow(QStringLiteral("Height:"), height_);
    LayOutFormDialog(this, {form});
    connect(sizes_, &QComboBox::currentIndexChanged, this, &ExportDialog::sizeChosen);
    // The first item became current before the signal was connected, so the fields are set and
    // disabled by this call.
    sizeChosen(0);
}

// A preset shows its size; another size is typed.
void ExportDialog::sizeChosen(int index)
{
    // The last item was added with no data, so its QVariant is invalid and the fields keep the
    // sides shown before as a start for typing.
    const QVariant size = sizes_->itemData(index);
    const bool typed = !size.isValid();
    if (!typed) {
        width_->setValue(std::min(size.toSize().width(), LargestSide));
        height_->setValue(std::min(size.toSize().height(), LargestSide));
    }
    width_->setEnabled(typed);
    height_->setEnabled(typed);
}

QSize ExportDialog::chosenSize() const
{
    return {width_->value(), height_->value()};
}

double ExportScaleFactor(QSize from, QSize to)
{
    // From 1000 x 500 to 3508 x 2480 the factors are 3.508 and 4.96, so 3.508 is returned. Neither
    // side of from may be 0.
    return std::min(double(to.width()) / from.width(), double(to.height()) / from.height());
}
