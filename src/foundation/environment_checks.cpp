/*
 * Looks at the surroundings the program runs in and tells the user about them. One part searches
 * the data root's path for troublesome characters and warns in a message box; another gathers
 * date, number formats, folders, version and environment variables into one text that can be
 * copied to the clipboard. The texts are built by functions that show nothing, and separate
 * functions do the showing. The two Windows questions have fixed answers.
 */
#include "foundation/environment_checks.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/gridformat.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>

namespace {

QString executableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// The configured root wins; without one the program folder is used, with a slash added.
QString dataRoot()
{
    return VareZevYht2::gJuurenPolku.isEmpty() ? VareZevYht2::fe_apppath() + u'/' : VareZevYht2::gJuurenPolku;
}

}  // namespace

namespace VareZevYht2 {

QString asennuspolunVaroitus(const QString &path)
{
    struct Merkki {
        const char *etsittava;
        const char *rivi;
    };
    // Each entry pairs the text to look for with the line shown for it. The lines come out in this
    // order, whatever the order in the path: "/home/my app/[x]/" lists the blank, then "[" and
    // "]".
    static const Merkki merkit[] = {{" ", "   välilyönti"}, {"\\\\", "   \\\\"}, {"[", "   ["}, {"]", "   ]"},
                                    {"'", "   heittomerkki '"}};
    QString rivit;
    for (const Merkki &m : merkit) {
        if (path.contains(QString::fromUtf8(m.etsittava)))
            rivit += QString::fromUtf8(m.rivi) + u'\n';
    }
    if (rivit.isEmpty())
        return {};
    QString nimi = executableName().toLower();
    // The suggested folder is named after the executable, in lower case, with this one name
    // replaced.
    if (nimi == QStringLiteral("winqmv"))
        nimi = QStringLiteral("winqa");
    // A folder of its own under the home folder, where no such characters are needed.
    return QStringLiteral("Ohjelma on asennettu polkuun, jossa on seuraavia merkkejä:\n") + rivit
           + QStringLiteral("Ne voivat aiheuttaa pulmaa ohjelman toiminnassa.\n")
           + QStringLiteral("Asenna ohjelma mieluummin esimerkiksi kansioon ~/") + nimi;
}

// The message is just a warning: start-up goes on after it, and a path with none of the characters
// shows nothing.
void se_TarkistaAsennuspolku()
{
    const QString varoitus = asennuspolunVaroitus(dataRoot());
    if (!varoitus.isEmpty())
        platform::forms::MsgBox(varoitus, platform::forms::vbOKOnly);
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

QString fe_WindowsVersio()
{
    return QStringLiteral("0");
}

bool fe_Onko16BittinenWindows()
{
    return false;
}

}  // namespace VareZevYhteinen

namespace VareZevVemu {

QString maaAsetuksetTeksti()
{
    using platform::forms::formatNumberPattern;
    const QString pattern = QStringLiteral("### ### ##0.00");
    const QString crlf = QStringLiteral("\r\n");
    QString t;
    auto line = [&](const QString &text) { t += text + crlf; };
    line(QStringLiteral("Pvm ja klo: ") + QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss")));
    line(QString());
    // Two sizes, each also as a negative, show how thousands are grouped, how decimals are rounded
    // and where the minus sign goes.
    for (const double luku : {12345.67, 123456789.12}) {
        line(QStringLiteral("Numeromuoto: ") + formatNumberPattern(luku, pattern));
        line(QStringLiteral("Neg. nromuoto: ") + formatNumberPattern(-luku, pattern));
        line(QString());
    }
    line(QStringLiteral("fe_LokaaliLevyasema = ") + VareZevYht2::fe_LokaaliLevyasema());
    line(QStringLiteral("fe_apppath = ") + VareZevYht2::fe_apppath());
    line(QStringLiteral("app.path = ") + QCoreApplication::applicationDirPath());
    line(QStringLiteral("app.exename = ") + executableName());
    line(QStringLiteral("gJuurenPolku = ") + VareZevYht2::gJuurenPolku);
    line(QStringLiteral("gQDProjekti = ") + QmvAloitus::gQDProjekti);
    // The answer to fe_pilvi(1) counts just when it is "zv"; otherwise fe_pilvi(4) is shown, with
    // "?" for an empty answer.
    QString pilvi = fe_pilvi(1) == QStringLiteral("zv") ? QStringLiteral("zv") : fe_pilvi(4);
    if (pilvi.isEmpty())
        pilvi = QStringLiteral("?");
    line(QStringLiteral("Pilvi = ") + pilvi);
    line(QString());
    line(QStringLiteral("%USERPROFILE%: ") + GetEnvVar(QStringLiteral("USERPROFILE")));
    for (const char *nimi : {"COMPUTERNAME", "HOMEDRIVE", "HOMEPATH", "LOCALAPPDATA", "SESSIONNAME", "TEMP", "USERNAME", "OS"})
        line(u'%' + QString::fromLatin1(nimi) + QStringLiteral("% = ") + GetEnvVar(QString::fromLatin1(nimi)));
    // The version lines begin with a line feed instead of ending in CR LF, so the report has no
    // line break at its end.
    t += QStringLiteral("\nVersio:") + QmvAloitus::gVersio;
    if (!VareZevYht2::gVersioKlo.isEmpty())
        t += QStringLiteral("\nKlo:") + VareZevYht2::gVersioKlo;
    return t;
}

void se_NaytaMaaAsetukset()
{
    using namespace platform::forms;
    // Built once and reused, so the clipboard gets the same clock time as the message showed,
    // without the question added to it.
    const QString raportti = maaAsetuksetTeksti();
    if (MsgBox(raportti + QStringLiteral("\n\nKopioidaanko leikepöydälle?"), vbYesNo + vbQuestion,
               QStringLiteral("MAA -ASETUKSIA JA YMPÄRISTÖMUUTTUJIA"))
        != vbYes)
        return;
    // Copying is skipped quietly when the application has no clipboard object.
    if (QClipboard *leikepoyta = QApplication::clipboard()) {
        leikepoyta->clear();
        leikepoyta->setText(raportti);
    }
}

}  // namespace VareZevVemu
