// The cancellation and the error feedback on the road: the company list's "Luo peruutusaineisto..."
// turns a sent Finvoice file into its cancellation; "Tutki virhepalautteita..." shows a bank's
// feedback in plain Finnish and finds the sent message it names in a folder tree.
#include "road/demo_road.h"
#include "road/road.h"

#include "einvoice/error_feedback.h"
#include "einvoice/error_feedback_fixture.h"
#include "einvoice/frmFinvoicePeruutus.h"
#include "einvoice/frmVirhepalaute.h"
#include "foundation/notepad_opener.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Prepares a sent invoice and a bank feedback that share the message id 5/1, then runs the
// cancellation and the feedback window on them in one program session. Each handler sets a flag as
// its last step, and the test waits for it before going on, closing any notepad left open in
// between. The feedback window is used twice, first for the plain listing and then for the folder
// search. File contents are checked after the program has ended.
class CancellationRoad : public DemoRoad {
protected:
    // Does nothing when no notepad is open, so it can be called after either step.
    static void suljeMuistio()
    {
        if (QWidget *m = VareZevVemu::viimeksiAvattuMuistio())
            m->close();
    }
};

TEST_F(CancellationRoad, ASentFileIsCancelledAndAFeedbackFindsItsMessage)
{
    const QString kansio = home + QStringLiteral("/lahetetyt/");
    // The message goes one level below the folder given to the search, so it is found only if the
    // search goes into subfolders.
    QDir().mkpath(kansio + QStringLiteral("2026"));
    peruutusTesti::Lasku lasku;
    lasku.viestiId = QStringLiteral("5/1");
    const QString lahetetty = kansio + QStringLiteral("2026/lasku-5.xml");
    palauteTesti::kirjoita(lahetetty, peruutusTesti::tiedosto({lasku}));
    const QString peruutus = home + QStringLiteral("/peruutus-5.xml");
    const QString palaute = home + QStringLiteral("/hyllaskut.xml");
    // The feedback names the id of the sent invoice; this is the link between the two files.
    palauteTesti::kirjoita(palaute, palauteTesti::palaute({palauteTesti::Kuittaus{QStringLiteral("5/1")}}));

    platform::shell::ShellRecorder shell;
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    bool peruttu = false, tutkittu = false;
    QStringList listaus;
    QString tietue, aineisto;
    Road road;
    const int tulos = road.run([&] {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        Road::answerNextDialog<frmFinvoicePeruutus>([&](frmFinvoicePeruutus &d) {
            d.txtPeruutettavaFinvoice->setText(lahetetty);
            d.txtFinvoicePeruutustiedosto->setText(peruutus);
            d.cmdOK->click();
            // Set after the click has returned, so a true flag means the button's work is over.
            peruttu = true;
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuFinvoicePeruutusaineisto")));
        ASSERT_TRUE(road.waitUntil([&] { return peruttu; }, QStringLiteral("the cancellation")));
        suljeMuistio();

        Road::answerNextDialog<frmVirhepalaute>([&](frmVirhepalaute &d) {
            d.txtVirhepalauteTiedosto->setText(palaute);
            d.cmdVirhepalauteSelvakielisena->click();
            // The listing is read from the file the program writes, right after the click and
            // before the search starts.
            listaus = platform::text::readLines(FinvoiceYhteiset::finv_VirhepalauteSelvakielinenPolku());
            d.txtMessageId->setText(QStringLiteral("5/1"));
            d.txtKansio->setText(kansio);
            d.cmdEtsiKansiosta->click();
            // The search fills both fields, the file that holds the message and the record found
            // in it; they are copied before the window closes.
            aineisto = d.txtAineistotiedosto->text();
            tietue = d.txtTietue->toPlainText();
            d.cmdSulje->click();
            tutkittu = true;
        });
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuVirhepalaute")));
        ASSERT_TRUE(road.waitUntil([&] { return tutkittu; }, QStringLiteral("the error feedback")));
        suljeMuistio();

        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    const QByteArray peruutettu = platform::text::readBytes(peruutus);
    // The cancellation has an id of its own, made from the original by adding /P: 5/1 becomes
    // 5/1/P.
    EXPECT_TRUE(peruutettu.contains("<eb:MessageId>5/1/P</eb:MessageId>"));
    EXPECT_TRUE(peruutettu.contains("<InvoiceTypeText>PERUUTUSLASKU</InvoiceTypeText>"));
    // The amount to pay carries a minus sign and a decimal comma.
    EXPECT_TRUE(peruutettu.contains("<EpiInstructedAmount AmountCurrencyIdentifier=\"EUR\">-124,00</EpiInstructedAmount>"));
    // Asserted before indexing, since the next check reads the eighth line.
    ASSERT_EQ(listaus.size(), 3 + 9);
    EXPECT_TRUE(listaus[7].endsWith(QStringLiteral(" = 5/1")));
    // The full path, including the 2026 subfolder, must come back from a search that was given
    // just its parent.
    EXPECT_EQ(aineisto, lahetetty);
    EXPECT_TRUE(tietue.contains(QStringLiteral(" = Ostaja Oy"))) << tietue.toStdString();
}

}  // namespace
