/*
 * Lets the user edit the worker's name that goes into the time stamps. The constructor loads the
 * current name from its file into the text field, OK writes the field back and closes, and Cancel
 * leaves the file as it was.
 */
#include "app/session/frmTyontekijanNimi.h"
#include "platform/forms/modal.h"

#include "app/session/time_stamps.h"
#include "app/session/worker_name_texts.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTyontekijanNimi::frmTyontekijanNimi(QWidget *parent) : QDialog(parent)
{
    using namespace VareZevYht2;
    setObjectName(QStringLiteral("frmTyontekijanNimi"));
    setWindowTitle(QStringLiteral("Aikaleiman työntekijännimen syöttäminen"));
    setModal(true);

    lblSelitys = new QLabel(aikaleimanSelitysteksti(), this);
    lblSelitys->setObjectName(QStringLiteral("lblSelitys"));
    lblSelitys->setWordWrap(true);
    lblNimi = new QLabel(QStringLiteral("Tällä koneella työntekijän nimi on"), this);
    lblNimi->setObjectName(QStringLiteral("lblNimi"));
    txtTyontekijanNimi = new QLineEdit(this);
    txtTyontekijanNimi->setObjectName(QStringLiteral("txtTyontekijanNimi"));
    auto *napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lblSelitys);
    asettelu->addWidget(lblNimi);
    asettelu->addWidget(txtTyontekijanNimi);
    asettelu->addLayout(napit);
    setMinimumWidth(420);

    connect(cmdOK, &QPushButton::clicked, this, &frmTyontekijanNimi::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);

    se_OtsikkoonVersio(this);
    // Start stamps read their Tekijä field from the same file, so a name saved here shows from the
    // next start stamp on; a row already added keeps its old name.
    txtTyontekijanNimi->setText(fe_LueRivi(fe_AikaleimaTyontekijanNimitiedosto()));
}

void frmTyontekijanNimi::cmdOK_Click()
{
    using namespace VareZevYht2;
    // An empty path means that the folder could not be had: nothing is written, but the window
    // still closes. The text is passed on as typed, and an empty name is accepted.
    const QString tiedosto = fe_AikaleimaTyontekijanNimitiedosto();
    if (!tiedosto.isEmpty())
        se_KirjoitaTiedosto(tiedosto, txtTyontekijanNimi->text());
    accept();
}
