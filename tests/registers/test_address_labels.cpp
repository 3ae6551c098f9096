// Address labels: on sheets through the printer, to a dot-matrix port, for the register windows
// and for the customers reminded on the processing date.
#include "registers/registers_fixture.h"

#include "foundation/dates.h"
#include "documents/saving/save_database.h"
#include "company/ledger_globals.h"
#include "ledger/ledger_labels.h"
#include "registers/register_labels.h"
#include "registers/frmTarrat.h"
#include "reports/frmTarratMinne.h"
#include "platform/printer/PdfBackend.h"

#include <QDir>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Prints address and barcode labels and compares what came out. Sheets go to recording printers,
// whose jobs keep the draw operations of each page; dot-matrix output goes to a plain file that
// the port hook puts in place of LPT2:, read back as raw bytes. Modal dialogs and message boxes
// take queued answers, so a test must queue them in the order they will appear before it calls the
// code that opens them. Most tests print the open register or its subset; the reminder test reads
// a ledger database, and the last one only clicks through the destination dialog.
const QStringList kSarakkeet = {"Nimi", "Lisänimi", "Osoite", "Paikka", "Numero"};

class AddressLabels : public RegistersFixture {
protected:
    // The port file's path is built from company, so the base set-up has to come first.
    void SetUp() override
    {
        RegistersFixture::SetUp();
        portti = company + QStringLiteral("portti.txt");
        // The file exists and is empty from the start, so a test that prints nothing reads back
        // zero bytes.
        writeBytes(portti, QByteArray());
        // The hook also checks that the port asked for is the one picked in the dialog. It
        // captures this, so it must not outlive the test; RegistersFixture::TearDown replaces it
        // with an empty one.
        VareZevYhteinen::asetaPorttikoukku([this](const QString &nimi) {
            EXPECT_EQ(nimi, QStringLiteral("LPT2:"));
            return portti;
        });
    }

    // Customers "Asiakas 1" … "Asiakas n" with their address lines.
    QString asiakkaat(int n, const QString &tiedosto = QStringLiteral("asiakas.wak"))
    {
        // The values are bound by position, so each row has to follow the order of kSarakkeet:
        // name, extra name, street, place, number.
        QList<QVariantList> rivit;
        for (int i = 1; i <= n; ++i)
            rivit << QVariantList{QStringLiteral("Asiakas %1").arg(i), QStringLiteral("Lisä %1").arg(i),
                                  QStringLiteral("Katu %1").arg(i), QStringLiteral("00100 HELSINKI"), QString::number(i)};
        // Passing another file name gives a test a second register beside the first, as the
        // thirteen-label test does.
        return register_("asiakas", tiedosto, kSarakkeet, rivit);
    }

    // Answers the destination dialog: a sheet printer or LPT2: with the values given.
    static void minne(bool matriisi, const QString &rivit = QStringLiteral("6"),
                      const QString &tulostin = QStringLiteral("Testitulostin"))
    {
        // The handler runs only when the dialog opens, after this function has returned, so it
        // captures the arguments by value.
        testhook::queueModal<frmTarratMinne>([=](frmTarratMinne &d) {
            if (matriisi) {
                d.optMatriisi->setChecked(true);
                d.cboLpt->setCurrentText(QStringLiteral("LPT2:"));
                d.txtRiveja->setText(rivit);
            } else {
                // The option buttons are left alone here, so this branch needs a dialog that opens
                // with the sheet choice. An accepted choice is kept for the next time, so mixing
                // it after a dot-matrix run in one test needs care.
                d.cboPrinter->setCurrentText(tulostin);
            }
            d.cmdTulosta->click();
        });
    }

    QByteArray porttiin() const { return readBytes(portti); }

    QString portti;
};

