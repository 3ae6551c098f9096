#pragma once
// Fixture of collective invoicing: the entry window with its customer register (customers 100 and
// 200) and product register (A1, A2), the delivery-note tables, today the date on screen, and
// helpers that store notes, run "Kaikki" and "Valitut" answering their windows, and read the
// invoices and notes the run left.
#include "invoice_entry/customer_fixture.h"

#include "documents/screen/row_order.h"
#include "documents/saving/save_document.h"
#include "orders/collective_invoicing.h"
#include "orders/frmLaskutuslisa.h"
#include "orders/frmValitseLahAsiakas.h"
#include "orders/frmValitseLahetteet.h"
#include "orders/order_tables.h"
#include "platform/text/textfiles.h"
#include "documents/counters/product_counters.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>

namespace hook = platform::forms::testhook;

class CollectiveFixture : public CustomerFixture {
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 2, 1), QTime(12, 0)));
        // A run started by a workstation test: that test's company, its registers and notes.
        if (jaettuYritys("VELMOR_KERAILY_YRITYS"))
            return;
        {
            auto db = platform::dao::Database::open(database);
            Lahete::luoLahetetaulut(db);
        }
        auto ak = platform::dao::Database::open(asiakkaat);
        ak.Execute(QStringLiteral("INSERT INTO Maksuehdot (Koodi, Teksti) VALUES ('1', '14 vrk netto')"));
        for (const char *n : {"100", "200"})
            asiakas({{QStringLiteral("Numero"), QString::fromLatin1(n)},
                     {QStringLiteral("Nimi"), QStringLiteral("Asiakas ") + QString::fromLatin1(n)},
                     {QStringLiteral("Maksuehto"), QStringLiteral("14 vrk netto")}});
        for (const char *t : {"A1", "A2"})
            tuote({{QStringLiteral("Tuotenumero"), QString::fromLatin1(t)},
                   {QStringLiteral("Nimike"), QStringLiteral("Tuote ") + QString::fromLatin1(t)},
                   {QStringLiteral("Menossa kpl"), 10.0},
                   {QStringLiteral("Varastossa kpl"), 10.0}});
        avaaKaikki();
    }

    void TearDown() override
    {
        Kerailylaskutus::laskunJalkeenKoukku = {};
        CustomerFixture::TearDown();
    }

    struct Rivi {
        const char *tuote;
        double maara;
        double brutto;  // VAT 24 % included
    };
    struct Uusi {
        QString numero, asno, toimAsno;
        QList<Rivi> rivit{{"A1", 1, 12.4}};
        QString viitteenne = {}, viitteemme = {};
        QString paivays = QStringLiteral("3.2.2025");
    };
    // A stored delivery note as the note save leaves it; Loppusumma the rows' sum.
    void lahete(const Uusi &u) const
    {
        auto db = platform::dao::Database::open(database);
        double summa = 0;
        int jarjestys = 0;
        for (const Rivi &r : u.rivit) {
            const double netto = r.brutto / 1.24;
            summa += r.brutto;
            db.Execute(QStringLiteral("INSERT INTO Laheterivit (Laskuntunniste, Päivämäärä, Asiakasnumero, Tuotenumero, "
                                      "Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], [ale %], [ale mk], [netto mk], "
                                      "[alv %], [alv mk], [brutto mk], [Järjestys]) VALUES (?, ?, ?, ?, ?, ?, 'kpl', ?, ?, "
                                      "0, 0, ?, 24, ?, ?, ?)"),
                       {u.numero, u.paivays, u.asno, QString::fromLatin1(r.tuote),
                        QStringLiteral("Tuote ") + QString::fromLatin1(r.tuote), r.maara, r.brutto / r.maara, r.brutto,
                        netto, r.brutto - netto, r.brutto, QString::number(++jarjestys)});
        }
        db.Execute(QStringLiteral("INSERT INTO Laheteotsikot (Laskuntunniste, Päivämäärä, Asiakasnumero, Laskutusnimi, "
                                  "Toimitusasno, Toimitusnimi, Viitteenne, Viitteemme, Loppusumma) VALUES (?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?)"),
                   {u.numero, u.paivays, u.asno, QStringLiteral("Laskutus ") + u.numero, u.toimAsno,
                    QStringLiteral("Toimitus ") + u.numero, u.viitteenne, u.viitteemme, summa});
    }

    // "&Kaikki...": Yes to the question, the surcharge window as `lisa` leaves it (OK by default),
    // the closing message; its text is returned.
    QString kaikki(std::function<void(frmLaskutuslisa &)> lisa = {})
    {
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        hook::queueModal<frmLaskutuslisa>(lisa ? lisa : [](frmLaskutuslisa &d) { d.cmdOK->click(); });
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        window->mnuTiedostoKerailylaskuta->trigger();
        return hook::lastShown().text;
    }

    // "&Valitut...": the customers of rows `asiakasrivit` marked in that order, then for each of them
    // the notes window as `lahetteet` leaves it; the closing message's text.
    using Valinta = std::function<void(frmValitseLahetteet &)>;
    QString valitut(QList<int> asiakasrivit, QList<Valinta> lahetteet, bool lopussaViesti = true)
    {
        hook::queueModal<frmValitseLahAsiakas>([asiakasrivit](frmValitseLahAsiakas &d) {
            merkitseRivit(*d.grdLaskut, asiakasrivit);
            d.cmdAvaa->click();
        });
        hook::queueModal<frmLaskutuslisa>([](frmLaskutuslisa &d) { d.cmdOK->click(); });
        for (const Valinta &v : lahetteet)
            hook::queueModal<frmValitseLahetteet>(v);
        if (lopussaViesti)
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        window->mnuKerailyValitut->trigger();
        return hook::shown().isEmpty() ? QString() : hook::lastShown().text;
    }
    // Rows marked in that order, as Ctrl and a click on each row's selector cell mark them.
    static void merkitseRivit(platform::forms::DataGrid &g, const QList<int> &rivit)
    {
        for (int r : rivit)
            g.selectionModel()->select(g.model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Notes window: rows marked in that order, then "&Jatka".
    static Valinta merkitse(QList<int> rivit)
    {
        return [rivit](frmValitseLahetteet &d) {
            merkitseRivit(*d.grdLaskut, rivit);
            d.cmdAvaa->click();
        };
    }

    // One line per invoice: customer / delivery customer / Viitteenne / Viitteemme, in id order.
    QStringList laskut() const
    {
        return tekstit(QStringLiteral("SELECT Asiakasnumero & '/' & Nz(Toimitusasno, '') & '/' & Nz(Viitteenne, '') & "
                                      "'/' & Nz(Viitteemme, '') FROM Laskuotsikot ORDER BY Val(Laskuntunniste)"));
    }
    // "Nimike/Järjestys" of the rows of the invoice with that id, in their order.
    QStringList laskunRivit(const QString &tunniste) const
    {
        return tekstit(QStringLiteral("SELECT Nimike & '/' & [Järjestys] FROM Tuoterivit WHERE Laskuntunniste = ? "
                                      "ORDER BY Val([Järjestys])"),
                       {tunniste});
    }
    QStringList lahetteet() const
    {
        return tekstit(QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot ORDER BY Val(Laskuntunniste)"));
    }
    QStringList tekstit(const QString &sql, const QVariantList &arvot = {}) const
    {
        QStringList t;
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }
    QString menossa(const char *tuote) const
    {
        auto db = platform::dao::Database::open(tuotteet);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [Menossa kpl] FROM Tuotteet WHERE Tuotenumero = ?"),
                                   platform::dao::dbOpenSnapshot, {QString::fromLatin1(tuote)});
        return rs.Fields[0].Value().toString();
    }
    void tiedosto(const char *nimi, const QStringList &rivit) { lomake(nimi, rivit); }
};
