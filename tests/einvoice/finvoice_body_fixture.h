#pragma once
// Invoices for the message body's tests, built in memory: a header, rows whose amounts are
// computed as invoice entry computes them, a first ledger row, and the body written as lines.
#include "company/company_fixture.h"

#include "einvoice/finvoice_body.h"
#include "einvoice/finvoice_writer.h"
#include "foundation/dates.h"
#include "foundation/money.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>

class FinvoiceBodyFixture : public CompanyFixture {
protected:
    using Kentat = QHash<QString, QVariant>;

    void SetUp() override
    {
        CompanyFixture::SetUp();
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 3, 20), QTime(10, 0), QTimeZone(QByteArrayLiteral("Europe/Helsinki"))));
        a.alvKannat = {25.5, 24, 14, 10, 0};
        a.nimi = QStringLiteral("Myyjä Oy");
        a.iban1 = QStringLiteral("FI2112345600000785");
        a.pankki1 = QStringLiteral("123456-785");
        o.tilit = {{QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH")}};
        l.osapuolet = &o;
        l.otsikko = {{"Laskunnumero", "12"},     {"Päivämäärä", "1.3.2024"}, {"Eräpäivä", "15.3.2024"},
                     {"Viitenumero", "1232"},    {"Maksuehto", "14 pv netto"}, {"Huomautusaika", "8 pv"},
                     {"Viivekorko", ""},         {"Ale %", 0.0},             {"Ale mk", 0.0}};
        l.reskontra = {{"Kassa-ale pvm", QVariant()}, {"Kassa-mk", 0.0}, {"Laskutettu mk", 0.0}};
    }
    void TearDown() override
    {
        VareZevYht2::asetaNykyhetki(QDateTime());
        CompanyFixture::TearDown();
    }

    // A row as invoice entry stores it: net = quantity x price less the discount per cent, VAT
    // rounded to the cent, gross their sum.
    Kentat rivi(const QString &nimike, double maara, double hinta, double alv = 24, const QString &yksikko = "kpl",
                const QString &tuotenumero = QString(), double ale = 0)
    {
        const double netto = VareZevYht2::Raha::luvusta(maara * hinta * (1 - ale / 100)).luku();
        const double vero = VareZevYht2::Raha::luvusta(netto * alv / 100).luku();
        return {{"Nimike", nimike}, {"Määrä", maara},  {"a-hinta", hinta},   {"alv %", alv},
                {"Yksikkö", yksikko}, {"Tuotenumero", tuotenumero}, {"ale %", ale},
                {"ale mk", VareZevYht2::Raha::luvusta(maara * hinta * ale / 100).luku()},
                {"netto mk", netto}, {"alv mk", vero}, {"brutto mk", VareZevYht2::Raha::luvusta(netto + vero).luku()}};
    }
    // The header's total: the rows' gross sum less the invoice discount per cent.
    void summaa(double alePros = 0)
    {
        double s = 0;
        for (const Kentat &r : l.rivit)
            s += r.value("brutto mk").toDouble();
        const double loppu = VareZevYht2::Raha::luvusta(s * (1 - alePros / 100)).luku();
        l.otsikko["Ale %"] = alePros;
        l.otsikko["Ale mk"] = VareZevYht2::Raha::luvusta(s - loppu).luku();
        l.otsikko["Loppusumma"] = loppu;
    }

    // The body's lines (details, rows, payment) as written; `jatkui` tells whether the payment part
    // went on to its end.
    QStringList viesti(bool *jatkui = nullptr)
    {
        FinvoiceYhteiset::FinvoiceKirjoitin k;
        FinvoiceYhteiset::kirjoitaLaskunTiedot(k, a, l);
        FinvoiceYhteiset::kirjoitaRivit(k, a, l);
        const bool loppuun = FinvoiceYhteiset::kirjoitaMaksuohje(k, a, l);
        if (jatkui)
            *jatkui = loppuun;
        QStringList r = k.teksti().split(QStringLiteral("\r\n"));
        r.removeAll(QString());
        return r;
    }
    // The lines from the one beginning with `alku` up to the one beginning with `loppu`.
    static QStringList valilta(const QStringList &r, const QString &alku, const QString &loppu, int monesko = 1)
    {
        qsizetype a = -1;
        for (qsizetype i = 0; i < r.size(); ++i) {
            if (a < 0 && r[i].startsWith(alku) && --monesko == 0)
                a = i;
            if (a >= 0 && r[i].startsWith(loppu))
                return r.mid(a, i - a + 1);
        }
        return {};
    }
    // The value of every element of that name, in order.
    static QStringList arvot(const QStringList &r, const QString &nimi)
    {
        QStringList t;
        for (const QString &rivi : r) {
            if (!rivi.startsWith(u'<' + nimi + u'>') && !rivi.startsWith(u'<' + nimi + u' '))
                continue;
            const qsizetype alku = rivi.indexOf(u'>') + 1;
            t << rivi.mid(alku, rivi.lastIndexOf(QStringLiteral("</")) - alku);
        }
        return t;
    }

    FinvoiceYhteiset::Runkoasetukset a;
    FinvoiceYhteiset::Osapuolitiedot o;
    FinvoiceYhteiset::Laskuaineisto l;
};
