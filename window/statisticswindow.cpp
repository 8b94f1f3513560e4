/*
 * Shows a read-only text in fixed-width type, unwrapped, in a non-modal dialog that grows to fit
 * its longest line. Closing it only hides it, so the text and size are still there when it is
 * shown again.
 */
#include "window/statisticswindow.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

StatisticsWindow::StatisticsWindow(QWidget *parent)
    : QDialog(parent), text_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("fStatistics"));
    setWindowTitle(QStringLiteral("Statistics"));
    setModal(false);
    text_->setObjectName(QStringLiteral("edStatistics"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *copy = buttons->addButton(QStringLiteral("Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("btCopy"));
    connect(copy, &QPushButton::clicked, this, &StatisticsWindow::copyToClipboard);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    const QFontMetrics metrics(text_->font());
    resize(metrics.horizontalAdvance(QLatin1Char('x')) * 72, metrics.lineSpacing() * 14);
}

void StatisticsWindow::setText(const QString &text)
{
    text_->setPlainText(text);
    // The window widens to its longest line, within the screen: no line is cut.
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, text_->fontMetrics().horizontalAdvance(line));
    // The longest line plus all that surrounds the text area (window width less viewport width),
    // the document's margin on both sides and 2 pixels to spare. With a line of 700, a window of
    // 600, a viewport of 570 and a margin of 4, that is 700 + 30 + 8 + 2 = 740.
    const int needed = widest + width() - text_->viewport()->width()
                       + 2 * int(text_->document()->documentMargin()) + 2;
    const int room = screen() ? screen()->availableGeometry().width() : needed;
    // A text that already fits leaves the size alone, so the window does not shrink back after a
    // long line.
    if (needed > width())
        resize(std::min(needed, room), height());
}

QString StatisticsWindow::text() const
{
    return text_->toPlainText();
}

void StatisticsWindow::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(text());
}
