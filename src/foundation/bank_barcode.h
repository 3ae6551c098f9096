#pragma once
// The Finnish bank barcode: 54 digits of version 5 (IBAN, RF reference), version 4 (IBAN,
// national reference) and versions 1/2 (national account), as the plain digits that a payer may
// type ("virtual barcode") or as a Code 128 symbol string (see code128.h). An empty result means
// that no barcode is drawn.
#include <QString>

#include <optional>

namespace VareZevYhteinen {

// Mode 2: the 54 digits; any other mode: the Code 128 symbol string.
QString fe_ViivaKoodiVersio5(const QString &iban, const QString &viite, double summa, const QString &erapaiva,
                             int tapa);
QString fe_ViivaKoodiVersio4(const QString &iban, const QString &viite, double summa, const QString &erapaiva);
QString fe_ViivaKoodiVirtuaaliVersio4(const QString &iban, const QString &viite, double summa,
                                      const QString &erapaiva);
// Version 1 (company currency "mk") or 2 as a Code 128 symbol string.
QString fe_ViivaKoodi(const QString &tili, const QString &viite, double summa, const QString &erapaiva);

}  // namespace VareZevYhteinen
