/*
 * Turns a JSON curve file into a CurveFile and a CurveFile back into JSON. Reading goes from the
 * file's bytes, limited in size, to a Reader that parses them once and then hands out one checked
 * value at a time; parseCurveFile asks for the values in turn and adds the rules that join several
 * keys. A missing key leaves a default, while a key of the wrong kind, out of range or unknown
 * ends the reading with a CurveFileError that names the file and, where the key can be found in
 * the text, its line. Writing is the mirror image, so a key added to one side has to be added to
 * the other and to the key tables.
 */
#include "curvefile/curvefile.h"

#include "core/renderoptions.h"
#include "core/viewtext.h"
#include "engine/numbertext.h"
#include "engine/presets.h"
#include "platform/inputfile.h"
#include "platform/nativefilename.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// 1,048,576 bytes; readCurveFile hands this limit to readInputFile, so a larger file is refused
// before any JSON is parsed.
constexpr qint64 LargestFile = 1 << 20; // a curve file is a few hundred bytes

// The keys a curve file of this version has, at its top, in its style and in its animation:
// any other is a mistake (a typo, say), not something to pass over.
const char *const CurveKeys[] = {"volutra", "preset", "s",    "points", "length",
                                 "origin",  "view",   "size", "style",  "animation"};
// The style's keys are its options' names: "color" for --color, and so on.
constexpr auto &StyleKeys = style::StyleOptionNames;
// parseCurveFile refuses an animation key that is not listed here, so a setting that
// curveFileBytes writes must be in this list for the file to be read back.
const char *const AnimationKeys[] = {"from", "to", "frames", "fps", "loop", "backAndForth"};

// The line (from 1) at a byte offset.
int lineAt(const QByteArray &bytes, qsizetype offset)
{
    return int(bytes.left(offset).count('\n')) + 1;
}

// Where a key stands as a key (followed by its colon, not a value of that name); the last
// place, which is the one read where it stands twice. -1: nowhere.
qsizetype keyAt(const QByteArray &bytes, const QString &key)
{
    // The key is looked for as plain UTF-8 between quotes. One that the file spells with JSON
    // escapes is not found this way, and the message then names the file without a line.
    const QByteArray quoted = '"' + key.toUtf8() + '"';
    qsizetype found = -1;
    for (qsizetype at = bytes.indexOf(quoted); at >= 0; at = bytes.indexOf(quoted, at + 1)) {
        // JSON allows white space between a key and its colon, so it is skipped before the colon
        // is looked for.
        qsizetype after = at + quoted.size();
        while (after < bytes.size() && QByteArrayView(" \t\r\n").contains(bytes[after]))
            ++after;
        // In {"preset": "s", "s": "1.5"} the first "s" is followed by a comma and passed over as a
        // value; the second has its colon and is taken.
        if (after < bytes.size() && bytes[after] == ':')
            found = at;
    }
    return found;
}

// A text as a message shows it: control characters written as escapes, so that none cuts the
// message or moves the terminal.
QString shown(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            escaped += c;
    }
    return escaped;
}

// Checked access to one file's JSON. The getters share a pattern: an undefined value, that is a
// missing key, gives the caller's default, and a value of the wrong kind goes to fail(). A key set
// to null is present, so it is refused rather than defaulted.
class Reader {
public:
    Reader(const QByteArray &bytes, const QString &name) : bytes_(bytes), name_(name) {}

    // Throws in every case, which is why the getters need no return after calling it. An empty key
    // means that the complaint is about the file as a whole, and no line is given.
    [[noreturn]] void fail(const QString &key, const QString &reason) const
    {
        const qsizetype at = key.isEmpty() ? -1 : keyAt(bytes_, key);
        const QString where =
            at < 0 ? name_ : QStringLiteral("%1, line %2").arg(name_).arg(lineAt(bytes_, at));
        throw CurveFileError((where + QStringLiteral(": ") + reason).toStdString());
    }

