// Old ledgers taken into the ledger: the DOS ledger's open (".res") and paid (".mak") files and the
// other program's ledger file (".rek"); a bad file refused whole, every import whole or absent.
#include "ledger_tools_fixture.h"

#include "ledger/ledger_imports.h"
#include "platform/forms/testhook.h"
#include "support/child_processes.h"
#include "support/vb_error.h"

#include <QFile>
#include <QSet>
#include <csignal>
#include <unistd.h>

namespace hook = platform::forms::testhook;

namespace {

// One line of a ".res" file: customer (4), invoice number (6), invoice and due date (8 each) and
// amount (9); a ".mak" line adds the payment date (8), the sum paid and the cash discount (9 each).
QByteArray res(const char *asno, const char *lsno, const char *summa, const char *pvm = "10.03.25",
               const char *era = "15.04.25")
{
    // The widths 4 + 6 + 8 + 8 + 9 make 35, and the size check catches a literal in a test whose
    // padding is wrong.
    QByteArray r = QByteArray(asno) + lsno + pvm + era + summa;
    EXPECT_EQ(r.size(), 35) << r.constData();
    return r;
}
QByteArray mak(const char *lsno, const char *summa, const char *maksettu, const char *ale)
{
    // The 35 characters of an open line are followed by 8 + 9 + 9, 61 in all. The customer is 1001
    // on each line.
    return res("1001", lsno, summa) + "20.04.25" + maksettu + ale;
}

// A ".rek" record: 4 bytes, then 480 characters of fields at their 1-based positions.
QByteArray tietue(const QList<std::pair<int, QByteArray>> &kentat)
{
    // Each value replaces as many blanks as it is long, so the record keeps its 480 characters as
    // long as the fields stay inside it. With the 4 leading bytes it is 484 long.
    QByteArray teksti(480, ' ');
    for (const auto &[alku, arvo] : kentat)
        teksti.replace(alku - 1, arvo.size(), arvo);
    return QByteArray("\x01\x02\x03\x04", 4) + teksti;
}
// The length is given because the header contains a zero byte, at which a plain C string would
// end.
const QByteArray kRekOtsake("HDR\x00\x01", 5);

// The tests write a small file, run the import on it and read the ledger back with SQL. The
// fixture's voucher counter stands at 57, so a number used up shows there.
class LedgerImports : public LedgerToolsFixture {
protected:
    // Writes over a file of the same name. The file is closed on return, so its bytes are on disk
    // before the import opens it.
    QString tiedosto(const QString &nimi, const QByteArray &sisalto)
    {
        const QString polku = company + nimi;
        QFile f(polku);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sisalto);
        return polku;
    }
    // One value for each ledger row, by ascending row id as a number, so id 10 comes after 9. Rows
    // a test put in beforehand have the lowest ids and come first, hence the mid(1) in many
    // checks.
    QStringList sarakkeesta(const QString &lauseke)
    {
        return arvot(QStringLiteral("SELECT ") + lauseke + QStringLiteral(" AS x FROM Reskontra ORDER BY Val(Reskontratunniste)"));
    }
    int riveja() { return int(sisalto().size()); }
    // Paid lines without a file: invoice numbers from 500 and sums from 10 upwards, each paid in
    // full. Three lines give 500 to 502 with sums 10 to 12.
    QList<RsTuonti::DosRivi> makRivit(int n)
    {
        QList<RsTuonti::DosRivi> rivit;
        for (int i = 0; i < n; ++i) {
            RsTuonti::DosRivi d;
            d.asiakasnumero = QStringLiteral("1001");
            d.laskunnumero = QString::number(500 + i);
            d.laskunPvm = d.erapaiva = d.maksupaiva = QStringLiteral("10.03.25");
            d.laskutettu = d.maksettu = 10 + i;
            rivit << d;
        }
        return rivit;
    }
};

