/*
 * Asks where address labels should go, then hands the rows either to the dot-matrix routine or to
 * sheet printing on a chosen printer.
 */
#include "reports/label_destination.h"

#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "report_engine/print_start.h"
#include "reports/frmTarratMinne.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace KoRsTulosta {

namespace {

int tarramaara(const QString &teksti)
{
    // Rounds down: 2.9 gives 2, and -0.5 gives -1, where a plain cast would give 0.
    return int(std::floor(VareZevYht2::fe_yleisval(teksti)));
}

}  // namespace

bool TulostaTarratKysyen(platform::dao::Recordset &rs, const Tarrakentat &kentat)
{
    frmTarratMinne minne;
    if (!minne.kysy())
        return false;
    if (minne.optMatriisi->isChecked()) {
        VareZevYhteinen::se_rsTarratMatriisille(rs, minne.cboLpt->currentText(), tarramaara(minne.txtRiveja->text()),
                                                kentat);
        return true;
    }
    VareZevYhteinen::se_ValitseTulostin(minne.cboPrinter->currentText());
    // The destructor puts the printer back on return and on an exception alike; an error in it is
    // swallowed, because one leaving a destructor would end the program.
    struct Palauta {
        ~Palauta() { VareZevYht2::ignoreErrors([] { VareZevYhteinen::se_ValitseTulostin(QString()); }); }
    } palauta;
    TarratPaperille(rs, tarramaara(minne.txtRinnan->text()), tarramaara(minne.txtAlakkain->text()), kentat);
    return true;
}

}  // namespace KoRsTulosta
