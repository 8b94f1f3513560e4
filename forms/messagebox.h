// Every message box of the program goes through showMessage, so that tests can answer boxes
// instead of a person.
#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class MessageIcon { Error, Information };
enum class MessageButtons { Ok, OkAbort };
enum class MessageAnswer { Ok, Abort };

struct Message {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Error;
    MessageButtons buttons = MessageButtons::Ok;
};

// A modal box with the message; returns the button that closed it.
MessageAnswer showMessage(QWidget *parent, const Message &message);

// Replaces the boxes by a function (tests); an empty function restores them.
using MessageHook = std::function<MessageAnswer(const Message &)>;
void setMessageHook(MessageHook hook);
