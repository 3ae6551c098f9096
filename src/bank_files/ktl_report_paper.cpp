// The booked list is laid out in centimetres of the printable area: rows in Times New Roman 8 pt,
// a page heading of title (14 pt bold), company line, rules and captions on every page, and the
// list printer's page footer and rule.
#include "bank_files/ktl_report_paper.h"

#include "bank_files/ktl_options.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/money.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "report_engine/list_printer.h"
#include "report_engine/print_start.h"

namespace RsKTL {

namespace {

using platform::dao::Database;
using VareZevYht2::Raha;

const QString kModuuli = QStringLiteral("RsKTL");
// Centimetres, except kRivikerroin, which is the row step as a multiple of the text height.
constexpr double kVasen = 1.5, kVali = 0.2, kRivikerroin = 1.2, kAlaMarginaali = 2.5;
constexpr double kLkmLoppuu = 8, kSummaLoppuu = 12;  // from the left margin
constexpr double kPieninKoko = 6;

printer::Printer &tulostin() { return printer::current(); }
// Measured afresh on each call, so the result follows the font size set at that moment.
double th() { return tulostin().textHeight(QStringLiteral("dq")); }

QString asetus(const char *avain)
{
    return VareZevYht2::fe_LueAsetus(ktlpapTiedosto(), QString(), QString::fromLatin1(avain));
}

// A text of a column: right-aligned when asked and it fits, else from the left edge cut to the width.
void tekstiSarakkeeseen(const QString &teksti, double x, double w, bool oikealle)
{
    // A column of width 0 is left out of the print; the loops that call this also give it no gap,
    // so the next column takes its place.
    if (w <= 0 || teksti.isEmpty())
        return;
    printer::Printer &p = tulostin();
    const double tw = p.textWidth(teksti);
    // A text too wide for its column starts at the left edge even when right alignment was asked,
    // so that the cut takes its end and not its beginning.
    p.setCurrentX(oikealle && tw <= w ? x + w - tw : x);
    QVariant arvo = teksti;
    KoRsTulosta::TulostaSaraanMahtuen(arvo, w);
}

// An amount keeps every digit: one wider than its column prints smaller (down to 6 pt), ending at
// the column's right edge.
void summaSarakkeeseen(const QString &teksti, double x, double w)
{
    if (w <= 0 || teksti.isEmpty())
        return;
    printer::Printer &p = tulostin();
    const double koko = p.fontSize();
    // Steps of half a point, so an 8 pt row goes through 7.5, 7 and 6.5 to 6 and stops there. An
    // amount still too wide then reaches left past its column's start rather than losing digits.
    while (p.textWidth(teksti) > w && p.fontSize() - 0.5 >= kPieninKoko)
        p.setFontSize(p.fontSize() - 0.5);
    p.setCurrentX(x + w - p.textWidth(teksti));
    p.print(teksti, true);
    // The row's next column must start from the normal size again.
    p.setFontSize(koko);
}

// Also called in the middle of the list by uusiSivu, so it saves the size and weight of the row
// font and puts them back before the captions and the rows that follow.
void otsikko(KTLlistanLaji laji, bool camt, const QString &tiedosto)
{
    printer::Printer &p = tulostin();
    const double koko = p.fontSize();
    const bool lihava = p.fontBold();
    p.setCurrentX(kVasen);
    p.setCurrentY(1.0);
    p.setFontBold(true);
    p.setFontSize(14);
    p.print(laji == KTLlistanLaji::Ennakot ? QStringLiteral("Ennakkosuoritukset") : kirjattujenOtsikko(camt));
    p.setCurrentX(kVasen);
    // Done while the 14 pt font is still set, so the gap is half the height of the title, not of a
    // row.
    p.setCurrentY(p.currentY() + 0.5 * th());
    p.setFontSize(koko);
    p.setFontBold(lihava);
    p.setCurrentX(kVasen);
    p.print(QStringLiteral("Yritys: ") + QmvAloitus::gYrityksenNimi + QStringLiteral(" / Tiedosto: ") + tiedosto);
    KoRsTulosta::PiirraViiva(kVasen);
    double x = kVasen;
    for (const KTLraportinSarake &s : kirjattujenSarakkeet()) {
        tekstiSarakkeeseen(s.otsikko, x, s.cm, s.raha);
        x += s.cm + (s.cm > 0 ? kVali : 0);
    }
    KoRsTulosta::PiirraViiva(kVasen);
}

// The footer belongs to the page being left, so it has to be printed before newPage; the heading
// then opens the new page.
void uusiSivu(KTLlistanLaji laji, bool camt, const QString &tiedosto)
{
    KoRsTulosta::TulostaFooter(kVasen);
    tulostin().newPage();
    otsikko(laji, camt, tiedosto);
}

// The count and the sum end at fixed places, 9.5 and 13.5 cm from the edge of the printable area
// (1.5 + 8 and 1.5 + 12), so the class rows line up with one another whatever the length of their
// texts.
void luokkariviPaperille(const QString &teksti, int kpl, Raha summa)
{
    printer::Printer &p = tulostin();
    p.setCurrentX(kVasen);
    p.print(teksti, true);
    const QString lkm = luokanLkmTeksti(kpl);
    p.setCurrentX(kVasen + kLkmLoppuu - p.textWidth(lkm));
    p.print(lkm, true);
    const QString s = luokanSummaTeksti(summa);
    p.setCurrentX(kVasen + kSummaLoppuu - p.textWidth(s));
    p.print(s);
}

// Prints the whole document: heading, rows, column totals, class rows and footer. It returns the
// number of advance payments, which PaperilleKirjatut uses to decide on a second list.
int listaPaperille(platform::dao::Recordset &rs, KTLlistanLaji laji, bool camt, const QString &tiedosto,
                   KTLsumma loytymattomat)
{
    printer::Printer &p = tulostin();
    // Has to come before the first position is set, because the heading and the columns are all
    // given in centimetres.
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(8);
    p.setFontBold(false);
    p.setFontTransparent(false);
    otsikko(laji, camt, tiedosto);

    const QList<KTLraportinSarake> &sarakkeet = kirjattujenSarakkeet();
    QList<Raha> summat(sarakkeet.size());
    QList<KTLsumma> luokat(ktlLuokat().size());
    // Bof and Eof are both true only for an empty recordset, where MoveFirst would fail. Otherwise
    // the rewind is needed, since the same recordset is printed a second time for the advance
    // payments.
    if (!rs.Bof() || !rs.Eof())
        rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        // Skipped before anything is added, so the totals of the advance list cover just the rows
        // it shows.
        if (laji == KTLlistanLaji::Ennakot && Raha::arvosta(rs.Fields[QStringLiteral("zEnsu")].Value()).onNolla())
            continue;
        double x = kVasen;
        for (int i = 0; i < sarakkeet.size(); ++i) {
            const KTLraportinSarake &s = sarakkeet[i];
            const QVariant arvo = rs.Fields[s.kentta].Value();
            // Sums the field's value itself, not the printed text, for the column and for the
            // classes in the same step.
            lisaaSummiin(s, arvo, summat[i], &luokat);
            // A null amount goes through the text branch, so it is not printed as a zero sum.
            if (s.raha && !arvo.isNull())
                summaSarakkeeseen(Raha::arvosta(arvo).teksti(), x, s.cm);
            else
                tekstiSarakkeeseen(raporttiArvo(arvo, false, s.pvm), x, s.cm, false);
            x += s.cm + (s.cm > 0 ? kVali : 0);
        }
        p.setCurrentY(p.currentY() + kRivikerroin * th());
        // Tested after each row, so a row is never split. On a printable height of 27 cm the page
        // changes once the position passes 24.5 cm.
        if (p.currentY() > p.scaleHeight() - kAlaMarginaali)
            uusiSivu(laji, camt, tiedosto);
    }

