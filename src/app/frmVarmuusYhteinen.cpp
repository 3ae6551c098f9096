/*
 * Lets the user make a backup in one of three ways: copying folders under a chosen path, starting
 * a program or opening a document, or writing to a chosen diskette or memory stick folder. The
 * destination of the copying way is kept as text in the pnlHake panels: PaivitaHakePaneelit
 * composes it and valittuKohde reads it back, so the panels must be current before a run. Both run
 * buttons go through saakoAjaa and then AjaVarmuuskopiointi, and the settings are stored after a
 * run that returned true. The checks may rewrite the path, and then the user has to click again.
 */
#include "app/frmVarmuusYhteinen.h"

#include "ui_frmVarmuusYhteinen.h"

#include "app/backup.h"
#include "foundation/session_globals.h"
#include "app/backup_media.h"
#include "app/diskette_backup.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/screen_messages.h"
#include "foundation/shell_routines.h"
#include "foundation/text_fields.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/progress.h"
#include "platform/forms/screen.h"

#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>

using namespace platform::forms;

namespace {

// Passed to trap together with the method name and a number; no two methods here use the same
// number, so a new one needs its own.
const QString kModuuli = QStringLiteral("frmVarmuusYhteinen");
using VareZevYht2::kCrLf;

}  // namespace

using VareZevYht2::trap;
using platform::forms::MsgBox;

