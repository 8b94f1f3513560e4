// Edit > Undo and Redo: the form's history, fed by its fields, its preset list and the style
// as they change, whatever changes them, and given back to them.
#pragma once

#include "window/formhistory.h"

#include <QObject>

#include <optional>

class Explorer;
class QComboBox;
class QLineEdit;

class FormUndo : public QObject {
    Q_OBJECT
public:
    FormUndo(QComboBox *preset, QLineEdit *s, QLineEdit *points, QLineEdit *length,
             Explorer &explorer, QObject *parent = nullptr);

    // Starts afresh from what the form holds.
    void reset();
    void undo();
    void redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

signals:
    // What Undo and Redo offer may have changed.
    void changed();

private:
    explorer::FormEntry read() const;
    void apply(const std::optional<explorer::FormEntry> &entry);
    void noteSoon();
    void note();

    QComboBox *preset_;
    QLineEdit *s_, *points_, *length_;
    Explorer &explorer_;
    explorer::FormHistory history_;
    // What changed since the history last heard: the fields typed into and those whose text
    // changed (typing changes both), and whether anything else did.
    QList<QLineEdit *> typed_, textChanged_;
    bool other_ = false;
    bool noting_ = false; // a note is on its way
};
