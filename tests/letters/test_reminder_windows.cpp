// The two reminder windows: their settings files, the width total, the help label and the buttons.
#include "company/company_fixture.h"
#include "company/ledger_globals.h"
#include "documents/saving/save_database.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "letters/frmKarhue1Kirje.h"
#include "letters/frmKarhueKirje.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/textfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

namespace testhook = platform::forms::testhook;

// Gives the tests short access to the settings files of the fixture's company. The file name is
// joined to company as it stands, with no separator added, and reading goes through the ANSI
// codec.
class ReminderWindows : public CompanyFixture {
protected:
    QString lue(const QString &nimi) const
    {
        return platform::text::readText(company + nimi, platform::text::Codec::Ansi);
    }
    void kirjoita(const QString &nimi, const QStringList &rivit) { platform::text::writeLines(company + nimi, rivit); }
};

// While karhue1kirje.oma does not exist, the dunning window takes its values from karhuekirje.oma.
// Closing it with Sulje writes its own file, which then carries the customer number it took over.
TEST_F(ReminderWindows, DunningWindowStartsFromTheEkirjeWindowsSettings)
{
    kirjoita(QStringLiteral("karhuekirje.oma"),
             {QStringLiteral("txtAsiakastunnus = 654321"), QStringLiteral("txtTuoteSaranLeveys(1) = 10"),
              QStringLiteral("txtTuoteSaranLeveys(9) = 0")});
    {
        frmKarhue1Kirje w;
        EXPECT_EQ(w.txtAsiakastunnus->text(), QStringLiteral("654321"));
        // The file gives 10 and 0 for two of the nine boxes; the seven it does not name supply the
        // other 69 from their defaults.
        EXPECT_EQ(w.lblSaratYht->text(), QStringLiteral("79"));
        EXPECT_EQ(w.txtPerintatoimistolleTD->text(), company + QStringLiteral("intrumille.txt"));
        w.cmdSulje->click();
        EXPECT_TRUE(QmvAloitus::gPeruutettu);
    }
    const QString tallennettu = lue(QStringLiteral("karhue1kirje.oma"));
    EXPECT_TRUE(tallennettu.contains(QStringLiteral("txtAsiakastunnus = 654321")));

    // An empty agency file name is given its default at every load.
    kirjoita(QStringLiteral("karhue1kirje.oma"), {QStringLiteral("txtPerintatoimistolleTD = ")});
    // The window's own file exists now, so karhuekirje.oma is no longer consulted: the customer
    // number comes up empty instead of 654321.
    frmKarhue1Kirje w;
    EXPECT_EQ(w.txtPerintatoimistolleTD->text(), company + QStringLiteral("intrumille.txt"));
    EXPECT_EQ(w.txtAsiakastunnus->text(), QString());
}

// Three windows follow each other on one settings file: the first leaves with Poistu and must
// write nothing, the second saves with Sulje, and the third reads back what the second stored.
TEST_F(ReminderWindows, SuljeSavesPoistuDoesNotAndThePasswordIsNeverClear)
{
    frmKarhue1Kirje w;
    // No settings file has been read, and the label stands at 0 even though the boxes have default
    // widths; the next test shows the sum appearing once a box changes.
    EXPECT_EQ(w.lblSaratYht->text(), QStringLiteral("0"));
    w.txtYhteystiedot->setText(QStringLiteral("Poistuttu"));
    w.cmdPoistu->click();
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("karhue1kirje.oma")));

    frmKarhue1Kirje toinen;
    toinen.txtSalasana->setText(QStringLiteral("s4l4"));
    toinen.txtSMTPsalasana->setText(QStringLiteral("smtp-s4l4"));
    toinen.cmdSulje->click();
    const QString tallennettu = lue(QStringLiteral("karhue1kirje.oma"));
    EXPECT_TRUE(tallennettu.contains(QStringLiteral("txtSalasana = suojattu1:")));
    EXPECT_TRUE(tallennettu.contains(QStringLiteral("txtSMTPsalasana = suojattu1:")));
    // The SMTP password contains the other password as a substring, so this one check covers both.
    EXPECT_FALSE(tallennettu.contains(QStringLiteral("s4l4")));
    EXPECT_FALSE(tallennettu.contains(QStringLiteral("Poistuttu")));

    // A new window has to turn the stored form back into the typed password, while the box shows
    // it masked.
    frmKarhue1Kirje kolmas;
    EXPECT_EQ(kolmas.txtSalasana->text(), QStringLiteral("s4l4"));
    EXPECT_EQ(kolmas.txtSalasana->echoMode(), QLineEdit::Password);
}

