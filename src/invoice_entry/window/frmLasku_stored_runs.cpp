// The runs of the entry window over stored invoices: three transfer forms a sheet, the e-mail run
// and the batch print.
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/screen/entry_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "foundation/dates.h"
#include "invoice_print/customer_condition.h"
#include "invoice_print/customer_rules.h"
#include "invoice_print/email_run.h"
#include "invoice_print/frmEraAjo.h"
#include "invoice_print/print_globals.h"
#include "invoice_print/stored_invoice_run.h"
#include "invoice_print/three_forms.h"
#include "letters/frmMeilaaBlat.h"
#include "letters/frmMeilaaLaskut.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "report_engine/print_start.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QListWidget>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace forms = platform::forms;

namespace {

// Runs through ranges of stored invoices in three ways: PDF files for e-mailing, three transfer
// forms to a sheet, and a batch reprint. Each command settles unsaved changes, asks its dialog,
// and then gives KayTallennetutLaskut a Laskuajo whose callbacks choose and print the invoices.
// The choice of printer, the form type and the batch state travel in global flags that the
// printing code shares. For that reason each command holds a local object whose destructor puts
// the flags back, whether the run ends, is cancelled or throws.
const QString kModuuli = QStringLiteral("frmLasku");

// The three-form run's flags back to rest on every way out.
struct KolmenLomakkeenLiput {
    // Runs when the local object goes out of scope, by return or by exception. It must be a named
    // variable, as a temporary would reset the flags at once. gLsLomakepaikka is not among them;
    // the command sets it to 0 itself at the start.
    ~KolmenLomakkeenLiput()
    {
        LsTulosta::gSuoraveloitusEnnakkoilmoitus = false;
        LsTulosta::gSuoramaksuLomake = false;
        LsTulosta::gSuoramaksuPeruutus = false;
        forms::setMousePointer(forms::vbDefault);
    }
};

// Whether the three-form run and the batch print print the invoice of this customer, and in which
// form (sets gSuoramaksuLomake or gSuoramaksuPeruutus). The pre-2013 style prints every invoice,
// and so does a customer missing from the register.
bool maksutavanSaanto(const frmEraAjo &d, LsTulosta::Asiakasrekisteri &rekisteri, const QString &asno)
{
    // Cleared before the first return, so that one customer's form does not carry over to the next
    // invoice.
    LsTulosta::gSuoramaksuLomake = false;
    LsTulosta::gSuoramaksuPeruutus = false;
    if (d.optTyyliSv->isChecked())
        return true;
    const auto asiakas = rekisteri.hae(asno);
    if (!asiakas)
        return true;
    const QString &tapa = asiakas->eLaskuVaiSuoramaksu;
    // With the value suoramaksu, optSmEi leaves the invoice out, while optSmSuora and
    // optSmPeruutus print it and set one form flag each. The value e-lasku needs
    // chkElaskulaisille, and an empty value needs chkMuille. Any other value falls through and is
    // printed with both flags false.
    const bool suoramaksu = tapa == QLatin1String("suoramaksu");
    if (suoramaksu && d.optSmEi->isChecked())
        return false;
    if (tapa == QLatin1String("e-lasku") && !d.chkElaskulaisille->isChecked())
        return false;
    if (tapa.isEmpty() && !d.chkMuille->isChecked())
        return false;
    if (suoramaksu && d.optSmSuora->isChecked())
        LsTulosta::gSuoramaksuLomake = true;
    else if (suoramaksu && d.optSmPeruutus->isChecked())
        LsTulosta::gSuoramaksuPeruutus = true;
    return true;
}

// The batch print's flags back to rest on every way out, an error's included, so that the next
// ordinary print is not taken for a batch.
struct EraAjonLiput {
    // The command creates this object before its dialog, so a cancelled dialog resets the flags as
    // well.
    ~EraAjonLiput()
    {
        VareZevYht2::gEraAjoJatkuu = false;
        LsTulosta::gYhtenaTyona = false;
        LsTulosta::gTulostinValittu = false;
        LsTulosta::gVaihtoSallittu = false;
        LsTulosta::gSuoraveloitusEnnakkoilmoitus = false;
        LsTulosta::gSuoramaksuLomake = false;
        LsTulosta::gSuoramaksuPeruutus = false;
        forms::setMousePointer(forms::vbDefault);
    }
};

// The batch dialog's Finvoice frame: every invoice with "Kaikki tulostetaan"; else an invoice to a
// customer with an e-invoice address only with "Vain Finvoice-verkkolaskut tulostetaan", any other
// only with "Ei Finvoice-verkkolaskuja tulosteta".
bool verkkolaskusaanto(const frmEraAjo &d, LsTulosta::Asiakasrekisteri &rekisteri, const QString &asno)
{
    if (d.optKaikki->isChecked())
        return true;
    const auto asiakas = rekisteri.hae(asno);
    // A customer missing from the register counts as one without an e-invoice address, so the
    // invoice is printed with opteiverkkolaskut.
    if (asiakas && LsTulosta::onVerkkolaskuosoite(asiakas->koodirivi))
        return d.optVerkkolaskut->isChecked();
    return d.opteiverkkolaskut->isChecked();
}

// The e-mail run's flags and printer choice back to rest on every way out.
struct MeilauksenLiput {
    ~MeilauksenLiput()
    {
        LsTulosta::gTulostinValittu = false;
        LsTulosta::gLaskuOmanaTyona = false;
        LsTulosta::gSuoraveloitusKaikille = false;
        forms::setMousePointer(forms::vbDefault);
    }
};

// Makes the program's PDF printer current, saving into the folder without asking; the printer
// settings of other prints stay as they were.
void pdfTulostinKansioon(const QString &kansio)
{
    // The folder is in force only while selectPrinter runs, and the old settings return on both
    // paths. The new settings start from the defaults, so options from other prints do not slip
    // in.
    const printer::PdfSettings vanhat = printer::pdfSettings();
    printer::PdfSettings asetukset;
    asetukset.folder = kansio;
    printer::setPdfSettings(asetukset);
    try {
        printer::selectPrinter(printer::PdfPrinterName);
    } catch (...) {
        // Put back before the rethrow, since the line after the try block is not reached on an
        // error.
        printer::setPdfSettings(vanhat);
        throw;
    }
    printer::setPdfSettings(vanhat);
}

// Lets the windows live for three seconds (the maintenance-contract invoicing's pace).
void odotaKolmeSekuntia()
{
    // A local event loop lets the windows repaint and react while the run waits, which a plain
    // sleep would not. The length comes from gYpOdotusMs. User input is handled during the wait
    // too, so code after it must not assume that the windows are untouched.
    QEventLoop silmukka;
    QTimer::singleShot(LsTulosta::gYpOdotusMs, &silmukka, &QEventLoop::quit);
    silmukka.exec();
}

}  // namespace

