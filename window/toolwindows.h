// The main window's tool windows (statistics, animation) open beside it, where they hide no
// picture, and inside the screen.
#pragma once

class QWidget;

void placeBeside(QWidget *main, QWidget *tool);
