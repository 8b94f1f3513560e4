#include "help/tfhelp.h"

#include "help/helptext.h"
#include "ui_tfhelp.h"
#include "widgets/designscale.h"
#include "widgets/handlerguard.h"

#include <QFontDatabase>
#include <QShortcut>

namespace {
constexpr int HelpFontHeight = 17; // design pixels
} // namespace

TfHelp::TfHelp(const QString &fileName, QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfHelp>()), fileName_(fileName)
{
    ui->setupUi(this);
    // The help window never keeps the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);

    QFont font = ui->edHelp->font();
    font.setFamilies(
        {QStringLiteral("Consolas"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setStyleHint(QFont::Monospace);
    ui->edHelp->setFont(font);
    setDesignFontHeight(ui->edHelp, HelpFontHeight);

    scaleFormToScreen(this, this);
    resize(designToLogical(884), designToLogical(566));
    moveToScreenPixels(this, {308, 171});

    connect(ui->btClose, &QPushButton::clicked, this, guarded(this, &TfHelp::btCloseClick));
    // Escape closes it, as it closes the other windows beside the main one.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TfHelp::btCloseClick);
}

TfHelp::~TfHelp() = default;

void TfHelp::FormCreate()
{
    ui->edHelp->setPlainText(loadHelpText(fileName_).join(u'\n'));
}

void TfHelp::btCloseClick()
{
    close();
}