// Works in four steps: ask, collect the invoices and check their file names, print each into its
// own PDF, and open the mailing window. The printing starts only after the whole range has passed
// the name check, so a clash leaves no half-finished set of files.
void frmLasku::mnuSahkopostilaskutus_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("mnuSahkopostilaskutus_Click")}, {}, [&] {
        if (!TarkistaTallennus())
            return;
        frmMeilaaLaskut::unload();
        // The question is put only when gYllapitoLaskutus is set; an answer other than Yes ends
        // the command before the dialog is shown.
        if (LsTulosta::gYllapitoLaskutus &&
            forms::MsgBox(QStringLiteral("Tarkista ensin koetuloste. Ajo odottaa jokaisen laskun kohdalla kolme "
                                         "sekuntia.\n\nJatketaanko?"),
                          forms::vbYesNo + forms::vbQuestion, QStringLiteral("Sähköpostilaskutus")) != forms::vbYes)
            return;
        // A reference, not a copy: the dialog's fields are read throughout the run, and the dialog
        // is finally handed to frmMeilaaBlat. It must stay loaded until then.
        frmMeilaaLaskut &d = frmMeilaaLaskut::kysy();
        if (QmvAloitus::gPeruutettu)
            return;
        MeilauksenLiput liput;
        LsTulosta::gLaskuOmanaTyona = true;
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();

        const QString kansio = d.liitekansio();
        // mkpath also succeeds when the folder already exists, so the error means that it really
        // could not be made.
        if (!QDir().mkpath(kansio))
            throw platform::VbError(76, QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei voitu tehdä."));
        LsTulosta::Pdfvalinnat valinnat;
        valinnat.kaikista = d.chkTulostaPdfKaikista->isChecked();
        valinnat.kaikki = d.optKaikki->isChecked();
        valinnat.eiVerkkolaskuille = d.opteiverkkolaskut->isChecked();
        valinnat.vainVerkkolaskuille = d.optVerkkolaskut->isChecked();
        valinnat.vainErapaivaOhi = d.chkVainJosLaskuKokonaanAvoin->isChecked();
        LsTulosta::Asiakasrekisteri asiakkaat;
        auto laskutus = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
        // Taken once, so that the name check and the printing judge due dates by the same day even
        // if the run passes midnight.
        const QDate tanaan = VareZevYht2::nykyhetki().date();
        const QString tunniste = d.txtYritys->text();

        // Every PDF must have a name of its own: a clash stops the run before anything is printed.
        std::vector<LsTulosta::TallennettuLasku> pdflaskut;
        // Uses the same range, order and saakoPdf test as the run below. The two must be changed
        // together, or the names checked here would not be those of the files written.
        for (const LsTulosta::TallennettuLasku &lasku :
             LsTulosta::laskutValilla(QmvAloitus::gLaskutustietokanta, d.txtEkaLsno->text(), d.txtVikaLsno->text(),
                                      LsTulosta::Numerojarjestys::Teksti))
            if (LsTulosta::saakoPdf(valinnat, asiakkaat, laskutus, lasku, tanaan))
                pdflaskut.push_back(lasku);
        // samatLiitenimet returns the message to show, and an empty text means that the names
        // differ. The printer has not been switched yet at this point.
        if (const QString samat = LsTulosta::samatLiitenimet(pdflaskut, tunniste); !samat.isEmpty()) {
            laskutus.Close();
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(samat, forms::vbExclamation, QStringLiteral("Sähköpostilaskutus"));
            return;
        }
        pdfTulostinKansioon(kansio);

        // Kept outside the callbacks because kasittele sets it and viimeistele prints with it
        // again, using the name of the invoice handled last.
        QString nimi;
        LsTulosta::Laskuajo ajo;
        ajo.eka = d.txtEkaLsno->text();
        ajo.vika = d.txtVikaLsno->text();
        ajo.jarjestys = LsTulosta::Numerojarjestys::Teksti;
        ajo.otetaanko = [&](const LsTulosta::TallennettuLasku &lasku) {
            return LsTulosta::saakoPdf(valinnat, asiakkaat, laskutus, lasku, tanaan);
        };
        ajo.kasittele = [&](const LsTulosta::TallennettuLasku &lasku) {
            nimi = LsTulosta::LiitteenNimi2(tunniste, lasku.numero, lasku.laskutusnimi);
            // The old file goes before the new print, so that a PDF from an earlier run is not
            // left under this name if the printing fails.
            LsTulosta::poistaVanhaPdf(kansio, nimi);
            forms::DoEvents();
            if (LsTulosta::gYllapitoLaskutus)
                odotaKolmeSekuntia();
            TulostaLasku(true, std::nullopt, nimi);
            forms::DoEvents();
            // Set after the first print, so later invoices find the printer already chosen.
            LsTulosta::gTulostinValittu = true;
        };
        ajo.viimeistele = [&] { TulostaLasku(true, std::nullopt, nimi); };
        LsTulosta::KayTallennetutLaskut(ajo);
        laskutus.Close();

        // Done by hand although the destructor does it too: the destructor runs only after
        // frmMeilaaBlat::nayta has returned, and the mailing window should not open with an
        // hourglass.
        LsTulosta::gTulostinValittu = false;
        forms::setMousePointer(forms::vbDefault);
        forms::DoEvents();
        frmMeilaaBlat::nayta(d, this);
    });
}

