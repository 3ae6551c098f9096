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

QRadioButton *jarjestysVaihtoehto(QGroupBox *ryhma, const char *nimi, const char *teksti)
{
    auto *b = new QRadioButton(QString::fromUtf8(teksti), ryhma);
    b->setObjectName(QString::fromLatin1(nimi));
    ryhma->layout()->addWidget(b);
    return b;
}

QPushButton *jarjestysNappi(QDialog *d, const char *nimi, const char *teksti)
{
    auto *b = new QPushButton(QString::fromUtf8(teksti), d);
    b->setObjectName(QString::fromLatin1(nimi));
    return b;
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
    new QVBoxLayout(ryhma);
    optNouseva = jarjestysVaihtoehto(ryhma, "optNouseva", "&Nouseva (0..9, A..Ö)");
    optLaskeva = jarjestysVaihtoehto(ryhma, "optLaskeva", "&Laskeva (9..0, Ö..A)");
    optPaikkaNouseva = jarjestysVaihtoehto(ryhma, "optPaikkaNouseva", "&Postitoimipaikan mukaan (nouseva)");
    optPaikkaLaskeva = jarjestysVaihtoehto(ryhma, "optPaikkaLaskeva", "Postitoimipaikan &mukaan (laskeva)");
    optNumeerinen = jarjestysVaihtoehto(ryhma, "optNumeerinen", "Numeerisesti (1,2,3,10,21...)");
    optPvm = jarjestysVaihtoehto(ryhma, "optPvm", "Päivämäärämuotoisesti");
    optPvmDesc = jarjestysVaihtoehto(ryhma, "optPvmDesc", "Päivämäärämuotoisesti laskevasti");
    optNouseva->setChecked(true);
    asettelu->addWidget(ryhma, 0, 1, 5, 1);
    cmdOK = jarjestysNappi(this, "cmdOK", "&OK");
    cmdPeruuta = jarjestysNappi(this, "cmdPeruuta", "&Peruuta");
    asettelu->addWidget(cmdOK, 5, 0);
    asettelu->addWidget(cmdPeruuta, 5, 1);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_hyvaksytty = true;
        hide();
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        m_hyvaksytty = false;
        hide();
    });
}

void frmAakkosta::taytaKentat(const platform::dao::Recordset &rs)
{
    lstKentat->clear();
    lstKentat2->clear();
    if (!rs.isOpen() || rs.Fields.Count() == 0)
        return;
    lstKentat2->addItem(QString());
    for (int i = 0; i < rs.Fields.Count(); ++i) {
        lstKentat->addItem(rs.Fields[i].Name());
        lstKentat2->addItem(rs.Fields[i].Name());
    }
    lstKentat->setCurrentIndex(0);
    lstKentat2->setCurrentIndex(0);
}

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
    cmdOK = jarjestysNappi(this, "cmdOK", "&OK");
    cmdPeruuta = jarjestysNappi(this, "cmdPeruuta", "&Peruuta");
    asettelu->addWidget(cmdOK, 2, 0);
    asettelu->addWidget(cmdPeruuta, 2, 1);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_hyvaksytty = true;
        hide();
    });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        m_hyvaksytty = false;
        hide();
    });
    platform::forms::HourGlass kello;
    const platform::dao::Recordset &rs = KoAstuote::gKortistonTietueet;
    if (rs.isOpen())
        for (int i = 0; i < rs.Fields.Count(); ++i)
            lstKentat->addItem(rs.Fields[i].Name());
    if (lstKentat->count() > 0)
        lstKentat->setCurrentIndex(0);
}
