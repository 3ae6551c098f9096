/*
 * Builds placeholder windows whose label says that the window is not in use. Each gets its object
 * name and caption from the caller, and the dialog also has a form layout to which named text
 * boxes are added and from which they are later fetched by the same name. Qt's parent links own
 * the widgets, so nothing is deleted here.
 */
#include "foundation/stand_in_windows.h"
#include "platform/forms/modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

QString sijaisikkunanTeksti()
{
    return QStringLiteral("Tämä ikkuna ei ole vielä käytössä.");
}

Sijaisikkuna::Sijaisikkuna(const QString &nimi, const QString &otsikko, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(nimi);
    setWindowTitle(otsikko);
    lblEiKaytossa = new QLabel(sijaisikkunanTeksti(), this);
    lblEiKaytossa->setObjectName(QStringLiteral("lblEiKaytossa"));
    lblEiKaytossa->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblEiKaytossa);
    resize(480, 320);
}

QMenuBar *Sijaisikkuna::valikkorivi()
{
    // Later calls return the same bar, so callers can add their commands one after another.
    if (!m_valikkorivi) {
        m_valikkorivi = new QMenuBar(this);
        m_valikkorivi->setObjectName(QStringLiteral("menuBar"));
        m_valikkorivi->setNativeMenuBar(false);
        // The layout is told of the bar so that it keeps room for it above the label.
        layout()->setMenuBar(m_valikkorivi);
    }
    return m_valikkorivi;
}

Sijaisdialogi::Sijaisdialogi(const QString &nimi, const QString &otsikko, QWidget *parent)
    : HiddenDialog(parent)
{
    setObjectName(nimi);
    setWindowTitle(otsikko);
    lblEiKaytossa = new QLabel(sijaisikkunanTeksti(), this);
    lblEiKaytossa->setObjectName(QStringLiteral("lblEiKaytossa"));
    m_kentat = new QFormLayout;
    // This call fills in cmdOK and cmdPeruuta, which the connects below use, so it must come
    // first.
    auto *napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblEiKaytossa);
    layout->addLayout(m_kentat);
    layout->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &HiddenDialog::ok);
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
}

QLineEdit *Sijaisdialogi::lisaaTekstikentta(const QString &nimi, const QString &seloste)
{
    auto *kentta = new QLineEdit(this);
    kentta->setObjectName(nimi);
    m_kentat->addRow(seloste, kentta);
    return kentta;
}

QLineEdit *Sijaisdialogi::tekstikentta(const QString &nimi) const
{
    // The box is found by its object name, so names given to lisaaTekstikentta should differ
    // within a dialog.
    return findChild<QLineEdit *>(nimi);
}
