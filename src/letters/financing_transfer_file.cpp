/*
 * Writes a range of invoices as a file of fixed-width records: a batch record, a buyer and an
 * invoice record for each invoice taken, and a sum record. TallennaLinjaLaskut reads the headers
 * and ledger rows up front, fills one Lasku at a time, passes it to the record functions and adds
 * it to Summat. The record functions return text, which tietueTavuiksi checks for length and
 * encodes. All bytes gather in memory and are saved in one step at the end, so a run that stops
 * midway leaves no partial file.
 */
#include "letters/financing_transfer_file.h"

#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/session_globals.h"
#include "foundation/text_fields.h"
#include "letters/ekirje_invoice_run.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/text/codepages.h"

#include <QHash>
#include <QSet>

namespace Laskusaatavarahoitus {

namespace {

using platform::dao::Database;
using VareZevYht2::Raha;
using VareZevYht2::arvonTeksti;
namespace forms = platform::forms;

// Counted without the CR LF. The field widths in each record function must add up to this, so
// widening one field means narrowing another or the blank filler.
constexpr int kTietueenPituus = 400;

QString tilaa(int n)
{
    return QString(n, u' ');
}
QString nollia(int n)
{
    return QString(n, u'0');
}

// One character per position: a character outside the basic plane (two UTF-16 units) becomes one
// "?", as the code page writes it, and a control character (a line break) a blank.
QString merkeittain(const QString &teksti)
{
    QString tulos;
    tulos.reserve(teksti.size());
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        const QChar c = teksti.at(i);
        // Both units of the pair are consumed for one "?", so four units such as "A", a pair and
        // "B" become the three characters "A?B".
        if (c.isHighSurrogate() && i + 1 < teksti.size() && teksti.at(i + 1).isLowSurrogate()) {
            tulos += u'?';
            ++i;
        } else if (c.isSurrogate()) {
            tulos += u'?';
        } else if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0)) {
            tulos += u' ';
        } else {
            tulos += c;
        }
    }
    return tulos;
}

// The text (T) and number (N) fields.
QString va(const QString &teksti, int n)
{
    // Cleaned before it is fitted to the width: replacing a pair by one "?" afterwards would leave
    // the field a position short and shift all that follows it.
    return VareZevYht2::va(merkeittain(teksti), n);
}
QString no(const QString &teksti, int n)
{
    return VareZevYht2::no(merkeittain(teksti), n);
}

// An id written "1234567-8" becomes "12345678".
QString ilmanViivoja(QString teksti)
{
    return teksti.remove(u'-');
}

// Upper case character by character, so that no letter grows into two ("ß" stays).
QString isoin(QString teksti)
{
    for (QChar &c : teksti)
        c = c.toUpper();
    return teksti;
}

// Opens each kind of record. A code of blanks alone counts as missing and gives "LA01"; another
// code is used as typed, fitted to four characters.
QString sovellustunnus(const Eratiedot &era)
{
    return va(era.sovellustunnus.trimmed().isEmpty() ? QStringLiteral("LA01") : era.sovellustunnus, 4);
}

// The absolute value in cents as digits, right-aligned in zeros.
QString rahaa(Raha summa, int n)
{
    // The sign is lost here: 1234.50 and -1234.50 both give "000000123450" in 12 positions. Credit
    // notes are told apart by the type code "02" and by sums of their own.
    return no(QString::number(qAbs(summa.sentit())), n);
}

// "yymmdd" of a stored date text; "000000" for an empty text or one that is no date.
QString pvm(const QString &teksti)
{
    const QDate d = VareZevYht2::pvmTekstista(teksti.trimmed());
    return d.isValid() ? d.toString(QStringLiteral("yyMMdd")) : nollia(6);
}

QString ajopaiva(const QDateTime &hetki)
{
    return hetki.date().toString(QStringLiteral("yyMMdd"));
}
QString ajoaika(const QDateTime &hetki)
{
    return hetki.time().toString(QStringLiteral("HHmm"));
}

// Decides the discount date and the "1" mark of the invoice record together. A credit note gets
// neither, even if its ledger row has a discount date.
bool kassaAlennus(const Lasku &l)
{
    return !l.hyvitys() && !l.kassaAlePvm.trimmed().isEmpty();
}

// The hourglass is not put back afterwards, since callers end the run after the message.
void kerro(const QString &teksti)
{
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(teksti);
}

}  // namespace

// Credit notes are counted and summed apart from invoices, because the sum record has separate
// fields for the two.
void Summat::lisaa(const Lasku &lasku)
{
    if (lasku.hyvitys()) {
        ++hyvityksia;
        hyvitykset += lasku.loppusumma;
    } else {
        ++laskuja;
        laskut += lasku.loppusumma;
    }
}

