// The bank's camt.054 statement on the road: from the ledger "Kirjaa &tapahtumaraportti XML
// camt.054..." with the demo bank and the demo statement: the payment in Swedish crowns opens in the
// editor, the statement is shown as read and ready for booking (without the payment that has no
// reference), the proposal is booked with "Kirjaa &reskontraan", the reports are written and printed,
// and the statement is kept; the same statement again is refused.
#include "road/demo_road.h"
#include "road/payment_run_road.h"
#include "road/road.h"

#include "bank_files/frmKTLehdotus.h"
#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmValitsePankki.h"
#include "foundation/dates.h"
#include "foundation/notepad_opener.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmRsPerustiedot.h"
#include "company/ledger_globals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"
#include "report_engine/frmTulostin.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

class LedgerCamt054Road : public DemoRoad {};

QStringList asiakkaat(frmKTLtiedosto &d)
{
    QStringList t;
    for (int r = 0; r < d.grdKTLtiedosto->RowCount(); ++r)
        t << d.grdKTLtiedosto->Text(r, 6);
    return t;
}

// The days the review shows under "Maksupäivä", one a payment.
QStringList maksupaivat(frmKTLehdotus &d)
{
    QStringList t;
    for (int i = 0; i < d.grdKTLehdotus->ColumnCount(); ++i) {
        if (!d.grdKTLehdotus->Columns(i).Visible() || d.grdKTLehdotus->Columns(i).Caption() != QStringLiteral("Maksupäivä"))
            continue;
        for (int r = 0; r < d.grdKTLehdotus->RowCount(); ++r)
            t << d.grdKTLehdotus->Text(r, i);
    }
    return t;
}

// The days the payments of the demo statement were booked on: the latest payment day of the fifth
// demo invoice and of the second, as the ledger keeps them.
QStringList kirjatutPaivat()
{
    auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Viimeisin suorituspäivä] FROM Reskontra WHERE Tila IN ('2', '3') "
                                              "AND [Vapaa teksti] LIKE 'Kirjattu KTL-tiedostosta*'"),
                               platform::dao::dbOpenSnapshot);
    QStringList t;
    for (; !rs.Eof(); rs.MoveNext())
        t << rs.Fields[0].Value().toString();
    return t;
}

// The demo invoices' states in invoice-number order, history copies left out.
QStringList laskujenTilat()
{
    auto db = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Tila FROM Reskontra WHERE Tila <> '4' AND Val(Laskunnumero) BETWEEN 1 AND 8999 ORDER BY Val(Laskunnumero)"),
                               platform::dao::dbOpenSnapshot);
    QStringList t;
    for (; !rs.Eof(); rs.MoveNext())
        t << rs.Fields[0].Value().toString();
    return t;
}

