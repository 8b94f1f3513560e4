/*
 * Turns the picture shown into text for the clipboard, and a view's text back into a picture.
 * Copying a view and building the command both start from the picture's own view if it has one,
 * and from its mapping otherwise. Pasting goes the other way: the text is parsed, and the explorer
 * is told to show the result only if that succeeds.
 */
#include "window/sharedview.h"

#include "core/viewtext.h"
#include "engine/stats/statsreport.h"
#include "platform/shellword.h"
#include "widgets/dialogs.h"
#include "window/explorer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>

curlicue::CurveView viewOf(const explorer::Picture &picture, QSize size)
{
    // The size counts only for a picture without a view of its own.
    return picture.view ? *picture.view
                        : curlicue::ViewOf(picture.mapping, size.width(), size.height());
}

QString shellWord(const QString &word)
{
    return QString::fromStdString(platform::shellWord(word.toStdString()));
}

QString renderCommandFor(const explorer::Picture &picture, QSize size,
                         const curlicue::NumberFormat &format, const QString &fileName)
{
    // The words are collected unquoted and quoted together at the end. S takes the decimal
    // separator of the format, unlike the view's numbers, which are written with a point.
    QStringList words{
        QStringLiteral("volutra-render"), QStringLiteral("--s"),
        QString::fromStdString(curlicue::WithDecimalSeparator(roundTripText(picture.S), format)),
        QStringLiteral("--points"), QString::number(picture.N)};
    if (picture.view) {
        words << QStringLiteral("--view") << QString::fromStdString(ViewText(*picture.view));
    } else {
        // At actual size the mapping is a whole line length and origin.
        words << QStringLiteral("--length") << QString::number(qint64(picture.mapping.scale))
              << QStringLiteral("--origin")
              << QStringLiteral("%1,%2")
                     .arg(qint64(picture.mapping.offsetX))
                     .arg(qint64(picture.mapping.offsetY));
    }
    words << QStringLiteral("--size")
          << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    for (const auto &[option, value] : style::StyleOptions(picture.style))
        words << QString::fromStdString(option) << QString::fromStdString(value);
    words << QStringLiteral("-o") << fileName;
    // Quoting comes before joining, so that each word stays one argument: a file name such as my
    // curve.png is put in quotes, and the spaces between words are not.
    for (QString &word : words)
        word = shellWord(word);
    return words.join(u' ');
}

void copyView(const std::optional<explorer::Picture> &shown, QSize size)
{
    // With no picture shown, the clipboard keeps what it held.
    if (shown)
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(ViewText(viewOf(*shown, size))));
}

void pasteView(QWidget *window, Explorer &explorer)
{
    const QString text = QGuiApplication::clipboard()->text();
    // Text that does not parse falls through to the message and leaves the picture alone.
    if (const std::optional<curlicue::CurveView> view = ParseViewText(text.toStdString()))
        return explorer.showView(*view);
    showMessage(window, {QStringLiteral("Paste View"),
                         QStringLiteral("The clipboard holds no view: a view is X,Y,SCALE, three "
                                        "numbers written with a point, the scale above 0, as Copy "
                                        "View copies it."),
                         MessageIcon::Error, MessageButtons::Ok});
}

void copyCommand(const std::optional<explorer::Picture> &shown, QSize size,
                 const curlicue::NumberFormat &format)
{
    if (shown)
        QGuiApplication::clipboard()->setText(
            renderCommandFor(*shown, size, format, QStringLiteral("curlicue.png")));
}
