#pragma once
// The markka-to-euro copy of a company: every file of the company folder copied into a new folder
// of the data root, the money columns of its databases and the currency of its settings files
// converted to euros; the old company stays as it was and gets the log "muunnett.oma", by which
// the company list puts it last.
//
// The copy is built in a hidden folder beside the new one and renamed to its name only when
// everything is converted: a failure removes it, writes no log and is reported once. Databases are
// copied with the database layer's online backup and converted one transaction each; a file holding
// a database (found by its content) is never rewritten as text.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace Module2 {

// The proposed name of the new folder in the data root `juuri`: the first four characters of the
// company folder's name and "euro"; while a folder of that name exists, its last character is
// replaced by 1, 2, … 9; "" after 9.
QString EhdotaEurohakemisto(const QString &juuri, const QString &yrityskansionNimi);

// The lines of a settings file of the source rewritten for the copy: the source folder (its first
// occurrence, compared ignoring case) becomes the target folder, "PENNINPYÖRISTYS = " lines get
// "e", "RAHAYKSIKKÖ = " lines "EURO", a line ending in "mk" ends in "euro"; `perus` (the company's
// "perus.oma") gets "RAHAYKSIKKÖ = EURO" at its end when it has no such line.
QStringList VaihdaAsetusrivit(const QStringList &rivit, const QString &lahde, const QString &kohde, bool perus);

// Copies the company folder `lahde` (ending in "/") into the new folder `uusiNimi` of the data
// root and converts it; then writes the log into `lahde`. False after a reported failure (position
// 4006), with no new folder and no log.
bool KopioiEuroiksi(const QString &lahde, const QString &uusiNimi);

// The command of the company list: the warning, the folder dialog, the confirmation, the copy and
// "Muunnettu!". True when the copy was made.
bool KopioiEuroiksiKysyen(QWidget *parent, const QString &lahde, const QString &yrityksenNimi);

// Tests: called before each database of the copy is converted, with its path in the copy.
inline std::function<void(const QString &tietokanta)> eurokopionKoeKoukku;

}  // namespace Module2
