// Keys the form takes beyond what its controls do themselves: Return and Enter on Draw click it,
// as on a dialog's default button; with USER, Page Up and Page Down (or Ctrl and the wheel) over
// the S field ask for S to be stepped by one unit of its last digit.
#pragma once

#include <QObject>

#include <functional>

class QLineEdit;
class QPushButton;

class FormKeys : public QObject {
    Q_OBJECT
public:
    // userS: whether the S field holds the user's own S (USER is chosen).
    FormKeys(QPushButton *draw, QLineEdit *s, std::function<bool()> userS);

signals:
    void stepS(int direction); // +1 or -1

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *draw_;
    QLineEdit *s_;
    std::function<bool()> userS_;
};
