// The picture on screen as text to share: its view ("X,Y,SCALE", as volutra-render --view takes
// it), and the volutra-render command that writes exactly the picture, quoted for the shell.
#pragma once

#include "engine/numbertext.h"
#include "window/explorerstate.h"

#include <QSize>
#include <QString>

#include <optional>

class Explorer;
class QWidget;

// The view the picture shows (for a drawing at actual size, the view its mapping amounts to).
curlicue::CurveView viewOf(const explorer::Picture &picture, QSize size);

// volutra-render --s … --points … (--view … | --length … --origin …) --size … [style] -o
// fileName: the S the picture was drawn with, in the text that reads back to it in the format,
// and the options of the style it was drawn in.
QString renderCommandFor(const explorer::Picture &picture, QSize size,
                         const curlicue::NumberFormat &format, const QString &fileName);

// A word for a POSIX shell: as it is where it holds nothing the shell reads, else in single
// quotes.
QString shellWord(const QString &word);

// Edit > Copy View: the view of the picture shown, if any, on the clipboard.
void copyView(const std::optional<explorer::Picture> &shown, QSize size);
// Edit > Paste View: the fields' curve drawn in the view on the clipboard, or a message over the
// window that there is none.
void pasteView(QWidget *window, Explorer &explorer);
// Edit > Copy as Command: the command that writes the picture shown, as a file named as Save
// Picture names it.
void copyCommand(const std::optional<explorer::Picture> &shown, QSize size,
                 const curlicue::NumberFormat &format);
