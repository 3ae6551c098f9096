// The company list's database checks and file tools of the "&Korjaa" menu, and its small tools:
// the screen font of the grids and starting another program.
#include "app/start/frmYritykset.h"

#include "app/maintenance/database_checks.h"
#include "app/maintenance/frmPoistaAlaviiva1.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/notepad_opener.h"
#include "foundation/numbers_money.h"
#include "foundation/screen_appearance.h"
#include "foundation/shell_routines.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "report_engine/print_start.h"

#include <QAction>
#include <QFile>

namespace {

const QString kTyokalujenModuuli = QStringLiteral("frmYritykset");
// One description and one pattern, split by the bar. The two date checks pass it in place of the
// default filter of kysyLaskutustietokanta, so their dialog offers files ending in .qas.
const QString kLaskutustietokannatIlmanLoppua = QStringLiteral("Laskutustietokannat (*.qas)|*.qas");

// The screen font's one-value files of the data root and what a missing one means.
struct Kuvaruudunfontti {
    // These starting values are what stays in force when the matching file gives no usable value.
    QString nimi = QStringLiteral("MS Sans Serif");
    double koko = 8;
    bool lihavoitu = false;
    bool kursivoitu = false;
};

// The name is appended without a separator, so gJuurenPolku has to end in a slash, as Main stores
// it. While the global is still empty the program folder stands in for it, with the slash added
// here.
QString juurenTiedosto(const char *nimi)
{
    QString juuri = VareZevYht2::gJuurenPolku;
    if (juuri.isEmpty())
        juuri = VareZevYht2::fe_apppath() + u'/';
    return juuri + QString::fromLatin1(nimi);
}

// Trimming matters to the callers: the bold and italic values are compared with an exact word, and
// a name of blanks has to count as missing.
QString fontinYksiArvo(const char *nimi)
{
    return VareZevYht2::fe_LueRivi(juurenTiedosto(nimi)).trimmed();
}

// Starts from the defaults and lets each file override its own field only when it holds something
// usable, so one missing file does not disturb the other three values.
Kuvaruudunfontti lueKuvaruudunfontti()
{
    Kuvaruudunfontti f;
    if (const QString nimi = fontinYksiArvo("fontname.oma"); !nimi.isEmpty())
        f.nimi = nimi;
    // A result of zero or below is dropped and the size stays 8; "10,5" is the form
    // kirjoitaKuvaruudunfontti leaves in this file.
    if (const double koko = VareZevYht2::fe_yleisval(fontinYksiArvo("fontsize.oma")); koko > 0)
        f.koko = koko;
    // Only the exact word "True" switches bold or italic on. An empty file, "true" or "1" all give
    // false, so the writer has to keep to the words of totuus.
    f.lihavoitu = fontinYksiArvo("fontbold.oma") == QLatin1String("True");
    f.kursivoitu = fontinYksiArvo("fontital.oma") == QLatin1String("True");
    return f;
}

QString totuus(bool arvo)
{
    return arvo ? QStringLiteral("True") : QStringLiteral("False");
}

void kirjoitaKuvaruudunfontti(const Kuvaruudunfontti &f)
{
    // Sizes as the Finnish workstation writes them: "8", "10,5".
    VareZevYht2::se_KirjoitaTiedosto(juurenTiedosto("fontname.oma"), f.nimi);
    // QString::number writes a decimal point whatever the locale, hence the replacement: 10.5
    // becomes "10.5" and then "10,5", while 8 has no point and stays "8".
    VareZevYht2::se_KirjoitaTiedosto(juurenTiedosto("fontsize.oma"), QString::number(f.koko).replace(u'.', u','));
    VareZevYht2::se_KirjoitaTiedosto(juurenTiedosto("fontbold.oma"), totuus(f.lihavoitu));
    VareZevYht2::se_KirjoitaTiedosto(juurenTiedosto("fontital.oma"), totuus(f.kursivoitu));
}

}  // namespace

