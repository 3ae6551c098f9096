// Payment voucher numbers, the Laskuntunniste of a ledger row's number and the ledger's amount parser.
#include "ledger_fixture.h"

#include "documents/ledger_rows/ledger_amounts.h"
#include "ledger/ledger_booking.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "ledger/ledger_vouchers.h"
#include "platform/text/textfiles.h"
#include "support/vb_error.h"

namespace {

using Vouchers = LedgerFixture;

// The file suortosn.oma holds the last voucher number used, and the proposal is worked out from it
// alone: the number at the start of its line plus one. A missing file counts as 0.
TEST_F(Vouchers, TheProposalIsTheFilesNumberPlusOne)
{
    EXPECT_EQ(RsYleiset::VapaaSuorTosno(), QStringLiteral("1"));  // no file
    // Reading stops at the first character that isn't part of a number: "12a" gives 12 and so 13,
    // while "abc" and an empty line give 0 and so 1. Leading blanks are passed over.
    const struct {
        const char *tiedostossa;
        const char *ehdotus;
    } tapaukset[] = {{"57", "58"}, {"12a", "13"}, {"", "1"}, {"abc", "1"}, {"  7", "8"}};
    for (const auto &t : tapaukset) {
        platform::text::writeLines(company + "suortosn.oma", {QString::fromUtf8(t.tiedostossa)});
        EXPECT_EQ(RsYleiset::VapaaSuorTosno(), QString::fromUtf8(t.ehdotus)) << t.tiedostossa;
    }
    // The last case's text is still there unchanged, so asking for a proposal reserves nothing,
    // and two workstations can be offered the same number.
    EXPECT_EQ(platform::text::readLines(company + "suortosn.oma"), QStringList{"  7"});  // nothing written
}

TEST_F(Vouchers, AKeptProposalSkipsNumbersRowsAlreadyCarry)
{
    platform::text::writeLines(company + "suortosn.oma", {"57"});
    // Another workstation booked 58 and 59 but crashed before writing the file.
    rivi({{"Reskontratunniste", "1"}, {"Suorituksen tositenumero", "58"}});
    rivi({{"Reskontratunniste", "2"}, {"Suorituksen tositenumero", "59"}});
    rivi({{"Reskontratunniste", "3"}, {"Suorituksen tositenumero", "61"}});
    const QString ehdotus = RsYleiset::VapaaSuorTosno();
    // The proposal doesn't look at the ledger rows: 58 is offered although a row carries it
    // already. The clash is settled at booking.
    EXPECT_EQ(ehdotus, "58");
    QString kaytetty;
    // Passing the proposal as the typed number too means that the user kept it. Only then is a
    // taken number replaced: 58 and 59 are passed over and 60, the first free one, is used,
    // although 61 is in use further on.
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) { kaytetty = k.suorTosno(ehdotus, ehdotus); });
    EXPECT_EQ(kaytetty, "60");
    EXPECT_EQ(platform::text::readLines(company + "suortosn.oma"), QStringList{"60"});
}

TEST_F(Vouchers, ATypedNumberIsKeptWhenWholeAndRefusedOtherwise)
{
    platform::text::writeLines(company + "suortosn.oma", {"57"});
    rivi({{"Reskontratunniste", "1"}, {"Suorituksen tositenumero", "12"}});
    QString kaytetty;
    // The typed number differs from the proposal, so it counts as the user's own choice and is
    // kept even though a row has it. The blanks around it are dropped.
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) { kaytetty = k.suorTosno("58", " 12 "); });
    EXPECT_EQ(kaytetty, "12");  // one voucher may carry several payments
    // The file follows the typed number even downwards, from 57 to 12, so the next proposal would
    // be 13.
    EXPECT_EQ(platform::text::readLines(company + "suortosn.oma"), QStringList{"12"});

    // The ledger's content is taken before the refused bookings, to show afterwards that none of
    // them left a row.
    const QStringList ennen = sisalto();
    for (const char *annettu : {"12a", "1,5", "-3", "x"}) {
        EXPECT_EQ(errorNumber([&] {
                      RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
                          k.suorTosno("13", QString::fromUtf8(annettu));
                          // Reached only if the number is accepted. A refusal throws before it,
                          // and row 9 must then be missing from the content compared below.
                          rivi({{"Reskontratunniste", "9"}});
                      });
                  }),
                  13)
            << annettu;
    }
    EXPECT_EQ(sisalto(), ennen);
    EXPECT_EQ(platform::text::readLines(company + "suortosn.oma"), QStringList{"12"});
    EXPECT_TRUE(RsYleiset::kVirheellinenSuorTosno.contains(QStringLiteral("kokonaisluku")));
}

