/*
 * Works out where the attachments of one invoice are kept and opens that folder.
 * liitekansionPolku() only checks the parts and composes text, returning either a path or a
 * message; AvaaLiitekansio() shows the message, or makes the folder when needed and opens it.
 */
#include "documents/stored/attachment_folder.h"

#include "company/company_settings.h"
#include "company/apix_settings.h"
#include "foundation/files.h"
#include "foundation/shell_routines.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QRegularExpression>

namespace LsLaskunSyotto {

Liitekansio liitekansionPolku(const QString &perus, const QString &ytunnus, const QString &laskunnumero)
{
    static const QRegularExpression ytunnuksenMuoto(QStringLiteral("^[0-9]{7}-[0-9]$"));
    // "1001" and "1001K" pass; a small "k", a space inside, a slash or a dot does not, so the
    // number stays a single folder name.
    static const QRegularExpression numeronMuoto(QStringLiteral("^[0-9]+K?$"));
    const QString tunnus = apix::fe_MuotoileYtunnus(ytunnus.trimmed());
    if (ytunnus.trimmed().isEmpty())
        return {QString(), QStringLiteral("Määritä perustietoihin Y-tunnus")};
    if (!ytunnuksenMuoto.match(tunnus).hasMatch())
        return {QString(), QStringLiteral("Perustietojen Y-tunnus \"%1\" ei ole muotoa 1234567-8, joten liitekansiota "
                                          "ei voi muodostaa. Korjaa Y-tunnus perustietoihin.")
                               .arg(ytunnus.trimmed())};
    const QString numero = laskunnumero.trimmed();
    if (!numeronMuoto.match(numero).hasMatch())
        return {QString(), QStringLiteral("Laskunnumero \"%1\" ei kelpaa liitekansion nimeksi: siinä saa olla vain "
                                          "numeroita ja kuitin numerossa lopussa K.")
                               .arg(numero)};
    // cleanPath drops a trailing slash, so the base ends in exactly one whether or not the setting
    // had it: "C:/data" and "C:/data/" both give "C:/data/".
    const QString juuri = QDir::cleanPath(perus) + u'/';
    const QString polku =
        QDir::cleanPath(juuri + QStringLiteral("laskutus/") + tunnus + QStringLiteral("/liitteet/") + numero);
    // The slash at the end of juuri matters: without it "C:/data2" would also count as lying under
    // "C:/data".
    if (!polku.startsWith(juuri))
        return {QString(), QStringLiteral("Liitekansio ei ole liitekansioiden alla: ") + polku};
    return {polku + u'/', QString()};
}

bool AvaaLiitekansio(const QString &laskunnumero)
{
    const Liitekansio kansio =
        liitekansionPolku(apix::liitekansionPerus(), LsPerustiedot::Perustieto(QStringLiteral("LY-TUNNUS")),
                          laskunnumero);
    if (!kansio.virhe.isEmpty()) {
        platform::forms::MsgBox(kansio.virhe, platform::forms::vbExclamation, QStringLiteral("Liitekansio"));
        return false;
    }
    if (!VareZevYht2::fe_OnkoHakemisto(kansio.polku))
        VareZevYht2::se_LuoKokoPolku(kansio.polku);  // reports its own failure
    // Checked again because the result of the creation is judged by whether the folder now exists.
    if (!VareZevYht2::fe_OnkoHakemisto(kansio.polku))
        return false;
    VareZevYhteinen::se_AvaaResurssienhallinta(kansio.polku);
    return true;
}

}  // namespace LsLaskunSyotto
