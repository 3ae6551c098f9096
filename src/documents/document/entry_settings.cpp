#include "documents/document/entry_settings.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "documents/document/option_dialog_settings.h"
#include "platform/shell/casepaths.h"
#include "platform/text/read_once.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <QHash>
#include <cmath>

namespace LsLaskunSyotto {

namespace {

// A form's settings file: whether it is a file, and the value of each control by its name in folded
// case. A form is loaded line by line, so the last line of a control is the value it shows. While a
// read-once scope keeps the file unchanged (the same readOnceGeneration), both are kept: a batch asks
// several controls of the same forms for every document.
struct Lomaketiedosto {
    quint64 sukupolvi = 0;
    bool tiedosto = false;
    QHash<QString, QString> arvot;
};

QHash<QString, QString> ohjaintenArvot(const QStringList &rivit)
{
    QHash<QString, QString> arvot;
    for (const QString &rivi : rivit) {
        const qsizetype yhtasuuri = rivi.indexOf(u'=');
        if (yhtasuuri < 1)
            continue;
        QString loput = rivi.mid(yhtasuuri + 1);
        if (loput.startsWith(u' '))
            loput.remove(0, 1);
        arvot.insert(rivi.left(yhtasuuri).trimmed().toCaseFolded(), loput);
    }
    return arvot;
}

Lomaketiedosto lomaketiedosto(const QString &polku)
{
    thread_local QHash<QString, Lomaketiedosto> pidetyt;
    const quint64 sukupolvi = platform::text::readOnceGeneration();
    if (sukupolvi != 0) {
        const auto kohta = pidetyt.constFind(polku);
        if (kohta != pidetyt.constEnd() && kohta->sukupolvi == sukupolvi)
            return *kohta;
    }
    Lomaketiedosto t;
    t.sukupolvi = sukupolvi;
    t.tiedosto = QFileInfo(polku).isFile();
    if (t.tiedosto)
        t.arvot = ohjaintenArvot(platform::text::readLines(polku));
    if (sukupolvi != 0) {
        if (pidetyt.size() >= 32)
            pidetyt.clear();
        pidetyt.insert(polku, t);
    }
    return t;
}

}  // namespace

QString lomakkeenArvo(const QString &tiedosto, const QString &ohjain, const QString &oletus)
{
    // A form saved in no letter case is no file: it needs no second look (most forms are never saved).
    const QString loytynyt = platform::shell::existingPathIgnoringCase(QmvAloitus::gTyoHakemisto + tiedosto);
    if (loytynyt.isEmpty())
        return oletus;
    const Lomaketiedosto lomake = lomaketiedosto(loytynyt);
    if (!lomake.tiedosto)
        return oletus;
    return lomake.arvot.value(ohjain.toCaseFolded(), oletus);
}

bool lomakkeenValinta(const QString &tiedosto, const QString &ohjain)
{
    const QString arvo = lomakkeenArvo(tiedosto, ohjain).trimmed();
    return arvo == QLatin1String("1") || arvo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
           || arvo.compare(QLatin1String("Tosi"), Qt::CaseInsensitive) == 0;
}

RivilaskennanAsetukset RivilaskennanAsetukset::lue()
{
    using LsPerustiedot::Perustieto;
    RivilaskennanAsetukset a;
    a.hinnatVerottomina = Perustieto(QStringLiteral("HINNOITTELUTAPA")) == QLatin1String("netto");
    a.oletusAlv = VareZevYht2::fe_yleisval(
        VareZevYht2::fe_IlmanProsenttimerkkia(Perustieto(QStringLiteral("OLETUSALVKOODI"))));
    a.oletusYksikko = Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"));
    a.tekstiriviNollaAlv = LsLaskunSyotto::tekstiriviNollaAlv();

    const QString kolmkert = QStringLiteral("kolmkert.oma");
    // A file saved in no letter case is not read (its failed reading would tell nothing more).
    const QString kolmkertPolku = platform::shell::existingPathIgnoringCase(QmvAloitus::gTyoHakemisto + kolmkert);
    a.kolmenKertolasku = !kolmkertPolku.isEmpty() &&
                         VareZevYht2::fe_LueAsetus(kolmkertPolku, QString(), QStringLiteral("chkKolmenKertolasku")) ==
                             QLatin1String("1");
    a.minimiveloitus = lomakkeenValinta(kolmkert, QStringLiteral("chkMinimiveloitus"));
    a.minimi = VareZevYht2::fe_yleisval(
        lomakkeenArvo(kolmkert, QStringLiteral("txtMinimiveloitus"), QStringLiteral("0,2")));
    a.tulosMaarakenttaan = lomakkeenValinta(kolmkert, QStringLiteral("chkLaskennantulosMaarakenttaan"));

    a.porrasAleKentta = LsLaskunSyotto::porrasAleKentta();

    const QString ntoahin = QStringLiteral("ntoahin.oma");
    if (lomakkeenArvo(ntoahin, QStringLiteral("chkLaske")).trimmed() == QLatin1String("1")) {
        a.nettoAhintaKentta = lomakkeenArvo(ntoahin, QStringLiteral("lstKentta")).trimmed();
        a.nettoAhinnanDesimaalit = int(std::floor(
            VareZevYht2::fe_yleisval(lomakkeenArvo(ntoahin, QStringLiteral("txtDesim"), QStringLiteral("2")))));
        if (lomakkeenValinta(ntoahin, QStringLiteral("optRiviVerotonsummasta")))
            a.nettoAhinnanLahde = NettoAhinnanLahde::RiviVerotonsummasta;
        else if (lomakkeenValinta(ntoahin, QStringLiteral("optRivisummasta")))
            a.nettoAhinnanLahde = NettoAhinnanLahde::Rivisummasta;
    }

    a.bruttoMuuttaaAhintaa = LsLaskunSyotto::muutetaanAhintaa();
    return a;
}

QString pyoristysasetus(const QString &laji)
{
    return LsPerustiedot::Perustieto(laji == QLatin1String("kuitti") ? QStringLiteral("KUITINPYÖRISTYS")
                                                                     : QStringLiteral("PENNINPYÖRISTYS"));
}

}  // namespace LsLaskunSyotto
