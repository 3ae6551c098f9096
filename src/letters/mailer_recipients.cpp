/*
 * Chooses the recipients for a range of invoices and can store such a list as a database table.
 * Each invoice header is matched to its customer's card, and a row has to pass the address, the
 * condition and then the overdue or e-invoice rule to be kept. Cleaned addresses are gathered
 * during the loop and written to the register after it, so a failure there means that no list is
 * returned.
 */
#include "letters/mailer_recipients.h"

#include "documents/screen/entry_document.h"
#include "invoice_print/customer_rules.h"
#include "letters/mail_addresses.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"

#include <QFile>

namespace Meilaus {

namespace {

const QStringList &operaattorit()
{
    static const QStringList o{QStringLiteral("sisältää"), QStringLiteral("ei sisällä"), QStringLiteral("="),
                               QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<"),
                               QStringLiteral("<="),       QStringLiteral("<>")};
    return o;
}

// A column that the recordset lacks gives the empty text instead of an error, so an optional field
// needs no test at the call.
QString teksti(platform::dao::Recordset &rs, const QString &kentta)
{
    return rs.Fields.Exists(kentta) ? rs.Fields[kentta].Value().toString() : QString();
}

}  // namespace

QList<Vastaanottaja> muodostaVastaanottajat(platform::dao::Database &laskutus, platform::dao::Database &rekisteri,
                                           const Vastaanottajavalinnat &valinnat)
{
    using namespace platform::dao;
    // The condition is checked before any invoice is read, so a bad one raises its error even when
    // the number range is empty.
    if (valinnat.ehdolla) {
        if (!operaattorit().contains(valinnat.ehto.operaattori))
            throw platform::VbError(5, QStringLiteral("Tuntematon operaattori: ") + valinnat.ehto.operaattori);
        // The result is dropped: the call is made for its error on a field the register lacks,
        // since the loop below reads that field by name without a test.
        rekisteri.TableDefs.splicedName(QStringLiteral("Asiakkaat"), valinnat.ehto.kentta);
    }
    // Both sides are compared as numbers, so a customer number typed "0012" finds card 12.
    const QString kortinKysely = QStringLiteral("SELECT * FROM Asiakkaat WHERE Val('' & Numero) = ?");

    // Val would read "1005K" as 1005 and let it into the range, so numbers ending in K or k are
    // left out by their last character.
    auto otsikot = laskutus.OpenRecordset(
        QStringLiteral("SELECT * FROM Laskuotsikot WHERE Val('' & Laskunnumero) BETWEEN ? AND ? "
                       "AND UCase(Right('' & Laskunnumero, 1)) <> 'K' ORDER BY Laskunnumero"),
        dbOpenSnapshot, {LsGlobaalit::Val(valinnat.eka), LsGlobaalit::Val(valinnat.vika)});

    QList<Vastaanottaja> rivit;
    QList<QVariantList> puhdistetut;  // {cleaned address, Numero}
    for (; !otsikot.Eof(); otsikot.MoveNext()) {
        const QString asiakasnumero = teksti(otsikot, QStringLiteral("Asiakasnumero")).trimmed();
        if (asiakasnumero.isEmpty())
            continue;
        auto kortti = rekisteri.OpenRecordset(kortinKysely, dbOpenSnapshot, {LsGlobaalit::Val(asiakasnumero)});
        if (kortti.Eof())
            continue;
        const QString tallennettu = teksti(kortti, QStringLiteral("Sähköposti"));
        const QString puhdas = puhdistaRekisteriosoite(tallennettu);
        // Noted before the filters below, so the card is corrected even when this invoice gives no
        // row. An address of mere blanks is not noted. The raw Numero is kept as the key of the
        // update.
        if (puhdas != tallennettu && !tallennettu.trimmed().isEmpty())
            puhdistetut.append({puhdas, kortti.Fields[QStringLiteral("Numero")].Value()});
        QString osoite = puhdas;
        // The common address replaces even a good own one, while the fallback is used just for an
        // empty one. Whatever comes out must hold "@", or the invoice is dropped.
        if (valinnat.kaikkiSamaan)
            osoite = valinnat.kaikkiOsoite.trimmed();
        else if (osoite.isEmpty() && valinnat.spostittomille)
            osoite = valinnat.spostittomilleOsoite.trimmed();
        if (!osoite.contains(u'@'))
            continue;

        if (valinnat.ehdolla) {
            const auto kentta = kortti.Fields[valinnat.ehto.kentta];
            // A null field fails the condition whatever the operator, also "<>" and "ei sisällä".
            if (kentta.Value().isNull() || !LsTulosta::tayttaaEhdon(kentta.Value(), kentta.Type(), valinnat.ehto))
                continue;
        }
        bool mukaan = true;
        // With the overdue rule on, the e-invoice rule is not looked at.
        if (valinnat.vainErapaivaOhi) {
            mukaan = LsTulosta::erapaivaOhiJaKokonaanAvoin(laskutus, teksti(otsikot, QStringLiteral("Laskuntunniste")),
                                                          valinnat.tanaan);
        } else if (valinnat.verkko != Verkkolaskusaanto::Kaikki) {
            const bool verkkolasku = LsTulosta::onVerkkolaskuosoite(teksti(kortti, QStringLiteral("Koodirivi")));
            // With EiVerkkolaskuille the right side is false, so the customers without an
            // e-invoice address stay; with VainVerkkolaskuille it is the reverse.
            mukaan = verkkolasku == (valinnat.verkko == Verkkolaskusaanto::VainVerkkolaskuille);
        }
        if (!mukaan)
            continue;

        Vastaanottaja r;
        r.sahkoposti = osoite;
        r.laskunnumero = teksti(otsikot, QStringLiteral("Laskunnumero"));
        // Name and address come from the invoice as it was made out, the business id from the
        // customer's card.
        r.nimi = teksti(otsikot, QStringLiteral("Laskutusnimi"));
        r.lisanimi = teksti(otsikot, QStringLiteral("Laskutuslisänimi"));
        r.osoite = teksti(otsikot, QStringLiteral("Laskutusosoite"));
        r.paikka = teksti(otsikot, QStringLiteral("Laskutuspaikka"));
        r.puhelin = teksti(otsikot, QStringLiteral("Laskutuspuhelin"));
        r.ytunnus = teksti(kortti, QStringLiteral("Y-tunnus"));
        r.asiakasnumero = asiakasnumero;
        rivit << r;
    }
    otsikot.Close();

    if (!puhdistetut.isEmpty()) {
        rekisteri.BeginTrans();
        // All addresses are changed or none: an error undoes the batch and goes on to the caller.
        try {
            rekisteri.ExecuteEach(QStringLiteral("UPDATE Asiakkaat SET Sähköposti = ? WHERE Numero = ?"), puhdistetut);
            rekisteri.CommitTrans();
        } catch (...) {
            rekisteri.Rollback();
            throw;
        }
    }
    return rivit;
}

void kirjoitaOsoitteet(const QString &polku, const QList<Vastaanottaja> &rivit)
{
    // The old file goes first, so rows of an earlier list cannot remain.
    QFile::remove(polku);
    auto db = platform::dao::Database::createPrivateWorkFile(polku);
    db.Execute(QStringLiteral("CREATE TABLE [Osoitteet] ([Sähköposti] TEXT(255), [Laskunnumero] TEXT(255), "
                              "[Nimi] TEXT(255), [Lisänimi] TEXT(255), [Osoite] TEXT(255), [Paikka] TEXT(255), "
                              "[Puhelin] TEXT(255), [Y-tunnus] TEXT(255))"));
    QList<QVariantList> arvot;
    // The INSERT names no columns, so this order must follow the CREATE TABLE above. The customer
    // number is not stored.
    for (const Vastaanottaja &r : rivit)
        arvot.append({r.sahkoposti, r.laskunnumero, r.nimi, r.lisanimi, r.osoite, r.paikka, r.puhelin, r.ytunnus});
    if (!arvot.isEmpty())
        db.ExecuteEach(QStringLiteral("INSERT INTO Osoitteet VALUES (?, ?, ?, ?, ?, ?, ?, ?)"), arvot);
    db.Close();
}

}  // namespace Meilaus
