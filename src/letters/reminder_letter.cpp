/*
 * Writes reminder letters as lines for a print stream, each with a carriage control and a font
 * character. lueYrityksenAsetukset must fill the settings first, since riviarvot counts overdue
 * days and interest from the processing date and rate it reads. kirjoitaKirje then gives each
 * letter its own Kirjoittaja, which writes the address part, the ledger rows, the totals and the
 * footer in that order. Its count of body lines decides both where a page is broken and how much
 * filler comes before the footer.
 */
#include "letters/reminder_letter.h"

#include "company/company_settings.h"
#include "company/ledger_settings.h"
#include "documents/document/entry_rounding.h"
#include "foundation/dates.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "invoice_print/reminder_rows.h"
#include "platform/core/VbError.h"

#include <cmath>

namespace KarhueKirje {

namespace {

using eKirje::Tulostevirta;
using eKirje::yksiMerkkiPaikalle;
using VareZevYht2::ilmanReunavalilyonteja;
using VareZevYht2::oi;
using VareZevYht2::va;

// The body length of a page: lines from the channel-3 line to the footer's last.
constexpr int kEkaSivu = 45;
constexpr int kJatkosivu = 80;
// Lines kept below the rows for the totals, the texts and the footer before a new page is begun.
constexpr int kVaraRiveja = 15;
// The footer: the dash line and four address lines.
constexpr int kAlaosa = 5;
const QString kJatkosivunPohja = QStringLiteral("EPL80068");

// Left-aligned columns first, right-aligned from the fifth.
constexpr int kVasemmalle = 4;

QString vasen(const QString &teksti, int n)
{
    return va(yksiMerkkiPaikalle(teksti), n);
}

// The columns' values, each fitted to its width; a width of 0 or less leaves its column out.
QString sarakkeet(const std::array<QString, kSarakkeita> &arvot, const Leveydet &leveydet)
{
    QString rivi;
    for (int i = 0; i < kSarakkeita; ++i) {
        const QString arvo = yksiMerkkiPaikalle(arvot[i]);
        rivi += i < kVasemmalle ? va(arvo, leveydet[i]) : oi(arvo, leveydet[i]);
    }
    return rivi;
}

// The stored count is of the reminders before this one, so 1 gives "2.". Whole numbers below 1e15
// are printed as integers; a fraction, such as 2.5 from 1.5, goes through lukuTekstina.
QString kerrasta(const QVariant &monesko)
{
    const double n = VareZevYhteinen::fe_NumeroArvo(monesko) + 1;
    const QString luku = std::trunc(n) == n && std::abs(n) < 1e15 ? QString::number(qint64(n))
                                                                   : VareZevYht2::lukuTekstina(n);
    return luku + u'.';
}

// "Y-tunnus 1234567-8" for a business id of nine characters with "-" in the eighth.
QString ytunnusTekstina(const QString &lyTunnus)
{
    const QString t = lyTunnus.trimmed();
    // Text of another shape is returned as it was stored, untrimmed and without the label.
    return t.size() == 9 && t.at(7) == u'-' ? QStringLiteral("Y-tunnus ") + t : lyTunnus;
}

// Writes one letter and is then done: the line count and page length are not set back at the start
// of kirjoita. It keeps references, so the stream and the settings must outlive it.
class Kirjoittaja {
public:
    Kirjoittaja(Tulostevirta &virta, const Kirjeasetukset &asetukset)
        : v(virta), a(asetukset), T(kokonaisleveys(asetukset.leveydet))
    {
    }

    // A body line: counted from the channel-3 line on.
    void runko(char ohjaus, char fontti, const QString &teksti = QString())
    {
        v.sivurivi(ohjaus, fontti, teksti);
        ++laskuri;
    }
    void viivat() { runko(' ', '1', VareZevYhteinen::fe_Viivoja(T)); }

