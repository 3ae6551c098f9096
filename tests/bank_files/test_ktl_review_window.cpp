// The proposal review window: its sixteen columns, the edits it takes and refuses, the parts it
// computes, the payments of one reference, the search for payments that need a look, the decimal
// comma under any locale, its two ways out, and a large table read as it is shown.
#include "booking_fixture.h"

#include "bank_files/frmKTLehdotus.h"
#include "foundation/session_globals.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <string_view>

namespace hook = platform::forms::testhook;

namespace {

void paina(QWidget *w, int avain, const QString &teksti = QString(), Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent alas(QEvent::KeyPress, avain, m, teksti);
    QCoreApplication::sendEvent(w, &alas);
    QKeyEvent ylos(QEvent::KeyRelease, avain, m, teksti);
    QCoreApplication::sendEvent(w, &ylos);
}

class KTLreview : public BookingFixture {
protected:
    // Types the text into the cell of the field on the row and leaves the cell; false when the cell
    // could not be edited.
    static bool muokkaa(frmKTLehdotus &d, int rivi, const char *kentta, const QString &teksti)
    {
        d.grdKTLehdotus->moveTo(rivi, d.sarake(kentta));
        if (!d.grdKTLehdotus->openEditor(teksti))
            return false;
        d.grdKTLehdotus->commitEdit();
        return true;
    }
    // The refused text is still in the cell's editor with the focus; then Escape gives it up.
    static void korjattavana(frmKTLehdotus &d, const char *teksti)
    {
        auto *muokkain = qobject_cast<QLineEdit *>(d.focusWidget());
        ASSERT_NE(muokkain, nullptr) << teksti;
        EXPECT_EQ(d.grdKTLehdotus->EditRow(), 0) << teksti;
        EXPECT_EQ(muokkain->text(), QString::fromUtf8(teksti));
        paina(muokkain, Qt::Key_Escape);
    }
    static QStringList osat(int rivi)
    {
        QStringList t;
        for (const char *k : {"Suoritusta mk", "Kassa-aleksi mk", "Ylikoroksi mk", "Perintäkuluksi mk",
                              "Ensuksi mk", "Avoimeksi mk"})
            t << kentta("KTL", QString::fromUtf8(k)).value(rivi);
        return t;
    }
};

TEST_F(KTLreview, ShowsTheSixteenColumnsInOrderUnderItsCaption)
{
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 100}}));
    QmvAloitus::gYrityksenNimi = QStringLiteral("Testiyritys Oy");
    frmKTLehdotus d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Saapuvien maksujen kirjausehdotus (KTL)"));
    QStringList otsikot;
    auto *otsake = d.grdKTLehdotus->horizontalHeader();
    for (int paikka = 0; paikka < otsake->count(); ++paikka) {
        const int i = otsake->logicalIndex(paikka);
        if (d.grdKTLehdotus->Columns(i).Visible())
            otsikot << d.grdKTLehdotus->Columns(i).Caption();
    }
    EXPECT_EQ(otsikot, QStringList({"Asiakas", "Lsno", "Avoinna", "Maksupäivä", "Maksettu", "Suoritusta", "Kassa-ale",
                                    "Koroksi", "Perintäkulu", "ENSUksi", "Jää auki", "Viite", "Kassa-pvm", "Kassa-mk",
                                    "Eräpäivä", "Karhuja"}));
    EXPECT_EQ(d.grdKTLehdotus->Columns(d.sarake("Markkaa")).NumberFormat(), QStringLiteral("### ### ##0.00"));
    d.cmdKeskeyta->click();
}