QString ostajanYtunnus(const Asiakas *a, YtunnusPaikka paikka)
{
    // A customer number without a card leaves the id empty, and the buyer record then has blanks
    // in its place.
    if (!a)
        return QString();
    QString arvo;
    switch (paikka) {
    case YtunnusPaikka::KoodirivinViides:
        // The code line is split at "+": this takes the fifth part, the next case the text before
        // the first "+", or the whole line if it has none.
        arvo = VareZevYht2::fe_Kentta(a->koodirivi, 5, QStringLiteral("+"));
        break;
    case YtunnusPaikka::KoodiriviAinoana:
        arvo = a->koodirivi.section(u'+', 0, 0);
        break;
    case YtunnusPaikka::Toimitusosoite:
        arvo = a->toimitusosoite;
        break;
    case YtunnusPaikka::Laskutusosoite:
        arvo = a->laskutusosoite;
        break;
    case YtunnusPaikka::Ytunnus:
        arvo = a->ytunnus;
        break;
    case YtunnusPaikka::KokoKoodirivi:
        arvo = a->koodirivi;
        break;
    }
    return ilmanViivoja(arvo);
}

// The widths run 4+1+17+6+4+6+3+2+30+6+6+91+3+221 = 400.
QString eratietue(const Eratiedot &e, const QDateTime &hetki)
{
    return sovellustunnus(e) + u'0' + va(ilmanViivoja(e.myyjanYtunnus), 17) + no(ajopaiva(hetki), 6) +
           no(ajoaika(hetki), 4) + no(e.sopimusnumero, 6) + QStringLiteral("EUR") + va(e.rahoitusyhtio, 2) +
           va(e.siirtaja, 30) + no(e.siirtoluettelonnumero, 6) + no(e.salasana, 6) + va(e.rahyhtkohtv, 91) +
           va(e.okotieto1, 3) + tilaa(221);
}

// Names and addresses go through isoin before va, so the width is applied to the final letters.
// The widths, blanks included, again come to 400.
QString ostajatietue(const Eratiedot &e, const Lasku &l)
{
    return sovellustunnus(e) + u'1' + no(e.sopimusnumero, 6) + va(l.asiakasnumero, 10) + va(l.ostajanYtunnus, 10) +
           va(isoin(l.laskutusnimi), 30) + tilaa(30) + va(isoin(l.laskutusosoite), 20) +
           va(isoin(l.laskutuspaikka), 20) + va(isoin(l.laskutuspuhelin), 13) + tilaa(30 + 13 + 13) +
           QStringLiteral("FIEUR") + tilaa(4 + 3 + 6) + va(e.sopimustunnus, 3) + va(e.ostajanMaakoodi, 2) + tilaa(177);
}

QString laskutietue(const Eratiedot &e, const Lasku &l)
{
    const bool kassa = kassaAlennus(l);
    // The amount payable after the discount: a total of 1000.00 less 20.00 gives 980.00, written
    // "000000098000". With no discount amount, a credit note, or a discount equal to the total,
    // the field is blank, not zeros. It does not depend on `kassa`, which looks at the date alone.
    const Raha kassaSumma = l.loppusumma - l.kassaMk;
    const bool kassaSummana = !l.hyvitys() && l.kassaMk > Raha() && !kassaSumma.onNolla();
    return sovellustunnus(e) + u'3' + no(e.sopimusnumero, 6) + va(l.asiakasnumero, 10) + QStringLiteral("000") +
           no(l.laskunnumero, 7) + pvm(l.paivamaara) + QStringLiteral("EUR") + pvm(l.paivamaara) +
           (l.hyvitys() ? QStringLiteral("02") : QStringLiteral("01")) + rahaa(l.loppusumma, 12) + pvm(l.erapaiva) +
           (kassa ? pvm(l.kassaAlePvm) : nollia(6)) + nollia(6 + 6) + tilaa(18) +
           (kassaSummana ? rahaa(kassaSumma, 12) : tilaa(12)) + nollia(12 + 12) + tilaa(36) +
           (kassa ? QStringLiteral("1") : QStringLiteral(" ")) + tilaa(5) + tilaa(179) + va(e.sopimustunnus, 3) +
           tilaa(38);
}

