/*
 * Collects the choices of a price update and hands them over as a KoMuokkaa::Hinnoittelu; the
 * prices themselves aren't changed here. The constructor sets the defaults, fills the lists from
 * the open register and then reads the stored choices over them. asetaAlvMuutos() may afterwards
 * preset the dialog for a VAT change. OK checks the factor, stores the choices, asks for
 * confirmation and sets the flag that hyvaksytty() reports, after which the caller reads
 * hinnoittelu().
 */
#include "registers/frmHinnoittaminen.h"

#include "foundation/session_globals.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"
#include "registers/product_register_vat_backup.h"
#include "registers/register_globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace platform::forms;

namespace {

// 125.5 / 124 = 1.012096774: a price of 124.00 with 24 % VAT in it becomes 125.50, the same net
// price with 25.5 %. Kept as text with a decimal comma because it is put into the factor box as it
// stands.
const QString kKorotus = QStringLiteral("1,012096774");
// The inverse, 124 / 125.5 = 0.988047809, for net prices: 100.00 becomes 98.8048, and 98.8048 *
// 1.255 gives 124.00, the gross price that 100.00 had at 24 %.
const QString kAlennus = QStringLiteral("0,988047809");

// The settings file, only in the product register of the product work phase.
QString hinnoittelunAsetukset()
{
    // An empty path stands for "no stored settings"; both the reading and the storing skip their
    // work on it, so repricing another register leaves the product register's choices alone.
    if (QmvAloitus::gTyoVaihe != QLatin1String("tk") || KoAstuote::gKortistonLaji != QLatin1String("tuote"))
        return {};
    return QmvAloitus::gTyoHakemisto + QStringLiteral("hinnoit2.oma");
}

// Names the widget and returns it with its own type, so that creating, naming and storing it in a
// member fit in one expression.
template <class W>
W *hinnoittelunOhjain(W *w, const char *nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}

}  // namespace

