/*
 * Stores the header arrays of the document as flat cell lists and resets the document's shared
 * state. Code access through operator() raises an error outside the array, while the grid's access
 * answers with an empty value or false.
 */
#include "documents/screen/entry_document.h"

#include "platform/core/VbError.h"
#include "platform/dao/JetFunctions.h"

namespace LsGlobaalit {

void Otsikkotaulukko::Alusta(int rivit)
{
    // A negative row count gives an empty array. No changed() is emitted, so the caller refreshes
    // the grid.
    m_solut = QVector<QVariant>(qMax(0, rivit) * MC);
}

QVariant &Otsikkotaulukko::operator()(int rivi, int sarake)
{
    if (rivi < 0 || rivi >= MR() || sarake < 0 || sarake >= MC)
        throw platform::VbError(platform::err::SubscriptOutOfRange,
                                QStringLiteral("Indeksi %1(%2, %3) on sallitun alueen ulkopuolella")
                                    .arg(m_nimi)
                                    .arg(rivi)
                                    .arg(sarake));
    // Cells lie row by row: with two columns, (3, 1) is index 7.
    return m_solut[rivi * MC + sarake];
}

QVariant Otsikkotaulukko::operator()(int rivi, int sarake) const
{
    // Borrows the bounds check of the other overload and returns a copy, so the array is not
    // modified.
    return const_cast<Otsikkotaulukko &>(*this)(rivi, sarake);
}

QVariant Otsikkotaulukko::GetUserData(int rivi, int sarake) const
{
    if (rivi < 0 || rivi >= MR() || sarake < 0 || sarake >= MC)
        return {};
    return m_solut[rivi * MC + sarake];
}

bool Otsikkotaulukko::StoreUserData(int rivi, int sarake, const QVariant &arvo)
{
    if (rivi < 0 || rivi >= MR() || sarake < 0 || sarake >= MC)
        return false;
    m_solut[rivi * MC + sarake] = arvo;
    return true;
}

double Val(const QVariant &arvo)
{
    return arvo.isValid() ? platform::dao::jet::detail::vbVal(arvo.toString()) : 0.0;
}

Datakontrolli &datTuoterivit()
{
    static Datakontrolli kontrolli;
    return kontrolli;
}

void resetEntryDocument()
{
    // With zero rows every operator() access raises an error until Alusta lays the array out
    // again.
    for (Otsikkotaulukko *t : {&UserDataOts1, &UserDataOts2, &UserDataOts3, &UserDataOts4, &UserDataLaskOs,
                               &UserDataToimOs, &UserDataSummat})
        t->Alusta(0);
    gAvattuLaskuntunniste.clear();
    gAvattuIstunto.clear();
    gEraAjo = false;
    gSilmukanMaksuehto.clear();
    gLahetteistaLaskutus.clear();
    gKohdistusKesken = false;
    gMaksuehdot.clear();
    datTuoterivit().sulje();
    datTuoterivit() = Datakontrolli();
}

}  // namespace LsGlobaalit
