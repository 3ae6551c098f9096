// The dunning run over a ledger: which overdue invoices it selects, which letter each gets, the
// collection agency's report, the outputs on paper, as PDF files and to the transfer command, and
// the marking of the ledger on Yes only, all rows or none.
#include "foundation/notepad_opener.h"
#include "ledger/reminder_fixture.h"
#include "letters/dunning_claim.h"
#include "letters/dunning_run.h"
#include "ledger/payment_entry.h"
#include "ledger/ledger_vouchers.h"
#include "platform/shell/environment.h"
#include "support/child_processes.h"
#include "platform/core/VbError.h"
#include "platform/shell/recorder.h"
#include "registers/register_databases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Karhue1Kirje;
namespace testhook = platform::forms::testhook;
using platform::forms::vbNo;
using platform::forms::vbYes;

// Shared setup for the dunning tests: rows go in through karhurivi, a run starts through aja or
// suorita, and the outcome is read back with numerot, tavut and tila. The letters and the report
// get fixed paths in the company folder, so a test can compare the files after the run.
class DunningRun : public ReminderFixture {
protected:
    void SetUp() override
    {
        ReminderFixture::SetUp();
        virta = company + QStringLiteral("KARHU.EPL");
        raportti = company + QStringLiteral("intrumille.txt");
    }
    void TearDown() override
    {
        // The hook is global and the marking failure test leaves it set, so without this reset it
        // would throw inside the marking of a later test in the same process.
        merkinnanKoeKoukku = nullptr;
        // A run can open its report in a notepad window that outlives it; the window is closed
        // before the base fixture tears down.
        if (QWidget *m = VareZevVemu::viimeksiAvattuMuistio())
            m->close();
        ReminderFixture::TearDown();
    }

    // Builds a run whose settings are all explicit. N is the number of reminders before
    // collection: with 2, a row gets a milder letter, then the last one, then goes to the agency.
    // Tests change the returned copy for their own case.
    Ajo ajo(int N = 2) const
    {
        Ajo a;
        a.rajaus.perintakertoja = N;
        a.kirjeet.kirje.leveydet = {4, 9, 11, 11, 11, 6, 9, 12, 21};
        a.lievemmatTekstit = QStringList(9, QStringLiteral("lievempi teksti"));
        a.viimeisetTekstit = QStringList(9, QStringLiteral("viimeinen teksti"));
        a.kirjeet.palvelu = {QStringLiteral("123456"), QStringLiteral("abcd"), QStringLiteral("T"), QStringLiteral("1"),
                             QStringLiteral("Laskuttaja")};
        a.kirjeet.tiedosto = virta;
        // With Ei no transfer command is started and no question about it comes up; the transfer
        // test switches this to Suorita.
        a.kirjeet.toimenpide = eKirje::Toimenpide::Ei;
        a.raportti = raportti;
        a.tietokanta = database;
        return a;
    }
    // A row with its number as its id; `muut` overrides the open plain row's fields.
    void karhurivi(const QString &numero, const QMap<QString, QVariant> &muut = {})
    {
        // Id and invoice number are the same text, so one number serves both numerot, which reads
        // invoice numbers, and tila, which looks up by id. The reminder count, Protestoitu and the
        // reminder date are left out, which makes the row one that has never been reminded.
        QMap<QString, QVariant> r{{"Laskuntunniste", numero},    {"Reskontratunniste", numero},
                                  {"Tila", "1"},                 {"Asiakasnumero", "100"},
                                  {"Asiakkaan nimi", "Asiakas Oy"}, {"Asiakkaan paikka", "00100 HELSINKI"},
                                  {"Laskunnumero", numero},      {"Laskun pvm", "1.3.2026"},
                                  {"Eräpäivä", "1.4.2026"},       {"Laskutettu mk", 100.0},
                                  {"Avoinna mk", 100.0},         {"Viitenumero", "13"},
                                  {"Korkoprosentti", "10"}};
        // Keys missing from the defaults are added and existing ones replaced, so {"Protestoitu",
        // "3"} sets a field the plain row does not have.
        for (auto it = muut.cbegin(); it != muut.cend(); ++it)
            r[it.key()] = it.value();
        rivi(r);
    }
    // Gives the selected invoice numbers as a set, so comparisons do not depend on row order. An
    // empty result, as after a refused or failed run, gives an empty set; tests that must tell
    // that from a run that selected nothing check the optional itself.
    QSet<QString> numerot(const std::optional<Tulos> &t) const
    {
        QSet<QString> s;
        if (t)
            for (const Karhurivi &r : t->rivit)
                s.insert(r.laskunnumero);
        return s;
    }
    // Runs with the answer to the marking question queued beforehand. Only Karhua asks that
    // question, so for the other modes nothing is queued; a test expecting a different question
    // queues its own answer and calls suorita directly.
    std::optional<Tulos> aja(const Ajo &a, Ajotapa tapa, int vastaus = vbYes)
    {
        if (tapa == Ajotapa::Karhua)
            testhook::queueMsgBoxAnswer(vastaus);
        return suorita(a, tapa);
    }
    QByteArray tavut(const QString &polku) const
    {
        QFile f(polku);
        // A file that cannot be opened reads as empty bytes, the same as an empty file; where the
        // difference matters, tests use QFileInfo::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Joins the three fields the marking writes as count|Protestoitu|date. "2|3|15.4.2026" is a
    // row with two letters that has gone to collection, and "||" is a row no run has touched.
    QString tila(const QString &tunniste)
    {
        return kentta(tunniste, "Monesko karhu") + u'|' + kentta(tunniste, "Protestoitu") + u'|' +
               kentta(tunniste, "Karhupäivä");
    }
    // A customer register of the company with the customer 200 (its business id 1234567-8).
    void rekisteri()
    {
        const QString polku = company + QStringLiteral("asiakkaat.qak");
        {
            // The register is created and closed before the settings name it, so the run opens a
            // finished database.
            auto db = platform::dao::Database::create(polku);
            db.Execute(QStringLiteral("CREATE TABLE Asiakkaat ") + KoAstuote::asiakkaidenSarakkeet());
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Lisänimi, Osoite, Paikka, Puhelin, "
                                      "[Y-tunnus]) VALUES ('200', 'Rekisteri Oy', 'Lisä', 'Katu 1', "
                                      "'33100 TAMPERE', '03 555', '1234567-8')"));
            db.Close();
        }
        // Besides the register's file name, these settings give the account number and the
        // sender's business id that the letter test looks for in the output.
        perustiedot({QStringLiteral("ASIAKKAAT = asiakkaat.qak"), QStringLiteral("IBAN1 = FI21 1234 5600 0007 85"),
                     QStringLiteral("LY-TUNNUS = 7654321-0")});
    }

    // Records what a run opens or starts; tests read it through opened and started.
    platform::shell::ShellRecorder kuori;
    QString virta, raportti;
};

