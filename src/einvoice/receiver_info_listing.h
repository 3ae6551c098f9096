#pragma once
// The plain-Finnish listing of a ReceiverInfo file: for every RECEIVERINFO message eleven lines of
// element name, label and value, written to "~finvast.tmp" in the private work folder.
#include <QString>
#include <QStringList>

namespace FinvoiceYhteiset {

QString finv_RiSelvakielinenPolku();

// The lines of the listing of the file (already line-broken), headed by `otsikko` (the file box's
// text). Each message is read on its own: an element it lacks gives its line with an empty value.
// A file that does not parse to its end gets a last line naming the line of the fault.
QStringList finv_RiSelvakielisenaRivit(const QString &tiedosto, const QString &otsikko);

// The listing of the file named in the box: the line-broken copy beside it, the listing written and
// opened in the user's text viewer. An empty or missing name is told and nothing is written.
void finv_NaytaRiSelvakielisena(const QString &tiedostonimi);

}  // namespace FinvoiceYhteiset
