/*
 * Turns the bytes of an import file into documents and a list of faulty lines. lueTuontitiedosto
 * splits the bytes, recognises the version from the first two lines, decodes the rest and hands
 * the lines to Lukija, which walks them with one cursor and cuts blocks of fixed length. The
 * format is positional, so one missing line shifts everything after it; the checks on number lines
 * are there to reveal that. Faults from decoding and from reading go into one list, and reading
 * continues past them unless a block is cut short.
 */
#include "orders/text_import_file.h"

#include "foundation/dates.h"
#include "foundation/numbers_money.h"
#include "platform/text/codepages.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace Tekstituonti {

namespace {

constexpr int kVirheitaIlmoituksessa = 20;

struct Versiorivi {
    const char *teksti;  // lower case, UTF-8
    Laji laji;
    Versio versio;
    bool utf8;
};

// The texts must be in lower case, since tunnistaVersio lowers the file's line and then compares
// it whole. Invoice versions 1.5 and 1.6 have the line layouts of 1.3 and 1.4 but are read as
// UTF-8.
const Versiorivi kVersiot[] = {
    {"versio 1.2", Laji::Lasku, Versio::V12, false},
    {"versio 1.3", Laji::Lasku, Versio::V13, false},
    {"versio 1.4", Laji::Lasku, Versio::V14, false},
    {"versio 1.5", Laji::Lasku, Versio::V13, true},
    {"versio 1.6", Laji::Lasku, Versio::V14, true},
    {"tilaus versio 1.1", Laji::Tilaus, Versio::V11, false},
    {"tilaus versio 1.2", Laji::Tilaus, Versio::V12, false},
    {"tilaus versio 1.3", Laji::Tilaus, Versio::V13, false},
    {"tilaus versio 1.4", Laji::Tilaus, Versio::V14, false},
    {"lähete versio 1.1", Laji::Lahete, Versio::V11, false},
    {"lähete versio 1.2", Laji::Lahete, Versio::V12, false},
    {"lähete versio 1.3", Laji::Lahete, Versio::V13, false},
    {"lähete versio 1.4", Laji::Lahete, Versio::V14, false},
};

const Versiorivi *tunnistaVersio(const QString &rivi1, Laji laji)
{
    const QString pienin = rivi1.toLower();
    for (const Versiorivi &v : kVersiot)
        if (v.laji == laji && pienin == QString::fromUtf8(v.teksti))
            return &v;
    return nullptr;
}

// Lines end in CR LF or a lone LF; the break after the last line makes no empty line of its own.
QList<QByteArray> rivitTavuina(const QByteArray &tavut)
{
    QList<QByteArray> rivit;
    // "a\r\n\nb\n" gives the three lines "a", "" and "b": the empty line in the middle counts,
    // because the reader goes by position. Splitting before decoding is sound in UTF-8 too, where
    // a line feed byte never occurs inside a longer character.
    qsizetype alku = 0;
    while (alku < tavut.size()) {
        qsizetype loppu = tavut.indexOf('\n', alku);
        if (loppu < 0)
            loppu = tavut.size();
        QByteArray rivi = tavut.mid(alku, loppu - alku);
        if (rivi.endsWith('\r'))
            rivi.chop(1);
        rivit.append(rivi);
        alku = loppu + 1;
    }
    return rivit;
}

// The bytes Windows-1252 leaves undefined, as the code-page layer hands them back.
bool onAnsiAukko(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
}

// Empty, or a number the lenient parser reads: blanks, a sign, digits with "," and "." anywhere,
// and a currency suffix.
bool onLukurivi(const QString &rivi)
{
    static const QRegularExpression luku(QStringLiteral(
        R"(^[+-]?[0-9.,]*[0-9][0-9.,]*-?(mk|m|e|eur|euro|€|\+)?$)"), QRegularExpression::CaseInsensitiveOption);
    // "1.234,50 €" passes once its blank is removed, and so does "12-". "kpl" or a lone "-" fails,
    // since at least one digit is required.
    QString puhdas = rivi;
    puhdas.remove(QLatin1Char(' '));
    return puhdas.isEmpty() || luku.match(puhdas).hasMatch();
}

bool annettu(const QString &rivi) { return !rivi.isEmpty() && rivi != QLatin1String("."); }

std::optional<QString> annettuPvm(const QString &rivi)
{
    // A date that is missing, "." or unreadable gives none and adds no error; a valid one is kept
    // as it was written.
    if (annettu(rivi) && VareZevYht2::pvmTekstista(rivi).isValid())
        return rivi;
    return std::nullopt;
}

// Reads the lines in order, with m_kohta at the next unread one. Errors go straight into the
// caller's list, which is held by reference and must outlive the reader. Without a version line
// the layout is Versioton.
class Lukija {
public:
    Lukija(QStringList rivit, int ensimmainenNumero, const Versiorivi *versio, bool yTunnukset,
           QList<Virherivi> &virheet)
        : m_rivit(std::move(rivit)), m_numero0(ensimmainenNumero),
          m_versio(versio ? versio->versio : Versio::Versioton), m_yTunnukset(yTunnukset), m_virheet(virheet)
    {
    }

