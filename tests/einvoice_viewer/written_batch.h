#pragma once
// A Finvoice batch as the writer writes it, for the viewer's tests and its benchmark: stored
// invoices of the current company run through the writer (framed 3.0 messages, the body with
// its details, one row and the payment instruction) into one file, nobody asked anything.
#include "company/company_settings.h"
#include "documents/saving/save_database.h"
#include "einvoice/finvoice_body.h"
#include "einvoice/finvoice_run.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"

#include <QString>

namespace kirjoitettuEra {

// Invoice n (from 1) bills "Ostaja <n> Oy" on 1.3.2025 for n + 0.25 euros.
inline QString ostaja(int n) { return QStringLiteral("Ostaja %1 Oy").arg(n); }
inline double summa(int n) { return n + 0.25; }

// Writes invoices 1 … `laskuja` into a new invoicing database in `kansio` (ending in "/"), then
// the batch "<kansio>era-1-<laskuja>.xml" through the writer; its path, or "" when the run
// wrote nothing.
inline QString kirjoita(const QString &kansio, int laskuja)
{
    const QString kanta = kansio + QStringLiteral("kausi.qas");
    const QString asiakkaat = kansio + QStringLiteral("asiakas.wak");
    if (!LsLaskunSyotto::LuoSaveTietokanta(kanta))
        return {};
    QmvAloitus::gLaskutustietokanta = kanta;
    LsPerustiedot::kirjoitaPerustiedot(kansio + QStringLiteral("perus.oma"),
                                       {{QStringLiteral("NIMI"), QStringLiteral("Esimerkki Oy")},
                                        {QStringLiteral("ASIAKKAAT"), asiakkaat}});
    {
        auto r = platform::dao::Database::create(asiakkaat);
        r.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Y-tunnus] TEXT(20), "
                                 "[Sähköposti] TEXT(50), Koodirivi TEXT(255), Maa TEXT(20), eLaskuVaiSuoramaksu TEXT(20))"));
        r.Execute(QStringLiteral("CREATE INDEX Numero ON Asiakkaat (Numero)"));
        r.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('1', 'Ostaja Oy', '8765432-1', '', "
                                 "'003787654321+OKOYFIHH', 'FI', 'e-lasku')"));
        auto db = platform::dao::Database::open(kanta);
        db.BeginTrans();
        for (int n = 1; n <= laskuja; ++n) {
            const QString id = QString::number(n);
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], Asiakasnumero, "
                                      "Laskutusnimi, Laskutusosoite, Laskutuspaikka, Eräpäivä, Viitenumero, Maksuehto, "
                                      "Loppusumma) VALUES (?, ?, '1.3.2025', '1', ?, 'Tie 2', '33100 Tampere', "
                                      "'15.3.2025', '1232', '14 pv netto', ?)"),
                       {id, id, ostaja(n), summa(n)});
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Tuotenumero, Nimike, Määrä, Yksikkö, "
                                      "[a-hinta], [netto mk], [alv %], [alv mk], [brutto mk], [Järjestys]) "
                                      "VALUES (?, 'T1', 'Tuote', 1, 'kpl', ?, ?, 0, 0, ?, 1)"),
                       {id, summa(n), summa(n), summa(n)});
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Laskutettu mk]) "
                                      "VALUES (?, ?, '1', ?)"),
                       {id, id, summa(n)});
        }
        db.CommitTrans();
    }
    using namespace FinvoiceYhteiset;
    Ajoasetukset a;
    a.eka = QStringLiteral("1");
    a.vika = QString::number(laskuja);
    a.tiedosto = kansio + QStringLiteral("era-**.xml");
    a.tietokanta = kanta;
    a.asiakasrekisteri = asiakkaat;
    a.kysymatta = true;
    Osapuolitiedot &o = a.osapuolet;
    o.soapFrame = true;
    o.perustietojenNimi = QStringLiteral("Esimerkki Oy");
    o.sellerPartyIdentifier = o.lyTunnus = QStringLiteral("1234567-8");
    o.paikka = QStringLiteral("00100 Helsinki");
    o.fspid = QStringLiteral("003712345678");
    o.fipid = QStringLiteral("NDEAFIHH");
    o.tilit = {{QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH")}};
    Runkoasetukset b;
    b.nimi = QStringLiteral("Esimerkki Oy");
    b.iban1 = QStringLiteral("FI2112345600000785");
    b.alvKannat = {25.5, 24, 14, 0};
    a.runko = runkokirjoitin(b);
    OperaattorinLahettaja lahettaja;
    const Ajontulos tulos = TallennaFinvoicet(a, 3, lahettaja);
    return tulos.valmis && tulos.tiedostot.size() == 1 ? tulos.tiedostot.first() : QString();
}

}  // namespace kirjoitettuEra
