#pragma once
// The line helpers shared by the parts of the message body (finvoice_details.cpp,
// finvoice_rows.cpp, finvoice_payment.cpp): the value rule of the run, the invoice's fields and
// the element lines.
#include "einvoice/finvoice_body.h"
#include "einvoice/finvoice_values.h"
#include "einvoice/finvoice_writer.h"

namespace FinvoiceYhteiset {

class Runkorivit {
public:
    Runkorivit(FinvoiceKirjoitin &k, const Runkoasetukset &a, const Laskuaineisto &l) : k(k), a(a), l(l) {}

    QString fv(const QString &arvo, int maksimi = 0, int minimi = 0) const
    {
        return fe_fv(arvo, maksimi, minimi, a.rajat);
    }
    QVariant kentta(const QString &nimi) const { return l.otsikko.value(nimi); }
    QString tekstina(const QString &nimi) const { return teksti(kentta(nimi)); }
    // A header-field choice in use: its field's value through the rule without limits, trimmed;
    // "" when the choice is not in use.
    QString valinta(const QString &kentanNimi) const
    {
        return kentanNimi.isEmpty() ? QString() : fv(tekstina(kentanNimi)).trimmed();
    }
    QString asiakkaan(const QString &nimi) const { return l.osapuolet ? l.osapuolet->asiakas.value(nimi) : QString(); }
    bool v30() const { return a.versio == FinvoiceVersio::V30; }
    bool v13() const { return a.versio == FinvoiceVersio::V13; }

    void e(const char *nimi, const QString &arvo, Attribuutit at = {}) { k.elementti(QString::fromLatin1(nimi), arvo, at); }
    void euroina(const char *nimi, const QString &maara)
    {
        e(nimi, maara, {{QStringLiteral("AmountCurrencyIdentifier"), QStringLiteral("EUR")}});
    }
    void pvm(const char *nimi, const QString &arvo) { e(nimi, arvo, {{QStringLiteral("Format"), QStringLiteral("CCYYMMDD")}}); }
    void ryhma(const char *nimi) { k.ryhma(QString::fromLatin1(nimi)); }
    void loppu() { k.ryhmanLoppu(); }

    FinvoiceKirjoitin &k;
    const Runkoasetukset &a;
    const Laskuaineisto &l;
};

}  // namespace FinvoiceYhteiset