TEST_F(LedgerImports, OpenInvoicesLinesBecomeOpenRowsWithTheirFieldsAsTheyStand)
{
    // A row already in the ledger with invoice id 40, so the imported rows must begin at 41.
    tila("40", "1", "15.3.2026", 10, 10);
    // Four lines with content, one empty line and one of blanks only. The last line stops after
    // the invoice date, at 18 characters, and ends in a bare line feed.
    const QString polku = tiedosto("Vanha.RES", res("1001", "000123", " 1 234,50") + "\r\n" +
                                                   res("   7", "   123", "         ") + "\r\n\r\n" +
                                                   res("1002", "123   ", "   -45,00") + "\r\n   \r\n" +
                                                   QByteArray("1003ABC   10.03.25") + "\n");
    const QList<RsTuonti::DosRivi> rivit = RsTuonti::lueDosTiedosto(polku);
    ASSERT_EQ(rivit.size(), 4);  // blank lines left out
    EXPECT_EQ(RsTuonti::tuoDosRivit(rivit, polku, false), 4);
    // The customer number keeps its padding: "   7" is stored with its blanks.
    EXPECT_EQ(sarakkeesta("Asiakasnumero"), QStringList({"100", "1001", "   7", "1002", "1003"}));
    // The invoice number is read as a number, so "000123", "   123" and "123   " all become 123
    // and "ABC" becomes 0. A blank or missing amount is 0, and the space in "1 234,50" is passed
    // over.
    EXPECT_EQ(sarakkeesta("Laskunnumero & '/' & [Laskutettu mk] & '/' & [Avoinna mk] & '/' & Tila"),
              QStringList({"40/10/10/1", "123/1234,5/1234,5/1", "123/0/0/1", "123/-45/-45/1", "0/0/0/1"}));
    // The due date missing from the short line is stored as empty text, not Null, otherwise the
    // marker would show here.
    EXPECT_EQ(sarakkeesta("[Laskun pvm] & '/' & Nz(Eräpäivä, '<Null>')"),
              QStringList({"1.3.2026/15.3.2026", "10.03.25/15.04.25", "10.03.25/15.04.25", "10.03.25/15.04.25",
                           "10.03.25/"}));
    EXPECT_EQ(sarakkeesta("Nz([Vapaa teksti], '')").mid(1),
              QStringList(4, "Luettu DOS-tiedostosta " + polku.toLower()));
    const QStringList tunnisteet = sarakkeesta("Laskuntunniste");
    EXPECT_EQ(QSet<QString>(tunnisteet.begin(), tunnisteet.end()).size(), 5);
    // Three of the lines have the same invoice number 123, yet each gets an invoice id of its own.
    EXPECT_EQ(sarakkeesta("Laskuntunniste").mid(1), QStringList({"41", "42", "43", "44"}));
    // Open invoices have no payment to book, so the voucher counter does not move.
    EXPECT_EQ(tosite(), QStringList{"57"});
}

TEST_F(LedgerImports, PaidInvoicesLinesTakeConsecutiveVouchersAndTheCounterFollows)
{
    // The two accounts come from the settings and not from the file; they return below in the bank
    // and cash discount columns of each row.
    asetus("MAKSUTILI", "1910");
    asetus("KASSA-ALETILI", "3050");
    const QString polku = tiedosto("maksetut.mak", mak("000001", "   100,00", "    98,00", "     2,00") + "\r\n" +
                                                       mak("000002", "    50,00", "    50,00", "         ") + "\r\n" +
                                                       mak("000003", "    10,00", "    10,00", "         "));
    EXPECT_EQ(RsTuonti::tuoDosRivit(RsTuonti::lueDosTiedosto(polku), polku, true), 3);
    // The balance is 0 and the state 3 on each row, and a blank discount reads as 0. Vouchers run
    // on from 57, so the three rows take 58, 59 and 60.
    EXPECT_EQ(sarakkeesta("Tila & '/' & [Avoinna mk] & '/' & [Viimeisin suorituspäivä] & '/' & [Suoritusta mk] & '/' & "
                          "[Viimeisin suoritus mk] & '/' & [Kassa-alea mk] & '/' & [Kassa-ale tili] & '/' & Pankkitili & "
                          "'/' & [Viimeisin suoritus numero] & '/' & [Suorituksen tositenumero]"),
              QStringList({"3/0/20.04.25/98/98/2/3050/1910/1/58", "3/0/20.04.25/50/50/0/3050/1910/1/59",
                           "3/0/20.04.25/10/10/0/3050/1910/1/60"}));
    // The counter is left at the last number taken, not at the next free one.
    EXPECT_EQ(tosite(), QStringList{"60"});
}

