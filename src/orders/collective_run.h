#pragma once
// One run of collective invoicing: its settings, its loop, the notes it leaves alone and why, and
// the invoices it builds on the entry screen and saves.
#include "orders/batch_loop.h"
#include "orders/collective_invoicing.h"

#include <QSet>
#include <optional>

namespace Kerailylaskutus {

class Ajo {
public:
    // The preamble: the screen's date for every invoice, the outgoing quantities taken back when
    // invoices reduce the stock (gLahetteistaLaskutus).
    Ajo(const Ruutu &ruutu, bool valitut);
    // Loop end on every way out.
    ~Ajo();
    Ajo(const Ajo &) = delete;
    Ajo &operator=(const Ajo &) = delete;

    // The customer field of the per-note condition must be a field of the customer register; an
    // unknown one is named and the run makes nothing.
    bool kenttaKelpaa() const;
    // Loop start; `lisarivit` the surcharge rows each invoice ends with (none when they are off).
    void aloita(const QList<QVariantList> &lisarivit);
    // "Kaikki": every stored note, the first one's group at a time, until none is left to invoice.
    void kaikki();
    // "Valitut": the notes window of one marked customer and its invoices; false after "&Keskeytä"
    // (the loop has then ended; the screen and the message are left as they are) or a failed reset.
    bool valitut(const Asiakasrivi &asiakas);
    // Loop end, the ordinary reset (still through the files the run has read: one user operation),
    // and the closing message with what was left unsaved and why.
    void lopeta(const QString &viesti);

private:
    enum class Viitteet { Kootut, Lahteen, Ennallaan };
    struct Lasku {
        QString asno, toimAsno;
        QStringList laskOs, toimOs;
        Viitteet viitteet = Viitteet::Ennallaan;
    };
    bool omaLaskuJokaLahetteesta(const QString &asno, bool valinta);
    bool tee(const QList<Lahete> &lahetteet, const Lasku &lasku);
    void kirjaaViitteet(const QList<Lahete> &lahetteet, Viitteet viitteet);
    QList<Lahete> luettavat(platform::dao::Database &db, const QStringList &tunnisteet);
    void jata(const QString &tunniste, const QString &syy);
    QString yhteenveto() const;

    Ruutu m_ruutu;
    bool m_valitut;
    Asetukset m_asetukset;
    QList<QVariantList> m_lisarivit;
    std::optional<Eraajo::Silmukka> m_silmukka;
    QSet<QString> m_jatetyt;   // notes this run leaves stored
    QStringList m_syyt;        // "Lähete 12: …" in the order they were left
    QStringList m_puuttuvat;   // customers missing from the register
    bool m_pysaytetty = false;  // a screen reset failed: the run stops
    int m_tallennettu = 0;
};

}  // namespace Kerailylaskutus
