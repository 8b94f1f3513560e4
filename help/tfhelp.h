// The help window: the text of help.txt, read once at start-up.
#pragma once

#include "ui_tfhelp.h"

#include <QWidget>

class TfHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfHelp(QWidget *parent = nullptr);

    const Ui::TfHelp &controls() const { return ui; }

public slots:
    // Loads help.txt from the working directory; throws when it cannot be opened.
    void FormCreate();
    void btCloseClick();

private:
    Ui::TfHelp ui;
};
