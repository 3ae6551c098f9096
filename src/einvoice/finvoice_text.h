#pragma once
// The text values of the e-invoice messages: the value of one element, the message time stamp, the
// VAT number of a business id and the padding of a value to a minimum length.
#include <QString>
#include <QVariant>

namespace FinvoiceYhteiset {

// The writer window's check boxes that change the value rule.
struct FvAsetukset {
    bool chkEiEntity = false;     // special characters counted as typed, not as their entity codes
    bool chkAlaKatkaise = false;  // never cut to the maximum
    QChar tayte = u'.';           // what pads a value to its minimum
};

// The text of one element from a database or window value (Null is empty), as plain text for the
// line writer, which escapes it. A value arriving with entity codes (&amp; and the like) is read as
// the characters they stand for. Then: special characters counted as their entity codes ("&" is
// five characters) unless chkEiEntity; line breaks and tabs removed; unless chkAlaKatkaise, cut to
// `maksimi` (> 0) with trailing blanks removed, and a last "&" with no ";" after it cut off with
// what follows it (an entity code split by the cut, or a bare "&" under chkEiEntity); padded with
// `tayte` to `minimi` characters as the reader of the message counts them. A failure is reported and
// gives "".
QString fe_fv(const QVariant &arvo, int maksimi = 0, int minimi = 0, FvAsetukset asetukset = {});
// The value rule of the biller notice and the receiver proposal: always escaped and cut whole
// (never half an entity code), padded with blanks.
QString fe_fvIlmoitus(const QVariant &arvo, int maksimi = 0, int minimi = 0);

// The message time stamp "yyyy-mm-ddThh:mm:ss+hh:mm" of the present moment (VareZevYht2::nykyhetki):
// local time and its real offset from UTC.
QString finv_Aikaleima();

// The VAT number of a business id for the message: one beginning with "FR" or "AT", or with two
// characters that read as the number 0 followed by a digit 1 to 9 (a foreign VAT number with its
// country prefix), unchanged; otherwise "FI" and the digits of the id. A failure is reported and
// gives "".
QString finv_VATcodeksi(const QString &ytunnus);
// The value padded with "." to the minimum length given as text; a value as long or longer
// unchanged. A minimum that is no whole number is reported and gives "".
QString finv_minpituus(const QString &arvo, const QString &minimi);

}  // namespace FinvoiceYhteiset
