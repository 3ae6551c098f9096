#pragma once
// The shared file and folder routines: existence tests, one-line files, folders, copying and
// deleting, folder listings, path pieces, the company folder's deletion and the line-break repair
// of e-invoice files.
//
// Windows names get their Linux meaning here: "/" separates folders (a stored "\" is read as
// "/" by the path pieces), a hidden file is one whose name begins with ".", sockets, pipes and
// devices count as system files, read-only means that the owner may not write, and drive letters
// mean nothing. File names are matched ignoring case, as Windows matched them; files the program
// creates get the spelling it gives, and a file found in another spelling is used in place.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace VareZevYht2 {

// --- tests and one-line files -------------------------------------------------------------
bool fe_OnkoTiedosto(const QString &path);  // wildcards * and ? in the name part
bool fe_OnkoHakemisto(const QString &folder);
bool fe_HakemistoonPaasee(const QString &folder);
bool fe_VoikoAvata(const QString &path);
qint64 fe_TiedostonPituus(const QString &path);
QString fe_LueRivi(const QString &path);
int fe_RivejaKpl(const QString &path);  // errors reach the caller
void se_KirjoitaTiedosto(const QString &path, const QString &text);
void se_LisaaTiedostoon(const QString &path, const QString &text);
int fe_TekstiEsiintyyTiedostossaKertaa(const QString &text, const QString &path);  // errors reach the caller

// --- folders --------------------------------------------------------------------------------
bool fe_LuoHakemisto(QString &folder);
bool fe_LuoTiedostonHakemisto(const QString &path);
void se_LuoKokoPolku(const QString &folder);

// --- copying and deleting -------------------------------------------------------------------
void se_KopioiTiedosto(const QString &source, const QString &target);
void se_KopioiTiedosto2(const QString &source, const QString &target, bool overwrite);
void se_KopioiHakemisto(const QString &sourceFolder, const QString &targetFolder);
void se_KopioiHakemistoQdk(const QString &sourceFolder, const QString &targetFolder);
bool fe_PoistaTiedosto(const QString &path, int quiet = 0);

// --- listings and path pieces ---------------------------------------------------------------
// First call with a mask (folder + "/*.qas"), then with the empty text until it answers "".
QString fe_dir(const QString &mask);
QString fe_dirKaikkiAttribuutit(const QString &mask);
QString fe_PaljasTiedosto(const QString &path);
QString fe_PolunHakemisto(const QString &path);
QString fe_PolunTiedosto(const QString &path);
QString fe_eiext(const QString &name);

// --- e-invoice line breaks ------------------------------------------------------------------
bool finv_RivinvaihdotEpakunnossa(const QString &path);
void finv_RivinvaihdotKuntoon(const QString &source, const QString &target);

// --- helpers of the file routines -------------------------------------------------------------
// The path of an existing file or folder matched ignoring case (exact spelling first); the path
// unchanged when nothing matches.
QString foundPath(const QString &path);
// A path stored by the Windows program with "\" separators, in its Linux form.
QString localPath(const QString &storedPath);
// The folder without the "/" it may end in (the root "/" stays).
inline QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}
// The lines of a text file's bytes as the program reads them: CR LF or a lone CR ends a line, a
// lone LF stays in the line; a final line end makes no empty last line.
QList<QByteArray> splitLines(const QByteArray &bytes);
// The lines of a settings or form values file as its readers take them, accepting what Linux editors
// write: CR LF, a lone CR or a lone LF ends a line, and a UTF-8 byte-order mark marks the file as
// UTF-8 (the mark is dropped and the lines come back in the ANSI code page, as the files are kept).
QList<QByteArray> splitSettingsLines(const QByteArray &bytes);
// The whole file; platform::VbError 53/76/70/75 on failure.
QByteArray readFileBytes(const QString &path);
// Names (without folder) in a folder matching a mask of * and ? (ignoring case), sorted.
QStringList matchingNames(const QString &folder, const QString &pattern, bool withFolders);
// The same names, files or not, before any look at them.
QStringList namesMatching(const QString &folder, const QString &pattern);
// Module state back to the start of a run (tests).
void resetFileRoutines();

}  // namespace VareZevYht2

namespace VareZevYhteinen {

bool fe_PoistaHakemisto(const QString &folder);
void se_PoistaKirjoitussuojaus();
void se_PoistaYritys(const QString &name, const QString &folder);
QString fe_PaljasHakemisto(const QString &path);
QString fe_PaljasHakemistoKenoviivalla(const QString &path);

}  // namespace VareZevYhteinen
