#pragma once
// The text-file twin of the paper report: the same query result and the same caption, width and
// format lists (report_columns.h) as a fixed-width text file in the ANSI code page with CR LF line
// ends. A rule, the caption line, a rule, a line per row, a rule and the sums line; the whole-file
// routine writes four heading lines before them and no line end after the sums.
//
// Widths in centimetres become characters: a shown column gets (width / the width of "0" in Times
// New Roman 10 pt) + 1 characters and one blank after them. "0" is measured by the font's metrics,
// not on a printer, so that every machine writes the same file (2 cm makes 12 characters). Every
// field is summed by its code. A failure writes nothing: an old file of the name stays as it was.
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace VareZevYht2 {

class KokonainenTekstitiedosto;

// Asks for the file ("Tilasto levylle", text files, in the company folder) and writes the whole
// report into it, replacing an old file. An empty result shows "Ei tulostettavia rivejä." titled
// "Tulostus ruudulle" unless `eiViestia`, and writes nothing; a cancelled dialog writes nothing,
// silently. Empty width and format lists are generated as for paper (the current printer's
// printable width, the PDF printer's when there is none; no job starts); afterwards the width
// list holds the character counts (" 12; 0;..."). The font arguments are not read.
void se_RsLevylleTxt(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                     const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                     int fonttikoko = 10, const QString &fontti = QString(), bool eiViestia = false);

// Writes one table (no heading lines, a line end after the sums) into a file the caller opened
// and will close. After a failure the file is given up (closing it writes nothing) and the failure
// is reported once.
void se_RsLevylleTxtPatka(KokonainenTekstitiedosto &tiedosto, platform::dao::Recordset &rs, const QString &otsikot,
                          QString &leveydet, QString &muodot, int fonttikoko = 10, bool eiViestia = false);

// The characters of a column of that width in centimetres: 0 for a hidden column.
int fe_SarakkeenMerkit(double leveysCm);

}  // namespace VareZevYht2
