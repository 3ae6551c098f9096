/*
 * Fills a combo box with printer names from one of three sources, tries out the chosen printer and
 * hands the result on through the process-wide current printer and gPeruttu. The constructor wires
 * the signals and runs Form_Load, which restores the saved control values, fills the list and
 * picks the default printer's entry. A pick runs lst_Click, which switches the current printer for
 * a short probe and then puts the earlier one back. The choice takes effect in cmdOK_Click. While
 * the list is being filled, m_taytetaan keeps its signals from starting probes.
 */
#include "report_engine/frmTulostin.h"
#include "ui_frmTulostin.h"

#include "foundation/notepad_opener.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using namespace platform::forms;
using VareZevYht2::Paikka;
using VareZevYht2::trap;

namespace {

// Serves both as the dialog's object name and as the module name in the error reports.
const QString kModuuli = QStringLiteral("frmTulostin");
// A plain text row among the printer names. Picking it changes nothing, since valitseTulostin
// looks the text up among the real printers first.
const QString kEiTulostimia = QStringLiteral("[No printers available]");

// Tells a printer that cannot be used from other failures: the handlers answer the first with a
// warning box, the others with a rethrow or a fallback to one copy.
bool onPrinterError(const platform::VbError &e) { return e.number() == printer::err::PrinterError; }

// Makes the printer whose device name is exactly the entry current; false when no printer of the
// list has that name (nothing changes then).
bool valitseTulostin(const QString &laitenimi)
{
    // The lookup keeps a text that is no printer, such as a line of the restriction file, from
    // reaching selectPrinter.
    if (!printer::printerNames().contains(laitenimi))
        return false;
    printer::selectPrinter(laitenimi);
    return true;
}

// Makes the printer of that name current again (an empty name: no printer).
void palautaTulostin(const QString &laitenimi, int kopiot)
{
    try {
        if (laitenimi.isEmpty())
            printer::setCurrent(nullptr);
        else if (printer::current().deviceName() != laitenimi)
            printer::selectPrinter(laitenimi);
        // Comes after the switch, so that the copy count lands on the printer just restored. A
        // count of zero or less is not set.
        if (kopiot > 0)
            printer::current().setCopies(kopiot);
    } catch (const platform::VbError &) {
        // The printer that was current has gone: the probed one stays.
    }
}

}  // namespace

frmTulostin::frmTulostin(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmTulostin>())
{
    ui->setupUi(this);
    setObjectName(kModuuli);
    Label1 = ui->Label1;
    lst = ui->lst;
    lblKpl = ui->lblKpl;
    txtKpl = ui->txtKpl;
    lblVainYksiKopio = ui->lblVainYksiKopio;
    lblRajattu = ui->lblRajattu;
    chkPiilotaRedirectPrinters = ui->chkPiilotaRedirectPrinters;
    cmdOminaisuudet = ui->cmdOminaisuudet;
    cmdTulostimienNimetLeikeP = ui->cmdTulostimienNimetLeikeP;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    // The signal comes from changes made in code as well as from the user's, so clearing and
    // refilling the list would start a probe without the m_taytetaan test.
    connect(lst, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_taytetaan)
            lst_Click();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    connect(chkPiilotaRedirectPrinters, &QCheckBox::clicked, this, [this] { chkPiilotaRedirectPrinters_Click(); });
    connect(cmdOminaisuudet, &QPushButton::clicked, this, [this] { cmdOminaisuudet_Click(); });
    connect(cmdTulostimienNimetLeikeP, &QPushButton::clicked, this, [this] { cmdTulostimienNimetLeikeP_Click(); });
    // A QLabel has no clicked signal; its mouse events are caught in eventFilter instead.
    lblRajattu->installEventFilter(this);

    // Must stay last: it uses the control pointers set above, and its first selection may reach
    // lst_Click through the connection made above.
    Form_Load();
}

// Defined here because the unique_ptr needs the complete Ui class, which the header only declares.
frmTulostin::~frmTulostin() = default;

// Turns a mouse release on lblRajattu, whichever the button, into lblRajattu_Click and ends the
// event there. Other events go on to the base class.
bool frmTulostin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblRajattu && event->type() == QEvent::MouseButtonRelease) {
        lblRajattu_Click();
        return true;
    }
    return HiddenDialog::eventFilter(watched, event);
}

