#pragma once
// A company visited from the company list without entering it: its sales ledger opened on one
// invoicing database, and closed again back to the company list (the multi-company booking of a
// reference-payment file visits its companies so). Each visit leaves a pair of time stamps.
#include <QString>

namespace QmvAloitus {

// The start stamp, then the ledger phase of the company in gTyoHakemisto on the database.
void AvaaYrityksenReskontra(const QString &tietokanta);
// The end stamp; the main window unloaded as a change of company does, without the backup offer and
// without ending the program; every other window but the company list closed, the last opened first.
void SuljeYritysLuetteloon();

}  // namespace QmvAloitus
