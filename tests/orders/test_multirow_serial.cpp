// Multi-row serial invoicing: the rows of each member's invoice from constants, card fields and
// products; what makes no invoice; the customers' own product registers; one term for all; the
// options dialog.
#include "serial_fixture.h"

#include "orders/multirow_serial.h"
#include "foundation/dates.h"

#include "platform/dao/Transactions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

using namespace LsGlobaalit;
using platform::forms::vbOK;

// The readers below join the columns of a row with '/', so a test checks whole invoices as one
// list of strings. An empty column still leaves its slashes: in "X9/Tuntematon/2/5/24///10" the
// unit and the account are both empty.
class MultiRowSerialInvoicing : public SerialFixture {
protected:
    // "Tuotenumero/Nimike/Määrä/a-hinta/alv %/Yksikkö/kp-tili/brutto mk" of the rows of invoice `numero`.
    QStringList rivitKaikki(const QString &numero) const
    {
        // Nz turns a null text into '', and Val sorts the rows by number, so row 10 comes after
        // row 9 and not after row 1.
        return tekstit(QStringLiteral("SELECT Nz(Tuotenumero, '') & '/' & Nz(Nimike, '') & '/' & Määrä & '/' & [a-hinta] "
                                      "& '/' & [alv %] & '/' & Nz(Yksikkö, '') & '/' & Nz([kp-tili], '') & '/' & "
                                      "[brutto mk] FROM Tuoterivit WHERE Laskuntunniste = (SELECT Laskuntunniste FROM "
                                      "Laskuotsikot WHERE Laskunnumero = ?) ORDER BY Val([Järjestys])"),
                       {numero});
    }
    QStringList numerotJaAsiakkaat() const
    {
        return tekstit(QStringLiteral("SELECT Laskunnumero & '/' & Asiakasnumero FROM Laskuotsikot ORDER BY "
                                      "Val(Laskunnumero)"));
    }
    // Hides the fixture's aja() and binds it to the multi-row menu command. Answers to message
    // boxes are queued in `lisa`.
    void aja(std::function<void()> lisa = {}) { SerialFixture::aja(window->mnuTiedSarjaMonirivinen, std::move(lisa)); }
};

TEST_F(MultiRowSerialInvoicing, TheLinesGiveTheirRowsFromConstantsCardFieldsAndProducts)
{
    // The register holds the number as "7" while the line says "007". The two match by value, the
    // row keeps "007" as typed, and the name, price, VAT, unit and account come from this product.
    tuote({{"Tuotenumero", "7"}, {"Nimike", "Kahvi"}, {"Tuoteryhmä", "J"}, {"Yksikkö", "pkt"}, {"Tiliöintikoodi", "3001"},
           {"Myyntihinta", 4.0}, {"ALVkoodi", 14.0}});
    lomake("sarjamon.oma", {
                               "txtTuoteno(0) = 007", "lstMaara(0) = Selite1",  // the product by its value
                               "txtTuoteno(1) = X9", "txtSelite(1) = Tuntematon", "txtMaara(1) = 2",
                               "txtAhinta(1) = 5", "txtAlvPros(1) = 24",  // no such product: the typed values
                               "lstSelite(2) = Selite2", "txtSelite(2) = Vara", "txtAhinta(2) = 1,5",
                               "txtMaara(2) = 1",
                               "txtMaara(3) = 3",  // no content: no row
                           });
    jasen({{"Numero", "1"}, {"Nimi", "Aino"}, {"Selite1", "2"}, {"Selite2", " Oma teksti "}});
    jasen({{"Numero", "2"}, {"Nimi", "Bertta"}});  // no quantity for the product, no text of its own
    hook::Scope vastaukset;
    aja();
    EXPECT_EQ(numerotJaAsiakkaat(), QStringList({"1/1", "2/2"}));
    // The gross is quantity times price with no VAT added on top: 2 x 4 at 14 % stays 8. A line
    // without a VAT entry gets 0, and the decimal comma of "1,5" is understood.
    EXPECT_EQ(rivitKaikki("1"), QStringList({"007/Kahvi/2/4/14/pkt/3001/8", "X9/Tuntematon/2/5/24///10",
                                             "/Oma teksti/1/1,5/0///1,5"}));
    // A line whose quantity is empty still gives its row, which adds nothing.
    EXPECT_EQ(rivitKaikki("2"),
              QStringList({"007/Kahvi/0/4/14/pkt/3001/0", "X9/Tuntematon/2/5/24///10", "/Vara/1/1,5/0///1,5"}));
    // Two invoices leave the number at 2, the last one used and not the next one free.
    EXPECT_EQ(lsno(), QStringLiteral("2"));
    EXPECT_TRUE(boundRows().isEmpty());
}

