/*
 * Builds the invoice e-mails for a chosen set of recipients and sends them by SMTP or through an
 * external command. nayta opens the window modally and lataa fills it: defaults, saved settings,
 * then the recipient rows, which are kept in m_rivit and shown in a table whose address column can
 * be edited. The send buttons enter meilaablat with a mode number, and tarkistaLahetys must accept
 * the form before laheta runs. laheta puts the messages together, writes them and a run list to a
 * folder, and then passes on a queue of closures, one per message.
 */
#include "letters/frmMeilaaBlat.h"
#include "ui_frmMeilaaBlat.h"

#include "company/company_settings.h"
#include "company/dialog_settings.h"
#include "company/register_paths.h"
#include "documents/screen/entry_document.h"
#include "foundation/bank_accounts.h"
#include "foundation/data_root.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/form_values.h"
#include "foundation/notepad_opener.h"
#include "foundation/session_globals.h"
#include "invoice_print/email_run.h"
#include "letters/frmMeilaaKenelle.h"
#include "letters/frmMeilaaLaskut.h"
#include "letters/mail_addresses.h"
#include "letters/mail_encoding.h"
#include "letters/mail_send_run.h"
#include "letters/mail_template.h"
#include "letters/mailer_messages.h"
#include "letters/smtp_sender.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen_fit.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/forms/screen.h"
#include "platform/text/textfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>

namespace forms = platform::forms;

namespace {

const QString kMeilaajaModuuli = QStringLiteral("frmMeilaaBlat");

using Meilaus::kThunderbirdMalli;
using Meilaus::kXdgEmailMalli;
// The numbers follow the order of the Paikkamerkit values in laheta: %1 sender, %3 recipient, %4
// subject, %5 message file, %6 attachment. A change in that order must be made in the templates
// too.
const QString kSwithMailMalli = QStringLiteral(
    "SwithMail.exe /s /from %1 /name \"Lähettäjä Nimi Oy\" /Username laskutus@example.fi /pass "
    "salasana /server smtp.example.fi /p 587 /SSL /to %3 /ReplyTo %1 /sub %4 /btxt %5 /Attachment %6 /encoding "
    "ISO-8859-1");

// The keys are the object names of the widgets. The two multi-line boxes are not here; lataa gives
// them their starting text before it reads the settings.
QHash<QString, QString> meilaajanOletukset()
{
    return {{"txtsmtp", "localhost"},
            {"txtPortti", "587"},
            {"cboSalaus", "STARTTLS"},
            {"txtAihe", "Lasku %L (asno %a )"},
            {"optBlat", "True"},
            {"optKomentojono", "False"},
            {"txtKomento", kXdgEmailMalli},
            {"txtSekuntia", "30"},
            {"chkLiitetiedosto", "1"},
            {"chkTarkastaLiite", "0"},
            {"txtThunderbird", kThunderbirdMalli},
            {"txtOutlook", kXdgEmailMalli},
            {"txtSwithMail", kSwithMailMalli}};
}

// A part of a file name: what a name may not hold removed.
QString tiedostonimeen(const QString &teksti)
{
    // The separators go first and the dot names are tested on what is left. So "./." becomes ".."
    // and then an empty string, which it would not if the test came before the removal.
    QString s = teksti;
    for (const QChar c : {u'/', u'\\', u'\0'})
        s.remove(c);
    return s == QLatin1String("..") || s == QLatin1String(".") ? QString() : s;
}

// Gives no value both without a database and when the invoice has no ledger row, so the caller
// handles the two alike. If several rows match, the first one is used.
std::optional<Meilaus::Reskontrarivi> reskontrarivi(platform::dao::Database *laskutus, const QString &laskunnumero)
{
    if (!laskutus)
        return std::nullopt;
    auto rs = laskutus->OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE Laskunnumero = ?"),
                                      platform::dao::dbOpenSnapshot, {laskunnumero});
    if (rs.Eof())
        return std::nullopt;
    // A column that the table lacks reads as empty text instead of stopping the send; the amount
    // below falls back to 0.0 in the same way.
    const auto teksti = [&](const QString &k) {
        return rs.Fields.Exists(k) ? rs.Fields[k].Value().toString() : QString();
    };
    Meilaus::Reskontrarivi r;
    r.asiakasnumero = teksti(QStringLiteral("Asiakasnumero")).trimmed();
    r.laskutettu = rs.Fields.Exists(QStringLiteral("Laskutettu mk"))
                       ? rs.Fields[QStringLiteral("Laskutettu mk")].Value().toDouble()
                       : 0.0;
    r.viitenumero = teksti(QStringLiteral("Viitenumero"));
    r.erapaiva = teksti(QStringLiteral("Eräpäivä"));
    return r;
}

}  // namespace

// One message of a send, as written and as sent.
struct frmMeilaaBlat::Viesti {
    // tiedosto is a bare name inside the send folder, while liite is the path that pdfTiedosto
    // made from the attachment folder. An empty tiedosto means that no message file is written.
    QString nimi, osoite, aihe, tiedosto, liite, teksti;
    QStringList piilokopiot;
    // The reason why this message is held back; empty when nothing prevents it. Such a message
    // stays in the list, so the numbering and the outcome still cover it.
    QString esto;
};

