// The entry window's "&Määritä" menu: every item in menu order, the dialogs it opens, the items not
// in this version, the row grid's columns and captions, and the preprinted forms' test prints.
#include "entry_window_fixture.h"

#include "company/frmPerustiedot.h"
#include "invoice_entry/window/entry_settings_menu.h"
#include "invoice_print/frame_caption_dialog.h"
#include "invoice_print/frmLomAlku.h"
#include "invoice_print/frmLomAlku2008.h"
#include "invoice_print/frmMaaritaTuoterivit.h"
#include "platform/forms/testhook.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace hook = platform::forms::testhook;
using namespace LsGlobaalit;

namespace {

// Holds what one menu line should look like and what choosing it should open. The table of these
// items is the single expectation behind two tests: one compares order and captions with the real
// menu, the other triggers the items and checks the dialog. Besides a dialog name, opens may be
// "-", which keeps the item out of the trigger test because it is a submenu's own line or is not a
// plain modal dialog.
struct Item {
    QString name;
    QString caption;
    QString opens;  // the dialog's object name; "" for an item not in this version
};

// The menu in its order; a submenu's items follow the submenu's own line.
const QList<Item> &kohdat()
{
    // Built at the first call and then shared by reference, so the tests can index it freely. A
    // menu item that is added, moved or renamed needs the same change here, at the same place in
    // the list.
    static const QList<Item> k{
        {"mnuPerustiedot", "&Perustiedot...", "frmPerustiedot"},
        {"mnuMaaritaTuoterivit", "&Tuoterivit paperille...", "frmMaaritaTuoterivit"},
        {"mnuMaaritaKaikkiSarakkeet", "&Kaikki sarakkeet näkyviin", "-"},
        {"mnuLogo", "&Logo...", "frmLogo"},
        {"mnuFontit", "&Fontit...", "frmFontit"},
        {"mnuPankkiviivakoodiValikko", "Pankki&viivakoodi", "-"},
        {"mnuPankkiviivakoodi", "&Suomalainen tilisiirto (2007 ja aiempi)...", "frmViivakoodi"},
        {"mnuPankkiviivakoodi2008", "S&iirtymävaihe (2008-2010) ja SEPA-aika (2011-)...", "frmViivakoodi2008"},
        {"mnuViivakoodiVersio", "&Versio (kansallinen/kansainvälinen)...", "frmViivakoodiVersio"},
        {"mnuTilastointitapa", "T&ilastointitapa...", "frmTilastointitapa"},
        {"mnuALVkayttaytyminen", "&ALV-koodi, yksikkö ja vapaa teksti...", "frmALVkayttaytyminen"},
        {"mnuMaaritaAloituskohta", "La&skun aloituskohta...", "frmKursori"},
        {"mnuLsTunn", "Tu&nnisteiden laskenta...", "frmLsTunn"},
        {"mnuMaaritaVarasto", "Va&raston vähentäminen...", "frmVarastonVahentaminen"},
        {"mnuMaaritaVapTxtAlku", "Vapaan t&ekstin aloituskohta...", "frmVapaaReuna"},
        {"mnuToimitusosoite", "T&oimitusosoite...", "frmToimitusosoite"},
        {"mnuLomakkeenKehykset", "Lo&makkeen kehysten paikat ja tekstit ...", "-"},
        {"mnuLomAlku", "&Suomalainen tilisiirto (2007 ja aiempi)...", "frmLomAlku"},
        {"mnuLomAlku2008", "&Siirtymävaihe (2008-2010) ja SEPA-aika (2011-)...", "frmLomAlku2008"},
        {"mnuTallTuot", "&Uusien tuotteiden tallentuminen...", "frmTallTuot"},
        {"mnuNumeroidenTarkistus", "Numeroi&den tarkistus...", "frmNumeroidenTarkistus"},
        {"mnuKolmenKertolasku", "Kolmen tekijän kertolasku...", "frmKolmenKertolasku"},
        {"mnuKetjunVaihe", "Oletusvaihe (lasku/kuitti)...", "frmKetjunVaihe"},
        {"mnuMaaritaLoppusummanTulostuminen", "Loppusumman tulostuminen...", "frmLoppusummanTulostuminen"},
        {"mnuMaaritaLaskutuslista", "Laskutuslistan tulostuminen...", "frmMaaritaLaskutuslista"},
        {"mnuNettoAhinta", "Netto-a-hinta...", "frmNettoAhinta"},
        {"mnuVasenMarginaali", "Vasen marginaali laskuun...", "-"},
        {"mnuMaaritaAsiakkaanTallentuminen", "Asiakastietojen tallentuminen...", "frmMaaritaAsiakkaanTallentuminen"},
        {"mnuMaaritaOts34", "Laskuotsikoiden lisäkentät...", "frmMaaritaOts34"},
        {"mnuMaaritaViitteemme", "Viitteenne, viitteemme, toimitus...", "frmMaaritaViitteemme"},
        {"mnuMaaritaReskontratietojenNayttaminen", "Reskontratietojen näyttäminen...", "frmMaaritaReskontratietojenNayttaminen"},
        {"mnuSvLomSov", "Suoraveloituslaskun lomakesovitus ...", "-"},  // modeless, tested with its dialog
        {"mnuMaaritaTilausLaheteTuoterivi", "Tilaus/lähete-tuoterivi...", "frmMaaritaEiTilausLahete"},
        {"mnuMaaritaLaskunVanhuus", "Laskunpäivän vanhuus...", "frmMaaritaLaskunVanhuus"},
        {"mnuPorrasAle", "Moniportainen rivialennus, laskurivikohtainen asiakaskohtainen alennus", "frmPorrasAle"},
        {"mnuMaaritaBruttohinnanSyotto", "Bruttohinnan syöttö...", "frmMaaritaBruttohinnanSyotto"},
        {"mnuMaaritaKopioteksti", "Kopioteksti...", "frmMaaritaKopioteksti"},
        {"mnuEanViivakoodi", "EAN viivakoodi tuoteriville ...", "frmMaaritaViivakoodiLaskunTuoteriville"},
        {"mnuMaaritaAhinta", "A-hinta...", "frmMaaritaAhinta"},
        {"mnuMaaritaNollalaskutPaivakirjoihin", "Nollalaskut päiväkirjoihin...", "frmMaaritaNollatPaivakirjoihin"},
        {"mnuMaaritaTabulointijarjestys", "Ta&bulointijärjestys...", "frmMaaritaTabulointijarjestys"},
        {"mnuMaaritaNollaAlv", "ALV-erittelyn nollaprosenttiset...", "frmMaaritaNollaAlv"},
        {"mnuLoppusummaALVmuodossa", "Loppusumma ALV-muodossa...", "frmMaaritaLoppusumma"},
        {"mnuValuuttakurssi", "Valuuttakurssi...", "frmValuuttakurssi"},
        {"mnuMaaritaNumerointiVerkkokaytossa", "Numeroiden etsintä (verkkokäytössäkin)...", "frmMaaritaNumerointiVerkkokaytossa"},
        {"mnuRakKaantALVmuunna", "Käänteisen ALV:n muunnon teksti ja tili...", "frmRakKaantALVmuunna"},
        {"mnuTilLahPoistoKysymys", "Tilauksen/lähetteen poistamiskysymys...", "frmTilLahPoistoKysymys"},
        {"mnuMaaritaSiirtosummat", "Siirtosummat...", "frmSiirtosummat"},
    };
    return k;
}

// Gathers the actions depth first: an item is added before the items of its submenu, which is the
// order the table uses. The result is appended to the caller's list, so the caller starts with an
// empty one.
void keraa(QMenu *m, QList<QAction *> &kohdat)
{
    for (QAction *a : m->actions()) {
        // Separators have no line in the table; counting them would shift every later index.
        if (a->isSeparator())
            continue;
        kohdat << a;
        if (a->menu())
            keraa(a->menu(), kohdat);
    }
}

class SettingsMenu : public EntryWindowFixture {
protected:
    // Finds the menu by object name, not by its translated title. The result is null if the menu
    // bar has no such menu, and keraa needs a real menu.
    QMenu *valikko(frmLasku &w) { return w.menuBar->findChild<QMenu *>(QStringLiteral("mnuMaarita")); }
    // Looks through submenus too, since it searches the flattened list. It gives nullptr for an
    // unknown name, so a caller that triggers the result at once relies on the item being there.
    QAction *kohta(frmLasku &w, const QString &nimi)
    {
        QList<QAction *> kaikki;
        keraa(valikko(w), kaikki);
        for (QAction *a : kaikki)
            if (a->objectName() == nimi)
                return a;
        return nullptr;
    }
};

TEST_F(SettingsMenu, EveryItemStandsInOrderWithItsCaption)
{
    frmLasku &w = open();
    QMenu *m = valikko(w);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title(), QStringLiteral("&Määritä"));
    QList<QAction *> kaikki;
    keraa(m, kaikki);
    // The sizes must agree before the loop, which uses the same index in both lists; with a longer
    // menu it would run past the end of the table. That is why this stops the test and the checks
    // in the loop do not.
    ASSERT_EQ(kaikki.size(), kohdat().size());
    for (int i = 0; i < kaikki.size(); ++i) {
        EXPECT_EQ(kaikki[i]->objectName(), kohdat()[i].name) << i;
        EXPECT_EQ(kaikki[i]->text(), kohdat()[i].caption) << i;
    }
}

