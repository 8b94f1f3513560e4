#include "window/formundo.h"

#include "window/explorer.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

using explorer::FormChange;
using explorer::FormEntry;

FormUndo::FormUndo(QComboBox *preset, QLineEdit *s, QLineEdit *points, QLineEdit *length,
                   Explorer &explorer, QObject *parent)
    : QObject(parent), preset_(preset), s_(s), points_(points), length_(length), explorer_(explorer)
{
    for (QLineEdit *field : {s_, points_, length_}) {
        connect(field, &QLineEdit::textEdited, this, [this, field] {
            if (!typed_.contains(field))
                typed_.append(field);
            noteSoon();
        });
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            if (!textChanged_.contains(field))
                textChanged_.append(field);
            noteSoon();
        });
    }
    const auto otherChange = [this] {
        other_ = true;
        noteSoon();
    };
    connect(preset_, &QComboBox::currentIndexChanged, this, otherChange);
    connect(&explorer_, &Explorer::styleChanged, this, otherChange);
    reset();
}

FormEntry FormUndo::read() const
{
    return {preset_->currentIndex(), s_->text().toStdString(), points_->text().toStdString(),
            length_->text().toStdString(), explorer_.style()};
}

void FormUndo::reset()
{
    history_.reset(read());
    emit changed();
}

// The changes of one turn of the event loop are one change: a preset chosen sets the S field
// too, and a key typed changes the text as well as editing it.
void FormUndo::noteSoon()
{
    if (std::exchange(noting_, true))
        return;
    QMetaObject::invokeMethod(this, &FormUndo::note, Qt::QueuedConnection);
}

void FormUndo::note()
{
    noting_ = false;
    FormChange change = FormChange::Other;
    if (!other_ && typed_.size() == 1 && textChanged_ == typed_)
        change = typed_[0] == s_        ? FormChange::TypingS
                 : typed_[0] == points_ ? FormChange::TypingPoints
                                        : FormChange::TypingLength;
    typed_.clear();
    textChanged_.clear();
    other_ = false;
    history_.changed(read(), change);
    emit changed();
}

void FormUndo::undo()
{
    apply(history_.undo());
}

void FormUndo::redo()
{
    apply(history_.redo());
}

// The form given an entry of its history: the preset first, since it sets the S field, and the
// keyboard's focus left where it was (choosing USER would put it in the S field).
void FormUndo::apply(const std::optional<FormEntry> &entry)
{
    if (!entry)
        return;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    preset_->setCurrentIndex(entry->preset);
    s_->setText(QString::fromStdString(entry->s));
    points_->setText(QString::fromStdString(entry->points));
    length_->setText(QString::fromStdString(entry->length));
    if (focus)
        focus->setFocus();
    explorer_.fieldsChanged();
    explorer_.setStyle(entry->style);
    // What this changed is what the history holds now: the note to come records nothing.
    emit changed();
}
