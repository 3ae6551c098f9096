/*
 * Builds two settings dialogs for the unit price, each tied to one settings object that names a
 * file of the company and holds values keyed by the object names of controls. The constructors
 * hand that object to the base class, create the controls under the same names and call lataa()
 * last, when every control exists. The field lists of the first dialog come from the open register
 * window or, failing that, from the register file. The second dialog also checks its input before
 * it is accepted.
 */
#include "registers/price_settings_dialogs.h"

#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "registers/frmAsiakas.h"
#include "registers/frmTuote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The fields of the side window's rows, or of the company's register table when the window has none.
QStringList ikkunanKentat(Datakontrolli &ikkuna, const char *avain, const char *taulu)
{
    QStringList nimet;
    const platform::dao::Recordset &rs = ikkuna.Recordset;
    // An open window already knows its fields, so the register file is opened only when there is
    // none.
    if (rs.isOpen()) {
        for (int i = 0; i < rs.Fields.Count(); ++i)
            nimet << rs.Fields[i].Name();
        return nimet;
    }
    // An empty path means no register file was found; the combo box then simply gets no field
    // names.
    const QString polku = QmvAloitus::olemassaOlevaKortisto(QString::fromLatin1(avain));
    if (polku.isEmpty())
        return nimet;
    // A register that cannot be opened or lacks the table must not keep the dialog from appearing.
    // The assignment is the last step, so after an error the list is still empty.
    VareZevYht2::ignoreErrors([&] {
        auto db = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly);
        nimet = db.TableDefs[QString::fromLatin1(taulu)].Fields.Names();
    });
    return nimet;
}

// The parent owns the combo box. Qt selects the first row when rows are added to an empty list, so
// a caller that wants no initial choice has to clear it.
QComboBox *kenttalista(QWidget *parent, const char *nimi, const QStringList &rivit)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nimi));
    c->addItems(rivit);
    return c;
}

}  // namespace

// --- ahinta.oma ---------------------------------------------------------------------------------

frmMaaritaAhinta::frmMaaritaAhinta(QWidget *parent)
    : Rekisteriasetusdialogi(QStringLiteral("frmMaaritaAhinta"), QStringLiteral("Määritä kenttä, josta a-hinta otetaan"),
                             asetukset(), parent)
{
    lisaaTeksti(QStringLiteral("lblTk"), QStringLiteral("Oletuksena a-hinta otetaan tuotekortiston kentästä"));
    lstTkKentta = kenttalista(this, "lstTkKentta", ikkunanKentat(frmTuote::datTuote(), "TUOTTEET", "Tuotteet"));
    m_sisalto->addWidget(lstTkKentta);
    lisaaTeksti(QStringLiteral("lblAk1"), QStringLiteral("Jos asiakaskortistossa on asiakkaalle määritelty "));
    // The empty first row lets the user choose no customer field at all, which is also the value
    // given for lstAkKentta in asetukset().
    lstAkKentta = kenttalista(this, "lstAkKentta", QStringList{QString()} + ikkunanKentat(frmAsiakas::datAsiakas(), "ASIAKKAAT", "Asiakkaat"));
    m_sisalto->addWidget(lstAkKentta);
    lisaaTeksti(QStringLiteral("lblAk2"),
                QStringLiteral("-kenttään jonkin tuotekortiston kentän nimi, niin käytä sitä. Tai lyhennetyt merkinnät:    1= "
                               "Myyntihinta, 2= Myyntihinta2, 3= Myyntihinta3, 4= OVH"));
    // Comes last because the settings refer to controls by object name; a control made after this
    // call would miss its value.
    lataa();
}

Lomakeasetukset &frmMaaritaAhinta::asetukset()
{
    // A static local, because the constructor passes it to the base class before any member of the
    // dialog exists, and callers without a dialog get the same object. The keys must stay equal to
    // the object names set in the constructor.
    static Lomakeasetukset a(yrityksenTiedosto("ahinta.oma"), {{QStringLiteral("lstTkKentta"), QStringLiteral("Myyntihinta")},
                                                               {QStringLiteral("lstAkKentta"), QString()}});
    return a;
}

void frmMaaritaAhinta::nayta()
{
    naytaAsetusdialogi<frmMaaritaAhinta>("frmMaaritaAhinta", 5112);
}

// --- ntoahin.oma --------------------------------------------------------------------------------

