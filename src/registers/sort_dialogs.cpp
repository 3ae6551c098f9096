/*
 * Collects a sort choice from the user without sorting anything itself. Both constructors build
 * their controls through the same small helpers, so object names, buttons and acceptance work
 * alike in the two dialogs. frmAakkosta gets its field names from the caller through taytaKentat,
 * which has to run before the dialog is of use, while frmJarjesta reads them from the open
 * register while it is being built. Once the dialog has hidden itself, hyvaksytty() tells whether
 * the lists and radio buttons hold a choice to act on.
 */
#include "registers/sort_dialogs.h"

#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"
#include "registers/register_globals.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The group must already have a layout, because layout() is used here without a check. Having the
// group as their parent is also what makes the radio buttons exclude one another in Qt, so exactly
// one order stays chosen once a default is set.
QRadioButton *jarjestysVaihtoehto(QGroupBox *ryhma, const char *nimi, const char *teksti)
{
    auto *b = new QRadioButton(QString::fromUtf8(teksti), ryhma);
    b->setObjectName(QString::fromLatin1(nimi));
    ryhma->layout()->addWidget(b);
    return b;
}

// "&OK" and "&Peruuta" on the row of the layout; each hides the dialog, OK marking it accepted.
void jarjestysNapit(QDialog *d, QGridLayout *asettelu, int rivi, QPushButton *&ok, QPushButton *&peruuta,
                    bool &hyvaksytty)
{
    ok = new QPushButton(QStringLiteral("&OK"), d);
    ok->setObjectName(QStringLiteral("cmdOK"));
    peruuta = new QPushButton(QStringLiteral("&Peruuta"), d);
    peruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    asettelu->addWidget(ok, rivi, 0);
    asettelu->addWidget(peruuta, rivi, 1);
    // The flag is captured by reference and written on every click, so it has to live as long as
    // the dialog; both callers pass their own m_hyvaksytty. Since hide() ends a modal exec()
    // without an accepted result, the flag and not the return value of exec() carries the answer.
    QObject::connect(ok, &QPushButton::clicked, d, [d, &hyvaksytty] {
        hyvaksytty = true;
        d->hide();
    });
    QObject::connect(peruuta, &QPushButton::clicked, d, [d, &hyvaksytty] {
        // Clears an acceptance left from an earlier showing of the same dialog object.
        hyvaksytty = false;
        d->hide();
    });
}

QComboBox *jarjestysKenttalista(QDialog *d, const char *nimi)
{
    auto *l = new QComboBox(d);
    l->setObjectName(QString::fromLatin1(nimi));
    return l;
}

}  // namespace

frmAakkosta::frmAakkosta(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAakkosta"));
    setWindowTitle(QStringLiteral("Järjestä / Aakkosta pysyvästi"));
    auto *asettelu = new QGridLayout(this);
    lstKentat = jarjestysKenttalista(this, "lstKentat");
    lstKentat2 = jarjestysKenttalista(this, "lstKentat2");
    asettelu->addWidget(new QLabel(QStringLiteral("Ensisijainen kenttä, jonka mukaan järjestän"), this), 0, 0);
    asettelu->addWidget(lstKentat, 1, 0);
    asettelu->addWidget(new QLabel(QStringLiteral("Toissijainen kenttä, jonka mukaan järjestän"), this), 2, 0);
    asettelu->addWidget(lstKentat2, 3, 0);
    asettelu->addWidget(new QLabel(QStringLiteral("(Järjestys aina nouseva (0..9, A..Ö))"), this), 4, 0);
    auto *ryhma = new QGroupBox(QStringLiteral("Järjestys"), this);
    // The layout installs itself on the group, which then owns it; it must exist before the first
    // jarjestysVaihtoehto call.
    new QVBoxLayout(ryhma);
    optNouseva = jarjestysVaihtoehto(ryhma, "optNouseva", "&Nouseva (0..9, A..Ö)");
    optLaskeva = jarjestysVaihtoehto(ryhma, "optLaskeva", "&Laskeva (9..0, Ö..A)");
    optPaikkaNouseva = jarjestysVaihtoehto(ryhma, "optPaikkaNouseva", "&Postitoimipaikan mukaan (nouseva)");
    optPaikkaLaskeva = jarjestysVaihtoehto(ryhma, "optPaikkaLaskeva", "Postitoimipaikan &mukaan (laskeva)");
    optNumeerinen = jarjestysVaihtoehto(ryhma, "optNumeerinen", "Numeerisesti (1,2,3,10,21...)");
    optPvm = jarjestysVaihtoehto(ryhma, "optPvm", "Päivämäärämuotoisesti");
    optPvmDesc = jarjestysVaihtoehto(ryhma, "optPvmDesc", "Päivämäärämuotoisesti laskevasti");
    optNouseva->setChecked(true);
    // The group covers rows 0 to 4 beside the field lists, which leaves row 5 for the buttons.
    asettelu->addWidget(ryhma, 0, 1, 5, 1);
    jarjestysNapit(this, asettelu, 5, cmdOK, cmdPeruuta, m_hyvaksytty);
}

