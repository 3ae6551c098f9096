// The road a new user walks, driven by events under the program's running event loop: the company
// list, "Luo uusi yritys", the whole new-database wizard with its basic settings dialog, invoice
// entry on the new database, changing company, and leaving. The data root is prepared as ./run.sh
// prepares its demo root, and nothing may be written into the home folder.
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/application_setup.h"
#include "company/company_settings.h"
#include "app/demo/demo_company.h"
#include "app/start/frmAvaaVuosi.h"
#include "app/creation/frmLuoUusiYritys.h"
#include "app/frame/frmMDI.h"
#include "company/frmPerustiedot.h"
#include "app/frame/frmVelhoDBnimi.h"
#include "app/frame/program_end.h"
#include "app/access/single_instance.h"
#include "app/start/startup.h"
#include "company/vat_rates.h"
#include "app/frame/wizard_step.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace platform::forms;

namespace {

class RoadTest : public DemoRoad {
protected:
    static QString perusArvo(const QString &kansio, const QString &avain)
    {
        for (const QString &rivi : platform::text::readLines(kansio + QStringLiteral("perus.oma")))
            if (rivi.startsWith(avain + QStringLiteral(" = ")))
                return rivi.mid(avain.size() + 3);
        return QStringLiteral("(puuttuu)");
    }

    static QStringList alvKannat(const QString &kansio)
    {
        auto db = alvkannat::avaaAlvTietokanta(kansio);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Prosentti, Oletustili FROM AlvTilit"), platform::dao::dbOpenSnapshot);
        QStringList kannat;
        for (; !rs.Eof(); rs.MoveNext())
            kannat << alvkannat::kantaTekstina(rs.Fields["Prosentti"].Value()) + u'/' + rs.Fields["Oletustili"].Value().toString();
        return kannat;
    }

    // The child window of the main window with that object name, when it shows.
    static QWidget *lapsiNakyvissa(const QString &nimi)
    {
        frmMDI *m = frmMDI::ladattuIkkuna();
        QWidget *w = m && m->isVisible() ? m->lapsi(nimi) : nullptr;
        return w && w->isVisible() ? w : nullptr;
    }

};

TEST_F(RoadTest, NewCompanyThroughTheWizardToInvoiceEntryThenAnotherCompanyThenLeaving)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    const QString uusi = root + QStringLiteral("/Ensit/");

