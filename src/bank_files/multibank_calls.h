#pragma once
// What the multibank program and this program agree on, without windows: the materials and send
// kinds, the bank names, the call strings, the names of the exchange files and the settings files
// in the per-user tools folder.
//
// The exchange folder is the folder that holds the multibank program: fetch targets go into its
// "noudetut/", send status files into it, and its customer file "asiakastiedot.xml" names the
// default bank. The call string travels as the program's one argument; its fields are joined by
// ";" without quoting, so no field may hold ";" or a control character.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace monipankkiyhteys {

// A fetch material or a send kind: the tag of its file names, its name in the call string and the
// caption of its dialog.
struct Aineisto {
    QString tagi;
    QString nimi;
    QString otsikko;
};

// "KTL", "camt.054", "HYLLASKUT", "RI" (compared exactly); none for any other text.
std::optional<Aineisto> noudettavaAineisto(const QString &aineisto);
// "si", "finv"; none for any other kind.
std::optional<Aineisto> lahetettavaLaji(const QString &laji);
// The multibank program's name of the bank of a BIC (upper case); empty for an unknown BIC.
QString pankkiBicista(const QString &bic);
// The eight banks the dialogs offer, in their order.
QStringList dialoginPankit();

inline const QString kEiLoytynyt = QStringLiteral("Ei löytynyt valitsemasi kaltaisia aineistoja");

// The business id as read from the settings, with the leading characters other than digits removed
// ("FI1234567-8" gives "1234567-8").
QString puhdistettuYtunnus(const QString &arvo);
// yyyymmddhhnnss.
QString aikaleima(const QDateTime &hetki);

// The settings files of the dialogs and the location window, in the per-user tools folder;
// empty when that folder cannot be had.
QString asetustiedosto(const QString &nimi);
// The multibank program's path as saved by the location window ("" when not set).
QString monipankinPolku();
// The program counts as configured when its path names an existing file.
bool monipankkiMaaritetty();
// The program can be started: an existing executable file (not a folder).
bool monipankkiKaynnistettavissa(const QString &polku);
// The folder of the program, ending in "/".
QString vaihtokansio(const QString &ohjelma);

// A name for a file the program will write: `perus` + `paate` in `kansio`, or, when that file (or
// with `merkki` its ".valmis" marker) is already there, `perus` + "_2" + `paate`, "_3" … so that an
// old file never ends a new wait.
QString vapaaNimi(const QString &kansio, const QString &perus, bool merkki,
                  const QString &paate = QStringLiteral(".txt"));

struct Noutokutsu {
    QStringList pankit;
    QString aineisto;   // the material's name in the call
    QString status;     // "uudet", "jo aiemmin haetut", "kaikki"
    QString ytunnukset;
    QString kohde;
    QString alkaen;
    QString paattyen;
};
QString noutokutsu(const Noutokutsu &k, const QString &ohjelmakoodi);

struct Lahetyskutsu {
    QString pankki;
    QString aineisto;
    QString tiedosto;
    QString ytunnus;
    QString tilatiedosto;
};
QString lahetyskutsu(const Lahetyskutsu &k, const QString &ohjelmakoodi);

// The first field (label, value) whose value cannot travel in a call string: a ";" or a control
// character. None when all can.
std::optional<QString> kelvotonKentta(const QList<QPair<QString, QString>> &kentat);

// The text of the first line that holds the opening tag (case ignored): after the line's first ">"
// up to the next "<" or ">". Empty when the file or such a line is missing.
QString fe_TaginArvoTiedostosta(const QString &polku, const QString &tagi);

}  // namespace monipankkiyhteys