TEST_F(DunningRun, TheSelectionConditions)
{
    // The run day is 15.4.2026. Rows 1002, 1003, 1004, 1006, 1007 and 1012 each differ from the
    // plain row in one field that must keep them out: Protestoitu "-" or "3", a later due date,
    // state 3, nothing open, and a due date that is no date.
    karhurivi(QStringLiteral("1001"));
    karhurivi(QStringLiteral("1002"), {{"Protestoitu", "-"}});
    karhurivi(QStringLiteral("1003"), {{"Protestoitu", "3"}});
    karhurivi(QStringLiteral("1004"), {{"Eräpäivä", "20.4.2026"}});
    // Due on the run day itself and still selected, so the due-date limit is inclusive. The empty
    // reminder count is treated as none.
    karhurivi(QStringLiteral("1005"), {{"Eräpäivä", "15.4.2026"}, {"Monesko karhu", ""}});
    karhurivi(QStringLiteral("1006"), {{"Tila", "3"}});
    karhurivi(QStringLiteral("1007"), {{"Avoinna mk", 0.0}});
    karhurivi(QStringLiteral("1008"), {{"Monesko karhu", "1"}, {"Eräpäivä", "5.4.2026"}});
    // Count 2 with Protestoitu 2 means the last letter has gone out, so with N = 2 this row is
    // ready for collection.
    karhurivi(QStringLiteral("1009"), {{"Monesko karhu", "2"}, {"Protestoitu", "2"}});
    // Protestoitu 0 holds a row at the milder letter however high its count is; with 5 reminders
    // it is still listed under optN1 and never under optNp.
    karhurivi(QStringLiteral("1010"), {{"Monesko karhu", "5"}, {"Protestoitu", "0"}});
    // The one row with a payment date, 10.4.2026, five days before the run. The part-payment cases
    // turn on it, and its invoice date is also unlike the others'.
    karhurivi(QStringLiteral("1011"), {{"Tila", "2"}, {"Monesko karhu", "1"}, {"Laskun pvm", "2.3.2026"},
                                       {"Viimeisin suorituspäivä", "10.4.2026"}});
    karhurivi(QStringLiteral("1012"), {{"Eräpäivä", "ensi viikolla"}});

    // The three letter groups below split this set without overlap: three milder, two last and one
    // for collection make six.
    const QSet<QString> kaikki{"1001", "1005", "1008", "1009", "1010", "1011"};
    struct Tapaus {
        const char *nimi;
        // Each case changes only the limits of a fresh run, so no limit carries over from the case
        // before.
        std::function<void(Rajaus &)> aseta;
        QSet<QString> odotetut;
    };
    const QList<Tapaus> tapaukset = {
        {"Kaikki", [](Rajaus &) {}, kaikki},
        {"optN1", [](Rajaus &r) { r.valittavat = Valittavat::Lievemmat; }, {"1001", "1005", "1010"}},
        {"optNv", [](Rajaus &r) { r.valittavat = Valittavat::Viimeiset; }, {"1008", "1011"}},
        {"optNp", [](Rajaus &r) { r.valittavat = Valittavat::Perintaan; }, {"1009"}},
        {"lower bound only",
         [](Rajaus &r) {
             // Only the lower bound is set, which leaves the upper end open; the bound itself,
             // 1008, is included.
             r.laskusta = true;
             r.laskustaNro = QStringLiteral("1008");
         },
         {"1008", "1009", "1010", "1011"}},
        {"due-date range",
         [](Rajaus &r) {
             // Both ends are set by the one switch. 1008, due 5.4., lies inside, while 1005, due
             // 15.4., falls one day past the end and the plain rows, due 1.4., one day before the
             // start.
             r.erapaivasta = true;
             r.erapaivastaPvm = QStringLiteral("2.4.2026");
             r.erapaivaanPvm = QStringLiteral("14.4.2026");
         },
         {"1008"}},
        {"one invoice date",
         [](Rajaus &r) {
             r.vainLaskupaiva = true;
             // Written with leading zeros while the row holds 2.3.2026; the match shows that dates
             // are compared as dates and not as text.
             r.vainLaskupaivaPvm = QStringLiteral("02.03.2026");
         },
         {"1011"}},
        {"not one invoice date",
         [](Rajaus &r) {
             r.eiLaskupaiva = true;
             r.eiLaskupaivaPvm = QStringLiteral("2.3.2026");
         },
         kaikki - QSet<QString>{"1011"}},
        {"part payment 5 days ago, 14",
         [](Rajaus &r) {
             // The limit leaves out rows paid within the given number of days. The payment is 5
             // days old: 5 is within 14, so 1011 drops out, but not within 3, so the next case
             // keeps it.
             r.eiOsasuorituksia = true;
             r.osasuorituksenPaivia = QStringLiteral("14");
         },
         kaikki - QSet<QString>{"1011"}},
        {"part payment 5 days ago, 3",
         [](Rajaus &r) {
             r.eiOsasuorituksia = true;
             r.osasuorituksenPaivia = QStringLiteral("3");
         },
         kaikki},
        {"part payments, D empty",
         [](Rajaus &r) {
             r.eiOsasuorituksia = true;
             // With no number of days, any part payment leaves the row out, however old it is.
             r.osasuorituksenPaivia.clear();
         },
         kaikki - QSet<QString>{"1011"}},
    };
    for (const Tapaus &t : tapaukset) {
        Ajo a = ajo();
        t.aseta(a.rajaus);
        // Hae only selects, so the same rows serve every case without being marked in between.
        EXPECT_EQ(numerot(suorita(a, Ajotapa::Hae)), t.odotetut) << t.nimi;
    }
    EXPECT_FALSE(QFileInfo::exists(virta)) << "Hae writes nothing";

    // A date box that holds no date is told and selects nothing.
    Ajo a = ajo();
    a.rajaus.vainLaskupaiva = true;
    a.rajaus.vainLaskupaivaPvm = QStringLiteral("maaliskuussa");
    // The message box needs an answer queued before the run; the returned optional is then empty,
    // unlike a valid search that finds no rows.
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(suorita(a, Ajotapa::Hae));
    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("maaliskuussa")));
}