// Chooses the source of the list in this order: the "API" setting, then the restriction file if it
// exists, and otherwise all installed printers. The check box for redirected printers belongs to
// the last source alone, so the other two hide it.
void frmTulostin::Form_Load()
{
    trap({5503, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        lblVainYksiKopio->hide();
        // The numbers are added before the saved values are read, so that a saved copy count finds
        // its entry in the list.
        for (int n = 1; n <= 100; ++n)
            txtKpl->addItem(QString::number(n));
        VareZevYht2::se_LueLomakkeenArvot(VareZevYht2::fe_TulostinPolku(), this);
        // An empty saved count, or one below 1, falls back to the first entry, which is 1.
        if (txtKpl->currentText().isEmpty() || VareZevYht2::fe_yleisval(txtKpl->currentText()) < 1)
            txtKpl->setCurrentIndex(0);

        m_taytetaan = true;
        lst->clear();
        const QString kysytulo = VareZevYht2::fe_KysytuloPolku();
        const QString rajaus = VareZevYht2::fe_TulostimetPolku();
        if (VareZevYht2::fe_LueAsetus(kysytulo, QString(), QStringLiteral("chkHaeTulostimetAPIlla")) == QStringLiteral("1")) {
            for (const QString &nimi : VareZevYht2::fe_AsennetutTulostimet()) {
                if (!nimi.trimmed().isEmpty())
                    lst->addItem(nimi.trimmed());
            }
            if (lst->count() == 0)
                lst->addItem(kEiTulostimia);
            lblRajattu->hide();
            chkPiilotaRedirectPrinters->hide();
        } else if (VareZevYht2::fe_OnkoTiedosto(rajaus)) {
            lblRajattu->setText(QStringLiteral("(valittavissa olevat tulostimet rajattu, ks ") + rajaus + u')');
            lblRajattu->show();
            const QStringList asennetut = VareZevYht2::fe_AsennetutTulostimet();
            bool pika = false;
            for (const QString &rivi : platform::text::readLines(rajaus)) {
                if (rivi.trimmed().isEmpty())
                    continue;
                // A line "pika" in any letter case, met while the list is still empty, turns off
                // the check against the installed printers. With only "Toimisto" installed, the
                // lines "Pika", "Toimisto", "Varasto" list both names; without the first line only
                // "Toimisto" is listed.
                if (lst->count() == 0 && !pika && rivi.trimmed().toLower() == QStringLiteral("pika")) {
                    pika = true;
                    continue;
                }
                if (pika) {
                    lst->addItem(rivi);
                    continue;
                }
                // The line must equal an installed name exactly, letter case and outer blanks
                // included. The entries follow the order of the file, not that of the installed
                // printers.
                for (const QString &nimi : asennetut) {
                    if (nimi == rivi)
                        lst->addItem(rivi);
                }
            }
            chkPiilotaRedirectPrinters->hide();
        } else {
            lblRajattu->hide();
            taytaKaikillaTulostimilla();
        }
        // Lowered before the selection below, which is meant to probe the printer.
        m_taytetaan = false;
        valitseNykyinenTulostin();
        setMousePointer(vbDefault);
    });
    // Repeated outside the trapped block, since an error there skips the reset inside; with the
    // flag left up, picking an entry would no longer probe anything.
    m_taytetaan = false;
}

// Appends to the list, so the caller clears it first and holds m_taytetaan up meanwhile. The check
// box is shown when a redirected printer exists, even if that printer is being left out; otherwise
// the user could not bring it back.
void frmTulostin::taytaKaikillaTulostimilla()
{
    bool uudelleenohjattuja = false;
    for (const QString &nimi : VareZevYht2::fe_AsennetutTulostimet()) {
        const bool uudelleenohjattu = VareZevYht2::fe_OnUudelleenohjattu(nimi);
        uudelleenohjattuja = uudelleenohjattuja || uudelleenohjattu;
        if (!uudelleenohjattu || !chkPiilotaRedirectPrinters->isChecked())
            lst->addItem(nimi);
    }
    chkPiilotaRedirectPrinters->setVisible(uudelleenohjattuja);
}

int frmTulostin::tulostimenRivi(const QString &laitenimi) const
{
    int rivi = -1;
    for (int i = 0; i < lst->count(); ++i) {
        if (lst->itemText(i) == laitenimi)
            rivi = i;
    }
    return rivi;
}

