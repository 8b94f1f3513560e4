#include "statisticswindow.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
}

QString StatisticsWindow::text() const
{
    return text_->toPlainText();
}

void StatisticsWindow::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(text());
}