frmMeilaaBlat::frmMeilaaBlat(QWidget *parent)
    : platform::forms::HiddenDialog(parent), ui(std::make_unique<Ui::frmMeilaaBlat>())
{
    ui->setupUi(this);
    txtLahettaja = ui->txtLahettaja;
    txtsmtp = ui->txtsmtp;
    txtPortti = ui->txtPortti;
    txtKayttaja = ui->txtKayttaja;
    txtSalasana = ui->txtSalasana;
    txtVastaanottaja = ui->txtVastaanottaja;
    txtAihe = ui->txtAihe;
    txtKomento = ui->txtKomento;
    txtSekuntia = ui->txtSekuntia;
    txtLiitekansio = ui->txtLiitekansio;
    txtYritys = ui->txtYritys;
    txtThunderbird = ui->txtThunderbird;
    txtOutlook = ui->txtOutlook;
    txtSwithMail = ui->txtSwithMail;
    txtMalliSwithMailKomennoksi = ui->txtMalliSwithMailKomennoksi;
    cboSalaus = ui->cboSalaus;
    txtViesti = ui->txtViesti;
    txtAllekirjoitus = ui->txtAllekirjoitus;
    chkNaytaSalasana = ui->chkNaytaSalasana;
    chkOutlook = ui->chkOutlook;
    chkviestiutf8 = ui->chkviestiutf8;
    chkPysahdy = ui->chkPysahdy;
    chkTauko = ui->chkTauko;
    chkPiilokopioItselle = ui->chkPiilokopioItselle;
    chkLiitetiedosto = ui->chkLiitetiedosto;
    chkTarkastaLiite = ui->chkTarkastaLiite;
    chkEiKuittausta = ui->chkEiKuittausta;
    chkOsoite = ui->chkOsoite;
    chkVirtuaaliviivakoodi = ui->chkVirtuaaliviivakoodi;
    optBlat = ui->optBlat;
    optKomentojono = ui->optKomentojono;
    grdOsoitteet = ui->grdOsoitteet;
    lblKpl = ui->lblKpl;
    lblOhje = ui->lblOhje;
    lblVirtuaaliviivakoodiaEiVoiMuodostaa = ui->lblVirtuaaliviivakoodiaEiVoiMuodostaa;
    cmdMeilaaYhdelle = ui->cmdMeilaaYhdelle;
    cmdMeilaaRivitila = ui->cmdMeilaaRivitila;
    cmdMeilaaTesti = ui->cmdMeilaaTesti;
    cmdMeilaaOsoitteille = ui->cmdMeilaaOsoitteille;
    cmdTyhjenna = ui->cmdTyhjenna;
    cmdLeikepoydalle = ui->cmdLeikepoydalle;
    cmdLeikepoydalta = ui->cmdLeikepoydalta;
    cmdValitseLiitekansio = ui->cmdValitseLiitekansio;
    cmdPeruuta = ui->cmdPeruuta;
    cmdTallennaAikaleimalla = ui->cmdTallennaAikaleimalla;
    cmdAsetaThunderbird = ui->cmdAsetaThunderbird;
    cmdAsetaOutlook = ui->cmdAsetaOutlook;
    cmdAsetaSwithMail = ui->cmdAsetaSwithMail;

    // The long frames scroll on a low screen; the message, the list and the buttons stay shown.
    platform::forms::scrollWhenLarger(ui->fraLahetysohjelma);
    platform::forms::scrollWhenLarger(ui->fraValinnat);
    // Filled before lataa reads the saved values. laheta turns the chosen text into a mode with
    // salausTekstista, so these texts have to stay ones which that function knows.
    cboSalaus->addItems({QStringLiteral("STARTTLS"), QStringLiteral("TLS"), QStringLiteral("ei")});
    // The password stays protected in every form values file, also while it is shown.
    txtSalasana->setProperty(platform::forms::kSecretProperty, true);
    cmdMeilaaRivitila->hide();
    // The column order is shared with naytaRivit, which fills the cells by position, and with
    // vastaanottajat, which reads the address back from column 0.
    grdOsoitteet->setColumnCount(8);
    grdOsoitteet->setHorizontalHeaderLabels({QStringLiteral("Sähköposti"), QStringLiteral("Laskunnumero"),
                                             QStringLiteral("Nimi"), QStringLiteral("Lisänimi"), QStringLiteral("Osoite"),
                                             QStringLiteral("Paikka"), QStringLiteral("Puhelin"), QStringLiteral("Y-tunnus")});

    connect(chkNaytaSalasana, &QCheckBox::toggled, this, [this](bool nayta) {
        txtSalasana->setEchoMode(nayta ? QLineEdit::Normal : QLineEdit::Password);
    });
    // Both the sending method and the command template decide which server boxes are needed, so a
    // change in either one refreshes them.
    connect(optBlat, &QRadioButton::toggled, this, &frmMeilaaBlat::paivitaNakyvyys);
    connect(txtKomento, &QLineEdit::textChanged, this, &frmMeilaaBlat::paivitaNakyvyys);
    // The number is the mode of the send: 1 writes to the address typed in the form, 3 sends a
    // test to the sender, and 2 and 4 go through the recipient rows. The tests in tarkistaLahetys
    // and laheta treat 2 and 4 alike.
    connect(cmdMeilaaYhdelle, &QPushButton::clicked, this, [this] { meilaablat(1); });
    connect(cmdMeilaaRivitila, &QPushButton::clicked, this, [this] { meilaablat(2); });
    connect(cmdMeilaaTesti, &QPushButton::clicked, this, [this] { meilaablat(3); });
    connect(cmdMeilaaOsoitteille, &QPushButton::clicked, this, [this] { meilaablat(4); });
    connect(cmdAsetaThunderbird, &QPushButton::clicked, this, [this] { asetaEsiasetus(0); });
    connect(cmdAsetaOutlook, &QPushButton::clicked, this, [this] { asetaEsiasetus(1); });
    connect(cmdAsetaSwithMail, &QPushButton::clicked, this, [this] { asetaEsiasetus(2); });
    connect(cmdTyhjenna, &QPushButton::clicked, this, &frmMeilaaBlat::cmdTyhjenna_Click);
    connect(cmdLeikepoydalle, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({0, kMeilaajaModuuli, QStringLiteral("cmdLeikepoydalle_Click")}, {}, [&] {
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setText(txtViesti->toPlainText());
        });
    });
    connect(cmdLeikepoydalta, &QPushButton::clicked, this, [this] {
        txtViesti->setPlainText(txtViesti->toPlainText() + QApplication::clipboard()->text());
    });
    connect(cmdValitseLiitekansio, &QPushButton::clicked, this, &frmMeilaaBlat::cmdValitseLiitekansio_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmMeilaaBlat::cmdPeruuta_Click);
    connect(cmdTallennaAikaleimalla, &QPushButton::clicked, this, &frmMeilaaBlat::cmdTallennaAikaleimalla_Click);
}

