#pragma once
// The default SQL report files "sqlkysely1.oma" … "sqlkysely9.oma" of a company folder: form values
// files of the SQL report window, written only when missing so that the user's changes stay.
#include <QString>

namespace QmvAloitus {

// Writes every one of the nine files that the company folder (gTyoHakemisto) lacks.
void AlustaSQLkysely1();

}  // namespace QmvAloitus
