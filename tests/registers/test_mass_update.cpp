// The mass update ("Muuta tietoa") and find-and-replace ("Korvaa"): the operations' rules, typed
// values stored by the column's type, test runs that write nothing, subset runs that leave the
// register alone, and runs that are whole or nothing.
#include "registers/registers_fixture.h"

#include "foundation/session_globals.h"
#include "registers/frmKorvaa.h"
#include "registers/frmMuutaRsTietoa.h"
#include "registers/frmRajattu.h"
#include "registers/frmRivitila.h"
#include "registers/mass_update.h"
#include "registers/register_engine.h"
#include "registers/subset_fill.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

using namespace platform::forms;
using platform::dao::Database;

namespace {

class MassUpdate : public RegistersFixture {
protected:
    void TearDown() override
    {
        // Cleared before anything else, so that no later step or test meets a hook that throws.
        KoMuokkaa::gMuokattuRivi = {};
        // A test run or a failed run leaves the dialog loaded, and `ladattu()` would hand that old
        // one to the next test. It is deleted before the recordset global is emptied, so it does
        // not outlive the records.
        if (frmMuutaRsTietoa *d = frmMuutaRsTietoa::ladattu())
            delete d;
        KoMuokkaa::gMuokattavatTietueet = {};
        RegistersFixture::TearDown();
    }

    void asiakkaat(const QList<QVariantList> &rivit)
    {
        polku = register_("asiakas", QStringLiteral("asiakas.wak"), {"Numero", "Nimi", "Paikka", "Alennus"}, rivit);
        // Taking the register into use also loads the row view, which the tests then fetch with
        // `frmRivitila::ladattu()` and use without a check.
        KoTiedosto::OtaKortistoKayttoon(false);
    }

    void tuotteet(const QList<QVariantList> &rivit)
    {
        polku = register_("tuote", QStringLiteral("tuote.wtk"), {"Tuotenumero", "ALVkoodi", "Myyty mk"}, rivit);
        KoTiedosto::OtaKortistoKayttoon(false);
    }

