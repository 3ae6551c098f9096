/*
 * Shows the ledger's basic settings in a tabbed dialog and writes them back when the user accepts
 * them. The constructor ties the members to the form's widgets and then fills them by key with
 * RsPerustieto; OK checks the numbers and the bank rows, turns the boxes into lines and closes the
 * dialog only after these have been written. Most boxes are tied to their keys by position alone:
 * Form_Load and tiedostonRivit both index rsAvaimet, so a box added, removed or moved in one must
 * be changed in the other and in the key list. Cancelling writes nothing.
 */
#include "ledger/frmRsPerustiedot.h"
#include "ledger/ledger_amount_boxes.h"
#include "ui_frmRsPerustiedot.h"

#include "foundation/session_globals.h"
#include "foundation/bank_accounts.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "company/ledger_settings.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

using namespace platform::forms;
using RsTiedosto::RsPerustieto;

namespace {

const QString kModuuli = QStringLiteral("frmRsPerustiedot");
// Counted from zero, so this is the third tab. pankitKelpaavat opens it to show a refused account
// number, and it must follow if the tabs are reordered.
constexpr int kPankkivalilehti = 2;
// The banks are numbered 0 to 4, in the control arrays and at the end of their keys alike.
constexpr int kPankkeja = 5;
// These words are what the file holds for the two pairs of option buttons. They are compared
// exactly, so a changed spelling would make stored choices read as "ei".
const QString kKylla = QStringLiteral("kyllä");
const QString kEi = QStringLiteral("ei");

// Whole days from the leading number of a tolerance ("3,5" shows 3; empty 0).
QString paivia(const QString &teksti)
{
    double luku = 0;
    try {
        luku = VareZevYht2::lueLuku(teksti);
    } catch (const platform::VbError &) {
        // A number too large to read shows 0, as a missing one does; OK writes what the box then holds.
    }
    // The decimals are cut towards zero, not rounded: 3.9 gives 3 and -1.5 gives -1.
    return QString::number(qint64(std::trunc(luku)));
}

}  // namespace

