/*
 * Runs the two option dialogs through one shared base. A subclass builds its generated form,
 * copies the control pointers into the base and then calls lataa, which connects them and restores
 * the saved choices. The caller shows the dialog with kysy and, when it returns true, reads the
 * choices with rajaus and kohde. One instance of each form is kept and reused, so its controls
 * carry the state from one showing to the next.
 */
#include "orders/order_base_dialogs.h"

#include "ui_frmLahetekanta.h"
#include "ui_frmTilauskanta.h"

#include "company/frame.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/session_globals.h"

#include <QDate>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace Tilaus {

// The control pointers are not set yet at this point, so nothing here may touch them; that work
// belongs in lataa.
Kantakysely::Kantakysely(QString asetustiedosto, QString otsikonAlku, QWidget *parent)
    : HiddenDialog(parent), m_tiedosto(std::move(asetustiedosto)), m_otsikonAlku(std::move(otsikonAlku))
{
}

// Both arguments differ by form, which is why they are passed in. They are stored first because
// the handlers below use m_numerot when they fire.
void Kantakysely::lataa(QRadioButton *kaikki, QRadioButton *numerot)
{
    m_kaikki = kaikki;
    m_numerot = numerot;
    // textEdited comes of typing only: the values read back below select nothing.
    for (QLineEdit *laatikko : {txtLsnoAlku, txtLsnoLoppu})
        connect(laatikko, &QLineEdit::textEdited, this, [this] { m_numerot->setChecked(true); });
    for (QLineEdit *laatikko : {txtPvmAlku, txtPvmLoppu})
        connect(laatikko, &QLineEdit::textEdited, this, [this] { optPaivamaarat->setChecked(true); });
    connect(txtAsiakasnumero, &QLineEdit::textEdited, this, [this] { optAsiakasNumero->setChecked(true); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);

    VareZevYht2::se_OtsikkoonVersio(this);
    // Without a company folder there is no file to read, and the form keeps the choices it was
    // designed with.
    if (!QmvAloitus::gTyoHakemisto.isEmpty())
        VareZevYht2::se_LueLomakkeenArvot(QmvAloitus::gTyoHakemisto + m_tiedosto, this);
    // Has to follow the reading of the file, which would otherwise put the saved title back over
    // this one.
    txtOtsikko->setText(m_otsikonAlku + VareZevYht2::pvmTekstina(QDate::currentDate()));
}

bool Kantakysely::kysy()
{
    platform::forms::showModal(*this);
    return !cancelled();
}

// Saving comes before ok(), so a failed save leaves the dialog open with the user's entries.
void Kantakysely::cmdOK_Click()
{
    if (!VareZevYht2::se_TallennaLomakkeenArvot(QmvAloitus::gTyoHakemisto + m_tiedosto, this))
        return;  // refused and said so: the dialog stays
    ok();
}

// Document range and customer limit are independent, so dates and a customer number can apply
// together. Only the chosen option's boxes are read: a number range left in its boxes is ignored
// when dates are chosen. The texts are passed on as typed, and with neither range chosen the
// defaults of KannanRajaus stand.
KannanRajaus Kantakysely::rajaus() const
{
    KannanRajaus r;
    if (m_numerot->isChecked()) {
        r.dokumentit = KannanRajaus::Dokumentit::Numerot;
        r.alku = txtLsnoAlku->text();
        r.loppu = txtLsnoLoppu->text();
    } else if (optPaivamaarat->isChecked()) {
        r.dokumentit = KannanRajaus::Dokumentit::Paivat;
        r.alku = txtPvmAlku->text();
        r.loppu = txtPvmLoppu->text();
    }
    if (optAsiakasNumero->isChecked())
        r.asiakas = txtAsiakasnumero->text();
    return r;
}

// No button chosen gives nullopt, which the caller must handle before using the value.
std::optional<KannanKohde> Kantakysely::kohde() const
{
    if (optRuudulle->isChecked())
        return KannanKohde::Ruudulle;
    if (optKirjoittimelle->isChecked())
        return KannanKohde::Kirjoittimelle;
    if (optLevylle->isChecked())
        return KannanKohde::Levylle;
    if (optLeikepoydalle->isChecked())
        return KannanKohde::Leikepoydalle;
    return std::nullopt;
}

}  // namespace Tilaus

