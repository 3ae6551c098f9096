/*
 * Prints payment reminders and account statements of one customer from the ledger table Reskontra.
 * Both read the invoices into rows, let a row table count the pages against the layout file, start
 * the print job and run the layout interpreter page by page. The interpreter calls back into
 * Reskontratuloste for variables, row slots and text blocks, and the two share one print state.
 * After a reminder has printed, its acceptance raises the reminder count of the printed invoices
 * and stores the processing date; a statement leaves the ledger as it was.
 */
#include "invoice_print/reminder_print.h"

#include "company/company_settings.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "invoice_print/layout_file.h"
#include "invoice_print/layout_interpreter.h"
#include "invoice_print/layout_print_services.h"
#include "invoice_print/layout_variable_families.h"
#include "invoice_print/reminder_rows.h"
#include "company/ledger_globals.h"
#include "company/ledger_settings.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "report_engine/list_printer.h"
#include "report_engine/print_start.h"

#include <QRegularExpression>
#include <algorithm>

namespace KoRsTulosta {

using VareZevYht2::Raha;
namespace dao = platform::dao;
namespace forms = platform::forms;

namespace {

// The hook is a static inside the function, so it is built on first use and can be set at any
// point of the program's start. An empty function means no hook.
std::function<void(const QVariant &)> &hyvaksynnanKoukku()
{
    static std::function<void(const QVariant &)> koukku;
    return koukku;
}

// A column the table lacks gives an empty text instead of an error. The identifier and the open
// amount are read without this check in lueRivit, so those two columns must exist.
QString kentta(const dao::Recordset &rs, const QString &nimi)
{
    return rs.Fields.Exists(nimi) ? VareZevYht2::arvonTeksti(rs.Fields[nimi].Value()) : QString();
}

// The customer's rows open, partly paid or advances (of one invoice when given), rows whose due
// date is no date first, then by due date. A reminder takes no row without a due date.
QList<Tulosterivi> lueRivit(Tulostelaji laji, const QString &asiakasnumero, const QString &laskunnumero)
{
    QString sql = QStringLiteral("SELECT * FROM Reskontra WHERE (Tila = '1' OR Tila = '2' OR Tila = '7') "
                                 "AND Asiakasnumero = ?");
    QVariantList arvot{asiakasnumero};
    if (laji == Tulostelaji::Muistutus)
        sql += QStringLiteral(" AND Eräpäivä IS NOT NULL");
    if (!laskunnumero.isEmpty()) {
        // The values are bound by position, so each added condition must append its value in the
        // same order as its question mark.
        sql += QStringLiteral(" AND Laskunnumero = ?");
        arvot << laskunnumero;
    }
    QList<Tulosterivi> rivit;
    auto db = dao::Database::open(RsYleiset::gReskontranTietokanta);
    {
        // The inner block ends the recordset's life before the database is closed.
        auto rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, arvot);
        for (; !rs.Eof(); rs.MoveNext()) {
            Tulosterivi r;
            r.reskontratunniste = rs.Fields[QStringLiteral("Reskontratunniste")].Value();
            r.laskunnumero = kentta(rs, QStringLiteral("Laskunnumero"));
            r.laskunPvm = kentta(rs, QStringLiteral("Laskun pvm"));
            r.erapaiva = kentta(rs, QStringLiteral("Eräpäivä"));
            r.viitenumero = kentta(rs, QStringLiteral("Viitenumero"));
            r.moneskoKarhu = kentta(rs, QStringLiteral("Monesko karhu"));
            r.asiakasnumero = kentta(rs, QStringLiteral("Asiakasnumero"));
            r.asiakkaanNimi = kentta(rs, QStringLiteral("Asiakkaan nimi"));
            r.asiakkaanLisanimi = kentta(rs, QStringLiteral("Asiakkaan lisänimi"));
            r.asiakkaanOsoite = kentta(rs, QStringLiteral("Asiakkaan osoite"));
            r.asiakkaanPaikka = kentta(rs, QStringLiteral("Asiakkaan paikka"));
            r.asiakkaanPuhelin = kentta(rs, QStringLiteral("Asiakkaan puhelin"));
            r.avoinna = Raha::arvosta(rs.Fields[QStringLiteral("Avoinna mk")].Value());
            rivit << r;
        }
        rs.Close();
    }
    db.Close();
    // Sorted here and not in the query because the order goes by the date that reskontranPvm reads
    // from the text. Two rows without a valid date compare as equal, which keeps the ordering
    // consistent, and the stable sort leaves rows of the same date as the query gave them. Due
    // dates 5.3., none, 1.3. become none, 1.3., 5.3.
    std::stable_sort(rivit.begin(), rivit.end(), [](const Tulosterivi &a, const Tulosterivi &b) {
        const QDate da = reskontranPvm(a.erapaiva), dbb = reskontranPvm(b.erapaiva);
        if (da.isValid() != dbb.isValid())
            return !da.isValid();
        return da.isValid() && da < dbb;
    });
    return rivit;
}

Tulostearvot lueArvot()
{
    Tulostearvot a;
    const QString kasittely = RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")).trimmed();
    a.kasittelypaiva = reskontranPvm(kasittely);
    // Without a valid processing date the reminder could not tell which invoices are overdue, so
    // the error is raised here, before a print job is started. The trap of the calling command
    // receives it.
    if (!a.kasittelypaiva.isValid())
        throw platform::VbError(platform::err::TypeMismatch,
                                QStringLiteral("Käsittelypäivä \"%1\" ei ole päivämäärä.").arg(kasittely));
    a.korkoprosentti = VareZevYht2::fe_yleisval(RsTiedosto::RsPerustieto(QStringLiteral("KORKOPROSENTTI")));
    a.perintakulut = Raha::luvusta(VareZevYht2::fe_yleisval(RsTiedosto::RsPerustieto(QStringLiteral("PERINTÄKULUT"))));
    a.penninpyoristys = LsPerustiedot::Perustieto(QStringLiteral("PENNINPYÖRISTYS"));
    a.pyoristysteksti = LsPerustiedot::Perustieto(QStringLiteral("PYÖRISTYSTEKSTI"));
    a.rahayksikko = VareZevYht2::fe_Rahayksikko();
    return a;
}

QString asetuksenTiedosto(const QString &avain)
{
    return VareZevYht2::fe_Verkkolomakesovitus(RsTiedosto::RsPerustieto(avain).trimmed());
}

// The print run of one reminder or statement as the layout interpreter sees it.
class Reskontratuloste : public LsTulosta::Tulostusajo {
public:
    // The table and the state are kept as references, so both must outlive this object.
    Reskontratuloste(Tulostelaji laji, Rivitaulukko &taulukko, LsTulosta::Tulostustila &tila)
        : m_laji(laji), m_taulukko(taulukko), m_tila(tila)
    {
    }

