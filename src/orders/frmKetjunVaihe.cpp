/*
 * Shows the default document kind as four radio buttons and stores the choice in one of two
 * places. The constructor ticks the kind in force; each save button only chooses a path, and
 * tallenna does the writing for both. Cancel writes nothing.
 */
#include "orders/frmKetjunVaihe.h"

#include "ui_frmKetjunVaihe.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "documents/screen/entry_settings_files.h"
#include "platform/forms/modal.h"

#include <QFileInfo>

frmKetjunVaihe::frmKetjunVaihe(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::frmKetjunVaihe>())
{
    ui->setupUi(this);
    optKuitti = ui->optKuitti;
    optLasku = ui->optLasku;
    optLahete = ui->optLahete;
    optTilaus = ui->optTilaus;
    cmdOK = ui->cmdOK;
    cmdVainTassaKoneessa = ui->cmdVainTassaKoneessa;
    cmdPeruuta = ui->cmdPeruuta;
    const QString laji = LsLaskunSyotto::oletusLaji();
    // Any value other than the three compared here ends at optLasku. "lähete" needs
    // QStringLiteral, since QLatin1String would read the two UTF-8 bytes of "ä" as two characters.
    QRadioButton *valittu = laji == QLatin1String("kuitti")    ? optKuitti
                            : laji == QLatin1String("tilaus")  ? optTilaus
                            : laji == QStringLiteral("lähete") ? optLahete
                                                               : optLasku;
    valittu->setChecked(true);
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { tallenna(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("ketjunva.oma"))); });
    connect(cmdVainTassaKoneessa, &QPushButton::clicked, this, [this] {
        tallenna(LsLaskunSyotto::yritysTyoasemalla()
                     ? VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("ketjunva.oma"))
                     : LsLaskunSyotto::ketjunvaTyoasemakopio());
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
}

frmKetjunVaihe::~frmKetjunVaihe() = default;

void frmKetjunVaihe::tallenna(const QString &polku)
{
    VareZevYht2::trap({11107, QStringLiteral("frmKetjunVaihe"), QStringLiteral("tallenna")}, {}, [&] {
        // The target folder has to exist before the file can be written; absolutePath() is the
        // path without the file name.
        VareZevYht2::se_LuoKokoPolku(QFileInfo(polku).absolutePath());
        if (!VareZevYht2::se_TallennaLomakkeenArvot(polku, this))
            return;  // refused and said so: the dialog stays open
        // Forgets the same path that was just written, and only once the write has succeeded.
        LsPerustiedot::unohdaAsetustiedosto(polku);
        accept();
    });
}

void frmKetjunVaihe::nayta()
{
    // The constructor has no trap of its own, so this one also covers errors raised while the
    // dialog is being built.
    VareZevYht2::trap({11108, QStringLiteral("frmKetjunVaihe"), QStringLiteral("Form_Load")}, {}, [] {
        frmKetjunVaihe dialogi;
        platform::forms::showModal(dialogi);
    });
}
