/*
 * Turns the bytes of a reference-payment file into lines, groups and cuts those lines by batch
 * header, and finds the company folder that owns a receiving account. Lines are decoded first,
 * then grouped by service id, cut into pieces, and each piece's account is taken from its records
 * and compared with the folders' settings. Records of other accounts can be listed or filtered
 * out, and what stays unbooked is counted, summed and put into a text. The functions share no
 * state: each works on its arguments, and only the company search reads the disk. Record positions
 * are fixed, so lines must reach the other functions without byte-order marks.
 */
#include "bank_files/ktl_multi_company.h"

#include "foundation/bank_accounts.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "platform/shell/privatefolder.h"
#include "platform/text/codepages.h"

#include <QDir>
#include <QSet>
#include <QStringDecoder>

namespace RsKTL {

namespace {

const QString kBom = QStringLiteral("\u00FF\u00FE");

// A byte-order mark followed by a zero byte within the first character: the text is UTF-16. A mark
// before plain single-byte text is the two characters "ÿþ" and is removed line by line.
bool onUtf16(const QByteArray &tavut)
{
    const bool le = tavut.startsWith("\xFF\xFE"), be = tavut.startsWith("\xFE\xFF");
    // The size test must come before the reads of bytes 2 and 3. A leading "0" is FF FE 30 00 in
    // little-endian, with the zero at index 3, and FE FF 00 30 in big-endian, with the zero at
    // index 2.
    return (le || be) && tavut.size() >= 4 && (le ? tavut.at(3) == 0 : tavut.at(2) == 0);
}

QString eranPalvelutunnus(const QString &rivi, int paikka)
{
    // The position counts from 1, mid from 0: 14 gives characters 14 to 22. A line that ends
    // earlier gives a shorter or empty id.
    return rivi.mid(paikka - 1, 9);
}

}  // namespace

QStringList ktlRivit(const QByteArray &tavut)
{
    QString teksti;
    if (onUtf16(tavut)) {
        // The mark picks the byte order and is then cut off, so that it does not become the first
        // character of the first line.
        QStringDecoder d(tavut.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        teksti = d.decode(tavut.mid(2));
    } else {
        // A UTF-8 mark is dropped, but the text after it is still read as single-byte text.
        teksti = platform::text::decode(tavut.startsWith("\xEF\xBB\xBF") ? tavut.mid(3) : tavut,
                                        platform::text::Codec::Ansi);
    }
    QStringList rivit = teksti.split(u'\n');
    // A file ending in a line break leaves one empty string after the split. Only that one is
    // removed; other blank lines stay.
    if (!rivit.isEmpty() && rivit.constLast().isEmpty())
        rivit.removeLast();
    for (QString &r : rivit) {
        if (r.endsWith(u'\r'))
            r.chop(1);
        if (r.startsWith(kBom))
            r.remove(0, 2);
    }
    return rivit;
}

bool onEratietue(const QString &rivi)
{
    return rivi.startsWith(u'0');
}

bool onMaksutietue(const QString &rivi)
{
    return rivi.startsWith(u'3') || rivi.startsWith(u'5') || rivi.startsWith(u'7');
}

bool paattaaEran(const QString &rivi)
{
    return rivi.startsWith(u'9') || rivi.left(3).compare(QLatin1String("EOF"), Qt::CaseInsensitive) == 0;
}

QString tietueenTili(const QString &rivi)
{
    return rivi.mid(1, 14);
}

VareZevYht2::Raha tietueenSumma(const QString &rivi)
{
    bool ok = false;
    // Characters 78-87 hold the amount in cents, and "1" in character 88 makes it negative:
    // "0000012345" followed by "1" is -123.45. A line too short to hold the amount fails the
    // conversion and counts as zero.
    const qint64 sentit = rivi.mid(77, 10).toLongLong(&ok);
    if (!ok)
        return {};
    const auto summa = VareZevYht2::Raha::senteista(sentit);
    return rivi.mid(87, 1) == QLatin1String("1") ? -summa : summa;
}

// With headers A, B, A the result is header A, the lines of both A batches, the closing line, then
// header B, its lines and the closing line. The second A header is left out, as its lines join the
// first group.
QStringList jarjesteleRivit(const QStringList &rivit, int paikka)
{
    QStringList tulos;
    QString viimeinen;
    // Searches backwards past blank lines, so empty lines at the end of the file do not become the
    // closing line.
    for (auto it = rivit.crbegin(); it != rivit.crend() && viimeinen.isEmpty(); ++it)
        viimeinen = it->trimmed().isEmpty() ? QString() : *it;
    QSet<QString> kirjoitetut;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        if (!onEratietue(rivit.at(i)))
            continue;
        const QString tunnus = eranPalvelutunnus(rivit.at(i), paikka);
        // This id's batches were all gathered at its first header.
        if (kirjoitetut.contains(tunnus))
            continue;
        kirjoitetut.insert(tunnus);
        tulos << rivit.at(i);
        // Starts at the first header itself, so its own batch is taken by the same loop as the
        // later ones.
        for (qsizetype j = i; j < rivit.size(); ++j) {
            if (!onEratietue(rivit.at(j)) || eranPalvelutunnus(rivit.at(j), paikka) != tunnus)
                continue;
            // A batch without its closing line ends at the next header, so that no other batch's
            // lines are taken into this group.
            for (qsizetype k = j + 1; k < rivit.size() && !paattaaEran(rivit.at(k)) && !onEratietue(rivit.at(k)); ++k)
                tulos << rivit.at(k);
        }
        // Every group gets its own copy, because the closing lines of the single batches were left
        // out above.
        tulos << viimeinen;
    }
    return tulos;
}

// Each header opens a new piece and is its first line. Unlike in the grouping, closing lines are
// kept in the piece they follow.
KTLpaloina paloittele(const QStringList &rivit)
{
    KTLpaloina tulos;
    for (const QString &r : rivit) {
        if (onEratietue(r))
            tulos.palat.append(KTLpala{});
        if (tulos.palat.isEmpty())
            tulos.ennenEnsimmaista << r;
        else
            tulos.palat.last().rivit << r;
    }
    return tulos;
}

QString palanTili(const KTLpala &pala)
{
    QString tili;
    for (const QString &r : pala.rivit) {
        // Anything after the closing line does not belong to the batch and must not decide the
        // account.
        if (paattaaEran(r))
            break;
        // Overwritten by each "3" record, so the last one counts; "5" and "7" records have no say.
        if (r.startsWith(u'3'))
            tili = tietueenTili(r);
    }
    return tili;
}

QStringList toisenTilinTietueet(const KTLpala &pala, const QString &tili)
{
    QStringList t;
    for (const QString &r : pala.rivit)
        if (onMaksutietue(r) && tietueenTili(r) != tili)
            t << r;
    return t;
}

// Only payment records are tested. Headers, closing lines and the rest pass through, so the batch
// structure survives the filter.
QStringList tilinRivit(const QStringList &rivit, const QString &tili)
{
    QStringList t;
    for (const QString &r : rivit)
        if (!onMaksutietue(r) || tietueenTili(r) == tili)
            t << r;
    return t;
}

bool tiliKuuluu(const QStringList &pankit, const QStringList &ibanit, const QString &tili)
{
    // A record without an account must not be matched to a company.
    if (tili.trimmed().isEmpty())
        return false;
    // value(k) gives an empty string past the end of a list, so short lists are allowed, and blank
    // settings never match.
    for (int k = 0; k < 4; ++k) {
        const QString pankki = VareZevYhteinen::fe_konetili(pankit.value(k).trimmed());
        if (!pankki.trimmed().isEmpty() && pankki == tili)
            return true;
        // Skips the country code and check digits and takes at most 14 characters, the length
        // tietueenTili returns.
        const QString iban = VareZevYht2::fe_IlmanValilyonteja(ibanit.value(k)).mid(4, 14);
        if (!iban.trimmed().isEmpty() && iban == tili)
            return true;
    }
    return false;
}

KTLyritys etsiTilinYritys(const QString &juuri, const QString &tili)
{
    const QDir juuriKansio(juuri);
    // The order matters: the name is at 0, PANKKI1-4 at 1-4 and IBAN1-4 at 5-8, and the slices
    // below rely on it.
    const QStringList avaimet{QStringLiteral("NIMI"),  QStringLiteral("PANKKI1"), QStringLiteral("PANKKI2"),
                              QStringLiteral("PANKKI3"), QStringLiteral("PANKKI4"), QStringLiteral("IBAN1"),
                              QStringLiteral("IBAN2"), QStringLiteral("IBAN3"), QStringLiteral("IBAN4")};
    // When two folders name the same account, the sort order decides that the first is taken every
    // time.
    for (const QString &nimi : juuriKansio.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString kansio = juuriKansio.filePath(nimi) + u'/';
        const QStringList arvot = VareZevYht2::fe_LueAsetukset(kansio + QStringLiteral("perus.oma"), avaimet);
        if (!tiliKuuluu(arvot.mid(1, 4), arvot.mid(5, 4), tili))
            continue;
        const QStringList kannat =
            QDir(kansio).entryList({QStringLiteral("*.qas")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        // A company without a database file is still returned, with an empty tietokanta for the
        // caller to test.
        return KTLyritys{kansio, arvot.value(0), kannat.isEmpty() ? QString() : kansio + kannat.first()};
    }
    return {};
}

// Fills only the count and the sum; reason, account and company are left empty for the caller. A
// record with a malformed amount is counted but adds zero.
KTLkirjaamatta maksujenSumma(const QStringList &rivit)
{
    KTLkirjaamatta t;
    for (const QString &r : rivit) {
        if (!onMaksutietue(r))
            continue;
        ++t.kpl;
        t.summa += tietueenSumma(r);
    }
    return t;
}

QString yhteenvetoteksti(const QList<KTLkirjaamatta> &rivit)
{
    if (rivit.isEmpty())
        return QStringLiteral("Kaikki tiedoston suoritukset vietiin yritysten kirjattaviksi.");
    // The empty second entry puts a blank line between the heading and the list.
    QStringList t{QStringLiteral("Seuraavia suorituksia ei kirjattu mihinkään yritykseen:"), QString()};
    for (const KTLkirjaamatta &r : rivit) {
        QString rivi = r.syy + QStringLiteral(": tili ") +
                       (r.tili.trimmed().isEmpty() ? QStringLiteral("(ei tiliä)") : VareZevYhteinen::NormTili(r.tili));
        // The company is named only when known; count and sum follow in any case, as in "…, yritys
        // X, 3 kpl, yhteensä … €".
        if (!r.yritys.isEmpty())
            rivi += QStringLiteral(", yritys ") + r.yritys;
        rivi += QStringLiteral(", ") + QString::number(r.kpl) + QStringLiteral(" kpl, yhteensä ") + r.summa.teksti() +
                QStringLiteral(" €");
        t << rivi;
    }
    return t.join(u'\n');
}

QString ktlUusi()
{
    // The name is fixed, so two runs sharing one private work folder would use the same file; the
    // numbered pieces below share that limit.
    return platform::shell::privateWorkFolder() + QStringLiteral("/~ktluusi.tmp");
}

QString ktlPala(int n)
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~ktl") + QString::number(n) + QStringLiteral(".tmp");
}

}  // namespace RsKTL
