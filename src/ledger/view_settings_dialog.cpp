/*
 * Ties a settings dialog's controls to a values file: they are loaded on setup, and OK accepts the
 * dialog only once saving has succeeded.
 */
#include "ledger/view_settings_dialog.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"

#include <QPushButton>

// The two parts are joined with no separator added, so one must supply it.
RsAsetusdialogi::RsAsetusdialogi(const QString &tiedostonimi, QWidget *parent)
    : QDialog(parent), m_tiedosto(QmvAloitus::gTyoHakemisto + tiedostonimi)
{
}

void RsAsetusdialogi::valmis(QPushButton *ok, QPushButton *peruuta)
{
    VareZevYht2::se_OtsikkoonVersio(this);
    VareZevYht2::se_LueLomakkeenArvot(m_tiedosto, this);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (VareZevYht2::se_TallennaLomakkeenArvot(m_tiedosto, this))
            accept();
    });
    connect(peruuta, &QPushButton::clicked, this, &QDialog::reject);
}
