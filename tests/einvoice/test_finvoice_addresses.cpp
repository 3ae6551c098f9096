// Place lines and delivery texts split for the messages, and the virtual bank barcodes the writer
// window hands on.
#include "einvoice/finvoice_addresses.h"
#include "einvoice/frmXmlFinvoice.h"

#include "foundation/session_globals.h"
#include "support/laskutus_support.h"

#include <gtest/gtest.h>
#include "support/qt_print.h"

using FinvoiceYhteiset::MaanErotus;

namespace {

// One place line, the mode it is split in, and the three parts expected back. The texts are kept
// as UTF-8 pointers and turned into QString in the test loop, so the same row feeds the postcode,
// town and country checks.
struct PaikkaTapaus {
    const char *paikka;
    MaanErotus erotus;
    const char *postinumero, *toimipaikka, *maa;
};

}  // namespace

TEST(FinvoiceAddresses, PlaceLineInTheThreeCountryModes)
{
    // KaksiViivaa looks for the country after the double dash, Valilyonti after the last blank,
    // and AinaSuomi does not look for one. When none is found the country is SUOMI, but an empty
    // or all-blank line gives three empty parts, in AinaSuomi too for the empty one.
    const PaikkaTapaus tapaukset[] = {
        {"00100 Helsinki", MaanErotus::KaksiViivaa, "00100", "Helsinki", "SUOMI"},
        {"00100 Helsinki", MaanErotus::Valilyonti, "00100", "Helsinki", "SUOMI"},
        {"00100 Helsinki", MaanErotus::AinaSuomi, "00100", "Helsinki", "SUOMI"},
        {"11122 Stockholm -- Sverige", MaanErotus::KaksiViivaa, "11122", "Stockholm", "Sverige"},
        {"11122 Stockholm -- Sverige", MaanErotus::AinaSuomi, "11122", "Stockholm -- Sverige", "SUOMI"},
        {"11122 Stockholm -- Sverige", MaanErotus::Valilyonti, "11122", "Stockholm --", "Sverige"},
        // A country after a blank is the country only in the last-blank mode.
        {"11122 Stockholm Sverige", MaanErotus::KaksiViivaa, "11122", "Stockholm Sverige", "SUOMI"},
        {"11122 Stockholm Sverige", MaanErotus::Valilyonti, "11122", "Stockholm", "Sverige"},
        {"10115 Berlin--deutschland ", MaanErotus::KaksiViivaa, "10115", "Berlin", "deutschland"},
        // Without a blank the line is the postcode and the town; a leading blank leaves no postcode.
        {"Helsinki", MaanErotus::KaksiViivaa, "Helsinki", "Helsinki", "SUOMI"},
        {"Helsinki", MaanErotus::Valilyonti, "Helsinki", "Helsinki", "SUOMI"},
        {" 00100 Helsinki", MaanErotus::KaksiViivaa, "", "00100 Helsinki", "SUOMI"},
        {"", MaanErotus::KaksiViivaa, "", "", ""},
        {"   ", MaanErotus::Valilyonti, "", "", ""},
        {"", MaanErotus::AinaSuomi, "", "", ""},
    };
    for (const auto &t : tapaukset) {
        const QString paikka = QString::fromUtf8(t.paikka);
        // The checks below share their source lines across all rows, so the trace is what tells
        // which row failed. The mode shows as its number.
        SCOPED_TRACE(std::string(t.paikka) + " / " + std::to_string(int(t.erotus)));
        // The postcode takes no mode: it is the text before the first blank, so "11122 Stockholm
        // -- Sverige" gives 11122 in each of the three modes.
        EXPECT_EQ(FinvoiceYhteiset::Postinumero(paikka), QString::fromUtf8(t.postinumero));
        EXPECT_EQ(FinvoiceYhteiset::Postitoimipaikka(paikka, t.erotus), QString::fromUtf8(t.toimipaikka));
        EXPECT_EQ(FinvoiceYhteiset::Maa(paikka, t.erotus), QString::fromUtf8(t.maa));
    }
}

TEST(FinvoiceAddresses, TheWriterWindowSplitsAtTheDoubleDash)
{
    // The window's methods take no mode argument. "11122 Stockholm Sverige" giving SUOMI below
    // shows that they do not split at the last blank, which would give Sverige.
    const frmXmlFinvoice &w = frmXmlFinvoice::instance();
    EXPECT_EQ(w.Postinumero("11122 Stockholm -- Sverige"), "11122");
    EXPECT_EQ(w.Postitoimipaikka("11122 Stockholm -- Sverige"), "Stockholm");
    EXPECT_EQ(w.Maa("11122 Stockholm -- Sverige"), "Sverige");
    EXPECT_EQ(w.Maa("11122 Stockholm Sverige"), "SUOMI");
    EXPECT_EQ(w.Kuljetustapa(" Kuorma-auto *+* Rahti Oy "), "Kuorma-auto");
    EXPECT_EQ(w.Kuljetusliike(" Kuorma-auto *+* Rahti Oy "), "Rahti Oy");
    EXPECT_EQ(w.fe_EtsiViimeinenSana("Ruuvi M8 6400123456789"), "6400123456789");
}