    // Parses the bytes and returns the top object. The parser's own errors come with a byte
    // offset, which gives the line directly, without looking for a key.
    QJsonObject document() const
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes_, &error);
        if (error.error != QJsonParseError::NoError)
            throw CurveFileError(QStringLiteral("%1, line %2: %3")
                                     .arg(name_)
                                     .arg(lineAt(bytes_, error.offset))
                                     .arg(error.errorString())
                                     .toStdString());
        // The mark of a curve file is a number at "volutra"; a text such as "1" does not count.
        // Which numbers are good is decided later, in parseCurveFile.
        if (!document.isObject() || !document.object().value(QStringLiteral("volutra")).isDouble())
            fail({}, QStringLiteral("not a Volutra curve file"));
        return document.object();
    }

    std::string text(const QJsonObject &object, const QString &key,
                     const std::string &otherwise) const
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return otherwise;
        if (!value.isString())
            fail(key, QStringLiteral("\"%1\" is to be a text").arg(key));
        return value.toString().toStdString();
    }

    // A text that is a number as the fields take it: an integer (a count), or a real with a
    // point. A text that is none is refused here, naming its key and line.
    std::string number(const QJsonObject &object, const QString &key, const std::string &otherwise,
                       bool integer) const
    {
        // The default passes through the same checks as a text from the file, so a caller that
        // gives an empty default makes the key compulsory.
        const std::string read = text(object, key, otherwise);
        if (read.empty())
            fail(key, QStringLiteral("\"%1\" is empty").arg(key));
        // The parsed value is dropped: parsing serves only to find out here, where key and line
        // are known, whether the text is a number.
        try {
            if (integer)
                curlicue::ParseInt32(read);
            else
                curlicue::ParseReal(read, CurveFileNumbers);
        } catch (const curlicue::ConversionError &error) {
            const QString reason =
                error.reason().empty()
                    ? QString()
                    : QStringLiteral(" (%1)").arg(QString::fromStdString(error.reason()));
            // All four texts go in with a single arg() call. Chained calls would take a "%3"
            // inside the user's own text for a place to fill.
            fail(key,
                 QStringLiteral("\"%1\": \"%2\" is an invalid %3%4")
                     .arg(key, shown(QString::fromStdString(read)),
                          integer ? QStringLiteral("integer") : QStringLiteral("float"), reason));
        }
        // The text is returned as it was written, not formatted anew from the number, so no digit
        // of a long S is lost on the way.
        return read;
    }

    // Refuses a key the object is not to have.
    template <std::size_t Count>
    void onlyKeys(const QJsonObject &object, const char *const (&keys)[Count]) const
    {
        // The keys come sorted, so of several unknown ones the first in that order is reported,
        // not the first in the file.
        for (const QString &key : object.keys()) {
            const QByteArray name = key.toUtf8();
            // Comparing a QByteArray with a char pointer compares the characters, not the
            // addresses.
            if (std::none_of(std::begin(keys), std::end(keys),
                             [&](const char *known) { return name == known; }))
                fail(key, QStringLiteral("unknown key \"%1\"").arg(shown(key)));
        }
    }

    // A JSON number without a fraction, both bounds included. 30 and 30.0 are both taken; 2.5 is
    // refused because int(2.5) is 2, which differs from it.
    int whole(const QJsonObject &object, const QString &key, int otherwise, int least,
              int most) const
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return otherwise;
        // A value that is no number becomes -1e300, far below what an int can hold, so it fails
        // the range as well as the test of its kind.
        const double number = value.toDouble(-1e300);
        // The range first: converting a number outside it is undefined.
        if (!value.isDouble() || !(number >= least && number <= most)
            || number != double(int(number)))
            fail(key, QStringLiteral("\"%1\" is to be a whole number from %2 to %3")
                          .arg(key)
                          .arg(least)
                          .arg(most));
        return int(number);
    }

    // Takes JSON's true and false alone; 1 or "true" is refused.
    bool flag(const QJsonObject &object, const QString &key, bool otherwise) const
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return otherwise;
        if (!value.isBool())
            fail(key, QStringLiteral("\"%1\" is to be true or false").arg(key));
        return value.toBool();
    }

    // Two whole numbers within the bounds, or nullopt for a missing key. The text in what
    // completes the message, so it should describe the form expected.
    std::optional<std::pair<std::int32_t, std::int32_t>> pair(const QJsonObject &object,
                                                              const QString &key,
                                                              std::int32_t least, std::int32_t most,
                                                              const QString &what) const
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return std::nullopt;
        const QJsonArray array = value.toArray();
        // The range is checked before the conversion, which is undefined outside it.
        const auto fits = [least, most](const QJsonValue &item) {
            const double number = item.toDouble(-1e300);
            return item.isDouble() && number >= least && number <= most
                   && number == double(std::int64_t(number));
        };
        // The order matters: a value that is no array gives an empty one, and the size test keeps
        // its elements from being asked for.
        if (!value.isArray() || array.size() != 2 || !fits(array[0]) || !fits(array[1]))
            fail(key, QStringLiteral("\"%1\" is to be %2").arg(key, what));
        return std::pair{std::int32_t(array[0].toDouble()), std::int32_t(array[1].toDouble())};
    }

