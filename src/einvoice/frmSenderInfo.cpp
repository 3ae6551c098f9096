/*
 * Makes a biller notice file (FinvoiceSenderInfo) from the choices in the window and the open
 * company's biller values. Form_Load sets defaults, lays the saved choices over them and offers
 * the previous output file as the old notice for a change or a deletion. On OK teeIlmoitus checks
 * the input step by step, gathers it into one Laskuttajailmoitus and lets ilmoituksenEste have the
 * last word. After that it saves the choices, writes the file, archives it and passes it on. The
 * window closes only when that run returns true.
 */
#include "einvoice/frmSenderInfo.h"

#include "einvoice/finvoice_run.h"
#include "einvoice/frmFinvoiceLaskuttajatiedot.h"

#include "bank_files/multibank_calls.h"
#include "bank_files/multibank_handoff.h"
#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/message_ids.h"
#include "foundation/notepad_opener.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/controls.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace platform::forms;
using FinvoiceYhteiset::IlmoituksenToiminto;

namespace {

const QString kSenderInfoModuuli = QStringLiteral("frmSenderInfo");

// The object name is data as well: the part after "chk" is the bank code that valitutPankit puts
// into the notice.
struct IlmoituksenPankki {
    const char *nimi, *otsikko;
};
// The order here is the order in the window and in the list pankit. POP Pankki has to stay first,
// because Form_Load reaches it with pankit.first(). A new name needs the three-letter prefix and
// "FI" in it, or valitutPankit will cut it wrongly or pass it over.
const IlmoituksenPankki kIlmoituksenPankit[] = {
    {"chkPOPFFI22", "POP Pankki (POPFFI22)"},
    {"chkITELFIHH", "Säästöpankkien Keskuspankki (ITELFIHH)"},
    {"chkDNBAFIHX", "DnB NOR Bank (DNBAFIHX)"},
    {"chkSBANFIHH", "S-Pankki (SBANFIHH)"},
    {"chkHANDFIHH", "Handelsbanken (HANDFIHH)"},
    {"chkAABAFI22", "Ålandsbanken (AABAFI22)"},
    {"chkHELSFIHH", "Aktia, Säästöpankit ja POP pankit (HELSFIHH)"},
    {"chkDABAFIHH", "Danske Bank (DABAFIHH)"},
    {"chkNDEAFIHH", "Nordea (NDEAFIHH)"},
    {"chkOKOYFIHH", "Osuuspankit (OKOYFIHH)"},
};

// No is the default button, so a stray Enter declines. Closing the box in any way other than Yes
// counts as a no.
bool kysyKylla(const QString &teksti)
{
    return MsgBox(teksti, vbYesNo + vbDefaultButton2) == vbYes;
}

}  // namespace