// Follows two rows through four runs with N = 2. 1001 goes from a milder letter to the last one,
// then to collection, then out of the selection; 1002, held by Protestoitu 0, gets the milder
// letter every time.
TEST_F(DunningRun, LifecycleWithTwoLettersBeforeCollection)
{
    karhurivi(QStringLiteral("1001"));
    karhurivi(QStringLiteral("1002"), {{"Protestoitu", "0"}, {"Monesko karhu", "4"}});
    const auto otsikot = [this] {
        const QByteArray t = tavut(virta);
        // The line break and the 50 in front keep the two headings apart: the last letter's
        // heading also contains MAKSUMUISTUTUS, but not directly after 50. The counts cover one
        // run only, as each run replaces the file.
        return QPair<int, int>(t.count("\r\n50MAKSUMUISTUTUS"), t.count("\r\n50VIIMEINEN MAKSUMUISTUTUS"));
    };

    std::optional<Tulos> t = aja(ajo(), Ajotapa::Karhua);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->merkitty);
    EXPECT_EQ(otsikot(), (QPair<int, int>(2, 0)));
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("1||15.4.2026"));
    // For a row with Protestoitu 0 only the date is written; its count stays at 4.
    EXPECT_EQ(tila(QStringLiteral("1002")), QStringLiteral("4|0|15.4.2026"));

    t = aja(ajo(), Ajotapa::Karhua);
    ASSERT_TRUE(t);
    EXPECT_EQ(otsikot(), (QPair<int, int>(1, 1)));
    EXPECT_EQ(t->summat.viimeisia, 1);
    // The count goes from 1 to 2, which equals N, so this letter is the last one and Protestoitu
    // becomes 2. That mark sends the row to collection in the next run.
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("2|2|15.4.2026"));

    t = aja(ajo(), Ajotapa::Karhua);
    ASSERT_TRUE(t);
    EXPECT_EQ(otsikot(), (QPair<int, int>(1, 0)));
    EXPECT_EQ(t->summat.perittavia, 1);
    EXPECT_TRUE(QString::fromLatin1(tavut(raportti)).contains(QStringLiteral("Laskunnumero 1001")));
    // Going to collection sends no letter, so the count stays at 2; Protestoitu 3 then keeps the
    // row out of later runs.
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("2|3|15.4.2026"));

    t = aja(ajo(), Ajotapa::Karhua);
    ASSERT_TRUE(t);
    EXPECT_EQ(numerot(t), QSet<QString>{"1002"});
    EXPECT_EQ(tila(QStringLiteral("1002")), QStringLiteral("4|0|15.4.2026"));
}

