#pragma once
// The company's basic settings: "perus.oma" (key, " = ", value; ANSI, CR LF) and the values of the
// basic settings dialog kept in "perus2.oma", both in the company folder QmvAloitus::gTyoHakemisto.
//
// Perustieto is the one reader of the current company's "perus.oma": keys match case-sensitively,
// the value is not trimmed, a matching line with an empty value is passed over, and the file is
// read anew at every call. A missing file is first replaced by the default file (after a question).
//
// The whole file has three writers, each with its own key order (the order is part of the format):
// the default writer (72 lines), the company creator (68 lines) and the basic settings dialog
// (66 lines). The two others build their lines with the functions below and write them with
// kirjoitaPerustiedot.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace LsPerustiedot {

// The value of the key in "perus.oma", or the empty text. TILAUKSIAKPL and LÄHETTEITÄKPL read as
// "1" when their value is no number above zero.
QString Perustieto(const QString &avain);
// While set, Perustieto gives this value for the key instead of the file's (the other-currency
// print keeps its rounding in memory and never writes it); std::nullopt removes it again.
void asetaMuistiinPerustieto(const QString &avain, std::optional<QString> arvo);

// While one lives, the settings files read through asetustiedostonRivit ("perus.oma",
// "sarat.oma") are read once and kept: a printed document asks them hundreds of times and nothing
// writes them meanwhile. Their writers forget what was kept.
class AsetustenLukuvalimuisti {
public:
    AsetustenLukuvalimuisti();
    ~AsetustenLukuvalimuisti();
    AsetustenLukuvalimuisti(const AsetustenLukuvalimuisti &) = delete;
    AsetustenLukuvalimuisti &operator=(const AsetustenLukuvalimuisti &) = delete;
};
// The lines of a settings file (ANSI, as the readers of these files read them), kept while an
// AsetustenLukuvalimuisti lives; `unohda` forgets a file that was written.
// `vainCrLf`: lines end only at CR LF (platform::text::readLines), else as splitLines splits them.
QStringList asetustiedostonRivit(const QString &polku, bool vainCrLf = false);
void unohdaAsetustiedosto(const QString &polku);
// Whether the lines of the file are kept now.
bool asetustiedostoValimuistissa(const QString &polku);
// A value a reader worked out, kept under the reader's own key while an AsetustenLukuvalimuisti
// lives (none otherwise); forgotten with any file.
std::optional<QString> valimuistinArvo(const QString &avain);
void valimuistiin(const QString &avain, const QString &arvo);
// 0 while no AsetustenLukuvalimuisti lives, else a number that changes whenever the kept values are
// forgotten: a value kept under a key stays the same as long as the number does.
quint64 valimuistinSukupolvi();
// The kept value of `avain`, or what `lue` gives (kept while an AsetustenLukuvalimuisti lives).
template <class Lukija>
QString valimuistista(const QString &avain, Lukija &&lue)
{
    if (auto arvo = valimuistinArvo(avain))
        return *arvo;
    const QString arvo = lue();
    valimuistiin(avain, arvo);
    return arvo;
}
// The value of the first line of "perus2.oma" that holds the key, also when it is empty; the
// empty text when the file or the key is missing.
QString Perustieto2(const QString &avain);
// Asks whether the sample company's defaults are written; writes them or an empty file.
void LuoOletusPerustiedot();

// One line of "perus.oma".
struct Perusrivi {
    QString avain;
    QString arvo;
    bool operator==(const Perusrivi &) const = default;
};

// The default file of a company folder (the folder names the register and layout files).
QList<Perusrivi> oletusPerustiedot(const QString &yrityskansio);
// The company creator's file: NIMI … KAUPPAREK, YLÄOSANTEKSTI1/2 and RAHAYKSIKKÖ from `syotetyt`
// (missing keys empty), everything else the defaults; PENNINPYÖRISTYS "e" for "EURO", else "10".
QList<Perusrivi> uudenYrityksenPerustiedot(const QString &yrityskansio, const QHash<QString, QString> &syotetyt);
// The basic settings dialog's keys, NIMI … KOPIOTLOKEROSTA.
const QStringList &perustietodialoginAvaimet();
// The basic settings dialog's file: every key of perustietodialoginAvaimet with its value from
// `arvot` (missing keys empty).
QList<Perusrivi> perustietodialoginPerustiedot(const QHash<QString, QString> &arvot);

// Writes the lines as the whole file, key + " = " + value each, through a temporary file and a
// rename. Raises platform::VbError on failure.
void kirjoitaPerustiedot(const QString &polku, const QList<Perusrivi> &rivit);

// "perus.oma" / "perus2.oma" of the current company folder.
QString perustiedostonPolku();
QString perustiedosto2Polku();

}  // namespace LsPerustiedot
