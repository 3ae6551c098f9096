/*
 * Builds the window in which the user picks the invoices of a batch run and the transfer forms
 * printed with them. The base class supplies the number boxes, the buttons and the loading and
 * accepting; the constructor here adds the choices, lays everything out, connects OK and loads the
 * stored values last. All instances share one settings object, which asetukset() creates on first
 * use. A run enters through kysy(), which adapts the visible frames to the kind of run and returns
 * the dialog so that its controls can be read.
 */
#include "invoice_print/frmEraAjo.h"

#include "foundation/session_globals.h"
#include "invoice_print/print_globals.h"
#include "platform/forms/controls.h"
#include "platform/forms/screen_fit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::forms::named;

namespace {

// The keys are the object names that the controls get through named(), so a control renamed in one
// place has to be renamed in the other. Check boxes use "0", option buttons "True" or "False".
// Each option group has exactly one "True" (optTyyliSv, optSmSuora, optKaikille, optKaikki), which
// keeps a group from starting with nothing chosen.
QHash<QString, QString> oletukset()
{
    return {{"chkEraAjoYhtenaJobina", "0"}, {"chkEraantyneille", "0"}, {"chkSuoraveloitus", "0"},
            {"optTyyliSv", "True"},         {"optTyyliElasku", "False"}, {"optSmEi", "False"},
            {"optSmSuora", "True"},         {"optSmTavallinen", "False"}, {"optSmPeruutus", "False"},
            {"chkElaskulaisille", "0"},     {"chkMuille", "0"},          {"optKaikille", "True"},
            {"optEhdolla", "False"},        {"txtEhto", "*"},            {"optVerkkolaskut", "False"},
            {"opteiverkkolaskut", "False"}, {"optKaikki", "True"},       {"chkErillisina", "0"}};
}

}  // namespace