frmVarmuusYhteinen::frmVarmuusYhteinen(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmVarmuusYhteinen>())
{
    // setupUi creates the widgets, so it must run before the pointers are copied. The copies own
    // nothing: the widgets belong to the dialog through Qt's parent chain and must not be deleted
    // separately.
    ui->setupUi(this);
    pnlMenetelma = ui->pnlMenetelma;
    optKopioimallaHakemistoon = ui->optKopioimallaHakemistoon;
    optSuorittamalla = ui->optSuorittamalla;
    optLevykkeelle = ui->optLevykkeelle;
    pnlKopioimalla = ui->pnlKopioimalla;
    txtVarmuuspuunPolku = ui->txtVarmuuspuunPolku;
    cmdSelaaVarmuuspuunPolku = ui->cmdSelaaVarmuuspuunPolku;
    cmdTarkistaHakemisto = ui->cmdTarkistaHakemisto;
    lblEsim = ui->lblEsim;
    chkAlaTarkistaHakemistopolkua = ui->chkAlaTarkistaHakemistopolkua;
    fraMita = ui->fraMita;
    optTamaYritys = ui->optTamaYritys;
    optKaikkiYritykset = ui->optKaikkiYritykset;
    optTamaTilikausi = ui->optTamaTilikausi;
    optKaikkiVelmorOhjelmat = ui->optKaikkiVelmorOhjelmat;
    fraMihin = ui->fraMihin;
    optHakeSuoraan = ui->optHakeSuoraan;
    pnlHakeSuoraan = ui->pnlHakeSuoraan;
    optHakePP = ui->optHakePP;
    pnlHakePP = ui->pnlHakePP;
    optHakeKK = ui->optHakeKK;
    pnlHakeKK = ui->pnlHakeKK;
    optHakeVVVVKKPP = ui->optHakeVVVVKKPP;
    pnlHakeVVVVKKPP = ui->pnlHakeVVVVKKPP;
    optHakeKKPP = ui->optHakeKKPP;
    pnlHakeKKPP = ui->pnlHakeKKPP;
    pnlSuorittamalla = ui->pnlSuorittamalla;
    lblOmaMenetelma = ui->lblOmaMenetelma;
    lblOhjelma = ui->lblOhjelma;
    txtOhjelma = ui->txtOhjelma;
    cmdSelaaOhjelma = ui->cmdSelaaOhjelma;
    lblArgumentit = ui->lblArgumentit;
    txtArgumentit = ui->txtArgumentit;
    cmdSelaaTiedosto = ui->cmdSelaaTiedosto;
    lblEsimerkki1 = ui->lblEsimerkki1;
    lblEsimerkki1Ohjelma = ui->lblEsimerkki1Ohjelma;
    lblEsimerkki1Argumentit = ui->lblEsimerkki1Argumentit;
    lblEsimerkki2 = ui->lblEsimerkki2;
    lblEsimerkki2Ohjelma = ui->lblEsimerkki2Ohjelma;
    lblEsimerkki3 = ui->lblEsimerkki3;
    lblEsimerkki3Argumentit = ui->lblEsimerkki3Argumentit;
    pnlLevykkeelle = ui->pnlLevykkeelle;
    lblLevykkeenKansio = ui->lblLevykkeenKansio;
    txtLevykkeenKansio = ui->txtLevykkeenKansio;
    cmdSelaaLevykkeenKansio = ui->cmdSelaaLevykkeenKansio;
    chkTallennaPalleKysymatta = ui->chkTallennaPalleKysymatta;
    lblVanhentunut = ui->lblVanhentunut;
    cmdTeeVarmuuskopio = ui->cmdTeeVarmuuskopio;
    cmdTestaa = ui->cmdTestaa;
    cmdPoistu = ui->cmdPoistu;
    cmdPoistu2 = ui->cmdPoistu2;
    cmdResurssienhallinta = ui->cmdResurssienhallinta;
    cmdAvaaResurssienhallinta = ui->cmdAvaaResurssienhallinta;
    cmdAvaaResurssienhallintaYritys = ui->cmdAvaaResurssienhallintaYritys;
    // One dialog object serves all four browse buttons and keeps its field values between uses.
    // Each handler therefore sets its own folder, file name, title, filter and flags before
    // opening it.
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    connect(cmdTeeVarmuuskopio, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdTeeVarmuuskopio_Click);
    connect(cmdTestaa, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdTestaa_Click);
    connect(cmdPoistu, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPoistu2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdTarkistaHakemisto, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdTarkistaHakemisto_Click);
    connect(cmdSelaaVarmuuspuunPolku, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdSelaaVarmuuspuunPolku_Click);
    connect(cmdSelaaOhjelma, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdSelaaOhjelma_Click);
    connect(cmdSelaaTiedosto, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdSelaaTiedosto_Click);
    connect(cmdSelaaLevykkeenKansio, &QPushButton::clicked, this, &frmVarmuusYhteinen::cmdSelaaLevykkeenKansio_Click);
    connect(cmdResurssienhallinta, &QPushButton::clicked, this,
            [] { VareZevYhteinen::se_AvaaResurssienhallinta(QDir::homePath()); });
    // The global path is read when the button is clicked, not when it is connected, so the lambda
    // captures nothing.
    connect(cmdAvaaResurssienhallinta, &QPushButton::clicked, this, [] {
        VareZevYhteinen::se_AvaaResurssienhallinta(VareZevYht2::withoutTrailingSlash(VareZevYht2::gJuurenPolku));
    });
    connect(cmdAvaaResurssienhallintaYritys, &QPushButton::clicked, this, [] {
        VareZevYhteinen::se_AvaaResurssienhallinta(VareZevYht2::withoutTrailingSlash(QmvAloitus::gTyoHakemisto));
    });
    // textChanged also fires when code calls setText, so the picker, the example label and the
    // saved settings refresh the panels without calling the method themselves.
    connect(txtVarmuuspuunPolku, &QLineEdit::textChanged, this, &frmVarmuusYhteinen::PaivitaHakePaneelit);
    // clicked reports only the user's own clicks. Code that changes these buttons with setChecked
    // has to call PaivitaHakePaneelit itself, as Form_Load does.
    for (QRadioButton *o : {optTamaYritys, optKaikkiYritykset, optTamaTilikausi, optKaikkiVelmorOhjelmat})
        connect(o, &QRadioButton::clicked, this, &frmVarmuusYhteinen::PaivitaHakePaneelit);
    // toggled, unlike clicked, also reacts to setChecked, which eventFilter uses to switch the
    // method. One switch sends a signal from both the button going off and the one going on;
    // testing paalla makes the panels change once.
    for (QRadioButton *o : {optKopioimallaHakemistoon, optSuorittamalla, optLevykkeelle})
        connect(o, &QRadioButton::toggled, this, [this](bool paalla) {
            if (paalla)
                AvaaValittu();
        });
    // The casts give the list a single element type, since a label and line edits would not deduce
    // to one.
    for (QWidget *w : {static_cast<QWidget *>(lblEsim), static_cast<QWidget *>(txtVarmuuspuunPolku),
                       static_cast<QWidget *>(txtOhjelma)})
        w->installEventFilter(this);

    // Must stay last: it uses the widget pointers and CommonDialog1's siblings set above, and
    // relies on the signals already being connected while it fills in the fields.
    Form_Load();
}

