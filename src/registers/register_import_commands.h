#pragma once
// The register's commands that bring cards from other files and write them out: DOS register files
// (".kto", ".kt2"), another register database and Pellaro register files. Each asks for its file
// (Cancel changes nothing), reads and checks it whole, adds every card in one transaction or none,
// and the row view and the card view then show the register's rows again.
#include <QString>

namespace KoTiedosto {

// "Yhdistä &DOS-kortisto...": the file asked, then the customer or the product import by the
// register kind (any other kind does nothing).
void YhdistaDOSkortisto();
// The customer cards of the file appended to the register.
void YhdistaDOSasiakaskortisto(const QString &polku);
// The map asked in frmTkKentatDOSista ("&Peruuta" stops), then the product cards appended.
void YhdistaDOStuotekortisto(const QString &polku);
// "&Tallenna DOS-kortistoksi..." and "&DOS-muotoon...": the rows of the row view ("rivitila"), the
// subset window ("rajattu") or the search-result window ("hakutulos") written into a ".kto" file,
// replaced whole; values that did not fit are named in one closing message.
void TallennaDOSkortistoksi(const QString &lahde);

// "&Yhdistä kortisto..." and "Yhdistä kortisto &sarajärjestyksessä...": every row of a table of
// another register database appended, the columns paired by name or by position.
void YhdistaKortisto();
void YhdistaKortistoNavigoiden();

// "Yhdistä &Pellaro-kortisto...": the definition file asked, the fields paired in
// frmYhdistaPellaroKortisto, the records of its data file appended.
void YhdistaPellaroKortisto();

}  // namespace KoTiedosto
