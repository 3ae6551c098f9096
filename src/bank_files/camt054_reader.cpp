// The statement is read in one pass of QXmlStreamReader, keeping the path of open elements: a value
// is taken when its path under the notification, the entry or the transaction is the one expected.
//
// The bank's id of a transaction, under which it is booked once: the transaction's Refs/AcctSvcrRef;
// else the entry's AcctSvcrRef, else its NtryRef, followed by "/" and the transaction's place when
// the entry has several; without any of them GrpHdr/MsgId "/" Ntfctn/Id "/" entry "/" transaction.
// A transaction id that another transaction of the same entry repeats also gets its place.
#include "bank_files/camt054_reader.h"

#include "foundation/bank_accounts.h"

#include <QIODevice>
#include <algorithm>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace RsKTL {

namespace {

using VareZevYht2::Raha;

// `annettu` tells an element that was present but empty from one that was absent. Only an absent
// amount lets the next source be tried.
struct Summa {
    bool annettu = false;
    QString teksti, valuutta;
};

struct Tapahtuma {
    QString pankkiviite, maksaja, viite;
    // Set by the first Ref even when its text is empty, so a later Ref never replaces it.
    bool viiteOtettu = false;
    Summa tapahtumanSumma, erittelynSumma;  // Amt; AmtDtls/TxAmt/Amt
};

// An entry as gathered so far. It is judged only when its element closes, because status, dates
// and references may still be arriving until then. `paikka` counts from 1 within the notification.
struct Vienti {
    int paikka = 0;
    Summa summa;
    QString suunta, tila, pankkiviite, vientiviite;
    QDate kirjauspaiva, arvopaiva;
    QList<Tapahtuma> tapahtumat;
};

// Keeps the first ten characters, so a date with a time is cut to its date and a time zone offset
// has no effect. Text that is not an ISO date gives an invalid QDate.
QDate paivays(const QString &teksti)
{
    return QDate::fromString(teksti.left(10), Qt::ISODate);
}

// With "A1" and place 2 the result is "A1/2" when `useita` is true, otherwise plain "A1".
QString paikalla(const QString &tunnus, int paikka, bool useita)
{
    return useita ? tunnus + u'/' + QString::number(paikka) : tunnus;
}

// Reads one statement and is then used up. alku() pushes each opened element and notes which level
// begins; loppu() hands the collected text to the innermost open level; vientiValmis() turns a
// closed entry into payments.
class Lukija {
public:
    Lukija(QIODevice &laite, const QString &nimi, qint64 suurin) : laite(laite), nimi(nimi), suurin(suurin), r(&laite) {}

    CamtLuku lue()
    {
        while (!r.atEnd()) {
            const auto merkki = r.readNext();
            // The position is how far the XML reader has drawn from the device, which may run
            // ahead of the current token. It is tested after each token, so reading stops soon
            // after the limit is passed.
            if (laite.pos() > suurin)
                return hylkaa(QStringLiteral("tiedosto on yli 100 Mt; se ei ole tapahtumaraportti."));
            switch (merkki) {
            case QXmlStreamReader::DTD:
                return hylkaa(QStringLiteral("tiedostossa on dokumenttityypin määrittely (DTD), jota tapahtumaraportissa "
                                             "ei hyväksytä."));
            case QXmlStreamReader::EntityReference:
                return hylkaa(QStringLiteral("tiedostossa on entiteettiviittaus, jota tapahtumaraportissa ei hyväksytä."));
            case QXmlStreamReader::StartElement:
                // Tested before the push: 64 elements may be open at once, and the 65th is
                // refused.
                if (pino.size() >= kCamtSyvinTaso)
                    return hylkaa(QStringLiteral("elementtejä on sisäkkäin yli ") + QString::number(kCamtSyvinTaso) +
                                  QStringLiteral(" tasoa."));
                alku();
                break;
            case QXmlStreamReader::Characters:
                // The parser may deliver one text in several pieces, so they are joined until the
                // next tag.
                teksti += r.text();
                break;
            case QXmlStreamReader::EndElement:
                // loppu() needs the closing element still on the path, so the pop comes after it.
                // Clearing the text keeps a child's value from being taken as its parent's.
                loppu();
                pino.removeLast();
                teksti.clear();
                break;
            default:
                break;
            }
        }
        // A parse error also ends the loop, as does a file that breaks off. It is tested before
        // `raportti`, so that broken XML is reported as such even if the message element was never
        // reached.
        if (r.hasError())
            return hylkaa(QStringLiteral("XML ei ole kelvollista (") + r.errorString() + QStringLiteral(")."));
        if (!raportti)
            return hylkaa(QStringLiteral("tiedosto ei ole camt.054-tapahtumaraportti (BkToCstmrDbtCdtNtfctn puuttuu)."));
        return tulos;
    }

private:
    // Returns a new result holding only the message, so payments already gathered in `tulos` are
    // dropped.
    CamtLuku hylkaa(const QString &syy)
    {
        CamtLuku l;
        l.hylkays = QStringLiteral("Tiedostoa ei voitu lukea, eikä siitä kirjattu mitään.\n\nTiedosto: ") + nimi +
                    QStringLiteral("\nRivi ") + QString::number(r.lineNumber()) + QStringLiteral(": ") + syy;
        return l;
    }

