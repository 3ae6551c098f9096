// The settings dialogs of invoice entry: their files, their defaults without a file, what their
// readers take from them, and what "&OK" does at once in the entry window.
#include "entry_window_fixture.h"

#include "foundation/numbers_money.h"
#include "invoice_entry/dialogs/entry_option_dialogs.h"
#include "documents/document/entry_settings.h"
#include "documents/screen/entry_settings_files.h"
#include "invoice_entry/dialogs/frmPorrasAle.h"
#include "invoice_entry/dialogs/header_field_dialogs.h"
#include "invoice_entry/dialogs/vat_option_dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/testhook.h"
#include "platform/text/read_once.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace hook = platform::forms::testhook;
using namespace LsGlobaalit;
using platform::forms::vbNo;
using platform::forms::vbOK;
using platform::forms::vbYes;

namespace {

// Drives the settings dialogs by building them, setting their controls and clicking OK or cancel,
// with no modal loop. OK writes a small form file into the company folder; the static readers, the
// row arithmetic settings and the next dialog built then take their values from it, so most tests
// save with one dialog and check with a reader or a second dialog. Some dialogs also act at once
// on the open entry window and on the shared UserDataOts grids. Where a message box is expected,
// its answer has to be queued before the click or call that raises it.
class OptionDialogs : public EntryWindowFixture {
protected:
    QStringList tiedosto(const char *nimi) { return platform::text::readLines(company + QString::fromLatin1(nimi)); }
    bool onko(const char *nimi) { return QFileInfo::exists(company + QString::fromLatin1(nimi)); }

    // Lines into the register: (Numero, field, value), ...
    void asiakas(const QString &numero, const QList<QPair<QString, QString>> &kentat)
    {
        auto db = platform::dao::Database::open(company + QStringLiteral("asiakas.wak"));
        // The two lists start with the number and grow together, because the question marks are
        // counted from the names and must match the values. One pair for Y-tunnus gives
        // (Numero,[Y-tunnus]) VALUES (?,?); the brackets are needed for names with a hyphen.
        QStringList nimet{QStringLiteral("Numero")};
        QVariantList arvot{numero};
        for (const auto &[k, v] : kentat) {
            nimet << u'[' + k + u']';
            arvot << v;
        }
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (%1) VALUES (%2)")
                       .arg(nimet.join(u','), QStringList(nimet.size(), QStringLiteral("?")).join(u',')),
                   arvot);
    }
};

// --- the entry-window settings -------------------------------------------------------------

TEST_F(OptionDialogs, WithoutFilesTheReadersTakeTheirDefaultsAndTheDialogsShowThem)
{
    EXPECT_TRUE(frmALVkayttaytyminen::tekstiriviNollaAlv());
    // The same setting is read by two routes, the dialog's own reader and the row arithmetic, and
    // both must fall back to the same default.
    EXPECT_TRUE(LsLaskunSyotto::RivilaskennanAsetukset::lue().tekstiriviNollaAlv);
    EXPECT_TRUE(frmToimitusosoite::haeToimitusosoite());
    EXPECT_TRUE(frmToimitusosoite::haeLaskutusosoite());
    EXPECT_FALSE(frmToimitusosoite::pidaToimitusosoitteena());
    EXPECT_FALSE(LsLaskunSyotto::toimitusosoiteLaskutusosoitteenJalkeen());
    EXPECT_FALSE(frmMaaritaBruttohinnanSyotto::muutetaanAhintaa());
    for (int n = 0; n < 6; ++n)
        EXPECT_DOUBLE_EQ(frmALVleveydet::leveys(n), 2) << n;

    // The dialogs are built but not shown, so their controls have to be filled by the
    // constructors.
    frmALVkayttaytyminen alv;
    EXPECT_TRUE(alv.optTekstirivi->isChecked());
    frmToimitusosoite toim;
    EXPECT_TRUE(toim.chkHaeToimOs->isChecked());
    EXPECT_TRUE(toim.chkHaeLaskOs->isChecked());
    frmALVleveydet lev;
    EXPECT_EQ(lev.txtLeveys[5]->text(), QStringLiteral("2"));
    frmValuuttakurssi val;
    EXPECT_EQ(val.txtValuuttakurssi->text(), QStringLiteral("1"));
    EXPECT_EQ(val.txtValuuttakurssiSana->text(), QStringLiteral("Exchange rate"));
    EXPECT_EQ(val.txtKotivaluutta->text(), QStringLiteral("EUR"));
    frmRakKaantALVmuunna rak;
    EXPECT_EQ(rak.txtKpTiliksi->text(), QStringLiteral("3042"));
    EXPECT_TRUE(rak.optSuomi->isChecked());
    EXPECT_TRUE(rak.optKpTiliEnnallaan->isChecked());
    frmLsTunn tunn;
    EXPECT_TRUE(tunn.optHaeAina->isChecked());
    frmPorrasAle ale;
    EXPECT_EQ(ale.txtDesimaalit->text(), QStringLiteral("2"));
}

