/*
 * Builds the function that writes one invoice's body. For each invoice it gathers the rows, ledger
 * row and product look-up into a Laskuaineisto, checks it, and then calls the three writing parts
 * in message order. The product cards are shared by the whole run, the other data is read anew for
 * each invoice.
 */
#include "einvoice/finvoice_body.h"

#include "einvoice/finvoice_writer.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"

#include <memory>

namespace FinvoiceYhteiset {

namespace {

// Copies the current record into a hash by field name, so the values remain usable after MoveNext
// and after the recordset is gone.
QHash<QString, QVariant> rivinKentat(platform::dao::Recordset &rs)
{
    QHash<QString, QVariant> t;
    for (int i = 0; i < rs.Fields.Count(); ++i)
        t.insert(rs.Fields[i].Name(), rs.Fields[i].Value());
    return t;
}

// The product cards of the run, each read once.
class Tuotehaku {
public:
    explicit Tuotehaku(const QString &rekisteri) : m_polku(rekisteri) {}

    QHash<QString, QVariant> tuote(const QString &numero)
    {
        if (m_polku.isEmpty())
            return {};
        if (const auto it = m_kortit.constFind(numero); it != m_kortit.cend())
            return *it;
        // The register is opened at the first product asked for, so a run that needs no cards does
        // not touch it.
        if (!m_db.isOpen())
            m_db = platform::dao::Database::open(m_polku);
        auto rs = m_db.OpenRecordset(QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero = ?"),
                                     platform::dao::dbOpenSnapshot, {numero});
        const QHash<QString, QVariant> kortti = rs.Eof() ? QHash<QString, QVariant>() : rivinKentat(rs);
        // An empty card is stored too, so an unknown product number is queried once.
        m_kortit.insert(numero, kortti);
        return kortti;
    }

private:
    QString m_polku;
    platform::dao::Database m_db;
    QHash<QString, QHash<QString, QVariant>> m_kortit;
};

Laskuaineisto laskunAineisto(const Laskunrunko &runko, Tuotehaku &tuotteet)
{
    Laskuaineisto l;
    for (auto it = runko.osapuolet.otsikko.cbegin(); it != runko.osapuolet.otsikko.cend(); ++it)
        l.otsikko.insert(it.key(), it.value());
    // `l` points to the parties of `runko`, and its `tuote` refers to `tuotteet`; both must
    // outlive it.
    l.osapuolet = &runko.osapuolet;
    // Val sorts by number, so row 10 comes after row 9.
    auto rivit = runko.tietokanta.OpenRecordset(
        QStringLiteral("SELECT * FROM Tuoterivit WHERE Laskuntunniste = ? ORDER BY Val([Järjestys])"),
        platform::dao::dbOpenSnapshot, {runko.laskuntunniste});
    for (; !rivit.Eof(); rivit.MoveNext())
        l.rivit << rivinKentat(rivit);
    auto reskontra = runko.tietokanta.OpenRecordset(
        QStringLiteral("SELECT [Kassa-ale pvm], [Kassa-mk], [Laskutettu mk] FROM Reskontra WHERE Laskuntunniste = ?"),
        platform::dao::dbOpenSnapshot, {runko.laskuntunniste});
    if (!reskontra.Eof())
        l.reskontra = rivinKentat(reskontra);
    l.tuote = [&tuotteet](const QString &numero) { return tuotteet.tuote(numero); };
    return l;
}

}  // namespace

Runkokirjoitin runkokirjoitin(const Runkoasetukset &asetukset)
{
    // Held by a shared pointer so that copies of the returned function use the same cards.
    auto tuotteet = std::make_shared<Tuotehaku>(asetukset.rivit.tuoterekisteri);
    return [asetukset, tuotteet](FinvoiceKirjoitin &k, const Laskunrunko &runko) {
        const Laskuaineisto l = laskunAineisto(runko, *tuotteet);
        // Checked before anything is written, so a skipped invoice leaves no partial body.
        const QString puute = puuttuvaTieto(l, asetukset.versio);
        if (!puute.isEmpty()) {
            platform::forms::MsgBox(QStringLiteral("Laskulla ") + runko.osapuolet.otsikko.value(QStringLiteral("Laskunnumero")) +
                                    QStringLiteral(" ei ole ") + puute +
                                    QStringLiteral(": sitä ei viety Finvoice-tiedostoon."));
            return Runko::Ohitettu;
        }
        kirjoitaLaskunTiedot(k, asetukset, l);
        kirjoitaRivit(k, asetukset, l);
        // A failure here comes after the details and rows are already written, hence Keskeytetty
        // and not Ohitettu.
        return kirjoitaMaksuohje(k, asetukset, l) ? Runko::Kirjoitettu : Runko::Keskeytetty;
    };
}

}  // namespace FinvoiceYhteiset