    // The total row needs room for two text heights. If it moves to a new page, the rule under the
    // captions already stands above it, so no other is drawn.
    if (p.currentY() > p.scaleHeight() - kAlaMarginaali - 2 * th()) {
        uusiSivu(laji, camt, tiedosto);
    } else {
        p.setCurrentY(p.currentY() - 1.1 * th());
        KoRsTulosta::PiirraViiva(kVasen);
    }
    // Walks the columns with the same widths and gaps as the rows, so each total ends at the right
    // edge of its own column.
    double x = kVasen;
    for (int i = 0; i < sarakkeet.size(); ++i) {
        if (sarakkeet[i].raha)
            summaSarakkeeseen(summat[i].teksti(), x, sarakkeet[i].cm);
        x += sarakkeet[i].cm + (sarakkeet[i].cm > 0 ? kVali : 0);
    }
    p.print();
    p.print();
    p.print();
    // Room for ten text heights is asked for at once, to keep the class rows together on one page.
    if (p.currentY() > p.scaleHeight() - kAlaMarginaali - 10 * th())
        uusiSivu(laji, camt, tiedosto);
    // Relies on the advance payments being the last class of ktlLuokat. A class added after it
    // would change both the row printed for the advance list and the count returned.
    const int ennakot = int(luokat.size()) - 1;
    for (int l = 0; l < luokat.size(); ++l)
        if (laji == KTLlistanLaji::Kaikki || l == ennakot)
            luokkariviPaperille(ktlLuokat()[l].otsikko, luokat[l].kpl, luokat[l].summa);
    p.print();
    if (laji == KTLlistanLaji::Kaikki)
        luokkariviPaperille(kLoytymattomienRivi, loytymattomat.kpl, loytymattomat.summa);
    KoRsTulosta::TulostaFooter(kVasen);
    p.endDoc();
    return luokat[ennakot].kpl;
}

}  // namespace

