/*
 * Looks for the external XML validator and starts it with a written file. ValidoiXml runs the
 * whole course: it reads the settings, tries the configured path and then the standard places, and
 * if needed shows the offer form and searches again. Paths are trimmed and passed through
 * localPath both when tested and when started. The only state kept here is the folder behind
 * levynJuuri, which vakiopaikat reads on each call.
 */
#include "einvoice/xml_validator.h"

#include "bank_files/multibank_calls.h"
#include "company/frame.h"
#include "einvoice/frmXmlValidointi.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/installation_settings.h"
#include "foundation/settings_files.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/shell/processes.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <algorithm>

namespace XmlValidointi {

namespace {

const QString kValidaattori = QStringLiteral("winqrud/VelmorXmlValidaattori");

// Returns a reference to a static string, so asetaLevynJuuri can assign through it.
QString &levynJuuri()
{
    static QString juuri;
    return juuri;
}

bool kaynnistettavissa(const QString &polku)
{
    return monipankkiyhteys::monipankkiKaynnistettavissa(VareZevYht2::localPath(polku.trimmed()));
}

struct Asetukset {
    QString sijainti;
    bool alaValidoi = false;
};

Asetukset lueAsetukset()
{
    // The answers are read by position, so the order of these names must match the fields of
    // Asetukset.
    const QStringList arvot = VareZevYht2::fe_LueAsetukset(
        asetustiedosto(), {QStringLiteral("txtXmlValidaattorinSijainti"), QStringLiteral("chkAlaValidoi")});
    return {arvot.value(0).trimmed(), VareZevYht2::fe_ValintaruutuValittu(arvot.value(1).trimmed())};
}

// Starts the first place that holds a validator, with the file; false when none does.
bool kaynnistaEnsimmainen(const QStringList &paikat, const QString &tiedosto)
{
    for (const QString &paikka : paikat) {
        if (kaynnistettavissa(paikka)) {
            // The start itself is not checked: true means that a startable place was found and
            // used.
            kaynnista(paikka, {tiedosto});
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList vakiopaikat()
{
    // A program in /opt/velmor/bin gives /opt/velmor/winqrud/VelmorXmlValidaattori as the first
    // place.
    QDir ohjelmanKansio(VareZevYht2::programFolder());
    ohjelmanKansio.cdUp();
    const QString juuri = levynJuuri().isEmpty() ? QStringLiteral("/") : QDir::cleanPath(levynJuuri()) + u'/';
    return {QDir::cleanPath(ohjelmanKansio.absolutePath() + u'/' + kValidaattori), juuri + kValidaattori};
}

void asetaLevynJuuri(const QString &kansio)
{
    levynJuuri() = kansio;
}

QString asetustiedosto()
{
    return VareZevYht2::foundPath(VareZevYht2::gJuurenPolku + QStringLiteral("xmlvalid.oma"));
}

QString merkkitiedosto()
{
    const QString kansio = VareZevYht2::fe_AikaleimaTyontekijakansio();
    // An empty folder must stay an empty result; otherwise the path would shrink to the bare file
    // name.
    return kansio.isEmpty() ? QString() : VareZevYht2::foundPath(kansio + QStringLiteral("xmlvalid.oma"));
}

QString latausosoite()
{
    return QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::XmlValidaattorinLataus);
}

QString loydettyValidaattori(const QString &sijainti)
{
    // Given back untrimmed; kaynnista trims it before starting.
    if (kaynnistettavissa(sijainti))
        return sijainti;
    for (const QString &paikka : vakiopaikat())
        if (kaynnistettavissa(paikka))
            return paikka;
    return QString();
}

void kaynnista(const QString &validaattori, const QStringList &argumentit)
{
    platform::shell::startProgram(VareZevYht2::foundPath(VareZevYht2::localPath(validaattori.trimmed())), argumentit);
}

void ValidoiXml(const QString &tiedosto)
{
    VareZevYht2::trap({1, QStringLiteral("XmlValidointi"), QStringLiteral("ValidoiXml")}, {}, [&] {
        const Asetukset a = lueAsetukset();
        if (a.alaValidoi)
            return;
        if (kaynnistaEnsimmainen({a.sijainti}, tiedosto) || kaynnistaEnsimmainen(vakiopaikat(), tiedosto))
            return;
        const QString merkki = merkkitiedosto();
        // Without a per-user folder there can be no marker, so only the installer address decides
        // then.
        if ((!merkki.isEmpty() && QFileInfo::exists(merkki)) || latausosoite().isEmpty())
            return;
        platform::forms::setMousePointer(platform::forms::vbDefault);
        {
            // The inner block destroys the form before the settings are read again.
            frmXmlValidointi tarjous(frmXmlValidointi::Tila::Tarjous, Kehys::paaikkuna());
            platform::forms::showModal(tarjous);
        }
        // Read afresh, because the form may have changed the switch since the first reading.
        if (lueAsetukset().alaValidoi)
            return;
        QStringList paikat = vakiopaikat();
        // The root of the file system is now tried first. The configured path is not tried again,
        // and finding nothing ends the matter silently.
        std::reverse(paikat.begin(), paikat.end());
        kaynnistaEnsimmainen(paikat, tiedosto);
    });
}

void MaaritaXmlValidaattori(QWidget *omistaja)
{
    frmXmlValidointi asetukset(frmXmlValidointi::Tila::Asetukset, omistaja ? omistaja : Kehys::paaikkuna());
    platform::forms::showModal(asetukset);
}

}  // namespace XmlValidointi
