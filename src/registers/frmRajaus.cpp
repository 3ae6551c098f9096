/*
 * Turns one column, one operator and one typed value into a single-term condition and hands it to
 * KoRajaus::RajausSQL. The dialog lives on the stack of nayta, and m_ehto is what the button
 * handlers leave for it: OK sets it, Cancel clears it, and nayta reads it once the modal loop has
 * ended. The fill therefore runs after the dialog is hidden, not inside the click. Column names
 * and types come from the shared recordset gKortistonTietueet.
 */
#include "registers/frmRajaus.h"

#include "foundation/error_reporter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "registers/register_globals.h"
#include "registers/subset_fill.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRajaus::frmRajaus(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRajaus"));
    setWindowTitle(QStringLiteral("Valitse osajoukko"));
    auto *asettelu = new QGridLayout(this);
    lstKentta = new QComboBox(this);
    lstKentta->setObjectName(QStringLiteral("lstKentta"));
    lstOperaattori = new QComboBox(this);
    lstOperaattori->setObjectName(QStringLiteral("lstOperaattori"));
    txtEhto = new QLineEdit(this);
    txtEhto->setObjectName(QStringLiteral("txtEhto"));
    asettelu->addWidget(new QLabel(QStringLiteral("Kenttä"), this), 0, 0);
    asettelu->addWidget(new QLabel(QStringLiteral("Ehto"), this), 0, 1);
    asettelu->addWidget(new QLabel(QStringLiteral("Arvo"), this), 0, 2);
    asettelu->addWidget(lstKentta, 1, 0);
    asettelu->addWidget(lstOperaattori, 1, 1);
    asettelu->addWidget(txtEhto, 1, 2);
    asettelu->addWidget(new QLabel(QStringLiteral("*:n paikalla voi olla mitä tahansa tekstiä"), this), 2, 0, 1, 3);
    asettelu->addWidget(new QLabel(QStringLiteral("?:paikalla voi olla yksi kirjain tai numero"), this), 3, 0, 1, 3);
    asettelu->addWidget(new QLabel(QStringLiteral("Esim. Paikka >= 20000"), this), 4, 0, 1, 3);
    auto *toiminta = new QGroupBox(QStringLiteral("Toiminta"), this);
    auto *valinnat = new QVBoxLayout(toiminta);
    optAinoa = new QRadioButton(QStringLiteral("&Aseta ainoaksi"), toiminta);
    optAinoa->setObjectName(QStringLiteral("optAinoa"));
    optLiita = new QRadioButton(QStringLiteral("&Liitä jatkoksi"), toiminta);
    optLiita->setObjectName(QStringLiteral("optLiita"));
    // Appending is preselected, so an OK given without looking at the options keeps the rows
    // already in the subset.
    optLiita->setChecked(true);
    valinnat->addWidget(optAinoa);
    valinnat->addWidget(optLiita);
    asettelu->addWidget(toiminta, 5, 0, 1, 2);
    auto *napit = new QVBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit, 5, 2);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });

    const platform::dao::Recordset &rs = KoAstuote::gKortistonTietueet;
    // With no open register the column list stays empty, and cmdOK_Click then returns on the empty
    // name before it looks up a field.
    if (rs.isOpen())
        for (int i = 0; i < rs.Fields.Count(); ++i)
            lstKentta->addItem(rs.Fields[i].Name());
    lstOperaattori->addItems(KoRajaus::operaattorit());
}

void frmRajaus::nayta()
{
    frmRajaus d;
    platform::forms::showModal(d);
    // Esc or the title bar leaves m_ehto unset just as Cancel does, so only an accepted value
    // reaches the fill.
    if (d.m_ehto)
        KoRajaus::RajausSQL(*d.m_ehto, d.optLiita->isChecked());
}

void frmRajaus::cmdOK_Click()
{
    VareZevYht2::trap({5143, QStringLiteral("frmRajaus"), QStringLiteral("cmdOK_Click")}, {}, [&] {
        const QString kentta = lstKentta->currentText();
        const std::optional<KoRajaus::Vertailu> vertailu = KoRajaus::vertailu(lstOperaattori->currentText());
        // Without a column or a known operator nothing is stored and the dialog stays open.
        if (kentta.isEmpty() || !vertailu)
            return;
        // The column's own type decides how the text is read. An empty result means text that is
        // no number in a numeric column: it is told, and the focus goes back to the value with the
        // dialog still open.
        const std::optional<KoRajaus::Termi> termi = KoRajaus::kirjoitettuTermi(
            kentta, *vertailu, txtEhto->text(), KoAstuote::gKortistonTietueet.Fields[kentta].Type(), false);
        if (!termi) {
            platform::forms::MsgBox(KoRajaus::numerokentanViesti(kentta), platform::forms::vbExclamation,
                                    windowTitle());
            txtEhto->setFocus();
            return;
        }
        m_ehto = KoRajaus::Ehto{{*termi}};
        hide();
    });
}

void frmRajaus::cmdPeruuta_Click()
{
    m_ehto.reset();
    hide();
}
