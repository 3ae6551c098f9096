/*
 * Converts between the line-based DOS card files and register rows, in both directions. Reading
 * splits the file into decoded lines, checks that they make whole cards, and turns each card into
 * a list of field position and value pairs for the caller to store. Customer cards use a fixed
 * layout, product cards a map with one entry per register field. Writing goes through one card
 * writer, which collects a line, encodes it and notes the fields it had to change. Import and
 * export depend on the same character positions, so a change of layout on one side must be made on
 * the other too.
 */
#include "registers/dos_register_files.h"

#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "documents/document/entry_rounding.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>

namespace KoTiedosto {

namespace {

// Product lines are cut to this many characters both when read and when written.
constexpr int kTuoterivinLeveys = 255;
// The message lists at most this many changed cards and gives the rest as a number.
constexpr int kNayttoMuutetuista = 15;

// Finds a field's position from 0 without regard to letter case, or -1 when the register lacks it.
// Callers skip a field at -1 instead of failing.
int kentanSijainti(const platform::dao::FieldDefs &kentat, const QString &nimi)
{
    for (int i = 0; i < kentat.Count(); ++i)
        if (kentat[i].name.compare(nimi, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool dosTekstikentta(platform::dao::DataType t)
{
    return t == platform::dao::dbText || t == platform::dao::dbMemo;
}

// For these types a blank product value still gives a number. Types that are neither text nor
// listed here get their trimmed text, and nothing when blank.
bool dosLukukentta(platform::dao::DataType t)
{
    using namespace platform::dao;
    return t == dbByte || t == dbInteger || t == dbLong || t == dbSingle || t == dbDouble || t == dbCurrency;
}

QString kentanKokoon(const platform::dao::Field &f, const QString &teksti)
{
    // Only a text field with a known size is cut; memo fields and numbers' texts pass whole.
    return f.type == platform::dao::dbText && f.size > 0 ? teksti.left(f.size) : teksti;
}

// The file's lines: bytes in cp850, a line ended by LF with or without CR before it; a last DOS
// end-of-file byte is no line.
QStringList dosTiedostonRivit(const QString &polku)
{
    QByteArray tavut = platform::text::readBytes(polku);
    // The end byte has to go before the split, or it would stand as a last line of its own. "A",
    // CR LF, "B", CR LF and 1A thus give two lines.
    if (tavut.endsWith('\x1a'))
        tavut.chop(1);
    QList<QByteArray> osat = tavut.split('\n');
    // A file ending in LF splits into one empty part too many, which is dropped. Just one is
    // removed: further blank lines stay and are judged by kokonaisetKortit. An empty file gives no
    // lines.
    if (!osat.isEmpty() && osat.last().isEmpty())
        osat.removeLast();
    QStringList rivit;
    rivit.reserve(osat.size());
    for (QByteArray &osa : osat) {
        if (osa.endsWith('\r'))
            osa.chop(1);
        rivit << platform::text::decode(osa, platform::text::Codec::Oem);
    }
    return rivit;
}

// The number of whole cards; a card that the file ends inside of stops the import, unless all
// its lines are blank (empty lines at the end of the file).
int kokonaisetKortit(const QStringList &rivit, int rivejaKortissa)
{
    // For example, 13 lines of six-line cards give 2 whole cards and 1 line over. Only that last
    // line, index 12, is checked: if it is blank the result is 2, otherwise the error names card
    // 3.
    const int kortteja = int(rivit.size()) / rivejaKortissa;
    const int kesken = int(rivit.size()) % rivejaKortissa;
    for (int i = int(rivit.size()) - kesken; i < rivit.size(); ++i) {
        if (!rivit.at(i).trimmed().isEmpty())
            throw Kortistotuontivirhe{kortteja + 1, QString(),
                                     QStringLiteral("tiedosto loppuu kesken kortin (kortissa on %1 riviä, tiedoston "
                                                    "viimeiset %2 riviä jäävät vajaaksi kortiksi).")
                                         .arg(rivejaKortissa)
                                         .arg(kesken)};
    }
    return kortteja;
}

// A value written into a line of the file: line breaks and other control characters become blanks,
// a character the DOS code page lacks "?", and the text is cut to the width; `muutettu` tells.
QString dosArvo(const QString &arvo, int leveys, bool &muutettu)
{
    QString t = arvo;
    // A line break left inside a value would add a line to the card and shift every later card
    // when the file is read by line count.
    for (QChar &c : t) {
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029)) {
            c = u' ';
            muutettu = true;
        }
    }
    // This only raises the flag. The character itself stays in the text until rivinLoppu encodes
    // the line.
    if (platform::text::firstUnencodable(t, platform::text::Codec::Oem) >= 0)
        muutettu = true;
    // After this the text is never longer than the width, which keeps the padding counts in vasen
    // and oikea from going negative.
    if (t.size() > leveys) {
        t.truncate(leveys);
        muutettu = true;
    }
    return t;
}

QString dosKentanArvo(const platform::dao::Recordset &rs, const QString &nimi)
{
    // A field missing from the rows gives an empty text, so its line or place is still written and
    // the card keeps its shape.
    if (!rs.Fields.Exists(nimi))
        return {};
    return VareZevYht2::arvonTeksti(rs.Fields[nimi].Value());
}

// Builds the file one card at a time: each card's values placed, and the card named once when
// something in it had to change.
class DosKirjoittaja {
public:
    // The writer keeps a reference to the recordset and reads its current row. kirjoitaKortit
    // moves the cursor, and the recordset must outlive the writer.
    explicit DosKirjoittaja(platform::dao::Recordset &rivit) : m_rivit(rivit) {}

    // Left in `leveys` (padded when `tayta`), or right in it.
    void vasen(const QString &nimi, int leveys, bool tayta = true)
    {
        const QString t = arvo(nimi, leveys);
        m_rivi += t;
        if (tayta)
            m_rivi += QString(leveys - t.size(), u' ');
    }
    void oikea(const QString &nimi, int leveys)
    {
        const QString t = arvo(nimi, leveys);
        m_rivi += QString(leveys - t.size(), u' ') + t;
    }
    void rivinLoppu()
    {
        // Lines are encoded as they are completed, so values reach the file only through this
        // call; text left in m_rivi without it would be lost.
        platform::text::appendEncoded(m_tiedosto.tavut, m_rivi, platform::text::Codec::Oem);
        m_tiedosto.tavut += "\r\n";
        m_rivi.clear();
    }
    void kortinLoppu(const QString &tunniste)
    {
        // The count is raised first, so the cards in the message are numbered from 1 in the order
        // of writing.
        ++m_tiedosto.kortteja;
        // The identifier and the field list are put in by one arg call, so a "%3" inside a card's
        // name is not taken for a place to fill.
        if (!m_kortinMuutokset.isEmpty())
            m_tiedosto.muutetut << QStringLiteral("Kortti %1 (%2): %3")
                                       .arg(m_tiedosto.kortteja)
                                       .arg(tunniste, m_kortinMuutokset.join(QStringLiteral(", ")));
        // Without the clearing, the next card would be reported with this card's changes.
        m_kortinMuutokset.clear();
    }
    // Moves the result out, so it is called once, after the last card.
    DosTiedosto tulos() { return std::move(m_tiedosto); }

private:
    QString arvo(const QString &nimi, int leveys)
    {
        bool muutettu = false;
        const QString t = dosArvo(dosKentanArvo(m_rivit, nimi), leveys, muutettu);
        // The field's name is noted, not its value; kortinLoppu joins the names into the card's
        // text.
        if (muutettu)
            m_kortinMuutokset << nimi;
        return t;
    }

    platform::dao::Recordset &m_rivit;
    DosTiedosto m_tiedosto;
    QString m_rivi;
    QStringList m_kortinMuutokset;
};

// Runs `kortti` once per row, with the recordset standing on that row. The callback writes the
// card's lines and ends with kortinLoppu.
template <class F>
DosTiedosto kirjoitaKortit(platform::dao::Recordset &rivit, F &&kortti)
{
    DosKirjoittaja k(rivit);
    // MoveFirst needs a row to go to, so a closed or empty recordset skips the loop and gives an
    // empty file with 0 cards.
    if (rivit.isOpen() && !(rivit.Bof() && rivit.Eof())) {
        for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext())
            kortti(k);
    }
    return k.tulos();
}

}  // namespace

int dosRivejaKortissa(const QString &polku)
{
    // The name alone decides: anything but "kt2" after the last dot is read as six lines per card.
    return QFileInfo(polku).suffix().compare(QLatin1String("kt2"), Qt::CaseInsensitive) == 0 ? 12 : 6;
}

QList<Tuontitietue> dosAsiakkaat(const QString &polku, const platform::dao::FieldDefs &kentat)
{
    const int rivejaKortissa = dosRivejaKortissa(polku);
    const QStringList rivit = dosTiedostonRivit(polku);
    const int kortteja = kokonaisetKortit(rivit, rivejaKortissa);

    // Lines 1-5 and 7-9 by their widths (lines 7-9 as wide as their fields).
    struct Tekstirivi {
        int rivi;
        const char *kentta;
        int leveys;
    };
    static const Tekstirivi kTekstirivit[] = {{1, "Nimi", 30},           {2, "Lisänimi", 30},        {3, "Osoite", 30},
                                              {4, "Paikka", 30},         {5, "Puhelin", 20},         {7, "Laskutusosoite", 0},
                                              {8, "Toimitusosoite", 0}, {9, "Koodirivi", 0}};
    const int numero = kentanSijainti(kentat, QStringLiteral("Numero"));
    const int maksuehto = kentanSijainti(kentat, QStringLiteral("Maksuehto"));
    const int alennus = kentanSijainti(kentat, QStringLiteral("Alennus"));

    QList<Tuontitietue> tietueet;
    tietueet.reserve(kortteja);
    for (int k = 0; k < kortteja; ++k) {
        const auto rivi = [&](int n) -> const QString & { return rivit.at(k * rivejaKortissa + n - 1); };
        Tuontitietue t;
        for (const Tekstirivi &r : kTekstirivit) {
            if (r.rivi > rivejaKortissa)
                continue;
            const int sijainti = kentanSijainti(kentat, QString::fromUtf8(r.kentta));
            if (sijainti < 0)
                continue;
            const platform::dao::Field f = kentat[sijainti];
            const QString teksti = r.leveys > 0 ? rivi(r.rivi).left(r.leveys) : rivi(r.rivi);
            t.append({sijainti, kentanKokoon(f, VareZevYht2::ilmanLoppuvalilyonteja(teksti))});
        }
        // The line "57  2 5" gives number "57", term "2" and discount 5. A shorter line gives
        // empty texts for the parts it lacks, as mid does not fail past the end.
        const QString kuudes = rivi(6).left(7);
        if (numero >= 0)
            t.append({numero, kentanKokoon(kentat[numero], VareZevYht2::ilmanReunavalilyonteja(kuudes.mid(0, 4)))});
        if (maksuehto >= 0)
            t.append({maksuehto, kentanKokoon(kentat[maksuehto], VareZevYht2::ilmanReunavalilyonteja(kuudes.mid(4, 1)))});
        if (alennus >= 0)
            t.append({alennus, VareZevYht2::lueLuku(kuudes.mid(5, 2))});
        tietueet << t;
    }
    return tietueet;
}

QList<DosKentta> dosTuotteidenOletuskartta(int kenttia)
{
    QList<DosKentta> kartta(kenttia);
    const struct {
        int sijainti;  // from 1
        DosKentta mista;
    } oletukset[] = {{1, {1, 0, 0}},  {3, {3, 0, 0}},  {5, {2, 1, 3}},  {10, {2, 4, 2}},
                     {7, {6, 0, 0}},  {12, {4, 0, 0}}, {13, {5, 0, 0}}, {25, {2, 6, 4}}};
    // Defaults beyond the table's last field are passed over. With 20 fields the entry for field
    // 25 is left out and the others are placed.
    for (const auto &o : oletukset)
        if (o.sijainti <= kenttia)
            kartta[o.sijainti - 1] = o.mista;
    return kartta;
}

QList<Tuontitietue> dosTuotteet(const QString &polku, const platform::dao::FieldDefs &kentat,
                                const QList<DosKentta> &kartta)
{
    const int rivejaKortissa = dosRivejaKortissa(polku);
    // The shorter of the two lists sets the limit, so neither is indexed past its end. Fields
    // without a map entry are not imported.
    const int kenttia = std::min(kentat.Count(), int(kartta.size()));
    for (int i = 0; i < kenttia; ++i) {
        const DosKentta &m = kartta.at(i);
        if (m.rivi < 0 || m.rivi > rivejaKortissa)
            throw Kortistotuontivirhe{0, kentat[i].name,
                                     QStringLiteral("DOS-kentäksi voi valita rivin 1–%1 (tai 0, kun kenttää ei tuoda); "
                                                    "valittuna on %2.")
                                         .arg(rivejaKortissa)
                                         .arg(m.rivi)};
        if (m.rivi > 0 && (m.alkaen < 0 || m.merkkia < 0))
            throw Kortistotuontivirhe{0, kentat[i].name,
                                     QStringLiteral("alkukohta ja merkkien määrä eivät voi olla negatiivisia.")};
    }
    const QStringList rivit = dosTiedostonRivit(polku);
    const int kortteja = kokonaisetKortit(rivit, rivejaKortissa);
    QList<Tuontitietue> tietueet;
    tietueet.reserve(kortteja);
    for (int k = 0; k < kortteja; ++k) {
        Tuontitietue t;
        for (int i = 0; i < kenttia; ++i) {
            const DosKentta &m = kartta.at(i);
            // The field is left out of the record altogether, which differs from giving it an
            // empty text or 0.
            if (m.rivi == 0)
                continue;
            const QString rivi = rivit.at(k * rivejaKortissa + m.rivi - 1).left(kTuoterivinLeveys);
            // Positions count from 1 and mid from 0. With start 4 and count 2, "kg  13000" gives "
            // 1". If either is 0, the whole line is taken.
            const QString v = m.alkaen != 0 && m.merkkia != 0 ? rivi.mid(m.alkaen - 1, m.merkkia) : rivi;
            const platform::dao::Field f = kentat[i];
            // The order of the branches matters: ALVkoodi must come before the general number
            // branch, where a blank would be stored as 0 instead of being left out.
            if (dosTekstikentta(f.type))
                t.append({i, kentanKokoon(f, VareZevYht2::ilmanLoppuvalilyonteja(v))});
            else if (f.name.compare(QLatin1String("ALVkoodi"), Qt::CaseInsensitive) == 0) {
                if (!v.trimmed().isEmpty())
                    t.append({i, LsGlobaalit::yleisVal(v)});
            } else if (dosLukukentta(f.type))
                t.append({i, LsGlobaalit::yleisVal(v)});
            else if (!v.trimmed().isEmpty())
                t.append({i, v.trimmed()});
        }
        tietueet << t;
    }
    return tietueet;
}

DosTiedosto dosAsiakastiedosto(platform::dao::Recordset &rivit)
{
    return kirjoitaKortit(rivit, [&](DosKirjoittaja &k) {
        k.vasen(QStringLiteral("Nimi"), 30);
        k.rivinLoppu();
        k.vasen(QStringLiteral("Lisänimi"), 30);
        k.rivinLoppu();
        k.vasen(QStringLiteral("Osoite"), 30);
        k.rivinLoppu();
        k.vasen(QStringLiteral("Paikka"), 30);
        k.rivinLoppu();
        k.vasen(QStringLiteral("Puhelin"), 20);
        k.rivinLoppu();
        // The three parts fill exactly seven characters. Number 57, term 2 and discount 5 give "57
        // 2 5", and the padding is what keeps the term at character 5.
        k.vasen(QStringLiteral("Numero"), 4);
        k.vasen(QStringLiteral("Maksuehto"), 1);
        k.oikea(QStringLiteral("Alennus"), 2);
        k.rivinLoppu();
        k.kortinLoppu(dosKentanArvo(rivit, QStringLiteral("Nimi")));
    });
}

DosTiedosto dosTuotetiedosto(platform::dao::Recordset &rivit)
{
    return kirjoitaKortit(rivit, [&](DosKirjoittaja &k) {
        // Product lines that hold a single value are not padded, so their length is that of the
        // value.
        k.vasen(QStringLiteral("Tuotenumero"), kTuoterivinLeveys, false);
        k.rivinLoppu();
        // Unit "kg", code 1 and account 3000 give "kg  13000": characters 1-3, 4-5 and 6-9, as in
        // the starting map. The last part needs no padding because nothing follows it.
        k.vasen(QStringLiteral("Yksikkö"), 3);
        k.oikea(QStringLiteral("ALVkoodi"), 2);
        k.vasen(QStringLiteral("Tiliöintikoodi"), 4, false);
        k.rivinLoppu();
        k.vasen(QStringLiteral("Nimike"), kTuoterivinLeveys, false);
        k.rivinLoppu();
        k.vasen(QStringLiteral("Myyty kpl"), kTuoterivinLeveys, false);
        k.rivinLoppu();
        k.vasen(QStringLiteral("Myyty mk"), kTuoterivinLeveys, false);
        k.rivinLoppu();
        k.vasen(QStringLiteral("Myyntihinta"), kTuoterivinLeveys, false);
        k.rivinLoppu();
        k.kortinLoppu(dosKentanArvo(rivit, QStringLiteral("Tuotenumero")));
    });
}

QString dosMuutetutViesti(const QStringList &muutetut)
{
    if (muutetut.isEmpty())
        return {};
    QString viesti = QStringLiteral("Kaikki tiedot eivät mahtuneet DOS-kortistoon sellaisinaan. Näiden korttien "
                                    "tiedot katkaistiin kentän pituuteen tai niistä poistettiin rivinvaihdot tai "
                                    "merkit, joita DOS-merkistössä ei ole:\n");
    viesti += muutetut.mid(0, kNayttoMuutetuista).join(u'\n');
    // With 18 changed cards, 15 are listed and the closing line says 3 more; with exactly 15 there
    // is no such line.
    if (muutetut.size() > kNayttoMuutetuista)
        viesti += QStringLiteral("\n... ja %1 muuta korttia.").arg(muutetut.size() - kNayttoMuutetuista);
    return viesti;
}

}  // namespace KoTiedosto
