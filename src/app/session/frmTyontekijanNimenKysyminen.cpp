/*
 * Shows the explanation of time stamps and one check box that decides whether the worker's name is
 * asked at program start. The constructor fills the check box from a settings file, so an object
 * that is never shown can also be used to read the setting. OK writes the values back and closes,
 * while Cancel closes without writing.
 */
#include "app/session/frmTyontekijanNimenKysyminen.h"
#include "platform/forms/modal.h"

#include "app/session/time_stamps.h"
#include "app/session/worker_name_texts.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTyontekijanNimenKysyminen::frmTyontekijanNimenKysyminen(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTyontekijanNimenKysyminen"));
    setWindowTitle(QStringLiteral("Aikaleiman työntekijännimen kysymisen määritys"));
    setModal(true);

    lblSelitys = new QLabel(VareZevYht2::aikaleimanSelitysteksti(), this);
    lblSelitys->setObjectName(QStringLiteral("lblSelitys"));
    lblSelitys->setWordWrap(true);
    chkKysyAinaUudelleen =
        new QCheckBox(QStringLiteral("Kysy aikaleiman työntekijän nimi uudelleen jokaisella käynnistyskerralla"), this);
    chkKysyAinaUudelleen->setObjectName(QStringLiteral("chkKysyAinaUudelleen"));
    // Sets both button pointers, so it has to run before the connect calls below use them.
    auto *napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblSelitys);
    asettelu->addWidget(chkKysyAinaUudelleen);
    asettelu->addLayout(napit);
    setMinimumWidth(420);

    connect(cmdOK, &QPushButton::clicked, this, &frmTyontekijanNimenKysyminen::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);

    VareZevYht2::se_OtsikkoonVersio(this);
    // Comes after the widgets are made, as the stored values are put into them.
    lueArvot();
}

void frmTyontekijanNimenKysyminen::cmdOK_Click()
{
    tallennaArvot();
    accept();
}

void frmTyontekijanNimenKysyminen::lueArvot()
{
    const QString tiedosto = VareZevYht2::fe_AikaleimaTyontekijanKysymistiedosto();
    // Without a path the check box stays unchecked, which means that the name is not asked.
    if (!tiedosto.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(tiedosto, this);
}

// Without a path nothing is stored, and cmdOK_Click still closes the window.
void frmTyontekijanNimenKysyminen::tallennaArvot()
{
    const QString tiedosto = VareZevYht2::fe_AikaleimaTyontekijanKysymistiedosto();
    if (!tiedosto.isEmpty())
        VareZevYht2::se_TallennaLomakkeenArvot(tiedosto, this);
}
