// The payment run's steps without windows: reading a file into KTL, the failed list, the
// corrections, the payments without an open invoice, and the ledger account of a bank account.
#include "payment_file_fixture.h"

#include "foundation/session_globals.h"
#include "foundation/bank_accounts.h"
#include "foundation/notepad_opener.h"
#include "foundation/reference_numbers.h"
#include "company/ledger_settings.h"
#include "platform/forms/testhook.h"
#include "platform/shell/privatefolder.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QWidget>

namespace hook = platform::forms::testhook;
using RsKTL::KTLtietue;

namespace {

// A test writes invoices with rivi and a payment file with tiedosto or tavuina. It then has luettu
// read the file into the KTL table and OikaiseKTLtiedot sort out the corrections and the payments
// without an open invoice. The results are read back a column at a time with kentta, as text. The
// order matters: the second step works on what the first left in the table.
class PaymentRunSteps : public PaymentFileFixture {
protected:
    // One value serves as all three identifiers, and 100 is open. The state decides whether the
    // invoice can take a payment: 1 and 2 can, 3 is paid.
    void viiterivi(const QString &tunniste, const QString &viite, const QString &tila)
    {
        rivi({{"Laskuntunniste", tunniste}, {"Reskontratunniste", tunniste}, {"Tila", tila}, {"Viitenumero", viite},
              {"Laskunnumero", tunniste}, {"Avoinna mk", 100.0}});
    }
    // Adds the check digit to the digits given. For 123 the weights 7, 3, 1 from the right give 21
    // + 6 + 1 = 28, and 2 is missing from the next ten, so the reference is 1232.
    static QString viite(const char *perus) { return SEPA::kansallinenViite(QString::fromLatin1(perus)); }
};

TEST_F(PaymentRunSteps, AFileIsReadIntoTheWorkTableAndItsFailedDebitsOpenInTheEditor)
{
    platform::shell::ShellRecorder shell;
    // Amounts are in cents. A2 carries the failure code 4, and A3 is a correction by its type 1.
    const QString polku = tiedosto({maksu(viite("123"), 12450, "A1"), maksu(viite("123"), 5000, "A2", u'0', u'4'),
                                    maksu(viite("124"), 300, "A3", u'1')});
    ASSERT_TRUE(luettu(polku));
    // The failed A2 never reaches the table, and the identifiers keep the padding of the file's
    // fixed-width field.
    EXPECT_EQ(kentta("KTL", "Arkistointitunnus"), QStringList({"A1              ", "A3              "}));
    // 12450 cents become 124.5, and the correction's 300 cents are turned into -3.
    EXPECT_EQ(kentta("KTL", "Markkaa"), QStringList({"124.5", "-3"}));
    EXPECT_EQ(kentta("KTL", "EpäonnSyy"), QStringList({"0", "0"}));
    EXPECT_TRUE(RsKTL::gKTLapuDB.startsWith(platform::shell::privateWorkFolder()));
    const QStringList lista = platform::text::readLines(company + QStringLiteral("ktlepaon.tmp"));
    EXPECT_EQ(lista, QStringList({"Seuraavat tapahtumat ovat epäonnistuneet eivätkä kirjautuneet pankkitilille:",
                                  "4 = maksaja peruuttanut / VIRTANEN MAT / 4.3.2024 / 123456-785 / 1232 / 50,00 €"}));
    // The list may open in the program's own window or through the shell, and either will do. The
    // window is closed below so that it does not stay open for later tests.
    QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio();
    EXPECT_TRUE(muistio || shell.opened.contains(company + QStringLiteral("ktlepaon.tmp")));
    if (muistio)
        muistio->close();

    // A file without failures leaves the list empty and opens nothing.
    shell.opened.clear();
    ASSERT_TRUE(luettu(tiedosto({maksu(viite("123"), 100, "B1")})));
    // The list is rewritten at each reading, so failures of an earlier file do not linger.
    EXPECT_EQ(platform::text::readText(company + QStringLiteral("ktlepaon.tmp")), QString());
    EXPECT_TRUE(shell.opened.isEmpty());
}

// The first payment is whole and stands before the damage, yet nothing of it stays: a file is
// taken as a whole or not at all.
TEST_F(PaymentRunSteps, ADamagedFileIsRefusedWithAMessageAndLeavesTheWorkTableEmpty)
{
    QByteArray tavut = RsKTL::ktlTiedostona({RsKTL::ktlEratietue(QDate(2024, 3, 5)),
                                             RsKTL::ktlTietue(maksu(viite("123"), 100, "A1"))});
    // The record is cut to 88 characters but keeps its line end. With the batch record and the
    // whole payment before it, this is row 3, the row the message must name.
    tavut.append(RsKTL::ktlTietue(maksu(viite("123"), 100, "A2")).left(88).toLatin1() + "\r\n");
    const QString polku = tavuina(tavut);
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(luettu(polku));
    EXPECT_EQ(hook::lastShown().title, "KTL-tiedosto hylätty");
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("Tiedosto: ") + polku + QStringLiteral("\nRivi 3: ")));
    EXPECT_TRUE(kentta("KTL", "Arkistointitunnus").isEmpty());
}

