/*
 * Writes the stored invoices of a number range as letters into one stream file. TulostaLaskut
 * checks the file and the range, fills in the company's settings and has lueLaskut load the
 * headers, product rows, ledger rows and VAT breakdowns of the whole range. It then goes through
 * the headers in number order and joins each invoice's parts by Laskuntunniste, which therefore
 * has to be unique. The letters gather in one stream that is saved after the last header, so a run
 * that ends early leaves the file as it was.
 */
#include "letters/ekirje_invoice_run.h"

#include "company/company_settings.h"
#include "company/product_row_columns.h"
#include "company/register_paths.h"
#include "documents/stored/stored_vat_breakdown.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "invoice_print/barcode_dialogs.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/progress.h"
#include "platform/forms/screen.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace XmleKirje {

namespace {

using platform::dao::Database;
using VareZevYht2::arvonTeksti;
namespace forms = platform::forms;

// The headers, rows and ledger rows of the invoices whose number lies in the range by its value;
// the subquery names them for the row and ledger queries.
const QString kValinLaskut = QStringLiteral(
    "SELECT Laskuntunniste FROM Laskuotsikot WHERE Val('' & Laskunnumero) BETWEEN ? AND ?");

// The fields of one query's rows by name.
class Kentat {
public:
    // Names are kept in lower case, so lookups ignore case. If a name occurs twice, the later
    // column wins.
    explicit Kentat(const QStringList &nimet)
    {
        for (qsizetype i = 0; i < nimet.size(); ++i)
            m_sarakkeet.insert(nimet[i].toLower(), int(i));
    }
    QVariant arvo(const QVariantList &rivi, const QString &nimi) const
    {
        // An unknown name or a row that is too short gives an invalid QVariant, not an error.
        const int i = m_sarakkeet.value(nimi.toLower(), -1);
        return i < 0 || i >= rivi.size() ? QVariant() : rivi[i];
    }
    QString teksti(const QVariantList &rivi, const QString &nimi) const { return arvonTeksti(arvo(rivi, nimi)); }
    Raha raha(const QVariantList &rivi, const QString &nimi) const { return Raha::arvosta(arvo(rivi, nimi)); }

private:
    QHash<QString, int> m_sarakkeet;
};

// Shows a message in the middle of the run: the hourglass gives way to the normal pointer for the
// time of the box and then comes back.
void kerro(const QString &teksti)
{
    const int ennen = forms::mousePointer();
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(teksti);
    forms::setMousePointer(ennen);
}

Tuoterivi tuoterivi(const Kentat &k, const QVariantList &r)
{
    Tuoterivi t;
    t.tuotenumero = k.teksti(r, QStringLiteral("Tuotenumero"));
    t.tuoteryhma = k.teksti(r, QStringLiteral("Tuoteryhmä"));
    t.nimike = k.teksti(r, QStringLiteral("Nimike"));
    t.maara = k.teksti(r, QStringLiteral("Määrä"));
    t.yksikko = k.teksti(r, QStringLiteral("Yksikkö"));
    t.alePros = k.teksti(r, QStringLiteral("ale %"));
    t.alvPros = k.teksti(r, QStringLiteral("alv %"));
    t.kpTili = k.teksti(r, QStringLiteral("kp-tili"));
    t.aHinta = k.raha(r, QStringLiteral("a-hinta"));
    t.yhteensa = k.raha(r, QStringLiteral("yhteensä mk"));
    t.ale = k.raha(r, QStringLiteral("ale mk"));
    t.netto = k.raha(r, QStringLiteral("netto mk"));
    t.alv = k.raha(r, QStringLiteral("alv mk"));
    t.brutto = k.raha(r, QStringLiteral("brutto mk"));
    // Both must be zero: a row with quantity 2 and net 0 remains a product row with its columns,
    // while 0 and 0 prints the name alone.
    t.tekstirivi = VareZevYhteinen::fe_NumeroArvo(k.arvo(r, QStringLiteral("Määrä"))) == 0 &&
                   VareZevYhteinen::fe_NumeroArvo(k.arvo(r, QStringLiteral("netto mk"))) == 0;
    return t;
}

// Fills in what the header row holds; the product rows, the VAT rates and the cash discount are
// added by TulostaLaskut.
Lasku otsikosta(const Kentat &k, const QVariantList &r)
{
    Lasku l;
    const auto t = [&](const char *nimi) { return k.teksti(r, QString::fromUtf8(nimi)); };
    l.laskunnumero = t("Laskunnumero");
    l.viitenumero = t("Viitenumero");
    l.paivamaara = t("Päivämäärä");
    l.maksuehto = t("Maksuehto");
    l.erapaiva = t("Eräpäivä");
    l.huomautusaika = t("Huomautusaika");
    l.viivekorko = t("Viivekorko");
    l.viitteenne = t("Viitteenne");
    l.viitteemme = t("Viitteemme");
    l.toimitus = t("Toimitus");
    l.asiakasnumero = t("Asiakasnumero");
    l.laskutusnimi = t("Laskutusnimi");
    l.laskutuslisanimi = t("Laskutuslisänimi");
    l.laskutusosoite = t("Laskutusosoite");
    l.laskutuspaikka = t("Laskutuspaikka");
    l.toimitusnimi = t("Toimitusnimi");
    l.toimituslisanimi = t("Toimituslisänimi");
    l.toimitusosoite = t("Toimitusosoite");
    l.toimituspaikka = t("Toimituspaikka");
    l.alePros = t("Ale %");
    l.aleMk = k.raha(r, QStringLiteral("Ale mk"));
    l.loppusumma = k.raha(r, QStringLiteral("Loppusumma"));
    return l;
}

// The VAT breakdown of every invoice of the number range, by invoice id, in one pass.
QHash<QString, QList<Alvrivi>> alvErittelyt(double eka, double vika)
{
    ALV::AlvValinta valinta;
    valinta.numerovali = std::pair(eka, vika);
    QHash<QString, QList<Alvrivi>> tulos;
    // Rates are appended in the order they arrive, and the letter prints them in that order. An
    // invoice without a breakdown gets no entry, which the caller reads as an empty list.
    for (const ALV::AlvErittelyRivi &r : ALV::alv_SuhteutetutRivit(valinta))
        tulos[r.laskuntunniste] << Alvrivi{arvonTeksti(r.rivi.alvPros), Raha::arvosta(r.rivi.peruste),
                                           Raha::arvosta(r.rivi.vero)};
    return tulos;
}

// The customers of the register whose Koodirivi holds "+" (e-invoiced), by number.
QSet<QString> verkkolaskutettavat()
{
    QSet<QString> tulos;
    const QString polku = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
    // Without a customer register the set is empty, and no invoice is left out on its account.
    if (polku.isEmpty())
        return tulos;
    Database rekisteri = Database::open(polku);
    for (const QVariantList &r : rekisteri.ReadRows(QStringLiteral("SELECT Numero, Koodirivi FROM Asiakkaat"))) {
        // The number is trimmed here and again when the run looks it up, so surrounding spaces do
        // not prevent a match.
        if (arvonTeksti(r[1]).contains(u'+'))
            tulos.insert(arvonTeksti(r[0]).trimmed());
    }
    rekisteri.Close();
    return tulos;
}

}  // namespace

