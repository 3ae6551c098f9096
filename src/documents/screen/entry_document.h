#pragma once
// The entry-screen document: the document being edited in the entry window, read and filled by
// the window, the loaders, saving, printing and the batch runs.
//
// - the kind (LsGlobaalit::gNykyinenVaihe, entry_globals.h);
// - seven header arrays, each a (row, column) table of caption (column 0) and value (column 1)
//   shown through a two-column grid of the entry window;
// - the product rows in table Tuoterivit of "trividb.tmp" (the private work folder), reached
//   through the data control datTuoterivit and shown in the row grid;
// - the customer number boxes and the total panels of the window;
// - the open-document globals below.
//
// Writing a value: UserDataOts1(3, 1) = "1.2.2024"; UserDataOts1.Refresh();  (the grid reads it
// again). A cell outside the array raises platform::VbError 9 as an array would; the grids' own
// reads and writes go through GetUserData / StoreUserData, which answer Null or false instead.
#include "foundation/data_control.h"
#include "foundation/session_globals.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/entry_globals.h"

#include <QObject>
#include <QVariant>
#include <QVector>
#include <utility>

namespace LsGlobaalit {

// One header array with the row count kept beside it; its grid listens to changed().
class Otsikkotaulukko : public QObject {
    Q_OBJECT
public:
    explicit Otsikkotaulukko(const char *nimi) : m_nimi(QString::fromLatin1(nimi)) {}

    // Re-creates the array empty (every cell Null) with the rows; the columns are always 2.
    void Alusta(int rivit);
    int MR() const { return int(m_solut.size()) / 2; }
    static constexpr int MC = 2;

    // The cell; platform::VbError 9 outside the array.
    QVariant &operator()(int rivi, int sarake);
    QVariant operator()(int rivi, int sarake) const;

    // The grid's reads and writes: Null / false outside the array.
    QVariant GetUserData(int rivi, int sarake) const;
    bool StoreUserData(int rivi, int sarake, const QVariant &arvo);

    // The value of a row as text ("" for Null).
    QString arvo(int rivi) const { return GetUserData(rivi, 1).toString(); }

    // Tells the grid to read the array again (the old grid's Refresh).
    void Refresh() { emit changed(); }
    QString nimi() const { return m_nimi; }

signals:
    void changed();

private:
    QString m_nimi;
    QVector<QVariant> m_solut;
};

inline Otsikkotaulukko UserDataOts1{"UserDataOts1"};      // document header, 9 rows
inline Otsikkotaulukko UserDataOts2{"UserDataOts2"};      // references, 3 rows
inline Otsikkotaulukko UserDataOts3{"UserDataOts3"};      // extra fields 1 to 3
inline Otsikkotaulukko UserDataOts4{"UserDataOts4"};      // extra fields 4 to 6
inline Otsikkotaulukko UserDataLaskOs{"UserDataLaskOs"};  // billing address, 5 rows
inline Otsikkotaulukko UserDataToimOs{"UserDataToimOs"};  // delivery address, 5 rows
inline Otsikkotaulukko UserDataSummat{"UserDataSummat"};  // totals, 6 rows

// The row counts of the arrays.
inline int Ots1MR() { return UserDataOts1.MR(); }
inline int Ots2MR() { return UserDataOts2.MR(); }
inline int Ots3MR() { return UserDataOts3.MR(); }
inline int Ots4MR() { return UserDataOts4.MR(); }
inline int LaskMR() { return UserDataLaskOs.MR(); }
inline int ToimMR() { return UserDataToimOs.MR(); }
inline int SummatMR() { return UserDataSummat.MR(); }

// The number of rows each array is laid out with.
inline constexpr int kOts1Rivit = 9, kOts2Rivit = 3, kOts34Rivit = 3, kOsoiteRivit = 5, kSummatRivit = 6;

// --- Open-document globals --------------------------------------------------------------------
inline QString gAvattuLaskuntunniste;  // Laskuntunniste of the stored document on screen
inline QString gAvattuIstunto;         // its Istunto stamp
inline bool gEraAjo = false;           // a batch run fills and saves documents in a loop
inline bool &gSilmukassa = gEraAjo;
// The payment term a batch run's new documents get (the first of the customer register's terms,
// read once when the run starts).
inline QString gSilmukanMaksuehto;
// "lähetteet" while collective invoicing of delivery notes runs with invoices as the stock-reducing
// kind: every saved invoice then lowers the outgoing quantities of its products.
inline QString gLahetteistaLaskutus;
inline bool &gLaskuaMuutettu = gLaskuMuuttunut;
inline QString &gEdellinenPaivamaara = gOletuspaivays;
// The our-reference and delivery values of the document last cleared (emptied when a company is
// entered or created).
inline QString &gEdellinenViitteemme = QmvAloitus::gMuistettuViitteemme;
inline QString &gEdellinenToimitus = QmvAloitus::gMuistettuToimitus;
// Set while the billing-address grid's leave handling gives the focus back, and by UusiLasku.
inline bool gKohdistusKesken = false;

// The data control of the row buffer: "trividb.tmp", record source Tuoterivit (ordered by
// Järjestys when the rows carry it). Bound by LsLaskunSyotto::AlustaTuoteriviGridi.
Datakontrolli &datTuoterivit();

// The old Val: the number the text begins with ("57K" gives 57, "" and Null 0).
double Val(const QVariant &arvo);

// Back to the state of a fresh program (tests): arrays empty, globals cleared, datTuoterivit closed.
void resetEntryDocument();

}  // namespace LsGlobaalit