TEST_F(Vouchers, AFailedBookingLeavesTheFile)
{
    platform::text::writeLines(company + "suortosn.oma", {"57"});
    // The number itself is accepted here and the failure comes after it, within the same booking.
    // kirjaa lets the exception through to the caller, and the file must still say 57, or a number
    // would be lost to a booking that never took place.
    EXPECT_THROW(RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
                     k.suorTosno("58", "58");
                     throw platform::VbError(3022, QStringLiteral("kaatui"));
                 }),
                 platform::VbError);
    EXPECT_EQ(platform::text::readLines(company + "suortosn.oma"), QStringList{"57"});
}

TEST_F(Vouchers, TheIdOfALedgerRowsNumber)
{
    // In an empty ledger the first id is 1.
    EXPECT_EQ(RsYleiset::TunnisteLaskulle("ENSU"), "1");
    rivi({{"Laskuntunniste", "1"}, {"Reskontratunniste", "1"}, {"Laskunnumero", "ENSU"}});
    EXPECT_EQ(RsYleiset::TunnisteLaskulle("ENSU"), "2");  // never an existing advance's id
    rivi({{"Laskuntunniste", "7"}, {"Reskontratunniste", "2"}, {"Laskunnumero", "1001"}});
    rivi({{"Laskuntunniste", "5"}, {"Reskontratunniste", "3"}, {"Laskunnumero", "12k"}});
    rivi({{"Laskuntunniste", "6"}, {"Reskontratunniste", "4"}, {"Laskunnumero", "12K"}});
    // A number the ledger already has gives back that row's id; otherwise the result is the
    // highest id plus one.
    EXPECT_EQ(RsYleiset::TunnisteLaskulle("1001"), "7");
    EXPECT_EQ(RsYleiset::TunnisteLaskulle("12K"), "6");  // exactly, not by the letters' case
    // The highest id so far is 7, so an unknown number gets 8.
    EXPECT_EQ(RsYleiset::TunnisteLaskulle("1002"), "8");
    EXPECT_EQ(RsYleiset::TunnisteLaskulle("1001' OR '1'='1"), "8");  // bound, never part of the query
}

TEST(LedgerAmounts, TheParserKeepsFourDecimals)
{
    // Blanks go and commas become points before the number is read. "1.234,50" therefore turns
    // into "1.234.50", and reading ends at the second point with 1.234, not 1234.5: a point is
    // never taken as a thousands separator. The fifth decimal is rounded, as in 0.123456 to 0.1235
    // and -12.34567 to -12.3457.
    const struct {
        const char *teksti;
        double luku;
    } tapaukset[] = {{"1 234,50", 1234.5}, {"1.234,50", 1.234}, {"abc", 0}, {"", 0},   {"   ", 0},
                     {"0,123456", 0.1235}, {"-12,34567", -12.3457}, {"12,5 kpl", 12.5}};
    for (const auto &t : tapaukset)
        EXPECT_DOUBLE_EQ(RsYleiset::rsYleisVal(QString::fromUtf8(t.teksti)), t.luku) << t.teksti;
}

TEST(LedgerAmounts, AnAdvancesTextReadsBackInEachForm)
{
    using VareZevYht2::Raha;
    EXPECT_EQ(RsYleiset::ennakonTeksti(Raha::luvusta(-40), false), "-40");
    EXPECT_EQ(RsYleiset::ennakonTeksti(Raha::luvusta(-1234.5), false), "-1234,5");
    // The flag adds the word after two blanks. ennakonSumma has to read past it, so a change in
    // this text must keep the amount at the start.
    EXPECT_EQ(RsYleiset::ennakonTeksti(Raha::luvusta(-50), true), "-50  käsin");
    // The reader takes more forms than the writer makes: a decimal point, a closing zero and a
    // blank between thousands all give the same sum.
    for (const char *teksti : {"-1234,5", "-1234,50  käsin", "-1234.5", "-1 234,50"})
        EXPECT_EQ(RsYleiset::ennakonSumma(QString::fromUtf8(teksti)), Raha::luvusta(-1234.5)) << teksti;
}

}  // namespace