// Reads the whole range with a few queries bound to the same two limits instead of querying
// invoice by invoice. The results are keyed by Laskuntunniste as text, the form in which the run
// looks them up.
Laskujoukko lueLaskut(double eka, double vika)
{
    const QVariantList vali = {eka, vika};
    Laskujoukko j;
    Database kanta = Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
    QStringList rivinimet;
    // The number is a text field, so Val compares and sorts it by value: 9 comes before 10. The ''
    // & turns a missing number into an empty text, which counts as 0. A number like 12A also
    // counts as 12 here and is dropped later in the run.
    j.otsikot = kanta.ReadRows(QStringLiteral("SELECT * FROM Laskuotsikot WHERE Val('' & Laskunnumero) BETWEEN ? AND ? "
                                              "ORDER BY Val('' & Laskunnumero)"),
                               vali, -1, &j.otsikkonimet);
    // Järjestys is sorted by value within an invoice. Appending in this order gives each invoice
    // its rows in the right sequence.
    const QList<QVariantList> rivit = kanta.ReadRows(
        QStringLiteral("SELECT * FROM Tuoterivit WHERE Laskuntunniste IN (") + kValinLaskut +
            QStringLiteral(") ORDER BY Laskuntunniste, Val('' & [Järjestys])"),
        vali, -1, &rivinimet);
    const Kentat rk(rivinimet);
    for (const QVariantList &r : rivit)
        j.rivit[rk.teksti(r, QStringLiteral("Laskuntunniste"))] << tuoterivi(rk, r);
    // Nz keeps the rows whose Tila is missing, since a comparison with Null would drop them. The
    // order of the three columns matters: the run reads the discount date at index 1 and the
    // amount at index 2.
    for (QVariantList &r : kanta.ReadRows(QStringLiteral("SELECT Laskuntunniste, [Kassa-ale pvm], [Kassa-mk] FROM Reskontra "
                                                         "WHERE Nz(Tila, '') <> '4' AND Laskuntunniste IN (") +
                                              kValinLaskut + u')',
                                          vali))
        j.reskontra[arvonTeksti(r[0])] << std::move(r);
    // Counts the headers of the whole table and not just those in the range, so an id shared with
    // an invoice outside the range is found too. Rows are joined by this id, and a shared one
    // would mix the rows of two invoices.
    for (const QVariantList &r : kanta.ReadRows(
             QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskuntunniste IN (") + kValinLaskut +
                 QStringLiteral(") GROUP BY Laskuntunniste HAVING Count(*) > 1"),
             vali))
        j.jaetut.insert(arvonTeksti(r[0]));
    kanta.Close();
    j.alv = alvErittelyt(eka, vika);
    return j;
}

// Used both for an id shared by several headers and for an invoice with several ledger rows.
QString tunnisteVirhe(const QString &laskuntunniste)
{
    return QStringLiteral("Usealla eri laskulla on sama laskuntunniste '") + laskuntunniste +
           QStringLiteral("'. Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet");
}

// Sets the company's part of the letter settings, the column headings and the barcode version; the
// column widths, the form and the txtPst texts stay as the window gave them.
void lueYrityksenAsetukset(Kirjeasetukset &a)
{
    LsPerustiedot::AsetustenLukuvalimuisti kerran;
    const auto p = [](const char *avain) { return LsPerustiedot::Perustieto(QString::fromUtf8(avain)); };
    a.nimi = p("NIMI");
    a.ylaosanTeksti1 = p("YLÄOSANTEKSTI1");
    a.ylaosanTeksti2 = p("YLÄOSANTEKSTI2");
    a.osoite = p("OSOITE");
    a.paikka = p("PAIKKA");
    a.puh1 = p("PUH1");
    a.puh2 = p("PUH2");
    a.lyTunnus = p("LY-TUNNUS");
    a.hyvityslaskuteksti = p("HYVITYSLASKUTEKSTI");
    a.laskuteksti = p("LASKUTEKSTI");
    a.pankki1 = p("PANKKI1");
    a.pankki2 = p("PANKKI2");
    a.iban = {p("IBAN1"), p("IBAN2"), p("IBAN3")};
    a.bic = {p("BIC1"), p("BIC2"), p("BIC3")};
    // The keys run from OTSIKKO0 to OTSIKKO13 for the columns 1 to 14.
    for (int c = 0; c < kSarakkeita; ++c)
        a.otsikot[c] = arvonTeksti(LsPerustiedot::Saratieto(QStringLiteral("OTSIKKO") + QString::number(c)));
    a.viivakoodiversio = frmViivakoodiVersio::versio();
}

// Takes the run by value because the company's settings are filled into its letter settings. The
// count in the result stays unset unless the file was saved, and the reason for stopping is given
// for a bad file, a bad range and a stopped progress only.
Ajotulos TulostaLaskut(Ajo ajo, const std::function<bool()> &tallennaAsetukset)
{
    Ajotulos tulos;
    // The file name and its folder are checked first, before the settings are saved or the
    // database is read.
    if (ajo.tiedosto.isEmpty()) {
        forms::MsgBox(QStringLiteral("Syötä tiedoston polku ja nimi."));
        tulos.keskeytys = Keskeytys::Tiedosto;
        return tulos;
    }
    const QString polku = eKirje::virtatiedostonPolku(ajo.tiedosto);
    if (const QString kansio = eKirje::puuttuvaKansio(polku); !kansio.isEmpty()) {
        forms::MsgBox(QStringLiteral("Hakemistoa ") + kansio +
                      QStringLiteral(" ei ole olemassa. Syötä tiedostonimeen sellainen polku, joka on olemassa."));
        tulos.keskeytys = Keskeytys::Tiedosto;
        return tulos;
    }
    forms::HourGlass osoitin;
    // A false answer ends the run here without a message of its own.
    if (!tallennaAsetukset())
        return tulos;
    const double eka = VareZevYhteinen::fe_NumeroArvo(ajo.eka);
    const double vika = VareZevYhteinen::fe_NumeroArvo(ajo.vika);
    // Equal numbers are allowed and pick a single invoice number.
    if (vika < eka) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."));
        tulos.keskeytys = Keskeytys::Vali;
        return tulos;
    }

    return VareZevYht2::trap({13106, QStringLiteral("frmXmleKirje"), QStringLiteral("cmdOK_Click")}, {}, tulos,
                             [&]() -> Ajotulos {
        lueYrityksenAsetukset(ajo.kirje);
        // The register is opened only when e-invoiced customers are to be left out.
        const QSet<QString> verkko = ajo.eiVerkkolaskulaisia ? verkkolaskutettavat() : QSet<QString>();
        const Laskujoukko joukko = lueLaskut(eka, vika);
        const Kentat ok(joukko.otsikkonimet);
        const auto &otsikot = joukko.otsikot;
        const auto &jaetut = joukko.jaetut;
        const auto &rivitTunnisteella = joukko.rivit;
        const auto &reskontraTunnisteella = joukko.reskontra;
        const auto &alvTunnisteella = joukko.alv;

        eKirje::Tulostevirta virta(ajo.kirje.merkisto);
        // The header record comes once, before the first letter.
        virta.otsikkotietue(ajo.palvelu, false);
        int kirjeita = 0;
        QSet<QString> kirjoitetut;
        // A long range shows its progress; a stop writes nothing, so the old stream file stays.
        forms::Edistyminen edistyminen(QStringLiteral("eKirjeet"), otsikot.size(), QApplication::activeWindow());
        qint64 kasitelty = 0;
        for (const QVariantList &o : otsikot) {
            const QString numero = ok.teksti(o, QStringLiteral("Laskunnumero"));
            // Headers that are skipped below count as steps too, so the progress reaches the full
            // number.
            if (!edistyminen.askel(kasitelty++, QStringLiteral("Lasku ") + numero)) {
                forms::setMousePointer(forms::vbDefault);
                tulos.keskeytys = Keskeytys::Keskeytetty;
                return tulos;
            }
            bool kokonainen = false;
            const qint64 n = numero.toLongLong(&kokonainen);
            // Only plain whole numbers get a letter. 007 reads as 7, whose text differs, so it is
            // skipped, as are 12A and an empty number.
            if (!kokonainen || QString::number(n) != numero || kirjoitetut.contains(numero))
                continue;
            kirjoitetut.insert(numero);  // the first header of a number only
            const QString id = ok.teksti(o, QStringLiteral("Laskuntunniste"));
            // Ends the whole run, not just this invoice, and the letters made so far are
            // discarded.
            if (jaetut.contains(id)) {
                kerro(tunnisteVirhe(id));
                return tulos;
            }
            const auto laskunRivit = rivitTunnisteella.constFind(id);
            // An invoice without product rows is passed over silently, before the ledger question
            // could come up.
            if (laskunRivit == rivitTunnisteella.cend())
                continue;
            const QList<QVariantList> reskontrarivit = reskontraTunnisteella.value(id);
            Lasku lasku = otsikosta(ok, o);
            // Yes skips the invoice and Cancel ends the run. No falls through and writes the
            // letter without a cash discount, as there is no ledger row to take it from.
            if (reskontrarivit.isEmpty()) {
                const int ennen = forms::mousePointer();
                forms::setMousePointer(forms::vbDefault);
                const int vastaus = forms::MsgBox(QStringLiteral("Reskontra-taulussa ei ole laskua numero ") +
                                                      lasku.laskunnumero +
                                                      QStringLiteral(". Siirrytäänkö seuraavaan laskuun?"),
                                                  forms::vbYesNoCancel + forms::vbQuestion, QStringLiteral("xml:n luonti"));
                forms::setMousePointer(ennen);
                if (vastaus == forms::vbCancel)
                    return tulos;
                if (vastaus == forms::vbYes)
                    continue;
            }
            if (ajo.eiVerkkolaskulaisia && verkko.contains(lasku.asiakasnumero.trimmed()))
                continue;
            // With several ledger rows the cash discount would be ambiguous, so this also ends the
            // run.
            if (reskontrarivit.size() > 1) {
                kerro(tunnisteVirhe(id));
                return tulos;
            }
            if (!reskontrarivit.isEmpty()) {
                lasku.kassaAlePvm = arvonTeksti(reskontrarivit[0][1]);
                lasku.kassaMk = Raha::arvosta(reskontrarivit[0][2]);
            }
            lasku.rivit = *laskunRivit;
            lasku.alv = alvTunnisteella.value(id);
            kirjoitaLaskukirje(virta, ajo.kirje, lasku);
            ++kirjeita;
        }

        // The file must be saved before the chosen action is run on its path. It is written even
        // when no invoice qualified, and then holds just the header record.
        eKirje::tallennaVirta(polku, virta.tavut(), eKirje::Kansio::Vaadi, virta.merkisto());
        eKirje::tiedostonToimenpide(ajo.toimenpide, ajo.komento, polku);
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Tallennettu ") + QString::number(kirjeita) + QStringLiteral(" iPost -eKirjettä") +
                          QStringLiteral(" tiedostoon ") + polku,
                      forms::vbOKOnly, QString::number(kirjeita) + QStringLiteral(" kpl eKirjettä"));
        // Set last, so a nonzero count means that the file was saved and its action carried out.
        tulos.kirjeita = kirjeita;
        return tulos;
    });
}

}  // namespace XmleKirje
