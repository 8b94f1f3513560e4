// The real message box behind Dialogs::showMessage.
#pragma once

#include "widgets/dialogs.h"

#include <QMessageBox>

#include <memory>

// The box for a message, not yet shown. Escape and the close button answer OK.
std::unique_ptr<QMessageBox> createMessageBox(QWidget *parent, const Message &message);

// Shows the box modally; Abort only when its Abort button was clicked.
MessageAnswer execMessageBox(QWidget *parent, const Message &message);
