/*
 * Builds the subjects and texts of the mailer's messages from templates, ledger rows and customer
 * card fields. rivinViesti is the main path: it joins the recipient's details, the message and,
 * where they apply, the payment details from maksutiedot, then replaces the card variables and the
 * number markers. Nothing is sent or stored here; each function returns a new text.
 */
#include "letters/mailer_messages.h"

#include "foundation/bank_barcode.h"
#include "foundation/dates.h"
#include "foundation/numbers_money.h"
#include "letters/mail_addresses.h"

namespace Meilaus {

namespace {

const QString kRivinvaihto = QStringLiteral("\r\n");

// Pads labels to 13 characters so the values line up in a fixed-width font. The longest,
// "Viitenumero:", has 12, which leaves one blank.
QString nimiohje(const QString &nimi)
{
    return nimi.leftJustified(13, u' ');
}

}  // namespace

QString yhdenViesti(int tila, const QString &vastaanottaja, const QString &viesti, const QString &allekirjoitus)
{
    // State 3 has the message right below the recipient; the other states put an empty line
    // between.
    return QStringLiteral("Vastaanottaja:") + vastaanottaja + kRivinvaihto + (tila == 3 ? QString() : kRivinvaihto) +
           viesti + kRivinvaihto + kRivinvaihto + allekirjoitus;
}

QString korvaaNumerot(const QString &teksti, const QString &asiakasnumero, const QString &laskunnumero)
{
    QString tulos;
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        // "%a" gives the customer number and "%l" the invoice number, in either case: "Lasku %L"
        // with 1234 becomes "Lasku 1234". A "%" before any other character stays, and inserted
        // numbers are not searched again.
        if (teksti[i] == u'%' && i + 1 < teksti.size()) {
            const QChar c = teksti[i + 1].toLower();
            if (c == u'a' || c == u'l') {
                tulos += c == u'a' ? asiakasnumero : laskunnumero;
                ++i;
                continue;
            }
        }
        tulos += teksti[i];
    }
    return tulos;
}

QString aihe(const QString &malli, const QString &asiakasnumero, const QString &laskunnumero, bool mailtoKoodaus)
{
    // Line breaks are removed after the numbers are in, so one that came with a number goes too.
    QString s = ilmanRivinvaihtoja(korvaaNumerot(malli, asiakasnumero, laskunnumero));
    if (mailtoKoodaus) {
        // Commas become blanks first so that those blanks are encoded as well: "12, 13" ends as
        // "12%20%2013".
        s.replace(u',', u' ');
        s.replace(QStringLiteral(" "), QStringLiteral("%20"));
    }
    return s;
}

QString asiakaskorttimuuttujat(const QString &teksti, const Kortinkentta &kortti)
{
    // An empty `kortti` must not be called, so without a card the variables stay in the text.
    if (!teksti.contains(QStringLiteral("@AS_"), Qt::CaseInsensitive) || !kortti)
        return teksti;
    QString s = teksti;
    qsizetype alku = 0;
    while ((alku = s.indexOf(QStringLiteral("@AS_"), alku, Qt::CaseInsensitive)) >= 0) {
        qsizetype loppu = alku + 4;
        // A variable runs to the next blank, carriage return or the end of the text, so a comma
        // right after it belongs to its name.
        while (loppu < s.size() && s[loppu] != u' ' && s[loppu] != u'\r')
            ++loppu;
        const QString muuttuja = s.mid(alku, loppu - alku);
        QString kentta = muuttuja.mid(4);
        kentta.replace(u'_', u' ');
        // Names ending in "euro" are looked up with "mk": "@AS_Luotto_euro" asks the card for
        // "Luotto mk".
        if (kentta.endsWith(QStringLiteral("euro"), Qt::CaseInsensitive))
            kentta = kentta.left(kentta.size() - 4) + QStringLiteral("mk");
        const std::optional<QString> arvo = kortti(kentta);
        // An unknown field stays visible as "?AS_Luotto", while a known but empty one simply
        // disappears.
        const QString uusi = arvo ? *arvo : u'?' + muuttuja.mid(1);
        s.replace(alku, loppu - alku, uusi);
        // Continues after the inserted value, so a value that itself holds "@AS_" is not expanded
        // and can't keep the loop going.
        alku += uusi.size();
    }
    return s;
}