namespace {

// The controls the two forms share, taken from either generated form.
template <class Lomake, class Ui>
void otaYhteiset(Lomake &f, Ui &ui)
{
    // Only pointers are copied; the widgets still belong to the form. Both generated forms must
    // use these same control names, or the template does not compile.
    f.optPaivamaarat = ui.optPaivamaarat;
    f.optKaikkiAsiakkaat = ui.optKaikkiAsiakkaat;
    f.optAsiakasNumero = ui.optAsiakasNumero;
    f.txtLsnoAlku = ui.txtLsnoAlku;
    f.txtLsnoLoppu = ui.txtLsnoLoppu;
    f.txtPvmAlku = ui.txtPvmAlku;
    f.txtPvmLoppu = ui.txtPvmLoppu;
    f.txtAsiakasnumero = ui.txtAsiakasnumero;
    f.txtOtsikko = ui.txtOtsikko;
    f.optRuudulle = ui.optRuudulle;
    f.optKirjoittimelle = ui.optKirjoittimelle;
    f.optLevylle = ui.optLevylle;
    f.optLeikepoydalle = ui.optLeikepoydalle;
    f.cmdOK = ui.cmdOK;
    f.cmdPeruuta = ui.cmdPeruuta;
}

// The main window owns the dialog as its parent. If it deletes the dialog, QPointer becomes null
// and the next call makes a new one instead of using a dead pointer. Deletion on close is turned
// off so that the options outlast a closing.
template <class Lomake>
Lomake &ladattuKantalomake(QPointer<Lomake> &ladattu)
{
    if (!ladattu) {
        ladattu = new Lomake(Kehys::paaikkuna());
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}

}  // namespace

frmTilauskanta::frmTilauskanta(QWidget *parent)
    : Kantakysely(QStringLiteral("tilkanta.oma"), QStringLiteral("Tilauskanta "), parent),
      ui(std::make_unique<Ui::frmTilauskanta>())
{
    // The order matters: setupUi creates the controls, the pointers are copied next, and lataa
    // connects them and so must come last.
    ui->setupUi(this);
    otaYhteiset(*this, *ui);
    optKaikkiTilaukset = ui->optKaikkiTilaukset;
    optTilausnumerot = ui->optTilausnumerot;
    lataa(optKaikkiTilaukset, optTilausnumerot);
}

// Defined here, where the generated class is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
frmTilauskanta::~frmTilauskanta() = default;

frmTilauskanta &frmTilauskanta::lomake()
{
    static QPointer<frmTilauskanta> ladattu;
    return ladattuKantalomake(ladattu);
}

// Has its own values file, so choices made here do not change those of the order dialog.
frmLahetekanta::frmLahetekanta(QWidget *parent)
    : Kantakysely(QStringLiteral("lahkanta.oma"), QStringLiteral("Lähetekanta "), parent),
      ui(std::make_unique<Ui::frmLahetekanta>())
{
    ui->setupUi(this);
    otaYhteiset(*this, *ui);
    optKaikkiLahetteet = ui->optKaikkiLahetteet;
    optLahetenumerot = ui->optLahetenumerot;
    lataa(optKaikkiLahetteet, optLahetenumerot);
}

frmLahetekanta::~frmLahetekanta() = default;

// The static pointer is separate from the one in frmTilauskanta, so both dialogs can exist at
// once.
frmLahetekanta &frmLahetekanta::lomake()
{
    static QPointer<frmLahetekanta> ladattu;
    return ladattuKantalomake(ladattu);
}
