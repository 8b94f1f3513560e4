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
    // fileName: the help text to show (see findHelpFile).
    explicit TfHelp(const QString &fileName, QWidget *parent = nullptr);
    ~TfHelp() override;

public slots:
    // Loads the help text; throws when it cannot be opened.
    void FormCreate();
    void btCloseClick();

private:
    std::unique_ptr<Ui::TfHelp> ui;
    QString fileName_;
};
