/*
 * Turns the invoices of a period into one accounting voucher summed by account.
 * LaskutuspaivakirjaTileittain asks for the settings and, while the voucher file is being written,
 * has teeTuoterivitaulu copy the product rows into the work table zzTuoterivit, scale them to the
 * invoice totals and sum them. muodostaTileittaintosite then makes the voucher rows from those
 * sums alone, without touching a database. Account names are added, the rows are stored, and
 * messages and the finished voucher are shown last.
 */
#include "journals/account_journal.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "journals/account_names.h"
#include "journals/billing_journal.h"
#include "journals/frmLaskutusPvkTileittain.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QHash>
#include <QLineEdit>
#include <QSet>

using platform::dao::Database;
using VareZevYht2::Raha;

namespace LsTulosta {

namespace {

const QString kTiliOtsikko = QStringLiteral("Laskutuspäiväkirja tileittäin");
const QString kTyotaulu = QStringLiteral("zzTuoterivit");
// The rows of the period: their date texts compared as dates, a text that is no date left out.
const QString kPaivattyJaksolle = QStringLiteral(
    "CDate(IIf(IsDate([Päivämäärä]), [Päivämäärä], Null)) BETWEEN CDate(?) AND CDate(?)");

// Database values can be missing in two ways, as an invalid QVariant or as a Null one; both count
// as no value.
bool onArvo(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

// The values for the two question marks of kPaivattyJaksolle, first day first. Both ends belong to
// the period.
QVariantList jaksonPaivat(const Tileittainasetukset &s)
{
    return {VareZevYht2::pvmTekstina(s.alku), VareZevYht2::pvmTekstina(s.loppu)};
}

// zzTuoterivit with the columns of Tuoterivit, texts without the program's collation (the file is
// read with plain SQLite); answers the columns as they are spliced into the copy.
QString luoTyotaulu(Database &tiedosto, const QString &laskutus)
{
    // Opened for the table's structure only; the rows are copied later by the INSERT in
    // teeTuoterivitaulu.
    Database lahde = Database::open(laskutus, platform::dao::OpenMode::ReadOnly);
    const platform::dao::TableDef tuoterivit = lahde.TableDefs[QStringLiteral("Tuoterivit")];
    platform::dao::TableDef tyo(kTyotaulu, platform::dao::TextCollation::Binary);
    QStringList sarakkeet;
    for (int i = 0; i < tuoterivit.Fields.Count(); ++i) {
        const platform::dao::Field f = tuoterivit.Fields[i];
        // A counter of the source is a plain number in the copy.
        const platform::dao::DataType tyyppi = f.isCounter() ? platform::dao::dbLong : f.type;
        tyo.Fields.Append(platform::dao::Field(f.name, tyyppi, tyyppi == platform::dao::dbText ? f.size : 0));
        // The caller uses this one list both as the target and as the source columns of its
        // INSERT, which keeps the two in the same order.
        sarakkeet << lahde.TableDefs.splicedName(QStringLiteral("Tuoterivit"), f.name);
    }
    tiedosto.TableDefs.Append(tyo);
    return sarakkeet.join(QStringLiteral(", "));
}

// Each invoice's [brutto mk] times Loppusumma / Sum([brutto mk]) of its rows, rounded to the cent,
// when its header is found and neither sum is 0: one grouped read, one batch of row updates.
void skaalaaLaskujenSummiin(Database &tiedosto, const QString &laskutus)
{
    // Row sums by invoice. Rows without an invoice id get no entry and so keep their amounts.
    QHash<QString, double> rivisummat;
    for (const QVariantList &r : tiedosto.ReadRows(
             QStringLiteral("SELECT Laskuntunniste, Sum([brutto mk]) FROM zzTuoterivit GROUP BY Laskuntunniste"))) {
        if (onArvo(r.value(0)) && onArvo(r.value(1)))
            rivisummat.insert(r.value(0).toString(), r.value(1).toDouble());
    }
    QHash<QString, double> kertoimet;
    QSet<QString> loydetyt;
    for (const QVariantList &r : tiedosto.ReadRows(
             QStringLiteral("SELECT Laskuntunniste, Loppusumma FROM Laskuotsikot") + platform::dao::inClause(laskutus) +
             QStringLiteral(" WHERE Laskuntunniste IN (SELECT Laskuntunniste FROM zzTuoterivit)"))) {
        const QString id = r.value(0).toString();
        // The first header of an id counts, as a search would find it.
        if (loydetyt.contains(id))
            continue;
        loydetyt.insert(id);
        // An id with no row sum reads as 0 and gets no factor, which also rules out a division by
        // zero.
        const double summa = rivisummat.value(id, 0.0);
        const double loppusumma = onArvo(r.value(1)) ? r.value(1).toDouble() : 0.0;
        // Three rows of 10.00 on an invoice totalling 10.00 give the factor 1/3. Each row becomes
        // 3.33 and together they make 9.99: a cent can go missing here, and that is what
        // epatasapainonViesti explains.
        if (summa != 0.0 && loppusumma != 0.0)
            kertoimet.insert(id, loppusumma / summa);
    }
    if (kertoimet.isEmpty())
        return;
    // The changes are collected first and written after the reading has ended, so the table is not
    // altered while it is being walked. Each entry follows the order of the UPDATE's question
    // marks: the new amount, then the rowid.
    QList<QVariantList> muutokset;
    tiedosto.ForEachRow(QStringLiteral("SELECT rowid, Laskuntunniste, [brutto mk] FROM zzTuoterivit"), {},
                        [&](const QVariantList &r) {
                            const auto q = kertoimet.constFind(r.value(1).toString());
                            if (q == kertoimet.constEnd() || !onArvo(r.value(2)))
                                return;
                            muutokset.append({Raha::luvusta(*q * r.value(2).toDouble()).luku(), r.value(0)});
                        });
    tiedosto.ExecuteEach(QStringLiteral("UPDATE zzTuoterivit SET [brutto mk] = ? WHERE rowid = ?"), muutokset);
}

// The sign is tested on each row before the grouping, so an account can appear in both lists: rows
// of 100 and -20 give 100 in one and -20 in the other, never 80. Rows of 0 are in neither. Rows
// without an account form a group of their own with an empty tili.
QList<Tilisumma> tilisummat(Database &tiedosto, bool positiiviset)
{
    QList<Tilisumma> tulos;
    for (const QVariantList &r : tiedosto.ReadRows(
             QStringLiteral("SELECT [kp-tili], Sum([brutto mk]) FROM zzTuoterivit WHERE [brutto mk] ") +
             (positiiviset ? QStringLiteral("> 0") : QStringLiteral("< 0")) +
             QStringLiteral(" GROUP BY [kp-tili] ORDER BY [kp-tili]"))) {
        tulos.append({onArvo(r.value(0)) ? QVariant(r.value(0).toString()) : QVariant(), Raha::arvosta(r.value(1))});
    }
    return tulos;
}

// Loppusumma of the period's receipts (an invoice number ending in "K" or "k") and of the other
// invoices; a side stays none when it has no amount.
void laskujenSummat(Database &tiedosto, const QString &laskutus, const Tileittainasetukset &s, Tileittainaineisto &a)
{
    // Read from the invoice headers, not from zzTuoterivit, so the header's own date decides
    // whether an invoice belongs to the period. A header without a number or a total is skipped.
    for (const QVariantList &r : tiedosto.ReadRows(
             QStringLiteral("SELECT Laskunnumero, Loppusumma FROM Laskuotsikot") + platform::dao::inClause(laskutus) +
                 QStringLiteral(" WHERE ") + kPaivattyJaksolle,
             jaksonPaivat(s))) {
        if (!onArvo(r.value(0)) || !onArvo(r.value(1)))
            continue;
        // "1024K" counts as a cash receipt, "1024" as an invoice.
        const bool kuitti = r.value(0).toString().endsWith(u'K', Qt::CaseInsensitive);
        std::optional<Raha> &summa = kuitti ? a.kateismyynti : a.laskut;
        // The first amount gives the side a value. Amounts that cancel out leave a sum of 0, not
        // none, and such a side still gets its voucher row.
        summa = summa.value_or(Raha()) + Raha::arvosta(r.value(1));
    }
}

QString epatasapainonViesti(Raha debet, Raha kredit)
{
    return QStringLiteral("Tositteen debet- ja kredit-summat eroavat: debet %1, kredit %2. Ero syntyy, kun "
                          "laskujen rivit suhteutetaan laskujen loppusummiin ja pyöristetään senteiksi.")
        .arg(debet.teksti(), kredit.teksti());
}

}  // namespace

// The order matters: the copy must exist before it is scaled, and the sums by account must be
// taken after the scaling, or they would not follow the invoice totals. The work table is left in
// the database that was passed in.
Tileittainaineisto teeTuoterivitaulu(Database &tiedosto, const QString &laskutus, const Tileittainasetukset &s)
{
    const QString sarakkeet = luoTyotaulu(tiedosto, laskutus);
    tiedosto.Execute(QStringLiteral("INSERT INTO zzTuoterivit (") + sarakkeet + QStringLiteral(") SELECT ") +
                         sarakkeet + QStringLiteral(" FROM Tuoterivit") + platform::dao::inClause(laskutus) +
                         QStringLiteral(" WHERE ") + kPaivattyJaksolle + QStringLiteral(" ORDER BY Laskuntunniste"),
                     jaksonPaivat(s));
    skaalaaLaskujenSummiin(tiedosto, laskutus);
    Tileittainaineisto a;
    a.positiiviset = tilisummat(tiedosto, true);
    a.negatiiviset = tilisummat(tiedosto, false);
    laskujenSummat(tiedosto, laskutus, s, a);
    return a;
}

// Credits the accounts with positive sums, debits those with negative ones, and sets cash sales
// and receivables against them as debits. The two running totals let the caller see whether the
// voucher balances.
Tileittaintosite muodostaTileittaintosite(const Tileittainaineisto &a, const Tileittainasetukset &s)
{
    Tileittaintosite t;
    const QString pvm = VareZevYht2::pvmTekstina(s.loppu);
    // Fills in what all rows share. The voucher is dated on the last day of the period, and only
    // the cash and receivables rows carry the voucher type.
    const auto tositteelle = [&](Paivakirja::Tositerivi r, bool saamisrivi) {
        r.tositenumero = s.tositenumero;
        r.paivamaara = pvm;
        r.tositelaji = saamisrivi ? s.tositelaji : QString();
        r.kustannuspaikka = r.laskunnumero = r.selite1 = r.selite2 = r.tunniste = QString();
        return r;
    };
    // The side that an amount ends on in the file: a negative one turns over.
    const auto kirjaa = [&](bool debetPuolella, Raha summa) {
        // Cash sales of -50 meant for the debit side add 50 to the credit total. Only the totals
        // are handled here; the row itself has already been added.
        if (summa < Raha()) {
            debetPuolella = !debetPuolella;
            summa = -summa;
        }
        (debetPuolella ? t.debet : t.kredit) += summa;
    };
    for (const Tilisumma &p : a.positiiviset) {
        Paivakirja::Tositerivi r;
        if (onArvo(p.tili))
            r.kredit = p.tili.toString();
        r.summa = p.summa;
        t.rivit.append(tositteelle(r, false));
        kirjaa(false, p.summa);
    }
    for (const Tilisumma &n : a.negatiiviset) {
        Paivakirja::Tositerivi r;
        if (onArvo(n.tili))
            r.debet = n.tili.toString();
        // The amount is stored without its sign, as the debit side already expresses it: a sum of
        // -20 becomes a debit of 20.
        r.summa = -n.summa;
        t.rivit.append(tositteelle(r, false));
        kirjaa(true, -n.summa);
    }
    if (a.kateismyynti) {
        t.rivit.append(tositteelle(Paivakirja::debetRivi(s.kateismyynti, *a.kateismyynti), true));
        kirjaa(true, *a.kateismyynti);
    }
    if (a.laskut) {
        t.rivit.append(tositteelle(Paivakirja::debetRivi(s.myyntisaamiset, *a.laskut), true));
        kirjaa(true, *a.laskut);
    }
    return t;
}

void LaskutuspaivakirjaTileittain(QWidget *parent)
{
    VareZevYht2::trap({0, QStringLiteral("LsTulosta"), QStringLiteral("LaskutuspaivakirjaTileittain")}, {}, [&] {
        frmLaskutusPvkTileittain dialogi(parent);
        platform::forms::showModal(dialogi);
        if (dialogi.cancelled())
            return;
        const Tileittainasetukset s = dialogi.asetukset();
        const QString polku = dialogi.txtPolku->text().trimmed();
        // Checked before anything is written, so an unsuitable path ends the run with no work
        // done.
        if (!Paivakirja::Tositetiedosto::polkuKelpaa(polku, kTiliOtsikko))
            return;

        platform::forms::setMousePointer(platform::forms::vbHourglass);
        const QString laskutus = QmvAloitus::gLaskutustietokanta;
        Tileittaintosite tosite;
        QString nimienViesti;
        Paivakirja::Tositetiedosto::kirjoita(
            polku, Paivakirja::Taulu::Laskutus,
            [&](Paivakirja::Tositetiedosto &t) {
                // The work table is made in the voucher file's own database, and the tosite kept
                // outside the callback is needed again for the balance check below.
                tosite = muodostaTileittaintosite(teeTuoterivitaulu(t.tietokanta(), laskutus, s), s);
                // A failure here leaves the rest of the rows without names; the voucher is written.
                VareZevYht2::trap({0, QStringLiteral("LsTulosta"), QStringLiteral("haetilinnimet")}, {}, [&] {
                    nimienViesti = haetilinnimet(tosite.rivit, s.myyntisaamiset, s.kateismyynti);
                });
                t.lisaa(tosite.rivit);
            },
            {}, {laskutus});
        // The pointer goes back to normal before the message boxes, which wait until the file has
        // been written.
        platform::forms::setMousePointer(platform::forms::vbDefault);
        if (!nimienViesti.isEmpty())
            platform::forms::MsgBox(nimienViesti, platform::forms::vbExclamation, kTiliOtsikko);
        // A difference is only reported: the voucher is already stored and is shown in any case.
        if (tosite.debet != tosite.kredit)
            platform::forms::MsgBox(epatasapainonViesti(tosite.debet, tosite.kredit), platform::forms::vbInformation,
                                    kTiliOtsikko);
        naytaJaTulostaLaskutustosite(polku, s.myyntisaamiset, s.alku, s.loppu);
    });
    // Also reached after a failure or an early return inside the trap, so the hourglass does not
    // stay on.
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

}  // namespace LsTulosta
