/*
 * Turns a curve's place into editable text and back. The constructor fills the fields from the
 * curve it is given, and two slots keep them in step with the chosen preset and the chosen kind of
 * place. On OK, accept() asks problem() to read the fields into a copy of location_, which
 * replaces location_ only at the end, so a failed attempt changes nothing. The same format_ serves
 * writing and reading, so text put in by the dialog reads back with the same separator.
 */
#include "window/locationdialog.h"

#include "core/viewtext.h"
#include "engine/presets.h"
#include "engine/stats/statsreport.h"
#include "engine/textdrawview.h"

#include "widgets/formdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

using namespace curlicue;

namespace {

// The edit belongs to its parent, so nobody deletes it by hand.
QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

// location_ starts as a copy of the curve shown: what the fields do not cover is carried through
// from it.
LocationDialog::LocationDialog(const CurveFile &shown, const NumberFormat &format, QSize area,
                               QWidget *parent)
    : QDialog(parent), format_(format), area_(area), location_(shown)
{
    setObjectName(QStringLiteral("fLocation"));
    setWindowTitle(QStringLiteral("Go to Location"));
    preset_ = new QComboBox(this);
    preset_->setObjectName(QStringLiteral("cobS"));
    for (const Preset &preset : PresetTable)
        preset_->addItem(QString::fromUtf8(preset.label));
    s_ = field(this, "edS");
    points_ = field(this, "edPoints");
    inView_ =
        new QRadioButton(QStringLiteral("A view: the curve point at the picture's centre"), this);
    inView_->setObjectName(QStringLiteral("rbView"));
    atActualSize_ =
        new QRadioButton(QStringLiteral("Actual size: a line length and an origin"), this);
    atActualSize_->setObjectName(QStringLiteral("rbActualSize"));
    centreX_ = field(this, "edCentreX");
    centreY_ = field(this, "edCentreY");
    scale_ = field(this, "edScale");
    length_ = field(this, "edLength");
    originX_ = field(this, "edOriginX");
    originY_ = field(this, "edOriginY");
    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("lbProblem"));
    problem_->setWordWrap(true);
    problem_->hide();

    auto *curve = new QFormLayout;
    curve->addRow(QStringLiteral("S:"), preset_);
    curve->addRow(QString(), s_);
    curve->addRow(QStringLiteral("Curve points:"), points_);
    auto *view = new QFormLayout;
    view->addRow(QStringLiteral("Centre x:"), centreX_);
    view->addRow(QStringLiteral("Centre y:"), centreY_);
    view->addRow(QStringLiteral("Pixels a unit:"), scale_);
    auto *actual = new QFormLayout;
    actual->addRow(QStringLiteral("Line length:"), length_);
    actual->addRow(QStringLiteral("Origin x:"), originX_);
    actual->addRow(QStringLiteral("Origin y:"), originY_);
    LayOutFormDialog(this, {curve, inView_, view, atActualSize_, actual, problem_});

    // Filled with what is shown: a view, or the actual size's origin.
    preset_->setCurrentIndex(shown.preset);
    // Called by hand, as the signal is connected only further down. For a preset it fills in the
    // value; for the user's entry it only makes the field writable, so the text is set next.
    presetChosen(shown.preset);
    if (shown.preset == UserPresetIndex)
        s_->setText(QString::fromStdString(WithDecimalSeparator(shown.s, format_)));
    points_->setText(QString::fromStdString(shown.points));
    length_->setText(QString::fromStdString(shown.length));
    // A curve without a view gets the defaults here, and one without an origin gets 0, 0 below, so
    // the fields of the kind not in use are filled too.
    const CurveView place = shown.view.value_or(CurveView{});
    centreX_->setText(number(place.x));
    centreY_->setText(number(place.y));
    scale_->setText(number(place.scale));
    const std::pair<std::int32_t, std::int32_t> origin = shown.origin.value_or(std::pair{0, 0});
    originX_->setText(QString::number(origin.first));
    originY_->setText(QString::number(origin.second));
    (shown.view ? inView_ : atActualSize_)->setChecked(true);
    // Also by hand: the check above came before the connection. Without this call both groups of
    // fields would start enabled.
    placeChosen();
    connect(preset_, &QComboBox::currentIndexChanged, this, &LocationDialog::presetChosen);
    // One button is enough to listen to: the two exclude each other, so choosing either toggles
    // this one.
    connect(inView_, &QRadioButton::toggled, this, &LocationDialog::placeChosen);
}

