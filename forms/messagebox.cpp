#include "messagebox.h"

#include <QMessageBox>

namespace {
MessageHook messageHook;
} // namespace

void setMessageHook(MessageHook newHook)
{
    messageHook = std::move(newHook);
}

MessageAnswer showMessage(QWidget *parent, const Message &message)
{
    if (messageHook)
        return messageHook(message);
    QMessageBox box(
        message.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
        message.caption, message.text,
        message.buttons == MessageButtons::OkAbort ? QMessageBox::Ok | QMessageBox::Abort
                                                   : QMessageBox::Ok,
        parent);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Abort ? MessageAnswer::Abort : MessageAnswer::Ok;
}
