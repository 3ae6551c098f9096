#pragma once
// The eKirje reminder run of "Erääntyneille maksumuistutus e&Kirjeenä": one reminder letter per
// customer with every overdue invoice of the customer (and its advance payments due), written into
// the eKirje print stream with continuation pages, then opened in the editor or handed to the
// transfer command. The run reads the ledger database RsYleiset::gReskontranTietokanta and changes
// nothing in it; the customers' overdue invoices are gathered in the work file "rskarhdb.tmp" of the
// private work folder.
//
// The stream is written whole at the end: a run that stops (a due date that is no date, an error)
// leaves the old file as it was, and an error is reported once.
#include "letters/reminder_letter.h"

#include <QStringList>
#include <optional>

namespace KarhueKirje {

// The window's settings of a run.
struct eKirjeAjo {
    Kirjeasetukset kirje;  // the run reads the company's and ledger's settings into it
    eKirje::Palvelutiedot palvelu;
    QString tiedosto;      // `txtTiedosto` as typed
    eKirje::Toimenpide toimenpide = eKirje::Toimenpide::Muistio;
    QString komento;
};

struct Ajotulos {
    int kirjeita = 0;
    Summat summat;
};

// frmKarhueKirje.KarhuaEraantyneeteKirje: the run, its file action and the message "Karhuttu …"
// titled "TULOSTETTU". std::nullopt when it stopped before the file was written (told or reported),
// or when no customer has overdue invoices.
std::optional<Ajotulos> KarhuaEraantyneeteKirje(eKirjeAjo ajo);

// How a customer's letter went.
enum class Kirjeentulos { Kirjoitettu, Ohitettu, Virhe };

// frmKarhueKirje.TulostaeKirjeMuistutus: the customer's letter over the ledger rows with a due date,
// open, partly paid or advance (Tila 1, 2, 7), due before the processing date. A due date that is
// no date, or no overdue row, is told and writes nothing (Ohitettu); an error is reported (Virhe).
// A written letter's sums are added to the result.
Kirjeentulos TulostaeKirjeMuistutus(eKirje::Tulostevirta &virta, const Kirjeasetukset &asetukset,
                                    const QString &asiakasnumero, Ajotulos &tulos);

// The lines of the summary box `txtYhteenveto` after a run.
QStringList yhteenveto(const Ajotulos &tulos, const QDate &tanaan);

// The message of a due date that is no date.
QString eraPaivaVirheellinen(const QString &laskunnumero);

}  // namespace KarhueKirje