// Defined here and not inline in the header because unique_ptr needs the complete Ui class to
// delete it, and that class comes from the ui header included above.
frmVarmuusYhteinen::~frmVarmuusYhteinen() = default;

// Fills in the captions, then restores the saved choices, then repairs the ones that cannot be
// used, and finally brings the panels into line. The order matters: the repairs look at the
// restored values, and the panels are built from the repaired ones.
void frmVarmuusYhteinen::Form_Load()
{
    trap({213050, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        cmdAvaaResurssienhallinta->setText(QStringLiteral("Avaa tiedostonhallintaan ohjelmakansio ")
                                           + VareZevYht2::gJuurenPolku);
        cmdAvaaResurssienhallintaYritys->setText(QStringLiteral("Avaa tiedostonhallintaan yrityksen kansio ")
                                                 + QmvAloitus::gTyoHakemisto);
        cmdResurssienhallinta->setText(QStringLiteral("&Tiedostonhallinta ") + QDir::homePath());
        lblEsim->setText(QStringLiteral("esim. ") + VareZevYht2::oletusVarmuuspolku());
        cmdTarkistaHakemisto->setVisible(true);
        optLevykkeelle->setText(QStringLiteral("Tämä laskutusaineisto &levykkeelle tai muistitikulle, pakkaamattomana valitsemaasi kansioon"));
        optTamaTilikausi->setText(QStringLiteral("&Tämä laskutustietokanta"));
        optKaikkiVelmorOhjelmat->setVisible(false);

        // Reads the same file name that tallennaArvot writes; the two must be changed together.
        VareZevYht2::se_LueLomakkeenArvot(VareZevYht2::varmuudenTiedosto("varmuusi.oma"), this);
        // The copy of every program's data is not offered here: saved settings that chose it fall
        // back to the copy of this company.
        if (optKaikkiVelmorOhjelmat->isChecked())
            optTamaYritys->setChecked(true);
        // The default path is used only when the restored field is empty, so a path the user saved
        // earlier is kept.
        if (txtVarmuuspuunPolku->text().isEmpty())
            txtVarmuuspuunPolku->setText(VareZevYht2::oletusVarmuuspolku());
        VareZevYht2::se_KeskitaLomake(this);
        // Both calls are needed even though signals are connected: setChecked above sends no
        // clicked signal, and toggled stays silent if the restored method is the one that was
        // already selected.
        PaivitaHakePaneelit();
        AvaaValittu();
    });
}

// Gives three widgets mouse behaviour without subclassing them: releasing the button on the
// example label copies the default path into the field, and pressing in a path or program field
// selects the method it belongs to.
bool frmVarmuusYhteinen::eventFilter(QObject *watched, QEvent *event)
{
    const bool klikkaus = event->type() == QEvent::MouseButtonRelease;
    const bool painallus = event->type() == QEvent::MouseButtonPress;
    if (watched == lblEsim && klikkaus)
        txtVarmuuspuunPolku->setText(VareZevYht2::oletusVarmuuspolku());
    else if (watched == txtVarmuuspuunPolku && painallus)
        optKopioimallaHakemistoon->setChecked(true);
    else if (watched == txtOhjelma && painallus)
        optSuorittamalla->setChecked(true);
    // The event is passed on and not consumed, so a press in a text field still places the cursor
    // there as usual.
    return QDialog::eventFilter(watched, event);
}

// Shows the panel of the selected method and hides the others, reading the state of the radio
// buttons each time, so it can be called repeatedly without harm.
void frmVarmuusYhteinen::AvaaValittu()
{
    pnlKopioimalla->setVisible(optKopioimallaHakemistoon->isChecked());
    pnlSuorittamalla->setVisible(optSuorittamalla->isChecked());
    pnlLevykkeelle->setVisible(optLevykkeelle->isChecked());
}