frmMeilaaBlat::~frmMeilaaBlat() = default;

Lomakeasetukset &frmMeilaaBlat::asetukset()
{
    // One object serves all windows of the session. The path is given as a function, so that it
    // can be worked out from gTyoHakemisto when needed instead of being fixed when the static is
    // first built.
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("meilaa.oma"); },
                             meilaajanOletukset());
    return a;
}

void frmMeilaaBlat::nayta(const frmMeilaaLaskut &laskut, QWidget *parent)
{
    // The window lives on the stack for the length of the modal call, so nothing may keep a
    // pointer to it after this method returns.
    frmMeilaaBlat meilaaja(parent);
    meilaaja.lataa(laskut);
    forms::showModal(meilaaja);
}

void frmMeilaaBlat::lataa(const frmMeilaaLaskut &d)
{
    // The choices are copied from the widgets into a plain structure, and the other lataa does the
    // work. That one can therefore be called without a frmMeilaaLaskut window.
    Meilaus::Vastaanottajavalinnat v;
    v.eka = d.txtEkaLsno->text();
    v.vika = d.txtVikaLsno->text();
    v.kaikkiSamaan = d.chkKaikkiSamaanOsoitteeseen->isChecked();
    v.kaikkiOsoite = d.txtKaikkiOsoitteeseen->text();
    v.spostittomille = d.chkSpostittomille->isChecked();
    v.spostittomilleOsoite = d.txtSpostittomille->text();
    v.ehdolla = d.optEhdolla && d.optEhdolla->isChecked();
    if (v.ehdolla) {
        // A list without a current row gives a null item, which becomes an empty text here instead
        // of being dereferenced.
        v.ehto.kentta = d.lstKentta->currentItem() ? d.lstKentta->currentItem()->text() : QString();
        v.ehto.operaattori = d.lstOperaattori->currentItem() ? d.lstOperaattori->currentItem()->text() : QString();
        v.ehto.ehto = d.txtEhto->text();
    }
    // When neither button is checked, the last branch takes the invoices whether they are
    // e-invoices or not.
    v.verkko = d.opteiverkkolaskut->isChecked()  ? Meilaus::Verkkolaskusaanto::EiVerkkolaskuille
               : d.optVerkkolaskut->isChecked() ? Meilaus::Verkkolaskusaanto::VainVerkkolaskuille
                                                : Meilaus::Verkkolaskusaanto::Kaikki;
    v.vainErapaivaOhi = d.chkVainJosLaskuKokonaanAvoin->isChecked();
    v.tanaan = VareZevYht2::nykyhetki().date();
    lataa(v, d.liitekansio(), d.txtYritys->text());
}

void frmMeilaaBlat::lataa(const Meilaus::Vastaanottajavalinnat &valinnat, const QString &liitekansio,
                          const QString &yritys)
{
    // The order of the steps matters: starting texts, saved settings, then the caller's values,
    // and last the rows and what depends on the boxes.
    VareZevYht2::trap({0, kMeilaajaModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        cmdTallennaAikaleimalla->setVisible(VareZevYht2::fe_OnkoDebugTila());
        // The defaults of the multi-line boxes, which the settings file then replaces.
        txtViesti->setPlainText(QStringLiteral("Hei, \n\nLiitteenä lasku\n"));
        txtAllekirjoitus->setPlainText(QStringLiteral("Ystävällisin terveisin\n\nLaskutus\n"));
        asetukset().lataa(this);
        txtMalliSwithMailKomennoksi->setText(kSwithMailMalli);
        // Set after the settings are read, so the folder and company of this call replace those
        // saved from an earlier one.
        txtLiitekansio->setText(liitekansio);
        txtYritys->setText(yritys);
        lblOhje->clear();

        // Emptied before the databases are tried. If the customer register or the invoice database
        // has no path, the list stays empty and tarkistaLahetys later refuses to send.
        m_rivit.clear();
        const QString rekisteriPolku = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
        if (!rekisteriPolku.isEmpty() && !QmvAloitus::gLaskutustietokanta.isEmpty()) {
            auto laskutus = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta,
                                                          platform::dao::OpenMode::ReadOnly);
            auto rekisteri = platform::dao::Database::open(rekisteriPolku);
            m_rivit = Meilaus::muodostaVastaanottajat(laskutus, rekisteri, valinnat);
            rekisteri.Close();
            laskutus.Close();
        }
        Meilaus::kirjoitaOsoitteet(VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("~meilios.tmp"), m_rivit);
        naytaRivit();
        paivitaNakyvyys();
        // The notice is shown when fe_TarkistaTili does not accept the account stored as PANKKI1.
        lblVirtuaaliviivakoodiaEiVoiMuodostaa->setVisible(
            !VareZevYhteinen::fe_TarkistaTili(LsPerustiedot::Perustieto(QStringLiteral("PANKKI1"))));
    });
}