    QList<Asiakirja> lue()
    {
        QList<Asiakirja> asiakirjat;
        // Blank lines at the end of the file do not start a document. Blank lines before further
        // content are not skipped; they are read as the first lines of the next block.
        while (!vainTyhjaaJaljella()) {
            std::optional<Asiakirja> a = asiakirja();
            if (!a)
                break;  // cut short: nothing after it can be read in step
            asiakirjat.append(std::move(*a));
        }
        return asiakirjat;
    }

private:
    bool vainTyhjaaJaljella() const
    {
        for (qsizetype i = m_kohta; i < m_rivit.size(); ++i)
            if (!m_rivit[i].trimmed().isEmpty())
                return false;
        return true;
    }

    int numero(qsizetype indeksi) const { return int(indeksi) + m_numero0; }

    void virhe(qsizetype indeksi, const QString &vika) { m_virheet.append({numero(indeksi), vika}); }

    // The next n lines, or an error naming the line the block began on and what is missing.
    std::optional<QStringList> ota(int n, const QString &lohko)
    {
        const qsizetype jaljella = m_rivit.size() - m_kohta;
        // With one line left of the three reference lines, the message says that 2 are missing.
        // The cursor then goes to the end, as the remainder cannot form a block.
        if (jaljella < n) {
            virhe(m_kohta, QStringLiteral("%1 katkeaa tiedoston loppuun, puuttuu %2 riviä").arg(lohko).arg(n - jaljella));
            m_kohta = m_rivit.size();
            return std::nullopt;
        }
        QStringList rivit = m_rivit.mid(m_kohta, n);
        m_kohta += n;
        return rivit;
    }

    // `alku` is the index of the block's first line, so that the error names the line itself and
    // not the start of the block. A failed check does not stop the reading.
    void tarkistaLuvut(const QStringList &rivit, qsizetype alku, std::initializer_list<int> lukurivit)
    {
        for (int i : lukurivit)
            if (!onLukurivi(rivit[i]))
                virhe(alku + i, QStringLiteral("luvun paikalla \"%1\" (tiedosto on epätahdissa?)").arg(rivit[i]));
    }

    std::optional<Asiakaslohko> asiakas(const QString &nimi)
    {
        // Taken before ota moves the cursor past the block.
        const qsizetype alku = m_kohta;
        auto rivit = ota(kAsiakasrivit + (m_yTunnukset ? 1 : 0), nimi);
        if (!rivit)
            return std::nullopt;
        tarkistaLuvut(*rivit, alku, {7, 8, 9});
        return Asiakaslohko{*rivit};
    }