TEST_F(ReminderWindows, WidthTotalLineLengthAndHelpOnFocus)
{
    frmKarhue1Kirje w;
    // A change in one box adds up all of them again: the other eight give 88, and 88 + 7 = 95.
    w.txtTuoteSaranLeveys[6]->setText(QStringLiteral("7"));
    EXPECT_EQ(w.lblSaratYht->text(), QStringLiteral("95"));
    // A negative width counts as 0, so the total falls by the 9 that the box held before, not by
    // 13.
    w.txtTuoteSaranLeveys[2]->setText(QStringLiteral("-4"));
    EXPECT_EQ(w.lblSaratYht->text(), QStringLiteral("86"));

    w.txtPerintateksti[20]->setText(QStringLiteral("kolme"));
    // The 5 is the length of the text just set.
    EXPECT_EQ(w.lblVinkki->text(), QStringLiteral("Rivin pituus 5/0"));

    const struct {
        QWidget *ohjain;
        const char *alku;
    } tapaukset[] = {
        {w.txtTiedosto, "Mille nimelle eKirjetiedosto tallennetaan"},
        {w.txtTuoteSaranLeveys[3], "määritää, kuinka leveänä"},
        {w.chkVaihtoehtoinenPerintateksti, "Valitsemalla tämän, kaikkiin perintäkirjeisiin"},
        {w.txtLaskuun, "Suurin laskunnumero"},
    };
    for (const auto &t : tapaukset) {
        // The window is never shown, so the focus event is sent straight to the widget instead of
        // relying on real focus. sendEvent() delivers at once and does not take ownership, so the
        // event can live on the stack and the label can be read right after it.
        QFocusEvent fokus(QEvent::FocusIn);
        QApplication::sendEvent(t.ohjain, &fokus);
        EXPECT_TRUE(w.lblVinkki->text().startsWith(QString::fromUtf8(t.alku))) << t.alku;
    }

    // The check boxes enable their boxes.
    EXPECT_FALSE(w.txtLaskusta->isEnabled());
    // One check box governs both invoice number boxes.
    w.chkLaskusta->setChecked(true);
    EXPECT_TRUE(w.txtLaskusta->isEnabled());
    EXPECT_TRUE(w.txtLaskuun->isEnabled());
}

