/*
 * Builds a QMessageBox from a Message, runs it modally and translates the button that closed it
 * into a MessageAnswer.
 */
#include "widgets/messagebox.h"

#include <QPushButton>

std::unique_ptr<QMessageBox> createMessageBox(QWidget *parent, const Message &message)
{
    const QMessageBox::Icon icon = message.icon == MessageIcon::Error ? QMessageBox::Critical
                                   : message.icon == MessageIcon::Question
                                       ? QMessageBox::Question
                                       : QMessageBox::Information;
    // No for a Yes/No question and OK for the rest, so a box offering OK and Abort falls back on
    // OK.
    const QMessageBox::StandardButton safe =
        message.buttons == MessageButtons::YesNo ? QMessageBox::No : QMessageBox::Ok;
    const QMessageBox::StandardButtons buttons =
        message.buttons == MessageButtons::OkAbort ? QMessageBox::Ok | QMessageBox::Abort
        : message.buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                   : QMessageBox::Ok;
    auto box = std::make_unique<QMessageBox>(icon, message.caption, message.text, buttons, parent);
    // With plain text, angle brackets in a message, say from a file name, are shown as typed and
    // not read as markup.
    box->setTextFormat(Qt::PlainText);
    // Qt would make Abort the escape button: Escape, the key people press to dismiss a box,
    // would then end the program. Escape and Enter take the answer that changes nothing.
    box->setEscapeButton(safe);
    box->setDefaultButton(safe);
    return box;
}

MessageAnswer execMessageBox(QWidget *parent, const Message &message)
{
    const auto box = createMessageBox(parent, message);
    box->exec();
    // clickedButton() is null when no button closed the box, hence the checks before each
    // comparison.
    const QAbstractButton *clicked = box->clickedButton();
    if (clicked && clicked == box->button(QMessageBox::Abort))
        return MessageAnswer::Abort;
    if (clicked && clicked == box->button(QMessageBox::Yes))
        return MessageAnswer::Yes;
    // Everything but Abort and Yes ends here, so the result fits the buttons the message asked
    // for.
    return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}