    // The path of the open element under the element at `taso` ("" for that element itself).
    QString polku(qsizetype taso) const { return pino.mid(taso + 1).join(u'/'); }
    // True when the innermost open element is a direct child of the one at `taso`; a level that is
    // not open (-1) has no children. With `taso` 1 it needs exactly three names on the stack.
    bool lapsi(qsizetype taso) const { return taso >= 0 && pino.size() - 1 == taso + 1; }

    void alku()
    {
        const QString nimi = r.name().toString();
        pino << nimi;
        teksti.clear();
        // The attribute can be read only at the start tag, while the amount is complete at the end
        // tag. An Amt without Ccy sets the currency empty, so the one before it is not carried
        // over.
        if (nimi == QLatin1String("Amt"))
            valuutta = r.attributes().value(QStringLiteral("Ccy")).toString().trimmed();
        const qsizetype taso = pino.size() - 1;
        if (nimi == QLatin1String("BkToCstmrDbtCdtNtfctn") && iRaportti < 0) {
            iRaportti = taso;
            raportti = true;
        } else if (nimi == QLatin1String("Ntfctn") && lapsi(iRaportti)) {
            iIlmoitus = taso;
            // The id, the account and the entry count start afresh, so nothing of the previous
            // notification reaches this one's payments.
            ilmoitusTunnus.clear();
            iban.clear();
            vienteja = 0;
        } else if (nimi == QLatin1String("Ntry") && lapsi(iIlmoitus)) {
            iVienti = taso;
            vienti = Vienti{};
            vienti.paikka = ++vienteja;
        } else if (nimi == QLatin1String("TxDtls") && iVienti >= 0 && polku(iVienti) == QLatin1String("NtryDtls/TxDtls")) {
            iTapahtuma = taso;
            tapahtuma = Tapahtuma{};
        }
    }

    // Runs with the closing element still last in `pino`. The levels are tried from the innermost
    // outwards, and paths are taken relative to the level found.
    void loppu()
    {
        const qsizetype taso = pino.size() - 1;
        const QString arvo = teksti.trimmed();
        if (iTapahtuma >= 0) {
            if (taso == iTapahtuma) {
                vienti.tapahtumat << tapahtuma;
                iTapahtuma = -1;
            } else {
                tapahtumanArvo(polku(iTapahtuma), arvo);
            }
        } else if (iVienti >= 0) {
            if (taso == iVienti) {
                // The payments take the account and the message and notification ids as they stand
                // now, so those elements must come before the entries.
                vientiValmis();
                iVienti = -1;
            } else {
                vientiArvo(polku(iVienti), arvo);
            }
        } else if (iIlmoitus >= 0) {
            const QString p = polku(iIlmoitus);
            if (taso == iIlmoitus)
                iIlmoitus = -1;
            else if (p == QLatin1String("Id"))
                ilmoitusTunnus = arvo;
            else if (p == QLatin1String("Acct/Id/IBAN"))
                iban = arvo;
        } else if (iRaportti >= 0) {
            if (taso == iRaportti)
                iRaportti = -1;
            else if (polku(iRaportti) == QLatin1String("GrpHdr/MsgId"))
                sanomaTunnus = arvo;
        }
    }

