/*
 * Finds, updates or adds the card of one customer block and returns the customer number the
 * document is to use. asiakasKortistoon opens the register, and within one transaction haettu
 * searches and then paivita or lisaa writes. The block has no field names: line i belongs to
 * kKentat[i], so the array and the file's line order must stay in step.
 */
#include "orders/text_import_customers.h"

#include "foundation/number_text.h"
#include "foundation/internal_mode.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "company/customer_numbers.h"

namespace Tekstituonti {

namespace {

// The customer fields of the block's lines, in line order; line 14 only with business ids.
const char *const kKentat[] = {"Nimi",        "Lisänimi",       "Osoite",         "Paikka",    "Puhelin",
                               "Numero",      "Maksuehto",      "Alennus",        "Ostanut kpl", "Ostanut mk",
                               "Laskutusosoite", "Toimitusosoite", "Koodirivi",   "Y-tunnus"};
// Both writers skip this line, because the number travels separately: as the key of the UPDATE, or
// as the argument of lisaaNumerolla.
constexpr int kNumero = 5;

bool onLukukentta(int i) { return i == 7 || i == 8 || i == 9; }

QVariant arvo(const Asiakaslohko &lohko, int i)
{
    const QString &rivi = lohko.rivit[i];
    return onLukukentta(i) ? QVariant(VareZevYht2::fe_yleisval(rivi)) : QVariant(rivi);
}

// The brackets are needed for names with a blank or a hyphen, such as [Ostanut kpl] and
// [Y-tunnus].
QString kentta(int i) { return QStringLiteral("[%1]").arg(QString::fromUtf8(kKentat[i])); }

// The number of the first card matching, inside the caller's transaction; empty when none does.
QString haettu(platform::dao::Database &db, const Asiakaslohko &lohko)
{
    // Nz turns a Null field into the empty text, so a block with an empty Osoite also finds a card
    // whose Osoite was never filled.
    const QString sql = lohko.numeroAnnettu()
                            ? QStringLiteral("SELECT TOP 1 Numero FROM Asiakkaat WHERE Numero = ?")
                            : QStringLiteral("SELECT TOP 1 Numero FROM Asiakkaat WHERE Nz(Nimi, '') = ? AND "
                                             "Nz(Osoite, '') = ? AND Nz(Paikka, '') = ?");
    const QVariantList arvot = lohko.numeroAnnettu() ? QVariantList{lohko.numero()}
                                                     : QVariantList{lohko.rivit[0], lohko.rivit[2], lohko.rivit[3]};
    auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
    return rs.Eof() ? QString() : VareZevYht2::arvonTeksti(rs.Fields[0].Value());
}

void paivita(platform::dao::Database &db, const QString &numero, const Asiakaslohko &lohko)
{
    QStringList asetukset;
    QVariantList arvot;
    for (int i = 0; i < lohko.rivit.size(); ++i) {
        // The line after the first kAsiakasrivit ones is Y-tunnus. It is written even when blank,
        // so an empty line clears the stored id.
        const bool yTunnus = i == kAsiakasrivit;
        if (i == kNumero || (!yTunnus && lohko.rivit[i].trimmed().isEmpty()))
            continue;
        asetukset << kentta(i) + QStringLiteral(" = ?");
        arvot << arvo(lohko, i);
    }
    // With no field to set, the UPDATE would have an empty SET list.
    if (asetukset.isEmpty())
        return;
    // The number goes last because its placeholder, in the WHERE part, is the last one.
    arvot << numero;
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET %1 WHERE Numero = ?").arg(asetukset.join(QStringLiteral(", "))),
               arvot);
}

void lisaa(platform::dao::Database &db, const QString &numero, const Asiakaslohko &lohko)
{
    KoAsiakasnumerot::Kentat kentat;
    // Unlike an update, a new card gets the blank lines as well.
    for (int i = 0; i < lohko.rivit.size(); ++i)
        if (i != kNumero)
            kentat.append({QString::fromUtf8(kKentat[i]), arvo(lohko, i)});
    KoAsiakasnumerot::lisaaNumerolla(db, numero, kentat);
}

}  // namespace

QString asiakasKortistoon(const QString &kortisto, const Asiakaslohko &lohko, bool toimitus, Rajaus rajaus)
{
    if (toimitus && lohko.eiAsiakasta())
        return {};
    if (toimitus)
        rajaus = {};
    auto db = platform::dao::Database::open(kortisto);
    QString numero;
    {
        // The inner block ends the transaction's life before db.Close below.
        platform::dao::WriteTransaction tx(db);
        numero = haettu(db, lohko);
        if (!numero.isEmpty()) {
            if (!(rajaus.numerollaLoytyvaEnnallaan && lohko.numeroAnnettu()))
                paivita(db, numero, lohko);
        } else if (rajaus.puuttuvaLisaamatta) {
            numero = lohko.numeroAnnettu() ? lohko.numero() : QString();
        } else {
            numero = lohko.numeroAnnettu() ? lohko.numero() : KoAsiakasnumerot::seuraavaVapaa(db);
            lisaa(db, numero, lohko);
        }
        tx.commit();
    }
    db.Close();
    return numero;
}

Rajaus laskutusasiakkaanRajaus(Laji laji)
{
    if (laji == Laji::Lasku)
        return {QmvAloitus::gSisainenTila, QmvAloitus::gSisainenTila};
    // The values fill Rajaus in declaration order, so reordering its fields would silently change
    // what is left alone.
    return {QmvAloitus::gYllapitoLaskutus, false};
}

}  // namespace Tekstituonti