TEST_F(LedgerImports, ABadLineRefusesTheWholeFile)
{
    // In two cases the bad line follows a good one, so zero rows afterwards shows the good line
    // was held back too. 1e400 and -1e309 overflow a double; 1e300 fits in one and is refused all
    // the same. The NUL case gives its length so the bytes after the zero are kept, and splits the
    // literal so the digits do not join the escape.
    const struct {
        QByteArray sisalto;
        const char *kohta;
    } tapaukset[] = {
        {res("1001", "000001", "    10,00") + "\r\n" + QByteArray(201, 'x') + "\r\n", "rivi 2 on 201 merkkiä"},
        {QByteArray("1001\0" "00001", 10) + "\r\n", "rivi 1 sisältää NUL-merkin"},
        {res("1001", "000001", "    10,00") + "\r\n" + res("1002", "000002", "    1e400") + "\r\n",
         "rivi 2 sisältää liian suuren summan \"1e400\""},
        {res("1001", "000001", "   -1e309"), "rivi 1 sisältää liian suuren summan \"-1e309\""},
        {res("1001", "000001", "    1e300"), "rivi 1 sisältää liian suuren summan \"1e300\""},
    };
    for (const auto &t : tapaukset) {
        const QString polku = tiedosto("paha.res", t.sisalto);
        // The file choice and the answer to the message are queued first, because both dialogs
        // come up inside the call.
        hook::queueFileName(polku);
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        EXPECT_FALSE(RsTuonti::YhdistaDOS(false));
        EXPECT_TRUE(hook::lastShown().text.startsWith("Tiedoston " + polku + " " + t.kohta))
            << hook::lastShown().text.toStdString();
        EXPECT_TRUE(hook::lastShown().text.endsWith("Mitään ei luettu reskontraan."));
        EXPECT_EQ(riveja(), 0);
    }
}

TEST_F(LedgerImports, TheDosCommandAsksTheFileAndBeforeReadingItAgain)
{
    hook::queueCommonDialogCancel();
    EXPECT_FALSE(RsTuonti::YhdistaDOS(false));
    const hook::Shown dialogi = hook::lastShown();
    EXPECT_EQ(dialogi.title, "Avaa DOS-reskontratiedosto");
    EXPECT_EQ(dialogi.filter, "DOS-reskontratiedostot (*.res)|*.res||");
    EXPECT_EQ(dialogi.defaultExt, "res");
    EXPECT_EQ(dialogi.style, platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly);

    // An empty file counts as a successful import, unlike the cancelled dialog above, which
    // returns false.
    hook::queueFileName(tiedosto("tyhja.res", {}));
    EXPECT_TRUE(RsTuonti::YhdistaDOS(false));  // nothing to add, the windows rebuilt
    EXPECT_EQ(riveja(), 0);

    const QString polku = tiedosto("Avoimet.res", res("1001", "000001", "    10,00") + "\r\n" + res("1001", "000002", "    20,00"));
    hook::queueFileName(polku);
    EXPECT_TRUE(RsTuonti::YhdistaDOS(false));
    EXPECT_EQ(riveja(), 2);
    hook::queueFileName(polku);
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    EXPECT_FALSE(RsTuonti::YhdistaDOS(false));
    EXPECT_EQ(hook::lastShown().text, "Tiedosto " + polku + " on jo luettu reskontraan. Luetaanko se uudelleen?");
    // The mask picks out the default button bits of the style. The second button of a Yes/No box
    // is No, so pressing Enter does not read the file twice.
    EXPECT_EQ(hook::lastShown().style & 0x300, platform::forms::vbDefaultButton2);
    EXPECT_EQ(riveja(), 2);
    hook::queueFileName(polku);
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    EXPECT_TRUE(RsTuonti::YhdistaDOS(false));
    // Answering Yes adds the two lines again beside the old ones; they are not merged.
    EXPECT_EQ(riveja(), 4);
}

