#pragma once
// Search conditions of the list windows, kept as data until they run: a field chosen from the
// list's real field names, one of the seven operators and a value that is bound to "?". Nothing a
// user types ever becomes SQL text: names are checked against the table or the recordset and put
// in brackets, values go into the parameter list, and in LIKE only the typed "*" and "?" are
// patterns ("[", "#", quotes, "%" and "_" match themselves).
//
//   KoRajaus::Ehto e = KoRajaus::kaikkiKentat(kentat, teksti, true);   // '' & [f] LIKE ? OR ...
//   KoRajaus::Sidottu s = KoRajaus::sidoTauluun(db, "Laskuotsikot", e);
//   auto rs = db.OpenRecordset("SELECT * FROM Laskuotsikot WHERE " + s.sql, dbOpenSnapshot, s.arvot);
#include "platform/dao/DaoTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace platform::dao {
class Database;
class Recordset;
}  // namespace platform::dao

namespace KoRajaus {

enum class Vertailu { Yhtasuuri, Like, Suurempi, SuurempiTaiSama, Pienempi, PienempiTaiSama, Erisuuri };

// The operators as the search dialog lists them: "=", "LIKE", ">", ">=", "<", "<=", "<>".
const QStringList &operaattorit();
// The operator of a text of that list (case ignored); nullopt for anything else.
std::optional<Vertailu> vertailu(const QString &teksti);

// One test: [kentta] <vertailu> ?. `tekstina` puts "'' & " in front, so that a missing value
// compares as empty text.
struct Termi {
    QString kentta;
    Vertailu vertailu = Vertailu::Like;
    QVariant arvo;
    bool tekstina = false;
};

// Terms joined with OR; an empty condition matches every row.
struct Ehto {
    QList<Termi> termit;
    bool isEmpty() const { return termit.isEmpty(); }
};

// A condition ready to run: text with checked names and "?" marks, and the values in their order.
struct Sidottu {
    QString sql;
    QVariantList arvot;
};

// `nimi` turns a field name into its checked, bracketed form (raising VbError when it may not be used).
Sidottu sido(const Ehto &ehto, const std::function<QString(const QString &)> &nimi);
// Names checked against the table of the database (3265 for a field it lacks, 3125 for a bad name).
Sidottu sidoTauluun(const platform::dao::Database &db, const QString &taulu, const Ehto &ehto);
// Names checked against the recordset's own fields, for FindFirst and the rest.
Sidottu sidoRecordsetiin(const platform::dao::Recordset &rs, const Ehto &ehto);
// "&Näytä tulosjoukko" of a list that searches its own rows: the first row of `rs` that meets the
// condition becomes current and `siirretty` shows it; "Ei löytyneitä !" titled "Hakutulos" when none does.
void siirryEnsimmaiseen(platform::dao::Recordset &rs, const Ehto &ehto, const std::function<void()> &siirretty);

// The typed text as a LIKE pattern in which only "*" and "?" are patterns.
QString likeKuvio(const QString &teksti);
// The same between "*" … "*": the text anywhere in the value.
QString likeSisalla(const QString &teksti);

// A term on one field: LIKE "*teksti*" when `sisalla`, else equality with the text.
Termi kentanTermi(const QString &kentta, const QString &teksti, bool sisalla, bool tekstina);
// The OR of such a term (with "'' &") for every field, in their order.
Ehto kaikkiKentat(const QStringList &kentat, const QString &teksti, bool sisalla);

// The term of a field, an operator and a typed value as the search dialogs build it: a LIKE value
// in which only "*" and "?" are patterns (searched anywhere in the field when `sisalla`, then as
// text), a number typed in the Finnish way for a numeric field, any other value as typed; nullopt
// when a numeric field's text is no number (numerokentanViesti says so).
std::optional<Termi> kirjoitettuTermi(const QString &kentta, Vertailu vertailu, const QString &teksti,
                                      platform::dao::DataType tyyppi, bool sisalla);
QString numerokentanViesti(const QString &kentta);

// Numeric fields take their value as a number.
bool onNumerokentta(platform::dao::DataType tyyppi);
// A number typed in the Finnish way: blanks dropped, decimal comma or point; empty text is 0.
// nullopt when the text is no number.
std::optional<double> luku(const QString &teksti);

// The order of a header list: the key by kind (Val for the identifier and the number, CDate for the
// two dates, the field itself otherwise), " DESC" when descending, newest date first within equal
// values of other fields, and, when asked, the number order inside the dates and customer numbers.
struct Lajittelu {
    QString kentta;           // empty: no order
    bool laskeva = false;     // optDesc
    bool nouseva = false;     // optAsc
    bool numeroSisalla = false;
};
// " ORDER BY …", or "" without a field; the name checked against the table.
QString jarjestys(const platform::dao::Database &db, const QString &taulu, const Lajittelu &l);
// The number order inside a sort on Päivämäärä, Eräpäivä or Asiakasnumero: " , val(laskunnumero)"
// with " DESC" or " ASC" by the direction; "" for other fields.
QString numerojarjestysSisalla(const Lajittelu &l);

}  // namespace KoRajaus