    std::optional<Asiakirja> asiakirja()
    {
        Asiakirja a;
        a.alkurivi = numero(m_kohta);
        // The two version tests in this method give four layouts: V12 has the three heading lines,
        // V14 the six extra lines, V13 both, and V11 and Versioton neither.
        if (m_versio == Versio::V12 || m_versio == Versio::V13) {
            auto otsikko = ota(3, QStringLiteral("otsikkotiedot"));
            if (!otsikko)
                return std::nullopt;
            if (annettu((*otsikko)[0]))
                a.numero = (*otsikko)[0];
            a.paivamaara = annettuPvm((*otsikko)[1]);
            a.erapaiva = annettuPvm((*otsikko)[2]);
        }
        auto laskutus = asiakas(QStringLiteral("laskutusasiakkaan tiedot"));
        if (!laskutus)
            return std::nullopt;
        auto toimitus = asiakas(QStringLiteral("toimitusasiakkaan tiedot"));
        if (!toimitus)
            return std::nullopt;
        a.laskutus = std::move(*laskutus);
        a.toimitus = std::move(*toimitus);
        auto viitteet = ota(3, QStringLiteral("viiterivit"));
        if (!viitteet)
            return std::nullopt;
        a.viitteemme = (*viitteet)[0];
        a.viitteenne = (*viitteet)[1];
        a.toimitusehto = (*viitteet)[2];
        if (m_versio == Versio::V13 || m_versio == Versio::V14) {
            auto lisat = ota(6, QStringLiteral("lisätietorivit"));
            if (!lisat)
                return std::nullopt;
            // Each line adds one entry, so the list keeps its six positions. A blank line gives no
            // value, while "*" gives an empty text, which lets the user of the list tell the two
            // apart.
            for (const QString &rivi : *lisat) {
                const QString t = rivi.trimmed();
                if (t.isEmpty())
                    a.lisatiedot.append(std::nullopt);
                else
                    a.lisatiedot.append(t == QLatin1String("*") ? QString() : t);
            }
        }
        while (m_kohta < m_rivit.size()) {
            // The end mark is looked for only where a product row would begin, and it must be the
            // whole line: "* " or a "*" inside a row is read as data. The end of the file closes
            // the last document just as well.
            if (m_rivit[m_kohta] == QLatin1String("*")) {
                ++m_kohta;
                break;
            }
            const qsizetype alku = m_kohta;
            auto kentat = ota(kTuoterivinRivit, QStringLiteral("tuoterivi"));
            if (!kentat)
                return std::nullopt;
            tarkistaLuvut(*kentat, alku, {3, 5, 6, 7, 8, 9, 10, 11, 12});
            a.rivit.append(Tuoterivi{*kentat});
        }
        return a;
    }

    QStringList m_rivit;
    int m_numero0;
    Versio m_versio;
    bool m_yTunnukset;
    QList<Virherivi> &m_virheet;
    qsizetype m_kohta = 0;
};

// An empty result means that reading may go on. That happens only for invoices whose first line
// names neither of the other two kinds; orders and delivery notes are not read without a
// recognised version.
QString hylkays(Laji laji, const QString &rivi1)
{
    const QString loppu = QStringLiteral("En tuo aineistoa.");
    switch (laji) {
    case Laji::Lasku:
        if (rivi1.startsWith(QStringLiteral("lähete")))
            return QStringLiteral("Valitsemasi aineisto on läheteaineistoa.\nTuo se valinnalla 'Tuo lähetteet "
                                  "tekstitiedostosta' tai muuta se laskuaineistoksi poistamalla 1. riviltä sana "
                                  "'lähete '.\n")
                   + loppu;
        if (rivi1.startsWith(QStringLiteral("tilaus")))
            return QStringLiteral("Valitsemasi aineisto on tilausaineistoa.\nTuo se valinnalla 'Tuo tilaukset "
                                  "tekstitiedostosta' tai muuta se laskuaineistoksi poistamalla 1. riviltä sana "
                                  "'tilaus '.\n")
                   + loppu;
        return {};
    case Laji::Tilaus:
        return QStringLiteral("Tuotavan tilausaineiston muoto tuntematon.\nSe on joko lasku- tai läheteaineistoa "
                              "tai muuta ei-tilaus-aineistoa.\n")
               + loppu;
    case Laji::Lahete:
        return QStringLiteral("Tuotavan läheteaineiston muoto tuntematon.\nSe on joko lasku- tai tilausaineistoa "
                              "tai muuta ei-lähete-aineistoa.\n")
               + loppu;
    }
    return {};
}

}  // namespace

bool Asiakaslohko::numeroAnnettu() const { return annettu(numero()); }

bool Asiakaslohko::eiAsiakasta() const { return !numeroAnnettu() && !annettu(rivit.value(0)); }

// The third line must be quite empty, so one with a blank in it does not qualify, and the sixth
// must parse to 0.
bool Tuoterivi::haettava() const { return kentat.value(2).isEmpty() && VareZevYht2::fe_yleisval(kentat.value(5)) == 0; }

