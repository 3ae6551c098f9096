#pragma once
// Parts of a person's name.
#include <QString>

namespace VareZevYht2 {

// The first names ("etunimi") or the last name ("sukunimi") of a whole name; `jarjestys` "ensin"
// when the asked part is written first, empty when last. "Virtanen Anna Maria" with "etunimi" and
// "" gives "Anna Maria". Empty for a name without a blank and for other words.
QString fe_NimenOsa(const QString &nimi, const QString &osa, const QString &jarjestys);

}  // namespace VareZevYht2