void frmMeilaaBlat::naytaRivit()
{
    grdOsoitteet->setRowCount(int(m_rivit.size()));
    for (int i = 0; i < m_rivit.size(); ++i) {
        const Meilaus::Vastaanottaja &r = m_rivit[i];
        const QStringList arvot{r.sahkoposti, r.laskunnumero, r.nimi, r.lisanimi,
                                r.osoite,     r.paikka,       r.puhelin, r.ytunnus};
        for (int j = 0; j < arvot.size(); ++j) {
            auto *solu = new QTableWidgetItem(arvot[j]);
            // Only the address may be corrected in the table. The other columns are locked because
            // vastaanottajat reads back column 0 alone, and an edit elsewhere would be lost. The
            // table owns the cell once setItem has taken it.
            if (j > 0)
                solu->setFlags(solu->flags() & ~Qt::ItemIsEditable);
            grdOsoitteet->setItem(i, j, solu);
        }
    }
    grdOsoitteet->resizeColumnsToContents();
    lblKpl->setText(QString::number(m_rivit.size()) + QStringLiteral(" kpl sähköpostilaskuja"));
}

QList<Meilaus::Vastaanottaja> frmMeilaaBlat::vastaanottajat() const
{
    // Works on a copy: m_rivit keeps the addresses as they were loaded, and the corrections live
    // in the cells. Table row i must stay paired with m_rivit[i], so sorting the table would put
    // addresses on the wrong invoices.
    QList<Meilaus::Vastaanottaja> rivit = m_rivit;
    for (int i = 0; i < rivit.size() && i < grdOsoitteet->rowCount(); ++i)
        if (const QTableWidgetItem *solu = grdOsoitteet->item(i, 0))
            rivit[i].sahkoposti = solu->text();
    return rivit;
}

void frmMeilaaBlat::paivitaNakyvyys()
{
    const QString malli = txtKomento->text();
    // The own SMTP needs these boxes, and a command needs them when its template uses one of the
    // three marks. A template with just %3 and %4, for example, hides the whole group.
    // tarkistaLahetys may bring a single box back to show what is missing.
    const bool nakyvat = optBlat->isChecked() || malli.contains(QStringLiteral("%1")) ||
                         malli.contains(QStringLiteral("%2")) || malli.contains(QStringLiteral("%7"));
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lblLahettaja, txtLahettaja, ui->lblsmtp, txtsmtp, ui->lblPortti,
                                                       txtPortti, ui->lblSalaus, cboSalaus, ui->lblKayttaja, txtKayttaja,
                                                       ui->lblSalasana, txtSalasana, chkNaytaSalasana})
        w->setVisible(nakyvat);
}

// The argument indexes the table below directly, so it must be 0, 1 or 2, as the three buttons
// pass it.
void frmMeilaaBlat::asetaEsiasetus(int esiasetus)
{
    struct Asetus {
        bool utf8, pysahdy, kuittaukseton;
        int tauko;
    };
    // Thunderbird and the desktop's mail client (xdg-email) by a template; the Windows-only program's
    // preset sends by the program's own SMTP with that preset's options.
    static const Asetus asetukset[] = {{true, false, true, 3}, {false, false, true, 3}, {false, true, false, 5}};
    // Preset 2, for example, reads {false, true, false, 5}: message files not in UTF-8, stop at an
    // error, receipt sent, and a pause of 5 seconds. It selects SMTP, while 0 and 1 copy a
    // template into the command box.
    const Asetus &a = asetukset[esiasetus];
    if (esiasetus == 2) {
        optBlat->setChecked(true);
    } else {
        optKomentojono->setChecked(true);
        txtKomento->setText(esiasetus == 0 ? txtThunderbird->text() : txtOutlook->text());
    }
    chkOutlook->setChecked(false);
    chkviestiutf8->setChecked(a.utf8);
    chkPysahdy->setChecked(a.pysahdy);
    chkTauko->setChecked(true);
    txtSekuntia->setText(QString::number(a.tauko));
    chkLiitetiedosto->setChecked(true);
    chkEiKuittausta->setChecked(a.kuittaukseton);
    // Checking a button that is already checked, or setting the same text again, emits no signal,
    // so the refresh is called directly as well.
    paivitaNakyvyys();
}

QString frmMeilaaBlat::asetaviestinkoodaus(const QString &teksti) const
{
    return Meilaus::asetaviestinkoodaus(teksti, chkOutlook->isChecked());
}

QString frmMeilaaBlat::LiitteenNimi(const Meilaus::Vastaanottaja &rivi) const
{
    // The name comes without the extension. laheta adds ".pdf" for the confirmation list and gives
    // the bare name to pdfTiedosto for the path.
    return VareZevYht2::trap({0, kMeilaajaModuuli, QStringLiteral("LiitteenNimi")}, {}, QString(), [&] {
        return LsTulosta::LiitteenNimi2(txtYritys->text(), rivi.laskunnumero, rivi.nimi);
    });
}

void frmMeilaaBlat::cmdTyhjenna_Click()
{
    if (forms::MsgBox(QStringLiteral("Tyhjennetäänkö viestiteksti"), forms::vbYesNo,
                      QStringLiteral("TYHJENNETÄÄNKÖ VIESTIKENTTÄ")) == forms::vbYes)
        txtViesti->clear();
}

void frmMeilaaBlat::cmdPeruuta_Click()
{
    VareZevYht2::trap({0, kMeilaajaModuuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        // Cancelling gives up the send but not the form: what was typed is stored before the
        // window closes and is there the next time.
        asetukset().tallenna(this);
        cancel();
    });
}

