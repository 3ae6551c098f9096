/*
 * Sets up both sides of a receiver notice test: the notice file and the company it concerns.
 * Ilmoitus values go through rivit and tiedosto into bytes that kirjoita stores. yritys creates a
 * company folder with settings and a customer register; it must run before asiakas, which adds a
 * customer, and reititys, which reads back the routing fields to be checked. These three share the
 * register name "asiakas.wak" and a folder path that ends in a slash.
 */
#pragma once
// ReceiverInfo notices written by the tests, and company folders of a data root with biller
// settings and a customer register, for the reader's tests and the road.
#include "platform/dao/Database.h"
#include "platform/text/codepages.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace riTesti {

// The parts of a notice that a test may vary. Except for toiminto, an empty value leaves the
// element in place with no content. Values are written unescaped.
struct Ilmoitus {
    QString toiminto = QStringLiteral("ADD");  // empty: no MessageActionCode
    // Goes into InvoiceSenderAddress. Giving yritys the same value makes the notice carry that
    // company's own sender address.
    QString lahettaja = QStringLiteral("003712345678");
    QString asiakas = QStringLiteral("1001");
    QString osoite = QStringLiteral("FI4950000120000010");
    // The recipient's intermediator only; the sender's is fixed text in rivit.
    QString valittaja = QStringLiteral("OKOYFIHH");
    QString palvelu = QStringLiteral("00");
    QString ostaja = QStringLiteral("Ostaja Oy");
    QString myyja = QStringLiteral("Myyjä Oy");
    // Changes MessageTypeCode alone; the MessageTypeText after it stays the same.
    QString tyyppi = QStringLiteral("RECEIVERINFO");
};

// The lines of one schema-valid notice, one element a line.
inline QStringList rivit(const Ilmoitus &i)
{
    QStringList r{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"),
        QStringLiteral("<FinvoiceReceiverInfo Version=\"1.0\">"),
        QStringLiteral("<MessageDetails>"),
        QStringLiteral("<MessageTypeCode>") + i.tyyppi + QStringLiteral("</MessageTypeCode>"),
        QStringLiteral("<MessageTypeText>VASTAANOTTOILMOITUS</MessageTypeText>")};
    if (!i.toiminto.isEmpty())
        r << QStringLiteral("<MessageActionCode>") + i.toiminto + QStringLiteral("</MessageActionCode>");
    // The + operators bind before <<, so a tag, its value and its closing tag join into one list
    // entry and thus one line of the file.
    r << QStringLiteral("<MessageDate Format=\"CCYYMMDD\">20261215</MessageDate>")
      << QStringLiteral("<SenderInfoIdentifier>1</SenderInfoIdentifier>") << QStringLiteral("</MessageDetails>")
      << QStringLiteral("<SellerPartyDetails>") << QStringLiteral("<SellerPartyIdentifier>1234567-8</SellerPartyIdentifier>")
      << QStringLiteral("<SellerOrganisationNames LanguageCode=\"FI\">")
      << QStringLiteral("<SellerOrganisationName>") + i.myyja + QStringLiteral("</SellerOrganisationName>")
      << QStringLiteral("</SellerOrganisationNames>") << QStringLiteral("</SellerPartyDetails>")
      << QStringLiteral("<InvoiceSenderInformationDetails>")
      << QStringLiteral("<InvoiceSenderAddress>") + i.lahettaja + QStringLiteral("</InvoiceSenderAddress>")
      << QStringLiteral("<InvoiceSenderIntermediatorAddress>OKOYFIHH</InvoiceSenderIntermediatorAddress>")
      << QStringLiteral("</InvoiceSenderInformationDetails>") << QStringLiteral("<SellerInvoiceDetails>")
      << QStringLiteral("<PaymentInstructionIdentifier>1</PaymentInstructionIdentifier>")
      << QStringLiteral("<SellerInvoiceTypeDetails>")
      << QStringLiteral("<SellerInvoiceIdentifierText LanguageCode=\"FI\">Asiakasnumero</SellerInvoiceIdentifierText>")
      << QStringLiteral("</SellerInvoiceTypeDetails>") << QStringLiteral("</SellerInvoiceDetails>")
      << QStringLiteral("<ReceiverInfoTimeStamp>2026-12-15T10:00:00</ReceiverInfoTimeStamp>")
      << QStringLiteral("<BuyerPartyDetails>")
      << QStringLiteral("<BuyerOrganisationName>") + i.ostaja + QStringLiteral("</BuyerOrganisationName>")
      << QStringLiteral("</BuyerPartyDetails>") << QStringLiteral("<InvoiceRecipientDetails>")
      << QStringLiteral("<InvoiceRecipientAddress>") + i.osoite + QStringLiteral("</InvoiceRecipientAddress>")
      << QStringLiteral("<InvoiceRecipientIntermediatorAddress>") + i.valittaja
             + QStringLiteral("</InvoiceRecipientIntermediatorAddress>")
      << QStringLiteral("<SellerInvoiceIdentifier SellerInvoiceIdentifierType=\"09\">") + i.asiakas
             + QStringLiteral("</SellerInvoiceIdentifier>")
      << QStringLiteral("<InvoiceRecipientLanguageCode>FI</InvoiceRecipientLanguageCode>")
      << QStringLiteral("</InvoiceRecipientDetails>")
      << QStringLiteral("<BuyerServiceCode>") + i.palvelu + QStringLiteral("</BuyerServiceCode>")
      << QStringLiteral("</FinvoiceReceiverInfo>");
    return r;
}