// An empty result means that printing did not start or that it failed, which differs from 0, a
// printed list without advance payments.
std::optional<int> LuetteloPaperilleKTLkirjatut(platform::dao::Recordset &rs, KTLlistanLaji laji, bool camt,
                                                const QString &tiedosto, KTLsumma loytymattomat)
{
    return VareZevYht2::trap({350, kModuuli, QStringLiteral("LuetteloPaperilleKTLkirjatut")}, {}, std::optional<int>(),
                             [&]() -> std::optional<int> {
        if (!VareZevYht2::fe_AloitaTulostus())
            return std::nullopt;
        try {
            return listaPaperille(rs, laji, camt, tiedosto, loytymattomat);
        } catch (...) {
            // Ends the half-made document so that it does not stay open on the printer. An error
            // from endDoc itself is ignored, so the one that stopped the list is what reaches the
            // surrounding trap.
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

void PaperilleKirjatut(bool camt, const QString &tiedosto)
{
    VareZevYht2::trap({363, kModuuli, QStringLiteral("PaperilleKirjatut")}, {}, [&] {
        // Only an explicit "0" turns the list off; a setting with any other value, or none, prints
        // it. The advance list below works the other way round and needs an explicit "1".
        if (asetus("chkKirjatut") == QStringLiteral("0"))
            return;
        const KTLsumma loytymattomat = loytymattomienSumma();
        auto db = Database::openWorkFile(ktlTulo1());
        auto rs = db.OpenRecordset(QStringLiteral("[") + kKirjatutTyotaulu + QStringLiteral("]"), platform::dao::dbOpenSnapshot);
        const std::optional<int> ennakot = LuetteloPaperilleKTLkirjatut(rs, KTLlistanLaji::Kaikki, camt, tiedosto, loytymattomat);
        // The first list has to be printed before this can be decided, as its return value is the
        // count. After a failed or unstarted print, value_or gives 0 and the second list is left
        // out too.
        if (ennakot.value_or(0) > 0 && asetus("chkEnsutPap") == QStringLiteral("1"))
            LuetteloPaperilleKTLkirjatut(rs, KTLlistanLaji::Ennakot, camt, tiedosto, loytymattomat);
    });
}

void PaperilleLoytymattomat()
{
    VareZevYht2::trap({343, kModuuli, QStringLiteral("PaperilleLoytymattomat")}, {}, [&] {
        if (asetus("chkLoytymattomat") == QStringLiteral("0"))
            return;
        auto db = Database::openWorkFile(ktlTulo2());
        auto rs = db.OpenRecordset(QStringLiteral("[") + kLoytymattomatTyotaulu + QStringLiteral("]"),
                                   platform::dao::dbOpenSnapshot);
        // With no unpaired payments nothing is printed, not even a heading.
        if (rs.Eof())
            return;
        // The three lists run in parallel, one entry per column in the same order, so they must be
        // filled together.
        QStringList otsikot;
        QList<double> leveydet;
        QList<bool> rahat;
        for (const KTLraportinSarake &s : loytymattomienSarakkeet()) {
            otsikot << s.otsikko;
            leveydet << s.cm;
            rahat << s.raha;
        }
        KoRsTulosta::LuetteloPaperille(QStringLiteral("KTLlöytymättömät"), rs, otsikot, leveydet, rahat, rahat, kVali,
                                       kRivikerroin, kVasen);
    });
}

}  // namespace RsKTL
