// The one seam between the program and the dialogs a person answers. Every message box and
// file dialog is shown through Dialogs::current(); a test installs its own Dialogs to answer
// them instead, and the real ones come back when it removes it.
#pragma once

#include <QString>

class QWidget;

enum class MessageIcon { Error, Information, Question };
enum class MessageButtons { Ok, OkAbort, YesNo };
enum class MessageAnswer { Ok, Abort, Yes, No };

struct Message {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Error;
    MessageButtons buttons = MessageButtons::Ok;
};

struct SaveRequest {
    QString caption;
    QString defaultName; // with its folder, where the dialog starts
    QString filter;
    QString defaultSuffix = QStringLiteral("png"); // added to a name typed without one
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal box with the message; returns the button that closed it. Escape and the
    // title bar's close button answer OK, or No: only a deliberate click answers Abort or Yes.
    virtual MessageAnswer showMessage(QWidget *parent, const Message &message);

    // The chosen file name, or an empty text when the user cancels.
    virtual QString askSaveFileName(QWidget *parent, const SaveRequest &request);
    // The file chosen to open (request's default name gives the folder to start in), or an empty
    // text when the user cancels.
    virtual QString askOpenFileName(QWidget *parent, const SaveRequest &request);

    // The dialogs in use: the real ones unless a test installed others.
    static Dialogs &current();
    // Installs dialogs (not owned); nullptr restores the real ones.
    static void install(Dialogs *dialogs);
};

inline MessageAnswer showMessage(QWidget *parent, const Message &message)
{
    return Dialogs::current().showMessage(parent, message);
}

inline QString askSaveFileName(QWidget *parent, const SaveRequest &request)
{
    return Dialogs::current().askSaveFileName(parent, request);
}

inline QString askOpenFileName(QWidget *parent, const SaveRequest &request)
{
    return Dialogs::current().askOpenFileName(parent, request);
}

// The name as chosen, with "." and the suffix added where it has no suffix and names no
// existing file (a device, say, is taken as named).
QString withDefaultSuffix(const QString &chosen, const QString &suffix);

// The file to save to: asked for, given the request's suffix where it has none, and where that
// names an existing file, which the dialog did not ask about, only if the user agrees to
// replace it. Empty when the user cancels.
QString chooseSaveFile(QWidget *parent, const SaveRequest &request);