// Builds the five candidate destinations from the path, a date part and a folder ending. With the
// path /media/kopiot on 5 March 2024 the beginnings are /media/kopiot, then /05, /03, /20240305
// and /0305 below it. The day folder thus comes round again each month and the month folder each
// year, while the full date is never repeated.
void frmVarmuusYhteinen::PaivitaHakePaneelit()
{
    const QString p = txtVarmuuspuunPolku->text();
    const QDate tanaan = QDate::currentDate();
    QString loppu;
    // The ending depends on the scope: nothing for optKaikkiVelmorOhjelmat, the root folder's part
    // for all companies, and the root part followed by the company's part for the other two
    // choices.
    if (!optKaikkiVelmorOhjelmat->isChecked()) {
        loppu = VareZevYht2::juurenKansionOsa();
        if (!optKaikkiYritykset->isChecked())
            loppu += VareZevYht2::yrityksenKansionOsa();
    }
    pnlHakeSuoraan->setText(p + loppu);
    pnlHakePP->setText(p + u'/' + tanaan.toString(QStringLiteral("dd")) + loppu);
    pnlHakeKK->setText(p + u'/' + tanaan.toString(QStringLiteral("MM")) + loppu);
    pnlHakeVVVVKKPP->setText(p + u'/' + tanaan.toString(QStringLiteral("yyyyMMdd")) + loppu);
    pnlHakeKKPP->setText(p + u'/' + tanaan.toString(QStringLiteral("MMdd")) + loppu);
}

// Returns the text of the panel beside the selected button, exactly as PaivitaHakePaneelit last
// wrote it. The copy therefore goes where the user saw it would go. A change to what the panels
// display also changes the destination.
QString frmVarmuusYhteinen::valittuKohde() const
{
    if (optHakeSuoraan->isChecked())
        return pnlHakeSuoraan->text();
    if (optHakePP->isChecked())
        return pnlHakePP->text();
    if (optHakeKK->isChecked())
        return pnlHakeKK->text();
    if (optHakeKKPP->isChecked())
        return pnlHakeKKPP->text();
    // Serves optHakeVVVVKKPP and also the case where none of the buttons is selected.
    return pnlHakeVVVVKKPP->text();
}

// The source is the whole root folder for all companies, otherwise the current company's folder.
// The single database choice also gets the company folder; AjaKopioimallaHakemistoon narrows it
// with a filter.
QString frmVarmuusYhteinen::lahdekansio() const
{
    if (optKaikkiYritykset->isChecked())
        return VareZevYht2::withoutTrailingSlash(VareZevYht2::gJuurenPolku);
    return VareZevYht2::withoutTrailingSlash(QmvAloitus::gTyoHakemisto);
}

// Tidies the path in the field and tells what happened: an empty string means nothing to report,
// "korjaa" means the user must fix it, and "muutettu" means the text was changed here. For example
// "/media/kopiot/ " is trimmed, loses its final slash and gives "muutettu"; checking the result
// again gives an empty string.
QString frmVarmuusYhteinen::m_TarkistaHakemisto(int mode)
{
    return trap({213051, kModuuli, QStringLiteral("m_TarkistaHakemisto")}, {}, QString(), [&] {
        QString tulos;
        // The check box turns the check off for a backup run, which passes 0, but not for the
        // user's explicit check, which passes 2.
        if (chkAlaTarkistaHakemistopolkua->isChecked() && mode != 2)
            return tulos;
        const QString alkuperainen = txtVarmuuspuunPolku->text();
        QString polku = alkuperainen.trimmed();
        // Spaces at the ends are already gone, so this asks about inner ones. Answering no keeps
        // them, and they alone do not stop the run.
        if (polku.contains(u' ')) {
            if (MsgBox(QStringLiteral("Hakemistopolussa '") + polku + QStringLiteral("' on välilyöntejä.") + kCrLf
                           + QStringLiteral("Poistetaanko ne?"),
                       vbYesNo + vbQuestion, QStringLiteral("POISTETAANKO VÄLILYÖNNIT HAKEMISTOPOLUSTA"))
                == vbYes)
                polku.remove(u' ');
        }
        while (polku.endsWith(u'/'))
            polku.chop(1);
        if (!polku.startsWith(u'/')) {
            MsgBox(QStringLiteral("Hakemistopolku ei ala kauttaviivalla (/). Tarkista.") + kCrLf + kCrLf
                       + QStringLiteral("Jos polun ei kuitenkaan pidä alkaa kauttaviivalla, ruksaa kohta [x] älä "
                                        "tarkista hakemistopolkua"),
                   vbExclamation, QStringLiteral("Hakemistopolku ei ala kauttaviivalla"));
            tulos = QStringLiteral("korjaa");
        }
        // The field gets the tidied text even when it still needs fixing, so the user continues
        // from that version.
        txtVarmuuspuunPolku->setText(polku);
        // setText sends no textChanged when the text stays the same, so this call makes sure that
        // the date parts are renewed for an unchanged path too.
        PaivitaHakePaneelit();
        // A change takes precedence over "korjaa". The callers ask for a new click in both cases,
        // and the next round then judges the text as it now stands.
        if (polku != alkuperainen)
            tulos = QStringLiteral("muutettu");
        return tulos;
    });
}

