#pragma once
// Separated text files of other programs (and of the program's own CSV output), read one record at
// a time. One splitter serves the field of a line, the merge window's preview and the import:
//
// - The separator is the one chosen ("sarkain {tab}", ";" or ","); it ends plain and quoted fields.
// - A field that begins with a double quote is quoted: it runs to a quote followed by the separator,
//   by a line end or by the end of the text; "" inside it is one quote, and separators and line
//   breaks inside it are part of the value. The quotes around it are not.
// - Lines end in CR LF or LF; a blank line is no record.
// - The bytes are UTF-8 when they begin with its byte-order mark or are valid UTF-8 beyond ASCII,
//   else Windows-1252.
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace VareZevYhteinen {

// The separator of the merge window's choice: "sarkain {tab}" a Tab, "," a comma, else ";".
QChar csvErotin(const QString &valinta);

// The text of a file's bytes by the rule above.
QString csvTekstiksi(const QByteArray &tavut);

// Column n (from 1) of the line: "" when n <= 0, when the line has fewer columns or the column is
// empty. A quote left open runs to the end of the line.
QString fe_CsvKentta(const QString &rivi, int n, const QString &erotin);

// One record of a file: its fields and the line on which it begins (from 1).
struct CsvTietue {
    int rivi = 0;
    QStringList kentat;
};

// A file that cannot be read whole: the line on which the bad record begins and what is wrong.
struct CsvLukuvirhe {
    int rivi = 0;
    QString teksti;
};

// Reads the records of a text one after another.
class CsvLukija {
public:
    // Records longer than this (in characters) are refused.
    static constexpr qsizetype kSuurinTietue = 1 << 20;

    CsvLukija(QString teksti, QChar erotin);

    // The next record; false at the end of the text. Throws CsvLukuvirhe on a record over
    // kSuurinTietue or on a quote that stays open to the end of the text.
    bool seuraava(CsvTietue &tietue);

private:
    QString m_teksti;
    QChar m_erotin;
    qsizetype m_kohta = 0;
    int m_rivi = 1;
};

// Every record of the text (blank lines skipped); throws as CsvLukija.
QList<CsvTietue> csvTietueet(const QString &teksti, QChar erotin);

}  // namespace VareZevYhteinen