frmHinnoittaminen::frmHinnoittaminen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHinnoittaminen"));
    setWindowTitle(QStringLiteral("Hinnoittaminen"));
    auto *a = new QGridLayout(this);

    // The group box is more than a frame: radio buttons with the same parent exclude one another,
    // so the base price needs a parent other than that of the set choice further down.
    auto *perus = new QGroupBox(this);
    auto *perusAsettelu = new QHBoxLayout(perus);
    optMyyntihinta = hinnoittelunOhjain(new QRadioButton(QStringLiteral("myyntihinta"), perus), "optMyyntihinta");
    optOstohinta = hinnoittelunOhjain(new QRadioButton(QStringLiteral("ostohinta"), perus), "optOstohinta");
    optMyyntihinta->setChecked(true);
    perusAsettelu->addWidget(optMyyntihinta);
    perusAsettelu->addWidget(optOstohinta);
    a->addWidget(perus, 0, 0, 1, 2);
    a->addWidget(new QLabel(QStringLiteral("sijoitetaan tulos myyntihintaan"), this), 0, 2);

    txtKerroin = hinnoittelunOhjain(new QLineEdit(this), "txtKerroin");
    a->addWidget(new QLabel(QStringLiteral("kertoimella"), this), 1, 0);
    a->addWidget(txtKerroin, 1, 1);
    lstPyoristys = hinnoittelunOhjain(new QComboBox(this), "lstPyoristys");
    // The order of the items carries meaning, as hinnoittelu() passes on the bare index: 0 no
    // rounding, 1 one decimal, 2 whole number, 3 two decimals. A new item belongs at the end.
    lstPyoristys->addItems({QStringLiteral("ei pyöristetä (esim. 13.312435)"), QStringLiteral("1 desimaalin tarkkuus (esim. 13.30)"),
                            QStringLiteral("kokonaisluku (esim. 13.00)"), QStringLiteral("2 desimaalin tarkkuus (esim. 13.31)")});
    lstPyoristys->setCurrentIndex(3);
    a->addWidget(new QLabel(QStringLiteral("pyöristys"), this), 2, 0);
    a->addWidget(lstPyoristys, 2, 1);

    auto *kertoimet = new QVBoxLayout;
    CMDKertoimeksi121 = hinnoittelunOhjain(
        new QPushButton(QStringLiteral("<<== kertoimeksi 1,012096774\n\nKäytä tätä, jos tuotteen a-hinta sisältää ALVn ja "
                                       "haluat nostaa hintaa ALV nousun verran\nNostetaan verollista hintaa ALV nousun "
                                       "verran 24% -> 25,5%. \nEsim. Tuotekortiston hinnat sisältävät arvonlisäveron. \n"
                                       "Tuotteen verollinen hinta oli 124.00€ ja pitäisi saada 125,50€"),
                        this),
        "CMDKertoimeksi121");
    cmdKertoimeksiAlennuskerroin = hinnoittelunOhjain(
        new QPushButton(QStringLiteral("<<== kertoimeksi 0,988047809\nTämä on harvinaisempi tilanne:\nTuotteen verollinen "
                                       "myyntihinta halutaan pitää ennallaan, esim 2,95€\nTuotekortiston a-hinnat on "
                                       "ilmoitettu ilman ALVn osuutta (nettohinnoin)\nHalutaan itse kärsiä katteessa ALV "
                                       "nousu, eikä nosteta verollisia myynti hintoja, vaikka ALV nousi\nLasketaan verotonta "
                                       "hintaa, jotta verollinen hinta pysyy samana"),
                        this),
        "cmdKertoimeksiAlennuskerroin");
    kertoimet->addWidget(CMDKertoimeksi121);
    kertoimet->addWidget(cmdKertoimeksiAlennuskerroin);
    a->addLayout(kertoimet, 1, 2, 3, 1);

    auto *joukko = new QGroupBox(this);
    auto *j = new QGridLayout(joukko);
    // These three share the parent joukko and so form their own exclusive group; choosing a set
    // doesn't disturb the base price above.
    optKaikki = hinnoittelunOhjain(new QRadioButton(QStringLiteral("kaikki tuotteet"), joukko), "optKaikki");
    optKaikki->setChecked(true);
    optTuoteryhma = hinnoittelunOhjain(new QRadioButton(QStringLiteral("tuoteryhmä"), joukko), "optTuoteryhma");
    txtTuoteryhma = hinnoittelunOhjain(new QLineEdit(joukko), "txtTuoteryhma");
    optEhto = hinnoittelunOhjain(new QRadioButton(QStringLiteral("ehto"), joukko), "optEhto");
    lstKentta = hinnoittelunOhjain(new QComboBox(joukko), "lstKentta");
    lstOperaattori = hinnoittelunOhjain(new QComboBox(joukko), "lstOperaattori");
    txtEhto = hinnoittelunOhjain(new QLineEdit(joukko), "txtEhto");
    j->addWidget(optKaikki, 0, 0);
    j->addWidget(optTuoteryhma, 1, 0);
    j->addWidget(txtTuoteryhma, 1, 1, 1, 3);
    j->addWidget(optEhto, 2, 0);
    j->addWidget(lstKentta, 2, 1);
    j->addWidget(lstOperaattori, 2, 2);
    j->addWidget(txtEhto, 2, 3);
    a->addWidget(joukko, 4, 0, 1, 3);

    chkTeevarmuuskopio = hinnoittelunOhjain(
        new QCheckBox(QStringLiteral("Tee automaattinen varmuuskopio juuri ennen hintojen muuttamista"), this),
        "chkTeevarmuuskopio");
    // hinnoittelu() doesn't carry this choice; a caller that honours it has to read the check box
    // itself.
    chkTeevarmuuskopio->setChecked(true);
    cmdTeeVarmuuskopioNyt = hinnoittelunOhjain(new QPushButton(QStringLiteral("Varmuuskopioi tuotekortisto nyt"), this),
                                    "cmdTeeVarmuuskopioNyt");
    a->addWidget(chkTeevarmuuskopio, 5, 0, 1, 2);
    a->addWidget(cmdTeeVarmuuskopioNyt, 5, 2);

    lblALV255 = hinnoittelunOhjain(
        new QLabel(QStringLiteral("Huom: \nLaskunsyöttötilassa on määritetty hinnoittelutavaksi netto. Hintoihin lisätään "
                                  "ALV laskutusvaiheessa.\nKun tuotekortiston myyntihinnat ovat verottomia (ilmoitettu "
                                  "ilman ALV:n osuutta), ei niitä tarvitse muuttaa ilman erityistä syytä, vaikka ALV "
                                  "muuttuisi 24% -> 25,5%\nTämä siksi, että ALV lisätään hintoihin vasta "
                                  "laskutusvaiheessa\nErityinen syy muuttaa verottomia hintoja voisi olla, että "
                                  "verollinen myyntihinta halutaan pitää ennallaan (2,90 euroa) jolloin verotonta hintaa "
                                  "alennetaan sen verran, että lisäämällä siihen ALV 25,5% hinta olisi edelleen 2,90"),
                   this),
        "lblALV255");
    lblALV255->setWordWrap(true);
    // Stays hidden until asetaAlvMuutos() is called for net prices.
    lblALV255->hide();
    a->addWidget(lblALV255, 6, 0, 1, 3);

    auto *napit = new QHBoxLayout;
    napit->addStretch();
    cmdOK = hinnoittelunOhjain(new QPushButton(QStringLiteral("&OK, hinnoitellaan tuotteet"), this), "cmdOK");
    cmdPeruuta = hinnoittelunOhjain(new QPushButton(QStringLiteral("&Peruuta, ei muuteta hintoja"), this), "cmdPeruuta");
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    a->addLayout(napit, 7, 0, 1, 3);

    // Both factor buttons also select the sales price as the base, since the factors correct a
    // price that already exists for the change of VAT; on a purchase price they would give no
    // meaningful sales price.
    connect(CMDKertoimeksi121, &QPushButton::clicked, this, [this] {
        txtKerroin->setText(kKorotus);
        optMyyntihinta->setChecked(true);
    });
    connect(cmdKertoimeksiAlennuskerroin, &QPushButton::clicked, this, [this] {
        txtKerroin->setText(kAlennus);
        optMyyntihinta->setChecked(true);
    });
    // Runs at the click, apart from OK and Cancel: a later cancel doesn't undo the copy.
    connect(cmdTeeVarmuuskopioNyt, &QPushButton::clicked, this, [] { QmvAloitus::varmuuskopioituotekortistoalv255(2); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        // Cleared here as well, so that a dialog shown again after an OK doesn't report the
        // earlier acceptance.
        m_hyvaksytty = false;
        reject();
    });

    if (txtKerroin->text().isEmpty())
        txtKerroin->setText(QStringLiteral("1"));
    // The condition can name the fields of the register that is open when the dialog is built; a
    // register opened later doesn't change the list. With none open the list stays empty and its
    // index is -1.
    const platform::dao::Recordset &rs = KoAstuote::gKortistonTietueet;
    if (rs.isOpen())
        for (int i = 0; i < rs.Fields.Count(); ++i)
            lstKentta->addItem(rs.Fields[i].Name());
    lstKentta->setCurrentIndex(lstKentta->count() > 0 ? 0 : -1);
    lstOperaattori->addItems(KoMuokkaa::hinnoitteluOperaattorit());
    lstOperaattori->setCurrentIndex(0);
    // Read last, once the defaults are set and the lists filled: read earlier, the stored values
    // would be overwritten by the defaults, and a stored list choice would have no items to be
    // matched with.
    if (const QString tiedosto = hinnoittelunAsetukset(); !tiedosto.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(tiedosto, this);
}

