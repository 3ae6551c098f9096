#pragma once
// The conversions between the basic settings dialog's controls and the values of "perus.oma",
// and the dialog's save of the file.
#include <QHash>
#include <QString>
#include <QStringList>

namespace perustiedot {

// The items of the two tray lists.
const QStringList &lokerot();
// The tray item for a stored value: the item whose beginning equals it, "7 - oletus" for an empty
// value, else the first item.
int lokeronIndeksi(const QString &arvo);
// The number at the start of a tray item.
QString lokeronArvo(const QString &kohta);

// TILISIIRTO: "kansallinen" 0, "IBAN" 1, "vainIBANjaBIC" 2, anything else 3 ("valiten").
int tilisiirronOptio(const QString &arvo);
QString tilisiirronArvo(int optio);

// The rounding boxes: the text when its value is not 0, else "e".
QString pyoristyksenArvo(const QString &teksti);

// Check boxes: checked "kyllä", else "ei".
QString kyllaTaiEi(bool valittu);

// Writes "perus.oma" of the current company anew from the dialog's values (trimmed; keys
// NIMI … KOPIOTLOKEROSTA, missing ones empty); gRahayksikko takes RAHAYKSIKKÖ. Errors reach the
// caller.
void tallennaPerustiedot(const QHash<QString, QString> &arvot);

}  // namespace perustiedot
