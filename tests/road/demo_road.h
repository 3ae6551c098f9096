#pragma once
// The fixture of the roads that start the program on a fresh demo data root: the home, the demo
// company, the application set up as main() does, and everything put back after the road.
#include "support/laskutus_support.h"
#include "app/company_list_fixture.h"
#include "invoice_entry/row_buffer_listing.h"

#include "app/frame/application_setup.h"
#include "app/demo/demo_company.h"
#include "app/frame/frmMDI.h"
#include "app/frame/program_end.h"
#include "app/access/single_instance.h"
#include "app/start/startup.h"
#include "app/start/frmAvaaVuosi.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "road/road.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <optional>

class DemoRoad : public CompanyListFixture {
protected:
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        // The user's own folders live in the home folder, as on a desktop without XDG settings.
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        for (const char *muuttuja : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "TEMP", "TMP"})
            qunsetenv(muuttuja);
        ASSERT_TRUE(luoyritys::valmisteleEsittelyjuuri(root));
        QmvAloitus::resetGlobals();
        VareZevYht2::gJuurenPolku = root + u'/';
        QmvAloitus::alustaSovellus(*qApp);
        QmvAloitus::nollaaOhjelmanLopetus();
    }

    void TearDown() override
    {
        QmvAloitus::setOhjelmanLopetus([] {});
        QmvAloitus::gVarmuusTarjottava = false;
        QmvAloitus::gVaihtoKaynnissa = true;
        frmMDI::unload();
        QmvAloitus::setOhjelmanLopetus({});
        QmvAloitus::nollaaOhjelmanLopetus();
        lukko.reset();
        CompanyListFixture::TearDown();
    }

    // Files under the home folder, but the program's private work folder (the runtime folder
    // here) and the desktop's caches.
    QStringList filesInHome() const
    {
        QStringList tiedostot;
        QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString polku = it.next();
            if (!polku.startsWith(runtime + u'/') && !polku.startsWith(home + QStringLiteral("/.cache/")))
                tiedostot.append(QDir(home).relativeFilePath(polku));
        }
        return tiedostot;
    }

    // The shipped print layouts in the demo company, where ./run.sh puts them.
    void asennaLomakkeet()
    {
        const QString lom = QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/");
        for (const QString &nimi : QDir(lom).entryList({QStringLiteral("*.lom")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(lom + nimi, root + QStringLiteral("/esimerkki/") + nimi));
    }

    // A child window of the running main window, when both are shown.
    static QWidget *lapsiNakyvissa(const QString &nimi)
    {
        frmMDI *m = frmMDI::ladattuIkkuna();
        QWidget *w = m && m->isVisible() ? m->lapsi(nimi) : nullptr;
        return w && w->isVisible() ? w : nullptr;
    }

    // From the company list into the work phase `tyovaihe` of the first company's first database,
    // by events: false (with the failure recorded) when a step did not come.
    static bool avaaTyovaihe(Road &road, QRadioButton *frmAvaaVuosi::*tyovaihe)
    {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        if (!luettelo || !road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0) ||
            !road.pressKey(luettelo, Qt::Key_Return))
            return false;
        QWidget *vuodet = road.waitForWindow(QStringLiteral("frmVuodet"));
        if (!vuodet)
            return false;
        Road::answerNextDialog<frmAvaaVuosi>([tyovaihe](frmAvaaVuosi &d) {
            (d.*tyovaihe)->setChecked(true);
            d.cmdOK->click();
        });
        return road.click(vuodet, QStringLiteral("cmdAvaa"));
    }

    // From the company list into the first company's invoice entry, by events: the main window, or
    // nullptr (with the failure recorded) when a step did not come.
    static QWidget *avaaLaskunsyotto(Road &road)
    {
        if (!avaaTyovaihe(road, &frmAvaaVuosi::optLaskunSyotto))
            return nullptr;
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"));
        if (!paa || !road.waitUntil([] { return frmLasku::loadedInstance() && frmLasku::loadedInstance()->isVisible(); },
                                    QStringLiteral("the invoice-entry window")))
            return nullptr;
        return paa;
    }

    // From the company list into the first company's customer register, by events: the main window
    // with the row view shown, or nullptr (with the failure recorded) when a step did not come.
    static QWidget *avaaAsiakaskortisto(Road &road)
    {
        QWidget *luettelo = road.waitForWindow(QStringLiteral("frmYritykset"));
        if (!luettelo || !road.clickRow(luettelo, QStringLiteral("grdYritykset"), 0)
            || !road.pressKey(luettelo, Qt::Key_Return))
            return nullptr;
        QWidget *vuodet = road.waitForWindow(QStringLiteral("frmVuodet"));
        if (!vuodet)
            return nullptr;
        Road::answerNextDialog<frmAvaaVuosi>([](frmAvaaVuosi &d) {
            d.optAsiakaskortisto->setChecked(true);
            d.cmdOK->click();
        });
        if (!road.click(vuodet, QStringLiteral("cmdAvaa")))
            return nullptr;
        QWidget *paa = road.waitForWindow(QStringLiteral("frmMDI"), QStringLiteral("VELMOR ASIAKASKORTISTO - Esimerkki Oy"));
        if (!paa || !road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmRivitila")); }, QStringLiteral("the row view")))
            return nullptr;
        return paa;
    }

    // Keys typed from the event loop into the focused control of `paa`, then `lopuksi`; returns once
    // the commit the last key posts has run.
    static void nappaile(Road &road, QWidget *paa, const QString &teksti, int lopuksi)
    {
        for (QChar c : teksti) {
            int k = c.unicode();
            if (c >= u'a' && c <= u'z')
                k = Qt::Key_A + (c.unicode() - u'a');
            ASSERT_TRUE(road.pressKey(paa, k));
        }
        ASSERT_TRUE(road.pressKey(paa, lopuksi));
        for (int kierros = 0; kierros < 2; ++kierros) {
            bool perilla = false;
            QTimer::singleShot(0, paa, [&perilla] { perilla = true; });
            ASSERT_TRUE(road.waitUntil([&] { return perilla; }, QStringLiteral("the keys delivered")));
        }
    }

    // The invoice-entry window when it is shown in the shown main window.
    static frmLasku *lasku()
    {
        frmMDI *m = frmMDI::ladattuIkkuna();
        auto *w = m && m->isVisible() ? qobject_cast<frmLasku *>(m->lapsi(QStringLiteral("frmLasku"))) : nullptr;
        return w && w->isVisible() ? w : nullptr;
    }

    static QStringList rivit(const QStringList &kentat) { return rivipuskurinRivit(kentat); }

    // The numbers of the demo company's stored invoices, in number order.
    QStringList tallennetut() const
    {
        QStringList t;
        auto db = platform::dao::Database::open(root + QStringLiteral("/esimerkki/esimerkki.qas"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero)"),
                                   platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }

    std::optional<QmvAloitus::Ajolukko> lukko;
};