void frmLasku::mnuTiedostoTulosta3ps_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("mnuTiedostoTulosta3ps_Click")}, {}, [&] {
        if (!TarkistaTallennus())
            return;
        KolmenLomakkeenLiput liput;
        // Zero means that no form has been placed yet; the first invoice raises it to 1.
        LsTulosta::gLsLomakepaikka = 0;
        frmEraAjo &d = frmEraAjo::kysy(frmEraAjo::Ajo::KolmeArkille);
        if (QmvAloitus::gPeruutettu)
            return;
        const QString otsikko = QStringLiteral("Kolme tilisiirtoa arkille");
        // No is the default button here, while the next question has Yes as its default.
        LsTulosta::gLsTulostaLisanimi =
            forms::MsgBox(QStringLiteral("Tulostetaanko myös lisänimi?"),
                          forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, otsikko) == forms::vbYes;
        LsTulosta::gViestiinErittely =
            forms::MsgBox(QStringLiteral("Tulostetaanko viesti-kenttään laskunnumero-otsikko ja alv-erittely?"),
                          forms::vbYesNo + forms::vbQuestion, otsikko) == forms::vbYes;
        if (!VareZevYht2::fe_AloitaTulostus())
            return;
        // The forms follow the company's settings, not the last layout printed.
        LsTulosta::gPsLomakeKoodi.clear();
        forms::HourGlass kello;
        LsTulosta::Asiakasrekisteri rekisteri;
        LsTulosta::Laskuajo ajo;
        ajo.eka = d.txtEkaLsno->text();
        ajo.vika = d.txtVikaLsno->text();
        // The test does more than choose: maksutavanSaanto also sets the form flags that apply to
        // this invoice's print.
        ajo.otetaanko = [&](const LsTulosta::TallennettuLasku &lasku) {
            return maksutavanSaanto(d, rekisteri, lasku.asiakasnumero);
        };
        ajo.kasittele = [&](const LsTulosta::TallennettuLasku &) {
            // The place runs 1, 2, 3 and the page changes only when a fourth form arrives. Seven
            // invoices thus give places 1, 2, 3, then 1, 2, 3, then 1, on three sheets. Changing
            // the page before a form, not after the third, avoids a blank sheet when the count is
            // divisible by three.
            if (LsTulosta::gLsLomakepaikka == 3) {
                printer::current().newPage();
                LsTulosta::gLsLomakepaikka = 1;
            } else {
                ++LsTulosta::gLsLomakepaikka;
            }
            LaskeALVerittely();
            LsTulosta::TulostaLasku3ps(*this);
        };
        try {
            LsTulosta::KayTallennetutLaskut(ajo);
        } catch (...) {
            // What was sent to the printer stays.
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            throw;
        }
        printer::current().endDoc();
    });
}

