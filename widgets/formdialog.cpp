/*
 * Stacks the parts in a vertical layout above an OK and Cancel row wired to the dialog.
 */
#include "widgets/formdialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

void LayOutFormDialog(QDialog *dialog, std::initializer_list<FormPart> parts)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Constructed with the dialog, the layout is installed on it, so widgets added below become
    // the dialog's children.
    auto *layout = new QVBoxLayout(dialog);
    for (const FormPart &part : parts) {
        if (QLayout *const *inner = std::get_if<QLayout *>(&part))
            layout->addLayout(*inner);
        else
            layout->addWidget(std::get<QWidget *>(part));
    }
    layout->addWidget(buttons);
}