// The sum record claims two payments and 249,00, while the file holds one of 124,50. The records
// themselves are sound, so the choice is left to the user, and the same file is read twice with
// the two answers.
TEST_F(PaymentRunSteps, AFileWhoseSumRecordDisagreesIsBookedOnlyWhenTheUserSaysSo)
{
    const QStringList rivit{RsKTL::ktlEratietue(QDate(2024, 3, 5)), RsKTL::ktlTietue(maksu(viite("123"), 12450, "A1")),
                            RsKTL::ktlSummatietue(2, 24900)};
    const QString polku = tavuina(RsKTL::ktlTiedostona(rivit));
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    EXPECT_FALSE(luettu(polku));
    EXPECT_EQ(hook::lastShown().title, "KTL-tiedoston summat eivät täsmää");
    EXPECT_TRUE(hook::lastShown().text.contains(
        "summatietueessa maksuja 2 kpl 249,00 €, maksutietueissa maksuja 1 kpl 124,50 €"));
    // The second button is No, so a bare Enter does not book the file.
    EXPECT_TRUE(hook::lastShown().style & platform::forms::vbDefaultButton2);
    EXPECT_TRUE(kentta("KTL", "Arkistointitunnus").isEmpty());

    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    EXPECT_TRUE(luettu(polku));
    EXPECT_EQ(kentta("KTL", "Arkistointitunnus"), QStringList({"A1              "}));
}

// A correction takes away one payment with the same reference and the same amount, and itself with
// it. A2 removes A1 but leaves the equal A4. A3 has no payment of its reference and A5 none of 90,
// so both stay as negative rows.
TEST_F(PaymentRunSteps, ACorrectionCancelsOnePaymentOfItsReferenceAndAmount)
{
    viiterivi("1", viite("123"), "1");
    viiterivi("2", viite("124"), "1");
    ASSERT_TRUE(luettu(tiedosto({maksu(viite("123"), 10000, "A1"), maksu(viite("123"), 10000, "A2", u'1'),
                                 maksu(viite("124"), 5000, "A3", u'1'), maksu(viite("123"), 10000, "A4"),
                                 maksu(viite("123"), 9000, "A5", u'1')})));
    RsKTL::OikaiseKTLtiedot();
    EXPECT_EQ(kentta("KTL", "Arkistointitunnus"),
              QStringList({"A3              ", "A4              ", "A5              "}));
    EXPECT_EQ(kentta("KTL", "Markkaa"), QStringList({"-50", "100", "-90"}));
    // Both references have an open invoice, so the corrections left over are not moved here
    // either.
    EXPECT_TRUE(kentta(QStringLiteral("Löytymättömät"), "Arkistointitunnus").isEmpty());
}

