/*
 * Loads a stored invoice or receipt into the entry screen, either as it was, as a template or as a
 * credit note, and can put a heading row for an order or delivery note on top of the rows. The
 * header goes into the shared UserData tables and globals, and the rows go through lists in one
 * fixed field order into the row buffer, a work database. Only then does naytaLadattu() refresh
 * the screen, after which totals and reference number are worked out. The loaders change global
 * state step by step, so a failure midway leaves the parts already loaded.
 */
#include "documents/stored/stored_documents.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/saving/document_numbers.h"
#include "documents/stored/field_places.h"
#include "documents/screen/due_date.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_rounding.h"
#include "documents/screen/entry_screen.h"
#include "documents/saving/largest_invoice_number.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/row_order.h"
#include "documents/saving/save_database.h"
#include "documents/saving/save_document.h"
#include "documents/screen/summary_totals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <iterator>


namespace LsTiedosto {

using namespace LsGlobaalit;
using platform::dao::Database;
using platform::dao::dbOpenSnapshot;
namespace forms = platform::forms;

namespace {

// The order is a contract: lueRivit() picks amounts by index, rivitPuskuriin() has one placeholder
// for each name, and tuoterivitJarjestyksessa() expects Järjestys last. A change here must be
// carried to all three.
const char *const kRivikentat[] = {"Tuotenumero", "Tuoteryhmä", "Nimike", "Määrä", "Yksikkö",
                                   "a-hinta", "yhteensä mk", "ale %", "ale mk", "netto mk",
                                   "alv %", "alv mk", "brutto mk", "kp-tili", "Järjestys"};

// Settings come back as text: the check box read here is compared with "1" and the option buttons
// with "True".
QString perus2(const char *avain)
{
    return VareZevYht2::fe_LueAsetus(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("perus2.oma")),
                                     QString(), QString::fromLatin1(avain));
}

// The parts both loaders share: customer, ledger values, addresses, kind and the header values.
// Returns the header as read (Laskunnumero, Päivämäärä).
struct Luettu {
    // Kept apart from UserDataOts1, whose number and date a credit note overwrites while its
    // heading still needs the old number.
    QString numero, pvm;
};

// `paikka` is raised before each step and passed by reference, so after a throw the caller still
// knows how far the loading got. The order of the steps matters: kind, then number and date, then
// the due date.
Luettu lueOtsikko(Database &db, const QString &tunniste, bool tallennettu, bool hyvitys, int &paikka)
{
    gTilauksenLaskuntunniste.clear();
    gLahetteenLaskuntunniste.clear();
    paikka = 2;
    auto ots = db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot WHERE Laskuntunniste = ?"), dbOpenSnapshot,
                                {tunniste});
    // A missing document ends the loading here; the order and delivery note identifiers have
    // already been cleared.
    if (ots.Eof())
        throw platform::VbError(3021, QStringLiteral("Laskua ") + tunniste + QStringLiteral(" ei löydy."));
    auto f = [&](const char *nimi) { return ots.Fields[QString::fromUtf8(nimi)].Value(); };
    paikka = 3;
    if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna()) {
        ikkuna->asetaAsno(f("Asiakasnumero").toString());
        ikkuna->asetaToimAsno(f("Toimitusasno").toString());
    }
    paikka = 4;
    // Stays empty when the document has no ledger row; otherwise it holds nine values in the order
    // of the SELECT, so readers must check for emptiness before indexing.
    gVanhatReskontratiedot.clear();
    auto resk = db.OpenRecordset(QStringLiteral("SELECT [Monesko karhu], Karhupäivä, Trattapäivä, Protestoitu, "
                                                "[Vapaa teksti], Korkolasku, [Korkolaskutettu pvm], [Korkolasku numero], "
                                                "Korkoprosentti FROM Reskontra WHERE Laskuntunniste = ?"),
                                 dbOpenSnapshot, {tunniste});
    if (!resk.Eof()) {
        for (int i = 0; i < 9; ++i)
            gVanhatReskontratiedot << resk.Fields[i].Value();
    }
    paikka = 5;
    gDokumenttiLevylla = tallennettu;
    gAvattuIstunto = f("Istunto").toString();
    gAvattuLaskuntunniste = f("Laskuntunniste").toString();
    paikka = 6;
    const char *laskOs[] = {"Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka", "Laskutuspuhelin"};
    const char *toimOs[] = {"Toimitusnimi", "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka", "Toimituspuhelin"};
    for (int i = 0; i < 5; ++i) {
        asetaTallennettu(UserDataLaskOs, i, f(laskOs[i]));
        asetaTallennettu(UserDataToimOs, i, f(toimOs[i]));
    }
    paikka = 7;
    const Luettu luettu{f("Laskunnumero").toString(), f("Päivämäärä").toString()};
    // The kind is read from the number itself: "125K" is a receipt, "125" an invoice.
    const QString laji = luettu.numero.endsWith(u'K') ? QStringLiteral("kuitti") : QStringLiteral("lasku");
    // A template switches kind only when it differs from the current one, while a credit note
    // comes through here each time. This runs before the old number is restored below, so a
    // restored number has the last word.
    if (laji != gNykyinenVaihe || hyvitys) {
        gNykyinenVaihe = laji;
        AsetaNumeroLajille(laji);
        if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
            ikkuna->naytaLaji();
    }
    paikka = 8;
    // A reprint restores the old number and date without asking. A credit note, or a document
    // opened as a template, does not restore them. For a stored document opened as itself they are
    // restored unless the setting is "1" and the user answers no.
    bool palauta = gUudelleentulostus;
    if (!palauta && tallennettu && !hyvitys) {
        palauta = perus2("chkKysyPalautetankoVanhaLaskunnumero") != QLatin1String("1") ||
                  forms::MsgBox(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"), forms::vbYesNo,
                                QStringLiteral("Avaa vanha lasku")) == forms::vbYes;
    }
    if (palauta) {
        UserDataOts1(0, 1) = luettu.numero;
        UserDataOts1(1, 1) = luettu.pvm;
    }
    paikka = 9;
    asetaTallennettu(UserDataOts1, 2, f("Maksuehto"));
    // The due date follows the payment term just set and the date settled above; row 3 is not
    // copied from the stored header.
    LsLaskunSyotto::LaskeErapaiva();
    // A credit note does not take over the reference number of the invoice it credits.
    if (!hyvitys)
        asetaTallennettu(UserDataOts1, 4, f("Viitenumero"));
    asetaTallennettu(UserDataOts1, 5, f("Huomautusaika"));
    asetaTallennettu(UserDataOts1, 6, f("Viivekorko"));
    const char *ots2[] = {"Viitteenne", "Viitteemme", "Toimitus"};
    // One pass fills three tables: i = 0 takes Lisätieto1 and Lisätieto4, i = 2 takes Lisätieto3
    // and Lisätieto6.
    for (int i = 0; i < 3; ++i) {
        asetaTallennettu(UserDataOts2, i, f(ots2[i]));
        asetaTallennettu(UserDataOts3, i, f(QStringLiteral("Lisätieto%1").arg(i + 1).toUtf8().constData()));
        asetaTallennettu(UserDataOts4, i, f(QStringLiteral("Lisätieto%1").arg(i + 4).toUtf8().constData()));
    }
    // A null amount stays null instead of turning into a formatted zero.
    auto summa = [&](const char *nimi) {
        const QVariant v = f(nimi);
        return v.isValid() ? QVariant(LsLaskunSyotto::rahaTekstina(v.toDouble())) : QVariant();
    };
    asetaTallennettu(UserDataSummat, 1, f("Ale %").isValid() ? QVariant(LsLaskunSyotto::prosenttiTekstina(f("Ale %").toDouble())) : QVariant());
    asetaTallennettu(UserDataSummat, 2, summa("Ale mk"));
    asetaTallennettu(UserDataSummat, 5, summa("Loppusumma"));
    return luettu;
}