    Road road;
    const int tulos = road.run([&] {
        // The company list of the demo root; a new company.
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        Road::answerNextDialog<frmLuoUusiYritys>([](frmLuoUusiYritys &d) {
            d.txtNimi->setText(QStringLiteral("Ensitesti Oy"));
            d.txtLYtunnus->setText(QStringLiteral("1234567-1"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.click(luettelo, QStringLiteral("cmdLuoUusiYritys")));
        QWidget *vuodet = road.waitForWindow(QStringLiteral("frmVuodet"), QStringLiteral("VELMOR LASKUTUS - Ensitesti Oy"));
        ASSERT_TRUE(vuodet);
        EXPECT_FALSE(Road::window(QStringLiteral("frmYritykset")));
        // The rates in force today.
        for (const auto &[avain, arvo] : QList<QPair<QString, QString>>{{"KANTA1", "25,5"}, {"KANTA2", "13,5"},
                                                                      {"KANTA3", "10"}, {"OLETUSTILI0", "3005"},
                                                                      {"OLETUSALVKOODI", "25,5"}})
            EXPECT_EQ(perusArvo(uusi, avain), arvo) << avain.toStdString();

        // The wizard: basic settings, then the customer register.
        Road::answerNextDialog<frmVelhoPerus>([](frmVelhoPerus &d) { d.cmdOK->click(); });
        Road::answerNextDialog<frmPerustiedot>([](frmPerustiedot &d) {
            EXPECT_EQ(d.txtNimi->text(), QStringLiteral("Ensitesti Oy"));
            EXPECT_EQ(d.txtOletusALVkoodi->text(), QStringLiteral("25,5"));
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmVelhoAsiakas>([](frmVelhoAsiakas &d) { d.cmdOK->click(); });
        ASSERT_TRUE(road.click(vuodet, QStringLiteral("cmdUusi")));
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR ASIAKASKORTISTO - Ensitesti Oy"));
        ASSERT_TRUE(paa);
        EXPECT_EQ(alvKannat(uusi), QStringList({"25,5/3000", "13,5/3001", "10/3004", "0/3005"}));

        // "Jatka perustamista!": the product register, then the invoicing database. Between the
        // steps no window shows for a moment; the program must go on.
        Road::answerNextDialog<frmVelhoTuote>([](frmVelhoTuote &d) { d.cmdOK->click(); });
        ASSERT_TRUE(road.click(paa, QStringLiteral("cmdJatka")));
        paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR TUOTEKORTISTO - Ensitesti Oy"));
        ASSERT_TRUE(paa);
        Road::answerNextDialog<frmVelhoDBnimi>([](frmVelhoDBnimi &d) {
            EXPECT_EQ(d.txtDBnimi->text(), QStringLiteral("Ensit.qas"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.click(paa, QStringLiteral("cmdJatka")));
        paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR LASKUTUS - Ensitesti Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));
        EXPECT_TRUE(QFileInfo::exists(uusi + QStringLiteral("Ensit.qas")));
        for (QMdiSubWindow *sub : static_cast<frmMDI *>(paa)->mdiArea->subWindowList())
            EXPECT_TRUE(!sub->windowIcon().isNull()
                        && sub->windowIcon().cacheKey() == QmvAloitus::ohjelmanKuvake().cacheKey())
                << sub->windowTitle().toStdString();

        // Another company: the automatic backup runs, the second backup is declined.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.chooseMenu(paa, QStringLiteral("mnuYritysVaihdaYritys")));
        luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        EXPECT_FALSE(Road::window(QStringLiteral("frmMDI")));
        EXPECT_TRUE(Road::takeMessagesShown().last().contains(QStringLiteral("Tallennetaanko lisäksi toinen varmuuskopio?")));
        // The demo root's backup and per-user folders are no companies.
        ASSERT_EQ(qobject_cast<frmYritykset *>(luettelo)->rivit().size(), 2);

        // The first row, the new company, and Enter: its database list; open invoice entry on it.
        ASSERT_TRUE(road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0));
        ASSERT_TRUE(road.pressKey(luettelo, Qt::Key_Return));
        vuodet = road.waitForWindow(QStringLiteral("frmVuodet"), QStringLiteral("YRITYS:Ensitesti Oy"));
        ASSERT_TRUE(vuodet);
        Road::answerNextDialog<frmAvaaVuosi>([](frmAvaaVuosi &d) {
            EXPECT_TRUE(d.optLaskunSyotto->isChecked());
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.click(vuodet, QStringLiteral("cmdAvaa")));
        paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR LASKUTUS - Ensitesti Oy"));
        ASSERT_TRUE(paa);
        ASSERT_TRUE(road.waitUntil([&] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("the invoice-entry window")));

        // Leaving from the main window's close box: backup, question, end.
        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(paa));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(QmvAloitus::ohjelmaLopetettu());

    // The automatic backups went into the data root, and nothing into the home folder.
    int kopioita = 0;
    QDirIterator it(root + QStringLiteral("/.varmuuskopiot/automaattiset"), {QStringLiteral("Ensit.qas")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++kopioita;
    }
    EXPECT_GE(kopioita, 1);
    EXPECT_EQ(filesInHome(), QStringList());
}

TEST_F(RoadTest, WithoutAnyWindowTheCompanyListComesBackAndItsMenuLeaves)
{
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(road.waitForWindow(QStringLiteral("frmYritykset")));
        // Unloaded by code, as before a phase's window shows, and nothing shows in its place.
        QTimer::singleShot(0, [] { frmYritykset::pura(); });
        ASSERT_TRUE(road.waitForWindowGone(QStringLiteral("frmYritykset")));
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        ASSERT_TRUE(luettelo);
        ASSERT_TRUE(road.chooseMenu(luettelo, QStringLiteral("mnuTiedostoLopeta")));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    EXPECT_TRUE(QmvAloitus::ohjelmaLopetettu());
}

}  // namespace