// A letter is the last one when the count after it reaches N. With N = 1 a new row goes from 0 to
// 1 at once, so no milder letter comes first and the row is marked 2, ready for collection.
TEST_F(DunningRun, WithOneLetterAFreshRowGetsTheLastLetterAndGoesToCollection)
{
    karhurivi(QStringLiteral("1001"));
    const std::optional<Tulos> t = aja(ajo(1), Ajotapa::Karhua);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->summat.viimeisia, 1);
    EXPECT_EQ(t->summat.lievempia, 0);
    EXPECT_TRUE(tavut(virta).contains("\r\n50VIIMEINEN MAKSUMUISTUTUS"));
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("1|2|15.4.2026"));
}

// Checks the content of both files with customers from the register and customers known only from
// the ledger row. 1001 gets a milder letter, 1002 the last one, and 1003 and 1004 go to the
// agency.
TEST_F(DunningRun, LettersAndTheCollectionReportByteForByte)
{
    rekisteri();
    // The row itself says Asiakas Oy, but customer number 200 is found in the register, so the
    // letter carries the register's name and business id.
    karhurivi(QStringLiteral("1001"), {{"Asiakasnumero", "200"}});
    // Without a customer number the name, address and phone come from the ledger row.
    karhurivi(QStringLiteral("1002"), {{"Monesko karhu", "1"}, {"Asiakasnumero", ""}, {"Asiakkaan nimi", "Oma Nimi"},
                                       {"Asiakkaan osoite", "Tie 2"}, {"Asiakkaan puhelin", "040 1"}});
    karhurivi(QStringLiteral("1003"), {{"Monesko karhu", "2"}, {"Protestoitu", "2"}, {"Asiakasnumero", "200"},
                                       {"Avoinna mk", 30.5}});
    karhurivi(QStringLiteral("1004"), {{"Monesko karhu", "2"}, {"Protestoitu", "2"}, {"Asiakasnumero", ""},
                                       {"Asiakkaan nimi", "Oma Nimi"}, {"Avoinna mk", 12.0}});

    ASSERT_TRUE(aja(ajo(), Ajotapa::Testaa));
    const QByteArray kirjeet = tavut(virta);
    // Four rows but two letters: the two collection rows appear only in the report.
    EXPECT_EQ(kirjeet.count("\r\nEPLK"), 2);
    EXPECT_TRUE(kirjeet.contains("\r\n20Rekisteri Oy"));
    EXPECT_TRUE(kirjeet.contains("\r\n 0Y-TUNNUS 1234567-8"));
    EXPECT_TRUE(kirjeet.contains("\r\n20Oma Nimi"));
    EXPECT_TRUE(kirjeet.contains("\r\n 0Tie 2"));
    EXPECT_TRUE(kirjeet.contains("\r\n50VIIMEINEN MAKSUMUISTUTUS"));
    EXPECT_TRUE(kirjeet.contains("Y-tunnus 7654321-0"));
    EXPECT_TRUE(kirjeet.contains("FI21 1234 5600 0007 85"));
    EXPECT_LT(kirjeet.indexOf("\r\n50MAKSUMUISTUTUS"), kirjeet.indexOf("\r\n50VIIMEINEN"));

    // Expected bytes are Latin-1, hence \xe4 and \xc4. A \x escape takes in every hex digit after
    // it, so a changed text with a digit or a letter a to f right after one needs the literal
    // split there. The sums follow from the rows: 100 + 100 = 200,00 in letters and 30,50 + 12,00
    // = 42,50 for collection. A customer with no business id has no Y-tunnus line, while other
    // empty fields keep their label.
    const QByteArray odotettu =
        "RAPORTTI PERITT\xc4VIST\xc4 15.4.2026\r\n"
        "=================================\r\n"
        "Perint\xe4kirjeit\xe4  2 kpl, 200,00 euroa\r\n"
        "- joista lievemm\xe4n perint\xe4kirjeen saa  1 asiakasta 100,00 euroa\r\n"
        "- joista viimeisen perint\xe4kirjeen saa  1 asiakasta 100,00 euroa\r\n"
        "\r\n"
        "Perint\xe4toimistolle siirett\xe4vi\xe4  2 asiakasta 42,50 euroa\r\n"
        "\r\n\r\n\r\n"
        "--------------------------------------------- \r\n"
        "Perint\xe4toimistolle siirrett\xe4v\xe4t 15.4.2026\r\n"
        "- laskuja  2\r\n"
        "- summa   42,50\r\n"
        "--------------------------------------------- \r\n"
        "\r\n"
        "Y-tunnus ... 1234567-8\r\n"
        "Nimi ....... Rekisteri Oy\r\n"
        "Lis\xe4nimi ... Lis\xe4\r\n"
        "Osoite ..... Katu 1\r\n"
        "Paikka ..... 33100 TAMPERE\r\n"
        "Puhelin .... 03 555\r\n"
        "Laskunnumero 1003\r\n"
        "Laskun pvm . 1.3.2026\r\n"
        "Er\xe4p\xe4iv\xe4 ... 1.4.2026\r\n"
        "Avoinna .... 30,50\r\n"
        "Korko% ..... 10\r\n"
        "--------------------------------------------- \r\n"
        "Nimi ....... Oma Nimi\r\n"
        "Lis\xe4nimi ... \r\n"
        "Osoite ..... \r\n"
        "Paikka ..... 00100 HELSINKI\r\n"
        "Puhelin .... \r\n"
        "Laskunnumero 1004\r\n"
        "Laskun pvm . 1.3.2026\r\n"
        "Er\xe4p\xe4iv\xe4 ... 1.4.2026\r\n"
        "Avoinna .... 12,00\r\n"
        "Korko% ..... 10\r\n"
        "--------------------------------------------- \r\n"
        "--- LOPPU ------------------------------ \r\n";
    EXPECT_EQ(tavut(raportti), odotettu);
    // How the report is shown depends on the machine, so a notepad window, a recorded open or a
    // started program all count.
    EXPECT_TRUE(VareZevVemu::viimeksiAvattuMuistio() || kuori.opened.contains(raportti) ||
                !kuori.started.isEmpty());
}

