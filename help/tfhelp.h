// The help window: the text of help.txt, read once at start-up.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfHelp;
}

class TfHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfHelp(QWidget *parent = nullptr);
    ~TfHelp() override;

public slots:
    // Loads help.txt (see findHelpFile); throws when it cannot be opened.
    void FormCreate();
    void btCloseClick();

private:
    std::unique_ptr<Ui::TfHelp> ui;
};
