/*
 * Turns a selection into a query condition and produces the invoice lists, the cash-sales lists,
 * the daily totals and the VAT breakdown from it. Three of the paper lists share tulostaLista,
 * which takes the table, date field, heading and row printing in a Listarivilaji and does the
 * query, paging, total and clean-up itself. The daily totals and the screen view give their
 * recordset to the report engine, and the VAT breakdown is passed on without a query here.
 * valinnanEhto fills the value list in the order of its question marks, so condition and values
 * must reach the query together.
 */
#include "journals/invoice_lists.h"

#include "foundation/dates.h"
#include "journals/vat_list.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/reference_numbers.h"
#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/report_engine.h"
#include "report_engine/list_printer.h"

namespace LsTulosta {

namespace {

using VareZevYht2::Raha;

const QString kListaModuuli = QStringLiteral("LsTulosta");

// The caption of the amount column: the currency word, or "Summa" when there is none, so that the
// column keeps a heading.
QString listanRahasana()
{
    const QString sana = VareZevYht2::fe_RahaSana();
    return sana.isEmpty() ? QStringLiteral("Summa") : sana;
}

QString listanTeksti(const QVariant &v)
{
    return VareZevYht2::onNull(v) ? QString() : v.toString();
}

// Text at x on the row's line, the line not ended.
void listalleX(double x, double y, const QString &t)
{
    printer::Printer &p = printer::current();
    // y is set again for each cell, so that the cells of a row share one line whatever the
    // previous print did to the position.
    p.setCurrentY(y);
    p.setCurrentX(x);
    p.print(t, true);
}

void listalleOikeaan(double x, double y, const QString &t)
{
    // The width is measured in the printer's current font: with x 19.2 and a text 1.4 wide the
    // print starts at 17.8, and the amounts of a column end at the same edge.
    listalleX(x - printer::current().textWidth(t), y, t);
}

// The value cut from its end to the width, at x.
void listalleMahtuen(double x, double y, const QVariant &arvo, double leveys)
{
    printer::current().setCurrentY(y);
    printer::current().setCurrentX(x);
    QVariant v = arvo;
    KoRsTulosta::TulostaSaraanMahtuen(v, leveys);
}

QString listanViite(const QVariant &viite)
{
    // Stored blanks are dropped before grouping, so the printed groups do not depend on how the
    // reference was spaced; a null or blank reference stays empty and is not grouped.
    const QString v = listanTeksti(viite).remove(u' ');
    return v.isEmpty() ? QString() : SEPA::rf_ViiteRyhmina(v).trimmed();
}

// What differs between the lists that tulostaLista prints. The callbacks are used only during that
// call, so they may hold references to locals of the function that built them, as
// TulostaKasireskontraLista does.
struct Listarivilaji {
    QString taulu, pvmKentta, rutiini;
    // Called for the first page and again for each new one, with the same heading text.
    std::function<void(const QString &)> otsikko;
    // Prints the row's line and gives the amount as printed.
    std::function<Raha(platform::dao::Recordset &, double y)> rivi;
    Yhteensapaikat yhteensa = kLaskulistanYhteensa;
    // The total from the database's sum of the selection instead of the printed amounts.
    bool summaKannasta = false;
};

// Nothing is started on the printer until the query has given a row, so an empty selection ends
// with a message and no document. The inner catch cleans up and rethrows, and trap then handles
// the error under the routine name of the list.
void tulostaLista(const QString &otsikko, const Listavalinta &valinta, const Listarivilaji &laji)
{
    VareZevYht2::trap({0, kListaModuuli, laji.rutiini}, {}, [&] {
        bool aloitettu = false;
        try {
            QVariantList arvot;
            const QString ehto = valinnanEhto(valinta, laji.pvmKentta, arvot);
            auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
            // Val sorts the number text by its value, 9 before 10 and 12K as 12, where text order
            // would put 10 before 9. The table name is a constant of the calling list; the values
            // of the selection are bound.
            auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + laji.taulu
                                           + (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto)
                                           + QStringLiteral(" ORDER BY Val([Laskunnumero])"),
                                       platform::dao::dbOpenSnapshot, arvot);
            if (rs.Eof()) {
                platform::forms::setMousePointer(platform::forms::vbDefault);
                platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa"));
                return;
            }
            if (!aloitaLista())
                return;
            // Set only once the list has begun, so that the catch below kills a document only when
            // this function started one; a failing query leaves the printer alone.
            aloitettu = true;
            laji.otsikko(otsikko);
            Raha summa;
            const auto uusiSivu = [&] { laji.otsikko(otsikko); };
            for (; !rs.Eof(); rs.MoveNext()) {
                // Must come before y is read for the row: a page change prints the heading and
                // moves the current position.
                sivunvaihtoTarvittaessa(uusiSivu);
                summa += laji.rivi(rs, printer::current().currentY());
                // The row callbacks leave their line open; this ends it and moves down for the
                // next row.
                printer::current().print();
            }
            // Checked once more after the last row, since the total needs room too.
            sivunvaihtoTarvittaessa(uusiSivu);
            if (laji.summaKannasta) {
                // The condition is repeated here, so its question marks take the same arvot in the
                // same order as in the row query.
                const auto rivit = db.ReadRows(QStringLiteral("SELECT Sum([Laskutettu mk]) FROM ") + laji.taulu
                                                   + (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto),
                                               arvot);
                summa = rivit.isEmpty() ? Raha() : Raha::arvosta(rivit.first().value(0));
            }
            TulostaYhteensa(summa, laji.yhteensa);
            lopetaLista();
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            // An error from killDoc is swallowed, so that the one rethrown below is still the
            // original cause.
            if (aloitettu)
                VareZevYht2::ignoreErrors([] { printer::current().killDoc(); });
            throw;
        }
    });
}

}  // namespace