TEST_F(KTLreview, EditsAreCheckedAndTheComputedPartsFollow)
{
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 100}}));
    frmKTLehdotus d;
    hook::clearShown();
    // A payment of 100 on 100 open: 90 leaves 10 open and 10 over.
    ASSERT_TRUE(muokkaa(d, 0, "Suoritusta mk", "90"));
    EXPECT_EQ(osat(0), QStringList({"90", "0", "0", "0", "10", "10"}));
    // Refused, the stored value as it was: without a word a split that does not fit (above the open
    // amount, beyond what the payment covers after interest, negative), the cell shown as it was; with
    // its message an amount that does not read whole with two decimals at most, the text kept in the
    // cell with the focus to be mended (Escape gives it up).
    struct Tapaus {
        const char *kentta;
        const char *teksti;
        QString viesti;
    };
    const QString vainNumeroita = "Syötä vain numeroita ja , tai .";
    for (const Tapaus &t :
         {Tapaus{"Suoritusta mk", "100,01", ""}, Tapaus{"Ylikoroksi mk", "10,01", ""}, Tapaus{"Kassa-aleksi mk", "-1", ""},
          Tapaus{"Perintäkuluksi mk", "abc-5", vainNumeroita}, Tapaus{"Ylikoroksi mk", "9x5", vainNumeroita},
          Tapaus{"Kassa-aleksi mk", "1.2.3", vainNumeroita}, Tapaus{"Perintäkuluksi mk", "1e400", vainNumeroita},
          Tapaus{"Kassa-aleksi mk", "-1e309", vainNumeroita},
          Tapaus{"Suoritusta mk", "12,345", "Syötä rahamäärään enintään kaksi desimaalia."}}) {
        hook::clearShown();
        if (!t.viesti.isEmpty())
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        muokkaa(d, 0, t.kentta, QString::fromUtf8(t.teksti));
        EXPECT_EQ(osat(0), QStringList({"90", "0", "0", "0", "10", "10"})) << t.kentta << " " << t.teksti;
        EXPECT_EQ(hook::shown().isEmpty() ? QString() : hook::lastShown().text, t.viesti) << t.teksti;
        if (!t.viesti.isEmpty())
            korjattavana(d, t.teksti);
        EXPECT_EQ(d.grdKTLehdotus->EditRow(), -1) << t.teksti;
    }
    hook::clearShown();
    ASSERT_TRUE(muokkaa(d, 0, "Ylikoroksi mk", "2,74"));
    EXPECT_EQ(osat(0), QStringList({"90", "0", "2.74", "0", "7.26", "10"}));
    ASSERT_TRUE(muokkaa(d, 0, "Kassa-aleksi mk", "10"));
    EXPECT_EQ(osat(0), QStringList({"90", "10", "2.74", "0", "7.26", "0"}));
    // An emptied cell counts as 0.
    ASSERT_TRUE(muokkaa(d, 0, "Ylikoroksi mk", ""));
    EXPECT_EQ(osat(0), QStringList({"90", "10", "0", "0", "10", "0"}));
    // Columns outside the four take no typing.
    for (const char *k : {"Asiakas", "Viitenumero", "Ensuksi mk", "Avoimeksi mk", "Markkaa"})
        EXPECT_FALSE(muokkaa(d, 0, k, "1")) << k;
    EXPECT_TRUE(hook::shown().isEmpty());
    d.cmdKirjaa->click();
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
}

// An amount still in its cell that does not read keeps the review open with its message, nothing
// stored and the text in its cell; one that reads is stored to the cent and booked.
TEST_F(KTLreview, AnAmountLeftInItsCellIsReadWholeOnBooking)
{
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 100}}));
    for (const char *teksti : {"12,345", "9x5,93", "12,34"}) {
        SCOPED_TRACE(teksti);
        frmKTLehdotus d;
        hook::clearShown();
        d.grdKTLehdotus->moveTo(0, d.sarake("Suoritusta mk"));
        ASSERT_TRUE(d.grdKTLehdotus->openEditor(QString::fromUtf8(teksti)));
        QmvAloitus::gPeruutettu = true;
        const bool luettu = std::string_view(teksti) == "12,34";
        if (!luettu)
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        d.cmdKirjaa->click();
        EXPECT_EQ(hook::pendingAnswers(), 0);
        EXPECT_EQ(QmvAloitus::gPeruutettu, !luettu);
        EXPECT_EQ(d.grdKTLehdotus->rowSource() != nullptr, !luettu);  // the review still on its table
        if (luettu) {
            EXPECT_EQ(osat(0), QStringList({"12.34", "0", "0", "0", "87.66", "87.66"}));
        } else {
            EXPECT_EQ(osat(0), QStringList({"100", "0", "0", "0", "0", "0"}));
            korjattavana(d, teksti);
            d.cmdKeskeyta->click();
        }
    }
}

TEST_F(KTLreview, OnlyTheLastPaymentOfAReferenceCanBeChanged)
{
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 60}, {SEPA::rf_RFviitteena(viite("123")), 60}}));
    frmKTLehdotus d;
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    ASSERT_TRUE(muokkaa(d, 0, "Suoritusta mk", "50"));
    EXPECT_EQ(hook::shown().last().text,
              QStringLiteral("Viitenumerolla ") + viite("123") +
                  QStringLiteral(" on tullut useita suorituksia, voit muokata niistä vain viimeisen kohdistusta."));
    EXPECT_EQ(osat(0), QStringList({"60", "0", "0", "0", "0", "40"}));
    ASSERT_TRUE(muokkaa(d, 1, "Suoritusta mk", "30"));
    EXPECT_EQ(osat(1), QStringList({"30", "0", "0", "0", "30", "10"}));
    d.cmdKeskeyta->click();
}