void frmMeilaaBlat::cmdTallennaAikaleimalla_Click()
{
    // Writes a separate copy beside "meilaa.oma". The time is part of the name, so 14:07:09 ends
    // it in "-140709.oma" and earlier copies remain. The button is visible in debug mode only.
    VareZevYht2::se_TallennaLomakkeenArvot(
        QmvAloitus::gTyoHakemisto + QStringLiteral("meilaa-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")) + QStringLiteral(".oma"),
        this);
}

void frmMeilaaBlat::cmdValitseLiitekansio_Click()
{
    VareZevYht2::trap({0, kMeilaajaModuuli, QStringLiteral("cmdValitseLiitekansio_Click")}, {}, [&] {
        forms::CommonDialog valinta;
        QString suodatin, paate;
        VareZevYht2::se_ValitseHakemisto(&valinta, txtLiitekansio, txtLiitekansio->text(),
                                         QStringLiteral("Valitse liitetiedostojen kansio"), suodatin, paate);
    });
}

// The checks before every send; false when one stopped it (its message shown, the focus on its box).
bool frmMeilaaBlat::tarkistaLahetys(int tila)
{
    // Returns false so that a check can show its message and leave in one statement. The box is
    // made visible first because paivitaNakyvyys may have hidden it, and a hidden widget cannot
    // show the focus.
    const auto pysayta = [](const QString &viesti, QWidget *kohde) {
        forms::MsgBox(viesti, forms::vbOKOnly, QString());
        if (kohde) {
            kohde->setVisible(true);
            kohde->setFocus();
        }
        return false;
    };
    const bool komento = optKomentojono->isChecked();
    const QString malli = txtKomento->text();
    // Saved ahead of the other checks, so the entries are kept even if one of them stops the send.
    // A failed save stops it too.
    if (!asetukset().tallenna(this))
        return false;
    // This holds for the single message and the test as well, though they do not use the rows.
    if (vastaanottajat().isEmpty())
        return pysayta(QStringLiteral("Osoitteet-taulukossa ei ole yhtään sähköpostitettavaa."), nullptr);
    if (chkLiitetiedosto->isChecked()) {
        const QString kansio = txtLiitekansio->text().trimmed();
        if (kansio.isEmpty() || !QFileInfo(kansio).isDir())
            return pysayta(QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei ole. Valitse jokin olemassaoleva kansio."),
                           txtLiitekansio);
    }
    // The company text becomes part of the attachment names through LiitteenNimi, so its spaces
    // are removed before any name is formed.
    txtYritys->setText(txtYritys->text().remove(u' '));
    // Gives the folder one form for pdfTiedosto: "/laskut" becomes "/laskut/". An empty box is
    // left alone, since a lone slash would mean the root folder.
    if (!txtLiitekansio->text().isEmpty() && !txtLiitekansio->text().endsWith(u'/'))
        txtLiitekansio->setText(txtLiitekansio->text() + u'/');
    if (tila == 1) {
        const QString osoite = txtVastaanottaja->text().trimmed();
        if (!Meilaus::onOsoite(osoite))
            return pysayta(QStringLiteral("Vastaanottajakentässä tulee olla sähköpostiosoite, esim matti.meikalainen@example.fi"),
                           txtVastaanottaja);
        if (const QString virhe = Meilaus::osoitteenVirhe(osoite); !virhe.isEmpty())
            return pysayta(virhe, txtVastaanottaja);
    }
    // A sender is required by SMTP, by a template with %1, by the test, which is sent to the
    // sender, and by a row send with a receipt. A command without %1 in mode 4 and with receipts
    // off passes without one.
    if (!komento || malli.contains(QStringLiteral("%1")) || tila == 3 ||
        ((tila == 2 || tila == 4) && !chkEiKuittausta->isChecked())) {
        const QString lahettaja = txtLahettaja->text().trimmed();
        if (!Meilaus::onOsoite(lahettaja)) {
            paivitaNakyvyys();
            txtLahettaja->setVisible(true);
            return pysayta(QStringLiteral("Lähettäjäkentässä tulee olla lähettäjän sähköpostiosoite, esim laskutus@example.fi"),
                           txtLahettaja);
        }
        if (const QString virhe = Meilaus::osoitteenVirhe(lahettaja); !virhe.isEmpty())
            return pysayta(virhe, txtLahettaja);
    }
    if ((!komento || malli.contains(QStringLiteral("%2"))) && txtsmtp->text().trimmed().isEmpty())
        return pysayta(QStringLiteral("Määritä sähköpostin lähettävä SMTP palvelin, esim smtp.example.fi"), txtsmtp);
    if (txtAihe->text().isEmpty())
        return pysayta(QStringLiteral("Otsikko puuttuu, kirjoita otsikko"), txtAihe);
    if (txtViesti->toPlainText().isEmpty())
        return pysayta(QStringLiteral("Viesti puuttuu, kirjoita viesti"), txtViesti);
    // A trial build with empty values finds a faulty template before any message is made. The
    // result in k is thrown away; laheta builds the real command for each message.
    if (komento) {
        Meilaus::Komento k;
        if (const QString virhe = Meilaus::muodostaKomento(malli, {}, k); !virhe.isEmpty())
            return pysayta(virhe, txtKomento);
    }
    // Rows whose cleaned address has no @ are left out of this check and do not stop the send,
    // because laheta lists them as not sent. The remaining addresses are checked together.
    if (tila == 2 || tila == 4) {
        QStringList osoitteet;
        for (const Meilaus::Vastaanottaja &r : vastaanottajat())
            if (const QString osoite = Meilaus::puhdistaOsoite(r.sahkoposti); osoite.contains(u'@'))
                osoitteet << osoite;
        if (const QString virhe = Meilaus::osoitteidenVirhe(osoitteet); !virhe.isEmpty())
            return pysayta(virhe, grdOsoitteet);
    }
    // The single message is confirmed here. Row sends have their own confirmation window in
    // laheta, and the test goes out without a question.
    if (tila == 1 && forms::MsgBox(QStringLiteral("Lähetetään sähköpostia ") + txtVastaanottaja->text().trimmed(),
                                   forms::vbYesNo, QStringLiteral("LÄHETETÄÄN SÄHKÖPOSTIA")) != forms::vbYes) {
        forms::MsgBox(QStringLiteral("Ei lähetetty"), forms::vbOKOnly, QString());
        return false;
    }
    return true;
}

