#pragma once
// Character sets of the files written for other parties: XML and URL escapes, the OEM code page,
// the EBCDIC and 7-bit placeholders of Nordic letters, UTF-8 byte strings and their repair.
// A byte string is a text whose every character stands for one byte: the Windows-1252 character
// of that byte (0xC3 is held as "Ã"; the five bytes Windows-1252 leaves undefined as the control
// characters of the same code).
#include <QByteArray>
#include <QString>

namespace VareZevYht2 {

QChar ansiMerkki(uchar tavu);
// The byte of a Windows-1252 character; -1 for a character the code page does not have.
int ansiKoodi(QChar merkki);
QString tavutMerkkijonoksi(const QByteArray &tavut);
QByteArray merkkijonoTavuiksi(const QString &merkkijono);  // a character with no byte becomes "?"

// An XML-safe field value: line breaks and tabs removed, runs of "-" made one, "/*" and "&#"
// removed, escaped, cut to maksimi (> 0) without leaving half an entity, padded with "." to
// minimi.
QString fe_entiteeteilla(const QString &arvo, int maksimi = 0, int minimi = 0);
QString fe_7bittiMerkeittain(const QString &teksti);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// URL query text: blanks as ";", characters other than a-z, A-Z, 0-9, ";", "." and "-" as "%XX"
// of their Windows-1252 code.
QString fe_UrlKoodaus(const QString &arvo);
QString fe_Hex2(int arvo);
// To and from the OEM code page (850) as byte strings; trailing blanks removed.
QString fe_AnsiToOem(const QString &teksti);
QString fe_OemToAnsi(const QString &teksti);

}  // namespace VareZevYhteinen

namespace VareZevVemu {

QString fe_XmlEntiteetit(const QString &arvo);
// The text in the character set chosen for the print-and-post letter stream; its length kept.
QString fe_eKirjeMerkistoon(const QString &arvo);
// å ä ö Å Ä Ö as the characters 208, 192, 206, "[", "{" and "|".
QString fe_EbcdicSkandit(const QString &arvo);
// The Finnish 7-bit letters: "}" å, "{" ä, "|" ö, "]" Å, "[" Ä, "\" Ö.
QString fe_7bitToAnsi(const QString &teksti);

// UTF-8 byte string of the text.
QString fe_Utf8Koodattuna(const QString &teksti);
QString fe_Utf8Koodaa(const QString &arvo);
// True when the text shows UTF-8 that was read as Windows-1252.
bool fe_OnkoUtf8Rikki(const QString &teksti);
// Every UTF-8 sequence of the byte string decoded to its Windows-1252 character, "?" when the
// code page has none; other characters stay as they are.
QString fe_KorjaaUtf8(const QString &arvo);
QString fe_Utf8Korjattuna(const QString &arvo);

}  // namespace VareZevVemu
