/*
 * Asks which work phase to start on the database in gLaskutustietokanta, which the opener must
 * have set beforehand. The choice is turned into a two-letter phase code, the right to that phase
 * is checked, and only then are this dialog and the database list closed and the phase started. A
 * refused right leaves both windows open for another choice. Errors in loading and in the OK
 * button are caught by trap with their own numbers.
 */
#include "app/start/frmAvaaVuosi.h"

#include "company/company_settings.h"
#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "app/frame/work_phases.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "platform/forms/screen.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmAvaaVuosi::frmAvaaVuosi(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAvaaVuosi"));
    setWindowTitle(QStringLiteral("Avaa laskutus"));
    // All the options get the dialog as parent, which makes Qt treat them as one exclusive group:
    // checking one unchecks the others. The object name is set so that each can be found by it.
    auto vaihtoehto = [this](const char *nimi, const QString &teksti) {
        auto *o = new QRadioButton(teksti, this);
        o->setObjectName(QString::fromLatin1(nimi));
        return o;
    };
    optLaskunSyotto = vaihtoehto("optLaskunSyotto", QStringLiteral("&Laskunsyöttö"));
    optReskontra = vaihtoehto("optReskontra", QStringLiteral("&Myyntireskontra"));
    optAsiakaskortisto = vaihtoehto("optAsiakaskortisto", QStringLiteral("&Asiakaskortisto"));
    optTuotekortisto = vaihtoehto("optTuotekortisto", QStringLiteral("&Tuotekortisto"));
    optPikakortisto = vaihtoehto("optPikakortisto", QStringLiteral("&Pikakortisto"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));

    auto *layout = new QVBoxLayout(this);
    for (QRadioButton *o : {optLaskunSyotto, optReskontra, optAsiakaskortisto, optTuotekortisto, optPikakortisto})
        layout->addWidget(o);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    layout->addLayout(napit);

    connect(cmdOK, &QPushButton::clicked, this, &frmAvaaVuosi::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmAvaaVuosi::cmdPeruuta_Click);
    // One option is checked from the start, so OK has a choice to act on. It is also an option
    // that Form_Load does not hide.
    optLaskunSyotto->setChecked(true);
    Form_Load();
}

void frmAvaaVuosi::Form_Load()
{
    VareZevYht2::trap({2104, QStringLiteral("frmAvaaVuosi"), QStringLiteral("Form_Load")}, {}, [&] {
        QmvGlobaalit::se_AlustaLomake(this);
        VareZevYht2::se_OtsikkoonVersio(this);
        // Without full rights these two phases are not offered; the phase chosen is still checked
        // again when OK is pressed.
        if (!QmvAloitus::gTaydetOikeudet) {
            optReskontra->hide();
            optPikakortisto->hide();
        }
    });
}

void frmAvaaVuosi::cmdOK_Click()
{
    using namespace QmvAloitus;
    VareZevYht2::trap({2105, QStringLiteral("frmAvaaVuosi"), QStringLiteral("cmdOK_Click")}, {}, [&] {
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        // Read before the phase starts, so that the phase finds the currency of this company's
        // settings in the global.
        gRahayksikko = LsPerustiedot::Perustieto(QStringLiteral("RAHAYKSIKKÖ"));
        // Invoice entry is the default: "ls" remains when none of the four tests below holds.
        QString vaihe = QStringLiteral("ls");
        if (optReskontra->isChecked())
            vaihe = QStringLiteral("rs");
        else if (optAsiakaskortisto->isChecked())
            vaihe = QStringLiteral("ak");
        else if (optTuotekortisto->isChecked())
            vaihe = QStringLiteral("tk");
        else if (optPikakortisto->isChecked())
            vaihe = QStringLiteral("pk");
        // The pointer must be put back by hand here, because the dialog stays open and usable
        // after the refusal.
        if (!oikeusTyovaiheeseen(vaihe)) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            return;
        }
        // accept() hides the dialog at once but does not leave this function: the list is closed
        // and the phase started before the modal call returns to its opener.
        accept();
        suljeTietokantaluettelo();
        // The two registers are opened by their own file paths, while the ledger and invoice entry
        // get the chosen invoicing database.
        if (vaihe == QLatin1String("ak"))
            KaynnistaAsiakaskortisto(kortistonPolku(QStringLiteral("ASIAKKAAT")), false);
        else if (vaihe == QLatin1String("tk"))
            KaynnistaTuotekortisto(kortistonPolku(QStringLiteral("TUOTTEET")), false);
        else if (vaihe == QLatin1String("pk"))
            KaynnistaPikakortistoTasta();
        else if (vaihe == QLatin1String("rs"))
            KaynnistaReskontra(gLaskutustietokanta);
        else
            KaynnistaLaskunSyotto(gLaskutustietokanta);
    });
}

void frmAvaaVuosi::cmdPeruuta_Click()
{
    reject();
}