TEST_F(OptionDialogs, FreeTextVatSettingReachesTheRowArithmetic)
{
    frmALVkayttaytyminen d;
    // The two option buttons exclude each other, so ticking this one clears optTekstirivi, and the
    // file records that as False.
    d.optUusiTuote->setChecked(true);
    d.cmdOK->click();
    EXPECT_TRUE(tiedosto("alvkaytt.oma").contains(QStringLiteral("optTekstirivi = False")));
    EXPECT_FALSE(LsLaskunSyotto::RivilaskennanAsetukset::lue().tekstiriviNollaAlv);

    frmALVkayttaytyminen uudelleen;
    EXPECT_TRUE(uudelleen.optUusiTuote->isChecked());
    // Goes back the other way. True is also the default without a file, so it is the False read
    // above that proves the file is used.
    uudelleen.optTekstirivi->setChecked(true);
    uudelleen.cmdOK->click();
    EXPECT_TRUE(LsLaskunSyotto::RivilaskennanAsetukset::lue().tekstiriviNollaAlv);
}

TEST_F(OptionDialogs, CancelLeavesEveryFileAsItWas)
{
    // Each case holds its dialog inside a function, so the dialog is built, cancelled and
    // destroyed within one call and can be run twice, whatever its class.
    struct Tapaus {
        const char *tiedosto;
        std::function<void()> muuta;  // opens the dialog, changes a value, cancels
    };
    const QList<Tapaus> tapaukset{
        {"alvkaytt.oma", [] { frmALVkayttaytyminen d; d.optUusiTuote->setChecked(true); d.cmdPeruuta->click(); }},
        {"lstunnht.oma", [] { frmLsTunn d; d.optVanhanPerusteella->setChecked(true); d.cmdPeruuta->click(); }},
        {"toimos.oma", [] { frmToimitusosoite d; d.chkHaeToimOs->setChecked(false); d.cmdPeruuta->click(); }},
        {"maartab.oma", [] { frmMaaritaTabulointijarjestys d; d.chkToimOs->setChecked(true); d.cmdPeruuta->click(); }},
        {"aikaraja.oma", [] { frmMaaritaLaskunVanhuus d; d.txtAikaraja->setText("9"); d.cmdPeruuta->click(); }},
        {"maarbrsy.oma", [] { frmMaaritaBruttohinnanSyotto d; d.optAhinta->setChecked(true); d.cmdPeruuta->click(); }},
        {"valuutta.oma", [] { frmValuuttakurssi d; d.txtValuuttakurssi->setText("9"); d.cmdPeruuta->click(); }},
        {"rakalvmu.oma", [] { frmRakKaantALVmuunna d; d.optEi->setChecked(true); d.cmdPeruuta->click(); }},
        {"nollaalv.oma", [] { frmMaaritaNollaAlv d; d.chkTilienMukaan->setChecked(true); d.cmdPeruuta->click(); }},
        {"alvlevey.oma", [] { frmALVleveydet d; d.txtLeveys[0]->setText("9"); d.cmdPeruuta->click(); }},
        {"lasots34.oma", [] { frmMaaritaOts34 d; d.txtOtsikko[0]->setText("x"); d.cmdPeruuta->click(); }},
        {"maarvmme.oma", [] { frmMaaritaViitteemme d; d.cboAkKentta[0]->setCurrentIndex(1); d.cmdPeruuta->click(); }},
        {"monipale.oma", [] { frmPorrasAle d; d.chkRiviAle->setChecked(true); d.cmdPeruuta->click(); }},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.tiedosto);
        // The first run has no file, and cancel must not create one. The second starts from a line
        // that belongs to no control, so even a rewrite with unchanged settings would show as a
        // difference.
        QFile::remove(company + QString::fromLatin1(t.tiedosto));
        t.muuta();
        EXPECT_FALSE(onko(t.tiedosto));
        platform::text::writeLines(company + QString::fromLatin1(t.tiedosto), {QStringLiteral("vanha = 1")});
        t.muuta();
        EXPECT_EQ(tiedosto(t.tiedosto), QStringList{QStringLiteral("vanha = 1")});
    }
    // Cancelling must not check the changed values or ask anything, so no message box has come up
    // in any case.
    EXPECT_EQ(hook::shown().size(), 0);
}

