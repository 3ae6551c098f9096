/*
 * Finds the folders the program works in and keeps the debug switch as a file in one of them.
 * fe_apppath derives the data root from the program folder and an optional redirection line, then
 * holds it in the shared State. The per-user folder is worked out anew at each call from a
 * settings file, which lies under gJuurenPolku or, while that is empty, under fe_apppath.
 * setProgramFolder must drop the held root, because the root depends on that folder.
 */
#include "foundation/data_root.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/environment.h"
#include "platform/shell/privatefolder.h"
#include "platform/text/fileerrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace VareZevYht2 {

QString juurenPolku(const QString &nimi)
{
    QString juuri = gJuurenPolku;
    if (!juuri.isEmpty() && !juuri.endsWith(u'/'))
        juuri += u'/';
    return juuri + nimi;
}

namespace {

const QString kModule = QStringLiteral("VareZevYht2");

struct State {
    QString programFolder;  // set by tests; empty = the executable's folder
    QString dataRoot;       // computed once
    QString cloud;          // the cloud setting, kept once not empty
};
State &state()
{
    static State s;
    return s;
}

QString home()
{
    return VareZevVemu::GetEnvVar(QStringLiteral("USERPROFILE"));
}

// The folder "ainehake.oma" names, or the empty text.
QString redirection(const QString &line)
{
    const QString trimmed = ilmanReunavalilyonteja(line);
    if (trimmed == QStringLiteral("*")) {
        for (const char *name : {"Omat tiedostot", "My documents", "Mina dokument"}) {
            const QString candidate = home() + u'/' + QString::fromUtf8(name);
            if (fe_OnkoHakemisto(candidate))
                return candidate;
        }
        return home();
    }
    if (line.startsWith(u'*')) {
        QString rest = localPath(ilmanReunavalilyonteja(line.mid(1)));
        if (!rest.startsWith(u'/'))
            rest.prepend(u'/');
        return home() + rest;
    }
    if (line.contains(u'%'))
        return localPath(ilmanReunavalilyonteja(VareZevVemu::fe_MuodostaHakemistopolkuEnv(line)));
    return localPath(ilmanReunavalilyonteja(line));
}

QString settingsOfDialog()
{
    QString root = gJuurenPolku;
    if (root.isEmpty())
        root = fe_apppath();
    if (!root.endsWith(u'/'))
        root += u'/';
    return root + QStringLiteral("divuveza.oma");
}

bool optionChosen(const QString &file, const QString &key)
{
    // Only these two spellings count as chosen; any other value reads as not chosen.
    const QString value = fe_LueAsetus(file, QString(), key);
    return value == QStringLiteral("True") || value == QStringLiteral("Tosi");
}

QString toolsFolderOf(const QString &local)
{
    return local + QStringLiteral("/divuveza/");
}

}  // namespace

void setProgramFolder(const QString &folder)
{
    state().programFolder = folder;
    state().dataRoot.clear();
}

QString programFolder()
{
    if (!state().programFolder.isEmpty())
        return withoutTrailingSlash(state().programFolder);
    return QCoreApplication::applicationDirPath();
}

QString defaultUserFolder()
{
    return VareZevVemu::GetEnvVar(QStringLiteral("APPDATA")) + QStringLiteral("/velmor-laskutus");
}

void resetDataRoot()
{
    state() = State{};
}

QString fe_apppath()
{
    State &s = state();
    if (!s.dataRoot.isEmpty())
        return s.dataRoot;
    const QString program = programFolder();
    QString root = program;
    const QString line = fe_LueRivi(program + QStringLiteral("/ainehake.oma"));
    if (!line.isEmpty()) {
        QString candidate = redirection(line);
        // With the program in "/opt/app", the line "../data" becomes "/opt/app/../data" here and
        // "/opt/data" after cleanPath.
        if (!candidate.isEmpty() && !QDir::isAbsolutePath(candidate))
            candidate = program + u'/' + candidate;
        if (!candidate.isEmpty() && fe_OnkoHakemisto(candidate))
            root = withoutTrailingSlash(foundPath(withoutTrailingSlash(QDir::cleanPath(candidate))));
    }
    s.dataRoot = root;
    return root;
}

QString fe_LokaaliLevyasema(bool marker)
{
    return trap({11401, kModule, QStringLiteral("fe_LokaaliLevyasema")}, {}, QString(), [&] {
        const QString file = settingsOfDialog();
        QString local;
        // A drive letter (optMuu) has no meaning here: it leaves the default folder.
        if (optionChosen(file, QStringLiteral("optHakemistopolku"))) {
            local = localPath(VareZevVemu::fe_MuodostaHakemistopolkuEnv(
                fe_LueAsetus(file, QString(), QStringLiteral("cboHakemistopolku"))));
        }
        // Also reached when the path option is chosen but its path comes out empty. The message
        // box appears only for this default, not for a folder chosen in the dialog.
        if (local.isEmpty()) {
            local = defaultUserFolder();
            if (marker)
                platform::forms::MsgBox(QStringLiteral("Asetushakemisto = ") + local);
        }
        // One closing slash is taken off so that toolsFolderOf can add its own; a lone "/" is
        // kept.
        if (local.size() > 1 && local.endsWith(u'/'))
            local.chop(1);
        return local;
    });
}