// Runs the check on request, with mode 2 so that the check box cannot skip it. After either kind
// of finding the focus returns to the path field for another look.
void frmVarmuusYhteinen::cmdTarkistaHakemisto_Click()
{
    const QString tulos = m_TarkistaHakemisto(2);
    if (tulos == QStringLiteral("korjaa")) {
        MsgBox(QStringLiteral("Tarkista hakemistopolku. Napsauta sitten uudelleen 'Tarkista hakemistopolku' -painiketta"),
               vbOKOnly, QStringLiteral("Napsauta uudelleen"));
        txtVarmuuspuunPolku->setFocus();
    } else if (tulos == QStringLiteral("muutettu")) {
        MsgBox(QStringLiteral("Korjattattiin hakemistopolkua. Napsauta uudelleen 'Tarkista hakemistopolku' -painiketta"),
               vbOKOnly, QStringLiteral("Napsauta uudelleen"));
        txtVarmuuspuunPolku->setFocus();
    } else {
        MsgBox(QStringLiteral("Hakemistopolussa ei tunnistettu virheitä"), vbOKOnly,
               QStringLiteral("Hakemistopolussa ei havaittu virheitä"));
    }
}

// Guards the copying method alone; the other two are let through at once. Requires up-to-date
// panels, because the destination is taken from valittuKohde.
bool frmVarmuusYhteinen::SaakoKopioidaEtteiMeneItsensaPaalle()
{
    return trap({213052, kModuuli, QStringLiteral("SaakoKopioidaEtteiMeneItsensaPaalle")}, {}, false, [&] {
        if (!optKopioimallaHakemistoon->isChecked())
            return true;
        // When called from saakoAjaa, an empty path gets this far only if the path check is
        // switched off, since m_TarkistaHakemisto already objects to a path without a leading
        // slash.
        if (txtVarmuuspuunPolku->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Syötä hakemisto, jonka alle varmuuskopio tehdään."));
            txtVarmuuspuunPolku->setFocus();
            return false;
        }
        // Compares the actual source with the complete destination, including the date and company
        // parts, so the answer can change with the scope and the date choice as well as with the
        // path.
        if (VareZevYht2::kansiotSisakkain(lahdekansio(), valittuKohde())) {
            MsgBox(QStringLiteral("En voi tehdä varmuuskopiota niihin kansioihin, joissa itse ohjelma ja/tai "
                                  "alkuperäinen aineisto on. Muuta 'Kopioimalla hakemistoon'-kohdassa olevaa "
                                  "polkumääritystä tai aseta pallukka muuhun kohtaan kuin 'suoraan ylläolevan polun "
                                  "alle'."));
            txtVarmuuspuunPolku->setFocus();
            return false;
        }
        return true;
    });
}

