/*
 * Lets the user replace the two start-up passwords and choose whether the statistics menu is shown
 * to users of the alternative one. The constructor builds the dialog and reads the stored choice.
 * cmdOK_Click checks the old password, checks that each new one was typed twice alike, and only
 * then writes three files. The checks are plain functions on text boxes in salasanan_asetus and
 * hold no state of their own. The boxes are emptied after a successful save and again when the
 * dialog is destroyed.
 */
#include "app/frmSalaAsetus.h"

#include "app/startup_password.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <sodium.h>

namespace salasanan_asetus {

namespace {

// Overwrites the characters with zeros before emptying the string. detach gives the string its own
// buffer, so a text box that shares the text through Qt's implicit sharing keeps its contents and
// can be read again. sodium_memzero is used because a compiler may drop an ordinary memset on
// memory that is not read afterwards.
void pyyhi(QString &teksti)
{
    if (!teksti.isEmpty()) {
        teksti.detach();
        // The length is in bytes: a QChar takes two, so eight characters make 16.
        sodium_memzero(teksti.data(), size_t(teksti.size()) * sizeof(QChar));
    }
    teksti.clear();
}

}  // namespace

// Returns true whatever was typed when no old password is in force, so that a first one can be
// set. A missing file is passed on as an empty line for salasanatila to judge.
bool vanhaKelpaa(QLineEdit *vanha)
{
    using namespace QmvAloitus;
    const QString tiedosto = paasalasanaTiedosto();
    const QString rivi = VareZevYht2::fe_OnkoTiedosto(tiedosto) ? VareZevYht2::fe_LueRivi(tiedosto) : QString();
    QString syotetty = vanha->text();
    if (salasanatila(rivi) == Salasanatila::EiSalasanaa) {
        pyyhi(syotetty);
        return true;
    }
    return tasmaa(rivi, syotetty);  // wipes syotetty
}

// The comparison is exact, so case and spaces count. Two empty boxes are equal, which is how a
// password can be left empty as lblHuom describes.
bool samat(QLineEdit *a, QLineEdit *b)
{
    QString x = a->text(), y = b->text();
    const bool sama = x == y;
    pyyhi(x);
    pyyhi(y);
    return sama;
}

void tyhjenna(std::initializer_list<QLineEdit *> laatikot)
{
    for (QLineEdit *laatikko : laatikot)
        laatikko->clear();
}

QLineEdit *salasanakentta(const char *nimi, QWidget *omistaja)
{
    auto *kentta = new QLineEdit(omistaja);
    kentta->setObjectName(QString::fromLatin1(nimi));
    kentta->setEchoMode(QLineEdit::Password);
    return kentta;
}

}  // namespace salasanan_asetus

namespace {

QLabel *selite(const QString &teksti, const char *nimi, QWidget *omistaja)
{
    auto *label = new QLabel(teksti, omistaja);
    label->setObjectName(QString::fromLatin1(nimi));
    label->setWordWrap(true);
    return label;
}

}  // namespace

