#pragma once
// Fixture of the billing journals of period sums (by accounts, and gross per VAT rate): the billing
// journal's invoicing database and helpers, the gross-account table "lspkbalv.oma", the company's
// VAT rates, and the two runs through their dialogs and the screen view by the forms test hook.
#include "journals/billing_journal_fixture.h"

#include "company/vat_rates.h"
#include "journals/account_journal.h"
#include "journals/account_names.h"
#include "journals/frmLaskutusPvkKuunBrutto.h"
#include "journals/frmLaskutusPvkTileittain.h"
#include "journals/gross_account_table.h"
#include "journals/gross_journal.h"

#include <sqlite3.h>

class PeriodJournalFixture : public BillingJournalFixture {
protected:
    void SetUp() override
    {
        BillingJournalFixture::SetUp();
        LsTulosta::alustaBruttotilit();
    }

    void bruttotili(double kanta, const QString &tili)
    {
        auto db = platform::dao::Database::open(LsTulosta::bruttotilienPolku());
        db.Execute(QStringLiteral("INSERT INTO AlvTilit (Prosentti, [Myyntitili AMB]) VALUES (?, ?)"), {kanta, tili});
    }

    void yrityksenKanta(double kanta, const QString &oletustili)
    {
        auto db = alvkannat::avaaAlvTietokanta(company);
        db.Execute(QStringLiteral("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (?, ?)"), {kanta, oletustili});
    }

    // The chart-of-accounts setting of "lasklist.oma".
    void tilikartta(const QString &p)
    {
        VareZevYht2::se_IniKirjoita(company + QStringLiteral("lasklist.oma"), {}, QStringLiteral("txtTilikartta"), p);
    }

    // A period database of the bookkeeping program at `polku` with its chart of accounts.
    void teeTilikartta(const QString &polku, const QList<std::pair<QString, QString>> &tilit)
    {
        auto db = platform::dao::Database::create(polku);
        db.Execute(QStringLiteral("CREATE TABLE Tilikartta (tilinumero TEXT(10), Tilinnimi TEXT(60))"));
        for (const auto &[numero, nimi] : tilit)
            db.Execute(QStringLiteral("INSERT INTO Tilikartta (tilinumero, Tilinnimi) VALUES (?, ?)"), {numero, nimi});
    }

    using Brutto = std::function<void(frmLaskutusPvkKuunBrutto &)>;
    using Tileittain = std::function<void(frmLaskutusPvkTileittain &)>;

    // The dialogs' answers: March 2012, voucher 7, R 1500, the fixture's path, then `muuta`; OK.
    void vastaaBrutto(const Brutto &muuta = {})
    {
        platform::forms::testhook::queueModal<frmLaskutusPvkKuunBrutto>([this, muuta](frmLaskutusPvkKuunBrutto &d) {
            d.txtAlkaen->setText(QStringLiteral("1.3.2012"));
            d.txtPaattyen->setText(QStringLiteral("31.3.2012"));
            d.txtEkaTosno->setText(QStringLiteral("7"));
            d.txtTositelaji->setText(QStringLiteral("ML"));
            d.txtMyyntisaamistili->setText(QStringLiteral("1500"));
            d.txtPolku->setText(polku);
            if (muuta)
                muuta(d);
            d.cmdOK->click();
        });
    }

    void vastaaTileittain(const Tileittain &muuta = {})
    {
        platform::forms::testhook::queueModal<frmLaskutusPvkTileittain>(
            [this, muuta](frmLaskutusPvkTileittain &d) {
                d.txtAlkaen->setText(QStringLiteral("1.3.2012"));
                d.txtPaattyen->setText(QStringLiteral("31.3.2012"));
                d.txtEkaTosno->setText(QStringLiteral("1"));
                d.txtTositelaji->setText(QStringLiteral("ML"));
                d.txtPolku->setText(polku);
                if (muuta)
                    muuta(d);
                d.cmdOK->click();
            });
    }

    void ajaBrutto(const Brutto &muuta = {})
    {
        vastaaBrutto(muuta);
        vastaaRuutuun();
        LsTulosta::LaskutuspaivakirjaKuunBrutto();
    }

    void ajaTileittain(const Tileittain &muuta = {})
    {
        vastaaTileittain(muuta);
        vastaaRuutuun();
        LsTulosta::LaskutuspaivakirjaTileittain();
    }

    // The next message box: its text must hold `osa`.
    static void odotaViesti(const QString &osa)
    {
        platform::forms::testhook::queueMsgBoxAnswer([osa](const platform::forms::testhook::Shown &s) {
            EXPECT_TRUE(s.text.contains(osa)) << s.text.toStdString();
            return platform::forms::vbOK;
        });
    }

    // The rows of a statement run on the file by plain SQLite, as the bookkeeping program opens it;
    // each row's values joined by "|", a Null as "NULL".
    static QStringList pelkallaSqlitella(const QString &tiedosto, const char *sql)
    {
        QStringList tulos;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(tiedosto.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db);
            sqlite3_close(db);
            return tulos;
        }
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        } else {
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList rivi;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    rivi << (sqlite3_column_type(st, i) == SQLITE_NULL
                                 ? QStringLiteral("NULL")
                                 : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
                }
                tulos << rivi.join(u'|');
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return tulos;
    }
};