// The stored rows of the document into the row buffer (heading row first for a credit note).
void lueRivit(Database &db, const QString &tunniste, const QString &hyvitettava)
{
    // With a null `hyvitettava` the rows are loaded as stored; otherwise it is the credited
    // invoice's number, and the signs are turned and a heading row added.
    QList<QVariantList> rivit = tallennetutTuoterivit(db, QStringLiteral("Tuoterivit"), tunniste);
    if (!hyvitettava.isNull()) {
        for (QVariantList &arvot : rivit) {
            // Quantity and the money sums change sign, while unit price and percentages stay, so
            // the row still multiplies out: 2 at 10 making 20 becomes -2 at 10 making -20. Null
            // values are left null.
            for (int i : {3, 6, 8, 9, 11, 12}) {
                if (arvot[i].isValid())
                    arvot[i] = -arvot[i].toDouble();
            }
        }
        // Fifteen values to match kRivikentat; the ones not set below, such as the account and
        // Järjestys, stay null.
        QVariantList otsikko(15);
        otsikko[2] = QStringLiteral("Tämä on hyvityslasku laskuun no ") + hyvitettava;
        for (int i : {3, 5, 6, 7, 8, 9, 10, 11})
            otsikko[i] = 0.0;
        rivit.prepend(otsikko);
    }
    rivitPuskuriin(rivit);
}