    static void aja(QAction *a)
    {
        a->trigger();
        // Work that the action posts for later is run here, so a window it opens exists when the
        // helper returns.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The dialog opened from the window's "M&uuta tietoa", with the column and the operation chosen.
    static frmMuutaRsTietoa &avaa(QWidget &ikkuna, const char *komento, const QString &sarake, int tapa)
    {
        // findChild compares names exactly, and the two windows spell theirs differently:
        // "mnuMuutaTietoa" in the row view, "mnuMuutatietoa" in the subset window.
        aja(ikkuna.findChild<QAction *>(QString::fromLatin1(komento)));
        frmMuutaRsTietoa *d = frmMuutaRsTietoa::ladattu();
        EXPECT_TRUE(d);
        d->cboMuutettava->setCurrentText(sarake);
        d->optMuokkaa[tapa]->setChecked(true);
        return *d;
    }

    // Reads the register's table and not the dialog or the grid, so it shows what was really
    // stored.
    QStringList arvot(const char *sarake) const { return taulunArvot(polku, KoAstuote::gKortistonTaulu, sarake); }

    QString polku;
};

QString uusi(int tapa, const QString &arvo, const QString &teksti = {}, const QString &teksti2 = {})
{
    QString juokseva;
    // The 0 and 1 are the two columns an operation may refer to. The reader function gives "7,5"
    // for column 0 and "2" for the other, which is where the results of 23, 29 and 30 come from:
    // "7,5 2", 7,5 - 2 = 5,5 and 7,5 + 2 = 9,5.
    return KoMuokkaa::uusiArvo({tapa, teksti, teksti2, 0, 1}, arvo,
                               [](int i) { return i == 0 ? QStringLiteral("7,5") : QStringLiteral("2"); }, juokseva);
}

TEST(MassUpdateOperations, EachOperationComputesItsValue)
{
    // Numbers are read and written with a decimal comma. Operation 21 multiplies, 5 × 2,5 = 12,5,
    // and 6 rounds to two decimals. Cutting more characters than the text has gives an empty text
    // (18), and a missing separator leaves the value whole (19, 20). Operation 27 adds the EAN
    // check digit to twelve digits and leaves "12345" alone.
    struct Tapaus {
        int tapa;
        const char *arvo, *teksti, *teksti2, *odotettu;
    } tapaukset[] = {
        {0, "matti meikä-läinen", "", "", "Matti Meikä-Läinen"},
        {1, "Abc", "", "", "ABC"},
        {3, "00100 helsinki ", "", "", "00100  helsinki"},
        {3, "00100helsinki", "", "", "00100helsinki"},  // the rule, not the caption: no upper case
        {4, "  x  ", "", "", "x"},
        {6, "21,756", "", "", "21,76"},
        {11, "sama", "", "", "sama"},
        {16, "abcdef", "2", "", "cdef"},
        {17, "abcdef", "2", "", "ab"},
        {18, "abc", "3", "", ""},
        {18, "abc", "5", "", ""},
        {18, "abcdef", "2", "", "abcd"},
        {19, "ab-cd", "-", "", "cd"},
        {19, "abcd", "-", "", "abcd"},
        {20, "ab-cd", "-", "", "ab"},
        {20, "abcd", "-", "", "abcd"},
        {21, "5", "2,5", "", "12,5"},
        {22, "2", "", "", "15"},
        {23, "x", "", "", "7,5 2"},
        {24, "b", "a", "", "ab"},
        {25, "a", "b", "", "a b"},
        {26, "a-b-c", "-", "+", "a+b+c"},
        {27, " 640123456789", "", "", "6401234567897"},
        {27, "12345", "", "", "12345"},
        {29, "", "", "", "5,5"},
        {30, "", "", "", "9,5"},
    };
    for (const Tapaus &t : tapaukset)
        EXPECT_EQ(uusi(t.tapa, QString::fromUtf8(t.arvo), QString::fromUtf8(t.teksti), QString::fromUtf8(t.teksti2)),
                  QString::fromUtf8(t.odotettu))
            << t.tapa << " " << t.arvo;
}

TEST(MassUpdateOperations, RunningNumbersAdvanceTheirBox)
{
    // Passed by reference: each call uses the number in it and leaves the next one there.
    QString juokseva = QStringLiteral("1001");
    const auto ei = [](int) { return QString(); };
    EXPECT_EQ(KoMuokkaa::uusiArvo({12}, {}, ei, juokseva), "1001");
    EXPECT_EQ(juokseva, "1002");
    // The check digit is added to the result only. For 1002 the weights 7, 3, 1 from the right
    // give 2×7 + 1×7 = 21, and 9 completes it to 30. The box goes on from the bare number, to
    // 1003.
    EXPECT_EQ(KoMuokkaa::uusiArvo({13}, {}, ei, juokseva), "10029");
    EXPECT_EQ(juokseva, "1003");
    juokseva = QStringLiteral("640123456789");
    // The box holds the twelve digits without their check digit 7, and it is those twelve that
    // grow by one. Such numbers do not fit in 32 bits.
    EXPECT_EQ(KoMuokkaa::uusiArvo({28}, {}, ei, juokseva), "6401234567897");
    EXPECT_EQ(juokseva, "640123456790");
    juokseva = QStringLiteral("123");
    // Too few digits for an EAN code give an empty value here, whereas operation 27 above returns
    // its short input unchanged.
    EXPECT_EQ(KoMuokkaa::uusiArvo({28}, {}, ei, juokseva), "");
}

TEST_F(MassUpdate, TwelveAndAHalfIsStoredByTheColumnsType)
{
    const QString tiedosto = company + QStringLiteral("tyypit.mdb");
    {
        auto db = Database::create(tiedosto);
        db.Execute(QStringLiteral("CREATE TABLE T (Kokonainen LONG, Desimaali DOUBLE, Teksti TEXT (255), Lyhyt TEXT (3))"));
        db.Execute(QStringLiteral("INSERT INTO T VALUES (5, 5, '5', 'abcdef')"));
    }
    auto db = Database::open(tiedosto);
    auto rs = db.OpenRecordset(QStringLiteral("T"), platform::dao::dbOpenDynaset);
    // The same 5 × 2,5 goes to three column types. The whole-number column keeps 12, the double
    // 12.5, and the text column the wording "12,5" with its comma.
    for (int sarake = 0; sarake < 3; ++sarake)
        KoMuokkaa::muokkaaRivit(rs, {sarake, {21, QStringLiteral("2,5")}}, {});
    // Operation 25 joins the texts with a space, which makes the result longer than the three
    // characters the column can hold.
    KoMuokkaa::muokkaaRivit(rs, {3, {25, QStringLiteral("ghi")}}, {});
    // A new snapshot reads the stored rows, not the buffer of the recordset that edited them.
    auto luettu = db.OpenRecordset(QStringLiteral("T"), platform::dao::dbOpenSnapshot);
    EXPECT_EQ(luettu.Fields["Kokonainen"].Value().toDouble(), 12);
    EXPECT_EQ(luettu.Fields["Desimaali"].Value().toDouble(), 12.5);
    EXPECT_EQ(luettu.Fields["Teksti"].Value().toString(), "12,5");
    EXPECT_EQ(luettu.Fields["Lyhyt"].Value().toString(), "abc");  // cut to the column's size
}

TEST_F(MassUpdate, ATestRunShowsEachChangeAdvancesItsNumberAndWritesNothing)
{
    asiakkaat({{"1", "Aalto", "Turku", 0}, {"2", "Berg", "Oulu", 0}, {"3", "Cedar", "Turku", 0}});
    frmMuutaRsTietoa &d = avaa(*frmRivitila::ladattu(), "mnuMuutaTietoa", QStringLiteral("Numero"), 12);
    d.tekstit.value(QStringLiteral("txtNumerosta"))->setText(QStringLiteral("100"));
    d.optPsEhto->setChecked(true);
    d.lstKentta->setCurrentText(QStringLiteral("Paikka"));
    d.lstOperaattori->setCurrentText(QStringLiteral("="));
    // Typed in lower case on purpose: the condition still has to find both "Turku" rows.
    d.txtEhto->setText(QStringLiteral("turku"));
    // One Yes starts the run, and then each matching row shows a box of its own. Two of the three
    // rows match, so two OKs follow.
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbOK);
    testhook::queueMsgBoxAnswer(vbOK);
    d.cmdTestaa->click();
    const QList<testhook::Shown> nakyneet = testhook::shown();
    ASSERT_EQ(nakyneet.size(), 3);
    EXPECT_EQ(nakyneet[0].text, "Muokataan tietoa Numero seuraavasti:\nNumeroiden juoksevasti alkaen numerosta 100");
    EXPECT_EQ(nakyneet[1].text, "'1' -> '100'");
    // The row left out by the condition uses up no number, so customer 3 gets 101 and not 102.
    EXPECT_EQ(nakyneet[2].text, "'3' -> '101'");
    EXPECT_EQ(nakyneet[2].title, "Numeroiden juoksevasti alkaen numerosta 100");
    // The box moves on by the two numbers shown even though no row was written.
    EXPECT_EQ(d.tekstit.value(QStringLiteral("txtNumerosta"))->text(), "102");
    EXPECT_EQ(arvot("Numero"), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(frmMuutaRsTietoa::ladattu());  // a test run leaves the dialog open
}

TEST_F(MassUpdate, ARealRunWritesTheRowsClosesAndKeepsItsSettings)
{
    asiakkaat({{"1", "aalto", "turku", 0}, {"2", "berg", "oulu", 0}});
    frmMuutaRsTietoa &d = avaa(*frmRivitila::ladattu(), "mnuMuutaTietoa", QStringLiteral("Nimi"), 1);
    // A real run asks twice, the second time with the warning that it cannot be undone. Both
    // answers must be queued before the click.
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbYes);
    d.cmdAloita->click();
    EXPECT_EQ(testhook::shown().at(1).text, "VARMISTA VIELÄ:MUOKKAUS ON PERUUTTAMATON, MUOKATAANKO");
    EXPECT_EQ(arvot("Nimi"), QStringList({"AALTO", "BERG"}));
    // The dialog is deleted through a deferred delete event. The test runs no event loop that
    // would deliver it, so it is sent by hand before asking whether the dialog is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmMuutaRsTietoa::ladattu());
    frmMuutaRsTietoa &uudelleen = avaa(*frmRivitila::ladattu(), "mnuMuutaTietoa", QStringLiteral("Nimi"), 2);
    EXPECT_EQ(uudelleen.cboMuutettava->currentText(), "Nimi");
    EXPECT_TRUE(QFileInfo::exists(company + QStringLiteral("muutakor.oma")));
}

TEST_F(MassUpdate, MissingChoicesAndAnUnusableConditionAreRefusedBeforeAnyWrite)
{
    asiakkaat({{"1", "Aalto", "Turku", 5}});
    aja(frmRivitila::ladattu()->findChild<QAction *>(QStringLiteral("mnuMuutaTietoa")));
    frmMuutaRsTietoa *d = frmMuutaRsTietoa::ladattu();
    ASSERT_TRUE(d);
    // The checks come in a fixed order: the column to change, then the condition's field, then the
    // operation. Each click gets one step further because the test has mended only the previous
    // lack.
    testhook::queueMsgBoxAnswer(vbOK);
    d->cmdAloita->click();
    EXPECT_EQ(testhook::lastShown().title, "MUUTETTAVA KENTTÄ PUUTTUU");
    d->cboMuutettava->setCurrentText(QStringLiteral("Nimi"));
    d->optPsEhto->setChecked(true);
    testhook::queueMsgBoxAnswer(vbOK);
    d->cmdAloita->click();
    EXPECT_EQ(testhook::lastShown().title, "RAJAUSKENTTÄ VALITSEMATTA");
    d->lstKentta->setCurrentText(QStringLiteral("Alennus"));
    d->lstOperaattori->setCurrentText(QStringLiteral(">"));
    d->txtEhto->setText(QStringLiteral("viisi"));
    testhook::queueMsgBoxAnswer(vbOK);
    d->cmdAloita->click();
    EXPECT_EQ(testhook::lastShown().text, "Valitse ensin muokkaustapa");
    d->optMuokkaa[1]->setChecked(true);
    // "viisi" cannot be compared with the numeric discount. That comes out only after both
    // confirmations, when the run applies the condition, so it ends in an error report and not in
    // a message box.
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbYes);
    expectReport();
    d->cmdAloita->click();
    // Operation 1 would have made this "AALTO", so the unchanged name shows that nothing was
    // written.
    EXPECT_EQ(arvot("Nimi"), QStringList({"Aalto"}));
}