// Makes sure there is a usable folder before a diskette backup: one must be given, it must exist,
// and it must not be the company's own folder. The focus goes to the field after a refusal that
// shows a message.
bool frmVarmuusYhteinen::levykkeenKansioKelpaa()
{
    return trap({213058, kModuuli, QStringLiteral("levykkeenKansioKelpaa")}, {}, false, [&] {
        // With no folder given, the browse dialog opens straight away. If the field is still empty
        // afterwards, the run ends without a further message.
        if (txtLevykkeenKansio->text().trimmed().isEmpty()) {
            cmdSelaaLevykkeenKansio_Click();
            if (txtLevykkeenKansio->text().trimmed().isEmpty())
                return false;
        }
        const QString kansio = VareZevYht2::withoutTrailingSlash(txtLevykkeenKansio->text().trimmed());
        // Must come before the comparison below: canonicalFilePath returns an empty string for a
        // path that does not exist, so two missing folders would look like the same one.
        if (!QFileInfo(kansio).isDir()) {
            MsgBox(QStringLiteral("Kansiota ") + kansio
                       + QStringLiteral(" ei löydy. Tarkista, että levyke tai muistitikku on paikallaan, tai valitse "
                                        "toinen kansio."),
                   vbExclamation, QStringLiteral("Varmuuskopiointi"));
            txtLevykkeenKansio->setFocus();
            return false;
        }
        // The databases would be written over themselves.
        const QString yritys = VareZevYht2::withoutTrailingSlash(QmvAloitus::gTyoHakemisto);
        // Canonical paths resolve symbolic links and ".." parts, so the company folder is
        // recognised even when it was reached by another route.
        if (QFileInfo(kansio).canonicalFilePath() == QFileInfo(yritys).canonicalFilePath()) {
            MsgBox(QStringLiteral("Varmuuskopiota ei voi tallentaa yrityksen omaan kansioon. Valitse toinen kansio."),
                   vbExclamation, QStringLiteral("Varmuuskopiointi"));
            txtLevykkeenKansio->setFocus();
            return false;
        }
        return true;
    });
}

// Runs the checks in a fixed order. The path check has to precede the overlap check, because it
// may rewrite the path and the panels from which the destination is read.
bool frmVarmuusYhteinen::saakoAjaa()
{
    if (optLevykkeelle->isChecked() && !levykkeenKansioKelpaa())
        return false;
    // Any non-empty answer stops the run, also when the path was corrected successfully, so that
    // the user sees the new destination before anything is copied there.
    if (optKopioimallaHakemistoon->isChecked() && !m_TarkistaHakemisto(0).isEmpty()) {
        MsgBox(QStringLiteral("Hakemistopolkua on korjattu.") + kCrLf
                   + QStringLiteral("Napsauta uudelleen 'Tee varmuuskopio' -painiketta") + kCrLf + kCrLf
                   + QStringLiteral("(Tämän tarkistuksen saa pois ruksaamalla kohdan [x] Älä tarkista/korjaa "
                                    "hakemistopolkua)"),
               vbOKOnly, QStringLiteral("Hakemistopolkua korjattu"));
        return false;
    }
    return SaakoKopioidaEtteiMeneItsensaPaalle();
}

void frmVarmuusYhteinen::tallennaArvot()
{
    VareZevYht2::se_TallennaLomakkeenArvot(VareZevYht2::varmuudenTiedosto("varmuusi.oma"), this);
}

// A run that made no backup saves nothing and leaves the window open.
void frmVarmuusYhteinen::cmdTestaa_Click()
{
    if (!saakoAjaa())
        return;
    if (AjaVarmuuskopiointi())
        tallennaArvot();
}

// Differs from cmdTestaa_Click in closing the window after a successful run. A refused or failed
// run returns before accept, leaving the choices in place for another try.
void frmVarmuusYhteinen::cmdTeeVarmuuskopio_Click()
{
    if (!saakoAjaa() || !AjaVarmuuskopiointi())
        return;
    tallennaArvot();
    accept();
}

