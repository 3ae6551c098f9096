/*
 * Turns the typed values of a new company into a folder on disk, and proposes names for that
 * folder and for its database. luoYritys refuses a bad or taken folder name before it touches the
 * disk; after that it makes the folder, points the session globals at it and fills it. The globals
 * must be set before the default query files are written, because AlustaSQLkysely1 takes no
 * argument and finds the folder through gTyoHakemisto.
 */
#include "app/creation/create_company.h"

#include "company/company_settings.h"
#include "app/creation/default_sql_reports.h"
#include "foundation/session_globals.h"
#include "app/session/time_stamps.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QFileInfo>

namespace luoyritys {

// Characters outside A-Z and a-z are skipped, not replaced: "Ääkkönen Oy" gives "kknen". A name
// without such letters gives the empty text, which luoYritys refuses.
QString ehdotaHakemistonimi(const QString &nimi)
{
    QString tulos;
    for (const QChar c : nimi) {
        if (tulos.size() == 5)
            break;
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            tulos.append(c);
    }
    return tulos;
}

// The name is joined straight onto the data root, so a separator or ".." would place the company
// somewhere other than directly under it. Dots within a longer name pass.
bool kelpaakoHakemistonimi(const QString &hakemistonimi)
{
    return !hakemistonimi.isEmpty() && !hakemistonimi.contains(u'/') && !hakemistonimi.contains(u'\\') &&
           hakemistonimi != QStringLiteral(".") && hakemistonimi != QStringLiteral("..");
}

QString juurenPolku()
{
    // An unset gJuurenPolku falls back to fe_apppath(). The closing slash lets callers append a
    // name directly.
    QString juuri = VareZevYht2::gJuurenPolku.isEmpty() ? VareZevYht2::fe_apppath() : VareZevYht2::gJuurenPolku;
    if (!juuri.endsWith(u'/'))
        juuri.append(u'/');
    return juuri;
}

// The order of the pairs is the order of the lines in the file, as luoYritys copies them one by
// one.
QList<QPair<QString, QString>> lisakenttienOletukset()
{
    return {{"chkPiilota", "0"},
            {"cboAkKentta(5)", ""},
            {"cboAkKentta(4)", ""},
            {"cboAkKentta(3)", "Sähköposti"},
            {"cboAkKentta(2)", "Koodirivi"},
            {"cboAkKentta(1)", "Maksuehto"},
            {"cboAkKentta(0)", "Y-tunnus"},
            {"txtOtsikko(5)", "Lisätieto 6"},
            {"txtOtsikko(4)", "Lisätieto 5"},
            {"txtOtsikko(3)", "Sähköposti"},
            {"txtOtsikko(2)", "Verkkolaskuosoite"},
            {"txtOtsikko(1)", "Maksuehto"},
            {"txtOtsikko(0)", "Y-tunnus"}};
}

bool luoYritys(const QHash<QString, QString> &syotetyt, const QString &hakemistonimi)
{
    using platform::forms::MsgBox;
    const QString juuri = juurenPolku();
    QString kansio = juuri + hakemistonimi;
    const auto onJo = [&] {
        MsgBox(QStringLiteral("Hakemisto '") + kansio +
               QStringLiteral("' on jo olemassa. Syötä jokin muu hakemistonimi."));
    };
    // An empty name names the data root itself, which exists.
    if (hakemistonimi.isEmpty()) {
        onJo();
        return false;
    }
    if (!kelpaakoHakemistonimi(hakemistonimi)) {
        MsgBox(QStringLiteral("Hakemistonimi '") + hakemistonimi +
               QStringLiteral("' ei kelpaa. Syötä hakemiston nimi ilman kenoviivoja ja pisteitä."));
        return false;
    }
    if (QFileInfo::exists(VareZevYht2::foundPath(kansio))) {
        onJo();
        return false;
    }
    return VareZevYht2::trap({80, QStringLiteral("frmLuoUusiYritys"), QStringLiteral("cmdOK_Click")}, {}, false, [&] {
        // QDir::mkdir also fails when the folder already exists, so of two workstations creating
        // the same name only one gets past this line.
        if (!QDir(juuri).mkdir(hakemistonimi)) {
            // Another workstation may have made it since the test above.
            if (QFileInfo::exists(kansio)) {
                onJo();
                return false;
            }
            throw platform::VbError(75, QStringLiteral("Path/File access error"));
        }
        const QString yrityskansio = kansio + u'/';
        QmvAloitus::gTyoHakemisto = yrityskansio;
        QmvAloitus::gYrityksenNimi = syotetyt.value(QStringLiteral("NIMI"));
        // These two start empty for the new company instead of keeping what they held before.
        QmvAloitus::gMuistettuViitteemme.clear();
        QmvAloitus::gMuistettuToimitus.clear();
        VareZevYht2::se_Aikaleima(QmvAloitus::gYrityksenNimi, yrityskansio, QStringLiteral("alkoi"));

        LsPerustiedot::kirjoitaPerustiedot(yrityskansio + QStringLiteral("perus.oma"),
                                           LsPerustiedot::uudenYrityksenPerustiedot(yrityskansio, syotetyt));
        QList<LsPerustiedot::Perusrivi> lisakentat;
        for (const auto &[avain, arvo] : lisakenttienOletukset())
            lisakentat.append({avain, arvo});
        LsPerustiedot::kirjoitaPerustiedot(yrityskansio + QStringLiteral("lasots34.oma"), lisakentat);
        QmvAloitus::gRahayksikko = syotetyt.value(QStringLiteral("RAHAYKSIKKÖ"));

        // Each layout keeps its file name in the company folder; with no match nothing is copied.
        for (const QString &nimi : VareZevYht2::matchingNames(juuri, QStringLiteral("*.lom"), false))
            VareZevYht2::se_KopioiTiedosto(juuri + nimi, yrityskansio + nimi);
        QmvAloitus::AlustaSQLkysely1();
        return true;
    });
}

QString ehdotaTietokannanNimi(const QString &yrityskansio)
{
    // QFileInfo::fileName() is empty for a path that ends in a slash, so the slashes go first.
    QString kansio = yrityskansio;
    while (kansio.endsWith(u'/'))
        kansio.chop(1);
    const QString nimi = QFileInfo(kansio).fileName();
    QString ehdotus = nimi + QStringLiteral(".qas");
    // Each candidate is built anew from the folder name: for "Abc/" the tries are "Abc.qas",
    // "Abc1.qas", "Abc2.qas". The path as given must end in "/", since the candidate is appended
    // to it directly.
    for (int n = 1; QFileInfo::exists(VareZevYht2::foundPath(yrityskansio + ehdotus)); ++n)
        ehdotus = nimi + QString::number(n) + QStringLiteral(".qas");
    return ehdotus;
}

}  // namespace luoyritys