// The sheet is filled row by row from the left: 3 across and 7 down make 21 labels, and the 22nd
// starts again at the first place of page two.
TEST_F(AddressLabels, TwentyTwoLabelsFillASheetOfThreeBySevenAndStartTheNext)
{
    asiakkaat(22);
    neverAsk();
    // The counts are checked before OK is clicked, which shows that 3 and 7 are what the dialog
    // itself offers.
    testhook::queueModal<frmTarrat>([](frmTarrat &d) {
        EXPECT_EQ(d.txtSaroja->text(), QStringLiteral("3"));
        EXPECT_EQ(d.txtRiveja->text(), QStringLiteral("7"));
        d.cmdOK->click();
    });
    // The window name picks the rows to print: this one gives the whole register, while
    // "frmRajattu" in the subset test gives the subset table.
    frmTarrat::nayta(QStringLiteral("frmRivitila"));
    ASSERT_EQ(jobs->size(), 1u);
    const auto &sivut = jobs->front().pages;
    ASSERT_EQ(sivut.size(), 2u);
    // Each label prints four texts, so the page has 84. The customer number is in the rows but is
    // not printed.
    EXPECT_EQ(texts(sivut[0]).size(), 21 * 4);
    EXPECT_EQ(texts(sivut[1]), QStringList({"Asiakas 22", "Lisä 22", "Katu 22", "00100 HELSINKI"}));
    // Seven rows share a page height of 29.7, about 4.243 each. Label 21 stands in the seventh
    // row, so its top is 0.3 + 6 * 4.243, about 25.76.
    const double korkeus = 29.7 / 7;
    // A text that is not on the page gives (-1, -1), so the position check fails with a value
    // instead of reading through a null pointer.
    const auto paikka = [&](int sivu, const char *teksti) { const printer::DrawOp *op = find(sivut[sivu], QString::fromUtf8(teksti)); return op ? op->scaledAt : QPointF(-1, -1); };
    EXPECT_NEAR(paikka(0, "Asiakas 1").x(), 1.0, 1e-6);
    EXPECT_NEAR(paikka(0, "Asiakas 1").y(), 0.3, 1e-6);
    // Columns are 7 apart: left edges at 1, 8 and 15. Label 2 is in the middle column and label 6
    // ends the second row.
    EXPECT_NEAR(paikka(0, "Asiakas 2").x(), 8.0, 1e-6);
    EXPECT_NEAR(paikka(0, "Asiakas 6").x(), 15.0, 1e-6);
    EXPECT_NEAR(paikka(0, "Asiakas 4").y(), 0.3 + korkeus, 1e-6);
    EXPECT_NEAR(paikka(0, "Asiakas 21").y(), 0.3 + 6 * korkeus, 1e-6);
    EXPECT_GT(paikka(0, "Lisä 1").y(), paikka(0, "Asiakas 1").y());
    EXPECT_NEAR(paikka(1, "Asiakas 22").x(), 1.0, 1e-6);
    EXPECT_NEAR(paikka(1, "Asiakas 22").y(), 0.3, 1e-6);
    const printer::DrawOp *nimi = find(sivut[0], QStringLiteral("Asiakas 1"));
    EXPECT_EQ(nimi->font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(nimi->font.size, 10);
    EXPECT_FALSE(nimi->fontTransparent);
}

// Calls the sheet routine directly, without the dialogs, to reach the cutting of long text, Null
// fields and the cases where nothing can be printed.
TEST_F(AddressLabels, LongValuesAreCutToTheLabelAndEmptyRowsPrintNothing)
{
    const QString pitka = QStringLiteral("Erittäin pitkä yrityksen nimi joka ei mahdu tarraan Oy");
    register_("asiakas", QStringLiteral("asiakas.wak"), kSarakkeet, {{pitka, QVariant(), "Katu 1", "00100 HELSINKI", "1"}});
    platform::dao::Recordset rs = KoAstuote::gKortistonTietueet.Clone();
    KoRsTulosta::TarratPaperille(rs, 3, 7, {0, 0, 1, 2, 3});
    ASSERT_EQ(jobs->size(), 1u);
    const QStringList t = texts(jobs->front().pages.at(0));
    // Four lines less the Null extra name leave three texts.
    ASSERT_EQ(t.size(), 3) << "a Null prints nothing";
    EXPECT_TRUE(pitka.startsWith(t.at(0)));
    EXPECT_LT(t.at(0).size(), pitka.size());
    // With three labels across each is 7 wide, and 1.8 of that is kept free, so the cut name must
    // fit in 5.2.
    EXPECT_LE(printer::current().textWidth(t.at(0)), 7 - 1.8);
    // The street belongs two lines below the name. The limit of 1.5 text heights tells a gap of
    // two lines from one, which is what would remain if the Null line closed up.
    EXPECT_GT(find(jobs->front().pages.at(0), QStringLiteral("Katu 1"))->scaledAt.y(),
              find(jobs->front().pages.at(0), t.at(0))->scaledAt.y() + 1.5 * printer::current().textHeight(QStringLiteral("X")))
        << "the empty line keeps its place";

    // No rows, and counts below one.
    KoAstuote::gKortistonTietueet.database().Execute(QStringLiteral("DELETE FROM Asiakkaat"));
    // Opened after the delete, so this recordset has no rows to give.
    platform::dao::Recordset tyhja = KoAstuote::gKortistonTietueet.database().OpenRecordset(QStringLiteral("Asiakkaat"));
    testhook::queueMsgBoxAnswer(vbOK);
    KoRsTulosta::TarratPaperille(tyhja, 3, 7, {0, 0, 1, 2, 3});
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavaa."));
    testhook::queueMsgBoxAnswer(vbOK);
    KoRsTulosta::TarratPaperille(rs, 0, 7, {0, 0, 1, 2, 3});
    // Still the single job of the first call: neither the empty recordset nor zero labels across
    // started a new one.
    EXPECT_EQ(jobs->size(), 1u);
}

// Code 39 frames its data with an asterisk at both ends, so product number A12 is drawn as the
// five characters *A12*.
TEST_F(AddressLabels, ProductLabelsCarryTheCode39OfTheProductNumber)
{
    register_("tuote", QStringLiteral("tuote.wtk"), {"Tuotenumero", "Nimike", "Myyntihinta"}, {{"A12", "Ruuvi", 9.9}});
    minne(false);
    RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &sivu = jobs->front().pages.at(0);
    // Name, product number and price as text; the fourth line the barcode with its characters.
    EXPECT_EQ(texts(sivu).mid(0, 3), QStringList({"Ruuvi", "A12", "9.9"}));
    // The characters under the bars are drawn one at a time, so they are recorded as five separate
    // texts.
    EXPECT_EQ(texts(sivu).mid(3), QStringList({"*", "A", "1", "2", "*"}));
    // A bar may be recorded as a filled box or as a line, so both are counted. Five Code 39
    // characters have five bars each, 25 in all, which leaves ample room above the limit of 10.
    int palkkeja = 0;
    for (const printer::DrawOp &op : sivu.ops)
        palkkeja += op.kind == printer::DrawOp::Kind::FilledBox || op.kind == printer::DrawOp::Kind::Line ? 1 : 0;
    EXPECT_GT(palkkeja, 10);
}

// Leaves the dialogs in three ways, by closing the destination dialog, by its cancel button with
// the dot-matrix option chosen, and by closing the sheet dialog, and then prints once to another
// printer.
TEST_F(AddressLabels, CancelPrintsNothingAndThePreviousPrinterComesBack)
{
    asiakkaat(2);
    auto tarrakirjoitin = addRecordingPrinter(QStringLiteral("Tarrakirjoitin"));
    testhook::queueModal<frmTarratMinne>([](frmTarratMinne &d) { d.reject(); });
    RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
    // The cancellation is also left in this global flag, besides nothing being printed.
    EXPECT_TRUE(VareZevYht2::gPeruttu);
    testhook::queueModal<frmTarratMinne>([](frmTarratMinne &d) {
        d.optMatriisi->setChecked(true);
        // The dot-matrix option is on when the button is pressed, so the empty port file below
        // shows that cancelling writes nothing there either.
        d.cmdPeruuta->click();
    });
    RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
    testhook::queueModal<frmTarrat>([](frmTarrat &d) { d.reject(); });
    frmTarrat::nayta(QStringLiteral("frmRivitila"));
    EXPECT_TRUE(jobs->empty());
    EXPECT_TRUE(porttiin().isEmpty());

    minne(false, {}, QStringLiteral("Tarrakirjoitin"));
    RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
    // The job lands in the chosen printer's own list while the default printer's stays empty. The
    // choice holds for this one run, after which the earlier printer is current again.
    EXPECT_EQ(tarrakirjoitin->size(), 1u);
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(printer::current().deviceName(), QStringLiteral("Testitulostin"));
    // "&Tulosta" kept the choice for the next time.
    frmTarratMinne seuraava;
    EXPECT_EQ(seuraava.cboPrinter->currentText(), QStringLiteral("Tarrakirjoitin"));
    EXPECT_TRUE(seuraava.optArkki->isChecked());
}

TEST_F(AddressLabels, LabelsGoToThePdfPrinter)
{
    asiakkaat(4);
    const QString kansio = company + QStringLiteral("pdf");
    // The output folder is made before it is given to the PDF printer.
    QDir().mkpath(kansio);
    printer::setPdfSettings({kansio, {}});
    minne(false, {}, printer::PdfPrinterName);
    RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
    // The settings are global, so they are put back before the ASSERT below, which would leave the
    // test at once if it failed.
    printer::setPdfSettings({});
    const QStringList tiedostot = QDir(kansio).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(tiedostot.size(), 1);
    EXPECT_TRUE(readBytes(kansio + u'/' + tiedostot.first()).startsWith("%PDF"));
    EXPECT_EQ(printer::current().deviceName(), QStringLiteral("Testitulostin"));
}

// The port gets bytes of the OEM code page, where Ä is 8E, ä is 84 and Ö is 99. Trailing spaces
// are dropped from a line, and a Null field still sends its line end so that the lines after it
// keep their places.
TEST_F(AddressLabels, DotMatrixLinesAreOemWithBlankLinesByThePitch)
{
    register_("asiakas", QStringLiteral("asiakas.wak"), kSarakkeet,
              {{"Äänekosken Öljy  ", QVariant(), "Keskuskatu 1", "44100 ÄÄNEKOSKI", "1"}});
    // The pitch counts all lines from one label to the next, and four are address lines: 6 gives 2
    // blank lines and 9 gives 5. A pitch of 3 or 4 gives none, "7,8" counts as 7 and gives 3, and
    // 0 or a negative number works like 6.
    const struct {
        const char *rivit;
        int tyhjia;
    } cases[] = {{"6", 2}, {"0", 2}, {"-3", 2}, {"3", 0}, {"4", 0}, {"9", 5}, {"7,8", 3}};
    for (const auto &c : cases) {
        // Emptied for each case, so the comparison covers this run's bytes alone.
        writeBytes(portti, QByteArray());
        minne(true, QString::fromLatin1(c.rivit));
        RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
        QByteArray odotettu = "\x8e\x84nekosken \x99ljy\r\n\r\nKeskuskatu 1\r\n44100 \x8e\x8eNEKOSKI\r\n";
        for (int i = 0; i < c.tyhjia; ++i)
            odotettu += "\r\n";
        EXPECT_EQ(porttiin(), odotettu) << c.rivit;
    }
    EXPECT_TRUE(jobs->empty());
}

// Up to 12 labels print straight away. From 13 on the program offers an alignment label and
// repeats the question after each Yes; No goes on to the real labels and Cancel drops the whole
// run.
TEST_F(AddressLabels, ThirteenLabelsAskAboutTheAlignmentLabelTwelveDoNot)
{
    // The alignment label prints the current weekday, date and time, so the clock is fixed to a
    // known Monday.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2026, 12, 14), QTime(9, 5)));
    asiakkaat(12);
    minne(true);
    RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
    EXPECT_TRUE(testhook::shown().size() == 1) << "only the dialog";
    // Each label is four address lines and two blank ones at the pitch of 6, 72 line ends for
    // twelve.
    EXPECT_EQ(porttiin().count("\r\n"), 12 * 6);

    asiakkaat(13, QStringLiteral("toinen.wak"));
    writeBytes(portti, QByteArray());
    testhook::clearShown();
    minne(true);
    // Yes, Yes, No: two alignment labels, then the customers.
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbNo);
    RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
    const testhook::Shown kysymys = testhook::lastShown();
    EXPECT_EQ(kysymys.text, QStringLiteral("Tulostetaanko kohdistus/otsikkotarra"));
    EXPECT_EQ(kysymys.title, QStringLiteral("Postitustarrat kaikille (13 kpl)"));
    // The low four bits of a message box style hold its set of buttons.
    EXPECT_EQ(kysymys.style & 0xf, vbYesNoCancel);
    const QByteArray kohdistus = "Tulostetaan kpl:13\r\nmaanantai 14.12.2026, kello 09:05\r\nKatuosoite 123 A1\r\n00000 XXXXXXXXXXX\r\n";
    EXPECT_TRUE(porttiin().startsWith(kohdistus + kohdistus + "Asiakas 1\r\n")) << porttiin().left(200).toStdString();
    // The two alignment labels have four lines each with no blank lines after them, so the total
    // is 8 + 78 = 86.
    EXPECT_EQ(porttiin().count("\r\n"), 8 + 13 * 6);

    writeBytes(portti, QByteArray());
    minne(true);
    testhook::queueMsgBoxAnswer(vbCancel);
    RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
    EXPECT_TRUE(porttiin().isEmpty());
    // The fixed time is global and RegistersFixture::TearDown does not touch it, so it is undone
    // here.
    VareZevYht2::asetaNykyhetki(QDateTime());
}