// Carries out the selected method and tells whether the settings may be saved. It does no checking
// of its own, so saakoAjaa must have returned true first.
bool frmVarmuusYhteinen::AjaVarmuuskopiointi()
{
    return trap({213053, kModuuli, QStringLiteral("AjaVarmuuskopiointi")}, {}, false, [&] {
        // Lives until the lambda returns, so the wait cursor covers whichever method is run.
        platform::forms::HourGlass odota;
        if (optKopioimallaHakemistoon->isChecked())
            return AjaKopioimallaHakemistoon();
        if (optLevykkeelle->isChecked())
            return QmvAloitus::TeeVarmuuskopioUusi(
                txtLevykkeenKansio->text().trimmed(),
                chkTallennaPalleKysymatta->isChecked() ? QStringLiteral("ainapäälle") : QStringLiteral("varoitaVanhasta"));
        // The result is true once the program or document has been handed over for opening; it
        // does not tell whether a backup was completed.
        if (optSuorittamalla->isChecked()) {
            const QString ohjelma = txtOhjelma->text().trimmed();
            const QString argumentit = txtArgumentit->text().trimmed();
            // splitCommand divides the text at spaces but keeps quoted parts whole: -r "oma
            // kansio" becomes the two arguments -r and oma kansio. Without a program, the same
            // field is taken unsplit as the document to open.
            if (!ohjelma.isEmpty())
                VareZevYhteinen::fe_AvaaShellArgumentein(ohjelma, QProcess::splitCommand(argumentit));
            else
                VareZevYhteinen::fe_AvaaDokumentti(argumentit);
        }
        return true;
    });
}

// Creates the destination, chooses source and filter, copies, and then shows the list of
// leftovers. The result is false if the destination cannot be created; files that end up on the
// list do not change it.
bool frmVarmuusYhteinen::AjaKopioimallaHakemistoon()
{
    return trap({213054, kModuuli, QStringLiteral("AjaKopioimallaHakemistoon")}, {}, false, [&] {
        const QString kohde = valittuKohde();
        QString syy;
        if (!levykevarmuus::luoKansio(kohde, &syy)) {
            // The caller's wait cursor is still on here, so the normal pointer is restored before
            // the message waits for a click.
            platform::forms::setMousePointer(vbDefault);
            MsgBox(levykevarmuus::kansioonEiVoiKirjoittaa(kohde, syy), vbExclamation, QStringLiteral("Varmuuskopiointi"));
            return false;
        }
        QString lahde = lahdekansio();
        QString suodatinKansio;
        QString suodatinTiedosto;
        QString suodatinTarkenne;
        // The three filter values are set together for the single database choice and stay empty
        // for the wider scopes. The folder is the source itself and the file name comes from the
        // path of the selected database.
        if (optTamaTilikausi->isChecked()) {
            suodatinKansio = lahde;
            suodatinTiedosto = VareZevYht2::fe_PolunTiedosto(QmvAloitus::gValittuTietokanta);
            suodatinTarkenne = QStringLiteral("qas");
        }
        // Cleared before each copy so that the list shown at the end holds nothing from an earlier
        // run in the same session.
        VareZevYht2::nollaaLoputListaus();
        {
            // Every file is copied whole; a locked one is listed and the copy goes on: no stop here.
            platform::forms::Edistyminen edistyminen(QStringLiteral("Varmuuskopiointi"), 0, this);
            edistyminen.setStoppable(false);
            VareZevYht2::se_LuoHaketKopTstot(lahde, kohde, suodatinKansio, suodatinTiedosto, suodatinTarkenne,
                                             &edistyminen);
        }
        // Comes after the inner block on purpose: leaving the block destroys the progress window,
        // so the list is not shown while that is still open.
        VareZevYht2::naytaLoputListaus();
        return true;
    });
}

// Chooses a folder by means of a file dialog. The suggested name is a placeholder, and the flags
// do not require an existing file, unlike in the two other file pickers. Only the folder part is
// kept: /media/kopiot/varmuus.kop gives /media/kopiot.
void frmVarmuusYhteinen::cmdSelaaVarmuuspuunPolku_Click()
{
    trap({213055, kModuuli, QStringLiteral("cmdSelaaVarmuuspuunPolku_Click")}, {}, [&] {
        CommonDialog1->InitDir = QDir::homePath();
        CommonDialog1->FileName = QStringLiteral("varmuus.kop");
        CommonDialog1->DefaultExt.clear();
        CommonDialog1->DialogTitle = QStringLiteral("Valitse varmuuskopion polku");
        CommonDialog1->Filter = QStringLiteral("Kaikki tisedostot (*.*)|*.*||");
        CommonDialog1->FilterIndex = 1;
        CommonDialog1->Flags = cdlOFNHideReadOnly;
        CommonDialog1->CancelError = false;
        // With CancelError off, cancelling is seen from the return value, and the path field keeps
        // its old text.
        if (!CommonDialog1->ShowOpen())
            return;
        txtVarmuuspuunPolku->setText(
            VareZevYht2::withoutTrailingSlash(VareZevYht2::fe_PolunHakemisto(CommonDialog1->FileName)));
    });
}

