#include "app/enter_company.h"
#include "company/vat_rates.h"
#include "documents/screen/vat_row_accounts.h"
#include "documents/saving/free_numbers.h"

#include "company/company_settings.h"
#include "company/restore_swap.h"
#include "app/default_sql_reports.h"
#include "app/frmVuodet.h"
#include "app/frmYritykset.h"
#include "foundation/session_globals.h"
#include "app/schema_upgrades.h"
#include "app/time_stamps.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"
#include "platform/text/codepages.h"
#include "platform/text/fileerrors.h"
#include "platform/text/filelock.h"
#include "platform/text/textfiles.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <optional>

namespace yrityksenAvaus {

namespace {

using VareZevYht2::Paikka;
using platform::text::Codec;

const QString kModuuli = QStringLiteral("frmYritykset");

QString loppuviivalla(QString kansio)
{
    if (!kansio.isEmpty() && !kansio.endsWith(u'/'))
        kansio += u'/';
    return kansio;
}

bool onTiedosto(const QString &polku)
{
    return !polku.isEmpty() && QFileInfo(VareZevYht2::foundPath(polku)).isFile();
}

bool samaKansio(const QString &a, const QString &b)
{
    const QString ka = QFileInfo(a).canonicalFilePath(), kb = QFileInfo(b).canonicalFilePath();
    return !ka.isEmpty() && ka == kb;
}

// A folder of another company: not this one, and holding its own basic settings.
bool toisenYrityksenKansio(const QString &hakemisto, const QString &kansio)
{
    if (hakemisto.isEmpty() || samaKansio(hakemisto, kansio) || !QFileInfo(hakemisto).isDir())
        return false;
    const QString perus = platform::shell::findFileIgnoringCase(hakemisto, QStringLiteral("PERUS.OMA"));
    return !perus.isEmpty() && QFileInfo(perus).isFile();
}

// Each choice about a register path is written to the company folder's log of path repairs.
void kirjaaPolkuvalinta(const QString &kansio, const QString &avain, const QString &vanha, const QString &uusi,
                        const QString &valinta)
{
    const QString rivi = VareZevYht2::nykyhetki().toString(QStringLiteral("d.M.yyyy hh:mm:ss")) + QStringLiteral("  ") +
                         avain + QStringLiteral(": ") + vanha + QStringLiteral(" -> ") + uusi + QStringLiteral("  (") +
                         valinta + QStringLiteral(")\r\n");
    platform::text::appendBytes(kansio + QStringLiteral("rekisteripolut.txt"), platform::text::encode(rivi, Codec::Ansi));
}

// The new value of a settings line when it names a file that has moved with the company folder, or
// a register of another company's folder (a company copied to another folder keeps the original's
// absolute paths) while the company's own folder holds a file of that name; nothing when the line
// is fine, is no path line, or its file is nowhere to be found. When both files exist the user
// chooses; every change and choice is logged.
std::optional<QString> korjattuArvo(const QString &rivi, const QStringList &avaimet, const QString &kansio,
                                    QString *avain)
{
    const qsizetype yhtasuuri = rivi.indexOf(u'=');
    if (yhtasuuri < 0)
        return std::nullopt;
    const QString k = rivi.left(yhtasuuri).trimmed();
    if (!avaimet.contains(k))
        return std::nullopt;
    QString arvo = rivi.mid(yhtasuuri + 1);
    const qsizetype toinen = arvo.indexOf(u'=');
    if (toinen >= 0)
        arvo = arvo.left(toinen);
    arvo = arvo.trimmed();
    if (!arvo.contains(u'\\') && !arvo.contains(u'/'))
        arvo = kansio + arvo;
    const QString nimi = VareZevYht2::fe_PolunTiedosto(arvo);
    const QString ehdokas = kansio + nimi;
    const bool omaOn = !nimi.isEmpty() && onTiedosto(ehdokas);
    if (onTiedosto(VareZevYht2::localPath(arvo))) {
        const QString paikallinen = VareZevYht2::foundPath(VareZevYht2::localPath(arvo));
        if (!omaOn || !toisenYrityksenKansio(QFileInfo(paikallinen).absolutePath(), kansio))
            return std::nullopt;
        const QString oma = VareZevYht2::foundPath(ehdokas);
        const bool omaan =
            platform::forms::MsgBox(QStringLiteral("Rekisteri ") + k + QStringLiteral(" on toisen yrityksen kansiossa:\n") +
                                        paikallinen + QStringLiteral("\n\nTämän yrityksen kansiossa on oma rekisteri:\n") + oma +
                                        QStringLiteral("\n\nKäytetäänkö tämän yrityksen omaa rekisteriä?"),
                                    platform::forms::vbYesNo + platform::forms::vbQuestion,
                                    QStringLiteral("Rekisteri toisen yrityksen kansiossa"))
            == platform::forms::vbYes;
        kirjaaPolkuvalinta(kansio, k, paikallinen, oma, omaan ? QStringLiteral("oma valittu") : QStringLiteral("toisen yrityksen pidetty"));
        if (!omaan)
            return std::nullopt;
        if (avain)
            *avain = k;
        return oma;
    }
    if (!omaOn)
        return std::nullopt;
    if (avain)
        *avain = k;
    kirjaaPolkuvalinta(kansio, k, arvo, VareZevYht2::foundPath(ehdokas), QStringLiteral("puuttuva korjattu"));
    return VareZevYht2::foundPath(ehdokas);
}

// Renames the finished work file over the settings file in one step, so that a crash leaves
// either the old file or the new one, never neither.
void korvaaTiedosto(const QString &tyotiedosto, const QString &kohde)
{
    if (std::rename(QFile::encodeName(tyotiedosto).constData(), QFile::encodeName(kohde).constData()) != 0) {
        const int virhe = errno;
        QFile::remove(tyotiedosto);
        throw platform::text::fileError(virhe, kohde);
    }
}

void korjaaTiedosto(const QString &kansio, const QString &nimi, const QString &tyonimi, Paikka &paikka)
{
    QString hakemisto = kansio;
    while (hakemisto.size() > 1 && hakemisto.endsWith(u'/'))
        hakemisto.chop(1);
    const QString polku = platform::shell::findFileIgnoringCase(hakemisto, nimi);
    if (polku.isEmpty() || !QFileInfo(polku).isFile())
        return;
    paikka.phase = polku;
    const QStringList avaimet = polkuavaimet(nimi);
    const QList<QByteArray> rivit = VareZevYht2::splitLines(VareZevYht2::readFileBytes(polku));

    // One pass: a line is judged (and asked about) once.
    bool tarvitaan = false;
    QByteArray uusi;
    for (const QByteArray &rivi : rivit) {
        QString avain;
        if (const auto arvo = korjattuArvo(platform::text::decode(rivi, Codec::Ansi), avaimet, kansio, &avain)) {
            uusi += platform::text::encode(avain + QStringLiteral(" = ") + *arvo, Codec::Ansi);
            tarvitaan = true;
        } else {
            uusi += rivi;
        }
        uusi += "\r\n";
    }
    if (!tarvitaan)
        return;
    const QString tyotiedosto = kansio + tyonimi;
    platform::text::writeFileAtomic(tyotiedosto, uusi);
    korvaaTiedosto(tyotiedosto, polku);
}


}  // namespace

QStringList polkuavaimet(const QString &tiedostonNimi)
{
    const QString nimi = tiedostonNimi.toUpper();
    if (nimi == u"PERUS.OMA")
        return {QStringLiteral("ASIAKKAAT"),     QStringLiteral("TUOTTEET"),       QStringLiteral("LOMAKESOVITUS"),
                QStringLiteral("KUITTISOVITUS"), QStringLiteral("TILAUSSOVITUS"), QStringLiteral("LÄHETESOVITUS")};
    if (nimi == u"RSPERUS.OMA")
        return {QStringLiteral("TILIOTE"),         QStringLiteral("TILIOTETEKSTI"),   QStringLiteral("PERINTÄTEKSTI1"),
                QStringLiteral("PERINTÄTEKSTI2"), QStringLiteral("PERINTÄTEKSTI3"), QStringLiteral("PERINTÄTEKSTI4"),
                QStringLiteral("PERINTÄTEKSTI5"), QStringLiteral("PERINTÄTEKSTI6"), QStringLiteral("PERINTÄTEKSTI7"),
                QStringLiteral("PERINTÄTEKSTI8")};
    if (nimi == u"PERUS2.OMA")
        return {QStringLiteral("txtLahetesovitus"), QStringLiteral("txtTilaussovitus"),
                QStringLiteral("txtKuittisovitus"), QStringLiteral("txtLomakesovitus"),
                QStringLiteral("txtTuotekortisto"), QStringLiteral("txtAsiakaskortisto")};
    return {};
}

void tarkistaHakemistopolut(const QString &yrityskansio)
{
    const QString kansio = loppuviivalla(yrityskansio);
    VareZevYht2::trap({20220217, kModuuli, QStringLiteral("tarkistahakemistopolut"), QString()}, {},
                      [&](Paikka &paikka) {
                          korjaaTiedosto(kansio, QStringLiteral("PERUS.OMA"), QStringLiteral("~PERUS.TMP"), paikka);
                          korjaaTiedosto(kansio, QStringLiteral("RSPERUS.OMA"), QStringLiteral("~RSPERUS.TMP"), paikka);
                          korjaaTiedosto(kansio, QStringLiteral("PERUS2.OMA"), QStringLiteral("~PERUS.TMP"), paikka);
                      });
}

void siirryYritykseen(const QString &nimi, const QString &hakemisto)
{
    using namespace QmvAloitus;
    VareZevYht2::trap({24, kModuuli, QStringLiteral("cmdSiirryYritykseen_Click")}, {}, [&] {
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        gMuistettuViitteemme.clear();
        gMuistettuToimitus.clear();

        // A restore cut short is finished or undone before anything of the company is opened.
        if (!palautusvaihto::tarkistaKeskenjaanyt(loppuviivalla(hakemisto), nimi))
            return;
        gTyoHakemisto = loppuviivalla(hakemisto);
        // What killed writes left in the company folder (each settings file's under its lock).
        platform::text::sweepLeftoversIn(gTyoHakemisto);
        platform::dao::sweepSuperJournals(gTyoHakemisto);
        LsLaskunSyotto::siivoaTallennusmerkit();
        VareZevYht2::se_IniKirjoita(gTyoHakemisto + QStringLiteral("tulpvm.oma"), QString(),
                                    QStringLiteral("txtTulostuspaiva"), VareZevYhteinen::fe_Tanaan());
        tarkistaHakemistopolut(gTyoHakemisto);
        AlustaSQLkysely1();
        KoMuokkaa::LisaaKentatAsiakaskortistoihin();
        KoMuokkaa::LisaaIndeksiTuotekortistoihin();
        ALV::alv_AlustaPerusAlv();

        gYrityksenNimi = nimi;
        VareZevYht2::se_Aikaleima(gYrityksenNimi, gTyoHakemisto, QStringLiteral("alkoi"));

        frmVuodet *vuodet = frmVuodet::lataa();
        frmYritykset::pura();
        vuodet->setWindowTitle(QStringLiteral("YRITYS:") + gYrityksenNimi);

        // The register paths are read as the register repair would read them (it has nothing to
        // repair); reading them makes default basic settings for a folder that has none.
        LsPerustiedot::Perustieto(QStringLiteral("ASIAKKAAT"));
        LsPerustiedot::Perustieto(QStringLiteral("TUOTTEET"));

        platform::forms::setMousePointer(platform::forms::vbDefault);
        vuodet->show();
    });
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

}  // namespace yrityksenAvaus