TEST_F(AddressLabels, PortNamesOtherThanPrinterDevicesAreRefused)
{
    // With the hook in place the names would be answered by the test itself; removing it lets the
    // real check of the name run.
    VareZevYhteinen::asetaPorttikoukku({});
    for (const char *nimi : {"COM1:", "LPT0:", "/tmp/tiedosto", "LPT1: ; rm", ""}) {
        try {
            VareZevYhteinen::fe_KirjoitinportinLaite(QString::fromLatin1(nimi));
            ADD_FAILURE() << nimi;
        } catch (const platform::VbError &e) {
            // 52 is Visual Basic's "Bad file name or number".
            EXPECT_EQ(e.number(), 52) << nimi;
        }
    }
    // A port whose device is missing or is no printer device: a clear message, nothing printed.
    if (!QFile::exists(QStringLiteral("/dev/lp2")) && !QFile::exists(QStringLiteral("/dev/usb/lp2"))) {
        // Runs only where neither device file of the third port exists, since the case needs a
        // port that cannot be opened.
        asiakkaat(1);
        testhook::queueModal<frmTarratMinne>([](frmTarratMinne &d) {
            d.optMatriisi->setChecked(true);
            d.cboLpt->setCurrentText(QStringLiteral("LPT3:"));
            d.cmdTulosta->click();
        });
        expectReport();
        RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone());
        // The log has to name the port, so that the user can tell which one failed.
        EXPECT_TRUE(readBytes(logPath()).contains("LPT3:"));
    }
}