TEST_F(MultiRowSerialInvoicing, AZeroTotalMakesNoInvoiceAndUsesNoNumberAndOneTermWinsForAll)
{
    lomake("sarjamon.oma", {"txtSelite(0) = Vuokra", "lstMaara(0) = Selite1", "txtAhinta(0) = 10", "txtAlvPros(0) = 0",
                            "chkSamaMaksuehto = 1", "txtSamaMaksuehto = Eräpäivä: 31.12.2024"});
    // The quantities are empty, 1, "abc" and 2 at a price of 10. Empty and "abc" both count as 0,
    // so customers 1 and 3 come to a total of 0.
    for (const auto &[numero, maara] : QList<QPair<const char *, const char *>>{{"1", ""}, {"2", "1"}, {"3", "abc"}, {"4", "2"}})
        jasen({{"Numero", numero}, {"Nimi", QStringLiteral("J") + QString::fromLatin1(numero)}, {"Selite1", maara},
               {"Maksuehto", "3"}});
    hook::Scope vastaukset;
    aja();
    // Customers 2 and 4 get the adjacent numbers 1 and 2, which shows that a skipped customer
    // takes no number. The common term replaces the "3" on each card, and the due date is read
    // from its text.
    EXPECT_EQ(laskut(), QStringList({"1/2/J2///Eräpäivä: 31.12.2024/31.12.2024/10",
                                     "2/4/J4///Eräpäivä: 31.12.2024/31.12.2024/20"}));
    // The common term is global, so the run has to empty it, or the next invoices would inherit
    // it.
    EXPECT_TRUE(gSamaMaksuehto.isEmpty());
}

TEST_F(MultiRowSerialInvoicing, OwnProductRegistersDropUnpricedLinesAndSkipMissingOrUnsafeOnesWithAMessage)
{
    lomake("sarjamon.oma", {"chkAsiakaskohtainenTuotekortisto = 1", "txtTuoteno(0) = P1", "txtMaara(0) = 1",
                            "txtSelite(1) = Hinnaton", "txtMaara(1) = 1"});
    // Makes a customer's register from a copy of the common one plus P1 at the given price. The
    // ASSERT leaves just this lambda on failure, not the test.
    const auto kortisto = [&](const QString &polku, double hinta) {
        ASSERT_TRUE(QFile::copy(tuotteet, polku));
        tuote({{"Tuotenumero", "P1"}, {"Nimike", "Oma hinta"}, {"Myyntihinta", hinta}, {"ALVkoodi", 24.0}}, polku);
    };
    kortisto(company + QStringLiteral("1.wtk"), 7);
    // Customer 3 has a register, but the price 0 gives a total of 0: no invoice, and no message
    // about a skipped customer either.
    kortisto(company + QStringLiteral("3.wtk"), 0);
    // This file and a/b.wtk below do exist, so the two customers are skipped for the path in their
    // number and not because a file is missing.
    kortisto(QDir::cleanPath(company + QStringLiteral("../x.wtk")), 9);  // outside the company folder
    QDir(company).mkdir(QStringLiteral("a"));
    kortisto(company + QStringLiteral("a/b.wtk"), 9);
    for (const char *n : {"1", "2", "../x", "a/b", "3"})
        jasen({{"Numero", n}, {"Nimi", QString::fromLatin1(n)}});
    hook::Scope vastaukset;
    // One answer for each skipped customer: 2, ../x and a/b.
    aja([] {
        for (int i = 0; i < 3; ++i)
            hook::queueMsgBoxAnswer(vbOK);
    });
    EXPECT_EQ(numerotJaAsiakkaat(), QStringList({"1/1"}));
    EXPECT_EQ(rivitKaikki("1"), QStringList({"P1/Oma hinta/1/7/24///7"}));
    QStringList ohitetut;
    for (const QString &v : viestit()) {
        if (v.endsWith(QStringLiteral(", joten ko. asiakas ohitetaan.")))
            ohitetut << v;
    }
    // The messages follow the order of the customers. A register that is really missing is named
    // with its full path, a number holding a path just with the file name made from it.
    EXPECT_EQ(ohitetut, QStringList({"Asiakaskohtaista tuotekortistoa " + company + "2.wtk ei löydy, joten ko. asiakas ohitetaan.",
                                     "Asiakaskohtaista tuotekortistoa ../x.wtk ei löydy, joten ko. asiakas ohitetaan.",
                                     "Asiakaskohtaista tuotekortistoa a/b.wtk ei löydy, joten ko. asiakas ohitetaan."}));
}