TEST_F(DunningRun, AnEmptySelectionWritesTheHeaderAndAZeroReport)
{
    // Due after the run day, so nothing is selected. The run still succeeds: it writes a letter
    // file holding only the header line and a report with zero sums.
    karhurivi(QStringLiteral("1001"), {{"Eräpäivä", "1.5.2026"}});
    const std::optional<Tulos> t = aja(ajo(), Ajotapa::Karhua);
    ASSERT_TRUE(t);
    const QByteArray kirjeet = tavut(virta);
    EXPECT_TRUE(kirjeet.startsWith("EPL1"));
    EXPECT_EQ(kirjeet.count("\r\n"), 1);
    EXPECT_TRUE(tavut(raportti).contains("Perint\xe4kirjeit\xe4  0 kpl, 0,00 euroa"));
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("||"));
}

// On paper a test run stops after three letters, here out of five. The limit does not hold for PDF
// output, where the 150-letter test also uses Testaa.
TEST_F(DunningRun, TestaaOnPaperPrintsThreeLettersAndNeverAsks)
{
    for (int i = 1; i <= 5; ++i)
        karhurivi(QString::number(1000 + i));
    Ajo a = ajo();
    a.tuloste = Tuloste::Paperille;
    ASSERT_TRUE(aja(a, Ajotapa::Testaa));
    EXPECT_EQ(sivut().size(), 3);
    // All boxes shown are searched, since the marking question must not appear at any point, not
    // only as the last one.
    for (const auto &s : testhook::shown())
        EXPECT_NE(s.title, QStringLiteral("HYVÄKSYTKÖ PERINTÄKIRJEET"));
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("||"));
}

// Refusing the marking and failing inside it must leave the same ledger, but they return different
// results: No gives a result with merkitty false, a failure gives none.
TEST_F(DunningRun, NoOrAFailureInTheMarkingLeavesTheLedgerAsItWas)
{
    for (int i = 1; i <= 3; ++i)
        karhurivi(QString::number(1000 + i), {{"Monesko karhu", "1"}});
    std::optional<Tulos> t = aja(ajo(), Ajotapa::Karhua, vbNo);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->merkitty);
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("HYVÄKSYTKÖ PERINTÄKIRJEET"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(tila(QString::number(1000 + i)), QStringLiteral("1||"));

    // Throws at row number 2, when the marking is already under way; if rows were saved one by
    // one, an earlier row would keep its new count and date.
    merkinnanKoeKoukku = [](int rivi) {
        if (rivi == 2)
            throw platform::VbError(3260, QStringLiteral("Lukittu"));
    };
    expectReport();
    t = aja(ajo(), Ajotapa::Karhua);
    EXPECT_FALSE(t);
    // The error does not leave suorita: it ends in the log under this name and the caller gets an
    // empty result.
    EXPECT_TRUE(logText().contains(QStringLiteral("cmdKarhua_Click")));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(tila(QString::number(1000 + i)), QStringLiteral("1||"));
}

// The second letter fails after the first has been written. The earlier file must keep its bytes,
// so a half-written set of letters never takes its place, and no row may be marked for letters
// that did not come out.
TEST_F(DunningRun, AFailureWhileWritingLettersLeavesTheOldFileAndTheLedger)
{
    writeBytes(virta, "VANHA\r\n");
    karhurivi(QStringLiteral("1001"));
    karhurivi(QStringLiteral("1002"));
    eKirje::Tulostevirta::kirjoituksenKoeKoukku = [](int kirje) {
        if (kirje == 2)
            throw platform::VbError(61, QStringLiteral("Levy täynnä"));
    };
    expectReport();
    // suorita is called directly, without a queued answer, because the failure comes before the
    // marking question.
    EXPECT_FALSE(suorita(ajo(), Ajotapa::Karhua));
    // The class's own TearDown resets only the marking hook, so this one is cleared here, before
    // the checks.
    eKirje::Tulostevirta::kirjoituksenKoeKoukku = nullptr;
    EXPECT_EQ(tavut(virta), QByteArray("VANHA\r\n"));
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("||"));
}