TEST_F(MassUpdate, AFailureHalfWayLeavesEveryRowAndTheNumberBoxAsTheyWere)
{
    asiakkaat({{"1", "Aalto", "Turku", 0}, {"2", "Berg", "Oulu", 0}, {"3", "Cedar", "Turku", 0}});
    frmMuutaRsTietoa &d = avaa(*frmRivitila::ladattu(), "mnuMuutaTietoa", QStringLiteral("Numero"), 12);
    d.tekstit.value(QStringLiteral("txtNumerosta"))->setText(QStringLiteral("500"));
    // The hook gets a running count. Throwing at 2 stops the run when an earlier row has already
    // been handled, so the checks below show that this row was taken back too.
    KoMuokkaa::gMuokattuRivi = [](int rivit) {
        if (rivit == 2)
            throw platform::VbError(3026, QStringLiteral("Levy täynnä"));
    };
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbYes);
    expectReport();
    d.cmdAloita->click();
    EXPECT_EQ(arvot("Numero"), QStringList({"1", "2", "3"}));
    // The number had already advanced for the rows handled, so it must be put back. Otherwise a
    // new try would start past 500.
    EXPECT_EQ(d.tekstit.value(QStringLiteral("txtNumerosta"))->text(), "500");
    EXPECT_TRUE(frmMuutaRsTietoa::ladattu());
}