void frmLasku::mnuTiedostoTulostaEraAjona_Click()
{
    VareZevYht2::trap({4054, kModuuli, QStringLiteral("mnuTiedostoTulostaEraAjona_Click")}, {}, [&] {
        if (!TarkistaTallennus())
            return;
        EraAjonLiput liput;
        LsTulosta::gTulostinValittu = false;
        LsTulosta::gYhtenaTyona = false;
        frmEraAjo &d = frmEraAjo::kysy(frmEraAjo::Ajo::Uudelleentulostus);
        // This dialog reports its cancel in gDialogiPeruttu; gPeruutettu is used further down for
        // the printer question.
        if (LsTulosta::gDialogiPeruttu)
            return;
        const bool yhtenaTyona = d.chkEraAjoYhtenaJobina->isChecked();
        LsTulosta::gYhtenaTyona = yhtenaTyona;
        LsTulosta::gVaihtoSallittu = true;
        forms::setMousePointer(forms::vbHourglass);

        const bool vainErapaivaOhi = d.chkEraantyneille->isChecked();
        // The overdue choice takes precedence: with it checked, the customer condition is not
        // applied even if optEhdolla is selected.
        const bool ehdolla = !vainErapaivaOhi && d.optEhdolla->isChecked();
        const auto valittu = [](const QListWidget *lista) {
            // A list with nothing selected has no current item, and the condition then gets an
            // empty text.
            return lista->currentItem() ? lista->currentItem()->text() : QString();
        };
        const LsTulosta::Asiakasehto ehto{valittu(d.lstKentta), valittu(d.lstOperaattori), d.txtEhto->text()};
        LsTulosta::Asiakasrekisteri rekisteri;
        auto laskutus = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
        const QDate tanaan = VareZevYht2::nykyhetki().date();

        // Each invoice's job is named as its ordinary print names it; the program's title comes back.
        struct Otsikko {
            // Saved when the object is created and restored by its destructor, so the title also
            // returns after an error.
            QString vanha = printer::applicationTitle();
            ~Otsikko() { printer::setApplicationTitle(vanha); }
        } otsikko;
        // Once true, otetaanko refuses each further invoice, and the run goes to its end without
        // printing.
        bool tulostinPeruttu = false;
        LsTulosta::Laskuajo ajo;
        ajo.eka = d.txtEkaLsno->text();
        ajo.vika = d.txtVikaLsno->text();
        ajo.kuititKRajoilla = true;
        ajo.otetaanko = [&](const LsTulosta::TallennettuLasku &lasku) {
            if (tulostinPeruttu)
                return false;
            // Without the overdue choice the first half is already true, and the database is not
            // consulted.
            return !vainErapaivaOhi || LsTulosta::erapaivaOhiJaKokonaanAvoin(laskutus, lasku.tunniste, tanaan);
        };
        ajo.kasittele = [&](const LsTulosta::TallennettuLasku &) {
            forms::DoEvents();
            // Read from the window, which shows the invoice being handled; the customer rules
            // therefore sit here and not in otetaanko.
            const QString asno = txtAsno->text();
            if (ehdolla && !rekisteri.tayttaaEhdon(asno, ehto))
                return;
            // Both rules must accept the invoice. The payment rule comes first and sets the form
            // flags, which its next call clears again if the second rule refuses.
            if (!maksutavanSaanto(d, rekisteri, asno) || !verkkolaskusaanto(d, rekisteri, asno))
                return;
            forms::DoEvents();
            // The printer question comes before the first printed invoice only; its cancel ends the run.
            QmvAloitus::gPeruutettu = false;
            printer::setApplicationTitle(tulosteenOtsikko());
            TulostaLasku(true);
            // A cancel counts only until the first invoice has been printed. After that
            // gEraAjoJatkuu is true, and a later gPeruutettu does not end the run. Clearing
            // gTulostinValittu keeps the endDoc calls below from closing a job that was never
            // begun.
            if (!VareZevYht2::gEraAjoJatkuu && QmvAloitus::gPeruutettu) {
                tulostinPeruttu = true;
                LsTulosta::gTulostinValittu = false;
                return;
            }
            forms::DoEvents();
            // Set only after a print, so invoices skipped by the rules do not use up the printer
            // question.
            VareZevYht2::gEraAjoJatkuu = true;
        };
        ajo.viimeistele = [&] { TulostaLasku(true); };
        try {
            LsTulosta::KayTallennetutLaskut(ajo);
        } catch (...) {
            // What was sent to the printer stays.
            if (yhtenaTyona && LsTulosta::gTulostinValittu)
                VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            throw;
        }
        laskutus.Close();
        // With one joint job, the document is closed here once, after the last invoice. If nothing
        // was printed or the printer was cancelled, gTulostinValittu is false and there is no job
        // to end.
        if (yhtenaTyona && LsTulosta::gTulostinValittu)
            printer::current().endDoc();
    });
}
