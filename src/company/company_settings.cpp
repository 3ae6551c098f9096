/*
 * Reads and writes a company's basic settings, text lines of the form "KEY = value", and keeps
 * what was read so that repeated questions spare the file. Perustieto asks in a fixed order:
 * values set in memory, the cache that lives with AsetustenLukuvalimuisti objects, the values kept
 * by a read-once scope, and last the file. The lines of a new file are built as ordered lists,
 * which kirjoitaPerustiedot writes after dropping what the caches hold. Code that writes a
 * settings file in another way has to call unohdaAsetustiedosto itself, or a living cache may go
 * on giving old values.
 */
#include "company/company_settings.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/codepages.h"
#include "platform/text/read_once.h"
#include "platform/text/textfiles.h"

namespace LsPerustiedot {

namespace {

const QString kModuuli = QStringLiteral("LsPerustiedot");
// Shared by the writer and the readers. Matching the key together with the separator keeps "IBAN1"
// from matching a line that starts with "IBAN10".
const QString kErotin = QStringLiteral(" = ");

QString kauttaviivalla(const QString &kansio)
{
    // An empty folder stays empty, because a slash added to it would point to the root folder.
    return kansio.isEmpty() || kansio.endsWith(u'/') ? kansio : kansio + u'/';
}

// The lines of a settings file as the program reads them (CR LF or a lone CR ends a line).
QStringList tiedostonRivit(const QString &polku)
{
    return asetustiedostonRivit(polku);
}

// Shared by the AsetustenLukuvalimuisti objects: kaytossa counts the living ones, and lines and
// values are kept only while it is above 0. sukupolvi rises when the first object comes, when the
// last one goes and when a file is forgotten, so a user of the cache can tell by the number that
// its own derived data is out of date.
struct Lukuvalimuisti {
    int kaytossa = 0;
    quint64 sukupolvi = 0;
    QHash<QString, QStringList> rivit;
    QHash<QString, QString> arvot;
};

Lukuvalimuisti &lukuvalimuisti()
{
    static Lukuvalimuisti m;
    return m;
}

// The keys whose values the three writers take from the company folder.
QList<Perusrivi> kortistojenJaSovitustenPolut(const QString &kansio)
{
    // The values hold the folder's path too: "/data/malli" gives ASIAKKAAT the value
    // "/data/malli/asiakas.wak".
    const QString k = kauttaviivalla(kansio);
    return {
        {QStringLiteral("ASIAKKAAT"), k + QStringLiteral("asiakas.wak")},
        {QStringLiteral("TUOTTEET"), k + QStringLiteral("tuote.wtk")},
        {QStringLiteral("LOMAKESOVITUS"), k + QStringLiteral("lasku.lom")},
        {QStringLiteral("KUITTISOVITUS"), k + QStringLiteral("kuitti.lom")},
        {QStringLiteral("TILAUSSOVITUS"), k + QStringLiteral("tilaus.lom")},
        {QStringLiteral("LÄHETESOVITUS"), k + QStringLiteral("lahete.lom")},
    };
}

// NIMI … BIC4: the identity and the four accounts.
const QStringList &tunnistetiedot()
{
    // This is also the order in which oletusPerustiedot and uudenYrityksenPerustiedot put these
    // lines at the start of the file.
    static const QStringList avaimet = {
        QStringLiteral("NIMI"),    QStringLiteral("OSOITE"),  QStringLiteral("PAIKKA"),  QStringLiteral("PUH1"),
        QStringLiteral("PUH2"),    QStringLiteral("PANKKI1"), QStringLiteral("PANKKI2"), QStringLiteral("PANKKI3"),
        QStringLiteral("PANKKI4"), QStringLiteral("IBAN1"),   QStringLiteral("IBAN2"),   QStringLiteral("IBAN3"),
        QStringLiteral("IBAN4"),   QStringLiteral("BIC1"),    QStringLiteral("BIC2"),    QStringLiteral("BIC3"),
        QStringLiteral("BIC4"),
    };
    return avaimet;
}

void lisaa(QList<Perusrivi> &rivit, const char *avain, const QString &arvo = QString())
{
    // The keys contain letters such as Ä and Ö, so the literal has to be decoded as UTF-8; the
    // readers look for the same characters.
    rivit.append({QString::fromUtf8(avain), arvo});
}

// From TULOSTEITAKPL to OLETUSTILIVEROTON as the default writer and the creator write them; the
// creator's PENNINPYÖRISTYS differs and it leaves out KUITINPYÖRISTYS. Both write the credit-note
// title after LASKUTEKSTI.
void lisaaTulostusJaSyottoOletukset(QList<Perusrivi> &r, const QHash<QString, QString> &ylaosa,
                                    const QString &penninPyoristys, bool kuitinPyoristys)
{
    lisaa(r, "TULOSTEITAKPL", QStringLiteral("1"));
    lisaa(r, "KUITTEJAKPL", QStringLiteral("1"));
    lisaa(r, "KOPIOIDENLKMMERKISSÄ", QStringLiteral("1"));
    // A key missing from the hash gives an empty value, which lets oletusPerustiedot pass an empty
    // hash.
    lisaa(r, "YLÄOSANTEKSTI1", ylaosa.value(QStringLiteral("YLÄOSANTEKSTI1")));
    lisaa(r, "YLÄOSANTEKSTI2", ylaosa.value(QStringLiteral("YLÄOSANTEKSTI2")));
    lisaa(r, "LASKUTEKSTI", QStringLiteral("LASKU"));
    // The title the print and the e-invoices give a credit note.
    lisaa(r, "HYVITYSLASKUTEKSTI", QStringLiteral("HYVITYSLASKU"));
    lisaa(r, "KUITTITEKSTI", QStringLiteral("KUITTI"));
    lisaa(r, "ALVTEKSTI", QStringLiteral("ALV"));
    lisaa(r, "VÄLISUMMATEKSTI", QStringLiteral("Tuoterivit yht."));
    lisaa(r, "ALENNUSTEKSTI", QStringLiteral("Alennus"));
    lisaa(r, "ALENNETTUTEKSTI", QStringLiteral("Alennettu hinta"));
    lisaa(r, "PYÖRISTYSTEKSTI", QStringLiteral("Pyöristys"));
    lisaa(r, "LOPPUSUMMATEKSTI", QStringLiteral("Loppusumma"));
    lisaa(r, "LOPPUPANKKISIIRROT", QStringLiteral("kyllä"));
    lisaa(r, "LASKUNNUMEROPOIKKEUKSET", QStringLiteral("kyllä"));
    lisaa(r, "VIITENUMEROKÄYTÖSSÄ", QStringLiteral("kyllä"));
    lisaa(r, "VIITENUMERONMUODOSTUS", QStringLiteral("BA"));
    lisaa(r, "VIITEMUOTO", QStringLiteral("FI"));
    lisaa(r, "HUOMAUTUSAIKA", QStringLiteral("14 vrk"));
    lisaa(r, "VIIVEKORKO", QStringLiteral("10%"));
    lisaa(r, "HINNOITTELUTAPA", QStringLiteral("netto"));
    lisaa(r, "OLETUSYKSIKKÖKOODI", QStringLiteral("kpl"));
    // The rates in force for a new company: the general 25,5 % since 1.9.2024, the reduced 13,5 %
    // since 1.1.2026 and 10 %.
    lisaa(r, "OLETUSALVKOODI", QStringLiteral("25,5"));
    lisaa(r, "PENNINPYÖRISTYS", penninPyoristys);
    if (kuitinPyoristys)
        lisaa(r, "KUITINPYÖRISTYS", QStringLiteral("5"));
    const QStringList kannat = {QStringLiteral("25,5"), QStringLiteral("13,5"), QStringLiteral("10")};
    const QStringList tilit = {QStringLiteral("3000"), QStringLiteral("3001"), QStringLiteral("3004")};
    // Seven rates and seven accounts are written although three have a value, because value()
    // gives an empty string past the end of the list: KANTA2 becomes 13,5 and OLETUSTILI2 3001,
    // while KANTA4 and OLETUSTILI4 stay empty.
    for (int n = 1; n <= 7; ++n)
        r.append({QStringLiteral("KANTA") + QString::number(n), kannat.value(n - 1)});
    for (int n = 1; n <= 7; ++n)
        r.append({QStringLiteral("OLETUSTILI") + QString::number(n), tilit.value(n - 1)});
    lisaa(r, "OLETUSTILI0", QStringLiteral("3005"));
    lisaa(r, "OLETUSTILIVEROTON", QStringLiteral("3006"));
}

// The copy counts for which Perustieto answers "1" instead of an empty or zero value.
bool onKappalemaaraAvain(const QString &avain)
{
    return avain == QStringLiteral("TILAUKSIAKPL") || avain == QStringLiteral("LÄHETTEITÄKPL");
}

}  // namespace


namespace {

// Values that asetaMuistiinPerustieto has set over the file. They are kept by the key alone,
// without a company folder, so one stays in force over a change of company until it is taken away.
QHash<QString, QString> &muistissaOlevat()
{
    static QHash<QString, QString> arvot;
    return arvot;
}

// One basic settings file of the company folder `kansio`: its path as found on disk (empty until
// looked for) and the values looked up in it by key.
struct Tiedostonarvot {
    QString kansio;
    QString polku;
    QHash<QString, QString> arvot;