// Both lists are emptied first, so the call can be repeated for another table. With a closed
// recordset or one without fields they stay empty, and the second list then lacks even its blank
// entry.
void frmAakkosta::taytaKentat(const platform::dao::Recordset &rs)
{
    lstKentat->clear();
    lstKentat2->clear();
    if (!rs.isOpen() || rs.Fields.Count() == 0)
        return;
    // The blank entry means no secondary field. It shifts the second list by one: the field at
    // index 2 of the recordset is at index 2 in lstKentat but at index 3 in lstKentat2.
    lstKentat2->addItem(QString());
    for (int i = 0; i < rs.Fields.Count(); ++i) {
        lstKentat->addItem(rs.Fields[i].Name());
        lstKentat2->addItem(rs.Fields[i].Name());
    }
    lstKentat->setCurrentIndex(0);
    lstKentat2->setCurrentIndex(0);
}

// The options exclude one another, so the order of the tests does not matter. optNouseva has no
// test of its own and falls through to "ASC". The words are matched as text by whoever reads them,
// so a changed spelling has to be changed there too.
QString frmAakkosta::jarjestys() const
{
    if (optNumeerinen->isChecked())
        return QStringLiteral("NUMEERINEN");
    if (optLaskeva->isChecked())
        return QStringLiteral("DESC");
    if (optPaikkaNouseva->isChecked())
        return QStringLiteral("PAIKKANOUSEVA");
    if (optPaikkaLaskeva->isChecked())
        return QStringLiteral("PAIKKALASKEVA");
    if (optPvm->isChecked())
        return QStringLiteral("PÄIVÄMÄÄRÄ");
    if (optPvmDesc->isChecked())
        return QStringLiteral("PÄIVÄMÄÄRÄLASKEVA");
    return QStringLiteral("ASC");
}

frmJarjesta::frmJarjesta(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmJarjesta"));
    setWindowTitle(QStringLiteral("Järjestä"));
    auto *asettelu = new QGridLayout(this);
    lstKentat = jarjestysKenttalista(this, "lstKentat");
    asettelu->addWidget(new QLabel(QStringLiteral("Kenttä, jonka mukaan järjestän"), this), 0, 0);
    asettelu->addWidget(lstKentat, 1, 0);
    auto *ryhma = new QGroupBox(QStringLiteral("Järjestys"), this);
    new QVBoxLayout(ryhma);
    optNouseva = jarjestysVaihtoehto(ryhma, "optNouseva", "&Nouseva (0..9, A..Ö)");
    optLaskeva = jarjestysVaihtoehto(ryhma, "optLaskeva", "&Laskeva (9..0, Ö..A)");
    optNouseva->setChecked(true);
    asettelu->addWidget(ryhma, 0, 1, 2, 1);
    jarjestysNapit(this, asettelu, 2, cmdOK, cmdPeruuta, m_hyvaksytty);
    // Lives to the end of the constructor, so it covers the reading of the field names.
    platform::forms::HourGlass kello;
    const platform::dao::Recordset &rs = KoAstuote::gKortistonTietueet;
    // When no register is open the list stays empty and its current index is -1, so the chosen
    // field name is an empty text.
    if (rs.isOpen())
        for (int i = 0; i < rs.Fields.Count(); ++i)
            lstKentat->addItem(rs.Fields[i].Name());
    if (lstKentat->count() > 0)
        lstKentat->setCurrentIndex(0);
}