QString maksutiedot(const Reskontrarivi &rivi, const QString &saaja, const QString &iban)
{
    // The account number is stripped of blanks once, for both the printed line and the barcode.
    QString tili = iban;
    tili.remove(u' ');
    const QStringList rivit{
        QString(),
        QStringLiteral("Laskun tiedot:"),
        QString(),
        nimiohje(QStringLiteral("Summa:")) + VareZevYht2::fe_RahaTekstiksi(rivi.laskutettu),
        nimiohje(QStringLiteral("Saaja:")) + saaja,
        nimiohje(QStringLiteral("Viitenumero:")) + rivi.viitenumero,
        nimiohje(QStringLiteral("Tilinumero:")) + tili,
        nimiohje(QStringLiteral("Eräpäivä:")) + rivi.erapaiva,
        QStringLiteral("Virtuaaliviivakoodi: ") +
            VareZevYhteinen::fe_ViivaKoodiVirtuaaliVersio4(tili, rivi.viitenumero, rivi.laskutettu, rivi.erapaiva),
        QString(),
        QStringLiteral("Laskun voi maksaa yo. tiedoin tai virtuaaliviivakoodia käyttäen."),
        QStringLiteral("Virtuaaliviivakoodia voi käyttää viivakoodilukijan sijaan: "),
        QString(),
        QStringLiteral("Laskua maksaessasi valitse viivakoodilla maksutoiminto, kopioi ja liitä virtuaaliviivakoodi "
                       "viivakoodikenttään."),
        QString()};
    // join puts breaks only between the lines; this last one closes the block, so what follows
    // starts on a fresh line after an empty one.
    return rivit.join(kRivinvaihto) + kRivinvaihto;
}

QString rivinViesti(const Rivinviesti &r, const std::optional<Reskontrarivi> &reskontra, const Kortinkentta &kortti,
                    const QString &saaja, const QString &iban)
{
    QString s = QStringLiteral("Vastaanottaja:") + r.nimi + kRivinvaihto;
    if (r.osoitetiedot)
        s += r.osoite + kRivinvaihto + r.paikka + kRivinvaihto + QStringLiteral("puh: ") + r.puhelin + kRivinvaihto;
    s += puhdistaOsoite(r.sahkoposti) + kRivinvaihto + kRivinvaihto;
    s += r.viesti;
    // Without a ledger row the customer number is empty, and "%a" vanishes from the text.
    const QString asiakasnumero = reskontra ? reskontra->asiakasnumero : QString();
    if (r.virtuaaliviivakoodi && reskontra) {
        // A due date that can't be read, or one before 2020, leaves the payment details out and
        // the message otherwise whole.
        const QDate erapaiva = VareZevYht2::pvmTekstista(reskontra->erapaiva);
        if (erapaiva.isValid() && erapaiva.year() >= 2020)
            s += maksutiedot(*reskontra, saaja, iban);
    }
    // Card variables come first, so a "%a" or "%l" inside a card value is still replaced. Both
    // steps cover the recipient lines too, but the signature is added afterwards and keeps its
    // markers.
    s = asiakaskorttimuuttujat(s, kortti);
    s = korvaaNumerot(s, asiakasnumero, r.laskunnumero);
    return s + r.allekirjoitus;
}

QString kuittausviesti(int laskuja, const QString &viesti, const QString &allekirjoitus)
{
    // The note with the invoice count stands where the other messages have the recipient's name.
    return QStringLiteral("Vastaanottaja:(Kuittausmeili lähettäjälle. Laskuja ") + QString::number(laskuja) +
           QStringLiteral(" kpl)") + kRivinvaihto + kRivinvaihto + kRivinvaihto + viesti + kRivinvaihto + kRivinvaihto +
           allekirjoitus;
}

}  // namespace Meilaus