TEST_F(LedgerCamt054Road, TheDemoStatementIsBookedOnceThroughItsWindows)
{
    platform::shell::ShellRecorder shell;
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    QString tiedosto, luettuOtsikko, valmisOtsikko, ehdotusOtsikko, poistoOtsikko, poistoKehys, toinenKerta;
    QStringList luetut, valmiit, tilatEnnen, tilat, rapo, rapo2, pdft, naytetytPaivat, kirjatut;
    int poistot = 0, ehdotusRivit = 0;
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
        tilatEnnen = laskujenTilat();

        Road::answerNextDialog<frmValitsePankki>([&](frmValitsePankki &d) { d.cmdOK->click(); });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            EXPECT_EQ(d.DialogTitle, QStringLiteral("Valitse camt.054 XML-tiedosto"));
            d.FileName = QDir(d.InitDir).filePath(QStringLiteral("tapahtumaraportti.xml"));
            tiedosto = d.FileName;
            return true;
        });
        Road::answerNextDialog<frmKTLtiedosto>([&](frmKTLtiedosto &d) {
            luettuOtsikko = d.windowTitle();
            luetut = asiakkaat(d);
            d.cmdJatka->click();
        });
        Road::answerNextDialog<frmKTLtiedosto>([&](frmKTLtiedosto &d) {
            valmisOtsikko = d.windowTitle();
            valmiit = asiakkaat(d);
            d.cmdJatka->click();
        });
        Road::answerNextDialog<frmKTLehdotus>([&](frmKTLehdotus &d) {
            ehdotusOtsikko = d.windowTitle();
            ehdotusRivit = d.grdKTLehdotus->RowCount();
            naytetytPaivat = maksupaivat(d);
            EXPECT_EQ(d.cmdKirjaa->text(), QStringLiteral("Kirjaa &reskontraan"));
            d.cmdKirjaa->click();
        });
        // The booked list and the not-found list to the PDF printer.
        pdft = maksuajo::pdfTulostimelle(2, yritys + QStringLiteral("camt"));
        Road::answerNextDialog<frmKTLpoisto>([&](frmKTLpoisto &d) {
            ++poistot;
            poistoOtsikko = d.windowTitle();
            poistoKehys = d.findChild<QGroupBox *>(QStringLiteral("fraValinta"))->title();
            EXPECT_TRUE(d.optSailyta->isChecked());
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuKirjaaTapahtumaraportti")));
        ASSERT_TRUE(road.waitUntil([&] { return poistot == 1; }, QStringLiteral("the disposal of the statement")));
        EXPECT_EQ(testhook::pendingAnswers(), 0);
        tilat = laskujenTilat();
        kirjatut = kirjatutPaivat();
        rapo = platform::text::readLines(yritys + QStringLiteral("ktlrapo.txt"));
        rapo2 = platform::text::readLines(yritys + QStringLiteral("ktlrapo2.txt"));

        // The same statement again: refused whole after it is shown as read.
        ASSERT_TRUE(road.waitUntil([] { return frmAvoimetLaskut::ladattu() != nullptr; },
                                   QStringLiteral("the ledger after the booking")));
        w = frmAvoimetLaskut::ladattu();
        maksuajo::kirjattuUudelleen(tiedosto, poistot, toinenKerta);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuKirjaaTapahtumaraportti")));
        ASSERT_TRUE(road.waitUntil([&] { return poistot == 2; }, QStringLiteral("the second disposal")));
        EXPECT_EQ(testhook::pendingAnswers(), 0);
        EXPECT_EQ(laskujenTilat(), tilat);

        QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio();
        EXPECT_TRUE(muistio || shell.opened.contains(yritys + QStringLiteral("ktlepaon.tmp")));
        if (muistio)
            muistio->close();
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_EQ(tiedosto, yritys + QStringLiteral("pankki/tapahtumaraportti.xml"));
    EXPECT_EQ(luettuOtsikko, QStringLiteral("Esimerkki Oy - Alkuperäinen (ISO 20022 XML camt.054) - ") + tiedosto);
    EXPECT_EQ(valmisOtsikko, QStringLiteral("Esimerkki Oy - Kirjausvalmis (ISO 20022 XML camt.054) - ") + tiedosto);
    EXPECT_EQ(ehdotusOtsikko,
              QStringLiteral("Esimerkki Oy - Saapuvien maksujen kirjausehdotus (ISO 20022 XML camt.054)"));
    EXPECT_EQ(poistoOtsikko, QStringLiteral("Saapuvat maksut käsitelty (ISO 20022 XML camt.054)"));
    EXPECT_EQ(poistoKehys, QStringLiteral("Mitä teen käsitellylle camt.054-tiedostolle?"));
    // Three euro payments read (the crowns apart); the one without a reference is not ready for booking.
    EXPECT_EQ(luetut.size(), 3);
    EXPECT_TRUE(luetut.contains(QStringLiteral("MAKSAJA ILMAN VIITETTÄ")));
    EXPECT_EQ(valmiit.size(), 2);
    EXPECT_FALSE(valmiit.contains(QStringLiteral("MAKSAJA ILMAN VIITETTÄ")));
    EXPECT_EQ(ehdotusRivit, 2);
    // The setting left as the demo has it, the payments are dated by their booking day (the
    // statement's today, its value day yesterday): the review shows that day, and it is booked.
    const QString tanaan = VareZevYht2::pvmTekstina(VareZevYht2::nykyhetki().date());
    EXPECT_EQ(naytetytPaivat, QStringList({tanaan, tanaan}));
    EXPECT_EQ(kirjatut, QStringList({tanaan, tanaan}));
    const QStringList lista = platform::text::readLines(yritys + QStringLiteral("ktlepaon.tmp"));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.at(0), QStringLiteral("Seuraavia tapahtumia ei voitu lukea eikä kirjata:"));
    EXPECT_TRUE(lista.at(1).contains(QStringLiteral("SVENSKA KUND AB  1200.00 SEK  valuutta SEK"))) << lista.at(1).toStdString();
    // The second invoice is paid in part (its other half comes in the reference-payment file), the fifth in
    // full; the demo month's last two stay as they were.
    ASSERT_EQ(tilatEnnen.size(), 7);
    QStringList odotetut = tilatEnnen;
    odotetut[1] = QStringLiteral("2");
    odotetut[4] = QStringLiteral("3");
    EXPECT_EQ(tilat, odotetut);
    ASSERT_FALSE(rapo.isEmpty());
    EXPECT_EQ(rapo.at(0), QStringLiteral("Saapuvien viitemaksujen kirjausraportti myyntireskontraan"));
    EXPECT_EQ(rapo.at(1), QStringLiteral("Yritys: Esimerkki Oy / Tiedosto: ") + tiedosto);
    EXPECT_TRUE(rapo2.join(u'\n').contains(QStringLiteral("MAKSAJA ILMAN"))) << rapo2.join(u'\n').toStdString();
    for (const QString &pdf : pdft)
        EXPECT_GT(QFileInfo(pdf).size(), 0) << pdf.toStdString();
    EXPECT_EQ(toinenKerta, QStringLiteral("Tiedoston ") + tiedosto +
                               QStringLiteral(" suoritukset on jo kirjattu; tiedostoa ei kirjata uudelleen."));
}