// Run this once per window: a second run would connect the actions again and each choice would
// then carry out its command twice. The window is the context object of the connections, so they
// end with it.
void frmYritykset::kytkeTyokalut()
{
    connect(mnuEtsiPaivamaaraVirhe, &QAction::triggered, this, [this] { listaaPaivamaaravirheet(false); });
    connect(mnuEtsiVirheellinenSuorituspaiva, &QAction::triggered, this, [this] { listaaPaivamaaravirheet(true); });
    connect(mnuVertaa, &QAction::triggered, this, &frmYritykset::mnuVertaa_Click);
    connect(mnuPoistaTriviDB, &QAction::triggered, this, &frmYritykset::mnuPoistaTriviDB_Click);
    // The dialog is a local of the handler, so it is built afresh at each choice and destroyed
    // once showModal has returned.
    connect(mnuPoistaAlaviiva1, &QAction::triggered, this, [this] {
        frmPoistaAlaviiva1 dialogi(this);
        platform::forms::showModal(dialogi);
    });
    connect(mnuMaaritaTaulukoidenFontti, &QAction::triggered, this, &frmYritykset::mnuMaaritaTaulukoidenFontti_Click);
    connect(mnuTutkiShell, &QAction::triggered, this, &frmYritykset::mnuTutkiShell_Click);
}

// Both date searches share this body. The flag picks the routine name given to trap, the dialog
// title, the check and the log file, so a change to one of these has to be made for both values of
// the flag.
void frmYritykset::listaaPaivamaaravirheet(bool suorituspaivat)
{
    using namespace platform::forms;
    const QString rutiini = suorituspaivat ? QStringLiteral("mnuEtsiVirheellinenSuorituspaiva_Click")
                                           : QStringLiteral("mnuEtsiPaivamaaraVirhe_Click");
    VareZevYht2::trap({29, kTyokalujenModuuli, rutiini}, {}, [&] {
        const QString polku = kysyLaskutustietokanta(suorituspaivat
                                                         ? QStringLiteral("Etsi virheellinen suorituspäivä reskontrasta")
                                                         : QStringLiteral("Etsi virheellinen päivämäärä laskuotsikoista"),
                                                     kLaskutustietokannatIlmanLoppua);
        if (polku.isEmpty())
            return;
        // No value and an empty list mean different things: without a value the command ends
        // silently, while an empty list is still written to the log and opened.
        std::optional<QStringList> rivit;
        QString avausvirhe;
        // Only the error for a file that is not a database is handled here; any other goes on to
        // trap. The message is kept and shown after the block, when the hourglass object has
        // already been destroyed.
        try {
            HourGlass odota;
            rivit = suorituspaivat ? tietokantatarkistus::suorituspaivavirheet(polku)
                                   : tietokantatarkistus::otsikoidenPaivamaaravirheet(polku);
        } catch (const platform::VbError &e) {
            if (e.number() != platform::err::NotADatabase)
                throw;
            avausvirhe = e.description();
        }
        if (!avausvirhe.isEmpty()) {
            MsgBox(tietokantatarkistus::avausvirhe(avausvirhe), vbExclamation, tietokantatarkistus::avausvirheenOtsikko());
            return;
        }
        // An empty table: nothing to list, no file.
        if (!rivit)
            return;
        const QString loki = suorituspaivat ? tietokantatarkistus::suorituspaivalokinPolku()
                                            : tietokantatarkistus::paivamaaralokinPolku();
        tietokantatarkistus::kirjoitaLoki(loki, *rivit);
        VareZevVemu::se_AvaaMuistioon(loki);
    });
}

// Asks for the database with the default filter, collects what is missing from the ledger and
// prints it; unlike the date searches it writes no log file.
void frmYritykset::mnuVertaa_Click()
{
    VareZevYht2::trap({29, kTyokalujenModuuli, QStringLiteral("mnuVertaa_Click")}, {}, [&] {
        const QString polku = kysyLaskutustietokanta(QStringLiteral("Vertaa reskontra ja laskurivit"));
        if (polku.isEmpty())
            return;
        std::optional<QStringList> puuttuvat;
        {
            platform::forms::HourGlass odota;
            puuttuvat = tietokantatarkistus::puuttuvatReskontrasta(polku);
        }
        // The order of the test matters: when the check gives no value, fe_AloitaTulostus is not
        // called at all. When that call answers false, the collected list is dropped unprinted.
        if (!puuttuvat || !VareZevYht2::fe_AloitaTulostus())
            return;
        tietokantatarkistus::tulostaPuuttuvat(*puuttuvat);
    });
}

