#include "ledger/payment_period_dialog.h"

#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "ledger/ledger_dates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

RsSuoritusjaksonDialogi::RsSuoritusjaksonDialogi(QWidget *parent)
    : HiddenDialog(parent)
{
    if (!QmvAloitus::gTyoHakemisto.isEmpty())
        m_tiedosto = QmvAloitus::gTyoHakemisto + QStringLiteral("suorjaks.oma");
    // A dialog that outlives the event loop is unloaded with the program.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { tallenna(); });
}

RsSuoritusjaksonDialogi::~RsSuoritusjaksonDialogi()
{
    tallenna();
}

void RsSuoritusjaksonDialogi::lataa(QLineEdit *alku, QLineEdit *loppu)
{
    VareZevYht2::se_OtsikkoonVersio(this);
    if (!m_tiedosto.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(m_tiedosto, this);
    alku->setText(RsPaivat::edellisenKuunEnsimmainen().toString(QStringLiteral("d.M.yyyy")));
    loppu->setText(RsPaivat::edellisenKuunViimeinen().toString(QStringLiteral("d.M.yyyy")));
}

void RsSuoritusjaksonDialogi::tallenna()
{
    if (!m_tiedosto.isEmpty() && QFileInfo(m_tiedosto).absoluteDir().exists())
        VareZevYht2::se_TallennaLomakkeenArvot(m_tiedosto, this);
}