TEST_F(LedgerImports, LedgerFileRecordsShareTheIdsOfTheirInvoiceAndCarryTheirDosText)
{
    // An invoice already in the ledger, with the highest invoice id 77 and row id 5. The third
    // record below carries its number.
    rivi({{"Laskuntunniste", "77"}, {"Reskontratunniste", "5"}, {"Tila", "1"}, {"Laskunnumero", "OLEMASSA"}});
    // The text at position 61 is no date, and the name has DOS character codes for its first three
    // letters.
    const QByteArray eka = tietue({{1, "1"}, {2, "1001"}, {19, "A-1"}, {47, "15.03.98"}, {61, "ei pvm"},
                                   {87, "    100,50"}, {97, "    100,50"}, {279, "\x84\x94\x86 Oy"}});
    const QByteArray toka = tietue({{1, "4"}, {19, "A-1"}, {47, "15.03.98"}, {79, "20.03.98"}, {109, "16.03.98"}});
    const QByteArray kolmas = tietue({{1, "1"}, {19, "OLEMASSA"}});
    // The single byte after the last record is the DOS end-of-file mark. It must not be taken for
    // the start of a partial record, which would refuse the whole file.
    const QString polku = tiedosto("reskntra.rek", kRekOtsake + eka + toka + kolmas + "\x1a");
    hook::queueFileName(polku);
    ASSERT_TRUE(RsTuonti::YhdistaPellaroReskontra());
    EXPECT_EQ(hook::lastShown().title, "Yhdistä Pellaro-reskontra");
    EXPECT_EQ(hook::lastShown().defaultText, "reskntra.rek");
    // Both A-1 records get 78, one above the highest, and the record whose number is already in
    // the ledger takes that invoice's 77. Row ids are not shared: they run 6, 7, 8. The state is
    // the digit at position 1.
    EXPECT_EQ(sarakkeesta("Laskuntunniste & '/' & Reskontratunniste & '/' & Tila"),
              QStringList({"77/5/1", "78/6/1", "78/7/4", "77/8/1"}));
    // Here a missing or unreadable date becomes Null, whereas the DOS lines leave empty text.
    EXPECT_EQ(sarakkeesta("Nz(Eräpäivä, '<Null>') & '/' & Nz([Kassa-ale pvm], '<Null>') & '/' & "
                          "Nz([Viimeisin suorituspäivä], '<Null>') & '/' & Nz(Korkoprosentti, '<Null>')")
                  .mid(1, 2),
              QStringList({"<Null>/<Null>/<Null>/<Null>", "20.03.98/<Null>/16.03.98/<Null>"}));
    // The three codes have become letters, and the name keeps the blanks of its 37-character
    // field.
    EXPECT_EQ(sarakkeesta("[Asiakkaan nimi]").at(1), QStringLiteral("äöå Oy").leftJustified(37, u' '));
    EXPECT_EQ(sarakkeesta("Laskunnumero").at(1), "A-1     ");  // as cut, blanks kept
    EXPECT_EQ(sarakkeesta("[Laskutettu mk] & '/' & [Laskun pvm] & '/' & Istunto").at(1),
              "100,5/15.03.98/" + QmvAloitus::gNykyinenIstunto);
}

TEST_F(LedgerImports, ALedgerFileOfOnlyItsHeaderAddsNothingAndAPartialRecordRefusesIt)
{
    hook::queueFileName(tiedosto("tyhja.rek", kRekOtsake));
    EXPECT_TRUE(RsTuonti::YhdistaPellaroReskontra());
    EXPECT_EQ(riveja(), 0);
    // One whole record of 484 bytes and then 100 bytes more. The whole one is not written either.
    const QString polku = tiedosto("vajaa.rek", kRekOtsake + tietue({{19, "1"}}) + QByteArray(100, ' '));
    hook::queueFileName(polku);
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(RsTuonti::YhdistaPellaroReskontra());
    EXPECT_EQ(hook::lastShown().text, "Tiedoston " + polku +
                                          " tietue 2 on vajaa: 100 tavua 484:n sijaan. Mitään ei luettu reskontraan.");
    EXPECT_EQ(riveja(), 0);
}

