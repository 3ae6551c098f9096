/*
 * Turns the banks' fixed-width payment lines into payments and builds such lines from field
 * values; both directions share the same character offsets. Reading goes line by line: the bytes
 * are decoded, the letters repaired, the record checked and then sorted into a payment or a failed
 * direct debit, while the latest batch header decides the currency. The first bad line ends the
 * reading with an empty result. Batch sums are compared in a separate pass that the reader does
 * not call, so a caller who wants that check runs it too. Positions in the comments count from 1,
 * offsets in the code from 0.
 */
#include "bank_files/ktl_records.h"
#include "bank_files/ktl_multi_company.h"

#include "foundation/bank_accounts.h"
#include "foundation/text_fields.h"
#include "platform/text/codepages.h"

#include <QStringDecoder>

namespace RsKTL {

namespace {

constexpr qsizetype kTietueenPituus = 90;

// The file's text: UTF-16 by its byte-order mark, else cp1252 (a UTF-8 mark is dropped; the
// name repair puts the UTF-8 letters back).
QString tiedostonTeksti(const QByteArray &tavut)
{
    // The mark only selects the byte order here; mid(2) drops it, so it cannot become the first
    // character of the first record and be taken for its type.
    if (tavut.startsWith("\xFF\xFE") || tavut.startsWith("\xFE\xFF")) {
        QStringDecoder d(tavut.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(d.decode(tavut.mid(2)));
    }
    if (tavut.startsWith("\xEF\xBB\xBF"))
        return platform::text::decode(tavut.mid(3), platform::text::Codec::Ansi);
    return platform::text::decode(tavut, platform::text::Codec::Ansi);
}

// Plain ASCII digits only, and an empty text is refused, so a sign, a blank or a decimal comma
// never reaches the number conversions.
bool vainNumeroita(const QString &s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

QString lainaus(const QString &s)
{
    return QStringLiteral("\"") + s + QStringLiteral("\"");
}

// Cuts before it pads, so the result has exactly the asked width and the fields after it keep
// their offsets.
QString kentta(const QString &arvo, int pituus)
{
    return arvo.left(pituus).leftJustified(pituus, u' ');
}

// Zero-filled from the left: 1250 with width 10 becomes 0000001250.
QString numerot(qint64 arvo, int pituus)
{
    return QString::number(arvo).rightJustified(pituus, u'0').right(pituus);
}

QString yymmdd(const QDate &pvm)
{
    return pvm.toString(QStringLiteral("yyMMdd"));
}

}  // namespace

// Each UTF-8 letter read as cp1252 is two characters, so this repair can shorten a line. It
// therefore has to run before record lengths are checked or fields are cut by offset.
QString AnsiMuodossa(const QString &teksti)
{
    static const std::pair<const char *, const char *> kUtf8[] = {
        {"Ã¤", "ä"}, {"Ã¶", "ö"}, {"Ã¥", "å"}, {"Ã…", "Å"}, {"Ã„", "Ä"}, {"Ã–", "Ö"}};
    QString s = teksti;
    for (const auto &[vaara, oikea] : kUtf8)
        s.replace(QString::fromUtf8(vaara), QString::fromUtf8(oikea));
    for (QChar &c : s) {
        switch (c.unicode()) {
        case u'{': c = QChar(0xE4); break;
        case u'[': c = QChar(0xC4); break;
        case u'|': c = QChar(0xF6); break;
        case u'\\': c = QChar(0xD6); break;
        default: break;
        }
    }
    return s;
}

QString epaonnistumisenSyy(const QString &koodi)
{
    static const char *const kTekstit[] = {"tiliä ei löydy",      "ei veloitettu",          "ei maksupalvelutili",
                                           "maksaja peruuttanut", "pankki peruuttanut",     "peruutus ei kohdistu",
                                           "valtuutus puuttuu",   "eräpäivävirheellinen", "muotovirhe"};
    // A code that is not exactly one character becomes 0, which falls outside 1 to 9 and gets the
    // unknown text; '4' becomes 4 and picks the fourth text, index 3.
    const int n = koodi.size() == 1 ? koodi.at(0).unicode() - u'0' : 0;
    const QString selite = n >= 1 && n <= 9 ? QString::fromUtf8(kTekstit[n - 1]) : QStringLiteral("tuntematon koodi");
    return koodi + QStringLiteral(" = ") + selite;
}

QDate ktlPaivays(const QString &yymmdd, const QDate &tanaan)
{
    if (yymmdd.size() != 6 || !vainNumeroita(yymmdd))
        return {};
    int vuosi = 2000 + yymmdd.left(2).toInt();
    // With a `tanaan` in 2024, "251231" stays in 2025, but "260101" would be 2026, over the limit
    // of 2025, and becomes 1926.
    if (vuosi > tanaan.year() + 1)
        vuosi -= 100;
    // Impossible days such as month 13 are not tested here; QDate makes them invalid, and the
    // caller checks isValid.
    return QDate(vuosi, yymmdd.mid(2, 2).toInt(), yymmdd.mid(4, 2).toInt());
}

KTLluku lueKTL(const QByteArray &tavut, const QString &nimi, bool euroYritys, const QDate &tanaan,
               double euroKerroin)
{
    KTLluku tulos;
    // Payments gathered before the bad line are cleared too, so a refused file can never be booked
    // in part. The line number passed in counts from 1.
    const auto hylkaa = [&](qsizetype rivi, const QString &vika) {
        tulos.suoritukset.clear();
        tulos.epaonnistuneet.clear();
        tulos.hylkays = QStringLiteral("Tiedostoa ei voitu lukea, eikä siitä kirjattu mitään.\n\nTiedosto: ") + nimi +
                        QStringLiteral("\nRivi ") + QString::number(rivi) + QStringLiteral(": ") + vika;
        return tulos;
    };
    const QString teksti = tiedostonTeksti(tavut);
    const QStringList rivit = teksti.split(u'\n');
    // Holds from one batch header to the next. Payments before any header are taken as euro.
    bool markkaEra = false;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        QString rivi = rivit.at(i);
        if (rivi.endsWith(u'\r'))
            rivi.chop(1);
        // Typical of UTF-16 text without a byte-order mark, where every other byte of plain
        // letters is zero.
        if (rivi.contains(QChar(0)))
            return hylkaa(i + 1, QStringLiteral("rivillä on NUL-merkkejä (tiedosto ei ole tekstiä)"));
        rivi = AnsiMuodossa(rivi);
        const QString ilmanValeja = rivi.trimmed();
        if (ilmanValeja.isEmpty() || ilmanValeja.compare(QLatin1String("EOF"), Qt::CaseInsensitive) == 0)
            continue;
        // The line is known to hold something other than blanks, so at(0) exists. A record shifted
        // right by a blank is refused below as an unknown type.
        const QChar laji = rivi.at(0);
        // Sum records are passed over before the length check, so a short one does not refuse the
        // file; ktlSummaristiriidat is what reads them.
        if (laji == u'9')
            continue;
        if (laji != u'0' && laji != u'3' && laji != u'5' && laji != u'7')
            return hylkaa(i + 1, QStringLiteral("tuntematon tietuelaji ") + lainaus(laji) +
                                     QStringLiteral("; tiedosto ei ole viitesiirtojen KTL-tiedosto"));
        // An editor may have dropped the blank at position 90.
        if (rivi.size() == kTietueenPituus - 1)
            rivi.append(u' ');
        // From here on the fixed offsets below are all inside the line, which at() requires.
        if (rivi.size() != kTietueenPituus)
            return hylkaa(i + 1, QStringLiteral("tietue on ") + QString::number(rivi.size()) +
                                     QStringLiteral(" merkkiä pitkä, pitää olla 90"));
        if (laji == u'0') {
            markkaEra = rivi.at(22) == u'0';
            continue;
        }
        const QString summaTeksti = rivi.mid(77, 10);
        if (!vainNumeroita(summaTeksti))
            return hylkaa(i + 1, QStringLiteral("summa ") + lainaus(summaTeksti) +
                                     QStringLiteral(" ei ole kymmenen numeroa"));
        const QDate kirjaus = ktlPaivays(rivi.mid(15, 6), tanaan);
        if (!kirjaus.isValid())
            return hylkaa(i + 1, QStringLiteral("kirjauspäivä ") + lainaus(rivi.mid(15, 6)) +
                                     QStringLiteral(" ei ole päivämäärä"));
        const QDate maksu = ktlPaivays(rivi.mid(21, 6), tanaan);
        if (!maksu.isValid())
            return hylkaa(i + 1, QStringLiteral("maksupäivä ") + lainaus(rivi.mid(21, 6)) +
                                     QStringLiteral(" ei ole päivämäärä"));
        if (rivi.mid(27, 16).trimmed().isEmpty())
            return hylkaa(i + 1, QStringLiteral("arkistointitunnus puuttuu"));

        // Ten digits of cents fit easily in 64 bits, so the conversion cannot overflow.
        const qint64 sentit = summaTeksti.toLongLong();
        const QString viite = VareZevYht2::fe_PoistaEtunollat(rivi.mid(43, 20));
        const QString nimiKentta = rivi.mid(63, 12);
        const QString koodi = rivi.mid(89, 1).trimmed();
        // A blank or "0" in position 90 means the payment went through. Any other code sends the
        // record to the failure list, and it never becomes a payment.
        if (!koodi.isEmpty() && koodi != QLatin1String("0")) {
            tulos.epaonnistuneet << epaonnistumisenSyy(koodi) + QStringLiteral(" / ") + nimiKentta +
                                        QStringLiteral(" / ") + maksu.toString(QStringLiteral("d.M.yyyy")) +
                                        QStringLiteral(" / ") + VareZevYhteinen::NormTili(rivi.mid(1, 14)) +
                                        QStringLiteral(" / ") + viite + QStringLiteral(" / ") +
                                        VareZevYht2::Raha::senteista(sentit).teksti() + QStringLiteral(" €");
            continue;
        }
        // When batch and company use the same currency, the cents are kept exactly, without
        // passing through a double. Otherwise a markka amount is divided by the coefficient and a
        // euro amount multiplied: with a coefficient of 5, 1000 cents of markka would give 2.00
        // euro.
        VareZevYht2::Raha summa = VareZevYht2::Raha::senteista(sentit);
        if (markkaEra && euroYritys)
            summa = VareZevYht2::Raha::luvusta(double(sentit) / 100.0 / euroKerroin);
        else if (!markkaEra && !euroYritys)
            summa = VareZevYht2::Raha::luvusta(double(sentit) / 100.0 * euroKerroin);
        // The file's amount has no sign; position 88 carries it, and anything but '0' there makes
        // the payment negative.
        if (rivi.at(87) != u'0')
            summa = -summa;
        // epaonnSyy keeps its default "0", since records with a failure code have already been
        // left out.
        KTLsuoritus s;
        s.tietuetunnus = laji;
        s.tilinumero = rivi.mid(1, 14);
        s.kirjauspaiva = kirjaus;
        s.maksupaiva = maksu;
        s.arkistointitunnus = rivi.mid(27, 16);
        s.viitenumero = viite;
        s.asiakas = nimiKentta;
        s.nimilahde = rivi.mid(76, 1);
        s.summa = summa;
        s.oikaisutunnus = rivi.mid(87, 1);
        s.valitystapa = rivi.mid(88, 1);
        tulos.suoritukset << s;
    }
    return tulos;
}

QString ktlEratietue(const QDate &luontipaiva, bool markka)
{
    // The type, the date and the fixed text fill 22 characters, which puts the currency digit at
    // offset 22, where lueKTL looks for it.
    return kentta(QStringLiteral("0") + yymmdd(luontipaiva) + QStringLiteral("120001123456780") +
                      (markka ? QStringLiteral("0") : QStringLiteral("1")),
                  kTietueenPituus);
}

QString ktlTietue(const KTLtietue &t)
{
    // The widths 1+14+6+6+16+20+12+1+1+10+1+1+1 make 90 and must stay in step with the offsets in
    // lueKTL. A reference longer than 20 characters keeps its last 20.
    return QString(t.tietuetunnus) + kentta(t.tilinumero, 14) + yymmdd(t.kirjauspaiva) + yymmdd(t.maksupaiva) +
           kentta(t.arkistointitunnus, 16) + t.viitenumero.right(20).rightJustified(20, u'0') + kentta(t.nimi, 12) +
           QStringLiteral("1") + t.nimilahde + numerot(t.sentit, 10) + t.oikaisutunnus + t.valitystapa + t.epaonnSyy;
}

namespace {

// Counts and cents of one batch's payment records, split as the sum record splits them.
struct KTLeranSummat {
    // Index 0 is payments, 1 corrections, 2 failed direct debits, the order of the groups in the
    // sum record. The compiler-made comparison covers all six numbers.
    qint64 kpl[3] = {0, 0, 0};
    qint64 sentit[3] = {0, 0, 0};
    bool operator==(const KTLeranSummat &) const = default;

