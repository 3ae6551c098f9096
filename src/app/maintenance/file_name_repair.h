#pragma once
// Stripping "_1" from file names: older versions that read receiver notices from a wrong folder
// renamed the files there "lasku_1.xml", "lasku_1_1.xml", …
#include <QString>
#include <QStringList>

namespace tiedostonimet {

// The name without the "_1"s that end it before its extension, removed again and again:
// "lasku_1_1.xml" gives "lasku.xml"; "lasku_10.xml" and "a__11.txt" stay. A name that would be
// left without anything before its extension stays as it is.
QString ilmanAlaviiva1(const QString &nimi);

// Renames the regular files of the folder (not links, not folders) whose names lose a "_1", each
// in one step that never replaces a file. The names left as they were because the new name was
// taken. Errors reach the caller.
QStringList poistaAlaviiva1(const QString &kansio);

}  // namespace tiedostonimet