TEST_F(OptionDialogs, IdentifierDialogsOkReloadsBothGlobals)
{
    // "x" is a value neither setting can have, so the checks below pass only if OK loaded both
    // globals again.
    gTunnisteHaeAina = QStringLiteral("x");
    gKerailyTarkistaTunniste = QStringLiteral("x");
    frmLsTunn d;
    d.optVanhanPerusteella->setChecked(true);
    d.chkKerAinaTarkLsTun->setChecked(true);
    d.cmdOK->click();
    // The globals hold the text of the form file: an option button is "True" or "False", a check
    // box "1" or "0".
    EXPECT_EQ(gTunnisteHaeAina, QStringLiteral("False"));
    EXPECT_EQ(gKerailyTarkistaTunniste, QStringLiteral("1"));
    frmLsTunn uudelleen;
    uudelleen.optHaeAina->setChecked(true);
    uudelleen.chkKerAinaTarkLsTun->setChecked(false);
    uudelleen.cmdOK->click();
    EXPECT_EQ(gTunnisteHaeAina, QStringLiteral("True"));
    EXPECT_EQ(gKerailyTarkistaTunniste, QStringLiteral("0"));
}

TEST_F(OptionDialogs, OldDateIsWarnedWithTheShortTextForZeroDaysAndNoStops)
{
    // The clock is fixed, so the ages counted below do not depend on the day the test is run.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 20), QTime(12, 0)));
    // Not ticked: no question.
    EXPECT_TRUE(LsLaskunSyotto::VanhaPaivaysHyvaksytaan(QStringLiteral("1.1.2020")));
    EXPECT_EQ(hook::shown().size(), 0);

    frmMaaritaLaskunVanhuus d;
    d.chkHuomautetaan->setChecked(true);
    // With a limit of 0 days, today's date has age 0, which is not over the limit, and passes
    // without a question. Yesterday's has age 1 and is asked about.
    d.txtAikaraja->setText(QStringLiteral("0"));
    d.cmdOK->click();
    EXPECT_TRUE(LsLaskunSyotto::VanhaPaivaysHyvaksytaan(QStringLiteral("20.3.2024")));
    EXPECT_EQ(hook::shown().size(), 0);
    // The answer decides the result: No refuses the date here, and Yes accepts an old one further
    // down.
    hook::queueMsgBoxAnswer(vbNo);
    EXPECT_FALSE(LsLaskunSyotto::VanhaPaivaysHyvaksytaan(QStringLiteral("19.3.2024")));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Päivämäärä 19.3.2024 on vanhempi kuin koneen kalenterin "
                                                     "päivämäärä. Tulostatko silti?"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("VANHA PÄIVÄMÄÄRÄ"));
    using namespace platform::forms;
    // The second button is No, so a bare Enter does not accept the old date.
    EXPECT_EQ(hook::lastShown().style, vbYesNo + vbCritical + vbDefaultButton2);

    frmMaaritaLaskunVanhuus n;
    EXPECT_TRUE(n.chkHuomautetaan->isChecked());
    // The decimals are dropped in the question, which speaks of 10 days. The 10th is exactly 10
    // days back and passes; the 9th is 11 days back and is asked about.
    n.txtAikaraja->setText(QStringLiteral("10,7"));
    n.cmdOK->click();
    // Clears the box recorded for the 19th, so that the count of 0 below speaks of the next call
    // alone.
    hook::clearShown();
    EXPECT_TRUE(LsLaskunSyotto::VanhaPaivaysHyvaksytaan(QStringLiteral("10.3.2024")));  // exactly 10 days
    EXPECT_EQ(hook::shown().size(), 0);
    hook::queueMsgBoxAnswer(vbYes);
    EXPECT_TRUE(LsLaskunSyotto::VanhaPaivaysHyvaksytaan(QStringLiteral("9.3.2024")));
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Päivämäärä 9.3.2024 on enemmän kuin 10 päivää vanhempi kuin "
                                                     "koneen kalenterin päivämäärä. Tulostatko silti?"));
}

