#include "registers/register_labels.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/forms/screen.h"
#include "reports/address_labels.h"
#include "reports/frmTarratMinne.h"
#include "report_engine/print_start.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace RsTiedosto {

namespace {

int kokonaisluku(const QString &teksti)
{
    return int(std::floor(VareZevYht2::fe_yleisval(teksti)));
}

}  // namespace

void TulostaOsoitetarrat(platform::dao::Recordset rs)
{
    VareZevYht2::trap({5120, QStringLiteral("RsTiedosto"), QStringLiteral("TulostaOsoitetarrat")}, {}, [&] {
        const KoRsTulosta::Tarrakentat kentat = QmvAloitus::gTyoVaihe == QLatin1String("tk")
                                                    ? KoRsTulosta::Tarrakentat{0, 2, 0, 6, -1}
                                                    : KoRsTulosta::Tarrakentat{0, 0, 1, 2, 3};
        frmTarratMinne minne;
        if (!minne.kysy())
            return;
        if (minne.optMatriisi->isChecked()) {
            VareZevYhteinen::se_rsTarratMatriisille(rs, minne.cboLpt->currentText(), kokonaisluku(minne.txtRiveja->text()),
                                                    kentat);
            return;
        }
        VareZevYhteinen::se_ValitseTulostin(minne.cboPrinter->currentText());
        // The printer that was current before comes back also when printing fails.
        struct Palauta {
            ~Palauta() { VareZevYht2::ignoreErrors([] { VareZevYhteinen::se_ValitseTulostin(QString()); }); }
        } palauta;
        KoRsTulosta::TarratPaperille(rs, kokonaisluku(minne.txtRinnan->text()), kokonaisluku(minne.txtAlakkain->text()),
                                     kentat);
    });
}

}  // namespace RsTiedosto
