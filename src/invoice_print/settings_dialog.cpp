/*
 * Builds the shared button row and the empty content area of a settings dialog, and passes loading
 * and saving to the settings object. A derived constructor fills the content area and then loads
 * the values.
 */
#include "invoice_print/settings_dialog.h"

#include "platform/forms/controls.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using platform::forms::named;

AsetusDialogi::AsetusDialogi(Lomakeasetukset &asetukset, QWidget *parent) : QDialog(parent), m_asetukset(asetukset)
{
    auto *asettelu = new QVBoxLayout(this);
    sisalto = new QVBoxLayout;
    // Nested before the button row, so controls a derived class adds later still land above the
    // buttons.
    asettelu->addLayout(sisalto);
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOK->setDefault(true);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit);
    // The lambda calls a virtual method, so a derived dialog's override runs on the click.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
}

void AsetusDialogi::valmis()
{
    m_asetukset.lataa(this);
}

void AsetusDialogi::cmdOK_Click()
{
    if (!m_asetukset.tallenna(this))
        return;  // a value the settings file cannot hold: the dialog stays open
    accept();
}

void AsetusDialogi::cmdPeruuta_Click()
{
    reject();
}
