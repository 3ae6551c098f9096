/*
 * Reads and writes two text files of "KEY = value" lines in the working folder, one for the
 * printed columns and one for the entry grid. A lookup asks the settings cache first; on a miss it
 * writes the default file if there is none, takes the first matching line and offers the value to
 * the cache. The list readers add a second layer, which holds a finished list while the cache
 * generation, the folder and the keys stay the same. Failed lookups end in a trap with a fallback
 * value, whereas kirjoitaSaratiedot lets its errors through to the caller.
 */
#include "company/product_row_columns.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace LsPerustiedot {

namespace {

const QString kModuuli = QStringLiteral("LsPerustiedot");

QString saratiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("sarat.oma");
}

QString ruutusaratiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("saratruu.oma");
}

// The value of the first line that begins with key + " = " (case-sensitive); nullopt when none.
std::optional<QString> lueArvo(const QString &polku, const QString &avain)
{
    // The separator is part of the prefix, so LEVEYS1 finds "LEVEYS1 = 0" and not the line of
    // LEVEYS10.
    const QString alku = avain + QStringLiteral(" = ");
    for (const QString &rivi : LsPerustiedot::asetustiedostonRivit(VareZevYht2::foundPath(polku), true)) {
        if (rivi.startsWith(alku))
        {
            // The readers' mark of a key not yet found reads as a missing key.
            const QString arvo = rivi.mid(alku.size());
            return arvo == QStringLiteral("ööööö") ? QString() : arvo;
        }
    }
    return std::nullopt;
}

// Widths are written with the program's decimal comma, whatever the desktop's locale.
QString leveysTekstina(double cm)
{
    return QString::number(cm).replace(u'.', u',');
}

}  // namespace

QString oletusSaraotsikko(int i)
{
    const QString yksikko = VareZevYht2::fe_Rahayksikko();
    static const char *const otsikot[] = {"numero", "ryhmä", "nimike", "määrä", "yks.", "a-hinta", "yht.",
                                          "ale%",   "ale ",  "nto ",   "alv%",  "alv ", "bto ",    "kp-tili",
                                          "järjestys"};
    if (i < 0 || i > 14)
        return QString();
    const QString otsikko = QString::fromUtf8(otsikot[i]);
    // The captions of these money columns end in the currency unit: with a unit of EUR, column 8
    // reads "ale EUR".
    const bool yksikolla = i == 6 || i == 8 || i == 9 || i == 11 || i == 12;
    return yksikolla ? otsikko + yksikko : otsikko;
}

QList<Sarakemaaritys> oletusSaratiedot()
{
    // Centimetres, in the base font (Times New Roman 10): the money columns hold 9 999 999,99, the
    // name column a product name of some twenty letters, and every column its bold heading. The
    // product group and the discount amount are left out, so that the row stays within the width
    // of an A4 sheet from the left margin of 1 cm.
    static const double leveydet[] = {1.2, 0, 3.2, 1.0, 0.7, 1.3, 1.7, 0.9, 0, 1.7, 0.9, 1.7, 1.7};
    QList<Sarakemaaritys> sarakkeet;
    // The position is the index plus one, so columns 1 and 8 hold positions 2 and 9 despite their
    // width of 0. The widths add up to 16.0 cm, which from the 1 cm margin ends at 17 of the
    // sheet's 21 cm.
    for (int i = 0; i <= 12; ++i)
        sarakkeet.append({oletusSaraotsikko(i), leveysTekstina(leveydet[i]), QString::number(i + 1)});
    return sarakkeet;
}

// The key numbers come from the place in the list, so the list must be in column order; a shorter
// list leaves the later columns without lines.
void kirjoitaSaratiedot(const QList<Sarakemaaritys> &sarakkeet)
{
    QStringList rivit;
    for (int i = 0; i < sarakkeet.size(); ++i)
        rivit << QStringLiteral("OTSIKKO%1 = ").arg(i) + sarakkeet[i].otsikko
              << QStringLiteral("LEVEYS%1 = ").arg(i) + sarakkeet[i].leveys
              << QStringLiteral("JÄRJESTYS%1 = ").arg(i) + sarakkeet[i].jarjestys;
    LsPerustiedot::unohdaAsetustiedosto(VareZevYht2::foundPath(saratiedosto()));
    platform::text::writeLines(VareZevYht2::foundPath(saratiedosto()), rivit);
}

// One shared object, made on first use. Writing the file emits nothing by itself: whoever changes
// it calls ilmoitaMuutos afterwards.
Saratiedot &Saratiedot::ilmoittaja()
{
    static Saratiedot ilmoittaja;
    return ilmoittaja;
}

void LuoOletusSaratiedot()
{
    VareZevYht2::trap({5003, kModuuli, QStringLiteral("LuoOletusSaratiedot")}, {},
                      [&] { kirjoitaSaratiedot(oletusSaratiedot()); });
}

void LuoOletusRuutuSaratiedot(const QList<int> &leveydet)
{
    VareZevYht2::trap({5002, kModuuli, QStringLiteral("LuoOletusRuutuSaratiedot")}, {}, [&] {
        QStringList rivit;
        for (int i = 0; i <= 14; ++i) {
            // Columns past the end of the list take the fixed width: with three widths given,
            // columns 3 to 14 get 645.1654. RuutuSaratieto reads this decimal point as well as a
            // comma.
            const QString leveys = i < leveydet.size() ? QString::number(leveydet[i]) : QStringLiteral("645.1654");
            rivit << QStringLiteral("LEVEYS%1 = ").arg(i) + leveys << QStringLiteral("NÄKYY%1 = 0").arg(i)
                  << QStringLiteral("OTSIKKO%1 = ").arg(i) + oletusSaraotsikko(i);
        }
        LsPerustiedot::unohdaAsetustiedosto(VareZevYht2::foundPath(ruutusaratiedosto()));
        platform::text::writeLines(ruutusaratiedosto(), rivit);
    });
}