frmSenderInfo::frmSenderInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(kSenderInfoModuuli);
    setWindowTitle(QStringLiteral("Laskuttajailmoituksen teko (FinvoiceSenderInfo)"));
    auto *koko = new QVBoxLayout(this);

    // Radio buttons exclude one another within their parent widget. Giving the actions and the
    // service codes a group box each keeps the two choices independent.
    auto *toiminta = new QGroupBox(this);
    auto *toimintaRivit = new QVBoxLayout(toiminta);
    optAdd = named(new QRadioButton(QStringLiteral("Uusi laskuttaja (ADD)"), toiminta), "optAdd");
    optChange = named(new QRadioButton(QStringLiteral("Laskuttajatietojen muutos (CHANGE)"), toiminta), "optChange");
    optDelete = named(new QRadioButton(QStringLiteral("Laskuttajatietojen poisto (DELETE) HUOM! SAA KÄYTTÄÄ VAIN "
                                                        "TOIMINNAN LOPETTAMISTILANTEISSA, ESIM. KONKURSSISSA!!!"),
                                         toiminta),
                        "optDelete");
    for (QRadioButton *o : {optAdd, optChange, optDelete})
        toimintaRivit->addWidget(o);
    toimintaRivit->addWidget(new QLabel(QStringLiteral("CHANGEn ja DELETEn vanhat tiedot otetaan tiedostosta"), toiminta));
    auto *vanha = new QHBoxLayout;
    txtVanhaTiedosto = named(new QLineEdit(toiminta), "txtVanhaTiedosto");
    cmdSelaaVanhaTiedosto = named(new QPushButton(QStringLiteral("Selaa..."), toiminta), "cmdSelaaVanhaTiedosto");
    vanha->addWidget(txtVanhaTiedosto, 1);
    vanha->addWidget(cmdSelaaVanhaTiedosto);
    toimintaRivit->addLayout(vanha);
    koko->addWidget(toiminta);

    auto *palvelu = new QGroupBox(QStringLiteral("SellerServiceCode"), this);
    auto *palveluRivit = new QVBoxLayout(palvelu);
    optSellerServiceCode00 = named(new QRadioButton(QStringLiteral("00 = vain e-lasku"), palvelu), "optSellerServiceCode00");
    optSellerServiceCode01 =
        named(new QRadioButton(QStringLiteral("01 = e-lasku ja suoramaksu"), palvelu), "optSellerServiceCode01");
    optSellerServiceCode02 = named(
        new QRadioButton(QStringLiteral("02 = ei uusia suoramaksutoimeksiantoja (HUOM! Ei käytettävissä muunnon aikana!)"),
                         palvelu),
        "optSellerServiceCode02");
    for (QRadioButton *o : {optSellerServiceCode00, optSellerServiceCode01, optSellerServiceCode02})
        palveluRivit->addWidget(o);
    koko->addWidget(palvelu);

    auto *pankkiKehys = new QGroupBox(QStringLiteral("Pankit, joihin laskuttajailmoitus lähetetään (eli pankit joissa "
                                                     "voi olla asiakkaiden tili eli yleensä kaikki kannattaa rastittaa)"),
                                      this);
    auto *pankkiRivit = new QGridLayout(pankkiKehys);
    for (const IlmoituksenPankki &p : kIlmoituksenPankit) {
        auto *c = named(new QCheckBox(QString::fromUtf8(p.otsikko), pankkiKehys), p.nimi);
        // The cell comes from the number of boxes placed so far, two to a row: the fourth box sees
        // size 3 and goes to row 1, column 1. The box must therefore be appended after it is
        // placed, not before.
        pankkiRivit->addWidget(c, int(pankit.size()) / 2, int(pankit.size()) % 2);
        pankit << c;
    }
    koko->addWidget(pankkiKehys);

    auto *tiedostot = new QGridLayout;
    tiedostot->addWidget(new QLabel(QStringLiteral("Tiedosto, johon laskuttajailmoitus tehdään"), this), 0, 0);
    txtTiedosto = named(new QLineEdit(this), "txtTiedosto");
    cmdSelaa = named(new QPushButton(QStringLiteral("Selaa..."), this), "cmdSelaa");
    tiedostot->addWidget(txtTiedosto, 0, 1);
    tiedostot->addWidget(cmdSelaa, 0, 2);
    // Created visible; tiedostoMuuttui decides from then on whether it shows.
    lblTiedostoOlemassa = named(
        new QLabel(QStringLiteral("HUOM! Vaihda tiedostonimi, koska tiedosto on jo olemassa"), this), "lblTiedostoOlemassa");
    tiedostot->addWidget(lblTiedostoOlemassa, 1, 1);
    tiedostot->addWidget(new QLabel(QStringLiteral("Viestin tunniste = MessageId"), this), 2, 0);
    txtMessageId = named(new QLineEdit(this), "txtMessageId");
    tiedostot->addWidget(txtMessageId, 2, 1);
    koko->addLayout(tiedostot);

    auto *napit = new QHBoxLayout;
    cmdLaskuttajatiedot = named(new QPushButton(QStringLiteral("Laskuttajatiedot..."), this), "cmdLaskuttajatiedot");
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOK->setDefault(true);
    napit->addWidget(cmdLaskuttajatiedot);
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    koko->addLayout(napit);

    // textChanged is sent also for text set by code, so the warning follows the loaded settings
    // and the browse dialog as well as typing.
    connect(txtTiedosto, &QLineEdit::textChanged, this, [this] { tiedostoMuuttui(); });
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdSelaaVanhaTiedosto, &QPushButton::clicked, this, [this] { cmdSelaaVanhaTiedosto_Click(); });
    // Nothing is handed back from this window; teeIlmoitus reads the biller's values anew at OK.
    connect(cmdLaskuttajatiedot, &QPushButton::clicked, this, [this] {
        frmFinvoiceLaskuttajatiedot asetukset(this);
        showModal(asetukset);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it needs the finished widgets and the textChanged connection.
    Form_Load();
}

QString frmSenderInfo::asetustiedosto()
{
    // The file lies in the company's folder, so each company has its own choices. The name is
    // joined without a separator, which means that gTyoHakemisto has to end in one.
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("sendinfo.oma"));
}