private:
    // A reference, not a copy: the bytes must outlive the Reader. parseCurveFile keeps to this, as
    // its Reader lives no longer than the call.
    const QByteArray &bytes_;
    QString name_;
};

// Sends each key through style::SetStyleOption as if it were the command line's option of that
// name, so both share one set of rules. Options are set in the order of StyleKeys, whatever their
// order in the file.
style::Style readStyle(const Reader &reader, const QJsonValue &value)
{
    if (!value.isObject())
        reader.fail(QStringLiteral("style"), QStringLiteral("\"style\" is to be an object"));
    const QJsonObject object = value.toObject();
    reader.onlyKeys(object, StyleKeys);
    // As on the command line: cycles go round a colormap, which the file names.
    if (object.contains(QStringLiteral("cycles")) && !object.contains(QStringLiteral("colormap")))
        reader.fail(QStringLiteral("cycles"), QStringLiteral("\"cycles\" needs \"colormap\""));
    style::Style read;
    for (const char *name : StyleKeys) {
        const QString key = QString::fromLatin1(name);
        const QJsonValue item = object.value(key);
        // An option that the file leaves out keeps the value a new Style has.
        if (item.isUndefined())
            continue;
        // Numbers as the shortest text that reads back to them, as the command line has them.
        const std::string text = item.isDouble()   ? style::WidthText(item.toDouble())
                                 : item.isString() ? item.toString().toStdString()
                                                   : "?";
        // A value that is neither a number nor a text, such as true or a list, arrives here as
        // "?".
        try {
            style::SetStyleOption(read, "--" + std::string(name), text);
        } catch (const style::StyleError &error) {
            // "--width takes ...": the key in place of the option.
            const std::string reason = error.message.substr(2 + std::strlen(name));
            // For width the first 7 characters, "--width", are cut off and " takes ..." follows
            // the quoted key. This relies on the message beginning with the option's name.
            reader.fail(key, QStringLiteral("\"%1\"").arg(key) + QString::fromStdString(reason));
        }
    }
    return read;
}

// The reverse of readStyle: the two dashes are cut from each option's name to make the key.
QJsonObject styleObject(const style::Style &style)
{
    QJsonObject object;
    for (const auto &[option, text] : style::StyleOptions(style)) {
        const QString key = QString::fromStdString(option.substr(2));
        // Width and cycles are stored as JSON numbers where their text reads as one, and the rest
        // as texts; readStyle accepts both forms. from_chars takes a decimal point in every
        // locale.
        double number = 0;
        if ((option == "--width" || option == "--cycles")
            && std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc())
            object.insert(key, number);
        else
            object.insert(key, QString::fromStdString(text));
    }
    return object;
}

} // namespace