// Where the delivery customer's box stands in the tab order, counted from the billing customer's.
int toimitusasiakkaanPaikka(frmLasku &w)
{
    int paikka = 0;
    // The focus chain is a ring, so the walk ends when it comes back to the billing box. Without
    // that check a missing delivery box would make it endless.
    for (QWidget *s = w.txtAsno->nextInFocusChain(); s && s != w.txtAsno; s = s->nextInFocusChain()) {
        if (s == w.txtToimAsno)
            return paikka;
        // Only widgets that can take the focus count as steps. Children of the billing box are
        // left out, as they belong to the starting point.
        if (s->focusPolicy() != Qt::NoFocus && !w.txtAsno->isAncestorOf(s))
            ++paikka;
    }
    return -1;
}

TEST_F(OptionDialogs, TabOrderSettingMovesTheDeliveryCustomerAtOnceBothWays)
{
    frmLasku &w = open();
    // Measured before any setting is saved, and used again at the end: switching back must restore
    // this very position, not just a later one.
    const int lopussa = toimitusasiakkaanPaikka(w);
    frmMaaritaTabulointijarjestys d;
    d.chkToimOs->setChecked(true);
    // The window is already open, so OK itself has to reorder its chain; nothing is reopened
    // before the next measurement.
    d.cmdOK->click();
    const int alussa = toimitusasiakkaanPaikka(w);
    EXPECT_LT(alussa, lopussa);
    EXPECT_LT(alussa, 10);
    frmMaaritaTabulointijarjestys takaisin;
    EXPECT_TRUE(takaisin.chkToimOs->isChecked());
    takaisin.chkToimOs->setChecked(false);
    takaisin.cmdOK->click();
    EXPECT_EQ(toimitusasiakkaanPaikka(w), lopussa);
}

TEST_F(OptionDialogs, ZeroRateFrameFollowsItsBox)
{
    frmMaaritaNollaAlv d;
    EXPECT_FALSE(d.Frame1->isEnabled());
    // setChecked changes the box without a click, so the frame has to follow the state of the box
    // and not the user's click.
    d.chkTilienMukaan->setChecked(true);
    EXPECT_TRUE(d.Frame1->isEnabled());
    d.optNolla->setChecked(true);
    d.cmdOK->click();
    frmMaaritaNollaAlv uudelleen;
    // The frame must come up enabled from the stored tick, before anything in the new dialog
    // changes.
    EXPECT_TRUE(uudelleen.Frame1->isEnabled());
    EXPECT_TRUE(uudelleen.optNolla->isChecked());
    uudelleen.chkTilienMukaan->setChecked(false);
    EXPECT_FALSE(uudelleen.Frame1->isEnabled());
}

TEST_F(OptionDialogs, ReverseChargeSettingsReachTheConversion)
{
    frmRakKaantALVmuunna d;
    d.optEnglanti->setChecked(true);
    d.optKpTiliksi->setChecked(true);
    d.txtKpTiliksi->setText(QStringLiteral("3050"));
    d.chkLisaaVikalleTuoteriville->setChecked(true);
    d.cmdOK->click();
    // Reads the settings as the conversion gets them: the language as an enumeration value, the
    // account as text, and the two ticks as booleans.
    const LsLaskunSyotto::KaantAlvAsetukset a = frmRakKaantALVmuunna::kaantAlvAsetukset();
    EXPECT_EQ(a.teksti, LsLaskunSyotto::KaantAlvAsetukset::Teksti::Englanti);
    EXPECT_TRUE(a.kpTiliksi);
    EXPECT_EQ(a.kpTili, QStringLiteral("3050"));
    EXPECT_TRUE(a.lisaaVikalleTuoteriville);
    // This choice was not made above, so saving the others must leave it off.
    EXPECT_FALSE(frmRakKaantALVmuunna::tulostaLaskunLoppuun());
}