TEST_F(DunningRun, TheMarkingReadsTheRowsAsTheyAreNowAndNamesRowsGoneOrChanged)
{
    karhurivi(QStringLiteral("1001"));
    karhurivi(QStringLiteral("1002"));
    // Takes the selection as the run would see it, with both rows still unreminded; the ledger is
    // then changed behind it.
    const QList<Karhurivi> rivit = lueValinta(database, valintakysely({}, QDate(2026, 4, 15)));
    ASSERT_EQ(rivit.size(), 2);
    // A reminder printed from the ledger windows meanwhile, and a row deleted.
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("UPDATE Reskontra SET [Monesko karhu] = '1' WHERE Reskontratunniste = '1001'"));
        db.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Reskontratunniste = '1002'"));
        db.Close();
    }
    QStringList muuttuneet;
    // The return value lists rows that no longer exist, and the last argument collects those
    // changed since the selection. A changed row is still marked.
    EXPECT_EQ(merkitseRivit(database, rivit, 2, QStringLiteral("15.4.2026"), &muuttuneet),
              QStringList{QStringLiteral("1002")});
    // The new count builds on the ledger's present value: 1 becomes 2, which equals N, so
    // Protestoitu is set to 2. Counting from the old selection would have given 1 and no
    // last-letter mark.
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("2|2|15.4.2026"));
    EXPECT_EQ(muuttuneet, QStringList{QStringLiteral("1001")});
}

// Characters unfit for a file name are dropped, not replaced: 12/3 becomes 123 and C:7 becomes C7.
// In the name the apostrophe, comma, space, tab and line break go, while Ä stays.
TEST_F(DunningRun, ThePdfNameIsSafeAndShort)
{
    Karhurivi r;
    r.laskunnumero = QStringLiteral("12/3");
    r.asiakasnumero = QStringLiteral("C:7");
    r.nimi = QStringLiteral("Ä'b, c\td\r\n") + QString(120, u'x');
    const QString nimi = pdfNimi(r);
    EXPECT_TRUE(nimi.startsWith(QStringLiteral("maksmuis-123-C7-Äbcd")));
    // The 120 x's would make the name longer than this, so it is cut to exactly 100 characters.
    EXPECT_EQ(nimi.size(), 100);
    // The letters go into the company folder: a drive path of old settings is the folder it maps to.
    EXPECT_EQ(pdfKansio(QString()), company + QStringLiteral("pdfauto/"));
    EXPECT_EQ(pdfKansio(QStringLiteral("c:\\pdfauto\\")), company + QStringLiteral("pdfauto/"));
}

// The customer names contain a slash and a colon, which the file names must not. Exactly 150 files
// also shows that no letter has overwritten another.
TEST_F(DunningRun, OneHundredFiftyLettersGiveOneHundredFiftyPdfFiles)
{
    for (int i = 1; i <= 150; ++i)
        karhurivi(QString::number(2000 + i), {{"Asiakkaan nimi", QStringLiteral("Oy / Ab:%1").arg(i)}});
    Ajo a = ajo();
    a.tuloste = Tuloste::Pdf;
    a.tulostin = printer::PdfPrinterName;
    a.pdfKansio = company + QStringLiteral("pdf");
    const std::optional<Tulos> t = aja(a, Ajotapa::Testaa);
    ASSERT_TRUE(t);
    const QStringList tiedostot = QDir(company + QStringLiteral("pdf")).entryList({QStringLiteral("*.pdf")});
    EXPECT_EQ(tiedostot.size(), 150);
    for (const QString &n : tiedostot) {
        EXPECT_FALSE(n.contains(u'/') || n.contains(u':')) << n.toStdString();
        for (const QChar c : n)
            EXPECT_FALSE(c.category() == QChar::Other_Control) << n.toStdString();
    }
}

// Even a test run can hand the letters over to the transfer program, but only after its own
// question, which has No and then Yes as answers here.
TEST_F(DunningRun, TheTransferProgramStartsOnlyAfterYesToTheTestQuestion)
{
    karhurivi(QStringLiteral("1001"));
    const QString ohjelma = company + QStringLiteral("siirto.sh");
    writeBytes(ohjelma, "#!/bin/sh\nexit 0\n");
    // The program must be executable by its owner, as a real transfer script would be.
    QFile::setPermissions(ohjelma, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Ajo a = ajo();
    a.kirjeet.toimenpide = eKirje::Toimenpide::Suorita;
    a.kirjeet.komento = ohjelma;

    testhook::queueMsgBoxAnswer(vbNo);
    ASSERT_TRUE(suorita(a, Ajotapa::Testaa));
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Koeajo: käynnistetäänkö komento? Palvelutoimenpide T"));
    // The run may start other programs, for instance to show the report, so only starts of this
    // script are looked for.
    EXPECT_TRUE(kuori.started.isEmpty() ||
                std::none_of(kuori.started.cbegin(), kuori.started.cend(),
                             [&](const auto &s) { return s.program == ohjelma; }));

    testhook::queueMsgBoxAnswer(vbYes);
    ASSERT_TRUE(suorita(a, Ajotapa::Testaa));
    const auto alku = std::find_if(kuori.started.cbegin(), kuori.started.cend(),
                                   [&](const auto &s) { return s.program == ohjelma; });
    ASSERT_NE(alku, kuori.started.cend());
    // The program gets the letter file's path as its single argument.
    EXPECT_EQ(alku->arguments, QStringList{virta});
}

}  // namespace