void frmSenderInfo::Form_Load()
{
    // Defaults go in before the saved values, so that they remain only where nothing was saved.
    // The message id and the old file are set after the load, since they must replace what it
    // brought.
    VareZevYht2::trap({3900, kSenderInfoModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        QmvGlobaalit::se_AlustaLomake(this);
        // Before the company's first notice: ADD, code 01 and only POP Pankki ticked.
        optAdd->setChecked(true);
        optSellerServiceCode01->setChecked(true);
        pankit.first()->setChecked(true);
        // The box is hidden before the cut-off day and shown from that day on. It keeps its tick
        // while hidden, which is why valitutPankit looks at the hidden state too.
        pankit.first()->setHidden(VareZevYht2::nykyhetki().date() < QDate(2015, 2, 7));
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
        // Each opening takes a new id, whatever the settings file held.
        txtMessageId->setText(SEPA::svmigr_VapaaMessageId());
        // The file written last time is the natural old notice for the next CHANGE or DELETE, so
        // it replaces the saved old file. The user can still pick another.
        txtVanhaTiedosto->setText(txtTiedosto->text());
        // Called directly because textChanged is not sent when the text stays the same. With no
        // saved name the field remains empty, and the warning would otherwise be left showing.
        tiedostoMuuttui();
    });
}

void frmSenderInfo::tiedostoMuuttui()
{
    const QString nimi = txtTiedosto->text().trimmed();
    // This is only a hint while typing; teeIlmoitus tests the file again at OK and refuses an
    // existing one.
    lblTiedostoOlemassa->setHidden(nimi.isEmpty() || !QFileInfo::exists(nimi));
}

void frmSenderInfo::cmdSelaa_Click()
{
    VareZevYht2::trap({3902, kSenderInfoModuuli, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        CommonDialog d;
        VareZevYht2::se_SyotaTiedosto(&d, txtTiedosto, QmvAloitus::gTyoHakemisto,
                                      QStringLiteral("Minkänimiseen tiedostoon FinvoiceSenderInfo tehdään?"),
                                      QStringLiteral("Kaikki tiedostot"), QStringLiteral("Kaikki tiedostot (*)|*||"));
    });
}

void frmSenderInfo::cmdSelaaVanhaTiedosto_Click()
{
    VareZevYht2::trap({3903, kSenderInfoModuuli, QStringLiteral("cmdSelaaVanhaTiedosto_Click")}, {}, [&] {
        CommonDialog d;
        VareZevYht2::se_ValitseTiedosto(&d, txtVanhaTiedosto, QmvAloitus::gTyoHakemisto,
                                        QStringLiteral("Minkänimisestä tiedostossa on vanha laskuttajailmoitus?"),
                                        QStringLiteral("Kaikki tiedostot"), QStringLiteral("Kaikki tiedostot (*)|*||"));
    });
}