// --- header extra fields and references ----------------------------------------------------

TEST_F(OptionDialogs, WithoutTheFileTheExtraFieldsAreNumberedAndUntied)
{
    for (int i = 0; i < 6; ++i) {
        // The fields are indexed from 0 but captioned from 1, so index 3 is "Lisätieto 4".
        EXPECT_EQ(frmMaaritaOts34::otsikko(i), QStringLiteral("Lisätieto %1").arg(i + 1));
        EXPECT_EQ(frmMaaritaOts34::kentta(i), QString());
    }
    EXPECT_FALSE(frmMaaritaOts34::piilota());
    frmMaaritaOts34 d;
    EXPECT_EQ(d.txtOtsikko[3]->text(), QStringLiteral("Lisätieto 4"));
    EXPECT_EQ(d.cboAkKentta[0]->currentText(), QString());
    // The register's fields in field order after an empty item.
    EXPECT_EQ(d.cboAkKentta[0]->itemText(1), QStringLiteral("Nimi"));
    // Item 0 is the empty choice and findText gives -1 for a missing text, so a real field has to
    // be above 0.
    EXPECT_GT(d.cboAkKentta[0]->findText(QStringLiteral("Koodirivi")), 0);
}

TEST_F(OptionDialogs, DefaultFieldsKeepTheThirdTieWhenTheRegisterLacksItsField)
{
    // Builds a customer register with only a few fields and points the base settings at it. It is
    // closed first, so that the dialog opens it on its own.
    const QString kortisto = company + QStringLiteral("suppea.wak");
    auto db = platform::dao::Database::create(kortisto);
    db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Y-tunnus] TEXT(20), "
                              "Maksuehto TEXT(50), Sähköposti TEXT(50))"));
    db.Close();
    LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                       {{QStringLiteral("ASIAKKAAT"), kortisto}});
    frmMaaritaOts34 d;
    // Ties the third box to another field beforehand. The default button finds no field for that
    // box in this register, and must then leave this choice alone instead of emptying it.
    d.cboAkKentta[2]->setCurrentIndex(d.cboAkKentta[2]->findText(QStringLiteral("Nimi")));
    d.cmdAsetaOletus->click();
    // The caption gets its default even though the tie does not: captions do not depend on the
    // register.
    EXPECT_EQ(d.txtOtsikko[2]->text(), QStringLiteral("Verkkolaskuosoite"));
    EXPECT_EQ(d.txtOtsikko[5]->text(), QStringLiteral("Lisätieto 6"));
    EXPECT_EQ(d.cboAkKentta[0]->currentText(), QStringLiteral("Y-tunnus"));
    EXPECT_EQ(d.cboAkKentta[1]->currentText(), QStringLiteral("Maksuehto"));
    EXPECT_EQ(d.cboAkKentta[2]->currentText(), QStringLiteral("Nimi"));
    EXPECT_EQ(d.cboAkKentta[3]->currentText(), QStringLiteral("Sähköposti"));
}

TEST_F(OptionDialogs, WithoutTheRegisterTheExtraFieldDialogOpensSilentlyAndKeepsItsTies)
{
    // The number in brackets is the box's index, so this line ties the second box.
    platform::text::writeLines(company + QStringLiteral("lasots34.oma"),
                               {QStringLiteral("cboAkKentta(1) = Maksuehto"), QStringLiteral("chkPiilota = 0")});
    // With the register gone there are no field names to fill the boxes from, so the stored name
    // itself has to be offered as a choice.
    QFile::remove(company + QStringLiteral("asiakas.wak"));
    frmMaaritaOts34 d;
    EXPECT_EQ(hook::shown().size(), 0);
    EXPECT_EQ(d.cboAkKentta[1]->currentText(), QStringLiteral("Maksuehto"));
    // Saving without a change must write the tie back; otherwise merely opening the dialog without
    // its register and pressing OK would lose it.
    d.cmdOK->click();
    EXPECT_EQ(frmMaaritaOts34::kentta(1), QStringLiteral("Maksuehto"));
}

