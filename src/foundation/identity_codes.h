#pragma once
// Finnish identity codes: the personal identity code "131052-308T" (birth date ddmmyy, century
// sign, individual number, check character) and the business identity code "1234567-1", checked
// with messages that say what is wrong, taken apart, and made up as samples. The century signs
// accepted follow gHetuUudetMerkit (foundation/globals.h). A message is a head ("Henkilötunnus ...
// ei kelpaa."), a line feed and a detail.
#include <QString>

namespace VareZevYht2 {

// Empty when the code is valid, else the message. Length 9 is tested as a business identity code,
// length 11 as a personal one; a code ending in "UUUU" passes without its check character. With
// vainHenkilotunnus, only the century sign and the check character are tested, and "UUUU" fails.
QString fe_HetunTarkistus(const QString &tunnus, bool vainHenkilotunnus = false);
// Empty when the code is one of the kinds listed ("YTUNNUS", "ALITP" a business identity code and a
// four-character sub-unit, "HETU", "IBAN", "BIC"); exactly "YTUNNUS_AN2" accepts anything.
QString fe_HetunYnAlitpnTarkistus(const QString &tunnus, const QString &lajit);
// The ddmmyy birth part of a personal identity code; empty for a business identity code; else the
// trimmed text unchanged.
QString fe_LuonnollisenHenkilonSyntymaAika(const QString &tunnus);
// The ten characters of a personal identity code with its check character appended.
QString fe_HetuLuoMalliTarkisteineen(const QString &kymmenenMerkkia);
// Writes 100 random sample codes of people born 1918-1988, one a line, into "mallihetut.txt" in
// the per-user work folder and opens it.
void se_MalliHetutTiedostoon();
// True when the trimmed text is a personal identity code of 11 characters, not ending in "UUUU",
// that fe_HetunTarkistus accepts.
bool fe_OnkoHetu(const QString &teksti);

}  // namespace VareZevYht2