CurveFile parseCurveFile(const QByteArray &bytes, const QString &name)
{
    const Reader reader(bytes, name);
    const QJsonObject object = reader.document();
    reader.onlyKeys(object, CurveKeys);
    // The default of 0 is never used, since document() has already made sure that the key is there
    // with a number.
    const int version = reader.whole(object, QStringLiteral("volutra"), 0, 1, 1 << 30);
    if (version > CurveFile::Version)
        reader.fail(QStringLiteral("volutra"),
                    QStringLiteral("a curve file of version %1, which is newer than this Volutra "
                                   "reads (%2)")
                        .arg(version)
                        .arg(CurveFile::Version));
    CurveFile curve;
    const std::string preset = reader.text(object, QStringLiteral("preset"), "pi");
    const std::optional<int> named = curlicue::PresetOfName(preset);
    // The -1 does not leave this function: fail() throws just below. A curve that is returned thus
    // has an index that PresetOfName gave.
    curve.preset = named.value_or(-1);
    if (!named)
        reader.fail(QStringLiteral("preset"),
                    QStringLiteral("unknown preset \"%1\"").arg(QString::fromStdString(preset)));
    // Beside a named preset an "s" is kept without being parsed, and curveFileBytes writes it out
    // again. Only the user entry's S has to be a number.
    curve.s = reader.text(object, QStringLiteral("s"), "");
    if (curve.preset == curlicue::UserPresetIndex && curve.s.empty())
        reader.fail(QStringLiteral("preset"), QStringLiteral("the user entry needs its \"s\""));
    if (curve.preset == curlicue::UserPresetIndex) // a preset's S is its own
        reader.number(object, QStringLiteral("s"), "", false);
    curve.points = reader.number(object, QStringLiteral("points"), curve.points, true);
    curve.length = reader.number(object, QStringLiteral("length"), curve.length, true);
    curve.origin = reader.pair(object, QStringLiteral("origin"), INT32_MIN, INT32_MAX,
                               QStringLiteral("two whole numbers, [x, y]"));
    // Asking for the key first tells a file without a view from one whose view cannot be read;
    // only the second is an error.
    if (object.contains(QStringLiteral("view"))) {
        curve.view = ParseViewText(reader.text(object, QStringLiteral("view"), ""));
        if (!curve.view)
            reader.fail(QStringLiteral("view"),
                        QStringLiteral("\"view\" is to be X,Y,SCALE, the scale above 0"));
    }
    // Tested once both are read, so a malformed origin or view is reported ahead of the clash.
    if (curve.origin && curve.view)
        reader.fail(QStringLiteral("view"),
                    QStringLiteral("a curve has an \"origin\" or a \"view\", not both"));
    curve.size = reader.pair(
        object, QStringLiteral("size"), 1, LargestSide,
        QStringLiteral("two whole numbers from 1 to %1, [width, height]").arg(LargestSide));
    if (object.contains(QStringLiteral("style")))
        curve.style = readStyle(reader, object.value(QStringLiteral("style")));
    if (object.contains(QStringLiteral("animation"))) {
        const QJsonValue value = object.value(QStringLiteral("animation"));
        if (!value.isObject())
            reader.fail(QStringLiteral("animation"),
                        QStringLiteral("\"animation\" is to be an object"));
        const QJsonObject animation = value.toObject();
        reader.onlyKeys(animation, AnimationKeys);
        // Starts from CurveAnimation's own values, which stay where a key is missing. Those of
        // "from" and "to" still have to pass number()'s check.
        CurveAnimation settings;
        settings.from = reader.number(animation, QStringLiteral("from"), settings.from, false);
        settings.to = reader.number(animation, QStringLiteral("to"), settings.to, false);
        settings.frames = reader.whole(animation, QStringLiteral("frames"), settings.frames,
                                       FewestFrames, LargestAnimation);
        settings.fps =
            reader.whole(animation, QStringLiteral("fps"), settings.fps, MinimumFps, MaximumFps);
        settings.loop = reader.flag(animation, QStringLiteral("loop"), settings.loop);
        settings.backAndForth =
            reader.flag(animation, QStringLiteral("backAndForth"), settings.backAndForth);
        // Set only for a file with an "animation" object; otherwise the member stays empty, which
        // curveFileBytes takes as no animation.
        curve.animation = settings;
    }
    return curve;
}

