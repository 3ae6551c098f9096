/*
 * Builds the progress dialog in code and turns its "Ohita" button into a shared flag,
 * ALV::gAlvLuontiOhitettu, which is raised before the window closes.
 */
#include "documents/stored/frmALVuusiLuodaan.h"

#include "documents/stored/stored_vat_breakdown.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmALVuusiLuodaan::frmALVuusiLuodaan(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmALVuusiLuodaan"));
    setWindowTitle(QStringLiteral("Uuden ALV-erittelytaulukon luonti"));
    auto *asettelu = new QVBoxLayout(this);
    lblTeksti = new QLabel(QStringLiteral("Luon uutta ALV-erittely -taulukkoa. Odota..."), this);
    lblMonesko = new QLabel(this);
    lblMonesko->setObjectName(QStringLiteral("lblMonesko"));
    cmdOhita = new QPushButton(QStringLiteral("Ohita"), this);
    cmdOhita->setObjectName(QStringLiteral("cmdOhita"));
    asettelu->addWidget(lblTeksti);
    asettelu->addWidget(lblMonesko);
    asettelu->addWidget(cmdOhita);
    // Closing the window by its frame or with Esc leaves the flag as it was.
    connect(cmdOhita, &QPushButton::clicked, this, [this] {
        ALV::gAlvLuontiOhitettu = true;
        close();
    });
}

// naytaMonesko(3, 120) shows "3 / 120"; the label repaints only when events are next processed.
void frmALVuusiLuodaan::naytaMonesko(int tehty, int lukumaara)
{
    lblMonesko->setText(QString::number(tehty) + QStringLiteral(" / ") + QString::number(lukumaara));
}
