#pragma once
// Answers the payment-run roads share: the paper reports to the PDF printer, and a file booked
// already run again (refused whole after it is shown as read, then kept).
#include "road/road.h"

#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmValitsePankki.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QPushButton>
#include <QStringList>

namespace maksuajo {

// `kpl` paper reports to the PDF printer, into the files `pohja` + 1, 2, … + ".pdf", which are returned.
inline QStringList pdfTulostimelle(int kpl, const QString &pohja)
{
    QStringList pdft;
    for (int i = 1; i <= kpl; ++i) {
        const QString pdf = pohja + QString::number(i) + QStringLiteral(".pdf");
        pdft << pdf;
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        platform::forms::testhook::queueCommonDialog([pdf](platform::forms::CommonDialog &d) {
            d.FileName = pdf;
            return true;
        });
    }
    return pdft;
}

// The run of `tiedosto`, booked already: the first bank, the file shown as read, the refusal
// (its text into `viesti`) and the disposal window, counted in `poistot`.
inline void kirjattuUudelleen(const QString &tiedosto, int &poistot, QString &viesti)
{
    namespace hook = platform::forms::testhook;
    Road::answerNextDialog<frmValitsePankki>([](frmValitsePankki &d) { d.cmdOK->click(); });
    hook::queueCommonDialog([tiedosto](platform::forms::CommonDialog &d) {
        d.FileName = tiedosto;
        return true;
    });
    Road::answerNextDialog<frmKTLtiedosto>([](frmKTLtiedosto &d) { d.cmdJatka->click(); });
    hook::clearShown();
    Road::answerNextMessageBox(platform::forms::vbOK);
    Road::answerNextDialog<frmKTLpoisto>([&poistot, &viesti](frmKTLpoisto &d) {
        viesti = hook::shown().value(hook::shown().size() - 2).text;
        ++poistot;
        d.cmdOK->click();
    });
}

}  // namespace maksuajo