// Each part given adds one bracketed condition, and a part with a value also adds one question
// mark and one entry to arvot, in step. arvot is appended to and not cleared, so callers start
// with an empty list. With Tilat::Laskut and only alku set, the result for Reskontra is (Tila >=
// '1' AND Tila <= '3') AND (CDate([Laskun pvm]) >= CDate(?)), and arvot holds the one date text.
QString valinnanEhto(const Listavalinta &valinta, const QString &pvmKentta, QVariantList &arvot)
{
    QStringList ehdot;
    if (valinta.tilat == Listavalinta::Tilat::Laskut)
        ehdot << QStringLiteral("(Tila >= '1' AND Tila <= '3')");
    else if (valinta.tilat == Listavalinta::Tilat::Kuitit)
        ehdot << QStringLiteral("(Tila = '5')");
    if (valinta.istunto) {
        ehdot << QStringLiteral("(Istunto = ?)");
        arvot << *valinta.istunto;
    }
    if (valinta.alku) {
        // CDate on both sides makes this a comparison of dates; compared as text, 2.1.2024 would
        // come after 10.5.2024.
        ehdot << QStringLiteral("(CDate(%1) >= CDate(?))").arg(pvmKentta);
        arvot << VareZevYht2::pvmTekstina(*valinta.alku);
    }
    if (valinta.loppu) {
        ehdot << QStringLiteral("(CDate(%1) <= CDate(?))").arg(pvmKentta);
        arvot << VareZevYht2::pvmTekstina(*valinta.loppu);
    }
    // Looks at the last character of the number, apart from the Tila test above; when both are
    // asked for, a row must pass both.
    if (valinta.kuitit == Listavalinta::Kuitit::EiKuitteja)
        ehdot << QStringLiteral("(Right([Laskunnumero], 1) <> 'K')");
    else if (valinta.kuitit == Listavalinta::Kuitit::VainKuitit)
        ehdot << QStringLiteral("(Right([Laskunnumero], 1) = 'K')");
    return ehdot.join(QStringLiteral(" AND "));
}

