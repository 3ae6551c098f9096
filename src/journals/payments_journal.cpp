/*
 * Builds the payments journal of a period from the ledger table Reskontra, stores it as voucher
 * rows in a file, then shows and prints that file. aja drives the run: leftover advances are read
 * into a list first, and payments are then streamed one by one through muodosta into the file. A
 * run by accounts next replaces the rows with account totals. The finished file is reopened
 * read-only for the view, whose answer comes back in gPeruttu and decides whether SuorPvkPaperille
 * prints it.
 */
#include "journals/payments_journal.h"

#include "company/company_settings.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "journals/journal_reports.h"
#include "journals/journal_screen.h"
#include "documents/ledger_rows/ledger_amounts.h"
#include "journals/voucher_file.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"
#include "report_engine/print_globals.h"

#include <QSet>

using platform::dao::Database;
using platform::dao::Recordset;
using VareZevYht2::Raha;

namespace SuPvk {

namespace {

// Marks advance rows in the invoice number field. The SQL conditions spell the same text out, so
// they have to change together.
const QString kEnsu = QStringLiteral("ENSU");

// A payment of the period: not a receipt (the billing journal books those) nor an advance row,
// its latest payment date a date of the period.
const QString kMaksettuJaksolla = QStringLiteral(
    "(Trim(Nz(Laskunnumero, '')) <> 'ENSU' AND Nz(Tila, '') <> '5' "
    "AND Trim(Nz([Viimeisin suorituspäivä], '')) <> '' "
    "AND CDate(IIf(IsDate([Viimeisin suorituspäivä]), [Viimeisin suorituspäivä], Null)) BETWEEN CDate(?) AND CDate(?))");
// An advance entered by hand and received in the period, whether or not it has been used since.
const QString kKasinJaksolla = QStringLiteral(
    "(Trim(Nz(Laskunnumero, '')) = 'ENSU' AND (Tila = '7' OR Tila = '8') "
    "AND InStr(Nz([Vapaa teksti], ''), 'käsin') > 0 "
    "AND CDate(IIf(IsDate([Laskun pvm]), [Laskun pvm], Null)) BETWEEN CDate(?) AND CDate(?))");

QString tekstina(const QVariant &v)
{
    // Null and missing values both become empty text, so later comparisons and cuts need no null
    // checks.
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QVariantList jakso(const Asetukset &a)
{
    // One pair of limits, start then end, serves one BETWEEN condition; a query with two
    // conditions needs the pair twice.
    return {VareZevYht2::pvmTekstina(a.alku), VareZevYht2::pvmTekstina(a.loppu)};
}

// Rows of the voucher table summed per account of one side, ordered by the account.
QList<Paivakirja::Tositerivi> tilienSummat(Database &db, const QString &taulu, bool debet)
{
    const QString sarake = debet ? QStringLiteral("Debet") : QStringLiteral("Kredit");
    QList<Paivakirja::Tositerivi> summat;
    // An account that is Null, empty or '****' is left out of its own side only: a row with '****'
    // as debit and 1700 as credit still counts in the credit total of 1700.
    for (const QVariantList &r :
         db.ReadRows(QStringLiteral("SELECT %1, Sum(Summa) FROM [%2] WHERE %1 IS NOT NULL AND %1 <> '' "
                                    "AND %1 <> '****' GROUP BY %1 ORDER BY %1")
                         .arg(sarake, taulu))) {
        const QString tili = tekstina(r.value(0));
        const Raha summa = Raha::arvosta(r.value(1));
        Paivakirja::Tositerivi t = debet ? Paivakirja::debetRivi(tili, summa) : Paivakirja::kreditRivi(tili, summa);
        summat.append(t);
    }
    return summat;
}

// The voucher table's rows replaced by one total row per account and side; the other fields Null.
void tileittain(Paivakirja::Tositetiedosto &t)
{
    Database &db = t.tietokanta();
    // Both sides are summed before the DELETE, because the sums come from the very rows it
    // removes.
    const QList<Paivakirja::Tositerivi> debet = tilienSummat(db, t.taulu(), true);
    const QList<Paivakirja::Tositerivi> kredit = tilienSummat(db, t.taulu(), false);
    db.Execute(QStringLiteral("DELETE FROM [") + t.taulu() + u']');
    QList<QVariantList> rivit;
    // Debit totals go first, then credit totals. Two rows of 100 and 50, both debit 1910 and
    // credit 1700, become (1910, Null, 150) and (Null, 1700, 150).
    for (const Paivakirja::Tositerivi &r : debet)
        rivit.append({r.debet, QVariant(), r.summa.luku()});
    for (const Paivakirja::Tositerivi &r : kredit)
        rivit.append({QVariant(), r.kredit, r.summa.luku()});
    db.ExecuteEach(QStringLiteral("INSERT INTO [") + t.taulu() + QStringLiteral("] (Debet, Kredit, Summa) VALUES (?, ?, ?)"),
                   rivit);
}

}  // namespace

void lueSuoritukset(Database &laskut, const Asetukset &a, const std::function<void(const Suoritus &)> &kunkin)
{
    // The query holds four placeholders, two for payments and two for hand-entered advances, so
    // the same period is passed twice.
    const QVariantList rajat = jakso(a) + jakso(a);
    // The handler below reads the columns by position, so a new column belongs at the end of the
    // SELECT list. Val sorts voucher numbers as numbers, 9 before 10, and rowid keeps equal
    // numbers in a fixed order.
    const QString valinta =
        QStringLiteral("SELECT [Suorituksen tositenumero], [Viimeisin suorituspäivä], [Laskun pvm], Laskunnumero, "
                       "Asiakasnumero, [Asiakkaan nimi], Tila, [Vapaa teksti], Pankkitili, Korkotili, "
                       "[Kassa-ale tili], [Suorituksen istunto], [Viimeisin suoritus mk], [Suoritusta mk], "
                       "[Ylikorkoa mk], [Kassa-alea mk], Istunto FROM Reskontra WHERE ") +
            kMaksettuJaksolla + QStringLiteral(" OR ") + kKasinJaksolla +
            QStringLiteral(" ORDER BY Val(Nz([Suorituksen tositenumero], '')), rowid");
    // When part of a hand-entered advance is used, the ledger keeps the rest on a copy of the row
    // (the same text, day, voucher number and session): the money came in once.
    QSet<QString> kasinKirjatut;
    // Read as they come: a month's rows are not held twice.
    laskut.ForEachRow(valinta, rajat, [&](const QVariantList &r) {
        Suoritus s;
        s.tositenumero = tekstina(r.value(0));
        // Trimming serves only to recognise an advance; an ordinary invoice number is passed on as
        // stored.
        s.laskunnumero = tekstina(r.value(3)).trimmed() == kEnsu ? kEnsu : tekstina(r.value(3));
        s.kasinEnnakko = s.laskunnumero == kEnsu;
        // An advance is dated by [Laskun pvm] (index 2), a payment by [Viimeisin suorituspäivä]
        // (index 1): the same field its WHERE condition tested against the period.
        s.paiva = tekstina(r.value(s.kasinEnnakko ? 2 : 1));
        s.asiakasnumero = tekstina(r.value(4));
        s.nimi = tekstina(r.value(5));
        s.tila = tekstina(r.value(6));
        s.vapaaTeksti = tekstina(r.value(7));
        s.pankkitili = tekstina(r.value(8));
        s.korkotili = tekstina(r.value(9));
        s.kassaAleTili = tekstina(r.value(10));
        s.istunto = tekstina(r.value(11));
        s.maksu = Raha::arvosta(r.value(12));
        s.suoritusta = Raha::arvosta(r.value(13));
        s.korko = Raha::arvosta(r.value(14));
        s.kassaAle = Raha::arvosta(r.value(15));
        if (s.kasinEnnakko) {
            // The session in the key is Istunto (index 16), not the [Suorituksen istunto] held in
            // s.istunto. The separator keeps neighbouring fields apart: "1" and "23" would
            // otherwise give the same key as "12" and "3".
            const QString avain = QStringList{s.asiakasnumero, tekstina(r.value(16)), s.paiva, s.tositenumero,
                                              s.vapaaTeksti}.join(QChar(0x1f));
            // Skips this row only; reading continues with the next one.
            if (kasinKirjatut.contains(avain))
                return;
            kasinKirjatut.insert(avain);
        }
        // The payment lives only for this call, so a receiver that needs it later must copy it.
        kunkin(s);
    });
}

// Selects advances by voucher number alone, so the list can hold advances of other customers or
// days that share a number. The closer match on customer, day and session is made when a payment
// looks for its advance.
QList<Ennakko> lueEnnakot(Database &laskut, const Asetukset &a)
{
    QList<Ennakko> tulos;
    // The advances that bookings left under the vouchers of the period's payments, in the table's
    // order: a booking writes its advances before any of them can be used, so an original comes
    // before its copies.
    for (const QVariantList &r : laskut.ReadRows(
             QStringLiteral("SELECT Istunto, Asiakasnumero, [Vapaa teksti], [Suorituksen tositenumero], [Laskun pvm] "
                            "FROM Reskontra WHERE Trim(Nz(Laskunnumero, '')) = 'ENSU' "
                            "AND InStr(Nz([Vapaa teksti], ''), 'käsin') = 0 "
                            "AND Trim(Nz([Suorituksen tositenumero], '')) <> '' AND [Suorituksen tositenumero] IN "
                            "(SELECT [Suorituksen tositenumero] FROM Reskontra WHERE ") +
                 kMaksettuJaksolla + QStringLiteral(") ORDER BY rowid"),
             jakso(a))) {
        // The amount is parsed from the advance's text, not read from an amount column; it is
        // negative while the advance is open.
        tulos.append({tekstina(r.value(0)), tekstina(r.value(1)), tekstina(r.value(3)), tekstina(r.value(4)),
                      RsYleiset::ennakonSumma(tekstina(r.value(2)))});
    }
    return tulos;
}

void aja(const Asetukset &a, const QString &polku, bool tileittainen)
{
    // Checked before anything else, so an unsuitable path ends the run with no file begun and the
    // pointer unchanged.
    if (!Paivakirja::Tositetiedosto::polkuKelpaa(polku, QStringLiteral("Suorituspäiväkirja")))
        return;
    const QString rutiini =
        tileittainen ? QStringLiteral("SuorituspaivakirjaTileittain: ") : QStringLiteral("Suorituspaivakirja: ");
    VareZevYht2::trap({0, QStringLiteral("KoRsTulosta"), rutiini + u'2'}, {}, [&](VareZevYht2::Paikka &p) {
        // Records the step reached in the place the trap reports. The numbers are labels, not a
        // sequence: a run by accounts passes 2, 3, 4, 6, 5, 7.
        const auto vaihe = [&](int n) { p.routine = rutiini + QString::number(n); };
        // Everything that adds or changes rows has to happen inside this callback; the later steps
        // open the file by its path after kirjoita has returned.
        Paivakirja::Tositetiedosto::kirjoita(polku, Paivakirja::Taulu::Suoritus, [&](Paivakirja::Tositetiedosto &t) {
            vaihe(3);
            platform::forms::setMousePointer(platform::forms::vbHourglass);
            Database laskut = Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
            // Read in full before the payments, because a payment may have to be compared with
            // several advances.
            const QList<Ennakko> ennakot = lueEnnakot(laskut, a);
            vaihe(4);
            // The reader is wrapped in a lambda so that muodosta needs no database: each payment
            // is read, turned into rows and stored before the next is read.
            muodosta([&](const auto &kunkin) { lueSuoritukset(laskut, a, kunkin); }, ennakot, a,
                     [&](const Paivakirja::Tositerivi &r) { t.lisaa(r); });
            laskut.Close();
            // Must wait until the last payment is stored, since the totals are computed from the
            // table itself.
            if (tileittainen) {
                vaihe(6);
                tileittain(t);
            }
            vaihe(5);
        });
        // The modal view waits for the user, so the hourglass is taken off before it opens.
        platform::forms::setMousePointer(platform::forms::vbDefault);

        vaihe(7);
        {
            // Reading the stored file again makes the view show what was written. The enclosing
            // block destroys the recordset and then the database before the printout opens the
            // same file.
            Database pvk = Database::open(polku, platform::dao::OpenMode::ReadOnly);
            Recordset rs = pvk.OpenRecordset(QStringLiteral("SELECT * FROM [") +
                                                 Paivakirja::taulunNimi(Paivakirja::Taulu::Suoritus) + u']',
                                             platform::dao::dbOpenSnapshot);
            // Without rows the view only says so, and the printout then says so under its title.
            VareZevYht2::gPeruttu = false;
            VareZevYhteinen::se_RsRuudullePvk(rs);
        }
        // Leaves only the lambda: the voucher file stays written, and the pointer reset after the
        // trap still runs.
        if (VareZevYht2::gPeruttu)
            return;
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        KoRsTulosta::SuorPvkPaperille(a.myyntisaamiset, polku, VareZevYht2::pvmTekstina(a.alku),
                                      VareZevYht2::pvmTekstina(a.loppu));
        platform::forms::setMousePointer(platform::forms::vbDefault);
    });
    // Repeated outside the trap, because an error part way skips the resets inside and would leave
    // the hourglass on.
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

}  // namespace SuPvk

namespace KoRsTulosta {

void SuorPvkPaperille(const QString &tili, const QString &polku, const QString &alku, const QString &loppu)
{
    const QString rutiini = QStringLiteral("SuorPvkPaperille: ");
    VareZevYht2::trap({0, QStringLiteral("KoRsTulosta"), rutiini + u'1'}, {}, [&](VareZevYht2::Paikka &p) {
        const QString taulu = Paivakirja::taulunNimi(Paivakirja::Taulu::Suoritus);
        // Opens the file itself instead of taking the view's recordset, so it depends only on the
        // path and can be called apart from aja.
        Database db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu + u']', platform::dao::dbOpenSnapshot);
        // From here an error is reported as step 2, which tells a failure in printing from one in
        // opening the file.
        p.routine = rutiini + u'2';
        QString leveydet = QStringLiteral("1.5;2.5;0;0;2.3;5;0;1.5;1.5;2.55;0");
        QString muodot;
        VareZevYhteinen::se_RsPaperilleSuorPvk(
            -1, QStringLiteral("Saamiset vähenivät"), tili, polku, taulu, rs,
            QStringLiteral("Myyntireskontran suorituspäiväkirja jaksolta ") + alku + QStringLiteral(" - ") + loppu,
            LsPerustiedot::Perustieto(QStringLiteral("NIMI")), QString(), QString(), leveydet, muodot, QString(), 10,
            QStringLiteral("Times New Roman"));
    });
}

}  // namespace KoRsTulosta
