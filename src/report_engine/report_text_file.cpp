/*
 * Writes a query result as a table of fixed-width lines, either as a whole report into a file the
 * user picks or as one table in a file the caller holds open. Both ways count the rows, turn the
 * centimetre widths into character counts and then write captions, rows and sums in one pass over
 * the rows. The code after each trap decides whether the file is given up.
 */
#include "report_engine/report_text_file.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/text_fields.h"
#include "platform/dao/Recordset.h"
#include "platform/printer/fonts.h"
#include "platform/printer/printers.h"
#include "report_engine/report_columns.h"
#include "report_engine/report_engine.h"
#include "report_engine/whole_text_file.h"

#include <optional>
#include <vector>

namespace VareZevYht2 {

namespace {

constexpr double kTwipsiaSenttiin = 1440.0 / 2.54;
constexpr int kSuurinMerkkileveys = 32767;

double nollanLeveys()
{
    static const double leveys = [] {
        printer::FontSpec fontti;
        fontti.name = QStringLiteral("Times New Roman");
        fontti.size = 10;
        return printer::textWidthTwips(fontti, QStringLiteral("0")) / kTwipsiaSenttiin;
    }();
    return leveys;
}

// The printable width of the current printer in cm; the PDF printer's when no printer is installed.
double tiedostonTulostusleveys()
{
    printer::Printer &p = printer::current();
    if (!p.backend())
        return printer::PdfBackend().geometry(printer::PageSetup{}).printable.width() / kTwipsiaSenttiin;
    // The scale mode belongs to the shared printer object, so Palauta puts the old one back on the
    // way out, also when scaleWidth throws. The width is read before that destructor runs.
    const printer::ScaleMode vanha = p.scaleMode();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    struct Palauta {
        printer::Printer &p;
        printer::ScaleMode tila;
        ~Palauta() { p.setScaleMode(tila); }
    } palauta{p, vanha};
    return p.scaleWidth();
}

// The lists run in step: index i is field i of the query in each of them, hidden fields included.
struct TiedostonSarakkeet {
    Sarakkeet sarakkeet;   // "p" as "v": a file gets the value's own text
    std::vector<int> merkit;  // 0 = hidden
    std::vector<bool> oikealle;
};

// Generates empty lists, turns the widths into characters and hands both lists back.
TiedostonSarakkeet tiedostonSarakkeet(platform::dao::Recordset &rs, QString &leveydet, QString &muodot)
{
    const int kenttia = rs.Fields.Count();
    se_TaytaTyhjatListat(rs, leveydet, muodot, tiedostonTulostusleveys);
    TiedostonSarakkeet s{fe_Sarakkeet(kenttia, leveydet, muodot), {}, {}};
    QString merkkilista;
    for (int i = 0; i < kenttia; ++i) {
        QString &muoto = s.sarakkeet.muoto[i];
        // Changed before the alignment is decided, so the column is aligned as "v". The change
        // stays in this copy; the caller's format list does not get it.
        if (muoto == QLatin1String("p"))
            muoto = QStringLiteral("v");
        s.merkit.push_back(fe_SarakkeenMerkit(s.sarakkeet.leveys[size_t(i)]));
        s.oikealle.push_back(fe_OikealleTasattava(muoto));
        merkkilista += u' ' + QString::number(s.merkit.back()) + u';';
    }
    // Handed back last, so a width that overflows leaves no character counts in the list. From
    // here on it no longer holds centimetres and cannot serve as the width list of another call.
    leveydet = merkkilista;
    return s;
}

// A line is each shown column plus one blank: counts 12, 0 and 8 give 13 + 9 = 22 characters. The
// 5 in the reserved room stands for three opening and two closing lines. The cursor is left past
// the last row.
void kirjoitaTaulukko(KokonainenTekstitiedosto &tiedosto, platform::dao::Recordset &rs, int riveja,
                      const QString &otsikot, const TiedostonSarakkeet &s, bool rivinvaihtoSummienJalkeen)
{
    const int kenttia = int(s.merkit.size());
    const QStringList &muoto = s.sarakkeet.muoto;

    QString viiva;
    QString rivi;
    for (int i = 0; i < kenttia; ++i) {
        const int n = s.merkit[i];
        if (n == 0)
            continue;
        viiva += QString(n + 1, u'-');
        // The caption is picked by field index, so a hidden column still uses up its place in the
        // caption list.
        const QString otsake = otsikot.isEmpty() ? rs.Fields[i].Name() : fe_ListanPala(otsikot, i);
        rivi += (s.oikealle[i] ? VareZevYhteinen::oit(otsake, n) : va(otsake, n)) + u' ';
    }
    // Every line is as long as the rule: the whole table's room at once.
    tiedosto.varaa((qsizetype(riveja) + 5) * (viiva.size() + kCrLf.size()));
    tiedosto.kirjoitaRivi(viiva);
    tiedosto.kirjoitaRivi(rivi);
    tiedosto.kirjoitaRivi(viiva);

    std::vector<double> summat(kenttia, 0.0);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        rivi.resize(0);  // keeps its room for the next line
        for (int i = 0; i < kenttia; ++i) {
            const int n = s.merkit[i];
            if (n == 0)
                continue;
            const Solu solu = fe_SolunArvo(rs.Fields[i].Value(), muoto[i], true);
            if (solu.summattava)
                summat[i] += solu.summaan;
            if (s.oikealle[i])
                liitaOi(rivi, solu.teksti.toString(), n);
            else
                liitaVa(rivi, solu.teksti.toString(), n);
            rivi += u' ';
        }
        tiedosto.kirjoitaRivi(rivi);
    }