TEST_F(MassUpdate, ASubsetRunChangesOnlyTheSubsetCopies)
{
    asiakkaat({{"1", "Aalto", "Turku", 0}, {"2", "Berg", "Oulu", 0}});
    // Builds the subset and opens its window. The rows in it are copies of the register's rows.
    KoRajaus::RajausSQL(QStringLiteral("Paikka = 'Turku'"), false);
    frmRajattu *w = frmRajattu::ladattu();
    ASSERT_TRUE(w);
    frmMuutaRsTietoa &d = avaa(*w, "mnuMuutatietoa", QStringLiteral("Paikka"), 15);
    d.tekstit.value(QStringLiteral("txtVakioTeksti"))->setText(QStringLiteral("Naantali"));
    testhook::queueMsgBoxAnswer(vbYes);
    testhook::queueMsgBoxAnswer(vbYes);
    d.cmdAloita->click();
    // The register keeps "Turku" while the subset's copy below has become "Naantali".
    EXPECT_EQ(arvot("Paikka"), QStringList({"Turku", "Oulu"}));
    auto rajatut = KoAstuote::rajatutRivit();
    ASSERT_FALSE(rajatut.Eof());
    EXPECT_EQ(rajatut.Fields["Paikka"].Value().toString(), "Naantali");
}

