/*
 * Reads a period's invoices, has voucher rows made of them, writes the rows to a voucher file,
 * then shows and prints that file. The menu command runs the steps in a fixed order: dialog, path
 * check, reading, row building, writing, saving the next voucher number, and only then screen and
 * paper. The lue functions each fill their own part of one shared data object, and the posting
 * mode decides which of them run. Screen and printout read the rows back from the finished file,
 * not from memory.
 */
#include "journals/billing_journal.h"

#include "company/company_settings.h"
#include "company/register_paths.h"
#include "documents/stored/stored_vat_breakdown.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/session_globals.h"
#include "journals/frmLaskutusPvk.h"
#include "journals/frmMaaritaNollatPaivakirjoihin.h"
#include "journals/journal_reports.h"
#include "journals/journal_screen.h"
#include "journals/vat_account_table.h"
#include "journals/voucher_file.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "report_engine/print_globals.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSet>

using platform::dao::Database;
using platform::dao::Recordset;
using VareZevYht2::Raha;

namespace LsTulosta {

namespace {

const QString kOtsikko = QStringLiteral("Laskutuspäiväkirja");
// The headers of the period: their date texts compared as dates, a text that is no date left out.
const QString kJaksolla = QStringLiteral(
    "CDate(IIf(IsDate([Päivämäärä]), [Päivämäärä], Null)) BETWEEN CDate(?) AND CDate(?)");

// Null and missing values become the empty text, so rows without an invoice id are gathered under
// the empty key in the hashes below.
QString tekstina(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// The two values fill the two placeholders of kJaksolla, start before end. A query that uses the
// condition once must bind exactly this list.
QVariantList jakso(const Laskutuspaivakirjanasetukset &s)
{
    return {VareZevYht2::pvmTekstina(s.alku), VareZevYht2::pvmTekstina(s.loppu)};
}

// Takes no database argument: the breakdown comes ready from the VAT module for the same period.
// The amounts are turned into Raha here, so later sums are made in money and not in floating
// point.
void lueErittely(const Laskutuspaivakirjanasetukset &s, Laskutuspaivakirjanaineisto &a)
{
    const QList<ALV::AlvErittelyRivi> rivit = ALV::alv_SuhteutetutRivit(s.alku, s.loppu);
    a.erittely.reserve(rivit.size());
    for (const ALV::AlvErittelyRivi &r : rivit) {
        a.erittely.append({r.laskuntunniste, r.lsno, r.lsPvm, r.asno, r.rivi.alvPros, Raha::luvusta(r.rivi.peruste),
                           Raha::luvusta(r.rivi.vero), Raha::luvusta(r.rivi.verollinen)});
    }
}

// The headers go into two containers: a hash by invoice id for lookups and a list that keeps the
// query's order. The list holds every header, also those that repeat an id. Val sorts the invoice
// numbers as numbers within a day, so 9 comes before 10.
void lueOtsikot(Database &db, const Laskutuspaivakirjanasetukset &s, Laskutuspaivakirjanaineisto &a)
{
    const auto rivit = db.ReadRows(
        QStringLiteral("SELECT Laskuntunniste, Laskunnumero, [Päivämäärä], Laskutusnimi, Loppusumma "
                       "FROM Laskuotsikot WHERE ") +
            kJaksolla + QStringLiteral(" ORDER BY CDate([Päivämäärä]), Val(Nz([Laskunnumero], ''))"),
        jakso(s));
    for (const QVariantList &r : rivit) {
        Laskuotsikko o{tekstina(r.value(0)), tekstina(r.value(1)), tekstina(r.value(2)), tekstina(r.value(3)),
                       Raha::arvosta(r.value(4))};
        // The walk over the breakdown takes the first header of an id, as a search would.
        if (!a.otsikot.contains(o.laskuntunniste))
            a.otsikot.insert(o.laskuntunniste, o);
        a.otsikotJarjestyksessa.append(o);
    }
}

// Sum([brutto mk]) of every invoice of the period; an invoice whose rows hold no gross stays out
// (its sum is Null).
void lueBruttosummat(Database &db, const Laskutuspaivakirjanasetukset &s, Laskutuspaivakirjanaineisto &a)
{
    const auto rivit = db.ReadRows(
        QStringLiteral("SELECT Laskuntunniste, Sum([brutto mk]) FROM Tuoterivit WHERE Laskuntunniste IN "
                       "(SELECT Laskuntunniste FROM Laskuotsikot WHERE ") +
            kJaksolla + QStringLiteral(") GROUP BY Laskuntunniste"),
        jakso(s));
    for (const QVariantList &r : rivit) {
        // With the Null sums left out, a missing key means that there is no gross at all, which
        // differs from a stored sum of 0.
        if (r.value(1).isValid() && !r.value(1).isNull())
            a.bruttosummat.insert(tekstina(r.value(0)), r.value(1).toDouble());
    }
}

void lueTuoterivit(Database &db, const Laskutuspaivakirjanasetukset &s, Laskutuspaivakirjanaineisto &a)
{
    // The rows of an invoice in the table's own order.
    const auto rivit = db.ReadRows(
        QStringLiteral("SELECT Laskuntunniste, Nimike, [Tuoteryhmä], [yhteensä mk], [netto mk], [alv %], "
                       "[brutto mk], [kp-tili] FROM Tuoterivit WHERE Laskuntunniste IN "
                       "(SELECT Laskuntunniste FROM Laskuotsikot WHERE ") +
            kJaksolla + QStringLiteral(") ORDER BY rowid"),
        jakso(s));
    // The account is the last column of the query (index 7) but the third member of the row, so a
    // change to the column list must be followed here. The amounts stay variants, which keeps a
    // Null distinct from zero.
    for (const QVariantList &r : rivit) {
        a.tuoterivit[tekstina(r.value(0))].append(
            {tekstina(r.value(1)), tekstina(r.value(2)), tekstina(r.value(7)), r.value(3), r.value(4), r.value(5),
             r.value(6)});
    }
}

// The gross sums per account of the breakdown's invoices, positive and negative rows apart.
void lueTiliryhmat(Database &db, const Laskutuspaivakirjanasetukset &s, Laskutuspaivakirjanaineisto &a)
{
    // Two passes keep the signs apart: an account with rows of 100 and -20 in one invoice gives
    // 100 to the positive list and -20 to the negative one, not a net 80. Rows with a zero or Null
    // gross match neither condition, so the sums read below are never Null.
    for (const bool positiiviset : {true, false}) {
        const auto rivit = db.ReadRows(
            QStringLiteral("SELECT Laskuntunniste, [kp-tili], Sum([brutto mk]) FROM Tuoterivit WHERE ") +
                (positiiviset ? QStringLiteral("[brutto mk] > 0") : QStringLiteral("[brutto mk] < 0")) +
                QStringLiteral(" AND Laskuntunniste IN (SELECT Laskuntunniste FROM Laskuotsikot WHERE ") + kJaksolla +
                QStringLiteral(") GROUP BY Laskuntunniste, [kp-tili] ORDER BY Laskuntunniste, [kp-tili]"),
            jakso(s));
        auto &kohde = positiiviset ? a.positiiviset : a.negatiiviset;
        for (const QVariantList &r : rivit)
            kohde[tekstina(r.value(0))].append({tekstina(r.value(1)), r.value(2).toDouble()});
    }
}

// The names of the customers whose invoices carry no billing name, in one query per few hundred.
void lueAsiakkaidenNimet(const QStringList &numerot, Laskutuspaivakirjanaineisto &a)
{
    // No customers to name means no query; an empty list would also leave the IN clause below
    // without placeholders.
    if (numerot.isEmpty())
        return;
    const QString kortisto = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
    // A missing customer register is no error: the names are simply left unfilled.
    if (!QFileInfo::exists(kortisto))
        return;
    Database db = Database::open(kortisto, platform::dao::OpenMode::ReadOnly);
    // The split bounds the number of placeholders in one statement: 1200 customers take three
    // queries, of 500, 500 and 200 numbers.
    constexpr int kKerralla = 500;
    for (qsizetype i = 0; i < numerot.size(); i += kKerralla) {
        const QStringList osa = numerot.mid(i, kKerralla);
        QVariantList arvot(osa.cbegin(), osa.cend());
        const QString paikat = QStringList(osa.size(), QStringLiteral("?")).join(u',');
        for (const QVariantList &r :
             db.ReadRows(QStringLiteral("SELECT Numero, Nimi FROM Asiakkaat WHERE Numero IN (") + paikat + u')', arvot)) {
            // If a number occurs twice in the register, the first name read is kept.
            if (!a.asiakkaidenNimet.contains(tekstina(r.value(0))))
                a.asiakkaidenNimet.insert(tekstina(r.value(0)), tekstina(r.value(1)));
        }
    }
}

QString tilittomienViesti(const QStringList &laskut)
{
    return QStringLiteral("Laskuilla %1 on tuoterivejä ilman kirjanpitotiliä. Ne on kirjattu päiväkirjaan "
                          "tyhjälle tilille.")
        .arg(laskut.join(QStringLiteral(", ")));
}

}  // namespace

// Each mode reads only what its rows need. The breakdown serves the modes other than the one by
// product rows, the gross sums serve the modes by product rows and by account per invoice, and the
// last two readers serve one mode each. A new mode must be added to these conditions, or its data
// stays empty without an error.
Laskutuspaivakirjanaineisto lueLaskutuspaivakirjanAineisto(const Laskutuspaivakirjanasetukset &s)
{
    Laskutuspaivakirjanaineisto a;
    {
        Database alv = Database::open(alvTilienPolku(), platform::dao::OpenMode::ReadOnly);
        a.alvTilit = AlvTilitaulu::lue(alv);
    }
    // The VAT accounts are already read at this point, so they are filled in even when nothing is
    // to be posted; the invoicing database is not opened then.
    if (s.tapa == Kirjaustapa::Ei)
        return a;
    Database db = Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
    if (s.tapa != Kirjaustapa::Tuoteriveittain)
        lueErittely(s, a);
    lueOtsikot(db, s, a);
    if (s.tapa == Kirjaustapa::Tuoteriveittain || s.tapa == Kirjaustapa::TileittainLaskukohtaisesti)
        lueBruttosummat(db, s, a);
    if (s.tapa == Kirjaustapa::Tuoteriveittain)
        lueTuoterivit(db, s, a);
    if (s.tapa == Kirjaustapa::TileittainLaskukohtaisesti)
        lueTiliryhmat(db, s, a);
    // Must come last: the customers to look up are worked out from the data gathered above.
    lueAsiakkaidenNimet(nimettavatAsiakkaat(a, s.tapa), a);
    return a;
}

// Has no error trap of its own around the reading and the screen view, so a failure there raises
// to the caller. The printing step traps its own errors.
void naytaJaTulostaLaskutustosite(const QString &polku, const QString &myyntisaamiset, const QDate &alku,
                                  const QDate &loppu)
{
    bool riveja = false;
    {
        Database pvk = Database::open(polku, platform::dao::OpenMode::ReadOnly);
        Recordset rs = pvk.OpenRecordset(QStringLiteral("SELECT * FROM [") +
                                             Paivakirja::taulunNimi(Paivakirja::Taulu::Laskutus) + u']',
                                         platform::dao::dbOpenSnapshot);
        // Noted while the recordset is open; the block then closes the file before the printing
        // step opens it again by its path.
        riveja = rs.RecordCount() > 0;
        VareZevYhteinen::se_RsRuudullePvk(rs);
    }
    // The cancel flag is a global, so it is looked at only after the screen view has returned.
    if (!riveja || VareZevYht2::gPeruttu)
        return;
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    KoRsTulosta::LaskPvkPaperille(myyntisaamiset, polku, VareZevYht2::pvmTekstina(alku),
                                  VareZevYht2::pvmTekstina(loppu));
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

void Laskutuspaivakirja(QWidget *parent)
{
    VareZevYht2::trap({0, QStringLiteral("LsTulosta"), QStringLiteral("Laskutuspaivakirja")}, {}, [&] {
        frmLaskutusPvk dialogi(parent);
        platform::forms::showModal(dialogi);
        if (dialogi.cancelled())
            return;
        Laskutuspaivakirjanasetukset s = dialogi.asetukset();
        // This setting is not part of the dialog's answers. It has to be filled in before the rows
        // are made, as they are built from s alone.
        s.nollalaskut = frmMaaritaNollatPaivakirjoihin::nollalaskutPaivakirjoihin();
        const QString polku = dialogi.txtPolku->text().trimmed();
        // The path is checked before the slow reading, so an unusable one ends the command at
        // once.
        if (!Paivakirja::Tositetiedosto::polkuKelpaa(polku, kOtsikko))
            return;

        platform::forms::setMousePointer(platform::forms::vbHourglass);
        // The guard object restores the pointer when the lambda ends, by return or by exception,
        // so no message box below appears under the hourglass.
        const Laskutuspaivakirjantulos tulos = [&] {
            struct Palautus {
                ~Palautus() { platform::forms::setMousePointer(platform::forms::vbDefault); }
            } palautus;
            const Laskutuspaivakirjanaineisto aineisto = lueLaskutuspaivakirjanAineisto(s);
            return muodostaLaskutuspaivakirja(aineisto, s);
        }();
        // A stop message from the row building ends the run before the file is touched, and the
        // voucher number stays as it was.
        if (!tulos.pysaytys.isEmpty()) {
            platform::forms::MsgBox(tulos.pysaytys, platform::forms::vbExclamation, kOtsikko);
            return;
        }

        // The next number is saved once the file has taken its place: a run stopped before that
        // leaves the number as it was, and no voucher number is skipped.
        Paivakirja::Tositetiedosto::kirjoita(
            polku, Paivakirja::Taulu::Laskutus, [&](Paivakirja::Tositetiedosto &t) { t.lisaa(tulos.rivit); },
            [&] {
                // No next number means that there is nothing to save, and the dialog's settings
                // are left alone.
                if (!tulos.seuraavaTositenumero)
                    return;
                // The number goes through the dialog's own field, so it must be set before the
                // dialog is saved. A failed save is raised as an error, since the next run would
                // otherwise start from a number already used.
                dialogi.txtEkaTosno->setText(QString::number(*tulos.seuraavaTositenumero));
                if (!dialogi.tallenna())
                    throw platform::VbError(75, QStringLiteral("Tiedostoon %1 ei voitu tallentaa.")
                                                    .arg(frmLaskutusPvk::asetustiedosto()));
            });
        // Product rows without an account do not stop the run: they are already in the file under
        // an empty account, and the user is told which invoices to look at.
        if (!tulos.tilittomat.isEmpty())
            platform::forms::MsgBox(tilittomienViesti(tulos.tilittomat), platform::forms::vbInformation, kOtsikko);

        {
            // The block closes the recordset and the file before the printout opens the same path
            // on its own connection.
            Database pvk = Database::open(polku, platform::dao::OpenMode::ReadOnly);
            Recordset rs = pvk.OpenRecordset(QStringLiteral("SELECT * FROM [") +
                                                 Paivakirja::taulunNimi(Paivakirja::Taulu::Laskutus) + u']',
                                             platform::dao::dbOpenSnapshot);
            VareZevYhteinen::se_RsRuudullePvk(rs);
        }
        if (VareZevYht2::gPeruttu)
            return;
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        KoRsTulosta::LaskPvkPaperille(s.myyntisaamiset, polku, VareZevYht2::pvmTekstina(s.alku),
                                      VareZevYht2::pvmTekstina(s.loppu));
        platform::forms::setMousePointer(platform::forms::vbDefault);
    });
    // Stands outside the trap so that it also runs after an early return or a reported error, when
    // the resets inside may have been passed by.
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

}  // namespace LsTulosta

namespace KoRsTulosta {

// Opens the file read-only for itself, so it needs only a path and can be called without an open
// voucher file. Errors end in its own trap, and callers get no sign that the printing failed.
void LaskPvkPaperille(const QString &tili, const QString &polku, const QString &alku, const QString &loppu)
{
    VareZevYht2::trap({0, QStringLiteral("KoRsTulosta"), QStringLiteral("LaskPvkPaperille")}, {}, [&] {
        const QString taulu = Paivakirja::taulunNimi(Paivakirja::Taulu::Laskutus);
        Database db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu + u']', platform::dao::dbOpenSnapshot);
        // Eleven widths, matched by position with the eleven titles below. Columns 3, 7 and 11
        // have width 0 and an empty title; adding or moving a column means changing both lists
        // alike.
        QString leveydet = QStringLiteral("1.3;2.3;0;2;2.1;4.3;0;1.4;1.4;2.3;0");
        QString muodot;
        VareZevYhteinen::se_RsPaperilleSuorPvk(
            1, QStringLiteral("Laskut yht."), tili, polku, taulu, rs,
            QStringLiteral("Laskutuspäiväkirja jaksolta ") + alku + QStringLiteral(" - ") + loppu,
            LsPerustiedot::Perustieto(QStringLiteral("OSOITE")), LsPerustiedot::Perustieto(QStringLiteral("PAIKKA")),
            QStringLiteral("Tosno;Päivämäärä;;Kust.p.;Lsno;Selite1;;Debet;Kredit;Summa;"), leveydet, muodot, QString(),
            10, QStringLiteral("Times New Roman"));
    });
}

}  // namespace KoRsTulosta