TEST_F(SettingsMenu, ItemsNotInThisVersionSaySoAndTheOthersOpenTheirDialogs)
{
    frmLasku &w = open();
    for (const Item &k : kohdat()) {
        if (k.opens == QLatin1String("-"))
            continue;
        QAction *a = kohta(w, k.name);
        ASSERT_TRUE(a) << k.name.toStdString();
        // Empties the record of shown boxes and dialogs for each item, so that the count of 1
        // below concerns this item alone.
        hook::clearShown();
        if (k.opens.isEmpty()) {
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
            a->trigger();
            ASSERT_EQ(hook::shown().size(), 1) << k.name.toStdString();
            // The message names the item as a reader sees it: "&Logo..." becomes "Logo". Trimming
            // at the end handles captions with a space before the dots, such as "Siirtosummat
            // ...".
            QString luettava = k.caption;
            luettava.remove(u'&');
            while (luettava.endsWith(u'.'))
                luettava.chop(1);
            EXPECT_EQ(hook::lastShown().text, QStringLiteral("Toiminto \"%1\" ei ole vielä käytössä tässä versiossa.")
                                                  .arg(luettava.trimmed()));
        } else {
            // The answer is queued before the trigger because a modal dialog holds the call until
            // it is closed. It is tied to the dialog's object name, and no pending answer
            // afterwards shows that the expected dialog really came and used it.
            hook::queueModal([](QDialog &d) { d.reject(); }, k.opens);
            a->trigger();
            EXPECT_EQ(hook::pendingAnswers(), 0) << k.name.toStdString();
            // Nothing but the dialog, and no problem report.
            EXPECT_EQ(hook::shown().size(), 1) << k.name.toStdString();
        }
    }
}