// The register holds three customers and the subset one other row, so a label from the wrong table
// would show at once.
TEST_F(AddressLabels, SubsetLabelsComeFromTheSubsetTable)
{
    const QString polku = asiakkaat(3);
    // rajattu() rebuilds the subset table for the open register, so it comes after the register is
    // made and before the row is added.
    lisaaRivit(rajattu(), QStringLiteral("zzRajattu"), kSarakkeet, {{"Rajattu", QVariant(), "Tie 2", "00200 ESPOO", "9"}});
    neverAsk();
    testhook::queueModal<frmTarrat>([](frmTarrat &d) {
        // A count with decimals is accepted here, and the first label keeps the left edge of 1.0.
        d.txtSaroja->setText(QStringLiteral("2,4"));
        d.cmdOK->click();
    });
    frmTarrat::nayta(QStringLiteral("frmRajattu"));
    ASSERT_EQ(jobs->size(), 1u);
    EXPECT_EQ(texts(jobs->front().pages.at(0)), QStringList({"Rajattu", "Tie 2", "00200 ESPOO"}));
    EXPECT_NEAR(find(jobs->front().pages.at(0), QStringLiteral("Rajattu"))->scaledAt.x(), 1.0, 1e-6);
}

// Customers are picked by the reminder date that equals the processing date in rsperus.oma. Two
// rows of customer 1 give one label, and customer 3, reminded a day earlier, gives none.
TEST_F(AddressLabels, RemindedCustomersGetOneLabelEachByName)
{
    RsYleiset::gReskontranTietokanta = company + QStringLiteral("laskut.qas");
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(RsYleiset::gReskontranTietokanta));
    // The settings file is written in Latin-1, where the byte C4 is Ä.
    writeBytes(company + QStringLiteral("rsperus.oma"), "K\xc4SITTELYP\xc4IV\xc4 = 14.12.2026\r\n");
    {
        // The handle lives only in this block, so it is gone before the label routine reads the
        // ledger.
        auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
        const QString lisaa = QStringLiteral("INSERT INTO Reskontra (Asiakasnumero, [Asiakkaan nimi], [Asiakkaan lisänimi], "
                                             "[Asiakkaan osoite], [Asiakkaan paikka], Karhupäivä) VALUES (?, ?, ?, ?, ?, ?)");
        db.Execute(lisaa, {"2", "Öljy Oy", "", "Tie 1", "00100 HKI", "14.12.2026"});
        db.Execute(lisaa, {"1", "Berg Ky", "Talous", "Katu 2", "00200 ESPOO", "14.12.2026"});
        db.Execute(lisaa, {"1", "Berg Ky", "Talous", "Katu 2", "00200 ESPOO", "14.12.2026"});
        db.Execute(lisaa, {"3", "Aalto Oy", "", "Tie 3", "00300 HKI", "13.12.2026"});
    }
    minne(false);
    KoRsTulosta::PostitustarratMaksumuistutuksenSaaneille();
    ASSERT_EQ(jobs->size(), 1u);
    // Berg comes before Öljy although it was added later, so the order is by name. Öljy's empty
    // extra name prints nothing, which leaves 4 + 3 texts.
    EXPECT_EQ(texts(jobs->front().pages.at(0)),
              QStringList({"Berg Ky", "Talous", "Katu 2", "00200 ESPOO", "Öljy Oy", "Tie 1", "00100 HKI"}));

    // No row has this date, so the run ends in a message and adds no job.
    writeBytes(company + QStringLiteral("rsperus.oma"), "K\xc4SITTELYP\xc4IV\xc4 = 1.1.2027\r\n");
    testhook::queueMsgBoxAnswer(vbOK);
    KoRsTulosta::PostitustarratMaksumuistutuksenSaaneille();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavaa"));
    EXPECT_EQ(jobs->size(), 1u);
    RsYleiset::gReskontranTietokanta.clear();
}

}  // namespace

