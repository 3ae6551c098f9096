/*
 * Answers three questions for a run: which invoices a number range covers, what its output file is
 * called and where an invoice is sent. valinLaskut reads the database, while the naming and
 * routing functions work from their arguments alone. laskukohtainenTiedosto and laskunTiedosto
 * must read the stars in a name alike, since the first decides whether the second is called once
 * or per invoice.
 */
#include "einvoice/finvoice_run_routing.h"

#include "einvoice/finvoice_window_rules.h"
#include "foundation/text_fields.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace FinvoiceYhteiset {

// Val in the query reads leading digits, so "7K" comes through as 7 and is dropped by the check in
// the loop. Two headers with the same number are both returned.
QList<RangeInvoice> valinLaskut(platform::dao::Database &db, qint64 eka, qint64 vika)
{
    QList<RangeInvoice> laskut;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Laskuntunniste FROM Laskuotsikot "
                                              "WHERE Val(Laskunnumero) >= ? AND Val(Laskunnumero) <= ? "
                                              "ORDER BY Val(Laskunnumero)"),
                               platform::dao::dbOpenSnapshot, {double(eka), double(vika)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString numero = rs.Fields[0].Value().toString();
        bool luku = false;
        const qint64 n = numero.toLongLong(&luku);
        // "7K", "07" and " 7" are no plain integers: the file name of a number is its digits only.
        if (luku && QString::number(n) == numero)
            laskut.append({n, rs.Fields[1].Value().toString()});
    }
    return laskut;
}

bool laskukohtainenTiedosto(const QString &nimi)
{
    // "lasku*.xml" gives true; "laskut**.xml" and "laskut.xml" give false.
    return !nimi.contains(QStringLiteral("**")) && nimi.contains(u'*');
}

QString laskunTiedosto(const QString &nimi, qint64 eka, qint64 vika, qint64 numero)
{
    const QString t = nimi.trimmed();
    // Tested before the single star, which would otherwise replace both characters of "**" with
    // the invoice number.
    if (t.contains(QStringLiteral("**")))
        return valiNimeen(t, QString::number(eka), QString::number(vika));
    QString tulos = t;
    return tulos.replace(u'*', QString::number(numero));
}

Ohjaus ohjaaLasku(const QString &koodirivi, const QString &ytunnus, const QString &sahkoposti,
                  const OhjauksenValinnat &v)
{
    const QString plus = QStringLiteral("+");
    Ohjaus o;
    o.vastaanottaja = VareZevYht2::fe_Kentta(koodirivi, 1, plus).trimmed();
    o.valittaja = VareZevYht2::fe_Kentta(koodirivi, 2, plus).trimmed();
    o.yksikko = VareZevYht2::fe_Kentta(koodirivi, 3, plus).trimmed();
    o.sahkoposti = VareZevYht2::fe_Kentta(koodirivi, 4, plus).trimmed();
    if (o.vastaanottaja.isEmpty()) {
        // Without an address in Koodirivi the invoice is left out in two cases: e-mail customers
        // are excluded and this one has an "@", or such customers are not saved and apix is off.
        if ((v.muutKuinSP && sahkoposti.contains(u'@')) || (!v.apix && v.eiTallenneta)) {
            o.ohitetaan = true;
            return o;
        }
        // The fallback replaces address and intermediator as a pair, even when Koodirivi named an
        // intermediator; the unit stays.
        o.vastaanottaja = v.verkkolaskuosoite.trimmed();
        o.valittaja = v.valittaja.trimmed();
    }
    // Conversions touch only invoices where the operator's identifier is the address or the
    // intermediator.
    if (v.muunto == 0 || (o.vastaanottaja != kOperaattorinTunnus && o.valittaja != kOperaattorinTunnus))
        return o;
    // "1234567-8" becomes "003712345678".
    const QString omaTunnus = QStringLiteral("0037") + QString(ytunnus).remove(u'-');
    const bool pankinKautta = v.lahettajanValittaja == QLatin1String("POPFFI22") ||
                              v.lahettajanValittaja == QLatin1String("HANDFIHH");
    // When the sender's intermediator is neither of the two banks, conversion 4 alone has an
    // effect.
    if (!pankinKautta) {
        if (v.muunto == 4) {
            o.vastaanottaja = omaTunnus;
            o.valittaja = kOperaattorinTunnus;
        }
        return o;
    }
    // Through a bank, conversions 1 to 3 set the same intermediator and differ in the address: the
    // operator's identifier, the customer's own, or the one already there. Conversion 4 changes
    // nothing here.
    switch (v.muunto) {
    case 1:
        o.vastaanottaja = kOperaattorinTunnus;
        o.valittaja = QStringLiteral("DABAFIHH");
        break;
    case 2:
        o.vastaanottaja = omaTunnus;
        o.valittaja = QStringLiteral("DABAFIHH");
        break;
    case 3:
        o.valittaja = QStringLiteral("DABAFIHH");
        break;
    default:
        break;
    }
    return o;
}

}  // namespace FinvoiceYhteiset
