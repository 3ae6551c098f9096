#pragma once
// The mass update of one column ("Muuta tietoa"): the thirty-one ways of computing a row's new value,
// and the run over the rows of the register or of the subset, all or only those that meet one
// condition. A test run shows each change and writes nothing; a real run writes every row in one
// write transaction, so that a failure or a refused value leaves every row as it was.
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace KoMuokkaa {

// One operation (0 … 30) and its parameters as the dialog gives them: the texts of its boxes and
// the positions of its chosen columns (-1 when none).
struct Muokkaustapa {
    int tapa = -1;
    QString teksti;
    QString teksti2;
    int sarake = -1;
    int sarake2 = -1;
};

inline constexpr int kMuokkaustapoja = 31;

// Operations 12, 13 and 28 number the rows from the box's number and advance it for every row.
bool onJuokseva(int tapa);

// The new value of one row: `arvo` is the changed column's value as text (Null as empty text),
// `sarakkeenArvo(i)` the text of column i of the same row. A running number is taken from
// `juokseva`, which then becomes its number + 1.
QString uusiArvo(const Muokkaustapa &m, const QString &arvo, const std::function<QString(int)> &sarakkeenArvo,
                 QString &juokseva);

// The operators of the condition: "=", "sisältää", ">", ">=", "<", "<=", "<>".
const QStringList &muokkausOperaattorit();

// The condition "column operator value" as typed; an empty column means every row.
struct Rajausehto {
    QString kentta;
    QString operaattori;
    QString arvo;
};

struct Muokkausajo {
    int sarake = -1;  // the changed column's position
    Muokkaustapa tapa;
    Rajausehto ehto;
    bool testi = false;
    QString kuvaus;  // the title of the test run's boxes
};

// Runs the update over a copy of the rows. Answers the running number as it stands after the run: a
// test run advances it for every row shown; a real run that fails raises and leaves the rows (and
// the caller's box) as they were. A condition on a numeric column with a value that is no number
// raises VbError 3464 before anything is written.
QString muokkaaRivit(const platform::dao::Recordset &rivit, const Muokkausajo &ajo, const QString &juokseva);

// Tests: called after each row a real run has written (a throwing hook stands for a failure).
inline std::function<void(int rivit)> gMuokattuRivi;

}  // namespace KoMuokkaa
