/*
 * Stands in for the entry window by serving header values from the global arrays and rows from the
 * row buffer database. Construction prepares both and then registers the object as the screen;
 * destruction puts back the screen that was registered before. Since the arrays are global, header
 * values stored through one object are seen by whatever else reads them.
 */
#include "documents/screen/array_screen.h"

#include "documents/screen/entry_document.h"
#include "documents/screen/row_buffer_database.h"

namespace LsLaskunSyotto {

using namespace LsGlobaalit;

namespace {

// An array that is already large enough keeps its values; Alusta runs just for one with too few
// rows.
void varmista(Otsikkotaulukko &t, int rivit)
{
    if (t.MR() < rivit)
        t.Alusta(rivit);
}

}  // namespace

Taulukkoruutu::Taulukkoruutu()
{
    varmista(UserDataOts1, kOts1Rivit);
    varmista(UserDataOts2, kOts2Rivit);
    varmista(UserDataOts3, kOts34Rivit);
    varmista(UserDataOts4, kOts34Rivit);
    varmista(UserDataLaskOs, kOsoiteRivit);
    varmista(UserDataToimOs, kOsoiteRivit);
    varmista(UserDataSummat, kSummatRivit);
    // The buffer must exist before it is opened below.
    LuoTuoteriviApuTietokanta();
    m_db = platform::dao::Database::open(tuoteriviApuTietokanta());
    m_rivit = m_db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"));
    // Read before registering: afterwards laskuruutu() would give this object, and the destructor
    // would restore a pointer to itself.
    m_edellinen = laskuruutu();
    asetaLaskuruutu(this);
}

Taulukkoruutu::~Taulukkoruutu()
{
    // If another screen has been registered meanwhile, it is left in place.
    if (laskuruutu() == this)
        asetaLaskuruutu(m_edellinen);
    if (m_rivit.isOpen())
        m_rivit.Close();
    if (m_db.isOpen())
        m_db.Close();
}

void Taulukkoruutu::lisaaRivi(const QVariantList &arvot)
{
    m_rivit.AddNew();
    // Values past the fifteenth are ignored, and fields without a value are not assigned.
    for (int i = 0; i < arvot.size() && i < 15; ++i)
        m_rivit.Fields[i] = arvot.at(i);
    m_rivit.Update();
    m_rivit.setBookmark(m_rivit.LastModified());
}

QVariant Taulukkoruutu::ots1(int rivi) const { return UserDataOts1.GetUserData(rivi, 1); }
void Taulukkoruutu::asetaOts1(int rivi, const QVariant &arvo) { UserDataOts1.StoreUserData(rivi, 1, arvo); }
QVariant Taulukkoruutu::ots2(int rivi) const { return UserDataOts2.GetUserData(rivi, 1); }
QVariant Taulukkoruutu::summat(int rivi) const { return UserDataSummat.GetUserData(rivi, 1); }
void Taulukkoruutu::asetaSummat(int rivi, const QVariant &arvo) { UserDataSummat.StoreUserData(rivi, 1, arvo); }
QVariant Taulukkoruutu::ots4(int rivi) const { return UserDataOts4.GetUserData(rivi, 1); }
void Taulukkoruutu::asetaOts4(int rivi, const QVariant &arvo) { UserDataOts4.StoreUserData(rivi, 1, arvo); }

bool Taulukkoruutu::kuitti() const
{
    return gNykyinenVaihe == QLatin1String("kuitti");
}

void Taulukkoruutu::tuoterivitUudelleen()
{
    // The same recordset object is queried again, so references handed out by tuoterivit() still
    // refer to it.
    m_rivit.Requery();
}

}  // namespace LsLaskunSyotto
