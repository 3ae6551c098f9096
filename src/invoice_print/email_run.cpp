/*
 * Settles, for each stored invoice, whether it becomes a PDF and under which file name, and clears
 * the way for the new file. LiitteenNimi2 is the one source of the name: samatLiitenimet groups a
 * batch by it, and pdfTiedosto and poistaVanhaPdf take such a name and turn it into a path. The
 * collision check reads the whole batch, so it belongs before the first PDF is made. No state is
 * kept between calls.
 */
#include "invoice_print/email_run.h"

#include "foundation/session_globals.h"
#include "foundation/text_fields.h"
#include "foundation/xml_lines.h"
#include "invoice_print/customer_rules.h"
#include "invoice_print/stored_invoice_run.h"
#include "platform/core/VbError.h"
#include "platform/printer/PdfBackend.h"
#include "platform/text/codepages.h"

#include <QDir>
#include <QMap>
#include <QFile>

namespace LsTulosta {

QString LiitteenNimi2(const QString &yritystunniste, const QString &laskunnumero, const QString &laskutusnimi)
{
    const QString tunniste = VareZevYht2::fe_Vain09AZ(yritystunniste);
    // The invoice number goes in as it is, unlike the tag and the names. The replacements below
    // therefore still matter for it.
    QString nimi = QStringLiteral("Lasku_") + (tunniste.isEmpty() ? QString() : tunniste + u'_') + laskunnumero + u'_' +
                   VareZevYht2::fe_Vain09AZ(laskutusnimi) + u'_' + VareZevYht2::fe_Vain09AZ(QmvAloitus::gYrityksenNimi);
    nimi = SEPA::sepa_IlmanSkandeja(nimi);
    for (const QChar c : {u'å', u'ä', u'Å', u'Ä'})
        nimi.replace(c, u'a');
    for (const QChar c : {u'ö', u'Ö'})
        nimi.replace(c, u'o');
    nimi.remove(u' ');
    // The round trip leaves only characters that the OEM code page can carry.
    nimi = platform::text::decode(platform::text::encode(nimi, platform::text::Codec::Oem), platform::text::Codec::Oem);
    // "Lasku_" takes 6 of the 30 characters. A tag of 24 or more pushes the invoice number out,
    // and then all invoices of the company share one name; samatLiitenimet catches this.
    return nimi.left(30);
}

QString samatLiitenimet(const std::vector<TallennettuLasku> &laskut, const QString &yritystunniste)
{
    // The map sorts by name, so the message lists the names in order, each with its invoice
    // numbers in batch order.
    QMap<QString, QStringList> numerot;
    for (const TallennettuLasku &lasku : laskut)
        numerot[LiitteenNimi2(yritystunniste, lasku.numero, lasku.laskutusnimi)] << lasku.numero;
    QStringList rivit;
    for (auto it = numerot.cbegin(); it != numerot.cend(); ++it)
        if (it.value().size() > 1)
            rivit << it.key() + QStringLiteral(".pdf: laskut ") + it.value().join(QStringLiteral(", "));
    if (rivit.isEmpty())
        return {};
    return QStringLiteral("Usealla laskulla olisi sama pdf-liitteen nimi, jolloin asiakas voisi saada toisen "
                          "asiakkaan laskun. Mitään ei tulostettu.\n\n") +
           rivit.join(u'\n') +
           QStringLiteral("\n\nLyhennä yrityksen tunnistetta tai tulosta nämä laskut eri ajoissa.");
}

bool saakoPdf(const Pdfvalinnat &valinnat, Asiakasrekisteri &asiakkaat, platform::dao::Database &laskutus,
              const TallennettuLasku &lasku, const QDate &tanaan)
{
    bool pdf = true;
    if (!valinnat.kaikista && !valinnat.kaikki) {
        // The answer for a customer who is not in the register or has no e-invoice address; the
        // next step overrides it when an address is found.
        pdf = valinnat.eiVerkkolaskuille;
        if (const auto asiakas = asiakkaat.hae(lasku.asiakasnumero); asiakas && onVerkkolaskuosoite(asiakas->koodirivi))
            pdf = valinnat.vainVerkkolaskuille;
    }
    // This replaces the answer instead of narrowing it: an invoice refused above still gets its
    // PDF when it is overdue and wholly open.
    if (valinnat.vainErapaivaOhi)
        pdf = erapaivaOhiJaKokonaanAvoin(laskutus, lasku.tunniste, tanaan);
    return pdf;
}

QString pdfTiedosto(const QString &kansio, const QString &nimi)
{
    return QDir(kansio).filePath(printer::PdfBackend::fileNameFor(nimi));
}

void poistaVanhaPdf(const QString &kansio, const QString &nimi)
{
    const QString polku = pdfTiedosto(kansio, nimi);
    // A missing file is no error. One that cannot be removed stops the run here, since the mailer
    // looks for this name and could send the old contents.
    if (QFile::exists(polku) && !QFile::remove(polku))
        throw platform::VbError(75, QStringLiteral("Vanhaa pdf-tiedostoa ") + polku + QStringLiteral(" ei voitu poistaa."));
}

}  // namespace LsTulosta
