// Finnish account numbers, IBAN and BIC.
#include "foundation/bank_accounts.h"
#include "platform/dao/Database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VareZevYhteinen;
using namespace SEPA;

namespace {

// Checks how a Finnish account number moves between its readable form, its 14-character machine
// form and its IBAN, and which BIC and bank name follow from it. Constant tables of accounts drive
// the first tests, each row traced so that a failure names its input. The conversions are run in
// both directions against the same rows, so a change to one form shows up in the others. The last
// test runs the recordset routines over a temporary database, where the order of the three calls
// decides what gets filled.
struct TiliTapaus {
    const char *tili;
    bool kelpaa;
    const char *konemuoto;  // what fe_konetili gives
};

// Zeros go in after the sixth digit until there are 14: 123456-785 becomes 123456 00000 785. The
// doubled-alternate-digit sum of its first 13 digits is 35, so the check digit is 5. In the 888888
// row, 0012345 times 7,1,3,7,1,3,7 gives 67, so 3. Refused accounts still have a machine form, so
// a filled result proves nothing about validity. The dash is taken by position: 1234567-85 loses
// its 7.
const TiliTapaus kTilit[] = {
    {"123456-785", true, "12345600000785"},
    {"423456-71238", true, "42345670001238"},     // 4/5 banks keep the seventh digit before the zeros
    {"888888-123453", true, "88888800123453"},    // 7-1-3 rule of the 888888 accounts
    {"12345600000785", true, "12345600000785"},
    {"440520-236082", true, "44052020036082"},
    {"500046-41302", true, "50004640001302"},
    {"123456-786", false, "12345600000786"},      // wrong check digit
    {"888888-123454", false, "88888800123454"},
    {"12345600000785 ", false, "12345600000785"}, // 15 characters, the blank refused
    {"1234567-85", false, "12345600000-85"},        // dash in the wrong place
    {"12-3456-785", false, nullptr},
    {"1234-567", false, ""},                       // 8 characters
    {"1234560000078512", false, ""},               // 16 characters
    {"12345A00000785", false, "12345A00000785"},
    {"", false, ""},
};

TEST(TiliTest, CheckAndMachineForm)
{
    for (const TiliTapaus &t : kTilit) {
        SCOPED_TRACE(t.tili);
        EXPECT_EQ(fe_TarkistaTili(QString::fromLatin1(t.tili)), t.kelpaa);
        // A null konemuoto skips the comparison, while "" demands an empty result.
        if (t.konemuoto) {
            EXPECT_EQ(fe_konetili(QString::fromLatin1(t.tili)), QString::fromLatin1(t.konemuoto));
        }
    }
}

// The four leading characters FI21 fall away and the 14 digits after them are the machine form,
// with or without blanks. A valid IBAN of another country has no Finnish account and gives an
// empty text.
TEST(TiliTest, MachineFormOfFinnishIban)
{
    EXPECT_EQ(fe_konetili("FI21 1234 5600 0007 85"), "12345600000785");
    EXPECT_EQ(fe_konetili("FI2112345600000785"), "12345600000785");
    EXPECT_EQ(fe_konetili("SE45 5000 0000 0583 9825 7466"), "");
}

// The Finnish IBANs of the banks' barcode guide: readable account, BIC, bank name.
struct PankkiTapaus {
    const char *iban;
    const char *tili;
    const char *bic;
    // Result of fe_BIC in mode 1, compared exactly, so the trailing blank in some rows counts.
    const char *nimi;
    // Result of fe_BIC in mode 2.
    const char *lyhenne;
};

const PankkiTapaus kPankit[] = {
    {"FI79 4405 2020 0360 82", "440520-236082", "ITELFIHH", "Säästöpankki", "Sp"},
    {"FI58 1017 1000 0001 22", "101710-122", "NDEAFIHH", "Nordea", "NORDEA"},
    {"FI02 5000 4640 0013 02", "500046-41302", "OKOYFIHH", "OP", "OP"},
    {"FI15 6601 0001 5306 41", "660100-1530641", "AABAFI22", "Ålandsbanken", "ÅAB"},
    {"FI16 8000 1400 0502 67", "800014-50267", "DABAFIHH", "Danske Bank ", "DANSKE BANK"},
    {"FI73 3131 3001 0000 58", "313130-1000058", "HANDFIHH", "Handelsbanken", "SHB"},
    {"FI83 3301 0001 1007 75", "330100-1100775", "ESSEFIHX", "Skandinaviska Enskilda Banken", "SEB"},
    {"FI39 3636 3002 0924 92", "363630-2092492", "SBANFIHH", "S-Pankki", "S-PANKKI"},
    {"FI92 3939 0001 0033 91", "393900-1003391", "SBANFIHH", "S-Pankki", "S-PANKKI"},
    {"FI54 3700 0010 0001 20", "370000-10000120", "DNBAFIHX", "DnB NOR Bank ", "DnB NOR"},
    {"FI21 1234 5600 0007 85", "123456-785", "NDEAFIHH", "Nordea", "NORDEA"},
    {"FI50 4234 5670 0012 38", "423456-71238", "ITELFIHH", "Säästöpankki", "Sp"},
};

TEST(IbanTest, BuildsBothWaysWithBankOfTheAccount)
{
    // The day is fixed because the BIC depends on it: accounts beginning with 44 give ITELFIHH
    // only from 2 November 2014.
    const QDate nyt(2024, 1, 5);
    for (const PankkiTapaus &p : kPankit) {
        const QString paperi = QString::fromUtf8(p.iban);
        const QString sahkoinen = QString(paperi).remove(' ');
        const QString tili = QString::fromUtf8(p.tili);
        SCOPED_TRACE(paperi.toStdString());
        EXPECT_TRUE(fe_TarkistaTili(tili));
        EXPECT_EQ(fe_IBAN(tili, 0), sahkoinen);
        // Mode 7 must give the same unspaced form as mode 0; mode 1 gives the groups of four.
        EXPECT_EQ(fe_IBAN(tili, 7), sahkoinen);
        EXPECT_EQ(fe_IBAN(tili, 1), paperi);
        EXPECT_EQ(fe_suomitili(paperi), tili);
        EXPECT_EQ(NormTili(fe_konetili(tili)), tili);
        EXPECT_EQ(fe_selvatili(fe_konetili(tili)), tili);
        EXPECT_TRUE(fe_TarkistaIBAN(paperi));
        EXPECT_TRUE(fe_onkoIBANFI(paperi));
        EXPECT_EQ(fe_BIC(tili, 0, nyt), QString::fromUtf8(p.bic));
        EXPECT_EQ(fe_BIC(paperi, 0, nyt), QString::fromUtf8(p.bic));
        EXPECT_EQ(fe_BIC(sahkoinen, 1, nyt), QString::fromUtf8(p.nimi));
        EXPECT_EQ(fe_BIC(tili, 2, nyt), QString::fromUtf8(p.lyhenne));
    }
}

// Mode 2 takes an IBAN and hands back the very text given, small letters and blanks included, or
// an empty text when the check fails. Blanks are accepted as separators, dashes are not.
TEST(IbanTest, ValidatesAnyCountryAndReturnsTheTextAsGiven)
{
    struct {
        const char *teksti;
        bool kelpaa;
    } tapaukset[] = {
        {"fi21 1234 5600 0007 85", true},
        {"GB82 WEST 1234 5698 7654 32", true},
        {"SE45 5000 0000 0583 9825 7466", true},
        {"DE89 3704 0044 0532 0130 00", true},
        {"FI21 1234 5600 0007 86", false},
        {"FI21-1234-5600-0007-85", false},
        {"", false},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        const QString teksti = QString::fromLatin1(t.teksti);
        EXPECT_EQ(fe_IBAN(teksti, 2), t.kelpaa ? teksti : QString());
        EXPECT_EQ(fe_TarkistaIBAN(teksti), t.kelpaa);
    }
    EXPECT_FALSE(fe_onkoIBANFI("SE45 5000 0000 0583 9825 7466"));
    EXPECT_EQ(fe_suomitili("SE45 5000 0000 0583 9825 7466"), "");
}

// Modes 0 and 1 build from a national account, so even a valid IBAN gives an empty text here.
TEST(IbanTest, NationalModesRefuseAnIbanAndBadAccounts)
{
    EXPECT_EQ(fe_IBAN("FI2112345600000785", 0), "");
    EXPECT_EQ(fe_IBAN("123456-786", 0), "");
    EXPECT_EQ(fe_IBAN("", 1), "");
}

// The rows sit on both sides of each change: 44 changes on 2 November 2014 and 47 on 7 February
// 2015, the new code holding from that very day. Accounts beginning with 405 and 497 keep
// HELSFIHH.
TEST(BicTest, SavingsBankCodesFollowTheDate)
{
    struct {
        const char *tili;
        QDate paiva;
        const char *bic;
    } tapaukset[] = {
        {"47000010000128", QDate(2014, 11, 1), "HELSFIHH"},
        {"47000010000128", QDate(2014, 11, 2), "HELSFIHH"},
        {"47000010000128", QDate(2015, 2, 6), "HELSFIHH"},
        {"47000010000128", QDate(2015, 2, 7), "POPFFI22"},
        {"40500010000124", QDate(2020, 1, 1), "HELSFIHH"},
        {"49700010000121", QDate(2020, 1, 1), "HELSFIHH"},
        {"44000010000121", QDate(2014, 11, 1), "HELSFIHH"},
        {"44000010000121", QDate(2014, 11, 2), "ITELFIHH"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.paiva.toString().toStdString());
        EXPECT_EQ(fe_BIC(t.tili, 0, t.paiva), t.bic);
    }
    EXPECT_EQ(fe_BIC("47000010000128", 1, QDate(2015, 2, 7)), "POP Pankki");
    EXPECT_EQ(fe_BIC("40500010000124", 1, QDate(2020, 1, 1)), "Aktia");
}

TEST(BicTest, EmptyForBanksOutsideTheTableAndInvalidAccounts)
{
    // The first two accounts have right check digits (sums 18 and 12, so 2 and 8) and fail only
    // for want of a bank.
    for (const char *tili : {"35000010000122", "70000010000128", "123456-786", "", "FI21"})
        for (int tapa : {0, 1, 2})
            EXPECT_EQ(fe_BIC(tili, tapa), "") << tili << " " << tapa;
}

TEST(BicTest, BicOrFromIban)
{
    // A variable, because a blank BIC is also filled in for the caller. A given BIC wins, even
    // when the account belongs to another bank.
    QString bic = "  ESSEFIHX ";
    EXPECT_EQ(fe_BICtaiTilista(bic, "FI21 1234 5600 0007 85"), "ESSEFIHX");
    bic = " ";
    EXPECT_EQ(fe_BICtaiTilista(bic, "FI21 1234 5600 0007 85"), "NDEAFIHH");
    EXPECT_EQ(bic, "NDEAFIHH");
}

TEST(SepaTextTest, GroupingAndLeadingZeros)
{
    // Old blanks are dropped before grouping, so the result doesn't depend on how the text was
    // spaced.
    EXPECT_EQ(fe_ryhmittele("FI 21 12", 4), "FI21 12");
    EXPECT_EQ(fe_ryhmittele("F I2", 4), "FI2");
    EXPECT_EQ(fe_ryhmittele("FI2112345600000785", 4), "FI21 1234 5600 0007 85");
    EXPECT_EQ(fe_etunollatpois("  000  "), "");
    EXPECT_EQ(fe_etunollatpois(" 00120 "), "120");
    EXPECT_EQ(fe_selvatili("  123456-785 "), "123456-785");
    EXPECT_EQ(fe_selvatili("12345"), "");
}

TEST(SepaTaytinTest, FillsOnlyEmptyFieldsOfEveryRow)
{
    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    // The folder is declared before the database, so it is removed only after the database object
    // is gone.
    auto db = platform::dao::Database::create(kansio.filePath("asiakkaat.mdb"));
    db.Execute("CREATE TABLE Asiakkaat (Tili TEXT(40), IBAN TEXT(40), BIC TEXT(20))");
    const QVariantList rivit[] = {
        {"123456-785", QVariant(), QVariant()},
        {"500046-41302", "FI00 1111", "KEEP"},
        {QVariant(), "FI02 5000 4640 0013 02", " "},
        {"123456-786", "  ", QVariant()},
    };
    for (const QVariantList &rivi : rivit)
        db.Execute("INSERT INTO Asiakkaat (Tili, IBAN, BIC) VALUES (?, ?, ?)", rivi);

    // One recordset serves all three calls with no move between them, so each must find the first
    // row itself. The third row shows the order: it has no account to start from, the second call
    // takes 500046-41302 from its IBAN, and the third takes the BIC.
    auto rs = db.OpenRecordset("Asiakkaat");
    SEPA_Tilikentasta_IBAN_ja_BIC_kenttiin(rs, "Tili", "IBAN", "BIC");
    SEPA_IBANista_Tilikenttaan(rs, "IBAN", "Tili");
    SEPA_IBANista_Tilikenttaan2(rs, "IBAN", "BIC");

    const QStringList odotetut[] = {
        {"123456-785", "FI21 1234 5600 0007 85", "NDEAFIHH"},
        {"500046-41302", "FI00 1111", "KEEP"},
        {"500046-41302", "FI02 5000 4640 0013 02", "OKOYFIHH"},
        {"123456-786", "", ""},
    };
    auto tulos = db.OpenRecordset("SELECT Tili, IBAN, BIC FROM Asiakkaat", platform::dao::dbOpenSnapshot);
    for (const QStringList &odotettu : odotetut) {
        ASSERT_FALSE(tulos.Eof());
        // Null fields read as "", so the row with the bad account matches whether its BIC is null
        // or empty.
        EXPECT_EQ(QStringList({tulos.Fields["Tili"].Value().toString(), tulos.Fields["IBAN"].Value().toString(),
                               tulos.Fields["BIC"].Value().toString()}),
                  odotettu);
        tulos.MoveNext();
    }
}

}  // namespace
