// The statistics of the picture on screen, in a small window beside the main one: the figures
// volutra-render --stats prints for the same curve, and the drawing's time. The main window
// fills it after every drawing while it is shown.
#pragma once

#include <QDialog>

class QPlainTextEdit;

class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsWindow(QWidget *parent);
    void setText(const QString &text);
    QString text() const;

public slots:
    void copyToClipboard();

private:
    QPlainTextEdit *text_;
};