    void tapahtumanArvo(const QString &p, const QString &arvo)
    {
        Tapahtuma &t = tapahtuma;
        if (p == QLatin1String("Refs/AcctSvcrRef"))
            t.pankkiviite = arvo;
        else if (p == QLatin1String("Amt"))
            t.tapahtumanSumma = {true, arvo, valuutta};
        else if (p == QLatin1String("AmtDtls/TxAmt/Amt"))
            t.erittelynSumma = {true, arvo, valuutta};
        else if ((p == QLatin1String("RltdPties/Dbtr/Nm") || p == QLatin1String("RltdPties/Dbtr/Pty/Nm")) &&
                 t.maksaja.isEmpty())
            t.maksaja = arvo;
        else if (p == QLatin1String("RmtInf/Strd/CdtrRefInf/Ref") && !t.viiteOtettu) {
            t.viite = arvo;
            t.viiteOtettu = true;
        }
    }

    void vientiArvo(const QString &p, const QString &arvo)
    {
        Vienti &v = vienti;
        if (p == QLatin1String("Amt"))
            v.summa = {true, arvo, valuutta};
        else if (p == QLatin1String("CdtDbtInd"))
            v.suunta = arvo;
        else if ((p == QLatin1String("Sts") && !arvo.isEmpty()) || p == QLatin1String("Sts/Cd"))
            v.tila = arvo;
        else if (p == QLatin1String("BookgDt/Dt") || p == QLatin1String("BookgDt/DtTm"))
            v.kirjauspaiva = paivays(arvo);
        else if (p == QLatin1String("ValDt/Dt") || p == QLatin1String("ValDt/DtTm"))
            v.arvopaiva = paivays(arvo);
        else if (p == QLatin1String("AcctSvcrRef"))
            v.pankkiviite = arvo;
        else if (p == QLatin1String("NtryRef"))
            v.vientiviite = arvo;
    }

    void vientiValmis()
    {
        const Vienti &v = vienti;
        // Debits and entries not yet booked are passed over silently; they do not reach the
        // unreadable list either.
        if (v.suunta != QLatin1String("CRDT") || v.tila != QLatin1String("BOOK"))
            return;
        QList<Tapahtuma> tapahtumat = v.tapahtumat;
        // A blank transaction stands in for the missing ones, so the loop below runs once and
        // falls back to the entry's own id and amount.
        if (tapahtumat.isEmpty())
            tapahtumat << Tapahtuma{};
        const qsizetype n = tapahtumat.size();
        const QString vientiTunnus = !v.pankkiviite.isEmpty() ? v.pankkiviite : v.vientiviite;
        for (qsizetype i = 0; i < n; ++i) {
            const Tapahtuma &t = tapahtumat[i];
            const int paikka = int(i + 1);
            CamtMaksu m;
            m.iban = iban;
            m.kirjauspaiva = v.kirjauspaiva;
            // A missing or invalid value date is replaced by the booking date.
            m.arvopaiva = v.arvopaiva.isValid() ? v.arvopaiva : v.kirjauspaiva;
            m.maksaja = t.maksaja;
            m.viite = SEPA::fe_etunollatpois(t.viite.trimmed());
            if (!t.pankkiviite.isEmpty()) {
                // The count includes the transaction itself, hence more than one. The place added
                // is the one in the entry, not among the repeats: references A, B, A give "A/1",
                // "B", "A/3".
                const bool toistuu = std::count_if(tapahtumat.cbegin(), tapahtumat.cend(), [&](const Tapahtuma &o) {
                                         return o.pankkiviite == t.pankkiviite;
                                     }) > 1;
                m.pankkitunnus = paikalla(t.pankkiviite, paikka, toistuu);
            } else if (!vientiTunnus.isEmpty()) {
                m.pankkitunnus = paikalla(vientiTunnus, paikka, n > 1);
            } else {
                // The first transaction of a notification's second entry gets, for message M1 and
                // notification N1, "M1/N1/2/1".
                m.pankkitunnus = sanomaTunnus + u'/' + ilmoitusTunnus + u'/' + QString::number(v.paikka) + u'/' +
                                 QString::number(paikka);
            }
            // The entry's amount covers all its transactions, so it may stand for a transaction's
            // only when there is just one. With several and no amount of its own, a transaction
            // ends up as "summa puuttuu".
            const Summa s = t.erittelynSumma.annettu ? t.erittelynSumma
                            : t.tapahtumanSumma.annettu ? t.tapahtumanSumma
                            : n == 1 ? v.summa
                                     : Summa{};
            m.summaTekstina = (s.teksti + u' ' + s.valuutta).trimmed();
            const auto summa = camtSumma(s.teksti);
            // The first reason that fits is the one reported. A missing amount comes before the
            // currency, and the currency before the form of the number.
            if (!s.annettu || s.teksti.isEmpty())
                m.lukematon = QStringLiteral("summa puuttuu");
            else if (s.valuutta != QLatin1String("EUR"))
                m.lukematon = s.valuutta.isEmpty() ? QStringLiteral("valuutta puuttuu")
                                                   : QStringLiteral("valuutta ") + s.valuutta +
                                                         QStringLiteral(", vain euromääräiset kirjataan");
            else if (!summa)
                m.lukematon = QStringLiteral("summa ei ole kelvollinen euromäärä");
            else if (!m.kirjauspaiva.isValid())
                m.lukematon = QStringLiteral("kirjauspäivä puuttuu");
            // An empty reason means that camtSumma() gave a value, so the dereference relies on
            // the tests above.
            if (m.lukematon.isEmpty())
                m.summa = *summa;
            // Unreadable payments are kept here too, with their reason; the caller separates them.
            tulos.maksut << m;
        }
    }

