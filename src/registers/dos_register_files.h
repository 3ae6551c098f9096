#pragma once
// The register files of the older DOS program: ".kto" files of six lines per card and ".kt2" files
// of twelve, in the DOS code page (cp850), each line ended by CR LF (a lone LF is taken too).
//
// Customer cards: lines 1-4 name, second name, street and post office (30 characters each), line 5
// the telephone (20), line 6 the number (characters 1-4), the payment term (5) and the discount
// percent (6-7); a ".kt2" card adds the billing address, the delivery address and the code line
// (lines 7-9) and three unused lines. Product cards have no fixed meaning: a map tells which line
// and characters each register field takes.
#include "registers/register_imports.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::dao {
class FieldDefs;
class Recordset;
}  // namespace platform::dao

namespace KoTiedosto {

// Twelve lines per card for a ".kt2" file (the extension in any letter case), else six.
int dosRivejaKortissa(const QString &polku);

// The cards of a customer file, each with the values of the register fields of the file's lines
// (a field the register lacks is left out): texts cut to the line's width and to the field's size
// and trimmed of blanks at the end, Numero and Maksuehto trimmed, Alennus the number of characters
// 6-7 (0 without digits). A file ending inside a card throws Kortistotuontivirhe naming the card;
// blank lines after the last whole card are no card.
QList<Tuontitietue> dosAsiakkaat(const QString &polku, const platform::dao::FieldDefs &kentat);

// Where a register field comes from in a product card: the line (0: nowhere, the field keeps its
// default) and, when both are not 0, the first character and the number of characters of it.
struct DosKentta {
    int rivi = 0;
    int alkaen = 0;
    int merkkia = 0;
    bool operator==(const DosKentta &) const = default;
};

// The starting map for a product table of `kenttia` fields in its standard order (Tuotenumero line
// 1, Nimike line 3, Yksikkö line 2 from 1 for 3, ALVkoodi line 2 from 4 for 2, Myyntihinta line 6,
// [Myyty kpl] line 4, [Myyty mk] line 5, Tiliöintikoodi line 2 from 6 for 4).
QList<DosKentta> dosTuotteidenOletuskartta(int kenttia);

// The cards of a product file by the map (one entry per register field): text fields take the
// characters trimmed of blanks at the end (cut to the field's size), ALVkoodi the number of them
// unless they are blank, other number fields the lenient number (blank: 0). A line the card has
// not, or a negative position, throws Kortistotuontivirhe naming the field before the file is read.
QList<Tuontitietue> dosTuotteet(const QString &polku, const platform::dao::FieldDefs &kentat,
                                const QList<DosKentta> &kartta);

// A file written from a register's rows, and the cards whose values were cut to their line's width
// or changed to fit the file (a line break, a character the DOS code page lacks), one text each.
struct DosTiedosto {
    QByteArray tavut;
    int kortteja = 0;
    QStringList muutetut;
};

// The rows from the first, six lines each. Customer cards: Nimi, Lisänimi, Osoite, Paikka and
// Puhelin padded to their widths, and line 6 the number (left in 4), the term (1) and the discount
// (right in 2), at the places the import reads them.
DosTiedosto dosAsiakastiedosto(platform::dao::Recordset &rivit);
// Product cards as the starting map reads them: Tuotenumero; Yksikkö (3), ALVkoodi (right in 2)
// and Tiliöintikoodi (4); Nimike; [Myyty kpl]; [Myyty mk]; Myyntihinta.
DosTiedosto dosTuotetiedosto(platform::dao::Recordset &rivit);

// The closing message of an export whose values did not all fit ("" when all did).
QString dosMuutetutViesti(const QStringList &muutetut);

}  // namespace KoTiedosto