    // The page loop sets this before it prints each page; the row slots pass it on to the table.
    int sivu = 1;
    bool virhe() const { return m_virhe; }

    // The failure is noted and thrown on: the interpreter deals with the exception itself, so
    // virhe() is what tells the page loop to stop.
    LsTulosta::Muuttujanarvo muuttuja(const QString &nimi) override
    {
        try {
            return arvo(nimi);
        } catch (...) {
            m_virhe = true;
            throw;
        }
    }

    void rivipaikka() override
    {
        // Handed over at each row slot because the layout may switch the thousands separator on at
        // a line before the rows, after the table was made.
        m_taulukko.asetaTuhaterotin(m_tila.Tuhaterotin);
        try {
            m_taulukko.rivipaikka(sivu);
        } catch (...) {
            m_virhe = true;
            throw;
        }
        if (m_taulukko.otaEiRivinvaihtoa())
            m_tila.EiRivinvaihtoa = true;
    }

    bool sivuTaynna() const override { return m_taulukko.sivuTaynna(); }

    // Gives the number of lines printed, or -1 when the line is not a text block of this kind of
    // printout and is left to the interpreter.
    int tekstirivi(const QString &rivi) override
    {
        if (m_laji == Tulostelaji::Muistutus && rivi.startsWith(QStringLiteral("@PERINTÄTEKSTI"))) {
            int n = m_taulukko.gRsSuurinKarhukerta;
            // The text follows the highest reminder count among the invoices, held to the settings
            // 1 to 8: a count of 0 takes PERINTÄTEKSTI1, 3 takes PERINTÄTEKSTI3 and 11 takes
            // PERINTÄTEKSTI8.
            n = n > 8 ? 8 : (n < 1 ? 1 : n);
            return tulostaTeksti(asetuksenTiedosto(QStringLiteral("PERINTÄTEKSTI") + QString::number(n)), true);
        }
        if (m_laji == Tulostelaji::Tiliote && rivi.startsWith(QStringLiteral("@TILIOTETEKSTI")))
            return tulostaTeksti(asetuksenTiedosto(QStringLiteral("TILIOTETEKSTI")), false);
        return -1;
    }

private:
    // A collection or statement text: every line whole at 1 cm, its codes replaced.
    int tulostaTeksti(const QString &polku, bool perusfontti)
    {
        const QStringList rivit = LsTulosta::lueLomakesovitus(polku);
        const QList<std::pair<QString, QString>> koodit = {
            {QStringLiteral("@KÄSITTELYPÄIVÄ"), RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"))},
            {QStringLiteral("@SUORITUSTENPÄIVÄ"), RsTiedosto::RsPerustieto(QStringLiteral("SUORITUSTENPÄIVÄ"))},
            {QStringLiteral("@LASKUTTAJANPUH1"), LsPerustiedot::Perustieto(QStringLiteral("PUH1"))},
            {QStringLiteral("@LASKUTTAJANPUH2"), LsPerustiedot::Perustieto(QStringLiteral("PUH2"))}};
        if (perusfontti)
            LsTulosta::asetaLomakkeenPerusfontti();
        printer::Printer &p = printer::current();
        for (QString rivi : rivit) {
            // The thousands code is the layout's switch, not text (it groups the sums that follow).
            if (rivi.contains(QStringLiteral("@TUHATEROTIN"))) {
                rivi.remove(QStringLiteral("@TUHATEROTIN"));
                // Taking the code out can leave blanks at the end: "Yhteensä @TUHATEROTIN" becomes
                // "Yhteensä". A line that held nothing else still prints, as an empty line.
                while (rivi.endsWith(u' '))
                    rivi.chop(1);
                // Both are set: the table at once, and the state because rivipaikka copies it to
                // the table at the next row slot and would otherwise switch the separator off
                // again.
                m_tila.Tuhaterotin = true;
                m_taulukko.asetaTuhaterotin(true);
            }
            for (const auto &[koodi, arvo] : koodit)
                rivi.replace(koodi, arvo);
            p.setCurrentX(1.0);
            p.print(rivi);
        }
        // An empty text file gives 0 and not -1, so the layout line still counts as handled.
        return int(rivit.size());
    }

    // Resolves a layout variable by trying the groups in turn. Headings and rows print themselves
    // and report so; the others give back a text. A name that fits no group is returned as
    // unknown.
    LsTulosta::Muuttujanarvo arvo(const QString &nimi)
    {
        using LsTulosta::teksti;
        auto perus = [](const char *avain) { return LsPerustiedot::Perustieto(QString::fromUtf8(avain)); };
        if (nimi == QLatin1String("MUISTUTUSOTSIKOT") || nimi == QLatin1String("TILIOTEOTSIKOT")) {
            // The first letter of the variable picks the headings, not the kind of the run, so the
            // name written in the layout decides.
            m_taulukko.tulostaOtsikot(nimi.startsWith(u'M') ? Tulostelaji::Muistutus : Tulostelaji::Tiliote);
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        if (nimi == QLatin1String("MUISTUTUSRIVI") || nimi == QLatin1String("TILIOTERIVI")) {
            rivipaikka();
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        // Only this prefix is matched without regard to case. The rest of the name is the field of
        // the customer card: "AS_NIMI" asks for "NIMI". With no customer row the number passed is
        // empty.
        if (nimi.startsWith(QLatin1String("AS_"), Qt::CaseInsensitive)) {
            const Tulosterivi *r = m_taulukko.asiakkaanRivi();
            return LsTulosta::asiakaskortinKentta(r ? r->asiakasnumero : QString(), nimi.mid(3));
        }
        if (nimi == QStringLiteral("YLÄOSANTEKSTI1") || nimi == QStringLiteral("YLÄOSANTEKSTI2")) {
            LsTulosta::Muuttujanarvo m = teksti(LsPerustiedot::Perustieto(nimi));
            m.otsikkokoko = true;
            return m;
        }
        // Maps layout names to the keys of the company settings. The map is built once, but the
        // values are read at each use, so a changed setting shows in the next printout.
        static const QHash<QString, QString> yrityksen = {
            {QStringLiteral("LASKUTTAJANNIMI"), QStringLiteral("NIMI")},
            {QStringLiteral("LASKUTTAJANOSOITE"), QStringLiteral("OSOITE")},
            {QStringLiteral("LASKUTTAJANPAIKKA"), QStringLiteral("PAIKKA")},
            {QStringLiteral("LASKUTTAJANPUH1"), QStringLiteral("PUH1")},
            {QStringLiteral("LASKUTTAJANPUH2"), QStringLiteral("PUH2")},
            {QStringLiteral("LASKUTTAJANPANKKI1"), QStringLiteral("PANKKI1")},
            {QStringLiteral("LASKUTTAJANPANKKI2"), QStringLiteral("PANKKI2")},
            {QStringLiteral("LASKUTTAJANPANKKI3"), QStringLiteral("PANKKI3")},
            {QStringLiteral("LASKUTTAJANPANKKI4"), QStringLiteral("PANKKI4")},
            {QStringLiteral("LASKUTTAJANALVREK"), QStringLiteral("ALVREK")},
            {QStringLiteral("LASKUTTAJANLY"), QStringLiteral("LY-TUNNUS")},
            {QStringLiteral("LASKUTTAJANKAUPPAREK"), QStringLiteral("KAUPPAREK")},
        };
        if (const auto i = yrityksen.constFind(nimi); i != yrityksen.constEnd())
            return teksti(LsPerustiedot::Perustieto(*i));
        // Anchored at both ends, so IBAN1 to IBAN4 and BIC1 to BIC4 match but IBAN5 does not. Here
        // the variable's name is itself the settings key.
        static const QRegularExpression tili(QStringLiteral("^(IBAN|BIC)[1-4]$"));
        if (tili.match(nimi).hasMatch())
            return teksti(LsPerustiedot::Perustieto(nimi));
        if (nimi == QLatin1String("PUH1") || nimi == QLatin1String("PUH2")) {
            const QString puh = LsPerustiedot::Perustieto(nimi);
            // The label is left out along with a missing number, so no lone "puh. " is printed.
            // LASKUTTAJANPUH1 above gives the same number without a label.
            return teksti(puh.isEmpty() ? QString() : QStringLiteral("puh. ") + puh);
        }
        if (nimi == QLatin1String("LASKUTTAJANY")) {
            const QString y = perus("LY-TUNNUS");
            return teksti(y.isEmpty() ? QString() : QStringLiteral("Y-tunnus ") + y);
        }
        if (nimi == QStringLiteral("KÄSITTELYPÄIVÄ"))
            return teksti(RsTiedosto::RsPerustieto(nimi));
        if (nimi == QLatin1String("KORKOPROSENTTI"))
            return teksti(RsTiedosto::RsPerustieto(nimi).trimmed() + QStringLiteral(" %"));
        // The values are pointers to members of Tulosterivi, so a new customer variable needs just
        // a line here and the field in the row.
        static const QHash<QString, QString Tulosterivi::*> asiakkaan = {
            {QStringLiteral("ASIAKASNUMERO"), &Tulosterivi::asiakasnumero},
            {QStringLiteral("ASIAKKAANNIMI"), &Tulosterivi::asiakkaanNimi},
            {QStringLiteral("ASIAKKAANLISÄNIMI"), &Tulosterivi::asiakkaanLisanimi},
            {QStringLiteral("ASIAKKAANOSOITE"), &Tulosterivi::asiakkaanOsoite},
            {QStringLiteral("ASIAKKAANPAIKKA"), &Tulosterivi::asiakkaanPaikka},
            {QStringLiteral("ASIAKKAANPUHELIN"), &Tulosterivi::asiakkaanPuhelin},
        };
        if (const auto i = asiakkaan.constFind(nimi); i != asiakkaan.constEnd()) {
            const Tulosterivi *r = m_taulukko.asiakkaanRivi();
            return teksti(r ? r->*(*i) : QString());
        }
        return LsTulosta::Muuttujanarvo::tuntematon();
    }

    Tulostelaji m_laji;
    Rivitaulukko &m_taulukko;
    LsTulosta::Tulostustila &m_tila;
    bool m_virhe = false;
};

// Prints the pages of the table through the layout. True when the job was ended whole; false when
// a variable or a row failed (the interpreter has ended that job and reported the failure).
bool tulostaSivut(Tulostelaji laji, Rivitaulukko &taulukko, const QString &polku, const QStringList &sovitus)
{
    const bool muistutus = laji == Tulostelaji::Muistutus;
    LsTulosta::Lomakesovitus s;
    s.polku = polku;
    s.reskontranRivialue = muistutus ? QStringLiteral("@000MUISTUTUSRIVI") : QStringLiteral("@000TILIOTERIVI");
    s.virheModuuli = QStringLiteral("KoRsTulosta");
    s.virheRutiini = QStringLiteral("TulostaMuistutusMuuttuja");
    // The order of these declarations matters: the run refers to the state and the interpreter to
    // both, and they are destroyed in reverse order.
    LsTulosta::Tulostustila tila;
    Reskontratuloste ajo(laji, taulukko, tila);
    LsTulosta::Lomaketulkki tulkki(s, ajo, &tila);
    tulkki.asetaRivit(sovitus);

    printer::Printer &p = printer::current();
    // Started once for the whole printout and not for each page, since the row numbering of the
    // state runs on over the pages of a copy.
    tulkki.aloitaKopio();
    p.setFontTransparent(false);
    // The page count comes from laskeSivut, which the caller must have run first. A failure on one
    // page keeps the following pages from being started.
    for (int sivu = 1; sivu <= taulukko.gRsSivuja && !ajo.virhe(); ++sivu) {
        taulukko.aloitaSivu();
        ajo.sivu = sivu;
        // A new page is asked for only when the print position has moved in an open job. Otherwise
        // the first page of a fresh job would be left blank.
        if (p.jobOpen() && (p.currentX() != 0 || p.currentY() != 0))
            p.newPage();
        p.print(QString(), true);
        RsTulostaSivunumero(taulukko.gRsSivuja);
        tulkki.tulostaSivu(sivu, taulukko.gRsSivuja);
    }
    if (ajo.virhe()) {
        // Discards what may remain of the failed job. An error from this is ignored, as the
        // failure itself has already been reported.
        VareZevYht2::ignoreErrors([] { printer::current().killDoc(); });
        return false;
    }
    p.endDoc();
    return true;
}

using Osoitin = platform::forms::HourGlass;

// Ends the job on the way out of a failed printout, so that the report is not left behind it.
template <class F>
auto tyonSisalla(F &&f)
{
    try {
        return f();
    } catch (...) {
        // An error while ending the job is swallowed, so that the exception that goes on to the
        // caller is the one that broke the printout.
        VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
        forms::setMousePointer(forms::vbDefault);
        throw;
    }
}

// Raises the count of the first tulostettuja rows, so rivit must be in the order in which they
// were printed. The commit comes after the last row: an error at the third invoice leaves the loop
// before the first two are committed.
void hyvaksy(const QList<Tulosterivi> &rivit, int tulostettuja, const QString &kasittelypaiva, const QString &ehto)
{
    VareZevYht2::trap({36, QStringLiteral("Paikka = 36: TulostaMuistutus"), ehto}, {}, [&] {
        auto db = dao::Database::open(RsYleiset::gReskontranTietokanta);
        {
            dao::WriteTransaction tx(db);
            static const QRegularExpression luku(QStringLiteral("^\\s*(-?\\d+)"));
            for (int i = 0; i < tulostettuja; ++i) {
                const QVariant &tunniste = rivit.at(i).reskontratunniste;
                // Called inside the transaction, before the invoice is read. An exception from the
                // hook therefore also keeps the commit from being reached.
                if (hyvaksynnanKoukku())
                    hyvaksynnanKoukku()(tunniste);
                int kerta = 0;
                {
                    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Monesko karhu] FROM Reskontra WHERE "
                                                              "Reskontratunniste = ?"),
                                               dao::dbOpenSnapshot, {tunniste});
                    if (!rs.Eof()) {
                        // The count is read afresh and not taken from the printed row, so a change
                        // made since then is built on. Its leading whole number is used: "2"
                        // becomes "3", "3 kpl" becomes "4", and an empty text or one without a
                        // number at its start becomes "1".
                        const auto m = luku.match(VareZevYht2::arvonTeksti(rs.Fields[0].Value()));
                        kerta = m.hasMatch() ? m.captured(1).toInt() : 0;
                    }
                    rs.Close();
                }
                db.Execute(QStringLiteral("UPDATE Reskontra SET [Monesko karhu] = ?, Karhupäivä = ? "
                                          "WHERE Reskontratunniste = ?"),
                           {QString::number(kerta + 1), kasittelypaiva, tunniste});
            }
            tx.commit();
        }
        db.Close();
    });
}

}  // namespace

