/*
 * Makes three mass changes: line breaks and tabs out of text fields, numbers for customers without
 * one, and invoice references copied into the product group of invoice rows. Each asks for
 * confirmation, runs under a trap and writes everything in one transaction, so a failure leaves no
 * half-done change. The first two work on the caller's open rows through yhtenaTyona and read them
 * again afterwards. The third opens the database by its path and handles its own transaction.
 */
#include "registers/register_bulk.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"

#include <QHash>

namespace KoMuokkaa {

namespace {

using namespace platform::forms;

// Called after each written row, inside the transaction, so an exception from the hook undoes the
// rows written before it.
void kirjoitettu(int rivit)
{
    if (gRiviKirjoitettu)
        gRiviKirjoitettu(rivit);
}

// Runs the writes on a copy of the rows in one write transaction; after a failure the rows are
// read again, as the transaction left the table.
template <class F>
void yhtenaTyona(platform::dao::Recordset &rs, F &&tee)
{
    // Taken from the rows themselves, so that the transaction covers the connection the clone
    // writes on.
    platform::dao::Database db = rs.database();
    try {
        platform::dao::WriteTransaction tx(db);
        platform::dao::Recordset kopio = rs.Clone();
        tee(kopio);
        tx.commit();
    } catch (...) {
        // The transaction object is already gone when the handler runs, so this reads the table as
        // it was before the run. An error here is ignored so that the first one reaches the
        // caller.
        VareZevYht2::ignoreErrors([&] { rs.Requery(); });
        setMousePointer(vbDefault);
        throw;
    }
}

// Restores the pointer on every way out of the block, exceptions included. It sets the default
// pointer and not the earlier one, so an inner use would end an outer hourglass too.
struct Tiimalasi {
    Tiimalasi() { setMousePointer(vbHourglass); }
    ~Tiimalasi() { setMousePointer(vbDefault); }
};

}  // namespace

void KorvaaRivinvaihdot(platform::dao::Recordset &rs)
{
    VareZevYht2::trap({5150, QStringLiteral("frmRivitila"), QStringLiteral("mnuMuokkaaEnterPois_Click")}, {}, [&] {
        if (MsgBox(QStringLiteral("Korvataanko rivinvaihdot ja sarkaimet tyhjillä merkeillä tekstikentissä, vaan ei "
                                  "muistiokentissä."),
                   vbYesNo)
            != vbYes)
            return;
        if (!rs.isOpen())
            return;
        Tiimalasi tiimalasi;
        yhtenaTyona(rs, [](platform::dao::Recordset &kopio) {
            int rivit = 0;
            if (kopio.Bof() && kopio.Eof())
                return;
            for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext()) {
                bool muuttui = false;
                for (int i = 0; i < kopio.Fields.Count(); ++i) {
                    // Memo fields are passed over, as the question promises, and keep their line
                    // breaks.
                    if (kopio.Fields[i].Type() != platform::dao::dbText)
                        continue;
                    const QVariant arvo = kopio.Fields[i].Value();
                    // A null field stays null and is not turned into an empty text.
                    if (!arvo.isValid())
                        continue;
                    QString teksti = arvo.toString();
                    // Each character becomes one space, so the length stays the same and the text
                    // still fits its field: "A", CR, LF, "B" has four characters before and after.
                    teksti.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ');
                    if (teksti == arvo.toString())
                        continue;
                    // Edit is called at the first changed field and Update once after the last, so
                    // a row is written once at most and an unchanged row not at all.
                    if (!muuttui)
                        kopio.Edit();
                    muuttui = true;
                    kopio.Fields[i] = teksti;
                }
                if (muuttui) {
                    kopio.Update();
                    kirjoitettu(++rivit);
                }
            }
        });
        // The changes were made through the clone, so the caller's rows are read again to show
        // them.
        rs.Requery();
    });
}

void TaydennaAsiakasnumerot(platform::dao::Recordset &rs)
{
    VareZevYht2::trap({5151, QStringLiteral("frmRivitila"), QStringLiteral("mnuTaydennaAsno_Click")}, {}, [&] {
        if (MsgBox(QStringLiteral("Lasketaan asiakasnumerot niille asiakkaille, joilta se puuttuu"), vbQuestion | vbYesNo,
                   QStringLiteral("TÄYDENNETÄÄN ASIAKASNUMEROT"))
            != vbYes)
            return;
        if (!rs.isOpen())
            return;
        int maara = 0;
        {
            // The block ends before the closing message, so the user does not answer it under an
            // hourglass.
            Tiimalasi tiimalasi;
            yhtenaTyona(rs, [&](platform::dao::Recordset &kopio) {
                if (!kopio.Fields.Exists(QStringLiteral("Numero")))
                    (void)kopio.Fields["Numero"];  // raises "no such field" for the report
                platform::dao::Database db = kopio.database();
                // The free number is looked up once and then counted on in memory: if it is 1052,
                // the first two customers without a number get 1052 and 1053.
                double n = KoAstuote::SeuraavaVapaaNumero(db, KoAstuote::gKortistonTaulu, QStringLiteral("Numero")).toDouble();
                if (kopio.Bof() && kopio.Eof())
                    return;
                for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext()) {
                    // A number made of blanks only counts as missing.
                    if (!VareZevYht2::arvonTeksti(kopio.Fields["Numero"].Value()).trimmed().isEmpty())
                        continue;
                    kopio.Edit();
                    // Fifteen digits keep a large number whole: 1234567 stays "1234567", where the
                    // default six digits would give "1.23457e+06".
                    kopio.Fields["Numero"] = QString::number(n, 'g', 15);
                    kopio.Update();
                    n += 1;
                    kirjoitettu(++maara);
                }
            });
        }
        rs.Requery();
        const QString kpl = QString::number(maara);
        MsgBox(QStringLiteral("Asiakasnumerot lisätty ") + kpl
                   + QStringLiteral(" asiakkaalle. Poistu ja palaa asiakaskortisto tilaan nähdäksesi lisätyt asiakasnumerot"),
               vbInformation, QStringLiteral("VALMIS: ASIAKASNUMEROT LISÄTTY ") + kpl + QStringLiteral(" ASIAKKAALLE"));
    });
}

