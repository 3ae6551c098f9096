/*
 * Asks for the name of one new folder and tells the outcome in the shared flag
 * QmvAloitus::gPeruutettu. The constructor sets the flag to true, and only a name that passes the
 * tests of cmdOK_Click turns it to false. Nothing is created on the disk here, and a refused name
 * leaves the dialog open for another try.
 */
#include "app/maintenance/frmKysyEuroHakemisto.h"

#include "foundation/files.h"
#include "foundation/session_globals.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmKysyEuroHakemisto::frmKysyEuroHakemisto(const QString &juuri, const QString &ehdotus, QWidget *parent)
    : QDialog(parent), m_juuri(juuri)
{
    setObjectName(QStringLiteral("frmKysyEuroHakemisto"));
    setWindowTitle(QStringLiteral("Kopioi laskutusaineisto euroiksi"));
    setModal(true);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(new QLabel(QStringLiteral("Uusi hakemisto"), this));
    lblAppPath = new QLabel(juuri, this);
    lblAppPath->setObjectName(QStringLiteral("lblAppPath"));
    asettelu->addWidget(lblAppPath);
    txtEuroHakemisto = new QLineEdit(ehdotus, this);
    txtEuroHakemisto->setObjectName(QStringLiteral("txtEuroHakemisto"));
    asettelu->addWidget(txtEuroHakemisto);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    // Otherwise Peruuta would become the default button in place of OK while it has the focus.
    cmdPeruuta->setAutoDefault(false);
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit);
    // Esc or closing the window runs neither click handler, so those ways out count as cancelled
    // only because the flag starts as true.
    QmvAloitus::gPeruutettu = true;
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        QmvAloitus::gPeruutettu = true;
        reject();
    });
}

void frmKysyEuroHakemisto::cmdOK_Click()
{
    using namespace platform::forms;
    // Spaces around the name go before the tests, so a name of spaces alone counts as empty.
    const QString nimi = txtEuroHakemisto->text().trimmed();
    if (nimi.isEmpty()) {
        MsgBox(QStringLiteral("Syötä hakemistonimi"));
        return;
    }
    // Joined without a separator, so the root given to the constructor must end in "/".
    const QString polku = m_juuri + nimi;
    if (QFileInfo::exists(VareZevYht2::foundPath(polku))) {
        MsgBox(QStringLiteral("Hakemisto on jo olemassa. Anna hakemistolle toinen nimi."));
        return;
    }
    // One new folder of the data root: no folder part, no "." or "..", and not hidden (a folder
    // whose name begins with a dot is no company).
    if (nimi.contains(u'/') || nimi.contains(u'\\') || nimi.startsWith(u'.')) {
        MsgBox(QStringLiteral("Hakemistoa ") + polku + QStringLiteral(" ei voi luoda.\nAnna hakemistolle toinen nimi."));
        return;
    }
    // Set before accept(), so that the flag is right by the time the dialog has closed.
    QmvAloitus::gPeruutettu = false;
    accept();
}