frmRsPerustiedot::frmRsPerustiedot(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmRsPerustiedot>())
{
    ui->setupUi(this);
    SSTab1 = ui->SSTab1;
    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    txtKasittelypaiva = ui->txtKasittelypaiva;
    txtKorkoprosentti = ui->txtKorkoprosentti;
    txtSuoritustenpaiva = ui->txtSuoritustenpaiva;
    txtPerintakulut = ui->txtPerintakulut;
    txtPieninPerittava = ui->txtPieninPerittava;
    txtMaksutili = ui->txtMaksutili;
    txtKassaAleTili = ui->txtKassaAleTili;
    txtKorkotili = ui->txtKorkotili;
    txtPerintakulutili = ui->txtPerintakulutili;
    txtSuorTosno = ui->txtSuorTosno;
    lblHelp = ui->lblHelp;
    txtMuistutusSovitus = ui->txtMuistutusSovitus;
    txtPerintateksti = {ui->txtPerintateksti1, ui->txtPerintateksti2, ui->txtPerintateksti3, ui->txtPerintateksti4,
                        ui->txtPerintateksti5, ui->txtPerintateksti6, ui->txtPerintateksti7, ui->txtPerintateksti8};
    txtTilioteSovitus = ui->txtTilioteSovitus;
    txtTilioteteksti = ui->txtTilioteteksti;
    // The arrays are gathered by object name, so this must come after setupUi. The first two need
    // the indexes 0 to 10, the bank arrays 0 to 4.
    cmdValitse = ControlArray<QPushButton>::find(this, QStringLiteral("cmdValitse"));
    cmdMuokkaa = ControlArray<QPushButton>::find(this, QStringLiteral("cmdMuokkaa"));
    txtPankinNimi = ControlArray<QLineEdit>::find(this, QStringLiteral("txtPankinNimi"));
    txtTilinumero = ControlArray<QLineEdit>::find(this, QStringLiteral("txtTilinumero"));
    txtKpTili = ControlArray<QLineEdit>::find(this, QStringLiteral("txtKpTili"));
    txtOletushakemisto = ControlArray<QLineEdit>::find(this, QStringLiteral("txtOletushakemisto"));
    txtRajaEuro = ui->txtRajaEuro;
    txtRajaPros = ui->txtRajaPros;
    txtErapaivatoleranssi = ui->txtErapaivatoleranssi;
    txtKassapaivatoleranssi = ui->txtKassapaivatoleranssi;
    txtKoroksiJosMax = ui->txtKoroksiJosMax;
    optKirjauspaivaa = ui->optKirjauspaivaa;
    optMaksupaivaa = ui->optMaksupaivaa;
    optKorkoEi = ui->optKorkoEi;
    optKorkoKylla = ui->optKorkoKylla;
    chkKoroksiSilti = ui->chkKoroksiSilti;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;

    lblHelp->hide();
    // The filter shows the help text while this box has the focus; see eventFilter.
    txtSuorTosno->installEventFilter(this);
    // The money limits; the interest rates and the tolerance days keep the plain whole reading.
    for (QLineEdit *box : {txtPerintakulut, txtPieninPerittava, txtRajaEuro, txtKoroksiJosMax})
        RsSyotto::rahakentta(box, cmdPeruuta);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
    // One title for each layout box, in the order of sovitus: 0 the reminder's layout, 1 to 8 the
    // reminder texts, 9 and 10 the statement's layout and text. These 11 titles also set how many
    // button pairs are connected below. The list is static, so the lambdas can use it after the
    // constructor has ended.
    static const QStringList otsikot = [] {
        QStringList o{QStringLiteral("Valitse maksumuistutuksen lomakesovitus")};
        for (int i = 1; i <= 8; ++i)
            o << QStringLiteral("Valitse %1. muistutuksen perintäteksti").arg(i);
        o << QStringLiteral("Valitse tiliotteen lomakesovitus") << QStringLiteral("Valitse tiliotteen teksti");
        return o;
    }();
    for (int i = 0; i < otsikot.size(); ++i) {
        connect(cmdValitse[i], &QPushButton::clicked, this, [this, i] {
            VareZevYht2::se_ValitseSovitus(CommonDialog1, sovitus(i), QmvAloitus::gTyoHakemisto, otsikot.at(i));
        });
        // The box is read at the click, so the file opened is the one named in it then, even if
        // the settings have not been saved.
        connect(cmdMuokkaa[i], &QPushButton::clicked, this,
                [this, i] { VareZevYht2::se_MuokkaaSovitus(sovitus(i)->text()); });
    }
    // Loading comes last, since it writes to the widgets and arrays bound above.
    Form_Load();
}

frmRsPerustiedot::~frmRsPerustiedot() = default;

// Gives the 11 layout boxes one numbering: 0 is the reminder's layout, 1 to 8 the texts, so that 3
// takes element 2 of the list, 9 the statement's layout and 10 its text. Loading, saving and the
// buttons all rely on it.
QLineEdit *frmRsPerustiedot::sovitus(int i) const
{
    if (i == 0)
        return txtMuistutusSovitus;
    if (i <= 8)
        return txtPerintateksti.at(i - 1);
    return i == 9 ? txtTilioteSovitus : txtTilioteteksti;
}