// The shortest text that reads back to the same double, with the locale's separator.
QString LocationDialog::number(double value) const
{
    // With a comma as separator, 0.5 shows as "0,5".
    return QString::fromStdString(WithDecimalSeparator(roundTripText(value), format_));
}

// As the main window's list: a preset shows its value, read only; the user's entry is typed.
void LocationDialog::presetChosen(int preset)
{
    // Going from a preset to the user's entry leaves the preset's value in the field, as a start
    // for typing. The range check keeps an index such as -1, a combo box's "nothing chosen", out
    // of the table.
    const bool typed = preset == UserPresetIndex;
    if (!typed && preset >= 0 && preset < PresetCount)
        s_->setText(QString::fromStdString(FormatPresetValue(*PresetTable[preset].value, format_)));
    s_->setReadOnly(!typed);
}

void LocationDialog::placeChosen()
{
    // The line length is in neither list, since problem() reads it for both kinds of place.
    const bool view = inView_->isChecked();
    for (QLineEdit *edit : {centreX_, centreY_, scale_})
        edit->setEnabled(view);
    for (QLineEdit *edit : {originX_, originY_})
        edit->setEnabled(!view);
}

QString LocationDialog::problem()
{
    // The curve's fields, as Draw reads them: the length is the view's too, whatever it is.
    TextDrawView fields;
    fields.preset = preset_->currentIndex();
    fields.s = s_->text().toStdString();
    fields.points = points_->text().toStdString();
    fields.length = length_->text().toStdString();
    std::optional<DrawRequest> request;
    // The curve is read before the place, because the depth check below needs the request. A
    // conversion that throws ends the reading with its own text as the message.
    try {
        request = ReadDrawRequest(fields, format_);
    } catch (const ConversionError &error) {
        return QString::fromUtf8(error.what());
    }
    if (!fields.inputErrors.empty() || !request)
        return QString::fromStdString(fields.inputErrors.empty() ? std::string()
                                                                 : fields.inputErrors.front());
    CurveFile location = location_;
    location.preset = fields.preset;
    // A preset is known by its index, so its text is dropped; a typed value is stored with a point
    // whatever the locale, the reverse of what the constructor does.
    location.s = fields.preset == UserPresetIndex ? WithPoint(fields.s, format_) : std::string();
    location.points = fields.points;
    location.length = fields.length;
    // Both are cleared, so that the branch taken leaves exactly one of them set.
    location.view.reset();
    location.origin.reset();
    try {
        if (inView_->isChecked()) {
            // Braces evaluate from left to right, so with several bad numbers the first one, from
            // centre x on, is reported.
            const CurveView view{ParseReal(centreX_->text().toStdString(), format_),
                                 ParseReal(centreY_->text().toStdString(), format_),
                                 ParseReal(scale_->text().toStdString(), format_)};
            // This comes before the depth check, which then gets only finite numbers and a scale
            // above 0: 0.5 passes, 0 and -1 do not.
            if (!std::isfinite(view.x) || !std::isfinite(view.y) || !std::isfinite(view.scale)
                || !(view.scale > 0))
                return QStringLiteral("A view's centre is two finite numbers, and its pixels a "
                                      "unit a finite number above 0.");
            // How deep a view may go is judged with the picture's size and the curve's request, so
            // the same place can pass in one case and not in another.
            const std::string depth =
                ViewDepthProblem(view, area_.width(), area_.height(), request->N);
            if (!depth.empty())
                return QString::fromStdString(depth);
            location.view = view;
        } else {
            // The origin is read as 32-bit whole numbers, without the number format.
            location.origin = std::pair{ParseInt32(originX_->text().toStdString()),
                                        ParseInt32(originY_->text().toStdString())};
        }
    } catch (const ConversionError &error) {
        return QString::fromUtf8(error.what());
    }
    // The last step, past every return that carries a message.
    location_ = location;
    return {};
}

void LocationDialog::accept()
{
    const QString wrong = problem();
    problem_->setText(wrong);
    // Each attempt replaces the message of the one before, and an empty one hides the label,
    // giving its room back.
    problem_->setVisible(!wrong.isEmpty());
    if (wrong.isEmpty())
        QDialog::accept();
}
