#include "messagebox.h"

#include <QPushButton>

std::unique_ptr<QMessageBox> createMessageBox(QWidget *parent, const Message &message)
{
    auto box = std::make_unique<QMessageBox>(
        message.icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
        message.caption, message.text,
        message.buttons == MessageButtons::OkAbort ? QMessageBox::Ok | QMessageBox::Abort
                                                   : QMessageBox::Ok,
        parent);
    box->setTextFormat(Qt::PlainText);
    // Qt would make Abort the escape button: Escape, the key people press to dismiss a box,
    // would then end the program.
    box->setEscapeButton(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

MessageAnswer execMessageBox(QWidget *parent, const Message &message)
{
    const auto box = createMessageBox(parent, message);
    box->exec();
    const QAbstractButton *abort = box->button(QMessageBox::Abort);
    return abort && box->clickedButton() == abort ? MessageAnswer::Abort : MessageAnswer::Ok;
}