// Call it after construction, since it replaces the factor and the condition that the constructor
// may have read from the settings file. With net prices the factor lowers the price so that the
// gross price holds; otherwise it raises the gross price along with the VAT.
void frmHinnoittaminen::asetaAlvMuutos(bool nettohinnat)
{
    // findText() gives -1 for a register without the field ALVkoodi, and the list is then left
    // with no selection.
    lstKentta->setCurrentIndex(lstKentta->findText(QStringLiteral("ALVkoodi")));
    lstOperaattori->setCurrentIndex(0);
    txtEhto->setText(QStringLiteral("25.5"));
    optEhto->setChecked(true);
    lblALV255->setVisible(nettohinnat);
    txtKerroin->setText(nettohinnat ? kAlennus : kKorotus);
    // The message comes up during this call, not when the dialog is accepted, so the user is told
    // that net prices normally need no change before choosing anything.
    if (nettohinnat)
        MsgBox(QStringLiteral("Laskunsyöttötilassa on määritetty hinnoittelutavaksi netto.\nHintoihin lisätään ALV.\nKun "
                              "tuotekortiston myyntihinnat on ilmoitettu ilman arvonlisäveroa, hintoja ei tarvitse muuttaa "
                              "ilman erityistä syytä, vaikka arvonlisävero muuttuisi, koska hintaan lisätään arvonlisävero"),
               vbInformation, QStringLiteral("HINNOITTELUTAPANA ON NETTO. HINNAT ILMAN ARVONLISÄVEROA?"));
}