// Opens in the folder of the program already entered, with its name suggested, or in the home
// folder if the field is empty. Cancelling leaves the field as it was.
void frmVarmuusYhteinen::cmdSelaaOhjelma_Click()
{
    trap({213056, kModuuli, QStringLiteral("cmdSelaaOhjelma_Click")}, {}, [&] {
        const QString ohjelma = txtOhjelma->text().trimmed();
        CommonDialog1->InitDir = ohjelma.isEmpty() ? QDir::homePath() : VareZevYht2::fe_PolunHakemisto(ohjelma);
        CommonDialog1->FileName = ohjelma.isEmpty() ? QString() : VareZevYht2::fe_PolunTiedosto(ohjelma);
        CommonDialog1->DefaultExt = QStringLiteral("exe");
        CommonDialog1->DialogTitle = QStringLiteral("Valitse suoritettava ohjelma");
        CommonDialog1->Filter = QStringLiteral("Ohjelmat (*.exe)|*.exe|Kaikki tiedostot (*.*)|*.*||");
        CommonDialog1->FilterIndex = 1;
        CommonDialog1->Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
        CommonDialog1->CancelError = false;
        if (CommonDialog1->ShowOpen())
            txtOhjelma->setText(CommonDialog1->FileName);
    });
}

// Treats the whole argument field as one file path, both when choosing the starting folder and
// when storing the result. The chosen file replaces everything in the field and is not added after
// earlier arguments.
void frmVarmuusYhteinen::cmdSelaaTiedosto_Click()
{
    trap({213057, kModuuli, QStringLiteral("cmdSelaaTiedosto_Click")}, {}, [&] {
        const QString tiedosto = txtArgumentit->text().trimmed();
        CommonDialog1->InitDir = tiedosto.isEmpty() ? QDir::homePath() : VareZevYht2::fe_PolunHakemisto(tiedosto);
        CommonDialog1->FileName = tiedosto.isEmpty() ? QString() : VareZevYht2::fe_PolunTiedosto(tiedosto);
        // Cleared because cmdSelaaOhjelma_Click leaves "exe" in the shared dialog.
        CommonDialog1->DefaultExt.clear();
        CommonDialog1->DialogTitle = QStringLiteral("Valitse tiedosto");
        CommonDialog1->Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*||");
        CommonDialog1->FilterIndex = 1;
        CommonDialog1->Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
        CommonDialog1->CancelError = false;
        if (CommonDialog1->ShowOpen())
            txtArgumentit->setText(CommonDialog1->FileName);
    });
}

// Used by the browse button and also by levykkeenKansioKelpaa when no folder has been given. That
// caller looks at the field afterwards to see whether something was chosen, so cancelling must
// leave the text untouched.
void frmVarmuusYhteinen::cmdSelaaLevykkeenKansio_Click()
{
    trap({213059, kModuuli, QStringLiteral("cmdSelaaLevykkeenKansio_Click")}, {}, [&] {
        CommonDialog1->InitDir = levykevarmuus::irrotettavienMedioidenKansio();
        CommonDialog1->FileName.clear();
        CommonDialog1->DialogTitle = QStringLiteral("Valitse kansio, johon varmuuskopio tallennetaan");
        CommonDialog1->Filter.clear();
        CommonDialog1->Flags = 0;
        CommonDialog1->CancelError = false;
        if (CommonDialog1->ShowFolder())
            txtLevykkeenKansio->setText(VareZevYht2::withoutTrailingSlash(CommonDialog1->FileName));
    });
}
