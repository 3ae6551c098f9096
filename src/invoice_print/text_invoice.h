#pragma once
// Invoices to text files: a layout line becomes one text line, each token starting in the column
// after its first character's place in the layout; columns of product rows are counted in
// characters. The file of an invoice is named by the last eight characters of its number and is
// written whole, in the ANSI code page with CR LF line ends.
//
//   const QString polku = LsTulosta::tekstilaskunTiedosto(kansio, numero);   // inside `kansio`
//   const QStringList rivit = LsTulosta::tekstilaskunRivit(LsTulosta::lueLomakesovitus(sovitus), muuttuja, tabissa);
//   LsTulosta::kirjoitaTekstilasku(polku, rivit);
#include <QString>
#include <QStringList>
#include <functional>

namespace LsTulosta {

// The text left-justified (vas) or right-justified (oik) to `leveys` characters: blanks after or
// before it; a longer text is cut to its first `leveys` characters.
QString vas(const QString &teksti, int leveys);
QString oik(const QString &teksti, int leveys);

// The text line of one layout line. Tokens are separated by blanks ("<" … ">" keeps blanks inside
// one token, the brackets left out); before a token whose first character stands at place p
// (1-based) the line is padded with blanks or cut to p − 1 characters. A token beginning with "@"
// or "#" is replaced by `muuttuja` (given the whole token), one beginning with "---" by 124
// underscores; any other is itself. A label "@?Label" stands at its place only when the next
// variable of the line gives a text that is not blank. A TAB counts as a blank.
QString tekstirivi(const QString &sovitusrivi, const std::function<QString(const QString &)> &muuttuja);

// Gives the text of a variable token; it may first add whole lines to the file (the product rows
// of @TUOTERIVI), which then stand before the line that holds the token.
using Tekstimuuttuja = std::function<QString(const QString &merkki, QStringList &tiedosto)>;

// The lines of a text invoice: one line a layout line (tekstirivi) in order; `tabissa` is told the
// 1-based number of every layout line that holds a TAB, before that line is read.
QStringList tekstilaskunRivit(const QStringList &sovitus, const Tekstimuuttuja &muuttuja,
                              const std::function<void(int rivinumero)> &tabissa = {});

// The text file of an invoice in `kansio`: the last 8 characters of the number, made a safe file
// name as the PDF printer makes its names, and ".txt". Error 75 when the path would not stay
// inside the folder.
QString tekstilaskunTiedosto(const QString &kansio, const QString &laskunnumero);

// Writes the lines whole (a temporary file and a rename) in cp1252, a character it cannot hold as
// "?", each line ending CR LF, making the folder when missing; an older file of the name stays as
// it was when the write fails.
void kirjoitaTekstilasku(const QString &polku, const QStringList &rivit);

}  // namespace LsTulosta