// With the setting "maksupv (KTL), arvopäivä (camt.054)" the payments are dated by their value day:
// the review shows it, and the booking dates them by it.
TEST_F(LedgerCamt054Road, TheReviewShowsTheValueDayWhenTheBookingTakesIt)
{
    platform::shell::ShellRecorder shell;
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString yritys = root + QStringLiteral("/esimerkki/");
    QStringList naytetytPaivat, kirjatut;
    int poistot = 0;
    Road road;
    const int tulos = road.run([&] {
        QWidget *paa = avaaLaskunsyotto(road);
        ASSERT_TRUE(paa);
        Road::answerNextDialog<frmRsPerustiedot>([](frmRsPerustiedot &d) {
            d.optMaksupaivaa->setChecked(true);
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuTyovaiheMyyntireskontra")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmAvoimetLaskut")); },
                                   QStringLiteral("the ledger's open invoices")));
        auto *w = frmAvoimetLaskut::ladattu();
        ASSERT_TRUE(w);
        Road::answerNextDialog<frmValitsePankki>([&](frmValitsePankki &d) { d.cmdOK->click(); });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = QDir(d.InitDir).filePath(QStringLiteral("tapahtumaraportti.xml"));
            return true;
        });
        Road::answerNextDialog<frmKTLtiedosto>([&](frmKTLtiedosto &d) { d.cmdJatka->click(); });
        Road::answerNextDialog<frmKTLtiedosto>([&](frmKTLtiedosto &d) { d.cmdJatka->click(); });
        Road::answerNextDialog<frmKTLehdotus>([&](frmKTLehdotus &d) {
            naytetytPaivat = maksupaivat(d);
            d.cmdKirjaa->click();
        });
        maksuajo::pdfTulostimelle(2, yritys + QStringLiteral("camt"));
        Road::answerNextDialog<frmKTLpoisto>([&](frmKTLpoisto &d) {
            ++poistot;
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuKirjaaTapahtumaraportti")));
        ASSERT_TRUE(road.waitUntil([&] { return poistot == 1; }, QStringLiteral("the disposal of the statement")));
        EXPECT_EQ(testhook::pendingAnswers(), 0);
        kirjatut = kirjatutPaivat();
        if (QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio())
            muistio->close();
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    const QString eilen = VareZevYht2::pvmTekstina(VareZevYht2::nykyhetki().date().addDays(-1));
    EXPECT_EQ(naytetytPaivat, QStringList({eilen, eilen}));
    // The fifth demo invoice is dated today: its payment of yesterday is not booked on it.
    EXPECT_EQ(kirjatut, QStringList({eilen}));
}

}  // namespace
