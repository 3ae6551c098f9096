/*
 * Decodes CSV bytes to text and splits the text into records and fields, with quoted fields that
 * may hold separators and line breaks. jaaTietue does the splitting for both users: CsvLukija
 * walks a whole text record by record and throws on a bad one, while fe_CsvKentta picks one field
 * from a single line and tolerates an open quote. Position and line number advance together
 * through references, so that errors can name the line where a record began.
 */
#include "report_engine/csv_fields.h"

#include "platform/text/codepages.h"

#include <QStringDecoder>

namespace VareZevYhteinen {

namespace {

constexpr QChar kLainaus = u'"';

// A CR alone is not a line end and stays in the value. The index must be inside the text.
bool onRivinLoppu(const QString &t, qsizetype i)
{
    return t.at(i) == u'\n' || (t.at(i) == u'\r' && i + 1 < t.size() && t.at(i + 1) == u'\n');
}

// Moves past a line end at i; counts the line.
qsizetype rivinLopunYli(const QString &t, qsizetype i, int &rivi)
{
    ++rivi;
    // Relies on onRivinLoppu having accepted i, so a CR here is surely followed by LF and both are
    // passed.
    return t.at(i) == u'\r' ? i + 2 : i + 1;
}

// The end of a blank line (only blanks) that begins at i, or -1 when the line is not blank.
qsizetype tyhjanRivinLoppu(const QString &t, qsizetype i)
{
    // Only spaces are skipped; a tab may be the separator, and a line of tabs is then a record of
    // empty fields.
    while (i < t.size() && t.at(i) == u' ')
        ++i;
    if (i == t.size())
        return i;
    return onRivinLoppu(t, i) ? i : -1;
}

// Splits one record that begins at `i` into `kentat`, leaving `i` after its line end and `rivi`
// on the line after it. `sallittuAuki`: a quote left open runs to the end of the text instead of
// failing.
enum class Jako { Valmis, LiianPitka, AvoinLainaus };

// Reads field by field until a line end or the end of the text. On failure, i and rivi stay where
// reading stopped and kentat keeps the fields finished so far.
Jako jaaTietue(const QString &t, QChar erotin, bool sallittuAuki, qsizetype &i, int &rivi, QStringList &kentat)
{
    const qsizetype alku = i;
    const qsizetype n = t.size();
    // The limit is counted from the start of the record and checked inside quotes too, so a
    // forgotten quote can't gather the rest of a large file into one field.
    const qsizetype raja = alku + CsvLukija::kSuurinTietue;
    while (true) {
        QString kentta;
        // A quote opens a quoted field only as its first character; later in a plain field it is
        // ordinary text.
        if (i < n && t.at(i) == kLainaus) {
            ++i;
            bool suljettu = false;
            while (i < n) {
                if (i > raja)
                    return Jako::LiianPitka;
                const QChar c = t.at(i);
                if (c == kLainaus) {
                    if (i + 1 < n && t.at(i + 1) == kLainaus) {
                        kentta += kLainaus;
                        i += 2;
                        continue;
                    }
                    // A quote closes the field only before a separator, a line end or the end of
                    // the text. In "5" putki"; the quote after 5 is followed by a blank and is
                    // kept, so the value is 5" putki.
                    if (i + 1 == n || t.at(i + 1) == erotin || onRivinLoppu(t, i + 1)) {
                        ++i;
                        suljettu = true;
                        break;
                    }
                }
                // Line breaks inside quotes belong to the value but still count as lines, which
                // keeps later line numbers right.
                if (c == u'\n')
                    ++rivi;
                kentta += c;
                ++i;
            }
            if (!suljettu && !sallittuAuki)
                return Jako::AvoinLainaus;
        } else {
            const qsizetype kentanAlku = i;
            while (i < n && t.at(i) != erotin && !onRivinLoppu(t, i))
                ++i;
            if (i > raja)
                return Jako::LiianPitka;
            kentta = t.mid(kentanAlku, i - kentanAlku);
        }
        kentat << kentta;
        if (i < n && t.at(i) == erotin) {
            ++i;
            // A separator after the last field (as the program's own CSV ends its lines) opens no field.
            if (i < n && !onRivinLoppu(t, i))
                continue;
        }
        break;
    }
    if (i > raja)
        return Jako::LiianPitka;
    if (i < n)
        i = rivinLopunYli(t, i, rivi);
    return Jako::Valmis;
}

}  // namespace

// Anything not recognised, an empty choice included, means the semicolon.
QChar csvErotin(const QString &valinta)
{
    if (valinta.startsWith(QLatin1String("sarkain")))
        return u'\t';
    if (valinta == QLatin1String(","))
        return u',';
    return u';';
}

// Tries the surest sign first: a byte order mark, then error-free UTF-8, and last the ANSI code
// page. An ä stored as the single byte E4 before an ASCII letter is not valid UTF-8, so such text
// falls through to ANSI.
QString csvTekstiksi(const QByteArray &tavut)
{
    if (tavut.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(tavut.mid(3));
    bool ascii = true;
    for (char c : tavut)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        // Stateless makes a character cut off at the end count as an error instead of being held
        // over for a next call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString teksti = utf8.decode(tavut);
        if (!utf8.hasError())
            return teksti;
    }
    return platform::text::decode(tavut, platform::text::Codec::Ansi);
}

QString fe_CsvKentta(const QString &rivi, int n, const QString &erotin)
{
    if (n <= 0 || rivi.isEmpty())
        return {};
    qsizetype i = 0;
    int rivinumero = 1;
    QStringList kentat;
    // Only the first record is read, and the result is not looked at: field n is returned if it
    // was reached, otherwise an empty string. Fields are numbered from 1.
    jaaTietue(rivi, csvErotin(erotin), true, i, rivinumero, kentat);
    return n <= kentat.size() ? kentat.at(n - 1) : QString();
}

CsvLukija::CsvLukija(QString teksti, QChar erotin) : m_teksti(std::move(teksti)), m_erotin(erotin) {}

bool CsvLukija::seuraava(CsvTietue &tietue)
{
    const qsizetype n = m_teksti.size();
    // Blank lines are passed one at a time so that each is counted; a last one without a line end
    // takes the position to the end of the text.
    while (m_kohta < n) {
        const qsizetype tyhja = tyhjanRivinLoppu(m_teksti, m_kohta);
        if (tyhja < 0)
            break;
        m_kohta = tyhja < n ? rivinLopunYli(m_teksti, tyhja, m_rivi) : n;
    }
    if (m_kohta >= n)
        return false;
    // Taken before jaaTietue moves m_rivi on, since a quoted record can span several lines and the
    // messages name its first.
    tietue.rivi = m_rivi;
    tietue.kentat.clear();
    switch (jaaTietue(m_teksti, m_erotin, false, m_kohta, m_rivi, tietue.kentat)) {
    case Jako::Valmis:
        return true;
    case Jako::LiianPitka:
        throw CsvLukuvirhe{tietue.rivi, QStringLiteral("Rivillä %1 alkava tietue on yli 1 Mt:n pituinen.").arg(tietue.rivi)};
    case Jako::AvoinLainaus:
        break;
    }
    throw CsvLukuvirhe{tietue.rivi,
                       QStringLiteral("Rivillä %1 alkava lainausmerkki jää sulkematta tiedoston loppuun asti.").arg(tietue.rivi)};
}

QList<CsvTietue> csvTietueet(const QString &teksti, QChar erotin)
{
    QList<CsvTietue> tietueet;
    CsvLukija lukija(teksti, erotin);
    CsvTietue tietue;
    // An error in any record passes out of here, so the caller gets either all the records or
    // none.
    while (lukija.seuraava(tietue))
        tietueet << tietue;
    return tietueet;
}

}  // namespace VareZevYhteinen