TEST_F(OptionDialogs, HidingWithACustomerLaysTheWindowOutAndFillsTheTiedFields)
{
    asiakas(QStringLiteral("100"), {{QStringLiteral("Y-tunnus"), QStringLiteral("1234567-8")},
                                    {QStringLiteral("Sähköposti"), QStringLiteral("a@b.fi")},
                                    {QStringLiteral("Nimi"), QStringLiteral("Asiakas Oy")}});
    frmLasku &w = open();
    w.show();
    // A marker in a row whose box stays untied: filling from the customer must pass over it.
    UserDataOts3(1, 1) = QStringLiteral("ennallaan");
    // The number in this box is what makes OK fetch the customer's values into the header.
    w.txtAsno->setText(QStringLiteral("100"));

    frmMaaritaOts34 d;
    d.txtOtsikko[0]->setText(QStringLiteral("Y-tunnus"));
    d.cboAkKentta[0]->setCurrentIndex(d.cboAkKentta[0]->findText(QStringLiteral("Y-tunnus")));
    // The six boxes run on through both extra grids, three rows to each: box 4 fills row 4 - 3 = 1
    // of UserDataOts4, while box 0 fills row 0 of UserDataOts3.
    d.cboAkKentta[4]->setCurrentIndex(d.cboAkKentta[4]->findText(QStringLiteral("Sähköposti")));
    d.chkPiilota->setChecked(true);
    d.cmdOK->click();

    EXPECT_TRUE(w.pnlOts3->isHidden());
    EXPECT_TRUE(w.pnlOts4->isHidden());
    // Hiding the two panels moves the row panel up from 4410 to 4200 twips, 14 pixels, and brings
    // the label in from the right.
    EXPECT_EQ(platform::forms::topTwips(w.pnlTuoterivit), 4200);
    EXPECT_EQ(platform::forms::leftTwips(w.lblAvoimet), 1815);
    // Column 0 holds the caption and column 1 the value, so OK has to update both.
    EXPECT_EQ(UserDataOts3(0, 0).toString(), QStringLiteral("Y-tunnus"));
    EXPECT_EQ(UserDataOts3(0, 1).toString(), QStringLiteral("1234567-8"));
    EXPECT_EQ(UserDataOts3(1, 1).toString(), QStringLiteral("ennallaan"));
    EXPECT_EQ(UserDataOts4(1, 1).toString(), QStringLiteral("a@b.fi"));

    // Shown again: the designed positions.
    frmMaaritaOts34 takaisin;
    takaisin.chkPiilota->setChecked(false);
    takaisin.cmdOK->click();
    EXPECT_FALSE(w.pnlOts3->isHidden());
    EXPECT_EQ(platform::forms::topTwips(w.pnlTuoterivit), 4410);
    EXPECT_EQ(platform::forms::leftTwips(w.lblAvoimet), 10320);
}

TEST_F(OptionDialogs, WithoutACustomerNoHeaderValueChanges)
{
    // The customer exists in the register but the window's number box is left empty, so it is the
    // missing number that keeps the header value, not a failed search.
    asiakas(QStringLiteral("100"), {{QStringLiteral("Y-tunnus"), QStringLiteral("1234567-8")}});
    frmLasku &w = open();
    UserDataOts3(0, 1) = QStringLiteral("oma");
    frmMaaritaOts34 d;
    d.cboAkKentta[0]->setCurrentIndex(d.cboAkKentta[0]->findText(QStringLiteral("Y-tunnus")));
    d.cmdOK->click();
    EXPECT_EQ(UserDataOts3(0, 1).toString(), QStringLiteral("oma"));
    EXPECT_FALSE(w.pnlOts3->isHidden());
}