// Replaces the earlier hook; an empty function removes it.
void asetaHyvaksynnanKoukku(std::function<void(const QVariant &)> koukku)
{
    hyvaksynnanKoukku() = std::move(koukku);
}

// The result tells how far the command came. It stays EiTulostettu through the early returns,
// becomes Peruttu when the print start is cancelled, and is Aloitettu from then on, also when the
// printing later fails or the acceptance is declined.
Muistutuksentulos TulostaMuistutus(const QString &asiakasnumero, const QString &laskunnumero, Hyvaksynta hyvaksynta)
{
    const QString ehto = QStringLiteral("Asiakasnumero = '%1'").arg(asiakasnumero) +
                         (laskunnumero.isEmpty() ? QString() : QStringLiteral(", laskunnumero %1").arg(laskunnumero));
    Muistutuksentulos tulos = Muistutuksentulos::EiTulostettu;
    VareZevYht2::trap({0, QStringLiteral("Paikka = 1: TulostaMuistutus"), ehto}, {}, [&](VareZevYht2::Paikka &paikka) {
        // Rewrites the place that an error report would name, so that it shows the stage reached.
        // The numbers are labels and do not rise in order: 12 comes before 10.
        auto vaihe = [&](int n) { paikka.module = QStringLiteral("Paikka = %1: TulostaMuistutus").arg(n); };
        QList<Tulosterivi> rivit = lueRivit(Tulostelaji::Muistutus, asiakasnumero, laskunnumero);
        vaihe(3);
        const Tulostearvot arvot = lueArvot();
        for (const Tulosterivi &r : std::as_const(rivit)) {
            // One unreadable due date stops the whole reminder. This must come before the overdue
            // filter, because an invalid QDate sorts before valid dates and the invoice would pass
            // as overdue.
            if (!reskontranPvm(r.erapaiva).isValid()) {
                forms::MsgBox(QStringLiteral("Laskussa ") + r.laskunnumero +
                              QStringLiteral(" eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä "
                                             "tulostusta uudelleen."));
                return;
            }
        }
        // An invoice due on the processing date is not yet overdue: with 10.3. as the processing
        // date, one due 10.3. is dropped and one due 9.3. stays.
        rivit.removeIf([&](const Tulosterivi &r) { return reskontranPvm(r.erapaiva) >= arvot.kasittelypaiva; });
        if (rivit.isEmpty()) {
            forms::MsgBox(QStringLiteral("Ei kyseisenlaisia erääntyneitä laskuja"));
            return;
        }
        vaihe(12);
        const QString polku = asetuksenTiedosto(QStringLiteral("MAKSUMUISTUTUS"));
        const QStringList sovitus = LsTulosta::lueLomakesovitus(polku);
        Rivitaulukko taulukko(Tulostelaji::Muistutus, rivit, arvot);
        // The pages are counted before the print start, so a layout that is refused ends in a
        // message with no job opened.
        if (const auto kielto = taulukko.laskeSivut(sovitus, polku)) {
            forms::MsgBox(*kielto);
            return;
        }
        vaihe(10);
        if (!VareZevYht2::fe_AloitaTulostus()) {
            tulos = Muistutuksentulos::Peruttu;
            return;
        }
        tulos = Muistutuksentulos::Aloitettu;
        vaihe(16);
        bool valmis = false;
        {
            Osoitin osoitin;
            valmis = tyonSisalla([&] { return tulostaSivut(Tulostelaji::Muistutus, taulukko, polku, sovitus); });
        }
        // A failed job or one without a printed row must not raise reminder counts, so the
        // acceptance is not even asked.
        if (!valmis || taulukko.tulostettuja() == 0)
            return;
        vaihe(36);
        if (hyvaksynta == Hyvaksynta::Kysytaan &&
            forms::MsgBox(QStringLiteral("Hyväksytäänkö maksumuistutus?"), forms::vbYesNo) != forms::vbYes)
            return;
        // The rows are taken from the table and not from the local list, as the printed count
        // refers to the table's own order.
        hyvaksy(taulukko.rivit(), taulukko.tulostettuja(), RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")),
                ehto);
    });
    return tulos;
}