namespace {
// Being noreturn, this and tooLarge let the switch in readCurveFile do without a break after them.
[[noreturn]] void cannot(const char *what, const QString &fileName, const QString &reason)
{
    throw CurveFileError(
        QStringLiteral("Unable to %1 file \"%2\": %3").arg(what, fileName, reason).toStdString());
}

[[noreturn]] void tooLarge(const QString &fileName)
{
    throw CurveFileError(
        QStringLiteral("%1: too large for a curve file").arg(fileName).toStdString());
}
} // namespace

CurveFile readCurveFile(const QString &fileName)
{
    // Passes the converted name to the overload below, which does the reading.
    return readCurveFile(nativeFileName(fileName));
}

CurveFile readCurveFile(const std::string &systemName)
{
    // This form is for messages only. The file is opened by systemName itself, so a name that is
    // not valid UTF-8 is not altered by the conversion.
    const QString fileName = QString::fromStdString(systemName);
    const output::InputFile file = output::readInputFile(systemName, LargestFile);
    switch (file.outcome) {
    case output::InputFile::Outcome::CannotOpen:
        cannot("open", fileName, QString::fromLocal8Bit(file.reason));
    case output::InputFile::Outcome::CannotRead:
        cannot("read", fileName, QString::fromLocal8Bit(file.reason));
    case output::InputFile::Outcome::TooLarge:
        tooLarge(fileName);
    case output::InputFile::Outcome::Read:
    case output::InputFile::Outcome::NotRegular: // a device or a FIFO is read too
        break;
    }
    // An empty file gets this far and is then refused by document() as a JSON error.
    return parseCurveFile(QByteArray::fromStdString(file.bytes), fileName);
}

// Writes what parseCurveFile reads, leaving out parts that are unset. The caller must see to it
// that preset is a valid index of PresetTable, and that origin and view are not both set, since
// such a file would be refused on reading.
QByteArray curveFileBytes(const CurveFile &curve)
{
    QJsonObject object;
    // QJsonObject keeps its keys sorted, so the order of these inserts does not show in the file.
    object.insert(QStringLiteral("volutra"), CurveFile::Version);
    object.insert(QStringLiteral("preset"),
                  QString::fromLatin1(curlicue::PresetTable[curve.preset].name));
    if (!curve.s.empty())
        object.insert(QStringLiteral("s"), QString::fromStdString(curve.s));
    // Points and length are written as texts because number() accepts nothing else: a bare 1000 at
    // "points" would be refused.
    object.insert(QStringLiteral("points"), QString::fromStdString(curve.points));
    object.insert(QStringLiteral("length"), QString::fromStdString(curve.length));
    if (curve.origin)
        object.insert(QStringLiteral("origin"),
                      QJsonArray{curve.origin->first, curve.origin->second});
    if (curve.view)
        object.insert(QStringLiteral("view"), QString::fromStdString(ViewText(*curve.view)));
    if (curve.size)
        object.insert(QStringLiteral("size"), QJsonArray{curve.size->first, curve.size->second});
    // A default style is left out; reading the file then leaves the style of a new CurveFile.
    if (!curve.style.isDefault())
        object.insert(QStringLiteral("style"), styleObject(curve.style));
    if (curve.animation) {
        const CurveAnimation &settings = *curve.animation;
        // From and to are texts, read by number(); frames and fps are JSON numbers, read by
        // whole(); the last two are read by flag().
        object.insert(QStringLiteral("animation"),
                      QJsonObject{{QStringLiteral("from"), QString::fromStdString(settings.from)},
                                  {QStringLiteral("to"), QString::fromStdString(settings.to)},
                                  {QStringLiteral("frames"), settings.frames},
                                  {QStringLiteral("fps"), settings.fps},
                                  {QStringLiteral("loop"), settings.loop},
                                  {QStringLiteral("backAndForth"), settings.backAndForth}});
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}
