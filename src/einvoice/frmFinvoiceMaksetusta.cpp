/*
 * Asks a question with four answers and leaves the chosen one in gFinvoiceMaksetustaVastaus. Each
 * button stores its own text and then closes the window; "Ei" is the choice for a plain Enter.
 */
#include "einvoice/frmFinvoiceMaksetusta.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmFinvoiceMaksetusta::frmFinvoiceMaksetusta(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFinvoiceMaksetusta"));
    setWindowTitle(QStringLiteral("Lasku ei enää täysin avoin"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    auto *rivi = new QHBoxLayout;
    auto painike = [&](const char *nimi, const char *otsikko, const char *vastaus) {
        auto *p = new QPushButton(QString::fromUtf8(otsikko), this);
        p->setObjectName(QString::fromLatin1(nimi));
        // Without this a focused button would become the default; now Enter on another button
        // still means "Ei".
        p->setAutoDefault(false);
        rivi->addWidget(p);
        const QString arvo = QString::fromUtf8(vastaus);
        connect(p, &QPushButton::clicked, this, [this, arvo] {
            // Stored before accept, so it is in place when the modal call returns. The "no"
            // buttons accept too, so the dialog's result does not tell the answers apart.
            FinvoiceYhteiset::gFinvoiceMaksetustaVastaus = arvo;
            accept();
        });
        return p;
    };
    cmdKylla = painike("cmdKylla", "Kyllä", "kyllä");
    cmdKyllaKaikkiin = painike("cmdKyllaKaikkiin", "Kyllä kaikkiin", "kyllä kaikkiin");
    cmdEi = painike("cmdEi", "Ei", "ei");
    cmdEiKaikkiin = painike("cmdEiKaikkiin", "Ei kaikkiin", "ei kaikkiin");
    cmdEi->setDefault(true);
    auto *koko = new QVBoxLayout(this);
    koko->addWidget(Label1);
    koko->addLayout(rivi);
}

void frmFinvoiceMaksetusta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done at each showing, so a reused window starts from "Ei" again and Space also answers no.
    cmdEi->setFocus();
}
