/*
 * Lets the user choose which customer fields feed a serial invoice, and keeps the choices in a
 * file. The constructor offers the same field names in five lists and then restores the saved
 * choices. Both saving buttons go through tallenna(), which writes the file and accepts the
 * dialog; they differ only in the value they leave in gPeruutettu.
 */
#include "orders/frmSarjalaskunSelitemuodostus.h"

#include "ui_frmSarjalaskunSelitemuodostus.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "orders/serial_invoicing.h"

namespace {

const QString kModuuli = QStringLiteral("frmSarjalaskunSelitemuodostus");

}  // namespace

frmSarjalaskunSelitemuodostus::frmSarjalaskunSelitemuodostus(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmSarjalaskunSelitemuodostus>())
{
    ui->setupUi(this);
    cboAhinta = ui->cboAhinta;
    cboMaara = ui->cboMaara;
    cbo1 = ui->cbo1;
    cbo2 = ui->cbo2;
    cbo3 = ui->cbo3;
    chk1 = ui->chk1;
    chk2 = ui->chk2;
    chk3 = ui->chk3;
    cmdOK = ui->cmdOK;
    cmdTallenna = ui->cmdTallenna;
    cmdPeruuta = ui->cmdPeruuta;
    VareZevYht2::se_OtsikkoonVersio(this);
    VareZevYht2::trap({0, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        const QStringList kentat = Sarjalaskutus::yrityksenAsiakaskentat();
        // The lists must have their items before the saved values are read, since a saved field
        // name can be selected only if it is there to select.
        for (QComboBox *c : {cboAhinta, cboMaara, cbo1, cbo2, cbo3}) {
            c->clear();
            c->addItem(QString());  // empty: the default source
            c->addItems(kentat);
        }
        VareZevYht2::se_LueLomakkeenArvot(Sarjalaskutus::valintatiedosto(), this);
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { tallenna(true); });
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { tallenna(false); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        // The choices file is not touched on this path, so changes made in the controls are
        // dropped.
        QmvAloitus::gPeruutettu = true;
        reject();
    });
}

frmSarjalaskunSelitemuodostus::~frmSarjalaskunSelitemuodostus() = default;

// Runs for both saving buttons. The dialog result is Accepted in either case, so a caller has to
// look at gPeruutettu to know whether to invoice: tallenna(true) leaves it false, tallenna(false)
// leaves it true.
void frmSarjalaskunSelitemuodostus::tallenna(bool laskutetaan)
{
    VareZevYht2::trap({0, kModuuli, laskutetaan ? QStringLiteral("cmdOK_Click") : QStringLiteral("cmdTallenna_Click")},
                      {}, [&] {
                          const QString polku = Sarjalaskutus::valintatiedosto();
                          // When the save fails, the dialog stays open with the user's choices,
                          // and the flag is not changed.
                          if (!VareZevYht2::se_TallennaLomakkeenArvot(polku, this))
                              return;
                          // Must follow the save, so that the next reader gets the new choices and
                          // not remembered old ones.
                          LsPerustiedot::unohdaAsetustiedosto(polku);
                          QmvAloitus::gPeruutettu = !laskutetaan;
                          accept();
                      });
}