TEST(FinvoiceAddresses, DeliveryTextsAndLastWord)
{
    // The split is at the first *+*, so "Juna *+* A *+* B" keeps the second separator inside the
    // carrier. Blanks are trimmed off only when a separator is there.
    const std::tuple<const char *, const char *, const char *> toimitukset[] = {
        {" Kuorma-auto *+* Rahti Oy ", "Kuorma-auto", "Rahti Oy"},
        {"Nouto*+*", "Nouto", ""},
        {"*+*Posti", "", "Posti"},
        {"Juna *+* A *+* B", "Juna", "A *+* B"},
        {" Nouto ", " Nouto ", ""},  // without the separator: the text as it is
        {"", "", ""},
    };
    for (const auto &[teksti, tapa, liike] : toimitukset) {
        EXPECT_EQ(FinvoiceYhteiset::Kuljetustapa(QString::fromUtf8(teksti)), QString::fromUtf8(tapa)) << teksti;
        EXPECT_EQ(FinvoiceYhteiset::Kuljetusliike(QString::fromUtf8(teksti)), QString::fromUtf8(liike)) << teksti;
    }
    // Trailing blanks do not count as a word end: "Ruuvi M8  " gives M8, not an empty text.
    const std::pair<const char *, const char *> sanat[] = {
        {"Ruuvi M8 6400123456789", "6400123456789"}, {"  Ruuvi  ", "Ruuvi"}, {"Ruuvi M8  ", "M8"}, {"", ""}};
    for (const auto &[teksti, sana] : sanat)
        EXPECT_EQ(FinvoiceYhteiset::fe_EtsiViimeinenSana(QString::fromUtf8(teksti)), QString::fromUtf8(sana)) << teksti;
}

namespace {

// The account in its printed form with blanks. The barcodes carry its 16 digits without FI and the
// blanks: 2112345600000785.
const QString kIban = QStringLiteral("FI21 1234 5600 0007 85");

class VirtualBarcodes : public ::testing::Test {
protected:
    // The currency is a global that one of the tests changes. Resetting it here, which also
    // happens after a failed check, keeps the next test from starting with the wrong currency.
    void TearDown() override { QmvAloitus::resetGlobals(); }
    const frmXmlFinvoice &w = frmXmlFinvoice::instance();
};

}  // namespace

TEST_F(VirtualBarcodes, Version4)
{
    // The 54 digits are the version 4, the 16 account digits, 00012450 for 124,50, three zeros,
    // the reference filled with zeros to 20 digits, and the due date 240331 as year, month and
    // day.
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaaliVersio4(kIban, "1232", 124.50, "31.3.2024"),
              "421123456000007850001245000000000000000000001232240331");
    // Without a due date the last six digits are zeros and the rest is still built.
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaaliVersio4(kIban, "1232", 124.50, "").right(6), "000000");
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaaliVersio4(kIban, "1232", 1, "31.12.2025").right(6), "251231");
    // An RF reference goes in as the national reference it stands for.
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaaliVersio4(kIban, "RF33 1232", 124.50, "31.3.2024"),
              "421123456000007850001245000000000000000000001232240331");
    // The last account digit is changed from 5 to 6, so the check digits no longer fit and the
    // result is an empty text, not a partial barcode.
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaaliVersio4("FI21 1234 5600 0007 86", "1232", 124.50, "31.3.2024"), "");
}

TEST_F(VirtualBarcodes, AmountField)
{
    // Eight digits hold at most 999999,99. Zero, a negative sum and a sum too large for the field
    // all give zeros; 12,345 is rounded to 12,35 and gives 00001235.
    const std::pair<double, const char *> summat[] = {
        {0, "00000000"}, {-5, "00000000"}, {1000000, "00000000"}, {999999.99, "99999999"}, {12.345, "00001235"},
        {124.5, "00012450"}};
    for (const auto &[summa, kentta] : summat) {
        for (const QString &koodi : {w.fe_ViivaKoodiVirtuaaliVersio4(kIban, "1232", summa, "31.3.2024"),
                                     w.fe_ViivaKoodiVirtuaaliVersio5(kIban, "RF33 1232", summa, "31.3.2024")}) {
            // The length is asserted first, because the fixed position read next means the amount
            // only in a full barcode: one version digit and 16 account digits come before it.
            ASSERT_EQ(koodi.size(), 54) << summa;
            EXPECT_EQ(koodi.mid(17, 8), kentta) << summa;
        }
    }
}

TEST_F(VirtualBarcodes, Version5)
{
    // Version 5 has 23 digits for the reference: the RF check digits 33 first, then 1232 filled
    // with zeros to 21. The other fields stand where they do in version 4.
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaaliVersio5(kIban, "RF33 1232", 124.50, "31.3.2024"),
              "521123456000007850001245033000000000000000001232240331");
    // An RF body with a letter: 23 zeros, the rest of the barcode still built.
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaaliVersio5(kIban, "RF71 ABC123", 124.50, "31.3.2024"),
              "521123456000007850001245000000000000000000000000240331");
}

TEST_F(VirtualBarcodes, OldLayoutByCompanyCurrency)
{
    // The currency picks the first digit, 2 for EURO and 1 for mk. The short account number
    // 123456-785 is widened to 14 digits, 12345600000785, with zeros put in after its sixth digit.
    QmvAloitus::gRahayksikko = QStringLiteral("EURO");
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaali("123456-785", "1232", 124.50, "31.3.2024"),
              "212345600000785000124500000000000000000123224033100006");
    // Only the first and the last digit change, 6 becoming 9 at the end; the amount field stays
    // 00012450, so the sum is not converted.
    QmvAloitus::gRahayksikko = QStringLiteral("mk");
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaali("123456-785", "1232", 124.50, "31.3.2024"),
              "112345600000785000124500000000000000000123224033100009");
    // As with the IBAN, an account number with a wrong last digit gives an empty text.
    EXPECT_EQ(w.fe_ViivaKoodiVirtuaali("123456-786", "1232", 124.50, "31.3.2024"), "");
}
