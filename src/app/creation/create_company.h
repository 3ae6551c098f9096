#pragma once
// Creating a company: a new folder under the data root with its "perus.oma", "lasots34.oma", the
// print layouts of the data root and the default query files; and the name proposals of the
// create-company dialog and of the wizard's last step.
#include <QHash>
#include <QString>

namespace luoyritys {

// The first five ASCII letters of the company name, in their order.
QString ehdotaHakemistonimi(const QString &nimi);

// True for a folder name that is exactly one path component: not empty, no "/" or "\", not "."
// or "..".
bool kelpaakoHakemistonimi(const QString &hakemistonimi);

// The data root as the company list uses it, ending in "/".
QString juurenPolku();

// The 13 lines of "lasots34.oma" of a new company.
QList<QPair<QString, QString>> lisakenttienOletukset();

// Creates the company `hakemistonimi` under the data root: the folder (never an existing one),
// "perus.oma" from the typed values (keys NIMI, OSOITE, ..., RAHAYKSIKKÖ), "lasots34.oma", the
// "*.lom" files of the data root and the default query files; makes it the current company
// (gTyoHakemisto, gYrityksenNimi, gRahayksikko) and writes its start stamp. Shows the message of
// an existing folder or a bad name and answers false; a failure is reported and answers false.
bool luoYritys(const QHash<QString, QString> &syotetyt, const QString &hakemistonimi);

// The proposal of the invoicing database's name for the company folder (ending in "/"): the
// folder's own name + ".qas", or with the first free counter 1, 2, ... before ".qas".
QString ehdotaTietokannanNimi(const QString &yrityskansio);

}  // namespace luoyritys