// B is found although its invoice holds the RF form, and C because a part is still open. A fails
// because its invoice is paid. D has an invoice with the very same text but a wrong check digit. E
// has no reference, and the invoice without one does not match it.
TEST_F(PaymentRunSteps, OnlyAValidReferenceOfAnOpenInvoiceIsFoundInEitherForm)
{
    viiterivi("1", viite("101"), "3");                                   // paid
    viiterivi("2", SEPA::rf_RFviitteena(viite("102")), "1");            // stored in RF form
    viiterivi("3", viite("103"), "2");                                   // partly paid
    viiterivi("4", QStringLiteral("1231"), "1");                         // a wrong check digit
    viiterivi("5", QString(), "1");                                      // no reference
    ASSERT_TRUE(luettu(tiedosto({maksu(viite("101"), 100, "A"), maksu(viite("102"), 100, "B"),
                                 maksu(viite("103"), 100, "C"), maksu(QStringLiteral("1231"), 100, "D"),
                                 maksu(QStringLiteral("0"), 100, "E")})));
    RsKTL::OikaiseKTLtiedot();
    // Strips the padding of the identifiers to keep the expected lists short.
    auto arkisto = [](const QStringList &l) {
        QStringList t;
        for (const QString &s : l)
            t << s.trimmed();
        return t;
    };
    EXPECT_EQ(arkisto(kentta("KTL", "Arkistointitunnus")), QStringList({"B", "C"}));
    EXPECT_EQ(arkisto(kentta(QStringLiteral("Löytymättömät"), "Arkistointitunnus")), QStringList({"A", "D", "E"}));
    // The file's reference 0 means none and is stored as empty.
    EXPECT_EQ(kentta(QStringLiteral("Löytymättömät"), "Viitenumero").last(), QString());
    auto db = platform::dao::Database::open(database);
    // The ledger table has an index on the reference after the run, so matching payments need not
    // read it through for each one.
    EXPECT_TRUE(db.TableDefs[QStringLiteral("Reskontra")].Indexes.Exists(QStringLiteral("Viitenumero")));

    EXPECT_TRUE(RsKTL::viiteKelpaa(SEPA::rf_RFviitteena(viite("102"))));
    // The national part is right, but 00 cannot be the check digits of an RF reference.
    EXPECT_FALSE(RsKTL::viiteKelpaa(QStringLiteral("RF00") + viite("102")));
}

// An empty file is read without a message. The second step makes the Löytymättömät table even when
// it has nothing to move there, so later steps can open it.
TEST_F(PaymentRunSteps, AnEmptyFileLeavesBothTablesEmpty)
{
    ASSERT_TRUE(luettu(tavuina(QByteArray())));
    RsKTL::OikaiseKTLtiedot();
    EXPECT_TRUE(taulu(QStringLiteral("Löytymättömät")));
    EXPECT_TRUE(kentta(QStringLiteral("Löytymättömät"), "Viitenumero").isEmpty());
    EXPECT_TRUE(kentta("KTL", "Viitenumero").isEmpty());
}

TEST_F(PaymentRunSteps, ABankAccountGivesItsLedgerAccountOrThePaymentsAccount)
{
    RsTiedosto::LuoOletusRsPerustiedot();
    QStringList rivit = platform::text::readLines(company + QStringLiteral("rsperus.oma"));
    // The number at the end of a key pairs an account with its ledger account. The first is stored
    // in the national form with a hyphen, the second as an IBAN in groups.
    rivit << RsTiedosto::rsRivi(QStringLiteral("TILINUMERO0"), QStringLiteral("123456-785"))
          << RsTiedosto::rsRivi(QStringLiteral("KP-TILI0"), QStringLiteral("1911"))
          << RsTiedosto::rsRivi(QStringLiteral("TILINUMERO1"), SEPA::fe_IBAN(QStringLiteral("159030-776"), 1))
          << RsTiedosto::rsRivi(QStringLiteral("KP-TILI1"), QStringLiteral("1912"));
    RsTiedosto::kirjoitaRsPerustiedot(rivit);
    // Makes sure that the stored IBAN really has spaces, since the case is about finding the
    // account in spite of them.
    ASSERT_TRUE(SEPA::fe_IBAN(QStringLiteral("159030-776"), 1).contains(u' '));
    // The machine form fills the part after the hyphen with zeros to eight digits: 123456-785
    // becomes 12345600000785.
    EXPECT_EQ(RsKTL::KPtiliTilinumerosta(QStringLiteral("12345600000785")), "1911");
    EXPECT_EQ(RsKTL::KPtiliTilinumerosta(VareZevYhteinen::fe_konetili(QStringLiteral("159030-776"))), "1912");
    // An account that is not in the settings does not fail but gives the account for payments.
    EXPECT_EQ(RsKTL::KPtiliTilinumerosta(QStringLiteral("80000000000001")), "1730");
}

}  // namespace
