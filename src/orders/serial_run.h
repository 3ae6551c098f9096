#pragma once
// What the serial runs share: the chosen customer register read once, read-only; the customer's
// billing and delivery address onto the screen; the run's invoice numbers; the loop save with the
// invoices it left unsaved named at the end.
#include "orders/batch_loop.h"

#include "documents/saving/save_document.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Sarjalaskutus {

// A customer register file chosen for a run.
class Kortisto {
public:
    // Opens `polku` read-only and reads Asiakkaat; a file that is no customer register is named in a
    // message and gives none.
    static std::optional<Kortisto> avaa(const QString &polku);
    // The customers in stored order (a snapshot: the file is not held locked).
    platform::dao::Recordset &asiakkaat() { return m_asiakkaat; }
    bool tyhja() const { return m_tyhja; }
    // The field of that name (case as the register spells it), "" when the register lacks it.
    QString kentta(const QString &nimi) const;
    // Nimi, Lisänimi, Osoite, Paikka, Puhelin of the first customer of that number (compared as a
    // value), right-trimmed; none when there is no such customer.
    std::optional<QStringList> osoite(const QString &numero) const;

private:
    platform::dao::Database m_db;
    platform::dao::Recordset m_asiakkaat;
    QStringList m_kentat;
    QList<QPair<QString, QStringList>> m_osoitteet;
    bool m_tyhja = true;
};

// The register the user picks: "" when the dialog was cancelled.
QString valitseKortisto();
// The field names of the company's own customer register (Asiakkaat), in table order: what the
// options dialogs offer.
QStringList yrityksenAsiakaskentat();
// Every name of `kentat` is a field of the chosen register; else the first one missing is named in
// a message and false.
bool kentatLoytyvat(const Kortisto &kortisto, const QString &polku, const QStringList &kentat);
// Customer numbers compared as values: "007" and "7" name the same customer, texts by their text.
bool samaNumero(const QString &a, const QString &b);
// The key under which samaNumero finds a number in a hash.
QString numeronAvain(const QString &numero);

// The customer's number, right-trimmed.
QString asiakasnumero(const platform::dao::Recordset &asiakas);
// Billing customer and its five address rows onto the screen.
void laskutusasiakas(const platform::dao::Recordset &asiakas);
// The delivery customer by "Toimitusosoite" when chkHaeToimOs of toimos.oma is not "0": the named
// customer of the register, or empty when it names nobody.
void toimitusasiakas(const platform::dao::Recordset &asiakas, const Kortisto &kortisto);

// The run's invoice numbers, from one start number.
class Numerot {
public:
    // The first line of lsno.oma + 1, else the largest stored + 1; "" after a message when out of range.
    static QString alku();
    explicit Numerot(const QString &ensimmainen) : m_seuraava(ensimmainen) {}
    // The next number onto the screen.
    QString otaSeuraava();
    QString viimeinen() const { return m_viimeinen; }

private:
    QString m_seuraava, m_viimeinen;
};

// The numbers of a run over `kortisto`: none after `tyhjenna` (the screen cleared) when it has no
// customer, or when the start number is out of range; else from the start number, asked about the
// screen's number.
std::optional<Numerot> ajonNumerot(const Kortisto &kortisto, const std::function<void()> &tyhjenna);

// The number question when the screen's number differs: the start number, or the screen's when the
// user takes it.
QString kysyAloitusnumero(const QString &alku);
// lsno.oma rewritten with the run's last number (nothing when it made none).
void kirjoitaViimeinen(const QString &numero);

// Tests: called after each invoice a run has tried, with whether it was saved.
inline std::function<void(bool tallennettu)> laskunJalkeenKoukku;

// Saves the invoice on screen in loop mode with what `siirrot` moves; one the save left unsaved is
// remembered.
class Tallennukset {
public:
    explicit Tallennukset(LsLaskunSyotto::Siirrot siirrot) : m_siirrot(std::move(siirrot)) {}
    bool tallenna(const QString &asiakas);
    // "" or the closing note naming the invoices left unsaved.
    QString yhteenveto() const;
    // The closing note shown when there is one.
    void naytaYhteenveto() const;
    int tallennettuja() const { return m_tallennettu; }

private:
    LsLaskunSyotto::Siirrot m_siirrot;
    QStringList m_jaaneet;
    int m_tallennettu = 0;
};

// The invoice on screen saved in loop mode for customer `asiakas`; then the test hook and the
// window's events.
void tallennaJaJatka(Tallennukset &tallennukset, const QString &asiakas);

// The customer on which `asiakas` stands made the invoice on screen (its rows already there) and
// saved: the billing customer, the next number, the delivery customer, the payment term, the
// reference, the discount and mapped header rows, the totals; then the loop save.
void teeLasku(platform::dao::Recordset &asiakas, const Kortisto &kortisto, Numerot &numerot,
              Tallennukset &tallennukset);

}  // namespace Sarjalaskutus