bool nimiLeveana()
{
    // The setting is read anew at each call, and only the text "1" gives the wide column.
    return VareZevYht2::fe_LueIni(QmvAloitus::gTyoHakemisto + QStringLiteral("lasklist.oma"), QString(),
                                  QStringLiteral("chkNimiLeveana"))
           == QStringLiteral("1");
}

// The wide layout keeps the two cash-discount entries but empties their captions, so the list has
// eight columns either way and the later positions stay put.
QList<Listasarake> kasireskontranSarakkeet(bool leveaNimi)
{
    return {{QStringLiteral("Lsno"), 1.0},
            {QStringLiteral("Pvm"), 2.9},
            {QStringLiteral("Asiakas"), 4.7},
            {leveaNimi ? QString() : QStringLiteral("Kassa pvm"), 7.7},
            {leveaNimi ? QString() : QStringLiteral("Kassa ") + VareZevYht2::fe_Rahayksikko(), 11.5, true},
            {QStringLiteral("Viitenumero"), 11.7},
            {QStringLiteral("Eräpäivä"), 15.7},
            {listanRahasana(), 19.2, true}};
}

QList<Listasarake> kasireskontranSarakkeetAf()
{
    return {{QStringLiteral("Lsno"), 1.0},        {QStringLiteral("Viitteemme"), 2.9},
            {QStringLiteral("Pvm"), 4.9},         {QStringLiteral("Asiakas"), 6.7},
            {QStringLiteral("Viitenumero"), 11.7}, {QStringLiteral("Eräpäivä"), 15.7},
            {listanRahasana(), 19.2, true}};
}

// Looks up the layout itself. TulostaKasireskontraLista does not go through here, because its rows
// must follow the same answer as its heading.
void TulostaHeaderKasiresk(const QString &otsikko)
{
    tulostaOtsikko(otsikko, kasireskontranSarakkeet(nimiLeveana()));
}

void TulostaHeaderKasireskAf(const QString &otsikko)
{
    tulostaOtsikko(otsikko, kasireskontranSarakkeetAf());
}

void TulostaKasireskontraLista(const QString &otsikko, const Listavalinta &valinta)
{
    Listarivilaji laji;
    laji.taulu = QStringLiteral("Reskontra");
    laji.pvmKentta = QStringLiteral("[Laskun pvm]");
    laji.rutiini = QStringLiteral("TulostaKasireskontraLista");
    // The layout is read with the heading of each page; the rows follow the first one.
    bool levea = false;
    laji.otsikko = [&levea](const QString &o) {
        levea = nimiLeveana();
        tulostaOtsikko(o, kasireskontranSarakkeet(levea));
    };
    laji.rivi = [&levea](platform::dao::Recordset &rs, double y) {
        listalleX(1.0, y, listanTeksti(rs.Fields["Laskunnumero"]));
        listalleX(2.9, y, listanTeksti(rs.Fields["Laskun pvm"]));
        if (levea) {
            // From 4.7 a width of 6.7 reaches 11.4: over the place of the two cash-discount
            // columns, but short of the reference number at 11.7.
            listalleMahtuen(4.7, y, rs.Fields["Asiakkaan nimi"], 6.7);
        } else {
            listalleMahtuen(4.7, y, rs.Fields["Asiakkaan nimi"], 3.1);
            listalleX(7.7, y, listanTeksti(rs.Fields["Kassa-ale pvm"]));
            const Raha kassa = Raha::arvosta(rs.Fields["Kassa-mk"]);
            // A zero cash-discount amount leaves its place blank, whereas a zero invoice amount
            // below is printed and only a null one is left out.
            if (!kassa.onNolla())
                listalleOikeaan(11.5, y, rahaListalle(kassa.luku()));
        }
        listalleX(11.7, y, listanViite(rs.Fields["Viitenumero"]));
        listalleX(15.7, y, listanTeksti(rs.Fields["Eräpäivä"]));
        const QVariant maara = rs.Fields["Laskutettu mk"];
        const Raha summa = Raha::arvosta(maara);
        if (!VareZevYht2::onNull(maara))
            listalleOikeaan(19.2, y, rahaListalle(summa.luku()));
        return summa;
    };
    tulostaLista(otsikko, valinta, laji);
}