// The first count covers invoices and credit notes, not records: three invoices and one credit
// note give "000004", then "000003" before the invoice sum and "000001" before the credit sum.
QString summatietue(const Eratiedot &e, const QDateTime &hetki, const Summat &s)
{
    return sovellustunnus(e) + u'9' + va(ilmanViivoja(e.myyjanYtunnus), 17) + no(ajopaiva(hetki), 6) +
           no(ajoaika(hetki), 4) + no(QString::number(s.laskuja + s.hyvityksia), 6) +
           no(QString::number(s.laskuja), 6) + rahaa(s.laskut, 13) + no(QString::number(s.hyvityksia), 6) +
           rahaa(s.hyvitykset, 13) + nollia(6 + 13 + 6 + 13) + tilaa(286);
}

QByteArray tietueTavuiksi(const QString &tietue)
{
    // Measured after encoding, because the file is read by byte position. A record of the wrong
    // length raises an error before anything is saved.
    QByteArray tavut = platform::text::encode(merkeittain(tietue), platform::text::Codec::Ansi);
    if (tavut.size() != kTietueenPituus)
        throw platform::VbError(5, QStringLiteral("Siirtotiedoston tietue ei ole %1 merkin pituinen.").arg(kTietueenPituus));
    return tavut + "\r\n";
}

QString kaantynytVali()
{
    return QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron.");
}

QString reskontratonKysymys(const QString &laskunnumero)
{
    return QStringLiteral("Reskontra-taulussa ei ole laskua numero ") + laskunnumero +
           QStringLiteral(". Siirrytäänkö seuraavaan laskuun?");
}

