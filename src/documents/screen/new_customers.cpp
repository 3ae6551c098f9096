// A customer typed on the entry screen stored in the customer register: "vie kortistoon" and the
// offer made before a save or print.
#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_document.h"
#include "documents/document/entry_settings.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/register_windows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "company/customer_numbers.h"

#include <QCoreApplication>

using namespace LsGlobaalit;
using namespace platform::forms;

namespace {

// Register fields in the order of address rows 0 to 4. The index is the only link between the two,
// so both must change together. The names contain "ä" and are therefore read as UTF-8.
const char *const kKentat[] = {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"};

// The non-empty address rows of an array as register fields.
KoAsiakasnumerot::Kentat osoitekentat(const Otsikkotaulukko &t)
{
    KoAsiakasnumerot::Kentat kentat;
    for (int i = 0; i < 5; ++i) {
        // Blank rows are left out of the list, so a new card gets no empty texts from them.
        const QString arvo = t.arvo(i).trimmed();
        if (!arvo.isEmpty())
            kentat.append({QString::fromUtf8(kKentat[i]), arvo});
    }
    return kentat;
}

// The new customer of a side: its address array and its number box (read and written through the
// screen's getter and setter).
void tallennaUusi(Otsikkotaulukko &t, LsLaskunSyotto::Laskuruutu &ikkuna,
                  QString (LsLaskunSyotto::Laskuruutu::*numero)() const,
                  void (LsLaskunSyotto::Laskuruutu::*asetaNumero)(const QString &), int paikka, const char *rutiini)
{
    // Serves both the billing and the delivery side: the member pointers choose the number box
    // that is checked and filled, while paikka and rutiini go to trap to identify the place of an
    // error.
    VareZevYht2::trap({paikka, QStringLiteral("LsTiedosto"), QString::fromLatin1(rutiini)}, {}, [&] {
        const QString nimi = t.arvo(0).trimmed();
        // A number already in the box stops the routine, since going on would replace it with the
        // newly made one.
        if (!(ikkuna.*numero)().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Jätä asiakasnumero tyhjäksi: ohjelma muodostaa sen."));
            return;
        }
        if (nimi.isEmpty()) {
            MsgBox(QStringLiteral("Syötä ainakin asiakkaan nimi."));
            return;
        }
        if (MsgBox(QStringLiteral("Lisätäänkö asiakas ") + nimi + QStringLiteral(" kortistoon?"),
                   vbYesNo + vbInformation, QStringLiteral("Uusi asiakas")) != vbYes)
            return;
        // The number is taken and the card added in one transaction; the box gets it only then.
        const QString numero = KoAsiakasnumerot::lisaaUudellaNumerolla(
            QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")), osoitekentat(t));
        (ikkuna.*asetaNumero)(numero);
        // Comes after the card is stored, so that the customer window is refreshed from a register
        // that already has it.
        LsLaskunSyotto::UudistaAsiakkaatIkkuna();
    });
}

// The mapped extra header fields as (register field, screen value).
KoAsiakasnumerot::Kentat lisakentat()
{
    KoAsiakasnumerot::Kentat kentat;
    for (int i = 0; i < 6; ++i) {
        const QString kentta = LsLaskunSyotto::lisakentanAsiakaskentta(i);
        // Fields 0 to 2 are rows of UserDataOts3 and fields 3 to 5 rows of UserDataOts4: i = 4
        // reads row 4 % 3 = 1 of UserDataOts4. A blank value is kept in the list; just a field
        // without a register counterpart is skipped.
        if (!kentta.isEmpty())
            kentat.append({kentta, (i < 3 ? UserDataOts3 : UserDataOts4).GetUserData(i % 3, 1)});
    }
    return kentat;
}

}  // namespace

namespace LsTiedosto {

void TallennaUusiAsiakas()
{
    using LsLaskunSyotto::Laskuruutu;
    // Without a loaded entry window there is no number box to check or fill, and the call does
    // nothing.
    if (Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
        tallennaUusi(UserDataLaskOs, *ikkuna, &Laskuruutu::asno, &Laskuruutu::asetaAsno, 4012, "TallennaUusiAsiakas");
}

void TallennaUusiToimAsiakas()
{
    using LsLaskunSyotto::Laskuruutu;
    if (Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna())
        tallennaUusi(UserDataToimOs, *ikkuna, &Laskuruutu::toimAsno, &Laskuruutu::asetaToimAsno, 4912,
                     "TallennaUusiToimAsiakas");
}

}  // namespace LsTiedosto

namespace LsLaskunSyotto {

// Sorts the customer on screen into three cases: no number, a number the register lacks, and a
// known customer whose details differ. Each case asks once before it writes, and any answer but
// Yes ends the routine with nothing stored. There is no trap around the work here, unlike in
// tallennaUusi, so an exception goes on to the caller.
void EhdotaAsiakastietojenTallennusta()
{
    Laskuruutu *w = syottoikkuna();
    if (!w)
        return;
    QCoreApplication::processEvents();
    UudistaAsiakkaatIkkuna();
    // Tested after the refresh above, so the customer window is brought up to date even when the
    // offer is switched off.
    if (!lomakkeenValinta(QStringLiteral("astall.oma"), QStringLiteral("chkEhdotetaan")))
        return;
    // Edits still open in the grids must be in their arrays before UserDataLaskOs is read below;
    // otherwise the cell typed last would be missed.
    w->VarmistaGriditiedot();
    bool tyhja = w->asno().trimmed().isEmpty();
    // Stops at the first filled row. Only the number and the five billing address rows decide
    // whether there is a customer to offer; the extra fields alone do not count.
    for (int i = 0; i < 5 && tyhja; ++i)
        tyhja = UserDataLaskOs.arvo(i).trimmed().isEmpty();
    if (tyhja)
        return;
    QCoreApplication::processEvents();

    // Unlike in osoitekentat, blank rows stay in the list: a row emptied on screen then counts as
    // a change and also empties the field of a known customer.
    KoAsiakasnumerot::Kentat kentat;
    for (int i = 0; i < 5; ++i)
        kentat.append({QString::fromUtf8(kKentat[i]), TyhjaNulliksi(UserDataLaskOs.arvo(i))});
    kentat += lisakentat();
    const QString kortisto = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));

    const QString numero = w->asno();
    if (numero.trimmed().isEmpty()) {
        if (MsgBox(QStringLiteral("Tallennanko asiakkaan kortistoon?"), vbYesNo,
                   QStringLiteral("Asiakasnumeroa ei ole")) != vbYes)
            return;
        // The number is made by the register and returned once the card is added, so the box stays
        // blank if adding throws.
        w->asetaAsno(KoAsiakasnumerot::lisaaUudellaNumerolla(kortisto, kentat));
        UudistaAsiakkaatIkkuna();
        return;
    }
    // The last branch relies on this call: it compares and edits the current record of datAsiakas
    // without a search of its own, so that record must be this customer's.
    if (!asiakasikkunaNumerolle(numero)) {
        if (MsgBox(QStringLiteral("Tallennanko asiakkaan kortistoon?"), vbYesNo,
                   QStringLiteral("Asiakasta ei ole kortistossa")) != vbYes)
            return;
        auto db = platform::dao::Database::open(kortisto);
        {
            // The inner block ends the life of tx before the database is closed. An exception from
            // the insert skips the commit.
            platform::dao::WriteTransaction tx(db);
            // Here the number typed by the user is kept as the customer's number; none is
            // generated.
            KoAsiakasnumerot::lisaaNumerolla(db, numero, kentat);
            tx.commit();
        }
        db.Close();
        UudistaAsiakkaatIkkuna();
        return;
    }
    // A known customer: only a real change is asked about.
    platform::dao::Recordset &rs = datAsiakas().Recordset;
    bool muuttunut = false;
    // Both sides are compared as trimmed text, so a difference in leading or trailing blanks alone
    // does not bring up the question.
    for (const auto &[kentta, arvo] : kentat)
        muuttunut = muuttunut ||
                    VareZevYht2::arvonTeksti(arvo).trimmed() != VareZevYht2::arvonTeksti(rs.Fields[kentta].Value()).trimmed();
    if (!muuttunut)
        return;
    if (MsgBox(QStringLiteral("Tallennanko asiakkaan muuttuneet tiedot kortistoon?"), vbYesNo,
               QStringLiteral("Asiakkaan tiedot muuttuneet")) != vbYes)
        return;
    // One differing field is enough to write the whole list. The record has to be in edit mode
    // before fields are assigned, and the values are stored only by Update.
    rs.Edit();
    for (const auto &[kentta, arvo] : kentat)
        rs.Fields[kentta] = arvo;
    rs.Update();
    UudistaAsiakkaatIkkuna();
}

}  // namespace LsLaskunSyotto