namespace {

// Dunning runs of several workstations at once, and one killed: the cases fork, each in a process
// of its own.
class DunningWorkstations : public DunningRun {
protected:
    // Gives each process its own letter file and report, so that what each run has written can be
    // told apart afterwards.
    Ajo ajoTiedostoihin(const QString &nimi) const
    {
        Ajo a = ajo();
        a.kirjeet.tiedosto = company + nimi + QStringLiteral(".EPL");
        a.raportti = company + nimi + QStringLiteral(".txt");
        return a;
    }
    // Waits up to 6000 × 10 ms, about a minute, and then reports whether the file is there. It
    // sees only that the file exists, which can be before its content is written, so it serves as
    // a signal and not for reading data.
    static bool odota(const QString &tiedosto)
    {
        for (int i = 0; i < 6000 && !QFileInfo::exists(tiedosto); ++i)
            QThread::msleep(10);
        return QFileInfo::exists(tiedosto);
    }
    // Child processes pass their results to the parent through such files, as variables changed
    // after the fork stay in the child.
    static void kirjoitaTiedostoon(const QString &tiedosto, const QByteArray &tavut)
    {
        QFile f(tiedosto);
        if (f.open(QIODevice::WriteOnly))
            f.write(tavut);
    }
};

// Two workstations press "&Karhua" together on 120 overdue invoices while two more book payments
// on them: one run marks every invoice from 0 to 1 reminder, the other is told the ledger is being
// reminded and writes nothing; the open amounts are what was billed less what was paid.
TEST_F(DunningWorkstations, TwoRunsAtOnceRemindEachInvoiceOnceWhilePaymentsAreBooked)
{
    for (int i = 1; i <= 120; ++i)
        karhurivi(QString::number(1000 + i));
    // Signal and result files sit next to the ledger, named by kind and child number, such as
    // .yritetty0 after the database name.
    const auto tiedosto = [&](const char *laji, int i) { return database + QStringLiteral(".%1%2").arg(laji).arg(i); };
    const std::string virheet =
        testsupport::runChildren(4, std::chrono::seconds(300), [&](int i, testsupport::ChildProgress &edistys) {
            // Children 0 and 1 run the dunning, 2 and 3 book payments.
            if (i < 2) {
                edistys.note(i, "dunning");
                // The run that has the claim marks only after the other one has tried.
                testhook::queueMsgBoxAnswer([&, i](const testhook::Shown &s) {
                    if (s.title == QStringLiteral("HYVÄKSYTKÖ PERINTÄKIRJEET")) {
                        // Holds the winning run, and its claim, open until the other has finished
                        // its attempt; otherwise one run could end before the other began and both
                        // would succeed. The other run does not wait, so the two cannot block each
                        // other.
                        odota(tiedosto("yritetty", 1 - i));
                        return vbYes;
                    }
                    // The run that is turned away gets a message instead of the marking question;
                    // its text is kept for the parent to check.
                    kirjoitaTiedostoon(tiedosto("viesti", i), s.text.toUtf8());
                    return platform::forms::vbOK;
                });
                const std::optional<Tulos> t = suorita(ajoTiedostoihin(QStringLiteral("ajo%1").arg(i)), Ajotapa::Karhua);
                kirjoitaTiedostoon(tiedosto("yritetty", i), t && t->merkitty ? "merkitty" : "ei");
                return 0;
            }
            // Ten euros off every other invoice, each once.
            VareZevYht2::Raha maksettu;
            // Child 2 takes the odd invoices and child 3 the even ones, 60 each, so the two never
            // pay the same invoice.
            for (int n = 1 + (i - 2); n <= 120; n += 2) {
                edistys.note(n, "payment");
                // A refused booking is tried again up to five times, each time from a newly read
                // row and voucher number. If all five fail, the amount is missing from the total
                // and the parent's check of 1200,00 fails.
                for (int yritys = 0; yritys < 5; ++yritys) {
                    const std::optional<RsSuoritus::Kirjattava> rivi =
                        RsSuoritus::lueKirjattava(QString::number(1000 + n));
                    if (!rivi)
                        return 3;
                    RsSuoritus::Maksu m;
                    m.rivi = *rivi;
                    m.maksu = VareZevYht2::Raha::luvusta(10);
                    m.paiva = QStringLiteral("10.4.2026");
                    m.maksutili = QStringLiteral("1910");
                    m.tositeEhdotus = m.tositenumero = RsYleiset::VapaaSuorTosno();
                    m.jako = RsSuoritus::jaa(m.rivi, m.maksu, m.paiva);
                    try {
                        RsSuoritus::kirjaa(m);
                        // Added only after the booking has gone through, so a refused try is not
                        // counted.
                        maksettu += m.maksu;
                        break;
                    } catch (const RsSuoritus::Kieltaytyminen &) {
                        // The row changed under the booking (the marking): read it again.
                    }
                }
            }
            kirjoitaTiedostoon(tiedosto("maksettu", i), QByteArray::number(maksettu.sentit()));
            // A failed expectation in a child is not seen by the parent's test, so it is passed on
            // as the exit code.
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
    ASSERT_EQ(virheet, "");
    QStringList tulokset;
    for (int i = 0; i < 2; ++i)
        tulokset << QString::fromUtf8(tavut(tiedosto("yritetty", i)));
    // Either run may win the claim, so the results are sorted before they are compared.
    tulokset.sort();
    EXPECT_EQ(tulokset, QStringList({"ei", "merkitty"}));
    // The number of the run that was turned away; its message and missing files are checked next.
    const int toinen = QString::fromUtf8(tavut(tiedosto("yritetty", 0))) == QStringLiteral("ei") ? 0 : 1;
    EXPECT_TRUE(QString::fromUtf8(tavut(tiedosto("viesti", toinen))).startsWith(QStringLiteral("Maksumuistutusajo on jo käynnissä (")))
        << tavut(tiedosto("viesti", toinen)).toStdString();
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("ajo%1.EPL").arg(toinen)));
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("ajo%1.txt").arg(toinen)));
    // The winning run has removed its claim file, so the next run is not held up.
    EXPECT_FALSE(QFileInfo::exists(Karhuvaraus::tiedosto(database)));

    auto db = platform::dao::Database::open(database);
    const QList<QVariantList> rivit = db.ReadRows(
        "SELECT [Monesko karhu], Karhupäivä, [Avoinna mk] FROM Reskontra WHERE Tila IN ('1', '2', '3')");
    ASSERT_EQ(rivit.size(), 120);
    VareZevYht2::Raha avoinna;
    for (const QVariantList &r : rivit) {
        // One reminder and not two on every row: a second marking would show as count 2.
        EXPECT_EQ(r.value(0).toString() + u'|' + r.value(1).toString(), QStringLiteral("1|15.4.2026"));
        avoinna += VareZevYht2::Raha::arvosta(r.value(2));
    }
    VareZevYht2::Raha maksettu;
    for (int i = 2; i < 4; ++i)
        maksettu += VareZevYht2::Raha::senteista(tavut(tiedosto("maksettu", i)).toLongLong());
    EXPECT_EQ(maksettu.teksti(), QStringLiteral("1200,00"));
    // 120 invoices of 100 euros make 12000,00, of which 120 payments of 10 euros, 1200,00, are
    // paid and 10800,00 stays open. A marking that wrote an old open amount back over a payment
    // would push the sum above this.
    EXPECT_EQ((avoinna + maksettu).teksti(), QStringLiteral("12000,00"));
}