void frmRsPerustiedot::Form_Load()
{
    VareZevYht2::trap({7112, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        // The ten boxes listed here take the keys 0 to 9 and the layout boxes the keys 10 to 20,
        // so sovitus(0) reads key 10. The order must be the same as at the start of
        // tiedostonRivit.
        QList<QLineEdit *> suoraan = {txtKasittelypaiva,  txtKorkoprosentti, txtSuoritustenpaiva, txtPerintakulut,
                                      txtPieninPerittava, txtMaksutili,      txtKassaAleTili,     txtKorkotili,
                                      txtPerintakulutili, txtSuorTosno};
        for (int i = 0; i <= 10; ++i)
            suoraan << sovitus(i);
        for (int i = 0; i < suoraan.size(); ++i)
            suoraan.at(i)->setText(RsPerustieto(RsTiedosto::rsAvaimet().at(i)));
        // From here on the keys are given by name, so the order of these lines is free; in
        // tiedostonRivit it is not.
        txtRajaEuro->setText(RsPerustieto(QStringLiteral("RAJAEURO")));
        txtRajaPros->setText(RsPerustieto(QStringLiteral("RAJAPROS")));
        txtKoroksiJosMax->setText(RsPerustieto(QStringLiteral("txtKoroksiJosMax")));
        // A missing or empty limit is shown as "1,00", and OK then stores that value.
        if (txtKoroksiJosMax->text().isEmpty())
            txtKoroksiJosMax->setText(QStringLiteral("1,00"));
        // The stored text is read as a number and cut to a whole one: "1" ticks the box, while "0"
        // and "0,5" leave it clear.
        chkKoroksiSilti->setChecked(
            std::trunc(VareZevYht2::fe_yleisval(RsPerustieto(QStringLiteral("chkKoroksiSilti")))) != 0);
        // Anything but the exact word "kyllä", a missing value included, selects the posting date.
        // Both buttons are set, so one of them is on from the start.
        const bool maksupaiva = RsPerustieto(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ")) == kKylla;
        optMaksupaivaa->setChecked(maksupaiva);
        optKirjauspaivaa->setChecked(!maksupaiva);
        const bool korko = RsPerustieto(QStringLiteral("KORKOPERITÄÄN")) == kKylla;
        optKorkoKylla->setChecked(korko);
        optKorkoEi->setChecked(!korko);
        txtErapaivatoleranssi->setText(paivia(RsPerustieto(QStringLiteral("ERÄPÄIVÄTOLERANSSI"))));
        txtKassapaivatoleranssi->setText(paivia(RsPerustieto(QStringLiteral("KASSAPÄIVÄTOLERANSSI"))));
        // Each bank has four keys ending in its number, as in "PANKINNIMI0" to "PANKINNIMI4".
        for (int n = 0; n < kPankkeja; ++n) {
            const QString i = QString::number(n);
            txtPankinNimi[n]->setText(RsPerustieto(QStringLiteral("PANKINNIMI") + i));
            txtTilinumero[n]->setText(RsPerustieto(QStringLiteral("TILINUMERO") + i));
            txtKpTili[n]->setText(RsPerustieto(QStringLiteral("KP-TILI") + i));
            txtOletushakemisto[n]->setText(RsPerustieto(QStringLiteral("OLETUSHAKEMISTO") + i));
        }
    });
}

// Gathers the values in the order of rsAvaimet: 10 single boxes, 11 layout boxes, 8 limits and
// choices and 5 x 4 bank values, 49 in all. The key list must hold at least that many, in this
// order, or values would be written under the wrong keys.
QStringList frmRsPerustiedot::tiedostonRivit() const
{
    QStringList arvot = {txtKasittelypaiva->text(),  txtKorkoprosentti->text(), txtSuoritustenpaiva->text(),
                         txtPerintakulut->text(),    txtPieninPerittava->text(), txtMaksutili->text(),
                         txtKassaAleTili->text(),    txtKorkotili->text(),       txtPerintakulutili->text(),
                         txtSuorTosno->text()};
    for (int i = 0; i <= 10; ++i)
        arvot << sovitus(i)->text();
    arvot << txtRajaEuro->text() << txtRajaPros->text() << (optMaksupaivaa->isChecked() ? kKylla : kEi)
          << txtErapaivatoleranssi->text() << txtKassapaivatoleranssi->text()
          << (optKorkoKylla->isChecked() ? kKylla : kEi)
          << (chkKoroksiSilti->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) << txtKoroksiJosMax->text();
    // Bank values start at index 29 and take four places each, so bank 2 begins at 29 + 2 x 4 =
    // 37. The order within a bank is name, account number, ledger account, file path.
    for (int n = 0; n < kPankkeja; ++n)
        arvot << txtPankinNimi[n]->text() << txtTilinumero[n]->text() << txtKpTili[n]->text()
              << txtOletushakemisto[n]->text();
    QStringList rivit;
    for (qsizetype i = 0; i < arvot.size(); ++i)
        rivit << RsTiedosto::rsRivi(RsTiedosto::rsAvaimet().at(i), arvot.at(i));
    return rivit;
}

// Checks all account numbers first and then all file paths. The user may accept an odd account
// number, but a path without a folder stops the saving.
bool frmRsPerustiedot::pankitKelpaavat()
{
    for (int n = 0; n < kPankkeja; ++n) {
        // The spaces are taken out of a copy only: "FI58 1017 1000 0001 22" is checked as
        // "FI5810171000000122", while the box, and so the file, keeps the text as typed. An empty
        // number is accepted, as that bank is not in use.
        const QString tili = txtTilinumero[n]->text().trimmed().remove(u' ');
        if (tili.isEmpty() || SEPA::fe_TarkistaIBAN(tili) || VareZevYhteinen::fe_TarkistaTili(tili))
            continue;
        const QString kysymys =
            QStringLiteral("Tilinumero '") + tili + QStringLiteral("' ei ole muunnettavissa konekieliseen muotoon. ") +
            QStringLiteral("KTL-tiedoston luku ei nyt osaisi sen perusteella hakea kp-tiliä. ") +
            QStringLiteral("Syötä tilinumero väliviivallisessa muodossa, esim. 101710-122 ") +
            QStringLiteral("taikka IBAN-muodossa esim. FI58 1017 1000 0001 22") + QStringLiteral("\n\n") +
            QStringLiteral("Hyväksytäänkö silti?");
        // "No" is the default, so a hasty Enter does not accept the number. A refusal opens the
        // bank tab at the box in question; a "yes" goes on to the next bank.
        if (MsgBox(kysymys, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Tilinumero ei kelpaa")) != vbYes) {
            SSTab1->setCurrentIndex(kPankkivalilehti);
            txtTilinumero[n]->setFocus();
            return false;
        }
    }
    for (int n = 0; n < kPankkeja; ++n) {
        const QString nimi = txtOletushakemisto[n]->text();
        // Files of the Windows program keep their "\" paths; either separator names a folder.
        if (!nimi.trimmed().isEmpty() && !nimi.contains(u'/') && !nimi.contains(u'\\')) {
            MsgBox(QStringLiteral("Anna KTL-välilehdellä oleviin pankkien tiedostonimiin koko hakemistopolku ja "
                                  "tiedostonnimi, esimerkiksi /home/kirjanpito/pankki/ktl.001"),
                   vbOKOnly + vbExclamation);
            return false;
        }
    }
    return true;
}

void frmRsPerustiedot::cmdOK_Click()
{
    VareZevYht2::trap({7113, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // The numbers are checked before the banks, and the bank questions are not asked if a
        // number fails. Either failure leaves the dialog open with the user's entries in place.
        if (!RsSyotto::luvutKelpaavat({txtKorkoprosentti, txtPerintakulut, txtPieninPerittava, txtRajaEuro,
                                       txtRajaPros, txtKoroksiJosMax, txtErapaivatoleranssi,
                                       txtKassapaivatoleranssi}) ||
            !pankitKelpaavat())
            return;
        try {
            RsTiedosto::kirjoitaRsPerustiedot(tiedostonRivit());
        } catch (const platform::VbError &e) {
            // An error with this number is shown by its own text and the dialog stays open for
            // another try. Others go on to trap; in both cases ok() is not reached, so the dialog
            // does not close as if the settings had been saved.
            if (e.number() != 5)
                throw;
            MsgBox(e.description(), vbOKOnly + vbExclamation);
            return;
        }
        ok();
    });
}

void frmRsPerustiedot::reject()
{
    // At the start of the ledger the settings are confirmed with OK: without "&Peruuta", Escape and
    // the close box do nothing.
    if (!cmdPeruuta->isHidden())
        cancel();
}

void frmRsPerustiedot::NaytaVinkki()
{
    // The text is set before the label is shown, so it never appears empty.
    lblHelp->setText(QStringLiteral("1 - kullekin  ") + QStringLiteral("   suoritukselle") +
                     QStringLiteral("  eri numero ") + QString(22, u' ') + QStringLiteral("2 - numero ") +
                     QStringLiteral("  vaihtuu    ") + QStringLiteral("  päiväyksen ") + QStringLiteral("  tai tilin ") +
                     QStringLiteral("  vaihtuessa"));
    lblHelp->show();
}

bool frmRsPerustiedot::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSuorTosno) {
        if (event->type() == QEvent::FocusIn)
            NaytaVinkki();
        else if (event->type() == QEvent::FocusOut)
            lblHelp->hide();
    }
    // The event is passed on in every case, so the box still gets its focus events and works as
    // usual; returning true would keep them from it.
    return HiddenDialog::eventFilter(watched, event);
}
