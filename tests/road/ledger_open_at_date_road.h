#pragma once
// "Avoimet laskut &per pvm..." on the ledger road: the date dialog answered on its proposed date
// (the last day of the previous month), and the window then lists the invoices of the main list
// billed by that date, each with what was open on it.
#include "road/road.h"

#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmKysyAvointenPvm.h"
#include "ledger/frmRsNakyma.h"
#include "journals/frmOtsikkoJaRajaus.h"
#include "ledger/ledger_dates.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"
#include "invoice_print/pdf_reading.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

inline void avoimetPerPvmTiella(Road &road, frmAvoimetLaskut *w)
{
    const QDate paiva = RsPaivat::edellisenKuunViimeinen();
    // The main list's invoices billed by then, none of them paid before today: number and billed sum.
    QStringList odotetut;
    platform::forms::DataGrid *g = w->grdAvoimetLaskut;
    for (int r = 0; r < g->RowCount(); ++r)
        if (QDate::fromString(g->Text(r, 5), QStringLiteral("d.M.yyyy")) <= paiva)
            odotetut << g->Text(r, 4) + u':' + g->Text(r, 7).trimmed();
    odotetut.sort();
    ASSERT_FALSE(odotetut.isEmpty());

    Road::answerNextDialog<frmKysyAvointenPvm>([paiva](frmKysyAvointenPvm &d) {
        EXPECT_EQ(d.txtPvm->text(), paiva.toString(QStringLiteral("d.M.yyyy")));
        d.cmdOK->click();
    });
    ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuNaytaAvoimetPerPvm")));
    frmRsNakyma *n = nullptr;
    ASSERT_TRUE(road.waitUntil(
        [&] {
            n = frmRsNakyma::ladattu(QStringLiteral("frmAvoimetPerPvm"));
            return n && n->isVisible();
        },
        QStringLiteral("the open invoices at the end of last month")));
    EXPECT_EQ(n->windowTitle(), QStringLiteral("Avoimet laskut per ") + paiva.toString(QStringLiteral("d.M.yyyy")));
    QStringList rivit;
    for (int r = 0; r < n->grd->RowCount(); ++r)
        rivit << n->grd->Text(r, n->gridSarake(2)) + u':' + n->grd->Text(r, n->gridSarake(6)).trimmed();
    rivit.sort();
    EXPECT_EQ(rivit, odotetut);
    EXPECT_TRUE(Road::takeMessagesShown().isEmpty());

    // "&ALV-erittely..." of what was open then, on the PDF printer: the list ends in its totals.
    QString pdf;
    Road::answerNextDialog<frmOtsikkoJaRajaus>([](frmOtsikkoJaRajaus &d) { d.cmdOK->click(); });
    Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
        const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
        ASSERT_GE(rivi, 0);
        d.lst->setCurrentIndex(rivi);
        d.cmdOK->click();
    });
    platform::forms::testhook::queueCommonDialog([&pdf](platform::forms::CommonDialog &d) {
        d.FileName = QDir(QFileInfo(d.InitDir).isDir() ? d.InitDir : QDir::currentPath()).filePath(QStringLiteral("alv-erittely.pdf"));
        pdf = d.FileName;
        return true;
    });
    ASSERT_TRUE(road.chooseMenu(n, QStringLiteral("mnuALVerittely")));
    ASSERT_TRUE(road.waitUntil(
        [&] { return platform::forms::testhook::pendingAnswers() == 0 && !pdf.isEmpty() && QFileInfo(pdf).size() > 0; },
        QStringLiteral("the VAT breakdown as a PDF")));
    EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        EXPECT_TRUE(pdfTeksti(pdf).contains(QStringLiteral("Yhteissummat"))) << pdfTeksti(pdf).toStdString();

    ASSERT_TRUE(road.closeWindow(n->parentWidget()));
    ASSERT_TRUE(road.waitUntil([] { return !frmRsNakyma::ladattu(QStringLiteral("frmAvoimetPerPvm")); },
                               QStringLiteral("the window closed")));
}