void KopioiViitteemmeTuoteryhmaksi(const QString &tietokanta)
{
    VareZevYht2::trap({5152, QStringLiteral("frmRivitila"), QStringLiteral("mnuKopioiViitteemmeTuoteryhmaksi_Click")}, {}, [&] {
        const QString alku = InputBox(QStringLiteral("Jakson alkamispäivä"));
        const QString loppu = InputBox(QStringLiteral("Jakson päättymispäivä"));
        const QDate alkaa = VareZevYht2::pvmTekstista(alku);
        const QDate paattyy = VareZevYht2::pvmTekstista(loppu);
        // Both dates must be readable before anything is asked or opened. The end is not compared
        // with the start; a reversed period simply matches no row.
        if (!alkaa.isValid() || !paattyy.isValid()) {
            MsgBox(QStringLiteral("Anna jakson alkamis- ja päättymispäivä päivämäärinä, esimerkiksi 1.1.2025."), vbExclamation);
            return;
        }
        // The No button is the default, because the old product groups cannot be brought back once
        // the run is committed.
        if (MsgBox(QStringLiteral("Kopioidaanko Laskuotsikot-taulukon Viitteemme-kentän sisältö Tuoterivit-taulukon "
                                  "Tuoteryhmä-kenttään\najanjaksolta, jossa laskun Päivämäärä on välillä ")
                       + alku + QStringLiteral(" - ") + loppu
                       + QStringLiteral("?\nVAROITUS! Muutos on peruuttamaton ja menetät tällöin Tuoteryhmä-kentän vanhat "
                                        "tiedot!"),
                   vbYesNo | vbDefaultButton2, QStringLiteral("Viiteemme Tuoteryhmäksi"))
            != vbYes)
            return;
        Tiimalasi tiimalasi;
        auto db = platform::dao::Database::open(tietokanta);
        platform::dao::WriteTransaction tx(db);
        // Every header's reference, read once: the rows of the period look their invoice up.
        QHash<QString, QString> viitteet;
        auto otsikot = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Viitteemme FROM Laskuotsikot"),
                                        platform::dao::dbOpenSnapshot);
        for (; !otsikot.Eof(); otsikot.MoveNext()) {
            const QString viite = VareZevYht2::arvonTeksti(otsikot.Fields["Viitteemme"].Value());
            // Invoices with a blank reference are left out, so their rows keep the product group
            // they have.
            if (!viite.trimmed().isEmpty())
                viitteet.insert(VareZevYht2::arvonTeksti(otsikot.Fields["Laskuntunniste"].Value()), viite);
        }
        otsikot.Close();
        auto rivit = db.OpenRecordset(QStringLiteral("Tuoterivit"), platform::dao::dbOpenDynaset);
        int kirjoitetut = 0;
        // A newly opened set stands on its first row, or at Eof when empty, so no MoveFirst is
        // needed.
        for (; !rivit.Eof(); rivit.MoveNext()) {
            const QDate paiva = VareZevYht2::pvmArvosta(rivit.Fields["Päivämäärä"].Value());
            // The date tested is the row's own, and both ends belong to the period: for 1.1.2025
            // to 31.1.2025 a row of 31.1. is changed and one of 1.2. is not. Rows without a valid
            // date are skipped.
            if (!paiva.isValid() || paiva < alkaa || paiva > paattyy)
                continue;
            // The key is made with the same conversion as when the table was filled, so the
            // identifiers compare as equal texts.
            const auto viite = viitteet.constFind(VareZevYht2::arvonTeksti(rivit.Fields["Laskuntunniste"].Value()));
            if (viite == viitteet.constEnd())
                continue;
            rivit.Edit();
            rivit.Fields["Tuoteryhmä"] = *viite;
            rivit.Update();
            kirjoitettu(++kirjoitetut);
        }
        rivit.Close();
        // Nothing lasts before this point; an error in any row leaves by the trap without the
        // commit and every product group stays as it was.
        tx.commit();
    });
}

}  // namespace KoMuokkaa
