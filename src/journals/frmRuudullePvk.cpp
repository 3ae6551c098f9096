/*
 * Shows journal rows in a grid and lets the user go on to paper, leave, or copy the rows to the
 * clipboard. The layout is built in code, and the rows are bound from outside through the public
 * data control. Printing and leaving both close the dialog and report through a shared flag as
 * well as the dialog's result; copying leaves it open.
 */
#include "journals/frmRuudullePvk.h"

#include "company/form_init.h"
#include "foundation/not_in_use.h"
#include "foundation/error_reporter.h"
#include "platform/forms/DataGrid.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/print_globals.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmRuudullePvk::frmRuudullePvk(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRuudullePvk"));
    setWindowTitle(QStringLiteral("Päiväkirja ruudulle"));
    resize(900, 500);

    grdRuudulle = new platform::forms::DataGrid(this);
    grdRuudulle->setObjectName(QStringLiteral("grdRuudulle"));
    cmdPaperille = new QPushButton(QStringLiteral("&Paperille, poistu"), this);
    cmdPaperille->setObjectName(QStringLiteral("cmdPaperille"));
    cmdPoistu = new QPushButton(QStringLiteral("P&oistu"), this);
    cmdPoistu->setObjectName(QStringLiteral("cmdPoistu"));
    cmdLeikepoydalle = new QPushButton(QStringLiteral("&Leikepoydälle"), this);
    cmdLeikepoydalle->setObjectName(QStringLiteral("cmdLeikepoydalle"));

    auto *painikkeet = new QHBoxLayout;
    painikkeet->addWidget(cmdPaperille);
    painikkeet->addWidget(cmdPoistu);
    painikkeet->addWidget(cmdLeikepoydalle);
    painikkeet->addStretch();
    auto *asettelu = new QVBoxLayout(this);
    // The stretch factor 1 gives the grid the extra height when the window grows, while the button
    // row keeps its own.
    asettelu->addWidget(grdRuudulle, 1);
    asettelu->addLayout(painikkeet);

    connect(cmdPaperille, &QPushButton::clicked, this, [this] { cmdPaperille_Click(); });
    connect(cmdPoistu, &QPushButton::clicked, this, [this] { cmdPoistu_Click(); });
    connect(cmdLeikepoydalle, &QPushButton::clicked, this, [this] { cmdLeikepoydalle_Click(); });

    VareZevYht2::se_OtsikkoonVersio(this);
    QmvGlobaalit::se_AlustaLomake(this);
}

frmRuudullePvk::~frmRuudullePvk() = default;

void frmRuudullePvk::cmdPaperille_Click()
{
    // The flag is set before done(), so it already holds the answer when the modal loop ends.
    VareZevYht2::gPeruttu = false;
    done(Accepted);
}

void frmRuudullePvk::cmdPoistu_Click()
{
    VareZevYht2::gPeruttu = true;
    // Calls done() and not reject(): reject() is overridden to call this method, and the two would
    // recurse without end.
    done(Rejected);
}

void frmRuudullePvk::reject() { cmdPoistu_Click(); }

void frmRuudullePvk::cmdLeikepoydalle_Click()
{
    // The journal's last field, Tunniste, is the program's own and stays out of the copy.
    auto klooni = datRuudulle.Recordset.Clone();
    // The copy walks a clone, which has a current record of its own, so the row selected in the
    // grid does not move.
    VareZevYht2::se_RsLeikepoydalle(klooni, false, QStringLiteral("winqbpäiväkirja"));
}