void se_ValitseLokaaliLevyasema()
{
    fe_LokaaliLevyasema(true);
}

QString fe_AikaleimaTyontekijakansio()
{
    return trap({11402, kModule, QStringLiteral("fe_AikaleimaTyontekijakansio")}, {}, QString(), [&] {
        const QString local = fe_LokaaliLevyasema();
        // Going on with an empty text would make toolsFolderOf name "/divuveza/" at the top of the
        // file system.
        if (local.isEmpty())
            return QString();
        const QString tools = toolsFolderOf(local);
        if (fe_OnkoHakemisto(tools))
            return tools;
        // Only the default folder is created with its parents. A chosen folder must exist already,
        // since mkdir below makes a single level and otherwise fails with ENOENT.
        if (local == defaultUserFolder() && !QDir().mkpath(local))
            platform::text::throwFileError(EACCES, local);
        // EEXIST is accepted because another process may create the folder between the test above
        // and this call.
        if (::mkdir(QFile::encodeName(local + QStringLiteral("/divuveza")).constData(), 0777) != 0 && errno != EEXIST)
            platform::text::throwFileError(errno, local + QStringLiteral("/divuveza"));
        return tools;
    });
}

bool fe_OnkoDebugTila()
{
    const QString local = fe_LokaaliLevyasema();
    // The switch is the presence of the file; its text is not read here.
    return !local.isEmpty() && fe_OnkoTiedosto(toolsFolderOf(local) + QStringLiteral("debug.oma"));
}

void se_TallennaDebugTila(bool on)
{
    const QString local = fe_LokaaliLevyasema();
    if (local.isEmpty())
        return;
    // The tools folder is not created here; fe_AikaleimaTyontekijakansio does that.
    const QString file = toolsFolderOf(local) + QStringLiteral("debug.oma");
    if (on)
        se_KirjoitaTiedosto(file, QStringLiteral("True"));
    else if (fe_OnkoTiedosto(file))
        fe_PoistaTiedosto(file, 1);
}

void se_VaihdaDebugTila()
{
    // The flag turns before it is stored, so it holds for this run even when there is no per-user
    // folder to store it in.
    gDebugTila = !gDebugTila;
    se_TallennaDebugTila(gDebugTila);
    platform::forms::MsgBox(gDebugTila ? QStringLiteral("Vianetsintätila päällä") : QStringLiteral("Vianetsintätila pois päältä"));
}

QString lomalk08polku()
{
    // The work folder wins over the data root. File names are joined to gTyoHakemisto directly, so
    // it has to end in "/".
    if (fe_OnkoTiedosto(QmvAloitus::gTyoHakemisto + QStringLiteral("lomalk08.oma")))
        return QmvAloitus::gTyoHakemisto;
    return gJuurenPolku;
}

QString fe_Verkkolomakesovitus(const QString &layoutPath)
{
    // A bare file name belongs to the work folder; a name with either kind of slash is taken as a
    // path and returned unchanged.
    if (!layoutPath.contains(u'/') && !layoutPath.contains(u'\\'))
        return QmvAloitus::gTyoHakemisto + layoutPath;
    return layoutPath;
}

}  // namespace VareZevYht2

namespace VareZevVemu {

QString GetEnvVar(const QString &name)
{
    return platform::shell::environmentVariable(name);
}

QString fe_MuodostaHakemistopolkuEnv(const QString &path)
{
    return VareZevYht2::trap({11403, QStringLiteral("VareZevVemu"), QStringLiteral("fe_MuodostaHakemistopolkuEnv")},
                             {}, QString(), [&] {
                                 // Splitting at "%" puts the variable names at the odd positions:
                                 // "%APPDATA%/x" gives "", "APPDATA" and "/x", and only the middle
                                 // one is looked up. Fields after the tenth are dropped.
                                 const QStringList fields = path.split(u'%');
                                 QString result;
                                 for (qsizetype i = 0; i < fields.size() && i < 10; ++i)
                                     result += (i % 2 == 0) ? fields[i] : GetEnvVar(fields[i]);
                                 return result;
                             });
}

QString fe_pilvi(int mode)
{
    using namespace VareZevYht2;
    return trap({11404, QStringLiteral("VareZevVemu"), QStringLiteral("fe_pilvi")}, {}, QString(), [&] {
        // The hosted desktop's drive Z: does not exist here: the setting comes from the data root.
        QString &cloud = state().cloud;
        if (cloud.isEmpty())
            cloud = fe_LueRivi(fe_apppath() + QStringLiteral("/divuveza/pilvi.oma"));
        switch (mode) {
        case 3:
        case 4:
            return QString();
        case 5:
            return QStringLiteral("ei onnistunut");
        default:
            return cloud;
        }
    });
}

}  // namespace VareZevVemu

namespace VareZevYhteinen {

QString fe_TempHakemisto()
{
    return platform::shell::privateWorkFolder() + u'/';
}

}  // namespace VareZevYhteinen