// A row outside the list is ignored, so callers may pass the -1 of tulostimenRivi straight on.
void frmTulostin::valitse(int rivi)
{
    if (rivi < 0 || rivi >= lst->count())
        return;
    // Adding to an empty combo box normally makes its first entry current while the signal is held
    // back, and setting the same index again emits nothing. The probe is therefore called directly
    // in that case.
    if (lst->currentIndex() == rivi)
        lst_Click();  // selecting the entry already shown probes it as well
    else
        lst->setCurrentIndex(rivi);
}

// The system's default printer becomes current and its entry is chosen (the first entry when the
// list does not name it). Errors here are passed over.
void frmTulostin::valitseNykyinenTulostin()
{
    VareZevYht2::ignoreErrors([&] {
        printer::selectDefaultPrinter();
        const int rivi = tulostimenRivi(printer::current().deviceName());
        valitse(rivi >= 0 ? rivi : (lst->count() > 0 ? 0 : -1));
    });
}

// Probes the entry by making its printer current and asking it for 2 copies, then shows or hides
// the copy controls by the outcome. A printer error gives the warning and ends the probe.
void frmTulostin::lst_Click()
{
    trap({230420, kModuuli, QStringLiteral("lst_Click")}, {}, [&] {
        const QString valinta = lst->currentText();
        if (lst->currentIndex() < 0)
            return;
        // Read before the switch, because palautaTulostin needs the name and the copy count as
        // they were.
        const QString aiempi = printer::current().deviceName();
        const int aiemmatKopiot = printer::current().copies();
        const auto varoitus = [&] {
            setMousePointer(vbDefault);
            MsgBox(QStringLiteral("Tulostinta '") + valinta + QStringLiteral("' (index: ")
                       + QString::number(lst->currentIndex()) + QStringLiteral(") ei löydy tai sille ei voi tulostaa.")
                       + QStringLiteral("\r\nValitse toinen tulostin"),
                   vbExclamation, QStringLiteral("TULOSTIN EI KÄYTETTÄVISSÄ (lst_Click.1.2)"));
        };
        try {
            // A text that names no printer ends the probe here, with the copy controls as they
            // were.
            if (!valitseTulostin(valinta))
                return;
        } catch (const platform::VbError &e) {
            if (!onPrinterError(e))
                throw;
            varoitus();
            return;
        }
        lblKpl->show();
        txtKpl->show();
        lblVainYksiKopio->hide();
        try {
            // Two is the smallest count that shows whether the printer takes several copies. An
            // error other than a printer error is read as "one copy only": the count goes back to
            // 1 and the copy box gives way to the label.
            printer::current().setCopies(2);
        } catch (const platform::VbError &e) {
            if (onPrinterError(e)) {
                varoitus();
                return;
            }
            printer::current().setCopies(1);
            lblVainYksiKopio->show();
            lblKpl->hide();
            txtKpl->hide();
        }
        palautaTulostin(aiempi, aiemmatKopiot);
    });
}

// Closes the dialog only when the printer has taken the settings; after a warning it returns
// before ok(), so that the user can pick another printer.
void frmTulostin::cmdOK_Click()
{
    trap({5501, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        VareZevYht2::se_TallennaLomakkeenArvot(VareZevYht2::fe_TulostinPolku(), this);
        VareZevYht2::gPeruttu = false;
        const auto varoitus = [&](const QString &kohta) {
            setMousePointer(vbDefault);
            MsgBox(QStringLiteral("Tulostinta ei löydy tai sille ei voi tulostaa.\r\nValitse toinen tulostin"),
                   vbExclamation, QStringLiteral("TULOSTIN EI KÄYTETTÄVISSÄ (") + kohta + u')');
        };
        try {
            valitseTulostin(lst->currentText());
        } catch (const platform::VbError &e) {
            if (!onPrinterError(e))
                throw;
            varoitus(QStringLiteral("click.2"));
            return;
        }
        // The cast drops decimals before the check: 2.7 gives 2 copies, while 0.5 becomes 0 and is
        // raised to 1.
        int kopiot = static_cast<int>(VareZevYht2::fe_yleisval(txtKpl->currentText()));
        if (kopiot <= 0)
            kopiot = 1;
        try {
            printer::current().setCopies(kopiot);
        } catch (const platform::VbError &e) {
            if (onPrinterError(e)) {
                varoitus(QStringLiteral("click.1"));
                return;
            }
            // A printer that refuses the count for another reason than a printer error still
            // prints, with one copy.
            printer::current().setCopies(1);
        }
        ok();
    });
}

void frmTulostin::cmdPeruuta_Click()
{
    trap({5502, kModuuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        // Set before the dialog closes, so that the flag is in place when the caller goes on.
        VareZevYht2::gPeruttu = true;
        cancel();
    });
}

