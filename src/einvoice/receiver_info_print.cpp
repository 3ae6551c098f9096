/*
 * Draws the printed record of a ReceiverInfo run on the current printer. Each method fetches the
 * printer anew and the class keeps no state, so the page position lives in the printer and the
 * order of calls is the order on paper: a head, its change lines, a rule, and lopeta once at the
 * end.
 */
#include "einvoice/receiver_info_print.h"

#include "platform/printer/Printer.h"
#include "platform/printer/printers.h"
#include "report_engine/list_printer.h"

#include <QVariant>

namespace FinvoiceYhteiset {

namespace {

void tulostaKohtaan(double x, const QString &teksti)
{
    printer::Printer &p = printer::current();
    p.setCurrentX(x);
    p.print(teksti);
}

}  // namespace

void ReceiverInfoTuloste::otsikko(const QString &osa, const QString &kortisto, const QString &laskuttaja)
{
    printer::Printer &p = printer::current();
    p.print();
    p.print();
    tulostaKohtaan(1, QStringLiteral("Vastaanottoilmoitustiedosto (FinvoiceReceiverInfo) ") + osa);
    tulostaKohtaan(1, QStringLiteral("Asiakaskortisto ") + kortisto);
    tulostaKohtaan(1, QStringLiteral("Laskuttaja ") + laskuttaja);
    p.print();
}

void ReceiverInfoTuloste::valtuutus(const QString &otsikko, const QString &nimi, const QString &reititysJaPalvelu)
{
    printer::Printer &p = printer::current();
    p.setCurrentX(1.5);
    // The label must not end the line, since the name and routing follow on it.
    p.print(otsikko, true);
    p.setCurrentX(4.5);
    QVariant arvo(nimi);
    // The name may take 3.5 cm from 4.5, so it ends at 8.0 and leaves half a centimetre before the
    // routing at 8.5.
    KoRsTulosta::TulostaSaraanMahtuen(arvo, 3.5);
    tulostaKohtaan(8.5, reititysJaPalvelu);
}

void ReceiverInfoTuloste::irtisanominen(const QString &nimi, const QString &vanhaReititys)
{
    printer::Printer &p = printer::current();
    p.setCurrentX(1.5);
    p.print(QStringLiteral("Valtuutuksen irtisanominen:"), true);
    tulostaKohtaan(6.5, nimi + QStringLiteral("    ") + vanhaReititys);
}

void ReceiverInfoTuloste::erotin()
{
    printer::Printer &p = printer::current();
    p.print();
    // The height is read after the empty line and used for both ends, which keeps the rule level.
    // On a 19 cm wide area it runs from 1 to 18.
    const double y = p.currentY();
    p.line(1, y, p.scaleWidth() - 1, y);
    p.print();
}

void ReceiverInfoTuloste::lopeta()
{
    printer::Printer &p = printer::current();
    if (p.jobOpen())
        p.endDoc();
}

}  // namespace FinvoiceYhteiset
