#pragma once
// The machine-readable marks of a printed invoice: the bank barcode of the transfer form (as bars,
// and as the 54 digits of the virtual barcode), the EAN-13 codes of product rows and the
// plant-passport mark of a row. Positions are centimetres; the drawers leave the print position,
// the printer's scale and the print job as they found them.
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace LsTulosta {

class Asiakirja;

// The virtual barcode of version 1 or 2 (national account), 4 (IBAN, national reference) and 5
// (IBAN, RF reference): 54 digits, or empty when the account, IBAN or reference cannot be used.
QString fe_ViivaKoodiVirtuaali(const QString &tili, const QString &viite, double summa, const QString &erapaiva);
QString fe_ViivaKoodiVirtuaaliVersio4(const QString &iban, const QString &viite, double summa,
                                      const QString &erapaiva);
QString fe_ViivaKoodiVirtuaaliVersio5(const QString &iban, const QString &viite, double summa,
                                      const QString &erapaiva);

// The document's virtual barcode by the chosen barcode version (viivaver.oma), from the company's
// PANKKI1 or IBAN1, the reference, the final sum and the due date; with a cash-discount date the
// amount is 0 and the due date empty. Empty for a document that asks no payment (pyytaaMaksua).
QString ViivakoodiVirtuaalinenAsiakirjasta(const Asiakirja &asiakirja);

// The bank barcode of the document: mode 0 only when the barcode settings file (viivakdi.oma or
// viivak08.oma) has chkViivakoodi ticked, modes above 0 always. At txtViivakoodiX/Y (0: 5 and 25
// cm); drawn in whole printer pixels (a module floor(10.5 cm in pixels / 332) wide), or spread over
// 10 cm when chkYhteensopiva is ticked. Nothing is drawn for an unusable account, IBAN or
// reference, nor for a document that asks no payment. Errors are reported ("frmLasku", "ViivakoodiLaskuun") and draw nothing.
void ViivakoodiLaskuun(const Asiakirja &asiakirja, int tapa);
// The same on one form of a three-per-sheet print (the printer in millimetres): the barcode's top
// 15 mm above the lower edge of the third of the sheet at place gLsLomakepaikka (1 … 3), 10 cm wide.
void ViivakoodiLaskuun3ps(const Asiakirja &asiakirja, int tapa);

// The EAN-13 of the current row of `rivit` (eanlaskuun.oma tells where the code is found and where
// it prints): under the row from selitealkaaX, or 2 cm right of the current x on the row's line.
// Nothing for a row without a product number or without a valid code.
void TulostaEANViivakoodiTuoteRiville(const platform::dao::Recordset &rivit, double selitealkaaX);
// The EAN-13 of the rivi-th row (from 1) at the current position, 0.1 cm lower; nothing past the
// last row.
void TulostaEANValitunRivinEAN(const platform::dao::Recordset &rivit, int rivi);

// True when the product's card in the product register holds "B.", "C." and "D." in the field
// gKasvipassiKentta, while plant passports are printed (gKasvipassi).
bool fe_OnKasviPassiTuote(const QString &tuotenumero);

}  // namespace LsTulosta