// Every write of an import, and its commit, failing in turn: the ledger and the voucher file stay
// as they were.
TEST_F(LedgerImports, AFailureAtAnyWriteOfAnImportLeavesTheLedgerAsBefore)
{
    tila("1", "1", "15.3.2026", 10, 10);
    // Two records for one invoice number, so the second has to find the id the first was given.
    const QString rek = tiedosto("r.rek", kRekOtsake + tietue({{19, "9"}}) + tietue({{19, "9"}}));
    // The same imports are run again and again with the same input, which works only if each
    // failed run has left nothing behind.
    const QList<std::function<void()>> tuonnit = {
        [&] { RsTuonti::tuoDosRivit(makRivit(3), company + "m.mak", true); },
        [&] { RsTuonti::yhdistaRekTietueet(RsTuonti::lueRekTiedosto(rek)); },
    };
    const QStringList ennen = sisalto();
    for (int i = 0; i < tuonnit.size(); ++i) {
        int kirjoituksia = 0;
        // The first run only counts the hook calls. It throws at the commit, the last of them, so
        // the count is complete and the ledger still untouched.
        RsRivit::kirjauksenKoeKoukku = [&](const QString &k) {
            ++kirjoituksia;
            if (k == QLatin1String("vahvistus"))
                throw platform::VbError(3022, "laskettu");
        };
        EXPECT_EQ(errorNumber(tuonnit[i]), 3022);
        // Guards the loop below: were the hook not called, there would be no failures to try and
        // the test would pass without checking a thing.
        ASSERT_GE(kirjoituksia, 3) << i;
        for (int kaatuu = 0; kaatuu < kirjoituksia; ++kaatuu) {
            int n = 0;
            // Lets the first kaatuu calls through and throws at the next. The counter n is new for
            // each run, so the place is counted from the start of that import.
            RsRivit::kirjauksenKoeKoukku = [&](const QString &k) {
                if (n++ == kaatuu)
                    throw platform::VbError(3022, "kaatui: " + k);
            };
            EXPECT_EQ(errorNumber(tuonnit[i]), 3022) << i << " " << kaatuu;
            EXPECT_EQ(sisalto(), ennen) << i << " " << kaatuu;
            EXPECT_EQ(tosite(), QStringList{"57"});
        }
        // The hooks hold references to variables of this loop, so none may stay set once the loop
        // is left.
        RsRivit::kirjauksenKoeKoukku = nullptr;
    }
}

// The same fixture under a suite name of its own, for the import that runs in a child process.
class LedgerImportProcesses : public LedgerImports {};

// A workstation killed in the middle of an import, or at its commit, leaves the ledger and the
// voucher counter as they were; the import run again then takes the numbers in order.
TEST_F(LedgerImportProcesses, AnImportKilledMidWayLeavesNoRowAndTheCounterAsBefore)
{
    tila("1", "1", "15.3.2026", 10, 10);
    const QStringList ennen = sisalto();
    for (int kaatuu : {0, 12, 30}) {  // the first row, a middle one, the commit
        SCOPED_TRACE(kaatuu);
        const std::string tulos = testsupport::runChildren(1, std::chrono::seconds(120), [&](int, testsupport::ChildProgress &p) {
            int n = 0;
            // Set inside the child, so the parent has no hook when it runs the import itself at
            // the end.
            RsRivit::kirjauksenKoeKoukku = [&](const QString &) {
                p.note(n, "write");
                // SIGKILL cannot be caught, so no destructor or rollback runs in the child. What
                // the parent then reads is what the files alone preserve.
                if (n++ == kaatuu)
                    ::kill(::getpid(), SIGKILL);
            };
            RsTuonti::tuoDosRivit(makRivit(30), company + "m.mak", true);
            return 0;
        });
        // Shows that the child died at the hook. Had it run to its end, the checks below would be
        // testing something else.
        EXPECT_NE(tulos.find("signal 9"), std::string::npos) << tulos;
        EXPECT_EQ(sisalto(), ennen);
        EXPECT_EQ(tosite(), QStringList{"57"});
    }
    EXPECT_EQ(RsTuonti::tuoDosRivit(makRivit(30), company + "m.mak", true), 30);
    // From 57, thirty rows lead to 87. The first two take 58 and 59, so the killed runs used up no
    // number.
    EXPECT_EQ(tosite(), QStringList{"87"});
    EXPECT_EQ(sarakkeesta("[Suorituksen tositenumero]").mid(1, 2), QStringList({"58", "59"}));
}

}  // namespace
