// The batch options dialog and the preprinted-form dispatcher with its caption getters and small
// drawing routines.
#include "print_settings_fixture.h"

#include "invoice_print/frmEraAjo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// The dialog lists the fields of the customer register, so the register is made before any dialog
// is.
class BatchDialogTest : public PrintSettingsFixture {
protected:
    void SetUp() override
    {
        PrintSettingsFixture::SetUp();
        luoAsiakaskortisto();
    }
    void TearDown() override
    {
        // kysy leaves the form loaded after OK, so it is unloaded here; otherwise its values would
        // reach the next test.
        frmEraAjo::unload();
        PrintSettingsFixture::TearDown();
    }
};

TEST_F(BatchDialogTest, FreshLoadGivesTheDefaultsAndTheCustomerFields)
{
    // With no invoices and no saved options, what the checks see is the form's own defaults, and
    // the number range stays empty.
    luoLaskutustietokanta({});
    frmEraAjo d;
    EXPECT_TRUE(d.optTyyliSv->isChecked());
    EXPECT_TRUE(d.optSmSuora->isChecked());
    EXPECT_TRUE(d.optKaikille->isChecked());
    EXPECT_TRUE(d.optKaikki->isChecked());
    EXPECT_FALSE(d.chkSuoraveloitus->isChecked());
    EXPECT_EQ(d.txtEhto->text(), "*");
    // The three fields are the columns of the register that luoAsiakaskortisto creates, in their
    // order.
    EXPECT_EQ(d.lstKentta->count(), 3);
    EXPECT_EQ(d.lstKentta->item(2)->text(), "Postitoimipaikka");
    EXPECT_EQ(d.lstOperaattori->count(), 8);
    EXPECT_EQ(d.lstOperaattori->currentItem()->text(), "sisältää");
    EXPECT_EQ(d.txtEkaLsno->text(), "");
}

TEST_F(BatchDialogTest, ProposesTheLatestDatesNumbersByValue)
{
    // The latest real date is 1.3.2024; the row whose date cannot be read is passed over, though
    // its number 900 is the highest. Of that day's numbers 7K is left out because plain numbers
    // exist. By value the rest run from 98 to 100, while as text they would run from 100 to 99.
    luoLaskutustietokanta({{"1.3.2024", "98"},
                           {"1.3.2024", "100"},
                           {"1.3.2024", "99"},
                           {"1.3.2024", "7K"},
                           {"28.2.2024", "500"},  // later as text, earlier as a date
                           {"15.12.2023", "700"},
                           {"ei päivä", "900"}});
    frmEraAjo d;
    EXPECT_EQ(d.txtEkaLsno->text(), "98");
    EXPECT_EQ(d.txtVikaLsno->text(), "100");

    const auto kuitit = frmEraAjo::viimeisimmanPaivanNumerot(QmvAloitus::gLaskutustietokanta);
    EXPECT_EQ(kuitit.first, "98");
}

TEST_F(BatchDialogTest, ReceiptsOfTheLatestDateWhenItHasNoInvoices)
{
    // The newest day has only numbers ending in K, so these are used instead of going back to
    // invoice 98 of the day before. They too are ordered by value: 5K comes before 12K, although
    // text order would turn them round.
    luoLaskutustietokanta({{"1.3.2024", "98"}, {"2.3.2024", "12K"}, {"2.3.2024", "5K"}});
    EXPECT_EQ(frmEraAjo::viimeisimmanPaivanNumerot(QmvAloitus::gLaskutustietokanta),
              std::make_pair(QString("5K"), QString("12K")));
}

TEST_F(BatchDialogTest, EmptyDatabaseKeepsTheSavedRange)
{
    luoLaskutustietokanta({});
    // Written before the form is made, because loading reads it. No invoice proposes a range here,
    // so the saved 10 to 20 stays; when there are invoices, their numbers replace the saved ones.
    platform::text::writeLines(company + "eraajo.oma",
                               {"txtEkaLsno = 10", "txtVikaLsno = 20", "optSmEi = True", "optSmSuora = False"});
    frmEraAjo d;
    EXPECT_EQ(d.txtEkaLsno->text(), "10");
    EXPECT_EQ(d.txtVikaLsno->text(), "20");
    EXPECT_TRUE(d.optSmEi->isChecked());
}