    QIODevice &laite;
    const QString nimi;
    const qint64 suurin;
    QXmlStreamReader r;
    // Local names of the open elements, outermost first; the last index is the level of the
    // current element.
    QStringList pino;
    QString teksti, valuutta;
    // Stays true once the message element has been seen, whereas `iRaportti` returns to -1 when it
    // closes.
    bool raportti = false;
    // Indexes into `pino` of the open levels, -1 when a level is not open.
    qsizetype iRaportti = -1, iIlmoitus = -1, iVienti = -1, iTapahtuma = -1;
    QString sanomaTunnus, ilmoitusTunnus, iban;
    int vienteja = 0;
    Vienti vienti;
    Tapahtuma tapahtuma;
    CamtLuku tulos;
};

}  // namespace

std::optional<Raha> camtSumma(const QString &teksti)
{
    static const QRegularExpression kMuoto(QStringLiteral("^([0-9]+)(?:\\.([0-9]+))?$"));
    const auto osat = kMuoto.match(teksti);
    if (!osat.hasMatch())
        return std::nullopt;
    QString kokonaiset = osat.captured(1);
    // Leading zeros go before the length is tested, so they do not count towards the 11 digits.
    // One digit is always left: "007" becomes "7" and "000" becomes "0".
    while (kokonaiset.size() > 1 && kokonaiset.startsWith(u'0'))
        kokonaiset.remove(0, 1);
    const QString desimaalit = osat.captured(2);
    // Eleven digits times 100 stay far within qint64, so the sum below cannot overflow.
    if (kokonaiset.size() > 11)
        return std::nullopt;
    // "12.500" passes, "12.505" is refused rather than rounded.
    for (qsizetype i = 2; i < desimaalit.size(); ++i)
        if (desimaalit[i] != u'0')
            return std::nullopt;
    // The decimals are filled up to two digits: "12.5" gives 1200 + 50 = 1250 cents, and "12"
    // gives 1200.
    const qint64 sentit = kokonaiset.toLongLong() * 100 + desimaalit.left(2).leftJustified(2, u'0').toLongLong();
    return Raha::senteista(sentit);
}

// The device must already be open for reading, and it is left open for the caller to close.
CamtLuku lueCamt054(QIODevice &laite, const QString &nimi, qint64 suurinKoko)
{
    return Lukija(laite, nimi, suurinKoko).lue();
}

}  // namespace RsKTL