IlmoituksenToiminto frmSenderInfo::toiminto() const
{
    // Falls back to ADD when neither of the other two is checked, so the result always has a
    // value.
    return optDelete->isChecked()   ? IlmoituksenToiminto::Delete
           : optChange->isChecked() ? IlmoituksenToiminto::Change
                                    : IlmoituksenToiminto::Add;
}

QStringList frmSenderInfo::valitutPankit() const
{
    // A hidden box does not count, whatever its saved value.
    QStringList bicit;
    for (const QCheckBox *c : pankit) {
        // isHidden is used because it tells whether this box itself was hidden; isVisible would
        // also be false whenever the window is not on screen. The cut at 3 drops the prefix, so
        // "chkNDEAFIHH" gives "NDEAFIHH".
        if (c->isChecked() && !c->isHidden() && c->objectName().contains(QLatin1String("FI")))
            bicit << c->objectName().mid(3);
    }
    return bicit;
}

void frmSenderInfo::cmdOK_Click()
{
    // Stays false if the trap catches an error, and the window then remains open with the user's
    // input.
    bool valmis = false;
    VareZevYht2::trap({3901, kSenderInfoModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] { valmis = teeIlmoitus(); });
    if (valmis)
        accept();
}

// Up to the saving of the settings nothing is changed on disk, so a stop in any of the checks can
// be mended in the window and OK pressed again.
bool frmSenderInfo::teeIlmoitus()
{
    using namespace FinvoiceYhteiset;
    const IlmoituksenToiminto laji = toiminto();
    const QString tiedosto = txtTiedosto->text().trimmed();
    // A deletion has to be confirmed twice, both times with No as the default, before the other
    // input is even looked at.
    if (laji == IlmoituksenToiminto::Delete) {
        if (!kysyKylla(QStringLiteral("Olet valinnut, että tehdään laskuttajatietojen poisto (DELETE).\n"
                                 "Se poistaa myös kaikki ko. laskuttajailmoitukseen liittyvät vastaanottoilmoitukset.\n"
                                 "DELETE-viestiä saa käyttää vain toiminnan lopettamistilanteissa, kuten konkurssissa.\n"
                                 "\nHALUATKO NOLLATA PANKEISTA KAIKKI KO. LASKUTTAJAILMOITUKSEEN LIITTYVÄT ASIAT?")))
            return false;
        if (!kysyKylla(QStringLiteral("OLET NOLLAAMASSA PANKEISTA LASKUTTAJA- JA VASTAANOTTOILMOITUKSET. OLETKO VARMA?")))
            return false;
    }
    if (tiedosto.isEmpty()) {
        MsgBox(QStringLiteral("Määritä tiedosto, johon laskuttajailmoitus tehdään."));
        return false;
    }
    // There is no offer to overwrite, because a later CHANGE or DELETE reads its old data from the
    // earlier file. The test also means that the new file can never be the old notice, which has
    // to exist.
    if (QFileInfo::exists(tiedosto)) {
        MsgBox(QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" on jo levyllä.\n") +
               QStringLiteral("Tällä ohjelmalla ei laskuttajailmoitusta voi tehdä samannimiseksi, \n"
                              "koska saatat tarvita vanhaa laskuttajailmoitustiedostoa myöhemmin muutostilanteissa.\n"
                              "\nMääritä laskuttajailmoitustiedostolle jokin eri nimi."));
        return false;
    }
    if (optSellerServiceCode02->isChecked() &&
        !kysyKylla(QStringLiteral("Olet valinnut SellerServiceCode = 02\n"
                             "Sitä ei voi käyttää, jos laskuttajalla on käynnissä suoraveloitusten muunto e-laskuksi "
                             "ja suoramaksuksi.\nJatketaanko silti?")))
        return false;

    Laskuttajailmoitus ilmoitus;
    ilmoitus.toiminto = laji;
    // An ADD has no earlier notice, so the old file field is ignored and ilmoitus.vanha is left as
    // constructed.
    if (laji != IlmoituksenToiminto::Add) {
        const QString vanha = txtVanhaTiedosto->text().trimmed();
        // isFile turns down a missing path and a folder alike.
        if (vanha.isEmpty() || !QFileInfo(vanha).isFile()) {
            MsgBox(QStringLiteral("Vanhaa tiedostoa ") + vanha + QStringLiteral(" ei ole levyllä.\nEn voi tehdä ") +
                   (laji == IlmoituksenToiminto::Change ? QStringLiteral("muutos") : QStringLiteral("poisto")) +
                   QStringLiteral("ilmoitusta."));
            return false;
        }
        const VanhanLuku luku = lueVanhaIlmoitus(vanha);
        // Either a notice was read or virhe holds the text for the user. The notice may be
        // dereferenced only after this test.
        if (!luku.ilmoitus) {
            MsgBox(luku.virhe);
            return false;
        }
        // DELETE is caught first to give it its own message. After the next test only ADD and
        // CHANGE are left as acceptable old notices.
        if (luku.ilmoitus->toiminto == QLatin1String("DELETE")) {
            MsgBox(QStringLiteral("En voi käyttää vanhana tiedostona DELETE-viestiä."));
            return false;
        }
        if (luku.ilmoitus->toiminto != QLatin1String("ADD") && luku.ilmoitus->toiminto != QLatin1String("CHANGE")) {
            MsgBox(QStringLiteral("Vanhassa tiedostossa ei ole MessageActionCode ADD, CHANGE eikä DELETE.\n"
                                  "Valitse jokin muu vanha tiedosto."));
            return false;
        }
        ilmoitus.vanha = *luku.ilmoitus;
    }
    ilmoitus.viestiId = txtMessageId->text();
    // If no code is checked the value is empty rather than a guessed one, and it goes to
    // ilmoituksenEste with the rest.
    ilmoitus.palvelukoodi = optSellerServiceCode00->isChecked()   ? QStringLiteral("00")
                            : optSellerServiceCode01->isChecked() ? QStringLiteral("01")
                            : optSellerServiceCode02->isChecked() ? QStringLiteral("02")
                                                                  : QString();
    ilmoitus.pankit = valitutPankit();
    // Read at OK and not when the window opens, so edits made through cmdLaskuttajatiedot are
    // included.
    ilmoitus.laskuttaja = lueLaskuttajanArvot(QmvAloitus::gTyoHakemisto);
    ilmoitus.hetki = VareZevYht2::nykyhetki();
    // Judges the whole notice, so every field has to be filled by now. An empty answer means go
    // ahead; any other text is the reason shown to the user.
    const QString este = ilmoituksenEste(ilmoitus);
    if (!este.isEmpty()) {
        MsgBox(este);
        return false;
    }
    // Saved only after the checks have passed. Form_Load offers the saved file name as the next
    // old notice, so a name from a refused run must not get in. If the saving fails, no notice is
    // written.
    if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        return false;

    platform::text::writeFileAtomic(tiedosto, laskuttajailmoitukset(ilmoitus));
    QString arkisto = Kehys::automaattisenVarmuudenKansio();
    // Adds the slash only when it is missing, so both "/backup" and "/backup/" lead to
    // "/backup/laskuttajailmoitukset/".
    if (!arkisto.endsWith(u'/'))
        arkisto += u'/';
    arkisto += QStringLiteral("laskuttajailmoitukset/");
    VareZevYht2::se_LuoKokoPolku(arkisto);
    // The archive name is built from the same moment that went into the notice, so the two agree.
    VareZevYht2::se_KopioiTiedosto2(tiedosto, arkisto + arkistonimi(QmvAloitus::gTyoHakemisto, ilmoitus.hetki, tiedosto),
                                    true);
    if (validoija())
        validoija()(tiedosto);
    VareZevVemu::se_AvaaMuistioon(tiedosto);
    // Sending comes last, when the file is written and archived, and is left out when the
    // multibank connection is not set up.
    if (monipankkiyhteys::monipankkiMaaritetty())
        monipankkiyhteys::LahetaMonipankilla(QStringLiteral("si"), tiedosto);
    return true;
}