void frmTulostin::reject() { cmdPeruuta_Click(); }

void frmTulostin::chkPiilotaRedirectPrinters_Click()
{
    trap({230421, kModuuli, QStringLiteral("chkPiilotaRedirectPrinters_Click")}, {}, [&] {
        m_taytetaan = true;
        lst->clear();
        taytaKaikillaTulostimilla();
        m_taytetaan = false;
        // The first entry is the fallback. A completed probe puts the earlier printer back, so the
        // next line still asks for that printer's name; if the new list lacks it, valitse ignores
        // the -1 and the first entry stays.
        valitse(0);
        valitse(tulostimenRivi(printer::current().deviceName()));
    });
    // Needed for the case where an error cut the refill short.
    m_taytetaan = false;
}

// Opens the printer setup for the chosen printer. Afterwards the default printer is current again
// and its entry is chosen, whichever printer the setup was opened for.
void frmTulostin::cmdOminaisuudet_Click()
{
    trap({230422, kModuuli, QStringLiteral("cmdOminaisuudet_Click")}, {}, [&] {
        valitseTulostin(lst->currentText());
        CommonDialog1->Flags = cdlPDPrintSetup;
        CommonDialog1->PrinterName = printer::current().deviceName();
        CommonDialog1->CancelError = false;
        CommonDialog1->ShowPrinter();
        valitseNykyinenTulostin();
    });
}

// Copies the names to the clipboard and offers to write them to the restriction file when there is
// none. An existing file is not overwritten, only opened. Once written, the file limits the list
// from the next Form_Load on, unless the "API" setting is in force.
void frmTulostin::cmdTulostimienNimetLeikeP_Click()
{
    trap({230423, kModuuli, QStringLiteral("cmdTulostimienNimetLeikeP_Click")}, {}, [&] {
        const QString lista = VareZevYht2::fe_TulostinlistaTekstina(chkPiilotaRedirectPrinters->isChecked());
        QClipboard *leikepoyta = QApplication::clipboard();
        leikepoyta->clear();
        leikepoyta->setText(lista);
        MsgBox(QStringLiteral("Tulostinlista kopioitu leikepöydälle"), vbOKOnly,
               QStringLiteral("LEIKEPÖYDÄLLÄ ON KAIKKIEN TULOSTIMIEN NIMET!"));
        const QString polku = VareZevYht2::fe_TulostimetPolku();
        if (!VareZevYht2::fe_OnkoTiedosto(polku)) {
            if (MsgBox(QStringLiteral("Kirjoitetaanko tulostinlista tiedostoon ") + polku + u'?', vbYesNo + vbExclamation,
                       QStringLiteral("LUODAAN LISTA VALINTALISTALLA NÄYTETTÄVISTÄ TULOSTIMISTA"))
                != vbYes)
                return;
            platform::text::writeText(polku, lista);
            MsgBox(QStringLiteral("Poista muistiosta ne tulostimet, joiden et halua näkyvän valintalistalla ja tallenna tiedosto"),
                   vbOKOnly, QStringLiteral("JÄTÄ LISTALLE HALUTUT TULOSTIMET"));
        }
        // Reached with a file that was there before or was just written; answering no has already
        // returned.
        VareZevVemu::se_AvaaMuistioon(polku);
    });
}

void frmTulostin::lblRajattu_Click()
{
    trap({230424, kModuuli, QStringLiteral("lblRajattu_Click")}, {}, [&] {
        const QString polku = VareZevYht2::fe_TulostimetPolku();
        if (!VareZevYht2::fe_OnkoTiedosto(polku))
            return;
        if (MsgBox(QStringLiteral("Poistetaanko tulostimien rajaustiedosto ") + polku + QStringLiteral(" ?"),
                   vbYesNo + vbExclamation, QStringLiteral("POISTETAANKO RAJAUKSET"))
            != vbYes)
            return;
        // QFile::remove reports failure by its return value, so it is turned into an error here
        // for trap to handle. The open dialog keeps its list; the removal shows at the next
        // Form_Load.
        if (!QFile::remove(polku))
            throw platform::VbError(75, QStringLiteral("Path/File access error"));
        MsgBox(QStringLiteral("Poistettu. Seuraavalla tulostuskerralla näyttää kaikki tulostimet"), vbOKOnly,
               QStringLiteral("POISTETTU ") + polku);
    });
}