void frmYritykset::mnuPoistaTriviDB_Click()
{
    using namespace platform::forms;
    VareZevYht2::trap({0, kTyokalujenModuuli, QStringLiteral("mnuPoistaTriviDB_Click")}, {}, [&] {
        // The row buffer of this running copy, in its private temporary folder.
        const QString kansio = VareZevYhteinen::fe_TempHakemisto();
        const QString nimi = kansio + QStringLiteral("trividb.tmp");
        if (!VareZevYht2::fe_OnkoTiedosto(nimi)) {
            MsgBox(QStringLiteral("Tiedostoa ") + nimi + QStringLiteral(" ei ollut levyllä"), vbInformation,
                   QStringLiteral("Poisto ei tarpeen"));
            return;
        }
        if (MsgBox(QStringLiteral("Poistetaanko tiedosto ") + nimi, vbQuestion + vbYesNo) != vbYes)
            return;
        // The path as foundPath gives it goes to the removal and the error text, while the
        // questions and notices keep showing the composed name.
        const QString loydetty = VareZevYht2::foundPath(nimi);
        // QFile::remove reports failure by its return value and does not throw, so the failure is
        // turned into a VbError here to reach trap and to keep the success message from showing.
        if (!QFile::remove(loydetty))
            throw platform::VbError(platform::err::PermissionDenied,
                                    QStringLiteral("Tiedostoa '%1' ei voitu poistaa.").arg(loydetty));
        MsgBox(QStringLiteral("Poistettu ") + nimi, vbInformation, QStringLiteral("Poisto onnistui"));
    });
}

// Reads the four font files as presets, lets the user change them in the font dialog, writes all
// four back and then has the grids of this window restyled.
void frmYritykset::mnuMaaritaTaulukoidenFontti_Click()
{
    VareZevYht2::trap({9151, kTyokalujenModuuli, QStringLiteral("menuMaaritaFontti")}, {}, [&] {
        const Kuvaruudunfontti esiasetus = lueKuvaruudunfontti();
        CommonDialog1->Flags = platform::forms::cdlCFScreenFonts;
        // With this off, cancelling makes ShowFont return false instead of raising an error, and
        // the code below relies on that.
        CommonDialog1->CancelError = false;
        CommonDialog1->FontName = esiasetus.nimi;
        CommonDialog1->FontSize = esiasetus.koko;
        CommonDialog1->FontBold = esiasetus.lihavoitu;
        CommonDialog1->FontItalic = esiasetus.kursivoitu;
        // Starting as a copy of the presets gives the write below a complete set even after a
        // cancel. Files that were missing are then created with the defaults, for example "8" as
        // the size.
        Kuvaruudunfontti valittu = esiasetus;
        if (CommonDialog1->ShowFont()) {
            valittu.nimi = CommonDialog1->FontName;
            valittu.koko = CommonDialog1->FontSize;
            valittu.lihavoitu = CommonDialog1->FontBold;
            valittu.kursivoitu = CommonDialog1->FontItalic;
        }
        // Cancelled: the presets are written back as they were read.
        kirjoitaKuvaruudunfontti(valittu);
        platform::forms::DoEvents();
        QmvGlobaalit::AsetaGridinVaritJaFontit(this);
    });
}

// A cancelled or blank answer ends the command. Trimming serves only that test; the text is passed
// on as it was typed.
void frmYritykset::mnuTutkiShell_Click()
{
    VareZevYht2::trap({0, kTyokalujenModuuli, QStringLiteral("mnuTutkiShell_Click")}, {}, [&] {
        const QString vastaus = platform::forms::InputBox(QStringLiteral("Anna käynnistettävän Windows-ohjelman nimi"));
        if (vastaus.trimmed().isEmpty())
            return;
        // One program (found on the path) or one file or folder for the desktop, never a command line.
        VareZevYhteinen::fe_AvaaShell(vastaus, QString());
    });
}