// The shared condition names Tila, Istunto and Laskunnumero whatever the table, so a selection
// using those parts needs the same fields in Laskuotsikot.
void TulostaKasireskontraListaAf(const QString &otsikko, const Listavalinta &valinta)
{
    Listarivilaji laji;
    laji.taulu = QStringLiteral("Laskuotsikot");
    laji.pvmKentta = QStringLiteral("Päivämäärä");
    laji.rutiini = QStringLiteral("TulostaKasireskontraListaAf");
    laji.otsikko = [](const QString &o) { TulostaHeaderKasireskAf(o); };
    laji.rivi = [](platform::dao::Recordset &rs, double y) {
        listalleX(1.0, y, listanTeksti(rs.Fields["Laskunnumero"]));
        // Cut at 2.0, which ends at 4.9, just where the date begins.
        listalleMahtuen(2.9, y, rs.Fields["Viitteemme"], 2.0);
        listalleX(4.9, y, listanTeksti(rs.Fields["Päivämäärä"]));
        listalleMahtuen(6.7, y, rs.Fields["Laskutusnimi"], 5.1);
        listalleX(11.7, y, listanViite(rs.Fields["Viitenumero"]));
        listalleX(15.7, y, listanTeksti(rs.Fields["Eräpäivä"]));
        const QVariant maara = rs.Fields["Loppusumma"];
        const Raha summa = Raha::arvosta(maara);
        if (!VareZevYht2::onNull(maara))
            listalleOikeaan(19.2, y, rahaListalle(summa.luku()));
        return summa;
    };
    tulostaLista(otsikko, valinta, laji);
}

QList<Listasarake> kateislistanSarakkeet()
{
    return {{QStringLiteral("Kuitti no"), 1.0},
            {QStringLiteral("Pvm"), 4.0},
            {QStringLiteral("Asiakas"), 6.5},
            {listanRahasana(), 18.0, true}};
}

void TulostaHeaderKateislista(const QString &otsikko)
{
    tulostaOtsikko(otsikko, kateislistanSarakkeet());
}

void TulostaKateisLista(const QString &otsikko, const Listavalinta &valinta)
{
    Listarivilaji laji;
    laji.taulu = QStringLiteral("Reskontra");
    laji.pvmKentta = QStringLiteral("[Laskun pvm]");
    laji.rutiini = QStringLiteral("TulostaKateisLista");
    laji.otsikko = [](const QString &o) { TulostaHeaderKateislista(o); };
    laji.rivi = [](platform::dao::Recordset &rs, double y) {
        listalleX(1.0, y, listanTeksti(rs.Fields["Laskunnumero"]));
        listalleX(4.0, y, listanTeksti(rs.Fields["Laskun pvm"]));
        listalleX(6.5, y, listanTeksti(rs.Fields["Asiakkaan nimi"]));
        const QVariant maara = rs.Fields["Laskutettu mk"];
        if (!VareZevYht2::onNull(maara))
            listalleOikeaan(18.0, y, rahaListalle(Raha::arvosta(maara).luku()));
        // Zero on purpose: with summaKannasta set, the sum gathered from the rows is replaced by
        // the database's own before the total is printed.
        return Raha();
    };
    laji.yhteensa = kKateislistanYhteensa;
    laji.summaKannasta = true;
    tulostaLista(otsikko, valinta, laji);
}