// 24 % rows of a template when the company's default rate is 25,5 %.
void muutaVerokanta()
{
    // Runs only when the default rate is exactly 25.5, which a double holds without rounding, so
    // the direct comparison works.
    if (LsGlobaalit::yleisVal(LsPerustiedot::Perustieto(QStringLiteral("OLETUSALVKOODI"))) != 25.5)
        return;
    if (perus2("optAlaHuomautaALV24") == QLatin1String("True"))
        return;
    // This reads and changes the row buffer, not the stored document, so the rows must already
    // have been written there.
    auto apu = Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
    {
        auto rs = apu.OpenRecordset(QStringLiteral("SELECT TOP 1 Nimike FROM Tuoterivit WHERE [alv %] = 24"),
                                    dbOpenSnapshot);
        if (rs.Eof())
            return;
    }
    // At most one of the choices below acts, the first that is set. The plain notice leaves
    // `muuta` false, and so does a setting with none of them chosen.
    bool muuta = false;
    if (perus2("optHuomautaJosAlv24") == QLatin1String("True")) {
        forms::MsgBox(QStringLiteral("Laskussa on rivejä, joissa ALV 24%\n\n(voit muuttaa tätä ilmoitusta valinnalla "
                                     "'määritä / perustiedot / syöttötoiminnot / Avaa vanha lasku pohjaksi -toiminnossa, "
                                     "jos laskussa on ALV 24% rivejä, mitä tehdään' )"),
                      forms::vbOKOnly, QStringLiteral("LASKUSSA ON VEROKANNAN 24% RIVEJÄ"));
    } else if (perus2("optKysyMuutetaanko24255") == QLatin1String("True")) {
        muuta = forms::MsgBox(QStringLiteral("Laskussa on tuoteriveillä verokanta 24%\nMuutetaanko 24% rivien "
                                             "verokannaksi 25,5%"),
                              forms::vbYesNo + forms::vbQuestion,
                              QStringLiteral("MUUTETAANKO LASKURIVEILLÄ ALV 24% -> 25,5%?")) == forms::vbYes;
    } else if (perus2("optMuutaKysymatta24255") == QLatin1String("True")) {
        muuta = true;
    }
    if (!muuta)
        return;
    // Only the rate is changed here; the amounts on the rows are left to the calculation requested
    // from the entry window below.
    apu.Execute(QStringLiteral("UPDATE Tuoterivit SET [alv %] = 25.5 WHERE [alv %] = 24"));
    apu.Close();
    naytaLadattu();
    if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
        ikkuna->pyydaTuoterivienLaskenta();
    forms::MsgBox(QStringLiteral("Tuoteriveille on muutettu ALV 24% -> 25,5%\n\nTarkista huolellisesti, että summat "
                                 "täsmäävät"),
                  forms::vbOKOnly, QStringLiteral("MUUTETTU TUOTERIVEILLE ALV 24% -> 25,5%"));
}

void viimeistele()
{
    // The changed flag is lowered after both steps, so that neither can leave a freshly loaded
    // document marked as edited. The reference number is formed last, with the totals done.
    LsLaskunSyotto::LaskeSummat();
    gLaskuMuuttunut = false;
    LsLaskunSyotto::MuodostaViitenumero();
    gLaskuMuuttunut = false;
}

}  // namespace

// Values go to column 1 as text, and null stays null rather than becoming an empty string. A row
// beyond the table's last is skipped silently.
void asetaTallennettu(Otsikkotaulukko &t, int rivi, const QVariant &arvo)
{
    if (rivi < t.MR())
        t(rivi, 1) = arvo.isValid() ? QVariant(arvo.toString()) : QVariant();
}

