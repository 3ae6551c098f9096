// What the writer run decides before writing: the invoices of a range, their files and routing.
#include "einvoice/finvoice_run_routing.h"

#include "platform/dao/Database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace FinvoiceYhteiset;

// Each row of the table gets its place in the list as its id, so an expected pair such as 5 and
// "2" shows that the invoice's own Laskuntunniste comes back with its number.
TEST(FinvoiceRunRouting, RangeTakesStoredPlainIntegersInNumericOrder)
{
    QTemporaryDir kansio;
    auto db = platform::dao::Database::create(kansio.filePath(QStringLiteral("laskut.qas")));
    db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Laskuntunniste TEXT(20), Laskunnumero TEXT(20))"));
    // The numbers are text in the table and stand out of order. Sorted as text "10" would come
    // before "5", so the expected list, with 10 last, holds only if they are compared as numbers.
    const char *numerot[] = {"10", "5", "7K", "07", "9", "12", "x", "6"};
    int id = 0;
    for (const char *n : numerot)
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES (?, ?)"),
                   {QString::number(++id), QString::fromLatin1(n)});
    // A gap (8, 11) is no invoice; a receipt, a padded number and text are never taken.
    EXPECT_EQ(valinLaskut(db, 5, 11),
              (QList<RangeInvoice>{{5, "2"}, {6, "8"}, {9, "5"}, {10, "1"}}));
    // The highest plain number stored is 12, just below this range, so the result is an empty
    // list.
    EXPECT_TRUE(valinLaskut(db, 13, 20).isEmpty());
}

// The numbers after the name are the first and last invoice of the run and the invoice at hand:
// "**" becomes 5-7, a single "*" becomes 6, and a name without a star just loses the spaces around
// it.
TEST(FinvoiceRunRouting, FileNamesOfTheRun)
{
    EXPECT_EQ(laskunTiedosto(QStringLiteral("/f/lasku-**.xml"), 5, 7, 6), QStringLiteral("/f/lasku-5-7.xml"));
    EXPECT_EQ(laskunTiedosto(QStringLiteral("/f/lasku-*.xml"), 5, 7, 6), QStringLiteral("/f/lasku-6.xml"));
    EXPECT_EQ(laskunTiedosto(QStringLiteral(" /f/lasku.xml "), 5, 7, 6), QStringLiteral("/f/lasku.xml"));
    EXPECT_TRUE(laskukohtainenTiedosto(QStringLiteral("/f/lasku-*.xml")));
    // A bare search for "*" would also match "**", which names one file for the whole range.
    EXPECT_FALSE(laskukohtainenTiedosto(QStringLiteral("/f/lasku-**.xml")));
    EXPECT_FALSE(laskukohtainenTiedosto(QStringLiteral("/f/lasku.xml")));
}

TEST(FinvoiceRunRouting, CustomersAreRoutedByTheirTextAndTheWindowsChoices)
{
    OhjauksenValinnat tulostus;
    // The spaces are there to be trimmed: the cases that reach this address expect it without
    // them.
    tulostus.verkkolaskuosoite = QStringLiteral(" TULOSTUSPALVELU ");
    tulostus.valittaja = QStringLiteral("OKOYFIHH");
    // The first case sets both skipping flags, yet the address in its code line wins. The second
    // and third differ in muutKuinSP: true skips the e-mail customer, false sends it to the print
    // address. The last two differ in apix, which lifts the skip that eiTallenneta causes.
    const struct {
        const char *kuvaus;
        const char *koodirivi, *sahkoposti;
        bool muutKuinSP, eiTallenneta, apix;
        bool ohitetaan;
        const char *vastaanottaja, *valittaja;
    } tapaukset[] = {
        {"osoite", "003712345678+NDEAFIHH+U1+b@x.fi", "", true, true, false, false, "003712345678", "NDEAFIHH"},
        {"sähköpostiasiakas", "", "a@x.fi", true, false, false, true, "", ""},
        {"tulostuspalveluun", "", "a@x.fi", false, false, false, false, "TULOSTUSPALVELU", "OKOYFIHH"},
        {"ei tallenneta", "", "", false, true, false, true, "", ""},
        {"ei tallenneta, operaattori", "", "", false, true, true, false, "TULOSTUSPALVELU", "OKOYFIHH"},
    };
    for (const auto &t : tapaukset) {
        OhjauksenValinnat v = tulostus;
        v.muutKuinSP = t.muutKuinSP;
        v.eiTallenneta = t.eiTallenneta;
        v.apix = t.apix;
        const Ohjaus o = ohjaaLasku(QString::fromUtf8(t.koodirivi), QStringLiteral("1234567-8"),
                                    QString::fromUtf8(t.sahkoposti), v);
        EXPECT_EQ(o.ohitetaan, t.ohitetaan) << t.kuvaus;
        // For a skipped invoice the receiver and intermediary are not compared; the empty strings
        // in those cases only fill the table.
        if (!t.ohitetaan) {
            EXPECT_EQ(o.vastaanottaja, QString::fromUtf8(t.vastaanottaja)) << t.kuvaus;
            EXPECT_EQ(o.valittaja, QString::fromUtf8(t.valittaja)) << t.kuvaus;
        }
    }
    const Ohjaus kentat = ohjaaLasku(QStringLiteral(" 0037111 + OKOYFIHH + U1 + b@x.fi "), {}, {}, {});
    EXPECT_EQ(kentat.yksikko, QStringLiteral("U1"));
    EXPECT_EQ(kentat.sahkoposti, QStringLiteral("b@x.fi"));
}

TEST(FinvoiceRunRouting, OperatorAddressConversions)
{
    const QString op = kOperaattorinTunnus;
    // The sender's intermediary matters as well as muunto. The first and third cases share
    // conversion 4 and the code line, but with NDEAFIHH the receiver becomes 003712345678, that is
    // 0037 and the digits of 1234567-8, while POPFFI22 keeps NDEAFIHH as the intermediary.
    const struct {
        const char *lahettajanValittaja;
        int muunto;
        const char *koodirivi;
        QString vastaanottaja, valittaja;
    } tapaukset[] = {
        {"NDEAFIHH", 4, "003723327487+NDEAFIHH", "003712345678", op},
        {"NDEAFIHH", 1, "003723327487+NDEAFIHH", op, "NDEAFIHH"},
        {"POPFFI22", 4, "003723327487+NDEAFIHH", op, "NDEAFIHH"},
        {"POPFFI22", 1, "0037999+003723327487", op, "DABAFIHH"},
        {"HANDFIHH", 2, "0037999+003723327487", "003712345678", "DABAFIHH"},
        {"HANDFIHH", 3, "0037999+003723327487", "0037999", "DABAFIHH"},
        {"HANDFIHH", 0, "0037999+003723327487", "0037999", op},
        // Neither is the operator: nothing changes.
        {"HANDFIHH", 1, "0037999+OKOYFIHH", "0037999", "OKOYFIHH"},
    };
    for (const auto &t : tapaukset) {
        OhjauksenValinnat v;
        v.muunto = t.muunto;
        v.lahettajanValittaja = QString::fromLatin1(t.lahettajanValittaja);
        const Ohjaus o = ohjaaLasku(QString::fromLatin1(t.koodirivi), QStringLiteral("1234567-8"), {}, v);
        SCOPED_TRACE(std::string(t.lahettajanValittaja) + " " + std::to_string(t.muunto));
        EXPECT_EQ(o.vastaanottaja, t.vastaanottaja);
        EXPECT_EQ(o.valittaja, t.valittaja);
    }
}