    // The returned sums are those of the ledger rows. The reminder fee is added to the printed
    // total but not to them, so a caller that needs it must add it.
    Summat kirjoita(const Kirje &k)
    {
        v.kirjetietue(k.postinumeronPaikka);
        v.sivurivi('1', '0', vasen(ilmanReunavalilyonteja(a.ylaosanTeksti1), 33));
        for (const QString &s : {a.ylaosanTeksti2, a.osoite, a.paikka})
            v.sivurivi(' ', '0', vasen(ilmanReunavalilyonteja(s), 33));
        v.lomakepohja(a.lomakepohja);
        v.sivurivi('2', '0', vasen(ilmanReunavalilyonteja(k.nimi), 33));
        for (const QString &s : {k.lisanimi, k.osoite, QString(), k.paikka})
            v.sivurivi(' ', '0', vasen(ilmanReunavalilyonteja(s), 33));
        v.sivurivi('5', '0', vasen(k.otsikko, 34));
        for (int i = 0; i < 3; ++i)
            v.sivurivi(' ', '0');
        v.sivurivi(' ', '0', vasen(QStringLiteral("PÄIVÄYS ") + a.kasittelypaiva, 34));
        v.sivurivi(' ', '0', vasen(QStringLiteral("AS.NRO  ") + k.asiakasnumero, 34));
        if (k.ytunnus)
            v.sivurivi(' ', '0', vasen(QStringLiteral("Y-TUNNUS ") + *k.ytunnus, 34));
        // Counting starts at the channel-3 line below, so the optional Y-TUNNUS line above does
        // not affect where pages break.
        laskuri = 0;
        runko('3', '1', vasen(QStringLiteral("VIIVÄSTYSKORKO:") + a.korkoprosentti + QStringLiteral(" %"), 34));
        viivat();
        runko(' ', '8',
              sarakkeet({QString(), QStringLiteral("Lasku"), QStringLiteral("Laskupvm"), QStringLiteral("Eräpäivä"),
                         QStringLiteral("Avoinna"), QStringLiteral("Ylipv"), QStringLiteral("Korko"),
                         QStringLiteral("Korko+avoin"), QStringLiteral("Viitenumero")},
                        a.leveydet));

        Summat summat;
        for (const Laskurivi &r : k.rivit) {
            // Three body lines come before the first row, so 27 rows fit on page one: at the 28th
            // the count is 30, and 30 + 15 reaches 45. A continuation page takes 64 rows after its
            // heading line. Without jatkosivut the rows run on unbroken.
            if (a.jatkosivut && laskuri + kVaraRiveja >= sivunPituus) {
                laskuri = 0;
                runko('1', '1', vasen(QStringLiteral("... jatkoa edelliseltä sivulta"), 42));
                v.lomakepohja(kJatkosivunPohja);
                // From here on the longer page length also governs the filler before the footer.
                sivunPituus = kJatkosivu;
            }
            const Riviarvot arvot = riviarvot(r, a);
            runko(' ', '1',
                  sarakkeet({kerrasta(r.moneskoKarhu), r.laskunnumero, r.laskunPvm, r.erapaiva, r.avoinna.teksti(),
                             QString::number(arvot.paivia), arvot.korko.teksti(), arvot.yhteensa.teksti(),
                             r.viitenumero},
                            a.leveydet));
            summat += Summat{r.avoinna, arvot.korko, arvot.yhteensa};
        }

        // A negative fee counts as none, and then the fee line is left out.
        const Raha maksu = a.perintakulut > Raha() ? a.perintakulut : Raha();
        if (!maksu.onNolla()) {
            // The width of the seven columns before Korko+avoin. The label takes 14 of it and
            // blanks the rest, which puts the fee under that column; with 60 in all, 46 blanks
            // follow the label.
            int ennen = 0;
            for (int i = 0; i < 7; ++i)
                ennen += qMax(0, a.leveydet[i]);
            v.sivurivi(' ', '1', vasen(QStringLiteral("Huomautusmaksu"), 14) + oi(QString(), ennen - 14) +
                                     oi(maksu.teksti(), a.leveydet[7]));
        }
        viivat();
        runko(' ', '8',
              sarakkeet({QString(), QString(), QString(), QString(), summat.avoinna.teksti(), QString(),
                         summat.korko.teksti(), (summat.yhteensa + maksu).teksti(), QString()},
                        a.leveydet));
        runko(' ', '1');
        for (const QString &teksti : a.tekstit)
            runko(' ', '1', teksti);
        // Fills page one up to 40 lines, so that the dash line and the four address lines end it
        // at 45. When the count is already there or beyond, nothing is added.
        while (laskuri < sivunPituus - kAlaosa)
            runko(' ', '1');
        viivat();
        alaosa();
        return summat;
    }

private:
    // The footer: the company's address, its banks and its contacts, 25 characters each.
    void alaosa()
    {
        const auto kentta = [&](const QString &s) { return v.muunna(vasen(s, 25)); };
        const QByteArray vali(1, ' ');
        // The business id may go out through sellaisenaan instead of the stream's own conversion,
        // which is why the footer lines are put together as bytes, field by field.
        const QByteArray ytunnus = a.ytunnusTekstina ? kentta(ytunnusTekstina(a.lyTunnus))
                                                     : eKirje::sellaisenaan(vasen(a.lyTunnus, 25));
        v.sivuriviTavuina(' ', '0', kentta(a.osoite) + vali + kentta(QStringLiteral("Pankkiyhteys:")) + vali + ytunnus);
        v.sivuriviTavuina(' ', '0', kentta(a.paikka) + vali + kentta(a.pankit[0]) + vali + kentta(a.sahkoposti));
        v.sivuriviTavuina(' ', '0', kentta(a.puh1) + vali + kentta(a.pankit[1]) + vali + kentta(a.www));
        v.sivuriviTavuina(' ', '0', kentta(a.puh2) + vali + kentta(a.pankit[2]) + vali + kentta(a.lisatieto));
    }