void frmMeilaaBlat::meilaablat(int tila)
{
    VareZevYht2::trap({0, kMeilaajaModuuli, QStringLiteral("meilaablat")}, {}, [&] {
        if (!tarkistaLahetys(tila))
            return;
        laheta(tila);
    });
    // Stands outside the trap because laheta turns the hourglass on. An error between that point
    // and its own reset would otherwise leave the pointer as it was.
    forms::setMousePointer(forms::vbDefault);
}

void frmMeilaaBlat::laheta(int tila)
{
    const bool komento = optKomentojono->isChecked();
    const bool liitteet = chkLiitetiedosto->isChecked();
    const bool utf8 = chkviestiutf8->isChecked();
    const bool mailto = chkOutlook->isChecked();
    const QString lahettaja = txtLahettaja->text().trimmed();
    const QString kansio = txtLiitekansio->text();
    // toPlainText separates lines with a bare newline, so this replacement gives CRLF without
    // doubling a carriage return.
    const QString viesti = txtViesti->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    const QString allekirjoitus = txtAllekirjoitus->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    QList<Viesti> viestit;
    // Read once, before the confirmation window and the DoEvents calls, so later edits in the
    // table do not change a send that is under way.
    const QList<Meilaus::Vastaanottaja> rivit = vastaanottajat();

    // There is one message and no invoice behind it, so the subject is filled with the sample
    // customer and invoice numbers. It has no pdf and no blind copy.
    if (tila == 1 || tila == 3) {
        Viesti v;
        v.osoite = tila == 1 ? txtVastaanottaja->text().trimmed() : lahettaja;
        v.nimi = v.osoite;
        v.teksti = Meilaus::yhdenViesti(tila, v.osoite, viesti, allekirjoitus);
        v.aihe = Meilaus::aihe(txtAihe->text(), Meilaus::kMalliAsiakasnumero, Meilaus::kMalliLaskunnumero, mailto);
        v.tiedosto = QStringLiteral("~VIEST.MSG");
        viestit << v;
    } else {
        QList<Meilaus::Meilausrivi> lista;
        for (const Meilaus::Vastaanottaja &r : rivit) {
            Meilaus::Meilausrivi m{r.nimi, r.sahkoposti, QString()};
            if (liitteet) {
                const QString liite = LiitteenNimi(r) + QStringLiteral(".pdf");
                // This decides just what the confirmation list shows. With the check box on, a
                // missing pdf leaves the attachment empty there; whether the message may be sent
                // is settled further down.
                if (!chkTarkastaLiite->isChecked() || QFileInfo::exists(LsTulosta::pdfTiedosto(kansio, LiitteenNimi(r))))
                    m.liite = liite;
            }
            lista << m;
        }
        frmMeilaaKenelle::kirjoitaMeilauslista(VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("~meilist.tmp"), lista);
        frmMeilaaKenelle vahvistus(lista, this);
        forms::showModal(vahvistus);
        // Leaves before a send folder is made and before ok() is reached, so the form stays open
        // for changes.
        if (vahvistus.cancelled())
            return;
    }
    forms::setMousePointer(forms::vbHourglass);

    if (tila == 2 || tila == 4) {
        // Either database may be missing. The messages are still made, but without ledger data or
        // customer card fields.
        std::optional<platform::dao::Database> laskutus;
        if (!QmvAloitus::gLaskutustietokanta.isEmpty())
            laskutus = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta, platform::dao::OpenMode::ReadOnly);
        std::optional<platform::dao::Database> rekisteri;
        if (const QString polku = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")); !polku.isEmpty())
            rekisteri = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly);
        const QString saaja = LsPerustiedot::Perustieto(QStringLiteral("NIMI"));
        const QString iban = LsPerustiedot::Perustieto(QStringLiteral("IBAN1"));
        // Counts the messages put together, including those held back for a missing pdf but not
        // the rows without an address. The receipt reports this number.
        int muodostettu = 0;
        for (int i = 0; i < rivit.size(); ++i) {
            const Meilaus::Vastaanottaja &r = rivit[i];
            const QString osoite = Meilaus::puhdistaOsoite(r.sahkoposti);
            if (!osoite.contains(u'@')) {
                // Not sent, but named in the outcome.
                Viesti ohi;
                ohi.nimi = Meilaus::ilmanRivinvaihtoja(r.nimi);
                ohi.osoite = osoite;
                ohi.esto = QStringLiteral("sähköpostiosoite puuttuu (lasku ") + r.laskunnumero + u')';
                viestit << ohi;
                continue;
            }
            // The three numbers are messages made, current row and rows in total. At the third of
            // ten rows, with one skipped before it, the text ends in 1/3/10.
            lblOhje->setText(QStringLiteral("Muodostetaan meilejä ") + QString::number(muodostettu) + u'/' +
                             QString::number(i + 1) + u'/' + QString::number(rivit.size()));
            forms::DoEvents();
            const auto reskontra = reskontrarivi(laskutus ? &*laskutus : nullptr, r.laskunnumero);
            const QString asiakasnumero = reskontra ? reskontra->asiakasnumero : QString();
            std::optional<platform::dao::Recordset> kortti;
            // Reads kortti by reference at the time of the call, so it sees the card opened below.
            // No value means that the card lacks the field, which is different from a field that
            // is empty.
            const Meilaus::Kortinkentta kentta = [&](const QString &nimi) -> std::optional<QString> {
                if (!kortti || !kortti->Fields.Exists(nimi))
                    return std::nullopt;
                return kortti->Fields[nimi].Value().toString();
            };
            // The card is fetched only when the message uses an @AS_ mark, in either letter case,
            // which saves a query per row for other messages.
            if (rekisteri && viesti.contains(QStringLiteral("@AS_"), Qt::CaseInsensitive) && !asiakasnumero.isEmpty()) {
                // The customer numbers are compared as numbers and not as text, so "0042" in the
                // ledger finds the card 42.
                kortti = rekisteri->OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Val('' & Numero) = ?"),
                                                  platform::dao::dbOpenSnapshot, {LsGlobaalit::Val(asiakasnumero)});
                if (kortti->Eof())
                    kortti.reset();
            }
            Meilaus::Rivinviesti rv{r.nimi, r.osoite, r.paikka, r.puhelin, r.sahkoposti, r.laskunnumero,
                                    chkOsoite->isChecked(), chkVirtuaaliviivakoodi->isChecked(), viesti, allekirjoitus};
            Viesti v;
            v.nimi = Meilaus::ilmanRivinvaihtoja(r.nimi);
            v.osoite = osoite;
            // Without a card an empty function is passed instead of kentta, so rivinViesti can
            // tell a missing card from a missing field.
            v.teksti = Meilaus::rivinViesti(rv, reskontra, kortti ? kentta : Meilaus::Kortinkentta(), saaja, iban);
            v.aihe = Meilaus::aihe(txtAihe->text(), asiakasnumero, r.laskunnumero, mailto);
            // The invoice number keeps two messages to the same address in separate files. Both
            // parts are cleaned of path separators, so the name stays inside the send folder.
            v.tiedosto = u'~' + tiedostonimeen(osoite) + u'_' + tiedostonimeen(r.laskunnumero) + QStringLiteral(".MSG");
            if (chkPiilokopioItselle->isChecked())
                v.piilokopiot << lahettaja;
            if (liitteet) {
                v.liite = LsTulosta::pdfTiedosto(kansio, LiitteenNimi(r));
                // A missing pdf holds the message back, but its text is still written and listed,
                // with the path that was looked for.
                if (!QFileInfo(v.liite).isFile())
                    v.esto = QStringLiteral("laskun pdf-tiedostoa ") + v.liite + QStringLiteral(" ei ole");
            }
            viestit << v;
            ++muodostettu;
        }
        // The receipt is added last, so it follows the invoices in the queue and the loop below
        // can see all their subjects.
        if (!chkEiKuittausta->isChecked()) {
            Viesti k;
            k.osoite = lahettaja;
            k.nimi = QStringLiteral("Kuittaus");
            k.teksti = Meilaus::kuittausviesti(muodostettu, viesti, allekirjoitus);
            k.aihe = Meilaus::ilmanRivinvaihtoja(txtAihe->text());
            // There is no break, so the last subject that is not empty wins. The subject box
            // itself is used when no row produced one.
            for (const Viesti &v : viestit)
                if (!v.aihe.isEmpty())
                    k.aihe = v.aihe;
            // This name also marks the receipt in the code below. The name of a row message
            // contains an underscore, so the two cannot be mixed up.
            k.tiedosto = QStringLiteral("~.MSG");
            viestit << k;
        }
    }

    // The files of this send, in a folder of its own.
    m_lahetyskansio = Meilaus::uusiLahetyskansio(QStringLiteral("meilaus-"));
    // The password is taken as typed, since a space may belong to it, while the other texts are
    // trimmed. A port that is not a number becomes 0.
    const Meilaus::SmtpPalvelin palvelin{txtsmtp->text().trimmed(), txtPortti->text().trimmed().toInt(),
                                         txtKayttaja->text().trimmed(), txtSalasana->text(),
                                         Meilaus::salausTekstista(cboSalaus->currentText())};
    QStringList ajolista{QStringLiteral("Sähköpostien lähetys ") +
                         QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss"))};
    ajolista << (komento ? QStringLiteral("Lähetysohjelma: ") + txtKomento->text()
                         : QStringLiteral("SMTP: ") + palvelin.palvelin + u':' + QString::number(palvelin.portti) + u' ' +
                               Meilaus::salausTekstiksi(palvelin.salaus) +
                               (palvelin.kayttaja.isEmpty() ? QString() : QStringLiteral(", käyttäjä ") + palvelin.kayttaja));
    QList<Meilaus::Lahetettava> lahetettavat;
    QString viimeinenLiite;
    for (int i = 0; i < viestit.size(); ++i) {
        const Viesti &v = viestit[i];
        // The parts are joined without a separator, so the folder name has to end in one.
        const QString tiedosto = m_lahetyskansio + v.tiedosto;
        if (!v.tiedosto.isEmpty())
            Meilaus::kirjoitaTiedosto(tiedosto, Meilaus::viestitiedosto(asetaviestinkoodaus(v.teksti), utf8));
        // Remembers the latest pdf for the receipt, which comes after the rows and has no
        // attachment of its own.
        if (!v.liite.isEmpty())
            viimeinenLiite = v.liite;
        ajolista << QString::number(i + 1) + u'/' + QString::number(viestit.size()) + QStringLiteral(" \"") + v.nimi +
                        QStringLiteral("\" <") + v.osoite + QStringLiteral("> aihe: ") + v.aihe +
                        QStringLiteral(" viesti: ") + v.tiedosto +
                        (v.liite.isEmpty() ? QString() : QStringLiteral(" liite: ") + v.liite) +
                        (v.piilokopiot.isEmpty() ? QString() : QStringLiteral(" piilokopio: ") + v.piilokopiot.join(u',')) +
                        (v.esto.isEmpty() ? QString() : QStringLiteral(" EI LÄHETETÄ: ") + v.esto);
        Meilaus::Lahetettava l;
        l.nimi = v.nimi;
        l.osoite = v.osoite;
        l.esto = v.esto;
        if (komento) {
            const bool yksi = tila == 1 || tila == 3;
            // What %6 stands for depends on the message: its own text file in modes 1 and 3, the
            // last pdf of the rows for the receipt, and otherwise the pdf of the invoice.
            const QString liite = yksi ? tiedosto : (v.tiedosto == QLatin1String("~.MSG") ? viimeinenLiite : v.liite);
            const Meilaus::Paikkamerkit arvot{lahettaja, palvelin.palvelin, v.osoite, v.aihe, tiedosto,
                                              liite,     QString(),         asetaviestinkoodaus(v.teksti)};
            const QString malli = txtKomento->text();
            // The closure runs after this loop has ended, so it holds copies and not references.
            // If the command cannot be built, it returns the error text and starts nothing.
            l.laheta = [malli, arvot] {
                Meilaus::Komento k;
                if (QString virhe = Meilaus::muodostaKomento(malli, arvot, k); !virhe.isEmpty())
                    return virhe;
                return Meilaus::suoritaKomento(k);
            };
        } else {
            // SMTP gets the plain text, whereas the message file and the command get the text that
            // asetaviestinkoodaus has gone through.
            const Meilaus::Sahkoposti posti{lahettaja, v.osoite, v.piilokopiot, v.aihe, v.teksti, v.liite};
            l.laheta = [palvelin, posti] { return Meilaus::lahetaSmtp(palvelin, posti); };
        }
        lahetettavat << l;
    }
    // Written before anything is sent, so the list exists even if the user stops at the next
    // question. Despite its name it holds a readable list and not commands. After a send it is
    // written again with the results.
    const QString ajotiedosto = m_lahetyskansio + QStringLiteral("~EMAIL.BAT");
    platform::text::writeText(ajotiedosto, ajolista.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                  platform::text::Codec::Utf8);
    lblOhje->clear();
    forms::setMousePointer(forms::vbDefault);

    // These choices come from the settings of the confirmation window, which modes 1 and 3 do not
    // open; for them the stored choices apply.
    Lomakeasetukset &kenelle = frmMeilaaKenelle::asetukset();
    if (kenelle.valittu(QStringLiteral("chkAvaa"))) {
        VareZevVemu::se_AvaaMuistioon(ajotiedosto);
        if (tila == 2 || tila == 4) {
            // Searches from the end for the last row message that has a file, passing over the
            // receipt and the rows without an address. One message is opened as a sample.
            for (qsizetype i = viestit.size() - 1; i >= 0; --i)
                if (!viestit[i].tiedosto.isEmpty() && viestit[i].tiedosto != QLatin1String("~.MSG")) {
                    VareZevVemu::se_AvaaMuistioon(m_lahetyskansio + viestit[i].tiedosto);
                    break;
                }
        }
    }
    if (kenelle.valittu(QStringLiteral("chkMuodostaVain"))) {
        forms::MsgBox(QStringLiteral("Sähköpostit muodostettiin kansioon ") + m_lahetyskansio +
                          QStringLiteral(". Mitään ei lähetetty."),
                      forms::vbInformation, QStringLiteral("Sähköpostien lähetys"));
    } else {
        // Declining returns without ok(), so the form stays open, and the files already written
        // remain in the send folder.
        if ((tila == 2 || tila == 4) && kenelle.valittu(QStringLiteral("chkPause")) &&
            forms::MsgBox(QStringLiteral("Paina OK, niin aloitetaan sähköpostitus."), forms::vbOKCancel,
                          QStringLiteral("Sähköpostien lähetys")) != forms::vbOK)
            return;
        Meilaus::Lahetysvalinnat valinnat;
        valinnat.pysahdyVirheeseen = chkPysahdy->isChecked();
        // The seconds count only when the pause is checked; otherwise the pause is 0 whatever the
        // box holds.
        valinnat.taukoSekuntia = chkTauko->isChecked() ? int(LsGlobaalit::Val(txtSekuntia->text())) : 0;
        const Meilaus::Lahetystulos tulos = Meilaus::suoritaLahetykset(lahetettavat, valinnat, this);
        QStringList lopputulos{QString(), Meilaus::tulosteksti(tulos)};
        // Numbered from 1 in the order of the results, to be read beside the numbered lines of the
        // run list above them.
        for (int i = 0; i < tulos.tulokset.size(); ++i)
            lopputulos << QString::number(i + 1) + QStringLiteral(": ") + tulos.tulokset[i];
        platform::text::writeText(ajotiedosto,
                                      (ajolista + lopputulos).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                      platform::text::Codec::Utf8);
        Meilaus::naytaTulos(tulos);
    }
    // Saved again because tarkistaLahetys changed the company and folder boxes after its own save.
    // The window then closes whatever the single results were, as tulos is not tested here.
    asetukset().tallenna(this);
    ok();
}
