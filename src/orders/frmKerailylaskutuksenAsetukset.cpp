/*
 * Fills a settings dialog from a form values file and writes it back on OK. The constructor builds
 * the field list, loads the stored values and then sets which controls are enabled; OK writes the
 * file, has the remembered copy forgotten and closes. Loading and saving both take the path from
 * kerailynAsetukset(), so they cannot drift apart.
 */
#include "orders/frmKerailylaskutuksenAsetukset.h"

#include "ui_frmKerailylaskutuksenAsetukset.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "company/company_settings.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/modal.h"

namespace {

const QString kKerailyAsetusModuuli = QStringLiteral("frmKerailylaskutuksenAsetukset");

QString kerailynAsetukset()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("keraily.oma"));
}

}  // namespace

frmKerailylaskutuksenAsetukset::frmKerailylaskutuksenAsetukset(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmKerailylaskutuksenAsetukset>())
{
    ui->setupUi(this);
    // These pointers only borrow widgets that setupUi created as children of the dialog; they must
    // not be deleted or used after it.
    chkOmaLaskuKaikki = ui->chkOmaLaskuKaikki;
    chkOmalasku = ui->chkOmalasku;
    chkViitteet = ui->chkViitteet;
    chkhJataVnneVmmeTyhjiksiUseanLahetteenLaskuissa = ui->chkhJataVnneVmmeTyhjiksiUseanLahetteenLaskuissa;
    cboAkKentta = ui->cboAkKentta;
    txtOmaLasku = ui->txtOmaLasku;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    VareZevYht2::se_OtsikkoonVersio(this);
    VareZevYht2::trap({0, kKerailyAsetusModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        cboAkKentta->clear();
        // The empty first entry lets the user choose no field at all.
        cboAkKentta->addItem(QString());
        const QString kortisto = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
        if (!kortisto.isEmpty()) {
            auto db = platform::dao::Database::open(kortisto);
            // The condition matches no row: only the column names are wanted, so no customers are
            // fetched.
            auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE 0 = 1"), platform::dao::dbOpenSnapshot);
            for (int i = 0; i < rs.Fields.Count(); ++i)
                cboAkKentta->addItem(rs.Fields[i].Name());
        }
        // Read after the list is filled, so that a stored field name has an entry to match.
        VareZevYht2::se_LueLomakkeenArvot(kerailynAsetukset(), this);
    });
    // Needed once by hand, because clicked fires for the user's clicks and not when code ticks a
    // box during loading.
    kaytaSallintaa();
    connect(chkOmaLaskuKaikki, &QCheckBox::clicked, this, [this] { kaytaSallintaa(); });
    connect(chkOmalasku, &QCheckBox::clicked, this, [this] { kaytaSallintaa(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { tallenna(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
}

frmKerailylaskutuksenAsetukset::~frmKerailylaskutuksenAsetukset() = default;

void frmKerailylaskutuksenAsetukset::kaytaSallintaa()
{
    const bool sallittu = chkOmalasku->isChecked() || chkOmaLaskuKaikki->isChecked();
    cboAkKentta->setEnabled(sallittu);
    txtOmaLasku->setEnabled(sallittu);
}

void frmKerailylaskutuksenAsetukset::tallenna()
{
    VareZevYht2::trap({0, kKerailyAsetusModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // When saving fails the dialog stays open with the user's choices still in it.
        if (!VareZevYht2::se_TallennaLomakkeenArvot(kerailynAsetukset(), this))
            return;
        LsPerustiedot::unohdaAsetustiedosto(kerailynAsetukset());
        accept();
    });
}

void frmKerailylaskutuksenAsetukset::nayta()
{
    frmKerailylaskutuksenAsetukset dialogi;
    platform::forms::showModal(dialogi);
}