    Tulostevirta &v;
    const Kirjeasetukset &a;
    const int T;
    // Body lines on the current page; runko raises it and a new page starts it again from zero.
    int laskuri = 0;
    int sivunPituus = kEkaSivu;
};

}  // namespace

// A fraction is cut off, so 12.9 gives 12. A number of a million or more in size gives 0, which
// leaves the column out and keeps the conversion within int.
int sarakkeenLeveys(const QString &teksti)
{
    const double n = VareZevYht2::fe_yleisval(teksti);
    return std::abs(n) < 1e6 ? int(std::trunc(n)) : 0;
}

int kokonaisleveys(const Leveydet &leveydet)
{
    int summa = 0;
    // A negative width leaves its column out of the row, so it must not shorten the dash lines
    // either.
    for (int w : leveydet)
        summa += qMax(0, w);
    return summa;
}

// Fills the company and ledger values; the column widths, texts, form and page choice are left as
// they were. An error for the date leaves the settings partly filled.
void lueYrityksenAsetukset(Kirjeasetukset &a, bool ibanit)
{
    using LsPerustiedot::Perustieto;
    a.ylaosanTeksti1 = Perustieto(QStringLiteral("YLÄOSANTEKSTI1"));
    a.ylaosanTeksti2 = Perustieto(QStringLiteral("YLÄOSANTEKSTI2"));
    a.osoite = Perustieto(QStringLiteral("OSOITE"));
    a.paikka = Perustieto(QStringLiteral("PAIKKA"));
    a.puh1 = Perustieto(QStringLiteral("PUH1"));
    a.puh2 = Perustieto(QStringLiteral("PUH2"));
    a.lyTunnus = Perustieto(QStringLiteral("LY-TUNNUS"));
    // Reads IBAN1 to IBAN3 or PANKKI1 to PANKKI3, so the footer has the same three places for
    // either kind.
    for (int i = 0; i < 3; ++i)
        a.pankit[i] = Perustieto((ibanit ? QStringLiteral("IBAN%1") : QStringLiteral("PANKKI%1")).arg(i + 1));

    a.kasittelypaiva = RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ")).trimmed();
    a.kasittelypaivana = KoRsTulosta::reskontranPvm(a.kasittelypaiva);
    // Stopped here because the overdue days, and through them the interest of each row, are
    // counted from this date.
    if (!a.kasittelypaivana.isValid())
        throw platform::VbError(platform::err::TypeMismatch,
                                QStringLiteral("Käsittelypäivä \"%1\" ei ole päivämäärä. Korjaa se reskontran "
                                               "perustietoihin.")
                                    .arg(a.kasittelypaiva));
    // Kept twice: the text is printed as it was entered, the number is for the calculation.
    a.korkoprosentti = RsTiedosto::RsPerustieto(QStringLiteral("KORKOPROSENTTI"));
    a.korko = LsGlobaalit::yleisVal(a.korkoprosentti);
    a.perintakulut = Raha::luvusta(VareZevYht2::fe_yleisval(RsTiedosto::RsPerustieto(QStringLiteral("PERINTÄKULUT"))));
}

// The days come first, as the interest depends on them, and the total is built from that interest:
// 100.00 open and 1.50 interest give 101.50.
Riviarvot riviarvot(const Laskurivi &rivi, const Kirjeasetukset &a)
{
    Riviarvot r;
    r.paivia = KoRsTulosta::ylipaivia(rivi.erapaiva, a.kasittelypaivana);
    r.korko = KoRsTulosta::korko(rivi.avoinna, a.korko, r.paivia);
    r.yhteensa = rivi.avoinna + r.korko;
    return r;
}

Summat kirjoitaKirje(eKirje::Tulostevirta &virta, const Kirjeasetukset &asetukset, const Kirje &kirje)
{
    return Kirjoittaja(virta, asetukset).kirjoita(kirje);
}

}  // namespace KarhueKirje
