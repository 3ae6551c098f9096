/*
 * Asks for the file name of a new invoicing database and leaves its full path in
 * gLaskutustietokanta. The constructor fills in a suggested name. OK in the base class calls
 * hyvaksy(), which reduces the text to a bare file name, refuses an empty or taken one and
 * otherwise stores the path. Nothing is created here: JatkaPerustamista reads the path afterwards
 * and makes the database.
 */
#include "app/frame/frmVelhoDBnimi.h"

#include "app/creation/create_company.h"
#include "foundation/session_globals.h"
#include "app/frame/work_phases.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The file name the user typed, without any folder part ("/" or "\"); empty for "." and "..".
QString tiedostonimi(const QString &syotetty)
{
    const QString nimi = VareZevYht2::fe_PaljasTiedosto(syotetty.trimmed()).trimmed();
    return nimi == QLatin1String(".") || nimi == QLatin1String("..") ? QString() : nimi;
}

}  // namespace

// Step 3 is the fourth label, as steps count from 0; 77 and 78 are the error positions of OK and
// cancel.
frmVelhoDBnimi::frmVelhoDBnimi(QWidget *parent) : VelhoVaihe(QStringLiteral("frmVelhoDBnimi"), 3, {77, 78}, parent)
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

bool frmVelhoDBnimi::hyvaksy()
{
    using namespace platform::forms;
    const QString nimi = tiedostonimi(txtDBnimi->text());
    if (nimi.isEmpty()) {
        MsgBox(QStringLiteral("Syötä laskutustietokannan nimi."), vbExclamation);
        txtDBnimi->setFocus();
        return false;
    }
    // An existing database is never reused nor replaced; names differing only in case count as taken.
    const QString polku = QmvAloitus::gTyoHakemisto + nimi;
    if (QFileInfo::exists(VareZevYht2::foundPath(polku))) {
        MsgBox(QStringLiteral("Tiedosto '") + polku + QStringLiteral("' on jo olemassa. Syötä jokin muu nimi."),
               vbExclamation);
        txtDBnimi->setFocus();
        return false;
    }
    // Set only after both checks, so a refused name leaves the earlier path in force. The name was
    // appended without a separator, so gTyoHakemisto must end in one.
    QmvAloitus::gLaskutustietokanta = polku;
    QmvAloitus::suljeTietokantaluettelo();
    return true;
}