TEST_F(SettingsMenu, BasicSettingsOpenOnTheVatTabWhenAskedFor)
{
    frmLasku &w = open();
    // Starts at -1, which is no tab, so the test also fails if the dialog never opens and the
    // handler never runs.
    int valilehti = -1;
    hook::queueModal<frmPerustiedot>([&](frmPerustiedot &d) {
        valilehti = d.SSTab1->currentIndex();
        d.reject();
    });
    LsLaskunSyotto::avaaPerustiedot(&w, true);
    // Tab indexes start at 0, so this is the fourth tab.
    EXPECT_EQ(valilehti, 3);
}

TEST_F(SettingsMenu, LeftMarginIsAskedAndAnEmptyAnswerChangesNothing)
{
    frmLasku &w = open();
    const QString tiedosto = company + QStringLiteral("vasmarg.oma");
    // Queued before the trigger, as the input box waits for its answer inside the call.
    hook::queueInputBoxAnswer(QStringLiteral("2,5"));
    kohta(w, "mnuVasenMarginaali")->trigger();
    // Nothing has been stored by the test yet, so the box offers 1.5. After the first answer it
    // offers the stored text, with the comma just as it was typed.
    EXPECT_EQ(hook::lastShown().defaultText, QStringLiteral("1.5"));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("Laskun vasen marginaali"));
    EXPECT_EQ(platform::text::readLines(tiedosto), QStringList{QStringLiteral("2,5")});
    hook::queueInputBoxCancel();
    kohta(w, "mnuVasenMarginaali")->trigger();
    EXPECT_EQ(hook::lastShown().defaultText, QStringLiteral("2,5"));
    // A cancelled box must leave the file with its one line; writing the empty answer would lose
    // the margin.
    EXPECT_EQ(platform::text::readLines(tiedosto), QStringList{QStringLiteral("2,5")});
}

