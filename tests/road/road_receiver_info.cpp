// The bank's ReceiverInfo notices on the road: the company list's "Sisään&lue vastaanottoilmoitukset
// (ReceiverInfo)..." reads a folder of notices into the demo company's customer register, printing
// its record to the PDF printer and opening its problem report; "Vastaanottoilmoitus
// selväkielisenä..." lists a notice in plain Finnish.
#include "road/demo_road.h"
#include "road/road.h"

#include "einvoice/frmFinvoiceKysyReceiverInfoKansio.h"
#include "einvoice/frmRIselva.h"
#include "einvoice/receiver_info_fixture.h"
#include "einvoice/receiver_info_listing.h"
#include "einvoice/receiver_info_reader.h"
#include "foundation/notepad_opener.h"
#include "foundation/settings_files.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/testhook.h"
#include "platform/printer/PdfBackend.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"
#include "report_engine/frmTulostin.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

// Drives the whole program through a single test: notices are laid out on disk, the answers for
// the dialogs, the file chooser and the message box are queued, and only then is the menu entry
// chosen that uses them up. The callbacks write what they see into locals of the test body, which
// outlive road.run, and the routing, the summary, the PDF and the listing are checked after the
// program has ended. The reading must come before the plain listing, whose notice goes into the
// same folder.
class ReceiverInfoRoad : public DemoRoad {};

TEST_F(ReceiverInfoRoad, NoticesAreReadIntoTheRegisterAndShownInPlainFinnish)
{
    const QString yritys = root + QStringLiteral("/esimerkki/");
    // The sender is read from the company's own settings, so the notices written below carry the
    // address the demo company uses instead of one fixed in the test.
    const QString lahettaja = VareZevYht2::fe_LueAsetus(yritys + QStringLiteral("finvlask.oma"), {},
                                                        QStringLiteral("txtInvoiceSenderAddress"));
    ASSERT_FALSE(lahettaja.isEmpty());
    // The demo company's folder holds the demo notice.
    EXPECT_TRUE(QFileInfo::exists(yritys + QStringLiteral("vastaanottoilmoitukset/vastaanottoilmoitus.xml")));

    const QString kansio = home + QStringLiteral("/Pankista/");
    riTesti::Ilmoitus ilmoitus;
    ilmoitus.lahettaja = lahettaja;
    ilmoitus.asiakas = QStringLiteral("1001");
    // Copies the good notice and changes only the customer. With the demo notice the folder then
    // holds three: 1001 and 1002 succeed and 9999 is the problem, which gives the 2 and 1 in the
    // summary checked at the end.
    riTesti::Ilmoitus tuntematon = ilmoitus;
    tuntematon.asiakas = QStringLiteral("9999");
    riTesti::kirjoita(kansio + QStringLiteral("ri.xml"), riTesti::tiedosto({ilmoitus, tuntematon}));
    // With the demo notice, which authorises the demo customer 1002.
    ASSERT_TRUE(QFile::copy(yritys + QStringLiteral("vastaanottoilmoitukset/vastaanottoilmoitus.xml"),
                            kansio + QStringLiteral("esittely.xml")));

    platform::shell::ShellRecorder shell;
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    QString pdf, viesti;
    QStringList listaus;
    bool nahty = false;
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);

        Road::answerNextDialog<frmFinvoiceKysyReceiverInfoKansio>([&](frmFinvoiceKysyReceiverInfoKansio &d) {
            d.txtKansio->setText(kansio);
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            // A negative row would mean that the PDF printer is not in the list. The assertion
            // leaves only this callback, not the test.
            const int rivi = d.tulostimenRivi(printer::PdfPrinterName);
            ASSERT_GE(rivi, 0);
            d.lst->setCurrentIndex(rivi);
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = home + QStringLiteral("/vastaanottoilmoitukset.pdf");
            pdf = d.FileName;
            return true;
        });
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuFinvoiceReceiverInfo")));
        ASSERT_TRUE(road.waitUntil([&] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the reading")));
        // An empty list becomes an empty text, because last() may not be called on an empty list;
        // the summary check below then fails with a plain message.
        const QStringList viestit = Road::takeMessagesShown();
        viesti = viestit.isEmpty() ? QString() : viestit.last();
        QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio();
        EXPECT_TRUE(muistio || shell.opened.contains(FinvoiceYhteiset::finv_ReceiverInfoRaportti()));
        if (muistio)
            muistio->close();

        // Written only now: in the folder any earlier, it would have been read as one more notice
        // for 1001 and changed the counts.
        const QString ilmoitusPolku = kansio + QStringLiteral("luettava.xml");
        riTesti::kirjoita(ilmoitusPolku, riTesti::tiedosto({ilmoitus}, QStringLiteral("\n")));
        Road::answerNextDialog<frmRIselva>([&](frmRIselva &d) {
            d.txtTiedosto->setText(ilmoitusPolku);
            d.cmdSelva->click();
            // The listing is read while the dialog is still open, and nahty is set only after
            // that, so the wait below cannot end before listaus is filled.
            listaus = platform::text::readLines(FinvoiceYhteiset::finv_RiSelvakielinenPolku());
            nahty = true;
            d.cmdPoistu->click();
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuRIselva")));
        ASSERT_TRUE(road.waitUntil([&] { return nahty; }, QStringLiteral("the plain-Finnish listing")));
        if (QWidget *m = VareZevVemu::viimeksiAvattuMuistio())
            m->close();

        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(riTesti::reititys(yritys, QStringLiteral("1001")), "FI4950000120000010+OKOYFIHH++|e-lasku");
    EXPECT_EQ(riTesti::reititys(yritys, QStringLiteral("1002")), "FI4950000120000010+OKOYFIHH++|e-lasku");
    EXPECT_TRUE(viesti.contains(QStringLiteral("Onnistuneesti käsiteltyjä 2 kpl.\nPulmia 1 kpl.")))
        << viesti.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0) << pdf.toStdString();
    // The size is asserted first because index 3 is read next.
    ASSERT_EQ(listaus.size(), 3 + 12);
    EXPECT_TRUE(listaus[3].endsWith(QStringLiteral(" = ADD")));
}

}  // namespace