TEST_F(BatchDialogTest, OkSavesSetsTheAdvanceNoticeAndClearsTheCancelFlag)
{
    luoLaskutustietokanta({{"1.3.2024", "1"}});
    // Set beforehand, so that finding it false afterwards proves that OK cleared it.
    QmvAloitus::gPeruutettu = true;
    // The handler has to be queued before kysy, which does not return until the dialog is closed.
    hook::queueModal<frmEraAjo>([](frmEraAjo &d) {
        // isHidden tells whether the widget itself was hidden; isVisible would also be false
        // merely because a parent is not shown.
        EXPECT_TRUE(d.fraVerkkolaskut->isHidden());
        EXPECT_TRUE(d.fraLisarajaus->isHidden());
        EXPECT_TRUE(d.chkErillisina->isHidden());
        d.chkSuoraveloitus->setChecked(true);
        d.optSmTavallinen->setChecked(true);
        // Differs from the proposed 1 on purpose: the loaded form keeps 9 after OK, while the next
        // load proposes 1 again from the database.
        d.txtVikaLsno->setText("9");
        d.cmdOK->click();
    });
    // The reference is to the form that stays loaded after OK, so it is used only before the
    // second kysy, which loads afresh.
    frmEraAjo &d = frmEraAjo::kysy(frmEraAjo::Ajo::KolmeArkille);
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    EXPECT_TRUE(LsTulosta::gSuoraveloitusEnnakkoilmoitus);
    EXPECT_EQ(frmEraAjo::ladattu(), &d);
    EXPECT_EQ(d.txtVikaLsno->text(), "9");
    EXPECT_TRUE(frmEraAjo::asetukset().valittu("optSmTavallinen"));
    EXPECT_FALSE(frmEraAjo::asetukset().valittu("chkEraAjoYhtenaJobina"));

    // The next run starts from a fresh load: the saved options, the proposed range.
    hook::queueModal<frmEraAjo>([](frmEraAjo &d) {
        EXPECT_FALSE(d.fraVerkkolaskut->isHidden());
        EXPECT_FALSE(d.fraLisarajaus->isHidden());
        EXPECT_TRUE(d.optSmTavallinen->isChecked());
        EXPECT_EQ(d.txtVikaLsno->text(), "1");
        d.cmdPeruuta->click();
    });
    frmEraAjo::kysy(frmEraAjo::Ajo::Uudelleentulostus);
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
}

// The dispatcher's choice, seen through the drawing routines.
class PiirtoLoki : public frmPsLomakePiirto {
public:
    QStringList piirrot;
    // The overrides write to the log instead of drawing. They read lblTapa at the moment of the
    // call, so an entry also proves that the dispatcher had set the label before it chose the
    // routine.
    void tulostaYlaRaamit(const QString &siirtymavaihe) override
    {
        // An empty argument means the older form, any other text the 2008 one.
        piirrot << (siirtymavaihe.isEmpty() ? "yläosa" : "yläosa 2008") + QString(" ") + lblTapa->text();
    }
    void tulostaKansallinenTslomake() override { piirrot << "tilisiirto " + lblTapa->text(); }
    void TulostaTsLomake2008() override { piirrot << "tilisiirto 2008 " + lblTapa->text(); }
};

class DispatcherTest : public PrintSettingsFixture {};

TEST_F(DispatcherTest, CodesReachTheirRoutineAndGeneration)
{
    // The empty first item lets the code serve as the index: code 5 goes with "1" and is logged as
    // "tilisiirto 2008 1", code 9 with "3" as "yläosa 2008 3".
    const QStringList tapa = {"", "1", "2", "3", "4", "1", "2", "1", "2", "3", "4"};
    const struct {
        QHash<QString, QString> perus;
        QStringList odotettu;  // codes 1 … 10
    } tapaukset[] = {
        {{{"TILISIIRTO", "valiten"}},
         {"tilisiirto 1", "tilisiirto 2", "yläosa 3", "yläosa 4", "tilisiirto 2008 1", "tilisiirto 2008 2",
          "tilisiirto 2008 1", "tilisiirto 2008 2", "yläosa 2008 3", "yläosa 2008 4"}},
        {{{"TILISIIRTO", "valiten"}, {"IBAN1", "FI2112345600000785"}},
         {"tilisiirto 2008 1", "tilisiirto 2008 2", "yläosa 2008 3", "yläosa 2008 4", "tilisiirto 2008 1",
          "tilisiirto 2008 2", "tilisiirto 2008 1", "tilisiirto 2008 2", "yläosa 2008 3", "yläosa 2008 4"}},
        {{{"TILISIIRTO", "IBAN"}},
         {"tilisiirto 2008 1", "tilisiirto 2008 2", "yläosa 2008 3", "yläosa 2008 4", "tilisiirto 2008 1",
          "tilisiirto 2008 2", "tilisiirto 2008 1", "tilisiirto 2008 2", "yläosa 2008 3", "yläosa 2008 4"}},
    };
    // Codes 1 to 4 follow the settings: they give the older form with "valiten" and no IBAN1, and
    // the 2008 form when IBAN1 is filled or TILISIIRTO is "IBAN". Codes 5 to 10 give the 2008 form
    // in all three cases.
    for (const auto &t : tapaukset) {
        asetaPerustiedot(t.perus);
        // A new form for each case starts with an empty log.
        PiirtoLoki lomake;
        for (int koodi = 1; koodi <= 10; ++koodi)
            lomake.pyynto(tapa[koodi], QString::number(koodi));
        EXPECT_EQ(lomake.piirrot, t.odotettu) << t.perus.value("IBAN1").toStdString();
    }
}

