#pragma once
// A biller company for the notice and proposal tests: its basic settings and biller settings, and
// the documents of a written file split for the schema checks.
#include "platform/text/textfiles.h"
#include "xml_schemas.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testikaytto {

// perus.oma and finvlask.oma of a company folder; `muut` lines replace or add keys of perus.oma.
inline void kirjoitaLaskuttaja(const QString &kansio, const QStringList &muut = {},
                               const QStringList &finvlaskMuut = {})
{
    QStringList perus = {QStringLiteral("NIMI = Laskuttaja & Poika Oy"), QStringLiteral("OSOITE = Tehtaankatu 1"),
                         QStringLiteral("PAIKKA = 00140 HELSINKI"), QStringLiteral("LY-TUNNUS = 1234567-8"),
                         QStringLiteral("PANKKI1 = 123456-785"), QStringLiteral("IBAN1 = FI21 1234 5600 0007 85"),
                         QStringLiteral("BIC1 = NDEAFIHH"), QStringLiteral("ASIAKKAAT = asiakkaat.mdb")};
    QStringList finvlask = {QStringLiteral("txtSenderInfoIdentifier = SI-1"),
                            QStringLiteral("txtInvoiceSenderAddress = 003712345678"),
                            QStringLiteral("txtInvoiceSenderIntermediatorAddress = NDEAFIHH"),
                            QStringLiteral("txtPaymentInstructionIdentifier = 1"),
                            QStringLiteral("txtSellerInvoiceTypeText = Palvelulaskut"),
                            QStringLiteral("txtSellerInvoiceTypeTextSV = Tjänster"),
                            QStringLiteral("txtSellerInstructionFreeText = Ohje"),
                            QStringLiteral("txtCountryCode = "), QStringLiteral("txtCountryName = ")};
    const auto yhdista = [](QStringList &rivit, const QStringList &uudet) {
        for (const QString &uusi : uudet) {
            const QString avain = uusi.section(QStringLiteral(" = "), 0, 0);
            rivit.removeIf([&](const QString &r) { return r.section(QStringLiteral(" = "), 0, 0) == avain; });
            rivit.prepend(uusi);
        }
    };
    yhdista(perus, muut);
    yhdista(finvlask, finvlaskMuut);
    platform::text::writeLines(kansio + QStringLiteral("perus.oma"), perus);
    platform::text::writeLines(kansio + QStringLiteral("finvlask.oma"), finvlask);
}

// The frames and messages of a written file, in pairs: [frame, message, frame, message, ...].
inline QByteArrayList kehyksetJaViestit(const QByteArray &tiedosto)
{
    QByteArrayList osat;
    qsizetype alku = tiedosto.indexOf("<SOAP-ENV:Envelope");
    while (alku >= 0) {
        const qsizetype viesti = tiedosto.indexOf("<?xml ", alku);
        const qsizetype seuraava = tiedosto.indexOf("<SOAP-ENV:Envelope", alku + 1);
        osat << tiedosto.mid(alku, viesti - alku) << tiedosto.mid(viesti, seuraava < 0 ? -1 : seuraava - viesti);
        alku = seuraava;
    }
    return osat;
}

// Every frame against envelope.xsd and every message against its own schema.
inline void tarkistaSkeemat(const QByteArray &tiedosto, const QString &skeema)
{
    const QByteArrayList osat = kehyksetJaViestit(tiedosto);
    ASSERT_FALSE(osat.isEmpty());
    for (qsizetype i = 0; i < osat.size(); i += 2) {
        EXPECT_EQ(skeemanVirheet(osat[i], finvoiceSkeema(QStringLiteral("envelope.xsd"))), QString()) << i;
        EXPECT_EQ(skeemanVirheet(osat[i + 1], finvoiceSkeema(skeema)), QString()) << i;
    }
}

}  // namespace testikaytto