// Gives each row as fifteen values in the order of kRivikentat, whatever the column order of the
// table. `taulu` becomes part of the SQL text, as a table name cannot be bound, so it must be a
// plain table name.
QList<QVariantList> tallennetutTuoterivit(Database &db, const QString &taulu, const QString &tunniste)
{
    const bool jarjestys = OnkoJarjestys(db, taulu, tunniste);
    // Joining with '' turns a null Järjestys into text that Val reads as 0, and Val makes the
    // order numeric, so "10" comes after "9".
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu + QStringLiteral("] WHERE Laskuntunniste = ?") +
                                   (jarjestys ? QStringLiteral(" ORDER BY Val('' & [Järjestys])") : QString()),
                               dbOpenSnapshot, {tunniste});
    QList<QVariantList> rivit;
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList arvot;
        for (const char *k : kRivikentat)
            arvot << rs.Fields[QString::fromUtf8(k)].Value();
        rivit << arvot;
    }
    return rivit;
}

namespace {

// The places of kRivikentat among a table's field names (-1: missing), kept for the same names.
const QList<qsizetype> &rivikenttienSarakkeet(const QStringList &nimet)
{
    // Each thread has its own cache, so no lock is needed. The returned reference points into it,
    // and a later call on the same thread with other names changes its contents.
    thread_local Kenttapaikat paikat(kRivikentat);
    return paikat.paikat(nimet);
}

}  // namespace