TEST_F(MultiRowSerialInvoicing, AFieldTheRegisterLacksIsNamedFirstAndAnEmptyRegisterClearsTheScreen)
{
    {
        SCOPED_TRACE("a list naming a field the chosen register lacks");
        // The fixture's path is swapped for a register without Selite1 and put back at the end of
        // the block, because the next block needs the full register.
        const QString suppea = jasenet;
        jasenet = company + QStringLiteral("suppea.wak");
        {
            auto db = platform::dao::Database::create(jasenet);
            db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (20), Nimi TEXT (50), [Lisänimi] TEXT (50), "
                                      "Osoite TEXT (50), Paikka TEXT (50), Puhelin TEXT (50), Maksuehto TEXT (50), "
                                      "Alennus DOUBLE)"));
            // One customer is enough to make sure the run stops at the missing field and not at an
            // empty register.
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('1', 'J')"));
        }
        lomake("sarjamon.oma", {"lstMaara(0) = Selite1", "txtAhinta(0) = 1"});
        hook::Scope vastaukset;
        aja([] { hook::queueMsgBoxAnswer(vbOK); });
        EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("\"Selite1\". Laskuja ei tehty.")))
            << viestit().join(u'|').toStdString();
        EXPECT_TRUE(laskut().isEmpty());
        jasenet = suppea;
    }
    {
        SCOPED_TRACE("no customers");
        lomake("sarjamon.oma", {"txtAhinta(0) = 1"});
        auto db = platform::dao::Database::open(jasenet);
        db.Execute(QStringLiteral("DELETE FROM Asiakkaat"));
        db.Close();
        // Leaves a text on the screen, so that the empty value after the run proves the clearing
        // even though no invoice was made.
        UserDataLaskOs(0, 1) = QStringLiteral("Ruudulla");
        hook::Scope vastaukset;
        aja();
        EXPECT_TRUE(laskut().isEmpty());
        EXPECT_EQ(UserDataLaskOs.arvo(0), QString());
    }
}

// The run keeps no register open: each customer's own register is closed before the next.
TEST_F(MultiRowSerialInvoicing, AThousandCustomersWithOwnRegistersLeaveNoFileOpen)
{
    lomake("sarjamon.oma", {"chkAsiakaskohtainenTuotekortisto = 1", "txtTuoteno(0) = P1", "txtMaara(0) = 1"});
    // The two templates end in .tmp and not .wtk, so neither can pass for a customer's register.
    const QString hinnoiteltu = company + QStringLiteral("malli.tmp"), hinnaton = company + QStringLiteral("tyhja.tmp");
    ASSERT_TRUE(QFile::copy(tuotteet, hinnoiteltu));
    ASSERT_TRUE(QFile::copy(tuotteet, hinnaton));
    tuote({{"Tuotenumero", "P1"}, {"Myyntihinta", 3.0}}, hinnoiteltu);
    {
        auto db = platform::dao::Database::open(jasenet);
        platform::dao::WriteTransaction tx(db);
        for (int i = 1; i <= 1000; ++i) {
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"), {QString::number(i), QStringLiteral("A")});
            // Customers 100, 200 and so on up to 1000 get the priced register, which makes 10
            // invoices. The other 990 registers are opened too but lack P1, so those customers
            // have nothing to invoice.
            ASSERT_TRUE(QFile::copy(i % 100 == 0 ? hinnoiteltu : hinnaton, company + QString::number(i) + QStringLiteral(".wtk")));
        }
        tx.commit();
    }
    // Counts the open descriptors of this process. The listing needs a descriptor itself, but that
    // is the same in every count and cancels out.
    const auto avoimia = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(); };
    qsizetype ensimmaisella = -1;
    int laskuja = 0;
    // The first call comes at customer 100 and sets the level to compare with. A hundred more
    // registers are gone through before each later call, so one file left open per customer would
    // raise the count by 100.
    Sarjalaskutus::laskunJalkeenKoukku = [&](bool) {
        ++laskuja;
        if (ensimmaisella < 0)
            ensimmaisella = avoimia();
        EXPECT_EQ(avoimia(), ensimmaisella) << "after invoice " << laskuja;
    };
    hook::Scope vastaukset;
    aja();
    EXPECT_EQ(laskuja, 10);
    EXPECT_LE(avoimia(), ensimmaisella);
}