// Two captions parted by a semicolon, one for each field of the daily query; the second ends in a
// blank so that the currency word can be joined to it.
QString paivittaistenSarakkeet(const QString &listanLaji)
{
    return (listanLaji == QStringLiteral("LaskutusPaivittain") ? QStringLiteral("Päivämäärä;Laskutettu ")
                                                               : QStringLiteral("Päivämäärä;Käteismyynti "))
           + VareZevYht2::fe_RahaSana();
}

void TulostaKateisPaivittain(const QString &otsikko, const Listavalinta &valinta, const QString &listanLaji)
{
    VareZevYht2::trap({0, kListaModuuli, QStringLiteral("TulostaKateisPaivittain")}, {}, [&] {
        // Each way out must set the pointer back: before the message for an empty selection, in
        // the catch, and after the report.
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        try {
            QVariantList arvot;
            const QString ehto = valinnanEhto(valinta, QStringLiteral("[Laskun pvm]"), arvot);
            auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
            // Grouping goes by the stored text and ordering by the date it means, so 1.2.2024 and
            // 01.02.2024 would give two lines side by side.
            auto rs = db.OpenRecordset(QStringLiteral("SELECT [Laskun pvm], Sum([Laskutettu mk]) FROM Reskontra")
                                           + (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto)
                                           + QStringLiteral(" GROUP BY [Laskun pvm] ORDER BY CDate([Laskun pvm])"),
                                       platform::dao::dbOpenSnapshot, arvot);
            if (rs.Eof()) {
                platform::forms::setMousePointer(platform::forms::vbDefault);
                platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa"));
                return;
            }
            // The captions, the widths "4;6" and the formats "v;0.00" each have one entry per
            // field of the SELECT, in its order; another field needs an entry in all three.
            VareZevYht2::se_RsPaperilleOletuksin(rs, otsikko, QString(), QString(), paivittaistenSarakkeet(listanLaji),
                                                 QStringLiteral("4;6"), QStringLiteral("v;0.00"), QString(), 10,
                                                 QStringLiteral("Times New Roman"));
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
        platform::forms::setMousePointer(platform::forms::vbDefault);
    });
}

void TulostaALVerittelyListaGeneerinen(const QString &otsikko, const Listavalinta &valinta)
{
    ALV::AlvValinta alv;
    // Parts that were not given are passed on as an empty session and, below, as invalid dates,
    // since the callee takes plain values and not optionals.
    alv.istunto = valinta.istunto.value_or(QString());
    alv.laji = valinta.kuitit == Listavalinta::Kuitit::VainKuitit   ? ALV::AlvValinta::Laji::Kuitit
               : valinta.kuitit == Listavalinta::Kuitit::EiKuitteja ? ALV::AlvValinta::Laji::Laskut
                                                                    : ALV::AlvValinta::Laji::Kaikki;
    ALV::alv_ErittelyLista(otsikko, valinta.alku.value_or(QDate()), valinta.loppu.value_or(QDate()), alv);
}

// There is no trap here, unlike in the paper lists, so a database error passes on to the caller.
void LaskutuslistaRuudulle(const Listavalinta &valinta)
{
    QVariantList arvot;
    const QString ehto = valinnanEhto(valinta, QStringLiteral("[Laskun pvm]"), arvot);
    auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Asiakkaan nimi], Laskunnumero, [Laskun pvm], [Laskutettu mk] AS "
                                              "Laskutettu FROM Reskontra")
                                   + (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto),
                               platform::dao::dbOpenSnapshot, arvot);
    // An end that was not given leaves its side of the dash empty; with only alku set the caption
    // stops after the dash.
    const auto pvm = [](const std::optional<QDate> &d) { return d ? VareZevYht2::pvmTekstina(*d) : QString(); };
    VareZevYht2::se_RsRuudulle(rs, false,
                               QStringLiteral("Laskutuslista ") + pvm(valinta.alku) + QStringLiteral(" - ") + pvm(valinta.loppu));
}

}  // namespace LsTulosta