TEST_F(SettingsMenu, AllColumnsShownAndStored)
{
    frmLasku &w = open();
    // Two columns are hidden and that state is written to the file first. The menu item then has
    // to change both the grid and the stored lines, and neither check can pass just because
    // nothing was hidden to begin with.
    w.grdTuoterivit->Columns(3).setVisible(false);
    w.grdTuoterivit->Columns(13).setVisible(false);
    w.TallennaSaraleveydet();
    QAction *kaikki = kohta(w, "mnuMaaritaKaikkiSarakkeet");
    ASSERT_TRUE(kaikki);
    kaikki->trigger();
    for (int n = 0; n < 15; ++n) {
        EXPECT_TRUE(w.grdTuoterivit->Columns(n).Visible()) << n;
        // A column can be marked visible and still have no width, so both are checked.
        EXPECT_GT(w.grdTuoterivit->columnWidth(n), 0) << n;
    }
    const QStringList rivit = platform::text::readLines(company + QStringLiteral("saratruu.oma"));
    // In this file 0 means shown and -1 hidden, so both columns must now have a line ending in 0.
    for (int n : {3, 13})
        EXPECT_TRUE(rivit.contains(QStringLiteral("NÄKYY%1 = 0").arg(n))) << n;
}

TEST_F(SettingsMenu, AChangedPrintedHeadingShowsInTheRowGrid)
{
    frmLasku &w = open();
    // The handler runs while the dialog is open: it types a new heading in field 2 and accepts.
    // The same index is the grid column whose caption must follow at once, without opening the
    // window again.
    hook::queueModal<frmMaaritaTuoterivit>([](frmMaaritaTuoterivit &d) {
        d.txtOtsikko[2]->setText(QStringLiteral("Tuotteen nimi"));
        d.cmdOK->click();
    });
    kohta(w, "mnuMaaritaTuoterivit")->trigger();
    EXPECT_EQ(w.grdTuoterivit->Columns(2).Caption(), QStringLiteral("Tuotteen nimi"));
}

// Gets the text of a PDF by running the external program pdftotext; the last "-" sends its result
// to standard output instead of a file. The wait ends after 30 seconds at the latest. If the
// program cannot be started the text is empty, so a test that expects text fails on a machine
// without it.
QString pdfTeksti(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(SettingsMenu, TestPrintsOfBothTabsOfBothFrameDialogsDrawToAPdf)
{
    frmLasku &w = open();
    QTemporaryDir kansio;
    // The PDF goes to a temporary folder that is removed with the test. The application title set
    // next is also the file's name, which is why the path below ends in Testituloste.pdf.
    printer::setPdfSettings({kansio.path(), {}});
    printer::setApplicationTitle(QStringLiteral("Testituloste"));
    platform::text::writeLines(root + QStringLiteral("/kysytulo.oma"), {QStringLiteral("chkKysyTulostin = 0")});
    printer::setDefaultPrinterName(printer::PdfPrinterName);
    const QString pdf = kansio.filePath(QStringLiteral("Testituloste.pdf"));
    // Two dialogs with two tabs each make four prints, all to the same file name.
    for (const char *nimi : {"mnuLomAlku", "mnuLomAlku2008"}) {
        for (bool yla : {true, false}) {
            // Without this, the file left by the previous print would satisfy the check even if
            // the present one drew nothing.
            QFile::remove(pdf);
            hook::queueModal([yla](QDialog &d) {
                // Both dialogs are handled through their common base. The cast is to a reference,
                // so a dialog of another type throws instead of giving a null pointer.
                auto &k = dynamic_cast<LomakekehysDialogi &>(d);
                // The tab is brought to the front before its own test button is clicked: index 0
                // goes with cmdTestaaYo, index 1 with cmdTestitulosteTs.
                k.tabKehykset->setCurrentIndex(yla ? 0 : 1);
                (yla ? k.cmdTestaaYo : k.cmdTestitulosteTs)->click();
                // Printing does not close the dialog, so it is cancelled here to let the menu call
                // return.
                k.cmdPeruuta->click();
            });
            kohta(w, nimi)->trigger();
            ASSERT_TRUE(QFile::exists(pdf)) << nimi << yla;
            EXPECT_FALSE(pdfTeksti(pdf).trimmed().isEmpty()) << nimi << yla;
        }
    }
    // The printer name is set outside the window and would stay for later tests.
    printer::setDefaultPrinterName(QString());
}

}  // namespace
