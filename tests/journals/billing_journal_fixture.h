#pragma once
// Fixture of the billing journal's tests: an invoicing database in the company folder, the
// VAT-account table "lspvkalv.oma", helpers that add invoices and run the journal through its
// dialog and screen view by the forms test hook, and the voucher rows read back from the file.
#include "reports/reports_fixture.h"

#include "company/register_paths.h"
#include "documents/saving/save_database.h"
#include "foundation/session_globals.h"
#include "journals/billing_journal.h"
#include "journals/frmLaskutusPvk.h"
#include "journals/frmRuudullePvk.h"
#include "journals/vat_account_table.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <functional>

class BillingJournalFixture : public ReportsFixture {
protected:
    struct Tuote {
        QString nimike;
        double netto = 0, alv = 0, brutto = 0;
        QString tili;
        QString ryhma;
    };

    void SetUp() override
    {
        ReportsFixture::SetUp();
        neverAsk();
        laskut = company + QStringLiteral("laskut.mdb");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(laskut));
        QmvAloitus::gLaskutustietokanta = laskut;
        polku = company + QStringLiteral("_siirto.qbp");
        LsTulosta::alustaAlvTilit();
        // The printout's sub-lines come from the company's basic settings.
        VareZevYht2::se_IniKirjoita(company + QStringLiteral("perus.oma"), {}, QStringLiteral("OSOITE"),
                                    QStringLiteral("Esimerkkikatu 1"));
        VareZevYht2::se_IniKirjoita(company + QStringLiteral("perus.oma"), {}, QStringLiteral("PAIKKA"),
                                    QStringLiteral("00100 HELSINKI"));
    }

    void TearDown() override { ReportsFixture::TearDown(); }

    void alvTili(double kanta, const QString &myynti, const QVariant &alv)
    {
        auto db = platform::dao::Database::open(LsTulosta::alvTilienPolku());
        db.Execute(QStringLiteral("INSERT INTO AlvTilit (Prosentti, [Myyntitili AMN], [AlvTili MA]) VALUES (?, ?, ?)"),
                   {kanta, myynti, alv});
    }

    // An invoice with its rows; the VAT rate of a row is its alv / netto.
    void lasku(const QString &id, const QString &no, const QString &pvm, const QString &nimi, double loppusumma,
               const QList<Tuote> &rivit, const QString &asno = QStringLiteral("5"))
    {
        auto db = platform::dao::Database::open(laskut);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                  "Asiakasnumero, Laskutusnimi, Loppusumma) VALUES (?, ?, ?, ?, ?, ?)"),
                   {id, no, pvm, asno, nimi, loppusumma});
        for (const Tuote &t : rivit) {
            const double kanta = t.netto != 0 ? std::round(t.alv / t.netto * 1000) / 10 : 0;
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], "
                                      "Asiakasnumero, Nimike, [Tuoteryhmä], Määrä, [yhteensä mk], [netto mk], "
                                      "[alv %], [alv mk], [brutto mk], [kp-tili]) "
                                      "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
                       {id, no, pvm, asno, t.nimike, t.ryhma, t.netto, t.netto, kanta, t.alv, t.brutto, t.tili});
        }
    }

    // The worked example: R 1500, C 1700, 24 % on 3000 and 2939, invoice, cash receipt and credit note.
    void esimerkki()
    {
        alvTili(24, QStringLiteral("3000"), QStringLiteral("2939"));
        lasku("A", "1001", "5.3.2012", "Esimerkki Oy", 124, {{"Tuote", 100, 24, 124, "3000", "RYHMÄ1"}});
        lasku("B", "1002K", "5.3.2012", "Esimerkki Oy", 62, {{"Tuote", 50, 12, 62, "3000", "RYHMÄ1"}});
        lasku("C", "1003", "5.3.2012", "Esimerkki Oy", -124, {{"Tuote", -100, -24, -124, "3000", "RYHMÄ1"}});
    }

    using Asetus = std::function<void(frmLaskutusPvk &)>;

    // The dialog's answer: the period of March 2012, the accounts, the option, then `muuta`; OK.
    void vastaaDialogiin(QRadioButton *frmLaskutusPvk::*tapa, const Asetus &muuta = {})
    {
        platform::forms::testhook::queueModal<frmLaskutusPvk>([this, tapa, muuta](frmLaskutusPvk &d) {
            d.txtAlkaen->setText(QStringLiteral("1.3.2012"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2012"));
            d.txtMyyntisaamistili->setText(QStringLiteral("1500"));
            if (d.txtEkaTosno->text().isEmpty())
                d.txtEkaTosno->setText(QStringLiteral("1"));
            d.txtPolku->setText(polku);
            if (tapa)
                (d.*tapa)->setChecked(true);
            if (muuta)
                muuta(d);
            d.cmdOK->click();
        });
    }

    // The screen view's answer: "P&oistu", or "&Paperille, poistu".
    void vastaaRuutuun(bool paperille = false)
    {
        platform::forms::testhook::queueModal<frmRuudullePvk>([paperille](frmRuudullePvk &r) {
            (paperille ? r.cmdPaperille : r.cmdPoistu)->click();
        });
    }

    void aja(QRadioButton *frmLaskutusPvk::*tapa, const Asetus &muuta = {})
    {
        vastaaDialogiin(tapa, muuta);
        vastaaRuutuun();
        LsTulosta::Laskutuspaivakirja();
    }

    // The rows of the file: "n: Debet/Kredit Summa Selite1" as the worked example lists them.
    QStringList viennit()
    {
        QStringList t;
        for (const QVariantList &r : rivit())
            t << QStringLiteral("%1: %2/%3 %4 %5")
                     .arg(r[0].toString(), r[7].toString(), r[8].toString(), QString::number(r[9].toDouble(), 'f', 2),
                          r[5].toString());
        return t;
    }

    QList<QVariantList> rivit()
    {
        auto db = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly);
        return db.ReadRows(QStringLiteral("SELECT * FROM [pvk01_laskutuspäiväkirja] ORDER BY rowid"));
    }

    QString tallennettuNumero()
    {
        return VareZevYht2::fe_LueAsetus(frmLaskutusPvk::asetustiedosto(), {}, QStringLiteral("txtEkaTosno"));
    }

    QString laskut;
    QString polku;
};
