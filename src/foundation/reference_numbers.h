#pragma once
// Payment reference numbers: the Finnish national reference (7-3-1 check digit) and the RF
// creditor reference (ISO 11649). A reference that cannot be converted gives "x"; nothing here
// fails on bad input.
#include <QString>

namespace SEPA {

// Check digit of a base as one character; empty for an empty base.
QString ViitteenTarkiste(const QString &perusosa);
// The national reference of a base as the program forms it: a base shorter than three characters
// is prefixed with "10", so the reference has the four digits the banks ask for at least and no
// leading zero (a bank reads "0071" as "71"); then the check digit. Empty for an empty base.
QString kansallinenViite(const QString &perusosa);
QString rf_RFviiteFIviitteesta(const QString &fiViite);
QString rf_FIviiteRFviitteesta(const QString &rfViite);
QString rf_RFviitteena(const QString &viite);
QString rf_FIviitteena(const QString &viite);
bool rf_SisaltaaKirjaimia(const QString &viite);
// National references in groups of five from the right, RF references in groups of four.
QString rf_ViiteRyhmina(const QString &viite);
// True when the check digits of an RF reference are right.
bool rf_RFviiteFIviitteesta2(const QString &rfViite);

}  // namespace SEPA

namespace VareZevYhteinen {

QString fe_ViitteenTarkiste(const QString &perusosa);
QString fe_ViiteTarkisteineen(const QString &perusosa);
bool fe_OnkoViiteOK(const QString &viite);

}  // namespace VareZevYhteinen
