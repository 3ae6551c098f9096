/*
 * Shows two modal check-box dialogs and keeps their values in form values files of the company
 * folder. Each constructor builds its form, copies the widget pointers to its members and gives
 * the two buttons to kytke, which loads the boxes and connects the buttons. The static settings
 * object of a dialog names its file, boxes and starting values, and the base class works through a
 * reference to it.
 */
#include "orders/chain_settings_dialogs.h"

#include "ui_frmMaaritaEiTilausLahete.h"
#include "ui_frmTilLahPoistoKysymys.h"

#include "company/company_settings.h"
#include "foundation/error_reporter.h"
#include "company/dialog_settings.h"
#include "platform/forms/modal.h"

namespace {

template <class D>
void naytaDialogi(const char *nimi)
{
    // The dialog is created inside the trapped block, so an error while its form is built or its
    // values are loaded is reported under Form_Load too.
    VareZevYht2::trap({11109, QString::fromLatin1(nimi), QStringLiteral("Form_Load")}, {}, [] {
        D dialogi;
        platform::forms::showModal(dialogi);
    });
}

}  // namespace

void Ketjuasetusdialogi::kytke(QPushButton *ok, QPushButton *peruuta)
{
    m_asetukset.lataa(this);
    connect(ok, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({11110, objectName(), QStringLiteral("cmdOK_Click")}, {}, [&] {
            if (!m_asetukset.tallenna(this))
                return;  // a value the file cannot hold: said so, the dialog stays open
            // Forgotten after a successful write and before accept, so the code that continues
            // after the modal call does not meet values read before the change.
            LsPerustiedot::unohdaAsetustiedosto(m_asetukset.kirjoituspolku());
            accept();
        });
    });
    connect(peruuta, &QPushButton::clicked, this, &QDialog::reject);
}

frmMaaritaEiTilausLahete::frmMaaritaEiTilausLahete(QWidget *parent)
    : Ketjuasetusdialogi(asetukset(), parent), ui(std::make_unique<Ui::frmMaaritaEiTilausLahete>())
{
    // The widgets exist from here on; the pointer copies and the loading in kytke depend on it.
    ui->setupUi(this);
    chkTilausLaheteTuoterivi = ui->chkTilausLaheteTuoterivi;
    chkEiTilausTuoterivia = ui->chkEiTilausTuoterivia;
    chkMyosViitteenne = ui->chkMyosViitteenne;
    chkEiLahetteenLoppusummaa = ui->chkEiLahetteenLoppusummaa;
    chkHintaLahetteelle = ui->chkHintaLahetteelle;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    kytke(cmdOK, cmdPeruuta);
}

frmMaaritaEiTilausLahete::~frmMaaritaEiTilausLahete() = default;

Lomakeasetukset &frmMaaritaEiTilausLahete::asetukset()
{
    // Built at the first call and kept until the program ends, so the reference held by the base
    // class outlives the dialog. The keys are the object names of the boxes; a new box needs its
    // line here.
    static Lomakeasetukset a(yrityksenTiedosto("tilahriv.oma"), {{QStringLiteral("chkTilausLaheteTuoterivi"), QStringLiteral("1")},
                                                                 {QStringLiteral("chkEiTilausTuoterivia"), QStringLiteral("0")},
                                                                 {QStringLiteral("chkMyosViitteenne"), QStringLiteral("0")},
                                                                 {QStringLiteral("chkEiLahetteenLoppusummaa"), QStringLiteral("0")},
                                                                 {QStringLiteral("chkHintaLahetteelle"), QStringLiteral("0")}});
    return a;
}

void frmMaaritaEiTilausLahete::nayta()
{
    naytaDialogi<frmMaaritaEiTilausLahete>("frmMaaritaEiTilausLahete");
}

frmTilLahPoistoKysymys::frmTilLahPoistoKysymys(QWidget *parent)
    : Ketjuasetusdialogi(asetukset(), parent), ui(std::make_unique<Ui::frmTilLahPoistoKysymys>())
{
    ui->setupUi(this);
    chkTilausPoisKysymatta = ui->chkTilausPoisKysymatta;
    chkLahetePoisKysymatta = ui->chkLahetePoisKysymatta;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    kytke(cmdOK, cmdPeruuta);
}

frmTilLahPoistoKysymys::~frmTilLahPoistoKysymys() = default;

Lomakeasetukset &frmTilLahPoistoKysymys::asetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("tilapoky.oma"), {{QStringLiteral("chkTilausPoisKysymatta"), QStringLiteral("0")},
                                                                 {QStringLiteral("chkLahetePoisKysymatta"), QStringLiteral("0")}});
    return a;
}

void frmTilLahPoistoKysymys::nayta()
{
    naytaDialogi<frmTilLahPoistoKysymys>("frmTilLahPoistoKysymys");
}
