#pragma once
// Code pages of the files the program reads and writes, through iconv.
// A character the target code page lacks becomes "?", or in XML its numeric character reference.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform::text {

enum class Codec {
    Ansi,       // Windows-1252: settings files and most text files
    Oem,        // CP850: DOS files
    Iso885915,  // ISO-8859-15: Finvoice
    Ebcdic,     // the EBCDIC code page of the letter stream
    Utf8,
    Ascii,      // 7-bit: XML without an encoding declaration that must read the same in any of them
};

// What encode writes for a character the code page lacks: "?", or "&#N;" (N its Unicode number),
// which is the same character to an XML reader wherever it stands in character data or in an
// attribute value.
enum class Unencodable { QuestionMark, XmlReference };

QByteArray encode(const QString &text, Codec codec, Unencodable unencodable = Unencodable::QuestionMark);
// The encoded text appended to bytes already there (a file built piece by piece).
void appendEncoded(QByteArray &out, QStringView text, Codec codec,
                   Unencodable unencodable = Unencodable::QuestionMark);
QString decode(const QByteArray &bytes, Codec codec);

// The position of the first character of text that the code page cannot hold (encode would turn it
// into "?"), or -1 when it holds them all.
qsizetype firstUnencodable(const QString &text, Codec codec);

}  // namespace platform::text
