/*
 * Writes the e-invoice settings of the demo company and then runs the Finvoice writer on them. The
 * two functions meet in finvoice.oma: the first writes it and the writer's window loads it in the
 * second, so they must be called in that order. The invoicing database reaches the writer through
 * the global gLaskutustietokanta, not as an argument.
 */
#include "app/demo/demo_finvoice.h"

#include "einvoice/finvoice_run.h"
#include "einvoice/frmXmlFinvoice.h"
#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace luoyritys {

// The sender address is 0037 followed by the digits of the business id: 1234567-1 becomes 12345671
// and the address 003712345671.
bool luoEsittelyFinvoice(const QString &kansio, const QString &juuri, const QString &ytunnus, const QString &bic)
{
    QString numerot;
    for (const QChar c : ytunnus) {
        if (c.isDigit())
            numerot += c;
    }
    using platform::text::Codec;
    return VareZevYht2::trap({1, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelyFinvoice")}, {}, false, [&] {
        platform::text::writeLines(kansio + QStringLiteral("finvlask.oma"),
                                   {QStringLiteral("txtSenderInfoIdentifier = ESIMERKKI-SI-1"),
                                    QStringLiteral("txtInvoiceSenderAddress = 0037") + numerot,
                                    QStringLiteral("txtInvoiceSenderIntermediatorAddress = ") + bic,
                                    QStringLiteral("txtPaymentInstructionIdentifier = 1"),
                                    QStringLiteral("txtSellerInvoiceTypeText = Palvelulaskut"),
                                    QStringLiteral("txtSellerInvoiceTypeTextSV = "),
                                    QStringLiteral("txtSellerInvoiceTypeTextEN = "),
                                    QStringLiteral("txtSellerInstructionFreeText = "),
                                    QStringLiteral("txtSellerInstructionFreeTextSV = "),
                                    QStringLiteral("txtSellerInstructionFreeTextEN = "),
                                    QStringLiteral("txtCountryCode = FI"), QStringLiteral("txtCountryName = Suomi")},
                                   Codec::Ansi);
        // One of the three version options is True, and of the other three only optEiLaheteta, so
        // the batch is written to a file and not sent.
        platform::text::writeLines(
            kansio + QStringLiteral("finvoice.oma"),
            {QStringLiteral("txtTiedosto = ") + juuri + QStringLiteral(".finvoice/lasku-**.xml"),
             QStringLiteral("optFinvoiceVersio13 = False"), QStringLiteral("optFinvoiceVersio20 = True"),
             QStringLiteral("optFinvoiceVersio30 = False"), QStringLiteral("optEiLaheteta = True"),
             QStringLiteral("optApix = False"), QStringLiteral("optMonipankki = False")},
            Codec::Ansi);
        return true;
    });
}

bool luoEsittelyFinvoiceEra(const QString &laskutus)
{
    return VareZevYht2::trap({2, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelyFinvoiceEra")}, {}, false, [&] {
        // Zero stands for "no number found yet" in both. The inner block ends the use of the
        // database before the writer is set to work on the same file.
        qint64 eka = 0, vika = 0;
        {
            auto db = platform::dao::Database::open(laskutus);
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"), platform::dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                bool luku = false;
                const qint64 n = rs.Fields[0].Value().toString().trimmed().toLongLong(&luku);
                // Numbers that are not whole integers are passed over. From 1003, A1 and 1001 the
                // range becomes 1001 to 1003.
                if (!luku)
                    continue;
                eka = eka == 0 ? n : qMin(eka, n);
                vika = qMax(vika, n);
            }
        }
        if (vika == 0)
            return false;
        const QString ennen = QmvAloitus::gLaskutustietokanta;
        QmvAloitus::gLaskutustietokanta = laskutus;
        // Declared outside the block so that the settings outlive the window they are collected
        // from. The window's fields are Qt widgets, so a QApplication must exist, though the
        // window is not shown here.
        FinvoiceYhteiset::Ajoasetukset asetukset;
        {
            frmXmlFinvoice kirjoitin;  // loads the company's "finvoice.oma"
            kirjoitin.txtEkaLsno->setText(QString::number(eka));
            kirjoitin.txtVikaLsno->setText(QString::number(vika));
            asetukset = kirjoitin.ajonAsetukset();
        }
        asetukset.kysymatta = true;
        // The target folder comes from the settings just loaded and may not exist yet in a new
        // data root.
        QDir().mkpath(QFileInfo(asetukset.tiedosto).absolutePath());
        FinvoiceYhteiset::OperaattorinLahettaja lahettaja;
        const FinvoiceYhteiset::Ajontulos tulos = FinvoiceYhteiset::TallennaFinvoicet(asetukset, 3, lahettaja);
        QmvAloitus::gLaskutustietokanta = ennen;
        // A run that finishes without writing a single invoice also counts as a failure.
        return tulos.valmis && tulos.kpl > 0;
    });
}

}  // namespace luoyritys