    // Holds one folder at a time: a move to another one empties the path and the values together,
    // so nothing of the former company is left to answer.
    void kansioksi(const QString &yrityskansio)
    {
        if (kansio != yrityskansio) {
            kansio = yrityskansio;
            polku.clear();
            arvot.clear();
        }
    }

    // The kept value of the key in the file of the company folder in use.
    std::optional<QString> arvo(const QString &avain) const
    {
        // Compared with the folder in use now, so values read before a change of company are
        // passed over even while they are still held.
        if (kansio == QmvAloitus::gTyoHakemisto)
            if (const auto kohta = arvot.constFind(avain); kohta != arvot.constEnd())
                return *kohta;
        return std::nullopt;
    }
    void muista(const QString &yrityskansio, const QString &avain, const QString &arvo)
    {
        // The folder is switched before the insert; in the other order the switch would clear the
        // value just added.
        kansioksi(yrityskansio);
        arvot.insert(avain, arvo);
    }
};

// While a read-once scope keeps the files as read (the same readOnceGeneration), whether the basic
// settings files are files, their lines and the values looked up in them are kept: an Enter of the
// entry window asks a dozen values, each a look at the file otherwise. (Their paths the scope's
// case-ignoring look-ups keep.) The values are kept by the key alone, with the company folder they
// were read in, so that a kept one is found without building a key.
struct KerranLuetut {
    quint64 sukupolvi = 0;
    QHash<QString, bool> tiedostot;
    QHash<QString, QStringList> rivit;
    Tiedostonarvot perus, perus2;
};

// The kept answers of the scope that lives, emptied when it changed; nullptr while none lives.
KerranLuetut *kerranLuetut()
{
    // Each thread keeps its own answers, so this store needs no lock.
    thread_local KerranLuetut k;
    const quint64 sukupolvi = platform::text::readOnceGeneration();
    if (sukupolvi == 0)
        return nullptr;
    // Another number means that what is kept belongs to an earlier state of the files, so the
    // store starts again empty under the new number.
    if (k.sukupolvi != sukupolvi) {
        k = KerranLuetut();
        k.sukupolvi = sukupolvi;
    }
    return &k;
}

// Gives the kept answer from the table `taulu`, or asks `kysy` and keeps what it says. While no
// scope lives it asks every time. An answer of false or an empty list is kept like any other.
template <class T, class Ask>
T kerran(QHash<QString, T> KerranLuetut::*taulu, const QString &avain, Ask kysy)
{
    if (KerranLuetut *k = kerranLuetut())
        if (const auto kohta = (k->*taulu).constFind(avain); kohta != (k->*taulu).constEnd())
            return *kohta;
    T vastaus = kysy();
    // Kept under the scope as it stands after the ask (a file the ask wrote renews it).
    if (KerranLuetut *k = kerranLuetut())
        (k->*taulu).insert(avain, vastaus);
    return vastaus;
}

// The kept value of the key in the file `tiedosto` of the company folder in use, if any.
std::optional<QString> kerranLuettu(Tiedostonarvot KerranLuetut::*tiedosto, const QString &avain)
{
    // An empty optional means that the key has not been looked up yet; a key looked up and found
    // empty gives an empty string.
    if (KerranLuetut *k = kerranLuetut())
        return (k->*tiedosto).arvo(avain);
    return std::nullopt;
}

// The value of the key read in the file `tiedosto` of the company folder `kansio`.
void muistaKerranLuettu(Tiedostonarvot KerranLuetut::*tiedosto, const QString &kansio, const QString &avain,
                        const QString &arvo)
{
    if (KerranLuetut *k = kerranLuetut())
        (k->*tiedosto).muista(kansio, avain, arvo);
}

// The path of the file `tiedosto` in the company folder `kansio` as `etsi` finds it, looked for once.
QString loydettyKerran(Tiedostonarvot KerranLuetut::*tiedosto, const QString &kansio, QString (*etsi)())
{
    KerranLuetut *k = kerranLuetut();
    if (!k)
        return etsi();
    Tiedostonarvot &t = k->*tiedosto;
    // Comes before the look at polku, so that a path found for the former company is dropped
    // first.
    t.kansioksi(kansio);
    // An empty path counts as not looked for, so a search that gave nothing is made again at the
    // next question.
    if (t.polku.isEmpty())
        t.polku = etsi();
    return t.polku;
}

bool onTiedostoKerran(const QString &polku)
{
    return kerran(&KerranLuetut::tiedostot, polku, [&] { return VareZevYht2::fe_OnkoTiedosto(polku); });
}

QStringList rivitKerran(const QString &polku)
{
    // A miss goes on through asetustiedostonRivit, so the lines also land in Lukuvalimuisti while
    // that is in use.
    return kerran(&KerranLuetut::rivit, polku, [&] { return tiedostonRivit(polku); });
}

}  // namespace

QString perustiedostonPolku()
{
    return VareZevYht2::foundPath(kauttaviivalla(QmvAloitus::gTyoHakemisto) + QStringLiteral("perus.oma"));
}

QString perustiedosto2Polku()
{
    return VareZevYht2::foundPath(kauttaviivalla(QmvAloitus::gTyoHakemisto) + QStringLiteral("perus2.oma"));
}

AsetustenLukuvalimuisti::AsetustenLukuvalimuisti()
{
    // The objects may be nested: only the first one starts a new generation. With two of them the
    // count goes 1, 2, 1, 0, and what was read lasts until the outer one ends.
    if (lukuvalimuisti().kaytossa++ == 0)
        ++lukuvalimuisti().sukupolvi;
}

AsetustenLukuvalimuisti::~AsetustenLukuvalimuisti()
{
    if (--lukuvalimuisti().kaytossa == 0) {
        lukuvalimuisti().rivit.clear();
        lukuvalimuisti().arvot.clear();
        // Raised at the end as well, so a number noted during this period does not match a later
        // one.
        ++lukuvalimuisti().sukupolvi;
    }
}

quint64 valimuistinSukupolvi()
{
    const Lukuvalimuisti &m = lukuvalimuisti();
    // 0 tells that nothing is being kept. A living cache has at least 1, because its first object
    // raises the number before anyone can ask.
    return m.kaytossa > 0 ? m.sukupolvi : 0;
}

// The optional parts a key that is not kept from one that is kept with an empty value.
std::optional<QString> valimuistinArvo(const QString &avain)
{
    const Lukuvalimuisti &m = lukuvalimuisti();
    if (m.kaytossa > 0)
        if (const auto kohta = m.arvot.constFind(avain); kohta != m.arvot.constEnd())
            return *kohta;
    return std::nullopt;
}

void valimuistiin(const QString &avain, const QString &arvo)
{
    // Without a living object nothing is stored, since no destructor would come to clear it.
    if (lukuvalimuisti().kaytossa > 0)
        lukuvalimuisti().arvot.insert(avain, arvo);
}

bool asetustiedostoValimuistissa(const QString &polku)
{
    const Lukuvalimuisti &m = lukuvalimuisti();
    // The lines may have been read in either of the two ways, and one of them is enough to show
    // that the file was read.
    return m.kaytossa > 0 && (m.rivit.contains(QStringLiteral("0") + polku) || m.rivit.contains(QStringLiteral("1") + polku));
}

QStringList asetustiedostonRivit(const QString &polku, bool vainCrLf)
{
    Lukuvalimuisti &m = lukuvalimuisti();
    // The two ways of cutting lines can give different lists for one file, so the digit before the
    // path keeps them apart.
    const QString avain = (vainCrLf ? QStringLiteral("1") : QStringLiteral("0")) + polku;
    if (m.kaytossa > 0)
        if (const auto kohta = m.rivit.constFind(avain); kohta != m.rivit.constEnd())
            return *kohta;
    QStringList rivit;
    if (vainCrLf) {
        rivit = platform::text::readLines(polku);
    } else {
        // The bytes are cut into lines first and each line is decoded after that, as ANSI text.
        for (const QByteArray &rivi : VareZevYht2::splitLines(platform::text::readBytes(polku)))
            rivit.append(platform::text::decode(rivi, platform::text::Codec::Ansi));
    }
    if (m.kaytossa > 0)
        m.rivit.insert(avain, rivit);
    return rivit;
}

// Makes the next question read the file again. The path has to be spelled as it was when the file
// was read, since it is part of the key of the kept lines.
void unohdaAsetustiedosto(const QString &polku)
{
    if (KerranLuetut *k = kerranLuetut()) {
        // The same scope goes on, so only its content is dropped and its number is put back.
        const quint64 sukupolvi = k->sukupolvi;
        *k = KerranLuetut();
        k->sukupolvi = sukupolvi;
    }
    Lukuvalimuisti &m = lukuvalimuisti();
    m.rivit.remove(QStringLiteral("0") + polku);
    m.rivit.remove(QStringLiteral("1") + polku);
    // The callers choose the keys of these values, so it cannot be told here which came from this
    // file; all of them go, while the lines of other files stay.
    m.arvot.clear();
    ++m.sukupolvi;
}

void asetaMuistiinPerustieto(const QString &avain, std::optional<QString> arvo)
{
    // No value takes the setting away and lets the file answer again; an empty string is a value
    // too and makes Perustieto answer empty.
    if (arvo)
        muistissaOlevat().insert(avain, *arvo);
    else
        muistissaOlevat().remove(avain);
}

QString Perustieto(const QString &avain)
{
    using namespace VareZevYht2;
    // A value set in memory wins before the caches and the file are looked at, so it also answers
    // when the company has no settings file.
    if (!muistissaOlevat().isEmpty())
        if (const auto kohta = muistissaOlevat().constFind(avain); kohta != muistissaOlevat().constEnd())
            return *kohta;
    // Part of what both caches compare, so a value of one company does not answer for another when
    // the folder changes while a cache lives.
    const QString kansio = QmvAloitus::gTyoHakemisto;
    // The key of AsetustenLukuvalimuisti, built only while one lives.
    const auto muistiavain = [&] { return QStringLiteral("perus.oma\n") + kansio + u'\n' + avain; };
    if (valimuistinSukupolvi() != 0)
        if (auto arvo = valimuistinArvo(muistiavain()))
            return *arvo;
    if (auto arvo = kerranLuettu(&KerranLuetut::perus, avain))
        return *arvo;
    return trap({5004, kModuuli, QStringLiteral("Perustieto")}, {}, QString(), [&] {
        QString polku = loydettyKerran(&KerranLuetut::perus, kansio, perustiedostonPolku);
        // A file whose lines are kept was there when it was read.
        if (!asetustiedostoValimuistissa(polku) && !onTiedostoKerran(polku)) {
            LuoOletusPerustiedot();
            // Looked for again, because the file may have come into being only in the call above.
            polku = loydettyKerran(&KerranLuetut::perus, kansio, perustiedostonPolku);
        }
        const QString alku = avain + kErotin;
        QString tulos;
        // An empty value does not end the search: with "PUH1 = " and further down "PUH1 = 123" the
        // answer is "123". Perustieto2 differs and stops at the first line with the key, even an
        // empty one.
        for (const QString &rivi : rivitKerran(polku)) {
            if (rivi.startsWith(alku))
                tulos = rivi.mid(alku.size());
            if (!tulos.isEmpty())
                break;
        }
        // Corrected before the value is kept, so the caches give the same "1" as the first
        // reading.
        if (onKappalemaaraAvain(avain) && fe_yleisval(tulos) == 0)
            tulos = QStringLiteral("1");
        if (valimuistinSukupolvi() != 0)
            valimuistiin(muistiavain(), tulos);
        // An empty result is kept too, so a key that the file lacks is not searched for again
        // within the scope.
        muistaKerranLuettu(&KerranLuetut::perus, kansio, avain, tulos);
        return tulos;
    });
}

// Unlike Perustieto it takes no values set in memory, and a missing file just gives an empty
// answer, with no offer to create one.
QString Perustieto2(const QString &avain)
{
    using namespace VareZevYht2;
    const QString kansio = QmvAloitus::gTyoHakemisto;
    if (auto arvo = kerranLuettu(&KerranLuetut::perus2, avain))
        return *arvo;
    return trap({5004, kModuuli, QStringLiteral("Perustieto")}, {}, QString(), [&] {
        const QString polku = loydettyKerran(&KerranLuetut::perus2, kansio, perustiedosto2Polku);
        QString tulos;
        if (onTiedostoKerran(polku)) {
            const QString alku = avain + kErotin;
            for (const QString &rivi : rivitKerran(polku))
                if (rivi.startsWith(alku)) {
                    tulos = rivi.mid(alku.size());
                    break;
                }
        }
        muistaKerranLuettu(&KerranLuetut::perus2, kansio, avain, tulos);
        return tulos;
    });
}

void LuoOletusPerustiedot()
{
    using namespace platform::forms;
    VareZevYht2::trap({5001, kModuuli, QStringLiteral("LuoOletusPerustiedot")}, {}, [&] {
        const QString polku = kauttaviivalla(QmvAloitus::gTyoHakemisto) + QStringLiteral("perus.oma");
        // The second button, No, is the default, so a plain Enter does not put the model company's
        // settings in place of a file that may only be out of reach for the moment.
        const int vastaus = MsgBox(QStringLiteral("Laskuttajan perustiedot puuttuvat. Asetetaanko tilalle "
                                                  "Malliyrityksen oletusperustiedot?"),
                                   vbYesNo + vbDefaultButton2, QStringLiteral("Verkkovirhe tai muu häiriö"));
        if (vastaus == vbYes) {
            kirjoitaPerustiedot(polku, oletusPerustiedot(QmvAloitus::gTyoHakemisto));
            return;
        }
        // The refusal also leaves a file behind, an empty one, so that the next question to
        // Perustieto finds it and does not ask the user again.
        platform::text::writeFileAtomic(polku, QByteArray());
        MsgBox(QStringLiteral("Jätettiin perustiedot tyhjiksi.\n"
                              "Ohjelma antaa nyt muutaman pulmailmoituksen puuttuvien kortistomääritysten vuoksi.\n"
                              "Käy syöttämässä yrityksen perustiedot uudelleen valitsemalla Määritä|Perustiedot,\n"
                              "niin pulmailmoituksia ei jatkossa enää tule."));
    });
}

QList<Perusrivi> oletusPerustiedot(const QString &yrityskansio)
{
    QList<Perusrivi> r;
    // The identity keys are written with empty values, so the file has a line for each of them
    // from the start.
    for (const QString &avain : tunnistetiedot())
        r.append({avain, QString()});
    lisaa(r, "TILISIIRTO", QStringLiteral("vainIBANjaBIC"));
    lisaa(r, "ALVREK");
    lisaa(r, "LY-TUNNUS");
    lisaa(r, "KAUPPAREK");
    r += kortistojenJaSovitustenPolut(yrityskansio);
    lisaaTulostusJaSyottoOletukset(r, {}, QStringLiteral("e"), true);
    lisaa(r, "VIITTEEMMEJÄÄ", QStringLiteral("ei"));
    lisaa(r, "TOIMITUSJÄÄ", QStringLiteral("ei"));
    // "7" is the number of the tray item "7 - oletus" in the basic settings dialog.
    lisaa(r, "LASKULOKEROSTA", QStringLiteral("7"));
    lisaa(r, "KOPIOTLOKEROSTA", QStringLiteral("7"));
    return r;
}

QList<Perusrivi> uudenYrityksenPerustiedot(const QString &yrityskansio, const QHash<QString, QString> &syotetyt)
{
    QList<Perusrivi> r;
    for (const QString &avain : tunnistetiedot())
        r.append({avain, syotetyt.value(avain)});
    for (const char *avain : {"ALVREK", "LY-TUNNUS", "KAUPPAREK", "RAHAYKSIKKÖ"})
        lisaa(r, avain, syotetyt.value(QString::fromUtf8(avain)));
    r += kortistojenJaSovitustenPolut(yrityskansio);
    // Only the exact text "EURO" gives the rounding "e"; another currency, or none entered, gives
    // "10".
    const bool euro = syotetyt.value(QStringLiteral("RAHAYKSIKKÖ")) == QStringLiteral("EURO");
    lisaaTulostusJaSyottoOletukset(r, syotetyt, euro ? QStringLiteral("e") : QStringLiteral("10"), false);
    lisaa(r, "TILISIIRTO", QStringLiteral("vainIBANjaBIC"));
    return r;
}

const QStringList &perustietodialoginAvaimet()
{
    // Built once, at the first call. The order is the order of the lines in the file the dialog
    // saves, with the loops giving PANKKI1 to PANKKI4 first and Nimilyh1 to Nimilyh4 last.
    static const QStringList avaimet = [] {
        QStringList a;
        const auto lisaaAvaimet = [&a](std::initializer_list<const char *> nimet) {
            for (const char *nimi : nimet)
                a.append(QString::fromUtf8(nimi));
        };
        lisaaAvaimet({"NIMI", "NIMIYRLU", "OSOITE", "PAIKKA", "PUH1", "PUH2"});
        for (const char *alku : {"PANKKI", "IBAN", "BIC", "Nimilyh"})
            for (int n = 1; n <= 4; ++n)
                a.append(QString::fromUtf8(alku) + QString::number(n));
        lisaaAvaimet({"NIMILYHENNEKÄYTÖSSÄ", "ALVREK", "LY-TUNNUS", "KAUPPAREK", "RAHAYKSIKKÖ", "ASIAKKAAT",
                      "TUOTTEET", "LOMAKESOVITUS", "KUITTISOVITUS", "TILAUSSOVITUS", "LÄHETESOVITUS",
                      "TULOSTEITAKPL", "KUITTEJAKPL", "TILAUKSIAKPL", "LÄHETTEITÄKPL", "KOPIOIDENLKMMERKISSÄ",
                      "YLÄOSANTEKSTI1", "YLÄOSANTEKSTI2", "LASKUTEKSTI", "HYVITYSLASKUTEKSTI", "KUITTITEKSTI",
                      "ALVTEKSTI", "VÄLISUMMATEKSTI", "ALENNUSTEKSTI", "ALENNETTUTEKSTI", "PYÖRISTYSTEKSTI",
                      "LOPPUSUMMATEKSTI", "LOPPUPANKKISIIRROT", "LASKUNNUMEROPOIKKEUKSET",
                      "VIITENUMERONMUODOSTUS", "VIITENUMEROKÄYTÖSSÄ", "HUOMAUTUSAIKA", "VIIVEKORKO",
                      "HINNOITTELUTAPA", "VIITEMUOTO", "OLETUSYKSIKKÖKOODI", "OLETUSALVKOODI", "PENNINPYÖRISTYS",
                      "KUITINPYÖRISTYS", "VIITTEEMMEJÄÄ", "TOIMITUSJÄÄ", "TILISIIRTO", "LASKULOKEROSTA",
                      "KOPIOTLOKEROSTA"});
        return a;
    }();
    return avaimet;
}

QList<Perusrivi> perustietodialoginPerustiedot(const QHash<QString, QString> &arvot)
{
    QList<Perusrivi> r;
    // Only the listed keys are taken, so a dialog value whose key is missing from
    // perustietodialoginAvaimet is not saved. A listed key without a value gets an empty line.
    for (const QString &avain : perustietodialoginAvaimet())
        r.append({avain, arvot.value(avain)});
    return r;
}

// Writes the file whole from `rivit`, so a line of the old file that is not in the list is gone
// afterwards.
void kirjoitaPerustiedot(const QString &polku, const QList<Perusrivi> &rivit)
{
    QStringList tekstit;
    tekstit.reserve(rivit.size());
    for (const Perusrivi &rivi : rivit)
        tekstit.append(rivi.avain + kErotin + rivi.arvo);
    const QString kohde = VareZevYht2::foundPath(polku);
    // The found path is forgotten, not `polku` as given, because the readers keep the lines under
    // the path that foundPath gives; a different spelling would leave the old lines in the cache.
    unohdaAsetustiedosto(kohde);
    platform::text::writeLines(kohde, tekstit);
}

}  // namespace LsPerustiedot