    void lisaa(const QString &tietue)
    {
        // A record of 89 characters is accepted, as in the reader: offset 87 still exists, and the
        // missing position 90 reads as empty, meaning no failure.
        const QString summa = tietue.mid(77, 10);
        if (tietue.size() < kTietueenPituus - 1 || !vainNumeroita(summa))
            return;  // the reader refuses such a record
        const QString koodi = tietue.mid(89, 1).trimmed();
        // Failure goes before correction, so a failed record marked as a correction counts once,
        // as failed. Corrections are summed as positive cents.
        const int laji = !koodi.isEmpty() && koodi != QLatin1String("0") ? 2 : tietue.at(87) != u'0' ? 1 : 0;
        ++kpl[laji];
        sentit[laji] += summa.toLongLong();
    }
    // False when a field of the sum record is not digits (blanks count as nothing).
    bool lueSummatietue(const QString &tietue)
    {
        // Each group is 6 digits of count and 11 of cents, 17 in all; the corrections start at
        // offset 18. Three groups after the type character end at 52, so padding to 52 lets a
        // shortened line be read as blanks.
        const QString t = tietue.leftJustified(52, u' ');
        for (int laji = 0; laji < 3; ++laji) {
            const QString k = t.mid(1 + 17 * laji, 6).trimmed();
            const QString s = t.mid(7 + 17 * laji, 11).trimmed();
            if ((!k.isEmpty() && !vainNumeroita(k)) || (!s.isEmpty() && !vainNumeroita(s)))
                return false;
            // An empty text converts to 0, which is how blank fields come to count as nothing.
            kpl[laji] = k.toLongLong();
            sentit[laji] = s.toLongLong();
        }
        return true;
    }
};

QString summienKuvaus(const KTLeranSummat &s)
{
    static const char *const kLajit[] = {"maksuja", "oikaisuja", "epäonnistuneita suoraveloituksia"};
    QStringList osat;
    // Payments are shown even at zero, so the description is never empty; the other two kinds
    // appear only when they have a count or a sum.
    for (int laji = 0; laji < 3; ++laji)
        if (laji == 0 || s.kpl[laji] != 0 || s.sentit[laji] != 0)
            osat << QString::fromUtf8(kLajit[laji]) + u' ' + QString::number(s.kpl[laji]) + QStringLiteral(" kpl ") +
                        VareZevYht2::Raha::senteista(s.sentit[laji]).teksti() + QStringLiteral(" €");
    return osat.join(QStringLiteral(", "));
}

}  // namespace

QString ktlSummatietue(int kpl, qint64 sentit, int oikaisuja, qint64 oikaisusentit, int epaonnistuneita,
                       qint64 epaonnistuneetSentit)
{
    // The same three groups of 17 that lueSummatietue reads back, then blanks up to 90.
    return kentta(QStringLiteral("9") + numerot(kpl, 6) + numerot(sentit, 11) + numerot(oikaisuja, 6) +
                      numerot(oikaisusentit, 11) + numerot(epaonnistuneita, 6) + numerot(epaonnistuneetSentit, 11),
                  kTietueenPituus);
}

QString ktlSummatietue(const QStringList &tietueet)
{
    KTLeranSummat s;
    for (const QString &t : tietueet)
        if (onMaksutietue(t))
            s.lisaa(t);
    return ktlSummatietue(int(s.kpl[0]), s.sentit[0], int(s.kpl[1]), s.sentit[1], int(s.kpl[2]), s.sentit[2]);
}

// Adds up the records of the current batch and compares the totals when a sum record arrives.
// Totals not followed by a sum record are dropped at the next header or at the end of the lines.
QStringList ktlSummaristiriidat(const QStringList &rivit)
{
    QStringList ristiriidat;
    KTLeranSummat era;
    int eria = 0;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        QString rivi = rivit.at(i);
        if (rivi.endsWith(u'\r'))
            rivi.chop(1);
        if (rivi.startsWith(u'0')) {
            era = {};
        } else if (onMaksutietue(rivi)) {
            era.lisaa(rivi);
        } else if (rivi.startsWith(u'9')) {
            // Counts sum records, not headers, so a batch without a sum record does not get a
            // number.
            ++eria;
            KTLeranSummat tietue;
            const QString paikka = QStringLiteral("Erä ") + QString::number(eria) + QStringLiteral(" (summatietue rivillä ") +
                                   QString::number(i + 1) + QStringLiteral("): ");
            if (!tietue.lueSummatietue(rivi))
                ristiriidat << paikka + QStringLiteral("summatietueen luvut eivät ole numeroita.");
            else if (!(tietue == era))
                ristiriidat << paikka + QStringLiteral("summatietueessa ") + summienKuvaus(tietue) +
                                   QStringLiteral(", maksutietueissa ") + summienKuvaus(era) + u'.';
            // Cleared here as well as at a header, so batches that follow without a header of
            // their own do not carry the earlier totals along.
            era = {};
        }
    }
    return ristiriidat;
}

// The last line gets its CR LF too; the empty piece this leaves when lueKTL splits the text is
// skipped there as a blank line.
QByteArray ktlTiedostona(const QStringList &rivit)
{
    QByteArray tavut;
    for (const QString &r : rivit) {
        platform::text::appendEncoded(tavut, r, platform::text::Codec::Ansi);
        tavut.append("\r\n");
    }
    return tavut;
}

}  // namespace RsKTL