bool TallennaLinjaLaskut(const Ajo &ajo)
{
    forms::HourGlass osoitin;
    const qint64 alku = qRound64(VareZevYhteinen::fe_NumeroArvo(ajo.laskusta));
    const qint64 loppu = qRound64(VareZevYhteinen::fe_NumeroArvo(ajo.laskuun));
    // Equal ends are allowed and pick a single invoice number.
    if (loppu < alku) {
        kerro(kaantynytVali());
        return false;
    }
    if (ajo.tiedosto.trimmed().isEmpty()) {
        kerro(QStringLiteral("Syötä tiedoston polku ja nimi."));
        return false;
    }
    const QString polku = eKirje::virtatiedostonPolku(ajo.tiedosto);

    return VareZevYht2::trap({13109, QStringLiteral("frmrahoitusyhtio"), QStringLiteral("TallennaLinjaLaskut")}, {},
                             false, [&]() -> bool {
        // Taken once, so that the batch record and the sum record carry the same date and time.
        const QDateTime hetki = VareZevYht2::nykyhetki();
        QByteArray tavut = tietueTavuiksi(eratietue(ajo.era, hetki));

        // The headers whose number lies in the range by its value, their current ledger rows (history
        // copies, Tila '4', are not counted) and the ids that more than one header holds.
        const QString valinLaskut =
            QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Val('' & Laskunnumero) BETWEEN ? AND ?");
        const QVariantList vali = {alku, loppu};
        Database kanta = Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
        const QList<QVariantList> otsikot = kanta.ReadRows(
            QStringLiteral("SELECT Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, "
                           "Laskutusosoite, Laskutuspaikka, Laskutuspuhelin, Eräpäivä, Loppusumma FROM Laskuotsikot "
                           "WHERE Val('' & Laskunnumero) BETWEEN ? AND ? ORDER BY Val('' & Laskunnumero)"),
            vali);
        // Rows are grouped by invoice id, so that the loop can tell none, one and several apart
        // without a query per invoice.
        QHash<QString, QList<QVariantList>> reskontra;
        for (const QVariantList &r : kanta.ReadRows(
                 QStringLiteral("SELECT Laskuntunniste, [Kassa-ale pvm], [Kassa-mk] FROM Reskontra "
                                "WHERE Nz(Tila, '') <> '4' AND Laskuntunniste IN (") +
                     valinLaskut + u')',
                 vali))
            reskontra[arvonTeksti(r[0])] << r;
        // The range limits which ids are looked at, not which headers are counted: an id on
        // invoice 105 and also on 900 is found by a run over 100-200.
        QSet<QString> jaetut;
        for (const QVariantList &r : kanta.ReadRows(
                 QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskuntunniste IN (") + valinLaskut +
                     QStringLiteral(") GROUP BY Laskuntunniste HAVING Count(*) > 1"),
                 vali))
            jaetut.insert(arvonTeksti(r[0]));
        kanta.Close();

        // Opened at the first lookup and kept for the later ones, so a run that writes no invoice
        // never opens the customer register.
        Database rekisteri;
        const auto asiakas = [&](const QString &numero) -> std::optional<Asiakas> {
            if (!rekisteri.isOpen()) {
                const QString kortisto = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
                rekisteri = Database::open(kortisto, platform::dao::OpenMode::ReadOnly);
            }
            const QList<QVariantList> r = rekisteri.ReadRows(
                QStringLiteral("SELECT Koodirivi, Toimitusosoite, Laskutusosoite, [Y-tunnus] FROM Asiakkaat "
                               "WHERE Numero = ?"),
                {numero}, 1);
            if (r.isEmpty())
                return std::nullopt;
            return Asiakas{arvonTeksti(r[0][0]), arvonTeksti(r[0][1]), arvonTeksti(r[0][2]), arvonTeksti(r[0][3])};
        };

        Summat summat;
        QSet<QString> kirjoitetut;
        for (const QVariantList &o : otsikot) {
            const QString numero = arvonTeksti(o[1]);
            bool kokonainen = false;
            const qint64 n = numero.toLongLong(&kokonainen);
            // Val gives a number for texts that are no plain number, so the range query can return
            // them. "12A" fails the conversion and "0123" differs from "123"; both are passed over
            // without a message, as is a repeated number.
            if (!kokonainen || QString::number(n) != numero || kirjoitetut.contains(numero))
                continue;
            kirjoitetut.insert(numero);  // the first header of a number only
            const QString id = arvonTeksti(o[0]);
            // With a shared id the ledger row could belong to either header, so the whole run
            // stops rather than guess.
            if (jaetut.contains(id)) {
                kerro(XmleKirje::tunnisteVirhe(id));
                return false;
            }
            const QList<QVariantList> rivit = reskontra.value(id);
            if (rivit.isEmpty()) {
                // Yes skips this invoice, Cancel ends the run with nothing saved, and No goes on
                // to write the invoice without its ledger data.
                forms::setMousePointer(forms::vbDefault);
                const int vastaus = forms::MsgBox(reskontratonKysymys(numero), forms::vbYesNoCancel + forms::vbQuestion,
                                                  QStringLiteral("xml:n luonti"));
                // The run continues after Yes or No, so the hourglass returns.
                forms::setMousePointer(forms::vbHourglass);
                if (vastaus == forms::vbCancel)
                    return false;
                if (vastaus == forms::vbYes)
                    continue;
            } else if (rivit.size() > 1) {
                kerro(XmleKirje::tunnisteVirhe(id));
                return false;
            }
            if (laskunKoeKoukku)
                laskunKoeKoukku(numero);
            Lasku l;
            l.laskunnumero = numero;
            l.paivamaara = arvonTeksti(o[2]);
            l.asiakasnumero = arvonTeksti(o[3]);
            l.laskutusnimi = arvonTeksti(o[4]);
            l.laskutusosoite = arvonTeksti(o[5]);
            l.laskutuspaikka = arvonTeksti(o[6]);
            l.laskutuspuhelin = arvonTeksti(o[7]);
            l.erapaiva = arvonTeksti(o[8]);
            l.loppusumma = Raha::arvosta(o[9]);
            // Without a ledger row the discount fields keep their initial values, and the invoice
            // record gets "000000" for the discount date.
            if (!rivit.isEmpty()) {
                l.kassaAlePvm = arvonTeksti(rivit[0][1]);
                l.kassaMk = Raha::arvosta(rivit[0][2]);
            }
            const std::optional<Asiakas> a = asiakas(l.asiakasnumero);
            l.ostajanYtunnus = ostajanYtunnus(a ? &*a : nullptr, ajo.ytunnusPaikka);
            // The buyer record comes directly before its invoice record and is repeated for each
            // invoice, also when one customer has several.
            tavut += tietueTavuiksi(ostajatietue(ajo.era, l));
            tavut += tietueTavuiksi(laskutietue(ajo.era, l));
            // Added only after both records are in the stream, so the sums leave out skipped
            // invoices.
            summat.lisaa(l);
        }
        tavut += tietueTavuiksi(summatietue(ajo.era, hetki, summat));
        // First write to disk; the earlier returns leave an existing file as it was. A missing
        // folder is reported rather than made. The character set is left at its default, the
        // Windows code page, which is what tietueTavuiksi encodes to.
        eKirje::tallennaVirta(polku, tavut, eKirje::Kansio::Vaadi);

        forms::setMousePointer(forms::vbDefault);
        // A trial run asks before the command is started. Any answer but Yes leaves the saved file
        // in place and still counts as success.
        if (ajo.toimenpide == eKirje::Toimenpide::Suorita && ajo.koeajo &&
            forms::MsgBox(QString::fromUtf8(kKoeajonKysymys), forms::vbYesNo + forms::vbQuestion) != forms::vbYes)
            return true;
        eKirje::tiedostonToimenpide(ajo.toimenpide, ajo.komento, polku);
        return true;
    });
}

}  // namespace Laskusaatavarahoitus