// The notices as the bank's file: lines joined by `rivinvaihto`, in ISO-8859-15.
inline QByteArray tiedosto(const QList<Ilmoitus> &ilmoitukset, const QString &rivinvaihto = QStringLiteral("\r\n"))
{
    // Each notice brings its own XML declaration, so a file of several notices is a run of
    // documents, not one. An empty list gives only the final line break.
    QStringList kaikki;
    for (const Ilmoitus &i : ilmoitukset)
        kaikki << rivit(i);
    return platform::text::encode(kaikki.join(rivinvaihto) + rivinvaihto, platform::text::Codec::Iso885915);
}

// polku must contain a forward slash, because the folder to create is what stands before the last
// one. An existing file is overwritten.
inline void kirjoita(const QString &polku, const QByteArray &sisalto)
{
    QDir().mkpath(polku.left(polku.lastIndexOf(u'/')));
    QFile f(polku);
    f.open(QIODevice::WriteOnly);
    f.write(sisalto);
}

// A company folder "<root>/<nimi>/" with its basic settings, biller sender address and an empty
// customer register "asiakas.wak".
inline QString yritys(const QString &root, const QString &nimi, const QString &lahettaja,
                      const QString &rahayksikko = QStringLiteral("EURO"))
{
    // The closing slash is part of the value, so file names are appended directly here and in
    // asiakas and reititys. nimi is both the folder name and the company name in the settings, so
    // it has to be valid as a folder name.
    const QString kansio = root + u'/' + nimi + u'/';
    QDir().mkpath(kansio);
    // Written in the ANSI code page, as the key RAHAYKSIKKÖ has a letter outside ASCII. The
    // ASIAKKAAT value must be the name of the register created below.
    kirjoita(kansio + QStringLiteral("perus.oma"),
             platform::text::encode(QStringLiteral("NIMI = ") + nimi + QStringLiteral("\r\nASIAKKAAT = asiakas.wak\r\n"
                                                                                     "RAHAYKSIKKÖ = ")
                                        + rahayksikko + QStringLiteral("\r\n"),
                                    platform::text::Codec::Ansi));
    kirjoita(kansio + QStringLiteral("finvlask.oma"),
             QStringLiteral("txtInvoiceSenderAddress = %1\r\n").arg(lahettaja).toLatin1());
    // LuoUusiTietokanta is given only a path, so the kind of register is set in the global
    // beforehand, followed by AsetaSanat. Keep this order. The globals belong to the whole process
    // and are reset afterwards, so that this setup does not carry over into the code under test.
    KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
    KoAstuote::AsetaSanat();
    KoAstuote::LuoUusiTietokanta(kansio + QStringLiteral("asiakas.wak"));
    KoAstuote::resetRegisterGlobals();
    return kansio;
}

// Adds one customer to the register that yritys has created. koodirivi and palvelu are the two
// fields reititys returns; left out, they describe a customer with no routing yet.
inline void asiakas(const QString &kansio, const QString &numero, const QString &nimi,
                    const QString &koodirivi = QString(), const QString &palvelu = QString())
{
    auto db = platform::dao::Database::open(kansio + QStringLiteral("asiakas.wak"));
    // The values are bound as parameters, so a name with an apostrophe needs no special handling.
    // Their order must follow the column list.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Koodirivi, eLaskuVaiSuoramaksu) VALUES (?, ?, ?, ?)"),
               {numero, nimi, koodirivi, palvelu});
}

// Koodirivi and eLaskuVaiSuoramaksu of the customer, joined by "|".
inline QString reititys(const QString &kansio, const QString &numero)
{
    auto db = platform::dao::Database::open(kansio + QStringLiteral("asiakas.wak"));
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Koodirivi, eLaskuVaiSuoramaksu FROM Asiakkaat WHERE Numero = ?"),
                               platform::dao::dbOpenSnapshot, {numero});
    // This answer has no "|", while a found customer's always does, so a missing customer cannot
    // be mistaken for one with empty fields, which gives just "|".
    if (rs.Eof())
        return QStringLiteral("(ei asiakasta)");
    // The fields come in the order of the SELECT, the code line first: "ABC" and "00" give
    // "ABC|00". Only the first matching row is read.
    return rs.Fields[0].Value().toString() + u'|' + rs.Fields[1].Value().toString();
}

}  // namespace riTesti
