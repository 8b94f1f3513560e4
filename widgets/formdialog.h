// A small dialog of fields: its parts (layouts and widgets) one under the other, then OK and
// Cancel in the order the system puts them, calling accept() (which a dialog may override, to
// check its fields first) and reject().
#pragma once

#include <QDialog>
#include <QLayout>

#include <initializer_list>
#include <variant>

using FormPart = std::variant<QLayout *, QWidget *>;

void LayOutFormDialog(QDialog *dialog, std::initializer_list<FormPart> parts);
