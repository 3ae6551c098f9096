/*
 * Builds the wizard page that shows the company folder with a suggested database name, and on OK
 * joins the two into the global path the caller reads.
 */
#include "app/frmVelhoDBnimi.h"

#include "app/create_company.h"
#include "app/globals.h"
#include "foundation/error_reporter.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmVelhoDBnimi::frmVelhoDBnimi(QWidget *parent) : VelhoVaihe(QStringLiteral("frmVelhoDBnimi"), 3, parent)
{
    sisalto->addWidget(new QLabel(QStringLiteral("Syötä perustettavan laskutustietokannan nimi"), this));
    txtDBnimi = new QLineEdit(this);
    txtDBnimi->setObjectName(QStringLiteral("txtDBnimi"));
    sisalto->addWidget(txtDBnimi);
    sisalto->addWidget(new QLabel(QStringLiteral("esim. velmor.qas"), this));
    lblFirmanPolku = new QLabel(this);
    lblFirmanPolku->setObjectName(QStringLiteral("lblFirmanPolku"));
    sisalto->addWidget(lblFirmanPolku);
    VareZevYht2::trap({79, QStringLiteral("frmVelhoDBnimi"), QStringLiteral("Form_Load")}, {}, [&] {
        lblFirmanPolku->setText(QmvAloitus::gTyoHakemisto);
        txtDBnimi->setText(luoyritys::ehdotaTietokannanNimi(QmvAloitus::gTyoHakemisto));
    });
}

void frmVelhoDBnimi::cmdOK_Click()
{
    // No separator is added, so gTyoHakemisto must end in a slash: "/data/firma/" and "velmor.qas"
    // give "/data/firma/velmor.qas". The global is set before the base class handles OK.
    QmvAloitus::gLaskutustietokanta = QmvAloitus::gTyoHakemisto + txtDBnimi->text();
    VelhoVaihe::cmdOK_Click();
}