// Unlike a reminder, a statement also takes invoices that are not yet due or have no due date, and
// asks for no acceptance. The processing date must still be valid, since lueArvot throws without
// it.
void TulostaTiliote(const QString &asiakasnumero)
{
    VareZevYht2::trap({0, QStringLiteral("KoRsTulosta"), QStringLiteral("TulostaTiliote")}, {}, [&] {
        const QList<Tulosterivi> rivit = lueRivit(Tulostelaji::Tiliote, asiakasnumero, QString());
        if (rivit.isEmpty()) {
            forms::MsgBox(QStringLiteral("Ei kyseisenlaisia avoimia laskuja"));
            return;
        }
        const Tulostearvot arvot = lueArvot();
        const QString polku = asetuksenTiedosto(QStringLiteral("TILIOTE"));
        const QStringList sovitus = LsTulosta::lueLomakesovitus(polku);
        Rivitaulukko taulukko(Tulostelaji::Tiliote, rivit, arvot);
        if (const auto kielto = taulukko.laskeSivut(sovitus, polku)) {
            forms::MsgBox(*kielto);
            return;
        }
        if (!VareZevYht2::fe_AloitaTulostus())
            return;
        // The hourglass lasts to the end of the trapped block, so it is shown only once the print
        // start has been accepted.
        Osoitin osoitin;
        tyonSisalla([&] { return tulostaSivut(Tulostelaji::Tiliote, taulukko, polku, sovitus); });
    });
}

}  // namespace KoRsTulosta
