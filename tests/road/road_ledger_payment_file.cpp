// The bank's reference-payment file on the road: from the company list through invoice entry to the
// ledger, "&Kirjaa KTL..." with the demo bank and its file: the failed direct debit opens in the
// editor, the file is shown as read and ready for booking (without the unknown reference and the
// cancelled payment), every payment left gets its invoice and split by the booking proposal, reviewed
// and booked into the ledger, its reports written (ktlrapo.txt, ktlrapo2.txt) and printed to the PDF
// printer, and the file is kept at the end; the same file again is refused. The run's options are
// set on the way from the ledger's menu.
#include "road/demo_road.h"
#include "road/payment_run_road.h"
#include "road/road.h"

#include "bank_files/frmKTLehdotus.h"
#include "bank_files/frmKTLpap.h"
#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmValitsePankki.h"
#include "bank_files/ktl_globals.h"
#include "foundation/notepad_opener.h"
#include "foundation/reference_numbers.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmRsPerustiedot.h"
#include "company/ledger_globals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QRadioButton>

using namespace platform::forms;

namespace {

class LedgerPaymentFileRoad : public DemoRoad {};

// Each ledger row's state, and "ENSU" for an advance payment's.
QStringList reskontranTilat(const QString &tietokanta = RsYleiset::gReskontranTietokanta)
{
    auto db = platform::dao::Database::open(tietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Tila, Laskunnumero FROM Reskontra ORDER BY rowid"),
                               platform::dao::dbOpenSnapshot);
    QStringList t;
    for (; !rs.Eof(); rs.MoveNext())
        t << rs.Fields[0].Value().toString() + u' ' +
                 (rs.Fields[1].Value().toString() == QLatin1String("ENSU") ? QStringLiteral("ENSU") : QString());
    return t;
}

QStringList viitteet(frmKTLtiedosto &d)
{
    QStringList t;
    for (int r = 0; r < d.grdKTLtiedosto->RowCount(); ++r)
        t << d.grdKTLtiedosto->Text(r, 5);
    return t;
}

TEST_F(LedgerPaymentFileRoad, TheDemoBanksFileIsReadShownAndKept)
{
    platform::shell::ShellRecorder shell;
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    // The demo's own payments, booked before the file.
    const QStringList alussa = reskontranTilat(yritys + QStringLiteral("esimerkki.qas"));
    const QString tuntematon = SEPA::kansallinenViite(QStringLiteral("99990"));
    QString pankki, tiedosto, luettuOtsikko;
    QStringList luetut, valmiit;
    int poistot = 0, asetukset = 0;
    QList<bool> asetuksetAlussa;
    QStringList ehdotetut, suoritukset, tilat;
    QString ehdotusOtsikko, toinenKerta;
    QStringList pdft, rapo, rapo2;
    int ehdotusRivit = 0, loydetty = -1;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        Road::answerNextDialog<frmRsPerustiedot>([](frmRsPerustiedot &d) { d.cmdOK->click(); });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuTyovaiheMyyntireskontra")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmAvoimetLaskut")); },
                                   QStringLiteral("the ledger's open invoices")));
        auto *w = frmAvoimetLaskut::ladattu();
        ASSERT_TRUE(w);

        // The run's options: designed states at first, one more list asked for and saved.
        Road::answerNextDialog<frmKTLpap>([&](frmKTLpap &d) {
            asetuksetAlussa = {d.chkAsnoOnViiteno->isChecked(), d.chkYlimenevaYlikoroksi->isChecked(),
                               d.chkLoytymattomat->isChecked(), d.chkKirjatut->isChecked(), d.chkEnsutPap->isChecked()};
            d.chkEnsutPap->setChecked(true);
            d.cmdOK->click();
            ++asetukset;
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuMaaritaKTLpap")));
        ASSERT_TRUE(road.waitUntil([&] { return asetukset == 1; }, QStringLiteral("the run's options")));

        Road::answerNextDialog<frmValitsePankki>([&](frmValitsePankki &d) {
            pankki = d.lstPankit->item(0)->text();
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = QDir(d.InitDir).filePath(QStringLiteral("viitemaksut.ktl"));
            tiedosto = d.FileName;
            return true;
        });
        Road::answerNextDialog<frmKTLtiedosto>([&](frmKTLtiedosto &d) {
            luettuOtsikko = d.windowTitle();
            luetut = viitteet(d);
            d.cmdJatka->click();
        });
        Road::answerNextDialog<frmKTLtiedosto>([&](frmKTLtiedosto &d) {
            valmiit = viitteet(d);
            d.cmdJatka->click();
        });
        Road::answerNextDialog<frmKTLehdotus>([&](frmKTLehdotus &d) {
            ehdotusOtsikko = d.windowTitle();
            ehdotusRivit = d.grdKTLehdotus->RowCount();
            d.cmdSeuraava->click();
            loydetty = d.grdKTLehdotus->Row();
            d.cmdKirjaa->click();
        });
        // The booked list, its advance payments and the not-found list, each to the PDF printer.
        pdft = maksuajo::pdfTulostimelle(3, yritys + QStringLiteral("ktl"));
        Road::answerNextDialog<frmKTLpoisto>([&](frmKTLpoisto &d) {
            ++poistot;
            EXPECT_TRUE(d.optSailyta->isChecked());
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoKTL")));
        ASSERT_TRUE(road.waitUntil([&] { return poistot == 1; }, QStringLiteral("the disposal of the file")));
        EXPECT_EQ(testhook::pendingAnswers(), 0);
        {
            auto db = platform::dao::Database::open(RsKTL::gKTLapuDB);
            auto rs = db.OpenRecordset(QStringLiteral("KTL"), platform::dao::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                ehdotetut << rs.Fields["Reskontratunniste"].Value().toString();
                suoritukset << rs.Fields["Suoritusta mk"].Value().toString();
            }
        }
        tilat = reskontranTilat();
        rapo = platform::text::readLines(yritys + QStringLiteral("ktlrapo.txt"));
        rapo2 = platform::text::readLines(yritys + QStringLiteral("ktlrapo2.txt"));

        // The same file again: refused whole after it is shown as read, and kept.
        ASSERT_TRUE(road.waitUntil([] { return frmAvoimetLaskut::ladattu() != nullptr; },
                                   QStringLiteral("the ledger after the booking")));
        w = frmAvoimetLaskut::ladattu();
        maksuajo::kirjattuUudelleen(tiedosto, poistot, toinenKerta);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoKTL")));
        ASSERT_TRUE(road.waitUntil([&] { return poistot == 2; }, QStringLiteral("the second disposal")));
        EXPECT_EQ(testhook::pendingAnswers(), 0);
        EXPECT_EQ(reskontranTilat(), tilat);

        QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio();
        EXPECT_TRUE(muistio || shell.opened.contains(yritys + QStringLiteral("ktlepaon.tmp")));
        if (muistio)
            muistio->close();
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(pankki, QStringLiteral("Esimerkkipankki"));
    EXPECT_EQ(tiedosto, yritys + QStringLiteral("pankki/viitemaksut.ktl"));
    EXPECT_EQ(luettuOtsikko, QStringLiteral("Esimerkki Oy - Alkuperäinen KTL - ") + tiedosto);
    // Eight payments, the failed direct debit not among them; the unknown reference and the payment
    // cancelled by its correction are gone when ready for booking.
    EXPECT_EQ(luetut.size(), 7);
    EXPECT_TRUE(luetut.contains(tuntematon));
    EXPECT_EQ(valmiit.size(), 4);
    EXPECT_FALSE(valmiit.contains(tuntematon));
    const QStringList lista = platform::text::readLines(yritys + QStringLiteral("ktlepaon.tmp"));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_TRUE(lista.at(1).startsWith(QStringLiteral("4 = maksaja peruuttanut / "))) << lista.at(1).toStdString();
    EXPECT_TRUE(QFileInfo::exists(tiedosto));
    EXPECT_EQ(asetuksetAlussa, QList<bool>({false, false, true, true, false}));
    EXPECT_EQ(platform::text::readLines(yritys + QStringLiteral("ktlpap.oma")),
              QStringList({"chkAsnoOnViiteno = 0", "chkYlimenevaYlikoroksi = 0", "chkLoytymattomat = 1",
                           "chkKirjatut = 1", "chkEnsutPap = 1"}));
    // Four payments on three demo invoices: one paid, one paid in part, one paid twice.
    ASSERT_EQ(ehdotetut.size(), 4);
    EXPECT_FALSE(ehdotetut.contains(QString()));
    EXPECT_FALSE(suoritukset.contains(QString()));
    EXPECT_EQ(ehdotusOtsikko, QStringLiteral("Esimerkki Oy - Saapuvien maksujen kirjausehdotus (KTL)"));
    EXPECT_EQ(ehdotusRivit, 4);
    EXPECT_EQ(loydetty, 1);  // the payment that leaves its invoice open
    // The booking: paid rows, a partly paid one and the second payment's advance payment.
    EXPECT_EQ(tilat.count(QStringLiteral("3 ")) - alussa.count(QStringLiteral("3 ")), 2) << tilat.join(u' ').toStdString();
    EXPECT_EQ(tilat.count(QStringLiteral("2 ")) - alussa.count(QStringLiteral("2 ")), 1) << tilat.join(u' ').toStdString();
    EXPECT_TRUE(tilat.contains(QStringLiteral("7 ENSU"))) << tilat.join(u' ').toStdString();
    EXPECT_EQ(toinenKerta, QStringLiteral("Tiedoston ") + tiedosto +
                               QStringLiteral(" suoritukset on jo kirjattu; tiedostoa ei kirjata uudelleen."));

    // The run's reports: the four booked payments, the unknown reference apart; the refused second
    // run left them as they were.
    ASSERT_EQ(rapo.size(), 21);
    EXPECT_EQ(rapo.at(0), QStringLiteral("Konekielisen tapahtumaluettelon kirjausraportti myyntireskontraan"));
    EXPECT_EQ(rapo.at(1), QStringLiteral("Yritys: Esimerkki Oy / Tiedosto: ") + tiedosto);
    EXPECT_TRUE(rapo.at(14).startsWith(QStringLiteral("Reskontraan kirjattu suorituksia"))) << rapo.at(14).toStdString();
    EXPECT_TRUE(rapo.at(14).mid(50, 10).endsWith(QStringLiteral("4 kpl"))) << rapo.at(14).toStdString();
    EXPECT_TRUE(rapo.at(20).startsWith(QStringLiteral("Suoritusta vastaavaa laskua ei löydy reskontrasta")));
    EXPECT_TRUE(rapo.at(20).mid(50, 10).endsWith(QStringLiteral("1 kpl"))) << rapo.at(20).toStdString();
    ASSERT_EQ(rapo2.size(), 7);
    EXPECT_TRUE(rapo2.at(4).contains(tuntematon)) << rapo2.at(4).toStdString();
    ASSERT_EQ(pdft.size(), 3);
    for (const QString &pdf : pdft)
        EXPECT_GT(QFileInfo(pdf).size(), 0) << pdf.toStdString();
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdft.at(0), QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished());
        const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(teksti.contains(QStringLiteral("Konekielisen tapahtumaluettelon kirjausraportti myyntireskontraan")));
        EXPECT_TRUE(teksti.contains(QStringLiteral("Yritys: Esimerkki Oy")));
        EXPECT_TRUE(teksti.contains(QStringLiteral("4 kpl")));
        EXPECT_TRUE(teksti.contains(QStringLiteral(" euro"))) << teksti.toStdString();
        EXPECT_TRUE(teksti.contains(QStringLiteral("Sivu 1")));
    }
}

}  // namespace
