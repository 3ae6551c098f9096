#include "registers/register_window_menus.h"

#include "foundation/stand_in_windows.h"
#include "foundation/error_reporter.h"
#include "registers/frmMaksuehdot.h"
#include "registers/register_files.h"
#include "registers/register_globals.h"
#include "registers/register_labels.h"
#include "registers/register_tools.h"
#include "reports/frmTarrat.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace KoTiedosto {

namespace {

bool asiakkaat() { return KoAstuote::gKortistonLaji == QLatin1String("asiakas"); }
bool tuotteet() { return KoAstuote::gKortistonLaji == QLatin1String("tuote"); }
bool pika() { return KoAstuote::gKortistonLaji == QLatin1String("pika"); }

QMenu *valikko(QMenuBar *rivi, const char *nimi, const QString &teksti)
{
    QMenu *m = rivi->addMenu(teksti);
    m->setObjectName(QString::fromLatin1(nimi));
    m->menuAction()->setObjectName(QString::fromLatin1(nimi));
    return m;
}

// The command runs from the event loop after the menu has closed: some of them close the window
// whose menu ran them.
QAction *komento(QMenu *m, const char *nimi, const QString &teksti, const QString &ikkuna,
                 std::function<void()> tee, bool nakyvissa = true)
{
    QAction *a = m->addAction(teksti);
    a->setObjectName(QString::fromLatin1(nimi));
    a->setVisible(nakyvissa);
    const QString kasittelija = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    QObject::connect(a, &QAction::triggered, qApp, [tee = std::move(tee), ikkuna, kasittelija] {
        QMetaObject::invokeMethod(
            qApp,
            [tee, ikkuna, kasittelija] { VareZevYht2::trap({5121, ikkuna, kasittelija}, {}, [&] { tee(); }); },
            Qt::QueuedConnection);
    });
    return a;
}

}  // namespace

void lisaaRivitilanValikot(Sijaisikkuna &ikkuna)
{
    const QString nimi = QStringLiteral("frmRivitila");
    QMenuBar *rivi = ikkuna.valikkorivi();
    QMenu *tiedosto = valikko(rivi, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    komento(tiedosto, "mnuTiedostoUusi", QStringLiteral("&Uusi kortisto..."), nimi, TiedostoUusi, !pika());
    komento(tiedosto, "mnuTiedostoAvaa", QStringLiteral("&Avaa kortisto..."), nimi, TiedostoAvaa);
    tiedosto->addSeparator();
    komento(tiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), nimi, TiedostoLopeta);

    QMenu *muokkaa = valikko(rivi, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    komento(muokkaa, "mnuSahkopostitLeikepoydalle", QStringLiteral("Kopioi &sähköpostiosoitteet leikepöydälle"), nimi,
            [] { KoAstuote::KopioiSahkopostiosoitteetLeikepoydalle(2); }, asiakkaat());
    muokkaa->addSeparator()->setVisible(!tuotteet());
    komento(muokkaa, "mnuMuokkaaMaksuehdot", QStringLiteral("&Maksuehdot..."), nimi, [] { frmMaksuehdot::nayta(); },
            asiakkaat());
    muokkaa->menuAction()->setVisible(asiakkaat());

    QMenu *tulosta = valikko(rivi, "mnuTulostaAk", QStringLiteral("T&ulosta"));
    komento(tulosta, "mnuTarrat", QStringLiteral("&Tarrat..."), nimi, [] { frmTarrat::nayta(QStringLiteral("frmRivitila")); });
    komento(tulosta, "mnuTarma", QStringLiteral("tarrat &matriisille ..."), nimi,
            [] { RsTiedosto::TulostaOsoitetarrat(KoAstuote::gKortistonTietueet.Clone()); });
    tulosta->menuAction()->setVisible(!tuotteet());
}

void lisaaRajatunValikot(Sijaisikkuna &ikkuna)
{
    const QString nimi = QStringLiteral("frmRajattu");
    QMenuBar *rivi = ikkuna.valikkorivi();
    QMenu *tiedosto = valikko(rivi, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    QMenu *tallenna = tiedosto->addMenu(QStringLiteral("&Tallenna osakortisto"));
    tallenna->setObjectName(QStringLiteral("mnuTiedostoTallennaOsa"));
    komento(tallenna, "mnuTiedostoTallennaOsaToiseksi", QStringLiteral("&Toiseksi kortistoksi..."), nimi,
            TallennaToiseksiKortistoksi);

    QMenu *muokkaa = valikko(rivi, "mnuMuokkaa", QStringLiteral("&Muokkaa"));
    komento(muokkaa, "mnuKopioiSahkopostiosoitteetlposak", QStringLiteral("Kopioi &sähköpostiosoitteet leikepöydälle"),
            nimi, [] { KoAstuote::KopioiSahkopostiosoitteetLeikepoydalle(1); }, !tuotteet());
    muokkaa->menuAction()->setVisible(!tuotteet());

    QMenu *tulosta = valikko(rivi, "mnuTulostaAk", QStringLiteral("T&ulosta"));
    komento(tulosta, "mnuTarrat", QStringLiteral("&Tarrat..."), nimi, [] { frmTarrat::nayta(QStringLiteral("frmRajattu")); });
    komento(tulosta, "mnu_koTarma", QStringLiteral("Tarrat &matriisille ..."), nimi,
            [] { RsTiedosto::TulostaOsoitetarrat(KoAstuote::rajatutRivit()); });
    tulosta->menuAction()->setVisible(!tuotteet());
}

}  // namespace KoTiedosto
