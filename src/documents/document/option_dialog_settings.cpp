/*
 * Keeps one settings object per option file and answers the invoice's questions from them. Each
 * object is a function-local static: the first call builds it with its defaults, and later calls
 * hand out a reference to the same one. A dialog that changes it and the readers at the end
 * therefore work on shared state. Those readers ask the object anew on each call and turn its
 * stored texts into a yes/no, a field name or a number.
 */
#include "documents/document/option_dialog_settings.h"

#include "foundation/session_globals.h"

namespace LsLaskunSyotto {

namespace {

QString taulukonJasen(const char *nimi, int i)
{
    // The index counts from 0: "cboAkKentta" and 2 give "cboAkKentta(2)".
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(nimi)).arg(i);
}

}  // namespace

Lomakeasetukset &alvKayttaytymisenAsetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("alvkaytt.oma"),
                             {{"optUusiTuote", "False"}, {"optTekstirivi", "True"}});
    return a;
}

Lomakeasetukset &porrasAlennuksenAsetukset()
{
    // Passed as a lambda, so gTyoHakemisto is read when the object calls it, not when this line
    // runs.
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("monipale.oma"); },
                             {{"chkLaske", "0"}, {"txtDesimaalit", "2"}, {"chkRiviAle", "0"}});
    return a;
}

Lomakeasetukset &bruttohinnanSyotonAsetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("maarbrsy.oma"), {{"optAhinta", "False"}, {"optAlennus", "True"}});
    return a;
}

Lomakeasetukset &lisakenttienAsetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("lasots34.oma"), [] {
        QHash<QString, QString> oletukset{{QStringLiteral("chkPiilota"), QStringLiteral("0")}};
        for (int i = 0; i < 6; ++i) {
            // Key and title count differently: txtOtsikko(0) defaults to "Lisätieto 1",
            // txtOtsikko(5) to "Lisätieto 6".
            oletukset.insert(taulukonJasen("txtOtsikko", i), QStringLiteral("Lisätieto %1").arg(i + 1));
            oletukset.insert(taulukonJasen("cboAkKentta", i), QString());
        }
        return oletukset;
    }());
    return a;
}

Lomakeasetukset &tabulointijarjestyksenAsetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("maartab.oma"), {{"chkToimOs", "0"}});
    return a;
}

Lomakeasetukset &asiakkaanTallentumisenAsetukset()
{
    static Lomakeasetukset a(yrityksenTiedosto("astall.oma"), {{QStringLiteral("chkEhdotetaan"), QStringLiteral("1")},
                                                               {QStringLiteral("chkAlaVarmistaGriditietojaLaskOsToimOs"), QStringLiteral("0")},
                                                               {QStringLiteral("chkAlaVarmistaGriditietojaMuissakaan"), QStringLiteral("0")},
                                                               {QStringLiteral("chk82kerran"), QStringLiteral("0")}});
    return a;
}

bool tekstiriviNollaAlv()
{
    // Only the exact text "False" turns this off; an empty or otherwise spelled value counts as
    // on.
    return alvKayttaytymisenAsetukset().arvo(QStringLiteral("optTekstirivi")).trimmed() != QLatin1String("False");
}

QString porrasAleKentta()
{
    Lomakeasetukset &a = porrasAlennuksenAsetukset();
    return a.valittu(QStringLiteral("chkLaske")) ? a.arvo(QStringLiteral("lstKentta")).trimmed() : QString();
}

int riviAleLisatieto()
{
    Lomakeasetukset &a = porrasAlennuksenAsetukset();
    if (!a.valittu(QStringLiteral("chkRiviAle")))
        return 0;
    const QString kentta = a.arvo(QStringLiteral("lstRiviAleLisatiedossa")).trimmed();
    // The stored name has no blank before its number, unlike the default titles: "Lisätieto3"
    // gives 3, while "Lisätieto 3" matches nothing and gives 0.
    for (int i = 1; i <= 6; ++i)
        if (kentta == QStringLiteral("Lisätieto%1").arg(i))
            return i;
    return 0;
}

bool muutetaanAhintaa()
{
    return bruttohinnanSyotonAsetukset().valittu(QStringLiteral("optAhinta"));
}

QString lisakentanKentta(int i)
{
    return lisakenttienAsetukset().arvo(taulukonJasen("cboAkKentta", i)).trimmed();
}

}  // namespace LsLaskunSyotto