TEST_F(MassUpdate, ReplaceChangesOnlyWholeValuesAndCountsThem)
{
    tuotteet({{"A", 24.0, 1.0}, {"B", 14.0, 2.0}, {"C", 240.0, 3.0}, {"D", QVariant(), 4.0}});
    // With the currency set to EURO, the column stored as "Myyty mk" is offered as "Myyty euro".
    // The dialog must turn the shown name back into the stored one.
    QmvAloitus::gRahayksikko = QStringLiteral("EURO");
    // The dialog is modal and the action does not return until it closes, so what is to be done in
    // it has to be queued before the action runs.
    testhook::queueModal<frmKorvaa>([](frmKorvaa &d) {
        EXPECT_EQ(d.lstKentta->currentText(), "ALVkoodi");
        EXPECT_EQ(d.txtVanha->text(), "24");
        EXPECT_EQ(d.txtUusi->text(), "25,5");
        EXPECT_GE(d.lstKentta->findText(QStringLiteral("Myyty euro")), 0);
        EXPECT_LT(d.lstKentta->findText(QStringLiteral("Myyty mk")), 0);
        testhook::queueMsgBoxAnswer(vbYes);
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
    });
    aja(frmRivitila::ladattu()->findChild<QAction *>(QStringLiteral("mnuKorvaaALV")));
    EXPECT_EQ(testhook::lastShown().text, "Muutettiin 1 tietoa");
    EXPECT_EQ(testhook::lastShown().title, "MUUTETTU 1  KPL");
    // Only the value equal to 24 changes, while 240, which merely begins with it, stays. The typed
    // "25,5" is stored as a number and so reads back with a point.
    EXPECT_EQ(arvot("ALVkoodi"), QStringList({"25.5", "14", "240", ""}));

    // An empty old value fills the empty cells; a column offered in euros is updated under its name.
    for (const auto &[kentta, vanha, uusi_] : {std::tuple{"ALVkoodi", "", "10"}, std::tuple{"Myyty euro", "9", "1"}}) {
        testhook::queueModal<frmKorvaa>([=](frmKorvaa &d) {
            // The first round puts 10 in D's empty cell. The second looks for 9 among the sales 1
            // to 4 and finds none.
            d.lstKentta->setCurrentText(QString::fromUtf8(kentta));
            d.txtVanha->setText(QString::fromUtf8(vanha));
            d.txtUusi->setText(QString::fromUtf8(uusi_));
            testhook::queueMsgBoxAnswer(vbYes);
            testhook::queueMsgBoxAnswer(vbOK);
            d.cmdOK->click();
        });
        frmKorvaa::nayta();
    }
    EXPECT_EQ(arvot("ALVkoodi"), QStringList({"25.5", "14", "240", "10"}));
    // The last box is the second round's. Finding nothing has its own wording and is not reported
    // as a failure.
    EXPECT_EQ(testhook::lastShown().text, "EI MUUTETTU LAINKAAN");
    EXPECT_EQ(testhook::lastShown().title, "MUUTETTU 0 KPL");
}

TEST_F(MassUpdate, ReplaceTakesTheProductRegisterCopyFirstWhenTicked)
{
    tuotteet({{"A", 24.0, 1.0}});
    testhook::queueModal<frmKorvaa>([](frmKorvaa &d) {
        // Fills in the old and the new rate, so the test types neither.
        d.cmdAsetaALV255->click();
        d.chkTeevarmuuskopio->setChecked(true);
        testhook::queueMsgBoxAnswer(vbYes);
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
    });
    frmKorvaa::nayta();
    const QString kansio = root + QStringLiteral("/vanhat-alvit/");
    QStringList kopiot;
    // The copy lies two folders down. Both levels are searched, so the test does not depend on the
    // folders' names.
    for (const QFileInfo &f : QDir(kansio).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo &g : QDir(f.absoluteFilePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            kopiot << g.absoluteFilePath() + QStringLiteral("/tuote.wtk");
    ASSERT_EQ(kopiot.size(), 1);
    // The copy still holds 24 and the register already 25.5, which proves that the copy was taken
    // before the replacement.
    EXPECT_EQ(taulunArvot(kopiot[0], QStringLiteral("Tuotteet"), QStringLiteral("ALVkoodi")), QStringList({"24"}));
    EXPECT_EQ(arvot("ALVkoodi"), QStringList({"25.5"}));
}

}  // namespace