bool onkoRuutuSaratiedosto()
{
    return QFileInfo::exists(VareZevYht2::foundPath(ruutusaratiedosto()));
}

namespace {

QString saratiedonMuistiavain(const QString &avain)
{
    // The file name keeps equal keys of the two files, such as LEVEYS0, apart, and the folder does
    // the same for companies.
    return QStringLiteral("sarat.oma\n") + QmvAloitus::gTyoHakemisto + u'\n' + avain;
}

QString ruutusaratiedonMuistiavain(const QString &avain)
{
    return QStringLiteral("saratruu.oma\n") + QmvAloitus::gTyoHakemisto + u'\n' + avain;
}

// What `lue` made of the keys' values, for as long as every value is kept unchanged: read again,
// each would be the kept one, with nothing to read and nothing to report.
template <class Tulos>
struct Pidetyt {
    // 0 marks that nothing reusable is held. Only the latest list is kept, so a call with other
    // keys replaces it.
    quint64 sukupolvi = 0;
    QString kansio;
    QStringList avaimet;
    QList<Tulos> tulokset;

    template <class Lukija, class Muistiavain>
    QList<Tulos> anna(const QStringList &haetut, Lukija &&lue, Muistiavain &&muistiavain)
    {
        const quint64 nyt = LsPerustiedot::valimuistinSukupolvi();
        if (nyt != 0 && nyt == sukupolvi && kansio == QmvAloitus::gTyoHakemisto && avaimet == haetut)
            return tulokset;
        QList<Tulos> luetut;
        luetut.reserve(haetut.size());
        for (const QString &avain : haetut)
            luetut << lue(avain);
        const quint64 jalkeen = LsPerustiedot::valimuistinSukupolvi();
        // A failed Saratieto returns its fallback without caching it. Its key is then missing
        // here, the list is not reused, and the next call reads and reports again.
        const bool kaikkiPidetty = jalkeen != 0 && std::all_of(haetut.begin(), haetut.end(), [&](const QString &a) {
            return LsPerustiedot::valimuistinArvo(muistiavain(a)).has_value();
        });
        sukupolvi = kaikkiPidetty ? jalkeen : 0;
        kansio = QmvAloitus::gTyoHakemisto;
        avaimet = haetut;
        tulokset = luetut;
        return luetut;
    }
};

}  // namespace

QVariant Saratieto(const QString &avain)
{
    const QString muistiavain = saratiedonMuistiavain(avain);
    if (auto arvo = LsPerustiedot::valimuistinArvo(muistiavain))
        return QVariant(*arvo);
    return VareZevYht2::trap({5007, kModuuli, QStringLiteral("Saratieto")}, {}, QVariant(QString()), [&] {
        if (!QFileInfo::exists(VareZevYht2::foundPath(saratiedosto())))
            LuoOletusSaratiedot();
        const QString arvo = lueArvo(saratiedosto(), avain).value_or(QString());
        // A missing key is handed over as empty text too, so it is not searched for again while
        // the cache holds it.
        LsPerustiedot::valimuistiin(muistiavain, arvo);
        return QVariant(arvo);
    });
}

double RuutuSaratieto(const QString &avain)
{
    return VareZevYht2::trap({5005, kModuuli, QStringLiteral("RuutuSaratieto")}, {}, 0.0, [&] {
        const QString muistiavain = ruutusaratiedonMuistiavain(avain);
        QString arvo = LsPerustiedot::valimuistista(muistiavain, [&] {
            if (!onkoRuutuSaratiedosto())
                LuoOletusRuutuSaratiedot();
            return lueArvo(ruutusaratiedosto(), avain).value_or(QString());
        });
        // Spaces go and the comma becomes a point: "1 234,5" gives 1234.5, while an empty or
        // unreadable text gives 0.
        arvo.remove(u' ');
        arvo.replace(u',', u'.');
        bool ok = false;
        const double luku = arvo.toDouble(&ok);
        return ok ? luku : 0.0;
    });
}

QStringList SaratiedotAvaimille(const QStringList &avaimet)
{
    static Pidetyt<QString> pidetyt;
    return pidetyt.anna(
        avaimet, [](const QString &a) { return Saratieto(a).toString(); }, saratiedonMuistiavain);
}

QList<double> RuutuSaratiedotAvaimille(const QStringList &avaimet)
{
    static Pidetyt<double> pidetyt;
    return pidetyt.anna(avaimet, RuutuSaratieto, ruutusaratiedonMuistiavain);
}

int SaraJarjestyksessa(short jarjestys)
{
    return VareZevYht2::trap({5006, kModuuli, QStringLiteral("SaraJarjestyksessa")}, {}, -1, [&] {
        const QString haettu = QString::number(jarjestys);
        // The position is compared as text, so "03" does not match 3. The lowest column wins when
        // two share a position; in the default file position 3 gives column 2.
        for (int i = 0; i <= 12; ++i)
            if (Saratieto(QStringLiteral("JÄRJESTYS%1").arg(i)).toString() == haettu)
                return i;
        return -1;
    });
}

bool OnkoMuistio1kenttaa()
{
    return VareZevYht2::trap({1881, kModuuli, QStringLiteral("OnkoMuistio1kenttaa")}, {}, false, [] {
        auto kortisto = platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")));
        // The register is opened at each call, since the answer is not kept. The count is taken
        // before Close, while the table can still be read.
        const bool on = kortisto.TableDefs[QStringLiteral("Asiakkaat")].Fields.Count() > 41;
        kortisto.Close();
        return on;
    });
}

}  // namespace LsPerustiedot