TEST_F(KTLreview, TheSearchGoesToThePaymentsThatNeedALookAndWraps)
{
    lasku("1", viite("1001"), 100);
    lasku("2", viite("1002"), 100);
    lasku("3", viite("1003"), 100);
    ehdota(maksuina({{viite("1001"), 100}, {viite("1002"), 50}, {viite("1003"), 100}, {viite("1001"), 10}}));
    frmKTLehdotus d;
    auto &g = *d.grdKTLehdotus;
    g.moveTo(0, d.sarake("Asiakas"));
    d.cmdSeuraava->click();
    EXPECT_EQ(g.Row(), 1);
    d.cmdSeuraava->click();
    EXPECT_EQ(g.Row(), 3);
    d.cmdSeuraava->click();  // none after the last: from the first
    EXPECT_EQ(g.Row(), 1);
    d.cmdEtsiEdellinen->click();  // none before: from the last
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(g.selectionModel()->selectedRows().value(0).row(), 3);
    // Nothing that needs a look: nothing moves.
    ASSERT_TRUE(muokkaa(d, 1, "Kassa-aleksi mk", "50"));
    ASSERT_TRUE(muokkaa(d, 3, "Perintäkuluksi mk", "10"));
    EXPECT_EQ(osat(3), QStringList({"0", "0", "0", "10", "0", "0"}));
    g.moveTo(2, d.sarake("Asiakas"));
    d.cmdSeuraava->click();
    d.cmdEtsiEdellinen->click();
    EXPECT_EQ(g.Row(), 2);
    d.cmdKeskeyta->click();
}

TEST_F(KTLreview, TheDecimalKeysTypeACommaUnderAnyLocale)
{
    const QLocale ennen;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 100}}));
    frmKTLehdotus d;
    d.show();
    auto &g = *d.grdKTLehdotus;
    ASSERT_TRUE(muokkaa(d, 0, "Suoritusta mk", "98,5"));
    g.moveTo(0, d.sarake("Kassa-aleksi mk"));
    ASSERT_TRUE(g.openEditor(QString()));
    auto *editori = qobject_cast<QLineEdit *>(g.indexWidget(g.currentIndex()));
    ASSERT_NE(editori, nullptr);
    paina(editori, Qt::Key_1, "1");
    paina(editori, Qt::Key_Period, ".");
    paina(editori, Qt::Key_5, "5");
    paina(editori, Qt::Key_Comma, ",", Qt::KeypadModifier);
    EXPECT_EQ(editori->text(), "1,5,");
    editori->setText("1,5");
    g.commitEdit();
    QLocale::setDefault(ennen);
    EXPECT_EQ(osat(0), QStringList({"98.5", "1.5", "0", "0", "1.5", "0"}));
    d.cmdKeskeyta->click();
}

TEST_F(KTLreview, EscapeAndTheCloseBoxStopTheRun)
{
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 100}}));
    for (const bool escape : {true, false}) {
        QmvAloitus::gPeruutettu = false;
        frmKTLehdotus d;
        d.show();
        if (escape)
            paina(&d, Qt::Key_Escape);
        else
            d.close();
        EXPECT_TRUE(QmvAloitus::gPeruutettu) << escape;
        EXPECT_TRUE(d.cancelled());
    }
}

TEST_F(KTLreview, AHundredThousandPaymentsOpenAndTheSearchFindsOneNearTheEndWithoutReadingAll)
{
    tyotaulu(100000, viite("123"));
    {
        auto db = platform::dao::Database::open(RsKTL::gKTLapuDB);
        db.Execute(QStringLiteral("UPDATE KTL SET [Suoritusta mk] = 1, [Ensuksi mk] = 0, [Avoimeksi mk] = 0, "
                                  "[Ylikoroksi mk] = 0"));
        db.Execute(QStringLiteral("UPDATE KTL SET [Avoimeksi mk] = 5 WHERE rowid = 99990"));
    }
    platform::dao::resetWorkCounters();
    frmKTLehdotus d;
    d.show();
    d.grab();
    EXPECT_LE(platform::dao::workCounters().rowsRead, 1000);
    d.grdKTLehdotus->moveTo(0, d.sarake("Asiakas"));
    d.cmdSeuraava->click();
    EXPECT_EQ(d.grdKTLehdotus->Row(), 99989);
    EXPECT_LE(platform::dao::workCounters().rowsRead, 5000);
    d.cmdKeskeyta->click();
}

}  // namespace