TEST_F(OptionDialogs, ReferenceDialogFillsTheReferenceRows)
{
    asiakas(QStringLiteral("7"), {{QStringLiteral("Yhteyshenkilö1"), QStringLiteral("Matti")},
                                  {QStringLiteral("Osasto"), QStringLiteral("Varasto")}});
    frmLasku &w = open();
    w.txtAsno->setText(QStringLiteral("7"));
    // The second box is not tied, so its row must keep this text while the rows on both sides of
    // it are filled.
    UserDataOts2(1, 1) = QStringLiteral("Meidän");
    frmMaaritaViitteemme d;
    d.cboAkKentta[0]->setCurrentIndex(d.cboAkKentta[0]->findText(QStringLiteral("Yhteyshenkilö1")));
    d.cboAkKentta[2]->setCurrentIndex(d.cboAkKentta[2]->findText(QStringLiteral("Osasto")));
    d.cmdOK->click();
    // One line is stored for each of the three boxes, the untied one included.
    EXPECT_EQ(tiedosto("maarvmme.oma").size(), 3);
    EXPECT_EQ(UserDataOts2(0, 1).toString(), QStringLiteral("Matti"));
    EXPECT_EQ(UserDataOts2(1, 1).toString(), QStringLiteral("Meidän"));
    EXPECT_EQ(UserDataOts2(2, 1).toString(), QStringLiteral("Varasto"));
}

// --- the stepped row discount ----------------------------------------------------------------

TEST_F(OptionDialogs, SteppedDiscountTexts)
{
    // Each step is taken from what the earlier ones leave: 50, 4 and 3 leave 0.5 * 0.96 * 0.97 =
    // 0.4656, a discount of 53.44. A step of 0 does not end the row, so "0 10" gives 10. A double
    // space does end it: "20%  5%" stays at 20, where both steps would give 24.
    const struct {
        const char *teksti;
        double odotettu;
    } tapaukset[] = {{"50% 4% 3%", 53.44}, {"10 10", 19}, {"20%  5%", 20}, {"0 10", 10}, {"", 0}, {"0", 0}};
    for (const auto &t : tapaukset)
        EXPECT_DOUBLE_EQ(VareZevVemu::fe_YhdistettyAleprosentti(QString::fromUtf8(t.teksti)), t.odotettu) << t.teksti;
}

TEST_F(OptionDialogs, SteppedDiscountDialogChecksItsValuesBeforeSaving)
{
    frmPorrasAle d;
    EXPECT_EQ(d.lstKentta->count(), 5);
    EXPECT_EQ(d.lstKentta->item(1)->text(), QStringLiteral("Tuoteryhmä"));
    EXPECT_EQ(d.lstKentta->item(3)->text(), QStringLiteral("Yksikkö"));
    EXPECT_EQ(d.lstKentta->item(4)->text(), QStringLiteral("kp-tili"));
    EXPECT_EQ(d.lstRiviAleLisatiedossa->count(), 6);

    // One over the limit of 15. OK puts the limit into the box but saves nothing, so the user sees
    // the corrected value and has to confirm again.
    d.txtDesimaalit->setText(QStringLiteral("16"));
    hook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Suurin sallittu desimaalien määrän määritys on 15."));
    EXPECT_EQ(d.txtDesimaalit->text(), QStringLiteral("15"));
    EXPECT_FALSE(onko("monipale.oma"));

    // The decimals are now valid, so this OK gets as far as the next check: computing is switched
    // on but no field has been chosen for it.
    d.chkLaske->setChecked(true);
    hook::queueMsgBoxAnswer(vbOK);
    d.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Valitse kenttä, jossa moniportainen ale ilmoitetaan"));
    EXPECT_FALSE(onko("monipale.oma"));

    // The next row computation takes the saved choice.
    d.lstKentta->setCurrentRow(1);
    d.chkRiviAle->setChecked(true);
    d.lstRiviAleLisatiedossa->setCurrentRow(2);
    d.cmdOK->click();
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(LsLaskunSyotto::RivilaskennanAsetukset::lue().porrasAleKentta, QStringLiteral("Tuoteryhmä"));
    // The list counts its rows from 0 and the reader counts the extra fields from 1, so row 2 is
    // read as 3.
    EXPECT_EQ(frmPorrasAle::riviAleLisatieto(), 3);

    frmPorrasAle uudelleen;
    EXPECT_TRUE(uudelleen.chkLaske->isChecked());
    EXPECT_EQ(uudelleen.lstKentta->currentItem()->text(), QStringLiteral("Tuoteryhmä"));
    // The field stays selected in the list, yet the row arithmetic gets an empty name: the tick
    // decides whether the field is used.
    uudelleen.chkLaske->setChecked(false);
    uudelleen.cmdOK->click();
    EXPECT_EQ(LsLaskunSyotto::RivilaskennanAsetukset::lue().porrasAleKentta, QString());
}

}  // namespace