// Follows the dunning window from load through one run command. The debug flag, the database path
// and the two settings files have to be in place before the window is constructed, because the tab
// and the selection are already checked straight after loading.
TEST_F(ReminderWindows, RunCommandsSaveFirstAndTheMailTabShowsInDebugMode)
{
    VareZevYht2::gDebugTila = true;
    const QString kanta = company + QStringLiteral("kausi.qas");
    LsLaskunSyotto::LuoSaveTietokanta(kanta);
    {
        // The inner block ends the connection before the window uses the same database.
        auto db = platform::dao::Database::open(kanta);
        // Two rows of 50,25, due before the processing date 15.4.2026, make up the 2 kpl and
        // 100,50 expected below.
        for (const char *numero : {"1001", "1002"})
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Laskunnumero, Tila, Eräpäivä, "
                                      "[Avoinna mk]) VALUES (?, ?, '1', '1.4.2026', 50.25)"),
                       {QString::fromLatin1(numero), QString::fromLatin1(numero)});
        db.Close();
    }
    QmvAloitus::gLaskutustietokanta = kanta;
    platform::text::writeLines(company + QStringLiteral("rsperus.oma"), {QStringLiteral("KÄSITTELYPÄIVÄ = 15.4.2026")});
    platform::text::writeLines(company + QStringLiteral("perus.oma"), {QStringLiteral("NIMI = Laskuttaja Oy")});

    frmKarhue1Kirje w;
    EXPECT_TRUE(w.SSTab1->isTabVisible(4));
    // isHidden() is used because isVisible() is false for every child of a window that has not
    // been shown.
    EXPECT_FALSE(w.chkSahkoPostita->isHidden());
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Tulostetaan maksumuistutukset eKirje-muotoon - ")));
    // The selection is shown at load, without saving the settings.
    EXPECT_EQ(w.lblSummat->text(), QStringLiteral("Erääntyneitä: 2 kpl, avoinna: 100,50 euroa"));
    EXPECT_EQ(w.grid->RowCount(), 2);
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("karhue1kirje.oma")));

    w.chkPerintakertoja->setChecked(true);
    w.txtPerintakertoja->setText(QStringLiteral("0"));
    w.optNp->setChecked(true);
    // The run replaces the typed 0 with 8 before it saves, so the file holds the corrected value.
    // Afterwards the summary and the grid that were filled at load are empty.
    w.cmdSuorita[2]->click();
    EXPECT_EQ(w.txtPerintakertoja->text(), QStringLiteral("8"));
    EXPECT_TRUE(lue(QStringLiteral("karhue1kirje.oma")).contains(QStringLiteral("txtPerintakertoja = 8")));
    EXPECT_EQ(w.lblSummat->text(), QString());
    EXPECT_EQ(w.grid->RowCount(), 0);
    // The global outlives the window and would carry this path into later tests. The checks above
    // are EXPECTs, so a failed one still lets the test reach this line.
    QmvAloitus::gLaskutustietokanta.clear();
}

// Peruuta must leave no settings file behind, while Karhua saves even when there is nothing to
// send. The ledger path is set through RsYleiset here, not through the QmvAloitus global of the
// dunning test.
TEST_F(ReminderWindows, EkirjeWindowSavesOnKarhuaOnly)
{
    {
        frmKarhueKirje w;
        EXPECT_EQ(w.txtPerintateksti[1]->text(), QStringLiteral("Odotamme suoritusta erääntyneistä laskuista välittömästi."));
        w.txtAsiakastunnus->setText(QStringLiteral("111"));
        w.cmdPeruuta->click();
    }
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("karhuekirje.oma")));

    // A run with no ledger rows saves the settings first and writes no file.
    LsLaskunSyotto::LuoSaveTietokanta(company + QStringLiteral("kausi.qas"));
    RsYleiset::gReskontranTietokanta = company + QStringLiteral("kausi.qas");
    platform::text::writeLines(company + QStringLiteral("rsperus.oma"), {QStringLiteral("KÄSITTELYPÄIVÄ = 15.4.2026")});
    platform::text::writeLines(company + QStringLiteral("perus.oma"), {QStringLiteral("NIMI = Laskuttaja Oy")});
    frmKarhueKirje w;
    w.txtAsiakastunnus->setText(QStringLiteral("222"));
    // The output path is given in full so that the check for a missing file below looks where the
    // run would write.
    w.txtTiedosto->setText(company + QStringLiteral("E.EPL"));
    w.cmdKarhua->click();
    EXPECT_TRUE(lue(QStringLiteral("karhuekirje.oma")).contains(QStringLiteral("txtAsiakastunnus = 222")));
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("E.EPL")));
    RsYleiset::gReskontranTietokanta.clear();
}

}  // namespace