frmEraAjo::frmEraAjo(QWidget *parent)
    : Laskuajodialogi(QStringLiteral("frmEraAjo"), QStringLiteral("Tulostetaan laskuja eräajona"), asetukset(), parent)
{
    // The two number boxes already exist when this body runs, so they are only placed here. The
    // row has no parent until asettelu takes it over further down.
    auto *numerot = new QHBoxLayout;
    numerot->addWidget(new QLabel(QStringLiteral("alkaen laskunnumerosta"), this));
    numerot->addWidget(txtEkaLsno);
    numerot->addWidget(new QLabel(QStringLiteral("päättyen laskunnumeroon"), this));
    numerot->addWidget(txtVikaLsno);

    chkEraAjoYhtenaJobina = named(
        new QCheckBox(QStringLiteral("Tulosta yhtenä tulostustyönä, esim samaan tiedostoon tulostus"), this),
        "chkEraAjoYhtenaJobina");
    chkEraantyneille = named(new QCheckBox(QStringLiteral("Vain erääntyneet laskut, jotka kokonaan maksamatta ja "
                                                          "summa >0 (maksumuistutukseen liitteeksi)"),
                                           this),
                             "chkEraantyneille");

    auto *tyyli = new QGroupBox(QStringLiteral("Tulostustyyli"), this);
    auto *tyv = new QVBoxLayout(tyyli);
    chkSuoraveloitus = named(new QCheckBox(QStringLiteral("Tulostetaan kaikille suoraveloituksen ennakkoilmoitus"),
                                           tyyli),
                             "chkSuoraveloitus");
    // Option buttons with the same parent exclude each other, so the parent given here decides the
    // group: this pair belongs to tyyli, the four optSm buttons to suoramaksu. With the window as
    // parent, choosing in one group would clear the other. The check box above shares the frame
    // but stays independent.
    optTyyliSv = named(new QRadioButton(QStringLiteral("Tilisiirtoja ja suoraveloituksen ennakkoilmoituksia (kuten "
                                                       "ennen vuotta 2013)"),
                                        tyyli),
                       "optTyyliSv");
    optTyyliElasku = named(new QRadioButton(QStringLiteral("Tilisiirtoja ja suoramaksun tilisiirtolomakkeita (käyttöön "
                                                           "tammikuusta 2013 alkaen)"),
                                            tyyli),
                           "optTyyliElasku");
    tyv->addWidget(chkSuoraveloitus);
    tyv->addWidget(optTyyliSv);
    tyv->addWidget(optTyyliElasku);

    auto *suoramaksu = new QGroupBox(QStringLiteral("Suoramaksu-asiakkaille"), this);
    auto *smv = new QVBoxLayout(suoramaksu);
    optSmEi = named(new QRadioButton(QStringLiteral("ei tulosteta"), suoramaksu), "optSmEi");
    optSmSuora = named(new QRadioButton(QStringLiteral("tulostetaan suoramaksun tilisiirtolomake"), suoramaksu),
                       "optSmSuora");
    optSmTavallinen = named(new QRadioButton(QStringLiteral("tulostetaan tavallinen tilisiirtolomake"), suoramaksu),
                            "optSmTavallinen");
    optSmPeruutus = named(new QRadioButton(QStringLiteral("tulostetaan peruutusilmoitus"), suoramaksu), "optSmPeruutus");
    for (QRadioButton *o : {optSmEi, optSmSuora, optSmTavallinen, optSmPeruutus})
        smv->addWidget(o);

    chkElaskulaisille = named(new QCheckBox(QStringLiteral("Tulostetaan e-lasku-asiakkaille tilisiirtolomakkeet"), this),
                              "chkElaskulaisille");
    chkMuille = named(new QCheckBox(QStringLiteral("Tulostetaan muille asiakkaille tilisiirtolomakkeet"), this),
                      "chkMuille");

    fraLisarajaus = named(asiakasehto(QStringLiteral("Lisärajausehto: Keille näistä asiakkaista tulostetaan?"),
                                      QStringLiteral("Kaikille ylläoleville"),
                                      QStringLiteral("Niiille ylläolevista, jotka täyttävät ehdon")),
                          "fraLisarajaus");

    // The option groups are kept apart by their frames; the condition pair needs its own group.
    fraVerkkolaskut = named(new QGroupBox(QStringLiteral("Mitä tehdään Finvoice-verkkolaskuina lähteville"), this),
                            "fraVerkkolaskut");
    auto *vv = new QVBoxLayout(fraVerkkolaskut);
    optVerkkolaskut = named(new QRadioButton(QStringLiteral("Vain Finvoice-verkkolaskut tulostetaan"), fraVerkkolaskut),
                            "optVerkkolaskut");
    opteiverkkolaskut = named(new QRadioButton(QStringLiteral("Ei Finvoice-verkkolaskuja tulosteta"), fraVerkkolaskut),
                              "opteiverkkolaskut");
    optKaikki = named(new QRadioButton(QStringLiteral("Kaikki tulostetaan"), fraVerkkolaskut), "optKaikki");
    for (QRadioButton *o : {optVerkkolaskut, opteiverkkolaskut, optKaikki})
        vv->addWidget(o);

    // The choices scroll on a low screen; the buttons stay below them.
    auto *valinnat = new QWidget(this);
    auto *asettelu = new QVBoxLayout(valinnat);
    // The outer layout already leaves a margin round the window. A second one here would indent
    // the choices further than the buttons below them.
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->addLayout(numerot);
    asettelu->addWidget(chkEraAjoYhtenaJobina);
    asettelu->addWidget(chkEraantyneille);
    asettelu->addWidget(tyyli);
    asettelu->addWidget(suoramaksu);
    asettelu->addWidget(chkElaskulaisille);
    asettelu->addWidget(chkMuille);
    asettelu->addWidget(fraLisarajaus);
    asettelu->addWidget(fraVerkkolaskut);
    asettelu->addWidget(chkErillisina);
    auto *ikkuna = new QVBoxLayout(this);
    ikkuna->addWidget(valinnat);
    ikkuna->addLayout(napit());
    platform::forms::scrollWhenLarger(valinnat);

    // The inner function is handed to hyvaksy() to run as part of accepting. It copies the check
    // box to the global flag, so the print code can see the choice without reaching into this
    // dialog.
    connect(cmdOK, &QPushButton::clicked, this,
            [this] { hyvaksy([this] { LsTulosta::gSuoraveloitusEnnakkoilmoitus = chkSuoraveloitus->isChecked(); }); });
    // Loading comes last because it needs finished controls: the stored values belong to the names
    // set above, and a control created after this call would keep its initial state.
    lataa();
}

Lomakeasetukset &frmEraAjo::asetukset()
{
    // The file path is passed as a function, not as a finished string, because this object is
    // created once and lives until the program ends. gTyoHakemisto is thus read when the function
    // is called, not frozen at the first use of the dialog. The file name is appended directly, so
    // the folder has to end with a separator.
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("eraajo.oma"); }, oletukset());
    return a;
}

frmEraAjo &frmEraAjo::kysy(Ajo ajo, QWidget *parent)
{
    // Both frames are set in either direction, so the result doesn't depend on an earlier state. A
    // KolmeArkille run hides the Finvoice and the condition frame, a reprint shows them. Hiding
    // doesn't change the buttons inside: isChecked() still gives their loaded values, which code
    // reading the dialog has to keep in mind.
    return Laskuajodialogi::kysy<frmEraAjo>(parent, [ajo](frmEraAjo &d) {
        const bool uudelleen = ajo == Ajo::Uudelleentulostus;
        d.fraVerkkolaskut->setVisible(uudelleen);
        d.fraLisarajaus->setVisible(uudelleen);
    });
}
