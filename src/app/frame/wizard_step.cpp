/*
 * Builds the window shared by the wizard's steps and turns its buttons into a result the caller
 * can read. A derived step passes its index and error positions, adds controls to sisalto and may
 * override hyvaksy(). The answer travels in the global gPeruutettu, which is written before the
 * window hides.
 */
#include "app/frame/wizard_step.h"

#include "foundation/session_globals.h"
#include "app/session/time_stamps.h"
#include "foundation/error_reporter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VelhoVaihe::VelhoVaihe(const QString &objectName, int vaihe, const Paikat &paikat, QWidget *parent)
    : HiddenDialog(parent), m_paikat(paikat)
{
    setObjectName(objectName);
    auto *asettelu = new QVBoxLayout(this);
    auto *kehys = new QGroupBox(this);
    auto *vaiheet = new QVBoxLayout(kehys);
    const QStringList nimet = {QStringLiteral("Perustietojen määrittäminen"), QStringLiteral("Asiakaskortiston luominen"),
                               QStringLiteral("Tuotekortiston luominen"),
                               QStringLiteral("Laskutustietokannan luominen")};
    for (int i = 0; i < nimet.size(); ++i) {
        auto *l = new QLabel(nimet[i], kehys);
        // Marks the current step; vaihe counts from 0, so 1 makes "Asiakaskortiston luominen"
        // bold.
        if (i == vaihe) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        vaiheet->addWidget(l);
    }
    asettelu->addWidget(kehys);
    sisalto = new QVBoxLayout;
    asettelu->addLayout(sisalto);
    auto *napit = new QHBoxLayout;
    const auto nappi = [&](const char *nimi, const QString &teksti) {
        auto *b = new QPushButton(teksti, this);
        b->setObjectName(QString::fromLatin1(nimi));
        napit->addWidget(b);
        return b;
    };
    cmdOK = nappi("cmdOK", QStringLiteral("&OK"));
    cmdPeruuta = nappi("cmdPeruuta", QStringLiteral("&Peruuta"));
    cmdTauolle = nappi("cmdTauolle", QStringLiteral("Tauolle"));
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    connect(cmdTauolle, &QPushButton::clicked, this, [this] { cmdTauolle_Click(); });
}

void VelhoVaihe::cmdOK_Click()
{
    VareZevYht2::trap({m_paikat.ok, objectName(), m_paikat.okRutiini}, {}, [&] {
        // A refusal, or an error thrown by the check, skips both lines below: gPeruutettu keeps
        // its old value and the window stays open.
        if (!hyvaksy())
            return;
        QmvAloitus::gPeruutettu = false;
        ok();
    });
}

void VelhoVaihe::cmdPeruuta_Click()
{
    VareZevYht2::trap({m_paikat.peruuta, objectName(), QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        QmvAloitus::gPeruutettu = true;
        cancel();
    });
}

void VelhoVaihe::reject()
{
    // Without this detour Escape would leave gPeruutettu as the previous step set it, perhaps
    // false, and the caller would go on with the wizard as if OK had been pressed.
    cmdPeruuta_Click();
}

void VelhoVaihe::cmdTauolle_Click()
{
    VareZevYht2::se_Tauko();
}
