#pragma once
// Where a statistic's result goes: the frame "Tulostus" of its question dialog chooses the screen,
// the printer, a text file or the clipboard, and the report engine takes the rows there with the
// statistic's title, its period, its selection text and its column lists.
#include <QDate>
#include <QString>
#include <optional>

namespace platform::dao {
class Recordset;
}

namespace Tilasto {

enum class Kohde { Ruudulle, Kirjoittimelle, Levylle, Leikepoydalle };

// What a result carries to its destination.
struct Tulostettava {
    QString otsikko;                    // "Myyntitilasto tuotteittain"
    QDate alkaen, paattyen;             // the period
    QString rajaus;                     // the selection text: "" or "Tuoteryhmä: kone"
    QString otsikot, leveydet, muodot;  // the column lists of the printer and the text file
    // The text file's caption list when it differs from the printer's.
    std::optional<QString> tiedostonOtsikot;
    // The first end text of the printed report (the margin statistics' "Keskikate: ... %").
    std::optional<QString> keskikate;
    // The clipboard gets the title, period and selection lines and the field names first; else
    // the field names only when the basic settings ask for them.
    bool leikepoydanOtsikot = false;
    // The clipboard's heading text instead of the one leikepoydanOtsikko makes.
    std::optional<QString> leikepoydanOtsikkoteksti;
    // The screen window's caption instead of the one ruudunOtsikko makes.
    std::optional<QString> ikkunanOtsikko;
    // An empty result passes silently: on every destination, or on the printer only.
    bool eiViestia = false;
    bool eiViestiaPaperilla = false;
    // Above 0: the printer stops after that many pages.
    int enintaanSivuja = 0;
};

// "Jakso: 1.3.2025 - 31.3.2025"
QString jaksoteksti(const QDate &alkaen, const QDate &paattyen);
// The screen window's caption: title, " / Jakso: ", start, " - ", end, " / Rajaus = ", selection.
QString ruudunOtsikko(const Tulostettava &t);
// The clipboard's heading text: title, period line and selection, each followed by a line break.
QString leikepoydanOtsikko(const Tulostettava &t);

// Hands the rows to the destination; true when they stay on screen, so that the caller keeps
// their database open. An empty result gives the report engine's "Ei tulostettavia rivejä.".
bool tulosta(platform::dao::Recordset &rs, Kohde kohde, const Tulostettava &t);

}  // namespace Tilasto