// Does in memory, for rows already read, what tallennetutTuoterivit() does with a query. It gives
// nullopt when a field is missing, a row's length differs from the names, or the order cannot be
// settled; an empty result list is a valid answer for no rows.
std::optional<QList<QVariantList>> tuoterivitJarjestyksessa(const QList<QVariantList> &rivit, const QStringList &nimet)
{
    const QList<qsizetype> &sarakkeet = rivikenttienSarakkeet(nimet);
    const qsizetype kKenttia = sarakkeet.size();
    if (std::find(sarakkeet.begin(), sarakkeet.end(), qsizetype(-1)) != sarakkeet.end())
        return std::nullopt;
    // Each row with its place, Val('' & [Järjestys]) as the ordering query computes it.
    QList<std::pair<double, const QVariantList *>> jarjestys;
    jarjestys.reserve(rivit.size());
    bool jarjestetaan = false;
    for (const QVariantList &r : rivit) {
        if (r.size() != nimet.size())
            return std::nullopt;
        const double paikka = Val(r[sarakkeet[kKenttia - 1]]);
        if (std::isnan(paikka))
            return std::nullopt;
        // When each place is 0 there is no order to apply and the rows keep the order they came
        // in.
        jarjestetaan = jarjestetaan || paikka != 0;
        jarjestys.append({paikka, &r});
    }
    if (jarjestetaan) {
        std::stable_sort(jarjestys.begin(), jarjestys.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        // Equal places leave the order open, so the answer is refused: places 3, 1, 2 are sorted,
        // 0, 0, 0 keep their order, but 1, 2, 2 or 0, 0, 1 give nullopt.
        for (qsizetype i = 1; i < jarjestys.size(); ++i) {
            if (jarjestys[i - 1].first == jarjestys[i].first)
                return std::nullopt;
        }
    }
    QList<QVariantList> tulos;
    tulos.reserve(rivit.size());
    for (const auto &[paikka, r] : jarjestys) {
        QVariantList arvot;
        arvot.reserve(kKenttia);
        for (qsizetype k = 0; k < kKenttia; ++k)
            arvot << (*r)[sarakkeet[k]];
        tulos << arvot;
    }
    return tulos;
}

// Replaces the whole content of the row buffer, creating the work database first when its file is
// missing. Each inner list must hold its values in the order of kRivikentat, since they are bound
// by position.
void rivitPuskuriin(const QList<QVariantList> &rivit)
{
    const QString polku = LsLaskunSyotto::riviPuskuri();
    if (!QFileInfo::exists(polku))
        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
    Database::treatAsWorkFile(polku);
    // A batch fills the rows it keeps bound through their own connection.
    auto apu = gEraAjo && LsLaskunSyotto::rivitSidottuPuskuriin(polku) ? datTuoterivit().Database : Database::open(polku);
    QStringList kentat;
    for (const char *k : kRivikentat)
        kentat << u'[' + QString::fromUtf8(k) + u']';
    const QString lisays = QStringLiteral("INSERT INTO Tuoterivit (") + kentat.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The buffer emptied and filled in one transaction of one connection.
    platform::dao::WriteTransaction tx(apu);
    apu.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
    apu.ExecuteEach(lisays, rivit);
    tx.commit();
}

// Call this after the row buffer has been written and its transaction committed, because the grid
// is set up again from what the buffer holds.
void naytaLadattu()
{
    // A batch keeps its bound rows open and fills them through their own connection; it reads them
    // again there when their order stays, else the binding is made again to show them.
    if (gEraAjo && !LsLaskunSyotto::luePuskuriSidottuna())
        datTuoterivit().sulje();
    for (Otsikkotaulukko *t : {&UserDataLaskOs, &UserDataToimOs, &UserDataOts1, &UserDataOts2, &UserDataOts3,
                               &UserDataOts4, &UserDataSummat})
        t->Refresh();
    LsLaskunSyotto::AlustaTuoteriviGridi();
    // A screen without the window reads its rows again.
    if (!LsLaskunSyotto::syottoikkuna() && LsLaskunSyotto::laskuruutu())
        LsLaskunSyotto::laskuruutu()->tuoterivitUudelleen();
}

// The trap reports the step where loading failed. Steps up to 9 are counted inside lueOtsikko(),
// and those from 10 on are set here in p.routine.
void PohjaksiVanhaLasku(const QString &tunniste, bool tallennettu)
{
    int paikka = 1;
    VareZevYht2::trap({0, QStringLiteral("LsTiedosto:PohjaksiVanhaLasku"), QStringLiteral("paikka = 1")}, {},
                      [&](VareZevYht2::Paikka &p) {
                          try {
                              auto db = Database::open(QmvAloitus::gLaskutustietokanta);
                              lueOtsikko(db, tunniste, tallennettu, false, paikka);
                              p.routine = QStringLiteral("paikka = 10");
                              lueRivit(db, tunniste, QString());
                              db.Close();
                              p.routine = QStringLiteral("paikka = 11");
                              forms::setMousePointer(forms::vbDefault);
                              naytaLadattu();
                              p.routine = QStringLiteral("paikka = 12");
                              // The VAT rate is offered for change only in a template, never in a
                              // stored document opened as itself or in a reprint. It comes after
                              // the rows are in the buffer and before the totals.
                              if (!tallennettu && !gUudelleentulostus)
                                  muutaVerokanta();
                              p.routine = QStringLiteral("paikka = 13");
                              viimeistele();
                          } catch (...) {
                              // Text still at its first value means that opening the database or
                              // reading the header failed, so the counter tells more: a failure at
                              // the due date is reported as "paikka = 9".
                              if (p.routine == QLatin1String("paikka = 1"))
                                  p.routine = QStringLiteral("paikka = ") + QString::number(paikka);
                              forms::setMousePointer(forms::vbDefault);
                              throw;
                          }
                      });
}

// Passing true for `hyvitys` keeps the old number, date and reference number out of the new
// document; number and date are then set here.
void PohjaksiVanhaLaskuHyvityslaskuksi(const QString &tunniste, bool tallennettu)
{
    VareZevYht2::trap({0, QStringLiteral("LsTiedosto"), QStringLiteral("PohjaksiVanhaLaskuHyvityslaskuksi")}, {}, [&] {
        try {
            int paikka = 0;
            auto db = Database::open(QmvAloitus::gLaskutustietokanta);
            const Luettu luettu = lueOtsikko(db, tunniste, tallennettu, true, paikka);
            // A receipt keeps the number it got when lueOtsikko() set the kind.
            if (gNykyinenVaihe != QLatin1String("kuitti"))
                UserDataOts1(0, 1) = LaskunnumeroEdellisen(ViimeisinLaskunnumero());
            UserDataOts1(1, 1) = VareZevYht2::nykyhetki().date().toString(QStringLiteral("d.M.yyyy"));
            // lueOtsikko() worked out the due date before today's date was in place, so it is
            // worked out again.
            LsLaskunSyotto::LaskeErapaiva();
            // The number handed over is the one read from the stored header, not the new one; it
            // names the credited invoice in the heading row.
            lueRivit(db, tunniste, luettu.numero);
            db.Close();
            forms::setMousePointer(forms::vbDefault);
            naytaLadattu();
            viimeistele();
        } catch (...) {
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

// `laji` is both the start of the heading text and the selector: exactly "Tilaus ", with its
// trailing space, means an order, and other values are handled as a delivery note.
void LisaaEkaksiTuoterivi(const QString &laji)
{
    VareZevYht2::trap({0, QStringLiteral("LsTiedosto"), QStringLiteral("LisaaEkaksiTuoterivi")}, {}, [&] {
        auto asetus = [](const char *avain) {
            return VareZevYht2::fe_LueAsetus(
                VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("tilahriv.oma")), QString(),
                QString::fromLatin1(avain));
        };
        // The dialog's box is ticked until the dialog has saved its settings.
        const bool tallennettu =
            VareZevYht2::fe_OnkoTiedosto(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("tilahriv.oma")));
        if (tallennettu && asetus("chkTilausLaheteTuoterivi") != QLatin1String("1"))
            return;
        const bool tilaus = laji == QLatin1String("Tilaus ");
        if (tilaus && asetus("chkEiTilausTuoterivia") == QLatin1String("1"))
            return;
        auto apu = Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        auto rs = apu.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"));
        // With no rows in the buffer no heading is added.
        if (rs.RecordCount() == 0)
            return;
        forms::HourGlass kello;
        // A stored order or delivery note is recognised by its identifier, and its own date is
        // then used; otherwise the date comes from the current header. lueOtsikko() clears both
        // identifiers.
        const bool tallennetusta = tilaus ? !gTilauksenLaskuntunniste.isEmpty() : !gLahetteenLaskuntunniste.isEmpty();
        QString teksti = laji + UserDataOts1.arvo(0) + QStringLiteral(" / ") +
                         (tallennetusta ? (tilaus ? gTilauksenPvm : gLahetteenPvm) : UserDataOts1.arvo(1));
        if (asetus("chkMyosViitteenne") == QLatin1String("1"))
            teksti += QStringLiteral(" / viitteenne ") + UserDataOts2.arvo(0);
        if (!UserDataToimOs.arvo(0).trimmed().isEmpty())
            teksti += QStringLiteral(" / ") + UserDataToimOs.arvo(0);
        // Every row one place down in table order, its Järjestys one higher; the first row the heading.
        platform::dao::WriteTransaction tx(apu);
        const int kentat = rs.Fields.Count();
        // The empty row added at the end makes room for the last row to move down.
        rs.AddNew();
        rs.Update();
        rs.MoveLast();
        // Works from the bottom up, so each row is copied before it is overwritten. Rows A (1) and
        // B (2) plus the empty one become A, A (2), B (3), and the first row is then turned into
        // the heading.
        while (true) {
            // The clone is a second cursor over the same rows; it reads the row above while `rs`
            // stays on the row being edited.
            platform::dao::Recordset ylempi = rs.Clone();
            ylempi.setBookmark(rs.Bookmark());
            ylempi.MovePrevious();
            // Nothing above means that `rs` is on the first row, which has already been copied
            // down.
            if (ylempi.Bof())
                break;
            rs.Edit();
            for (int i = 0; i < kentat; ++i)
                rs.Fields[i] = ylempi.Fields[i].Value();
            rs.Fields[QStringLiteral("Järjestys")] =
                QString::number(qint64(Val(ylempi.Fields[QStringLiteral("Järjestys")].Value())) + 1);
            rs.Update();
            rs.MovePrevious();
        }
        rs.MoveFirst();
        rs.Edit();
        // The first row still holds the data of the row copied down from it, so text fields become
        // null and the others 0 before the heading text and place are set.
        for (int i = 0; i < kentat; ++i) {
            const auto tyyppi = rs.Fields[i].Type();
            rs.Fields[i] = tyyppi == platform::dao::dbText ? QVariant() : QVariant(0.0);
        }
        rs.Fields[QStringLiteral("Nimike")] = teksti;
        rs.Fields[QStringLiteral("Järjestys")] = QStringLiteral("1");
        rs.Update();
        tx.commit();
        rs.Close();
        apu.Close();
        naytaLadattu();
    });
}

}  // namespace LsTiedosto
