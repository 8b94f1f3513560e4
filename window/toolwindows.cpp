#include "toolwindows.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void placeBeside(QWidget *main, QWidget *tool)
{
    tool->adjustSize();
    const QRect frame = main->frameGeometry();
    const QRect screen = main->screen() ? main->screen()->availableGeometry() : QRect();
    QPoint at(frame.right() + 1, frame.top());
    if (!screen.isEmpty() && at.x() + tool->frameGeometry().width() > screen.right())
        at.setX(std::max(screen.left(), screen.right() - tool->frameGeometry().width()));
    tool->move(at);
}
