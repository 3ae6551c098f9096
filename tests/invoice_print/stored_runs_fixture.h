#pragma once
// Fixture of the runs over stored invoices: the entry window, a recording printer, stored invoices
// written straight into the invoicing database (header, rows and ledger row) and customers of the
// register with their invoicing way and e-invoice routing.
#include "print_run_fixture.h"

#include "invoice_print/frmEraAjo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

class StoredRunsFixture : public PrintRunFixture {
protected:
    void SetUp() override
    {
        PrintRunFixture::SetUp();
        hook::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
    }
    void TearDown() override
    {
        frmEraAjo::unload();
        LsGlobaalit::gUudelleentulostus = false;
        PrintRunFixture::TearDown();
    }

    struct Rivi {
        const char *nimike;
        double brutto;
    };

    // A stored invoice (or receipt) of the customer with its rows (VAT 24 %), final sum the rows'
    // sum less the discount, and its ledger row.
    void tallennettu(const QString &numero, const QString &asno, std::initializer_list<Rivi> rivit,
                     double aleMk = 0, const QString &lisanimi = QString(), const QString &tila = QStringLiteral("1"),
                     const QString &erapaiva = QStringLiteral("15.2.2024"))
    {
        auto db = platform::dao::Database::open(database);
        const QString tunniste = QString::number(5000 + ++m_tunniste);
        double summa = 0;
        int j = 0;
        for (const Rivi &r : rivit) {
            const double netto = std::round(r.brutto / 1.24 * 100) / 100;
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Nimike, Määrä, Yksikkö, "
                                      "[a-hinta], [yhteensä mk], [ale %], [ale mk], [netto mk], [alv %], [alv mk], "
                                      "[brutto mk], [Järjestys]) VALUES (?, ?, ?, 1, 'kpl', ?, ?, 0, 0, ?, 24, ?, ?, ?)"),
                       {tunniste, numero, QString::fromUtf8(r.nimike), r.brutto, r.brutto, netto, r.brutto - netto,
                        r.brutto, QString::number(++j)});
            summa += r.brutto;
        }
        const double alePros = summa != 0 ? aleMk / summa * 100 : 0;
        summa -= aleMk;
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, "
                                  "Asiakasnumero, Laskutusnimi, Laskutuslisänimi, Laskutusosoite, Laskutuspaikka, "
                                  "Maksuehto, Eräpäivä, Viitenumero, Loppusumma, [Ale mk], [Ale %]) "
                                  "VALUES ('1.2.2024 12:00:00', ?, ?, '1.2.2024', ?, ?, ?, 'Katu 1', '00100 Helsinki', "
                                  "'14 pv netto', ?, '69 87567 20834 35', ?, ?, ?)"),
                   {tunniste, numero, asno, QStringLiteral("Maksaja ") + numero, lisanimi, erapaiva, summa, aleMk, alePros});
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila, [Avoinna mk], Eräpäivä) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {tunniste, numero, tila, summa, erapaiva});
    }

    // A customer of the register: its invoicing way and its e-invoice routing.
    void asiakas(const QString &numero, const QString &tapa, const QString &koodirivi = QString())
    {
        auto db = platform::dao::Database::open(company + QStringLiteral("asiakas.wak"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, eLaskuVaiSuoramaksu, Koodirivi) VALUES (?, ?, ?, ?)"),
                   {numero, QStringLiteral("Asiakas ") + numero, tapa, koodirivi});
    }

    // The texts of all recorded pages of every job, in order, without their padding blanks.
    QStringList kaikkiTekstit() const
    {
        QStringList t;
        for (const auto &job : *jobs)
            for (const auto &sivu : job.pages)
                for (const QString &s : tekstit(sivu))
                    t << s.trimmed();
        return t;
    }

    int m_tunniste = 0;
};