KoMuokkaa::Hinnoittelu frmHinnoittaminen::hinnoittelu() const
{
    KoMuokkaa::Hinnoittelu h;
    h.ostohinnasta = optOstohinta->isChecked();
    h.kerroin = txtKerroin->text();
    h.pyoristys = lstPyoristys->currentIndex();
    // The two narrower sets are tested and the whole register is what remains. The group, field,
    // operator and value are copied below whichever set is chosen, so the receiver must look at
    // joukko first to know which of them count.
    h.joukko = optTuoteryhma->isChecked() ? KoMuokkaa::Hinnoittelujoukko::Tuoteryhma
               : optEhto->isChecked()     ? KoMuokkaa::Hinnoittelujoukko::Ehto
                                          : KoMuokkaa::Hinnoittelujoukko::Kaikki;
    h.tuoteryhma = txtTuoteryhma->text();
    h.kentta = lstKentta->currentText();
    h.operaattori = lstOperaattori->currentText();
    h.arvo = txtEhto->text();
    return h;
}

void frmHinnoittaminen::cmdOK_Click()
{
    // A factor that reads as zero would wipe out the prices, so the dialog stays open with the
    // cursor in the factor box.
    if (VareZevYht2::fe_yleisval(txtKerroin->text()) == 0) {
        MsgBox(QStringLiteral("Anna kerroin"));
        txtKerroin->setFocus();
        return;
    }
    // The question repeats the choices in words, e.g. "rajaus: ALVkoodi", then the operator and
    // 25.5, so that a wrong set can be noticed before the update starts.
    QString teksti = QStringLiteral("Muutetaan myyntihinta kertomalla \n");
    teksti += (optOstohinta->isChecked() ? QStringLiteral("ostohinta") : QStringLiteral("myyntihinta")) + u'\n';
    teksti += QStringLiteral("kertoimella ") + txtKerroin->text() + QStringLiteral(" \n");
    teksti += QStringLiteral("pyöristys:") + lstPyoristys->currentText() + u'\n';
    if (optTuoteryhma->isChecked())
        teksti += QStringLiteral("rajaus: tuoteryhmä = ") + txtTuoteryhma->text() + u'\n';
    else if (optEhto->isChecked())
        teksti += QStringLiteral("rajaus: ") + lstKentta->currentText() + u' ' + lstOperaattori->currentText() + u' '
                  + txtEhto->text() + u'\n';
    else
        teksti += QStringLiteral("rajaus: kaikki tuotteet\n");
    teksti += QStringLiteral("Aloitetaanko");
    // Stored before the question: the choices are kept for the next time even when the user
    // answers no.
    if (const QString tiedosto = hinnoittelunAsetukset(); !tiedosto.isEmpty())
        VareZevYht2::se_TallennaLomakkeenArvot(tiedosto, this);
    // A "no" returns to the open dialog with its values intact; it isn't a cancel.
    if (MsgBox(teksti, vbYesNo, QStringLiteral("Hinnoittaminen")) != vbYes)
        return;
    // Set before accept(), because that call ends the dialog and lets a waiting caller go on to
    // read the flag.
    m_hyvaksytty = true;
    accept();
}