namespace {

// The counts are read whole: a text that is no number keeps the dialog open with the box's message.
TEST_F(AddressLabels, CountBoxesAreReadWholeOrRefused)
{
    // One set of texts for the three count boxes, with the destination chosen and the message
    // expected.
    struct Tapaus {
        bool matriisi;
        const char *rinnan, *alakkain, *riveja;
        const char *viesti;  // empty: accepted
    };
    const char *kVainNumeroita = "Syötä vain numeroita ja , tai .";
    // Only the boxes of the chosen destination are checked: "x" in the sheet counts passes for
    // dot-matrix, and "x" as the line count passes for sheets. "1e400" is too large for a double,
    // and spaces around a number are allowed.
    const Tapaus tapaukset[] = {
        {false, "3x", "7", "6", kVainNumeroita},    {false, "3", "7.2.1", "6", kVainNumeroita},
        {false, "3", "1e400", "6", kVainNumeroita}, {true, "x", "x", "6-", kVainNumeroita},
        {true, "x", "x", "7,8", ""},                {false, " 3 ", "7", "x", ""},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(std::string(t.rinnan) + "/" + t.alakkain + "/" + t.riveja);
        // The dialog is used directly, without being run modally, so the click returns here and
        // its state can be read.
        frmTarratMinne d;
        (t.matriisi ? d.optMatriisi : d.optArkki)->setChecked(true);
        d.txtRinnan->setText(QString::fromUtf8(t.rinnan));
        d.txtAlakkain->setText(QString::fromUtf8(t.alakkain));
        d.txtRiveja->setText(QString::fromUtf8(t.riveja));
        // The list of shown boxes grows from case to case, so an accepted case is compared with
        // the count before its click.
        const qsizetype ennen = testhook::shown().size();
        if (*t.viesti)
            testhook::queueMsgBoxAnswer(vbOK);
        d.cmdTulosta->click();
        if (*t.viesti) {
            EXPECT_EQ(testhook::lastShown().text, QString::fromUtf8(t.viesti));
            // A refused click must leave the dialog counting as cancelled, so that a caller would
            // not print with the bad counts.
            EXPECT_TRUE(d.cancelled());
        } else {
            EXPECT_EQ(testhook::shown().size(), ennen);
            EXPECT_FALSE(d.cancelled());
        }
    }
}

}  // namespace