Tuontitiedosto lueTuontitiedosto(const QByteArray &tavut, Laji laji)
{
    Tuontitiedosto tulos;
    if (tavut.size() > kSuurinTiedosto) {
        tulos.virheet.append({0, QStringLiteral("tiedosto on yli 100 Mt")});
        return tulos;
    }
    QList<QByteArray> raaka = rivitTavuina(tavut);

    // A byte-order mark is skipped before a UTF-8 version line only.
    static const QByteArray kBom("\xEF\xBB\xBF");
    if (!raaka.isEmpty() && raaka[0].startsWith(kBom)) {
        const Versiorivi *v = tunnistaVersio(QString::fromUtf8(raaka[0].mid(kBom.size())), laji);
        if (v && v->utf8)
            raaka[0].remove(0, kBom.size());
    }

    // ANSI decoding suits this line in the UTF-8 versions as well, because their version texts are
    // plain ASCII.
    const QString rivi1 = platform::text::decode(raaka.value(0), platform::text::Codec::Ansi);
    const QString rivi2 = platform::text::decode(raaka.value(1), platform::text::Codec::Ansi);
    const Versiorivi *versio = raaka.size() >= 2 && rivi2.startsWith(QLatin1Char('*')) ? tunnistaVersio(rivi1, laji)
                                                                                         : nullptr;
    if (!versio) {
        tulos.hylatty = hylkays(laji, rivi1);
        if (!tulos.hylatty.isEmpty() || raaka.isEmpty())
            return tulos;
    }
    if (versio) {
        tulos.versio = versio->versio;
        // Only "*Y" exactly gives the customer blocks their extra line; any other text after the
        // asterisk leaves it out.
        tulos.yTunnukset = rivi2 == QLatin1String("*Y");
        raaka.remove(0, 2);
    }

    const int ensimmainen = versio ? 3 : 1;
    QStringList rivit;
    rivit.reserve(raaka.size());
    for (qsizetype i = 0; i < raaka.size(); ++i) {
        const int nro = int(i) + ensimmainen;
        QString rivi;
        bool vialliset = false;
        if (versio && versio->utf8) {
            // A new stateless decoder for each line, so a character broken off at the end of one
            // line is reported there and does not spill into the next.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            rivi = utf8(raaka[i]);
            vialliset = utf8.hasError();
        } else {
            rivi = platform::text::decode(raaka[i], platform::text::Codec::Ansi);
            vialliset = std::any_of(rivi.cbegin(), rivi.cend(), onAnsiAukko);
        }
        if (vialliset)
            tulos.virheet.append({nro, QStringLiteral("merkkejä, joita tiedoston merkistö ei tunne")});
        // The length is that of the decoded text, not of the bytes. The line is still passed on,
        // so that the reader stays in step.
        if (rivi.size() > kPisinRivi)
            tulos.virheet.append(
                {nro, QStringLiteral("rivi on %1 merkkiä, kenttään mahtuu %2").arg(rivi.size()).arg(kPisinRivi)});
        rivit.append(rivi);
    }

    Lukija lukija(std::move(rivit), ensimmainen, versio, tulos.yTunnukset, tulos.virheet);
    tulos.asiakirjat = lukija.lue();
    // The decoding loop has added its errors for the whole file before the reader adds its own, so
    // the two runs are merged here by line. The stable sort keeps a decoding error ahead of a
    // reading error on the same line.
    std::stable_sort(tulos.virheet.begin(), tulos.virheet.end(),
                     [](const Virherivi &a, const Virherivi &b) { return a.rivi < b.rivi; });
    return tulos;
}

QString virheilmoitus(const QString &polku, const QList<Virherivi> &virheet)
{
    QString teksti = QStringLiteral("Tiedostossa %1 on virheellisiä rivejä:\n").arg(polku);
    for (qsizetype i = 0; i < virheet.size() && i < kVirheitaIlmoituksessa; ++i) {
        const Virherivi &v = virheet[i];
        teksti += v.rivi > 0 ? QStringLiteral("rivi %1: %2\n").arg(v.rivi).arg(v.vika) : v.vika + u'\n';
    }
    // With 23 errors, 20 are listed and this line tells of 3 more.
    if (virheet.size() > kVirheitaIlmoituksessa)
        teksti += QStringLiteral("ja %1 muuta virheellistä riviä\n").arg(virheet.size() - kVirheitaIlmoituksessa);
    return teksti + QStringLiteral("En tuo aineistoa.");
}

QString otsikko(Laji laji)
{
    switch (laji) {
    case Laji::Lasku: return QStringLiteral("LASKUJEN tuonti tekstitiedostosta");
    case Laji::Tilaus: return QStringLiteral("TILAUSTEN tuonti tekstitiedostosta");
    case Laji::Lahete: return QStringLiteral("LÄHETTEIDEN tuonti tekstitiedostosta");
    }
    return {};
}

}  // namespace Tekstituonti