frmNettoAhinta::frmNettoAhinta(QWidget *parent)
    : Rekisteriasetusdialogi(QStringLiteral("frmNettoAhinta"), QStringLiteral("Netto-a-hinnan määritys"), asetukset(), parent)
{
    chkLaske = lisaaValinta(QStringLiteral("chkLaske"), QStringLiteral("Laske netto-a-hinta ja sijoita se kenttään"));
    // The first five columns of the row work table but the fourth (the quantity).
    lstKentta = kenttalista(this, "lstKentta", {QStringLiteral("Tuotenumero"), QStringLiteral("Tuoteryhmä"), QStringLiteral("Nimike"),
                                          QStringLiteral("Yksikkö")});
    // Without this the first column, Tuotenumero, would stand selected as the target. With no
    // selection, hyvaksytaanko() can tell that the user has not chosen a column.
    lstKentta->setCurrentIndex(-1);
    m_sisalto->addWidget(lstKentta);
    // The three buttons share this box as their parent, which makes them exclusive: Qt allows one
    // checked button among the auto-exclusive radio buttons of a parent.
    auto *kehys = new QGroupBox(QStringLiteral("Netto a-hinta lasketaan"), this);
    auto *v = new QVBoxLayout(kehys);
    optRivisummasta = new QRadioButton(
        QStringLiteral("Verollisesta rivisummasta (verollinen a-hinta alennusten jälkeen)"), kehys);
    optRivisummasta->setObjectName(QStringLiteral("optRivisummasta"));
    optRiviVerotonsummasta = new QRadioButton(
        QStringLiteral("Verottomasta rivisummasta (veroton a-hinta alennusten jälkeen)"), kehys);
    optRiviVerotonsummasta->setObjectName(QStringLiteral("optRiviVerotonsummasta"));
    optAhinnasta = new QRadioButton(QStringLiteral("A-hinnasta (vähentämällä rivikohtainen alv)"), kehys);
    optAhinnasta->setObjectName(QStringLiteral("optAhinnasta"));
    v->addWidget(optRivisummasta);
    v->addWidget(optRiviVerotonsummasta);
    v->addWidget(optAhinnasta);
    m_sisalto->addWidget(kehys);
    auto *desimaalit = new QHBoxLayout;
    desimaalit->addWidget(new QLabel(QStringLiteral("Desimaalit kpl (-1=tarkin)"), this));
    txtDesim = new QLineEdit(this);
    txtDesim->setObjectName(QStringLiteral("txtDesim"));
    desimaalit->addWidget(txtDesim);
    m_sisalto->addLayout(desimaalit);
    lataa();
}

Lomakeasetukset &frmNettoAhinta::asetukset()
{
    // The starting values are: calculation off, two decimals and none of the three bases marked.
    static Lomakeasetukset a(yrityksenTiedosto("ntoahin.oma"), {{QStringLiteral("chkLaske"), QStringLiteral("0")},
                                                                {QStringLiteral("txtDesim"), QStringLiteral("2")},
                                                                {QStringLiteral("optRivisummasta"), QStringLiteral("False")},
                                                                {QStringLiteral("optRiviVerotonsummasta"), QStringLiteral("False")},
                                                                {QStringLiteral("optAhinnasta"), QStringLiteral("False")}});
    return a;
}

void frmNettoAhinta::nayta()
{
    naytaAsetusdialogi<frmNettoAhinta>("frmNettoAhinta", 5112);
}

// Answers whether the input may be accepted; each refusal first tells the user the reason.
bool frmNettoAhinta::hyvaksytaanko()
{
    // The limit applies to the whole part: 15.9 gives 15 and passes, 16 is refused, and -1, the
    // most exact setting according to the label, passes too. After a refusal the box shows 15, but
    // the user has to accept the dialog again.
    if (std::floor(VareZevYht2::fe_yleisval(txtDesim->text())) > 15) {
        platform::forms::MsgBox(QStringLiteral("Suurin sallittu desimaalien määrän määritys on 15."));
        txtDesim->setText(QStringLiteral("15"));
        return false;
    }
    // A target column is needed only when the calculation is on, so an empty choice passes while
    // the box is unchecked.
    if (chkLaske->isChecked() && lstKentta->currentText().isEmpty()) {
        platform::forms::MsgBox(QStringLiteral("Valitse kenttä, johon netto-a-hinta laitetaan"));
        return false;
    }
    return true;
}