frmSalaAsetus::frmSalaAsetus(QWidget *parent) : QDialog(parent)
{
    using salasanan_asetus::salasanakentta;
    setObjectName(QStringLiteral("frmSalaAsetus"));
    setWindowTitle(QStringLiteral("Salasanan asetus"));
    setModal(true);

    lblOhje = selite(QStringLiteral("Pääset tallettamaan uudet salasanat OK-painikkeella, kun syötät tähän vanhan "
                                    "pääkäyttäjän salasanan. "),
                     "lblOhje", this);
    lblVanha = selite(QStringLiteral("Vanha pääkäyttäjän salasana"), "lblVanha", this);
    txtVanha = salasanakentta("txtVanha", this);
    lblPaakayttaja = selite(QStringLiteral("Pääkäyttäjän salasana, jolla pääsee kaikkiin ohjelman osiin"),
                            "lblPaakayttaja", this);
    lblUusi1 = selite(QStringLiteral("Uusi pääkäyttäjän salasana"), "lblUusi1", this);
    txtUusi1 = salasanakentta("txtUusi1", this);
    lblUusi2 = selite(QStringLiteral("Uusi pääkäyttäjän salasana"), "lblUusi2", this);
    txtUusi2 = salasanakentta("txtUusi2", this);
    lblKakkonen = selite(QStringLiteral("Vaihtoehtoinen salasana, jolla pääsee ohjelmaan, muttei näe Tilasto-valikkoa, "
                                        "Myyntireskontra-työvaihetta eikä Pikakortisto-työvaihetta"),
                         "lblKakkonen", this);
    lblUusiKakkos1 = selite(QStringLiteral("Uusi vaihtoehtoinen salasana"), "lblUusiKakkos1", this);
    txtUusiKakkos1 = salasanakentta("txtUusiKakkos1", this);
    lblUusiKakkos2 = selite(QStringLiteral("Uusi vaihtoehtoinen salasana"), "lblUusiKakkos2", this);
    txtUusiKakkos2 = salasanakentta("txtUusiKakkos2", this);
    chkTilastotNakyviin = new QCheckBox(QStringLiteral("Näytetään silti Tilasto-vaikko"), this);
    chkTilastotNakyviin->setObjectName(QStringLiteral("chkTilastotNakyviin"));
    lblHuom = selite(QStringLiteral("HUOM! Jos jätät pääkäyttäjän uuden salasanan tyhjäksi, ohjelma ei kysy mitään "
                                    "salasanaa vaan käynnistyy vapaasti. Jos jätät vaihtoehtoisen salasanan tyhjäksi, "
                                    "käytössä on vain pääkäyttäjän salasana, jos olet sen syöttänyt."),
                     "lblHuom", this);
    // cmdOK and cmdPeruuta are passed in here, and the connect calls below use them, so this must
    // come first.
    auto *napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);

    auto *vanha = new QFormLayout;
    vanha->addRow(lblVanha, txtVanha);
    auto *paa = new QFormLayout;
    paa->addRow(lblUusi1, txtUusi1);
    paa->addRow(lblUusi2, txtUusi2);
    auto *kakkonen = new QFormLayout;
    kakkonen->addRow(lblUusiKakkos1, txtUusiKakkos1);
    kakkonen->addRow(lblUusiKakkos2, txtUusiKakkos2);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblOhje);
    asettelu->addLayout(vanha);
    asettelu->addWidget(lblPaakayttaja);
    asettelu->addLayout(paa);
    asettelu->addWidget(lblKakkonen);
    asettelu->addLayout(kakkonen);
    asettelu->addWidget(chkTilastotNakyviin);
    asettelu->addWidget(lblHuom);
    asettelu->addLayout(napit);
    setMinimumWidth(480);

    connect(cmdOK, &QPushButton::clicked, this, &frmSalaAsetus::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);

    VareZevYht2::se_OtsikkoonVersio(this);
    const QString zel = QmvAloitus::tilastotTiedosto();
    // The box is checked only when the file exists and its line is exactly "1". The existence test
    // comes first, so a missing file is not read and leaves the box unchecked.
    chkTilastotNakyviin->setChecked(VareZevYht2::fe_OnkoTiedosto(zel) &&
                                    VareZevYht2::fe_LueRivi(zel) == QLatin1String("1"));
}

frmSalaAsetus::~frmSalaAsetus()
{
    // Covers the ways out that skip the clearing in cmdOK_Click, such as Cancel. The child boxes
    // still exist here, as Qt deletes them after this body has run.
    salasanan_asetus::tyhjenna({txtVanha, txtUusi1, txtUusi2, txtUusiKakkos1, txtUusiKakkos2});
}

void frmSalaAsetus::cmdOK_Click()
{
    using namespace salasanan_asetus;
    using platform::forms::MsgBox;
    const int tyyli = platform::forms::vbOKOnly + platform::forms::vbExclamation;
    // Nothing is written until all three checks have passed; each failure shows its message and
    // leaves the dialog open with the typed text in place.
    if (!vanhaKelpaa(txtVanha)) {
        MsgBox(QStringLiteral("Syötä vanha pääkäyttäjän salasana oikein!"), tyyli);
        return;
    }
    if (!samat(txtUusi1, txtUusi2)) {
        MsgBox(QStringLiteral("Syötä uusi pääkäyttäjän salasana kahdesti samalla tavalla!"), tyyli);
        return;
    }
    if (!samat(txtUusiKakkos1, txtUusiKakkos2)) {
        MsgBox(QStringLiteral("Syötä uusi vaihtoehtoinen salasana kahdesti samalla tavalla!"), tyyli);
        return;
    }
    // The lambda gives true only after the three writes have returned. Otherwise the dialog stays
    // open with the boxes filled, so the user can try again.
    const bool kirjoitettu = VareZevYht2::trap({0, objectName(), QStringLiteral("cmndOK_Click")}, {}, false, [&] {
        VareZevYht2::se_KirjoitaTiedosto(QmvAloitus::tilastotTiedosto(),
                                         chkTilastotNakyviin->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        QmvAloitus::kirjoitaSalasana(QmvAloitus::paasalasanaTiedosto(), txtUusi1->text());
        QmvAloitus::kirjoitaSalasana(QmvAloitus::vaihtoehtoinenTiedosto(), txtUusiKakkos1->text());
        return true;
    });
    if (!kirjoitettu)
        return;
    tyhjenna({txtVanha, txtUusi1, txtUusi2, txtUusiKakkos1, txtUusiKakkos2});
    accept();
}