TEST_F(DispatcherTest, EveryRequestDrawsAndKeepsItsParameters)
{
    PiirtoLoki lomake;
    lomake.pyynto("2", "2");
    // The same request again must draw again, not be skipped as already done; hence two entries in
    // the log.
    lomake.pyynto("2", "2");
    EXPECT_EQ(lomake.piirrot.size(), 2);
    EXPECT_EQ(LsTulosta::gPsLomakeKoodi, "2");
    lomake.pyynto("4", "4", true);
    EXPECT_EQ(lomake.lblYotAlatiedot->text(), "1");
    EXPECT_EQ(lomake.lblTapa->text(), "4");
}

TEST_F(DispatcherTest, CreditNoteTitles)
{
    // No source for the final sum is set yet, so the ordinary titles come out.
    EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(1), "LASKU FAKTURA");
    EXPECT_EQ(frmPsLomakePiirto::TulostaTsTeksti(1), "Saajan");
    double loppusumma = -12.5;
    // The sum is held by reference, so the later assignment of 0 takes effect without setting the
    // source again.
    frmPsLomakePiirto::setLoppusummanLahde([&] { return loppusumma; });
    asetaPerustiedot({{"HYVITYSLASKUTEKSTI", "HYVITYS KREDIT"}});
    EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(1), "HYVITYS KREDIT");
    EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(1, "siirtymävaihe"), "HYVITYS KREDIT");
    EXPECT_EQ(frmPsLomakePiirto::TulostaTsTeksti(1), "HYVITYS KREDIT");
    // The 2008 transfer form keeps its own caption even for a negative sum, and so does the second
    // caption of the upper part below.
    EXPECT_EQ(frmPsLomakePiirto::TulostaTsTeksti2008(1), "Saajan");
    EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(2), "Sivu");
    // Without the key the upper part falls back to a built-in title, but the transfer form has no
    // fallback and gives an empty text.
    asetaPerustiedot({});
    EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(1), "HYVITYSLASKU");
    EXPECT_EQ(frmPsLomakePiirto::TulostaTsTeksti(1), "");
    // Zero is not a credit: only a sum below zero changes the title.
    loppusumma = 0;
    EXPECT_EQ(frmPsLomakePiirto::TulostaYoTeksti(1), "LASKU FAKTURA");
}

TEST_F(DispatcherTest, SmallDrawingRoutines)
{
    auto &rec = printer::installRecordingPrinter();
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Millimeters);
    // The last two arguments shift both ends: x 10 + 5 = 15 and 110 + 5 = 115, y 20 + 3 = 23. The
    // width is cut to whole dots, 0.5 / 25.4 × 600 = 11.8 giving 11.
    frmPsLomakePiirto::se_prViiva(10, 20, 110, 20, 0.5, 5, 3);
    EXPECT_EQ(p.drawWidth(), 11);  // 0,5 mm at 600 dpi
    // 0.01 mm would be 0.24 dots and cut to 0, so the width is raised to the least value, 1.
    frmPsLomakePiirto::se_prViiva(0, 0, 10, 0, 0.01, 0, 0);
    EXPECT_EQ(p.drawWidth(), 1);
    p.setCurrentY(50);
    // The text is set to end at x = 100, so its start plus its width must give 100. Afterwards the
    // position is at the start of a lower line.
    frmPsLomakePiirto::se_proi("Saajan", 100);
    EXPECT_DOUBLE_EQ(p.currentX(), 0);
    EXPECT_GT(p.currentY(), 50);
    p.endDoc();
    const auto &ops = rec.documents().at(0).pages.at(0).ops;
    // Two lines and one text: setting the scale, the width or the position records no operation of
    // its own.
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].drawWidth, 11);
    EXPECT_NEAR(ops[0].scaledAt.x(), 15, 1e-9);
    EXPECT_NEAR(ops[0].scaledAt.y(), 23, 1e-9);
    EXPECT_NEAR(ops[0].scaledTo.x(), 115, 1e-9);
    EXPECT_EQ(ops[2].text, "Saajan");
    EXPECT_NEAR(ops[2].scaledAt.x() + p.textWidth("Saajan"), 100, 1e-6);
}