    tiedosto.kirjoitaRivi(viiva);
    rivi.resize(0);
    for (int i = 0; i < kenttia; ++i) {
        const int n = s.merkit[i];
        if (n == 0)
            continue;
        const QString summa = fe_SummanTeksti(summat[i], muoto[i]);
        // A column without a sum still fills its n + 1 places, or the sums to its right would
        // slide left.
        rivi += summa.isEmpty() ? QString(n + 1, u' ') : oi(summa, n) + u' ';
    }
    if (rivinvaihtoSummienJalkeen)
        tiedosto.kirjoitaRivi(rivi);
    else
        tiedosto.kirjoita(rivi);
}

}  // namespace

// The cast cuts off the fraction, but the added 1 gives even a very narrow shown column one
// character. The negated test also sends a NaN width to 0, and the limit is checked before the
// cast, which is undefined for a double too large for int.
int fe_SarakkeenMerkit(double leveysCm)
{
    if (!(leveysCm > 0))
        return 0;
    const double merkit = leveysCm / nollanLeveys() + 1;
    if (merkit > kSuurinMerkkileveys)
        throw platform::VbError(6, QStringLiteral("Overflow"));
    return int(merkit);
}

void se_RsLevylleTxt(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                     const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                     int fonttikoko, const QString &fontti, bool eiViestia)
{
    Q_UNUSED(fonttikoko);
    Q_UNUSED(fontti);
    std::optional<KokonainenTekstitiedosto> tiedosto;
    trap({2037, QStringLiteral("euro"), QStringLiteral("se_RsLevylleTxt")}, {}, [&] {
        // Counting reads every row in one run of the query; the table is then written from them.
        const int riveja = rs.RecordCount();
        if (riveja == 0) {
            if (!eiViestia)
                se_EiTulostettaviaRiveja();
            return;
        }
        const QString polku = VareZevYhteinen::fe_TallennaNimella(
            &Kehys::paaikkunanTiedostodialogi(), QmvAloitus::gTyoHakemisto, QStringLiteral("Tilasto levylle"),
            QStringLiteral("Tekstitiedostot"), QStringLiteral("txt"));
        if (polku.isEmpty())
            return;
        // Worked out before the file object exists, so a width that cannot be used fails with
        // nothing to give up.
        const TiedostonSarakkeet sarakkeet = tiedostonSarakkeet(rs, leveydet, muodot);
        tiedosto.emplace(polku);
        for (const QString &rivi : {otsikko, QmvAloitus::gYrityksenNimi, alaotsikko1, alaotsikko2})
            tiedosto->kirjoitaRivi(rivi);
        kirjoitaTaulukko(*tiedosto, rs, riveja, otsikot, sarakkeet, false);
        tiedosto->sulje();
    });
    // Reached after success as well, when sulje has already run. The object is missing when the
    // result was empty, the dialog was cancelled or an error came before it was made.
    if (tiedosto)
        tiedosto->hylkaa();
}

void se_RsLevylleTxtPatka(KokonainenTekstitiedosto &tiedosto, platform::dao::Recordset &rs, const QString &otsikot,
                          QString &leveydet, QString &muodot, int fonttikoko, bool eiViestia)
{
    Q_UNUSED(fonttikoko);
    // Carries the outcome out of the trap: it stays false when an error cuts the block short.
    bool kirjoitettu = false;
    trap({3656, QStringLiteral("euro"), QStringLiteral("se_RsLevylleTxtPatka")}, {}, [&] {
        const int riveja = rs.RecordCount();
        if (riveja == 0) {
            if (!eiViestia)
                se_EiTulostettaviaRiveja();
            // An empty result counts as written, so the caller's file is kept for its other
            // content.
            kirjoitettu = true;
            return;
        }
        kirjoitaTaulukko(tiedosto, rs, riveja, otsikot, tiedostonSarakkeet(rs, leveydet, muodot), true);
        kirjoitettu = true;
    });
    if (!kirjoitettu)
        tiedosto.hylkaa();
}

}  // namespace VareZevYht2