TEST_F(MultiRowSerialInvoicing, TheDialogKeepsItsArraysAndTestsTheTermOnTheScreen)
{
    frmSarjalaskutusMonirivinen d;
    EXPECT_EQ(d.lstAlvPros[9]->objectName(), QStringLiteral("lstAlvPros(9)"));
    EXPECT_EQ(d.lstTuoteno[0]->itemText(0), QString());
    // Greater than 0 means both found and placed after the empty first choice; a missing text
    // would give -1.
    EXPECT_GT(d.lstTuoteno[0]->findText(QStringLiteral("Koodirivi")), 0);
    EXPECT_FALSE(d.txtSamaMaksuehto->isEnabled());
    d.chkSamaMaksuehto->click();
    EXPECT_TRUE(d.txtSamaMaksuehto->isEnabled() && d.cmdSamaMaksuehto->isEnabled());

    QMouseEvent klikkaus(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
    // The label is no button, so the click is sent to it as a mouse release. It fills in the term
    // from the invoice on the screen.
    QCoreApplication::sendEvent(d.lblSamaMaksuehto, &klikkaus);
    EXPECT_EQ(d.txtSamaMaksuehto->text(), QStringLiteral("Eräpäivä: 31.12.2024"));

    d.txtSamaMaksuehto->setText(QStringLiteral("14 vrk netto"));
    {
        hook::Scope vastaukset;
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdSamaMaksuehto->click();
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Eräpäivä laskettu laskunsyöttötilaan"));
    }
    EXPECT_EQ(UserDataOts1.arvo(2), QStringLiteral("14 vrk netto"));
    // The 14 days are counted from 1.2.2024, which gives 15.2.2024.
    EXPECT_EQ(VareZevYht2::pvmArvosta(UserDataOts1.GetUserData(3, 1)), QDate(2024, 2, 15));
    // Trying the term out changes the screen alone. The common term is stored when the serial
    // invoicing button is clicked, as checked further down.
    EXPECT_TRUE(gSamaMaksuehto.isEmpty());

    d.lstSelite[3]->setCurrentText(QStringLiteral("Koodirivi"));
    d.txtAhinta[3]->setText(QStringLiteral("12,5"));
    d.cmdSarjalaskuta->click();
    // The lines are read back from what the button stored: `kentta` holds the card field chosen in
    // a list, `vakio` the typed constant, both indexed by the column.
    const Sarjalaskutus::Rivilinjat linjat = Sarjalaskutus::lueRivilinjat();
    EXPECT_EQ(linjat[3].kentta[Sarjalaskutus::lahdeSelite], QStringLiteral("Koodirivi"));
    EXPECT_EQ(linjat[3].vakio[Sarjalaskutus::lahdeAhinta], QStringLiteral("12,5"));
    EXPECT_EQ(gSamaMaksuehto, QStringLiteral("14 vrk netto"));
    // No run follows to empty the global term, so the test does it, or a later test in this
    // process would start with it.
    gSamaMaksuehto.clear();
}

}  // namespace