TEST_F(OptionDialogs, ACharacterTheFileCannotHoldKeepsTheDialogOpenAndWritesNothing)
{
    frmValuuttakurssi d;
    // Shown, unlike most dialogs here, because the test has to tell an open dialog from a closed
    // one.
    d.show();
    // The first letter after the z is outside the file's character set, so the text cannot be
    // stored as it stands.
    d.txtValuuttakurssiSana->setText(QStringLiteral("złoty"));
    platform::forms::testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    d.cmdOK->click();
    EXPECT_TRUE(d.isVisible());
    // 0 is the result a dialog has before it is accepted, so the failed save did not finish it.
    EXPECT_EQ(d.result(), 0);
    EXPECT_FALSE(onko("valuutta.oma"));
    // The same dialog is used again: after the text is corrected, a second OK must save and close
    // as usual.
    d.txtValuuttakurssiSana->setText(QStringLiteral("zloty"));
    d.cmdOK->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(onko("valuutta.oma"));
}

namespace {

// A form file's value: the control's last line, its name in any letter case, one space after "="
// dropped; lines without a name are no values. The same inside a read-once scope, which keeps the
// file for the scope and sees a write made in it.
TEST_F(OptionDialogs, AFormsValueIsTheLastLineOfItsControl)
{
    // The second chkA line wins although its case differs. txtB has two spaces after "=" and keeps
    // one. The lstC line is cut at its first "=", so the value is "x=y", and the space around its
    // name is dropped.
    platform::text::writeLines(company + QStringLiteral("koelomake.oma"),
                               {QStringLiteral("chkA=1"), QStringLiteral("CHKA = 0"), QStringLiteral("txtB=  kaksi"),
                                QStringLiteral("=orpo"), QStringLiteral("ilman arvoa"), QStringLiteral(" lstC =x=y"),
                                QStringLiteral("txtTyhja=")});
    // txtTyhja has a line, so its empty value is returned and not the default. The empty name gets
    // the default although "=orpo" has nothing before its "=".
    const struct {
        const char *ohjain, *odotettu;
    } tapaukset[] = {{"chkA", "0"},   {"chka", "0"},  {"txtB", " kaksi"}, {"lstC", "x=y"},
                     {"txtTyhja", ""}, {"", "oletus"}, {"ilman arvoa", "oletus"}, {"puuttuu", "oletus"}};
    const auto tarkista = [&] {
        for (const auto &t : tapaukset)
            EXPECT_EQ(LsLaskunSyotto::lomakkeenArvo(QStringLiteral("koelomake.oma"), QString::fromUtf8(t.ohjain),
                                                    QStringLiteral("oletus")),
                      QString::fromUtf8(t.odotettu))
                << t.ohjain;
    };
    tarkista();
    // From here to the end of the test the file is kept after its first reading, so the second run
    // of the same cases checks the kept copy.
    platform::text::ReadOnceScope kerran;
    tarkista();
    // Writing inside the scope must replace the kept copy; otherwise the next reading would still
    // give "0".
    platform::text::writeLines(company + QStringLiteral("koelomake.oma"), {QStringLiteral("chkA=2")});
    EXPECT_EQ(LsLaskunSyotto::lomakkeenArvo(QStringLiteral("koelomake.oma"), QStringLiteral("chkA")), "2");
    // The new file has no txtB line, so the caller's default comes back and nothing is left over
    // from the earlier content.
    EXPECT_EQ(LsLaskunSyotto::lomakkeenArvo(QStringLiteral("koelomake.oma"), QStringLiteral("txtB"), "ei"), "ei");
}

}  // namespace