// A run killed at its marking question leaves its claim: the next run names it and asks, Ei
// preselected; Ei writes nothing, Kyllä takes the claim over and the run goes on.
TEST_F(DunningWorkstations, AKilledRunsClaimAsksWhetherToGoOn)
{
    karhurivi(QStringLiteral("1001"));
    karhurivi(QStringLiteral("1002"));
    const pid_t lapsi = ::fork();
    ASSERT_GE(lapsi, 0);
    if (lapsi == 0) {
        // SIGKILL cannot be caught and runs no destructors, so the claim file stays behind as
        // after a crash, with the run stopped at its question.
        testhook::queueMsgBoxAnswer([](const testhook::Shown &) {
            ::kill(::getpid(), SIGKILL);
            return vbNo;
        });
        suorita(ajo(), Ajotapa::Karhua);
        ::_exit(0);
    }
    int tila_ = 0;
    ASSERT_EQ(::waitpid(lapsi, &tila_, 0), lapsi);
    // If the question never came, the child would reach its normal exit and this check would fail.
    ASSERT_TRUE(WIFSIGNALED(tila_));
    ASSERT_TRUE(QFileInfo::exists(Karhuvaraus::tiedosto(database)));

    testhook::Shown kysytty;
    testhook::queueMsgBoxAnswer([&](const testhook::Shown &s) {
        kysytty = s;
        return vbNo;
    });
    EXPECT_FALSE(suorita(ajo(), Ajotapa::Karhua));
    // The message names the machine, the user and the start time of the run that holds the claim.
    // Here they are this same machine and user, as the child was forked from this process.
    EXPECT_TRUE(kysytty.text.startsWith(QStringLiteral("Maksumuistutusajo on jo käynnissä (") +
                                        platform::shell::hostName() + QStringLiteral(", ") +
                                        platform::shell::loginName() + QStringLiteral(", alkanut ")))
        << kysytty.text.toStdString();
    EXPECT_TRUE(kysytty.text.endsWith(QStringLiteral("). Odota, että se päättyy.\nJatketaanko silti?")))
        << kysytty.text.toStdString();
    EXPECT_EQ(kysytty.buttons, QStringList({"Kyllä", "Ei"}));
    // The style is masked to the default-button bit: the second button, Ei, is preselected, so
    // pressing Enter does not take over a claim by accident.
    EXPECT_EQ(kysytty.style & platform::forms::vbDefaultButton2, platform::forms::vbDefaultButton2);
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("||"));

    // Two questions follow, so the order of the queue matters: this answer takes over the claim,
    // and the one aja adds after it accepts the marking.
    testhook::queueMsgBoxAnswer(vbYes);  // go on
    std::optional<Tulos> t = aja(ajo(), Ajotapa::Karhua);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->merkitty);
    EXPECT_EQ(tila(QStringLiteral("1001")), QStringLiteral("1||15.4.2026"));
    EXPECT_FALSE(QFileInfo::exists(Karhuvaraus::tiedosto(database)));
    // No claim left: the next run neither tells nor asks.
    testhook::clearShown();
    t = aja(ajo(), Ajotapa::Karhua);
    ASSERT_TRUE(t);
    // The one box shown is the marking question; a leftover claim would have added another.
    EXPECT_EQ(testhook::shown().size(), 1);
}

}  // namespace
