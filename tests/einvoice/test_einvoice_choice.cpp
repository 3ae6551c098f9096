// The e-invoice or direct-payment choice: typed values normalised, asked when unclear, and the
// register check at the start of invoice entry.
#include "company/company_fixture.h"

#include "registers/einvoice_choice.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"

#include <QPushButton>

using namespace platform::forms;
using FinvoiceYhteiset::finv_MuunnaElaskuSuoramaksuKentanTiedoksi;

namespace {

class EinvoiceChoice : public CompanyFixture {
protected:
    // A new customer register, one customer for each value (its name the value too).
    QString rekisteri(std::initializer_list<const char *> arvot)
    {
        const QString polku = company + QStringLiteral("asiakas.wak");
        // The kind is a global that has to be set before AsetaSanat and LuoUusiTietokanta, since
        // neither is told it as a parameter. The globals are then reset before the test uses the
        // register.
        KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(polku);
        KoAstuote::resetRegisterGlobals();
        auto db = platform::dao::Database::open(polku);
        for (const char *arvo : arvot)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, eLaskuVaiSuoramaksu) VALUES (?, ?)"),
                       {QString::fromLatin1(arvo), QString::fromLatin1(arvo)});
        return polku;
    }
};

// Queues a click for the next question, so it must be called before the code that asks. `nappi` is
// the object name of a button in the dialog. `nahty` is written only when the dialog opens, so the
// string it points to must live until then.
void vastaa(const char *nappi, QString *nahty = nullptr)
{
    testhook::queueModal<frmFinvoiceKysyElaskuSuoramaksu>([=](frmFinvoiceKysyElaskuSuoramaksu &d) {
        if (nahty)
            *nahty = d.lblArvo->text();
        d.findChild<QPushButton *>(QString::fromLatin1(nappi))->click();
    });
}

}  // namespace

// Letter case, spaces around the value and a missing hyphen are put right without asking.
TEST_F(EinvoiceChoice, ClearValuesWithoutAQuestion)
{
    for (const auto &[arvo, tulos] : QList<QPair<QString, QString>>{
             {"E-LASKU", "e-lasku"}, {" Suoramaksu ", "suoramaksu"}, {"elasku", "e-lasku"}, {"", ""}})
        EXPECT_EQ(finv_MuunnaElaskuSuoramaksuKentanTiedoksi(arvo), tulos) << arvo.toStdString();
    EXPECT_EQ(testhook::pendingAnswers(), 0);
}

// A space inside the word is enough to make a value unclear: "elasku" passes, "e lasku" is asked.
// The answer comes from the button, not from what the text resembles.
TEST_F(EinvoiceChoice, UnclearValuesAreAsked)
{
    QString nahty;
    vastaa("cmdElasku", &nahty);
    EXPECT_EQ(finv_MuunnaElaskuSuoramaksuKentanTiedoksi(QStringLiteral("e lasku")), QStringLiteral("e-lasku"));
    // The question shows the value as it was stored.
    EXPECT_EQ(nahty, QStringLiteral("e lasku"));
    vastaa("cmdSuoramaksu");
    EXPECT_EQ(finv_MuunnaElaskuSuoramaksuKentanTiedoksi(QStringLiteral("e")), QStringLiteral("suoramaksu"));
    vastaa("cmdTyhja");
    EXPECT_EQ(finv_MuunnaElaskuSuoramaksuKentanTiedoksi(QStringLiteral("lasku")), QString());
}

// Only "jotain" needs a question, so a single answer is queued for the whole register.
TEST_F(EinvoiceChoice, RegisterCheckAsksOncePerUnclearCustomer)
{
    const QString polku = rekisteri({"e-lasku", "Elasku", "suoramaksu", "jotain", ""});
    auto db = platform::dao::Database::open(polku);
    // Leaving the column out stores a NULL, which rekisteri() can't do because it gives a text for
    // each row.
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi) VALUES ('null')"));
    // The check opens the register itself by its path, so this connection is closed first.
    db.Close();
    vastaa("cmdSuoramaksu");
    FinvoiceYhteiset::finv_TarkistaElaskuSuoramaksuKenttaQK(polku);
    // Zero shows that the queued answer was used, so the question did come up.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    db = platform::dao::Database::open(polku);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimi, eLaskuVaiSuoramaksu FROM Asiakkaat"),
                               platform::dao::dbOpenSnapshot);
    QStringList arvot;
    for (; !rs.Eof(); rs.MoveNext())
        arvot << rs.Fields[0].Value().toString() + u'=' + rs.Fields[1].Value().toString();
    // "Elasku" was corrected in the register without a question, and the NULL row still reads as
    // empty.
    EXPECT_EQ(arvot, QStringList({"e-lasku=e-lasku", "Elasku=e-lasku", "suoramaksu=suoramaksu", "jotain=suoramaksu",
                                  "=", "null="}));
}

// Closing the dialog is no answer: the value stays as it was, unlike with cmdTyhja, which empties
// it. This holds both for a single value and for the register check.
TEST_F(EinvoiceChoice, ClosingTheQuestionKeepsTheStoredValue)
{
    auto suljeVastaamatta = [] {
        testhook::queueModal<frmFinvoiceKysyElaskuSuoramaksu>([](frmFinvoiceKysyElaskuSuoramaksu &d) { d.reject(); });
    };
    suljeVastaamatta();
    EXPECT_EQ(finv_MuunnaElaskuSuoramaksuKentanTiedoksi(QStringLiteral("e lasku")), QStringLiteral("e lasku"));

    const QString polku = rekisteri({"jotain"});
    suljeVastaamatta();
    FinvoiceYhteiset::finv_TarkistaElaskuSuoramaksuKenttaQK(polku);
    // The dialog was opened and closed, so the row is unchanged because of the refusal and not
    // because it was passed over.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    auto db = platform::dao::Database::open(polku);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT eLaskuVaiSuoramaksu FROM Asiakkaat"), platform::dao::dbOpenSnapshot);
    EXPECT_EQ(rs.Fields[0].Value().toString(), QStringLiteral("jotain"));
}
