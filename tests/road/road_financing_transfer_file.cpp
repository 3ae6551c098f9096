// The receivables-financing transfer file on the road: invoice entry's "V&erkkolasku" →
// "&Laskusaatavarahoitus ..." over the demo invoices with "avaa muistiossa": the file of 400-character
// records is written and opened in the editor (the shell recorder stands in for an editor program).
#include "road/demo_road.h"
#include "road/road.h"

#include "foundation/notepad_opener.h"
#include "letters/frmrahoitusyhtio.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

// Fills in the financing dialog, lets it write the transfer file and then takes the file apart
// record by record. The dialog's handler reports success through a flag that the test waits on,
// and the opened file is recognised either in the program's notepad or in what the shell recorder
// caught. The record checks run after the program has ended and tie the typed identifiers to the
// start of the records.
class FinancingTransferRoad : public DemoRoad {};

TEST_F(FinancingTransferRoad, InvoiceEntryWritesTheTransferFileAndOpensIt)
{
    const QString tiedosto = home + QStringLiteral("/rahoitus.txt");
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    platform::shell::ShellRecorder editori;
    QString muistiossa;
    QStringList viestit;
    bool kirjoitettu = false;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        Road::answerNextDialog<frmrahoitusyhtio>([&](frmrahoitusyhtio &d) {
            // The range is far wider than the demo data, so no invoice is left out by its number.
            d.txtLaskusta->setText(QStringLiteral("1"));
            d.txtLaskuun->setText(QStringLiteral("99999"));
            d.txtTiedosto->setText(tiedosto);
            d.txtMyyjanYtunnus->setText(QStringLiteral("1234567-1"));
            d.txtSopimusnumero->setText(QStringLiteral("123"));
            d.txtSalasana->setText(QStringLiteral("4321"));
            d.optOstajanYtiedossa[4]->setChecked(true);
            d.optMuistiossa->setChecked(true);
            d.cmdOk->click();
            // The dialog counts as done only if cmdOk accepted it. A refused input leaves the flag
            // false, and the wait below fails instead of a later file check.
            kirjoitettu = d.result() == QDialog::Accepted;
        });
        ASSERT_TRUE(road.chooseMenu(frmLasku::loadedInstance(), QStringLiteral("mnuLaskusaatavarahoitus")));
        ASSERT_TRUE(road.waitUntil([&] { return kirjoitettu; }, QStringLiteral("the transfer file")));
        viestit = Road::takeMessagesShown();
        if (QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio()) {
            // The notepad's label is compared with the full path, so another open file would not
            // pass.
            if (auto *td = muistio->findChild<QLabel *>(QStringLiteral("lblTd")))
                muistiossa = td->text();
            muistio->close();
        }
        for (const platform::shell::ShellRecorder::Start &s : editori.started)
            if (s.arguments.contains(tiedosto))
                muistiossa = tiedosto;
        if (editori.opened.contains(tiedosto))
            muistiossa = tiedosto;
        Road::answerNextMessageBox(vbNo);  // no backup on leaving
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(viestit.isEmpty()) << viestit.join(u'\n').toStdString();
    EXPECT_EQ(muistiossa, tiedosto);
    QFile f(tiedosto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting at the line feed keeps the carriage return on each record and leaves an empty
    // element after the last one: four records give five elements.
    const QList<QByteArray> tietueet = f.readAll().split('\n');
    ASSERT_GE(tietueet.size(), 5);  // the header, at least one invoice, the totals, the end
    EXPECT_TRUE(tietueet.last().isEmpty());
    // Stops one short of the end, because the last element is the empty one.
    for (qsizetype i = 0; i + 1 < tietueet.size(); ++i) {
        EXPECT_EQ(tietueet[i].size(), 401) << i;  // 400 and the CR
        EXPECT_TRUE(tietueet[i].endsWith('\r'));
    }
    // "LA010" followed by the typed 1234567-1 without its hyphen.
    EXPECT_TRUE(tietueet.first().startsWith("LA01012345671"));
    // The typed contract number 123 is padded with zeros to six digits, 000123, after "LA011".
    EXPECT_TRUE(tietueet[1].startsWith("LA011000123"));
    EXPECT_TRUE(tietueet[2].startsWith("LA013000123"));
    // Size minus 2 is the last real record; it carries the same hyphenless identifier as the
    // first.
    EXPECT_TRUE(tietueet[tietueet.size() - 2].startsWith("LA01912345671"));
}

}  // namespace
