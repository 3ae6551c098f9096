#pragma once
// Fixture of the saving tests: a company with its invoicing database, customer and product
// registers named in perus.oma, the entry-screen document kept without the window, and helpers to
// fill a document, store earlier documents and compare the company's files.
#include "company/company_fixture.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "documents/screen/array_screen.h"
#include "documents/screen/arithmetic_globals.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_rounding.h"
#include "documents/saving/save_connection.h"
#include "documents/saving/save_database.h"
#include "documents/saving/save_document.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"
#include "support/child_processes.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <optional>

namespace hook = platform::forms::testhook;

class SavingFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        database = company + QStringLiteral("kausi.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(database));
        QmvAloitus::gLaskutustietokanta = database;
        asiakkaat = company + QStringLiteral("asiakas.wak");
        tuotteet = company + QStringLiteral("tuote.wak");
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Testiyritys Oy")},
                                            {QStringLiteral("ASIAKKAAT"), asiakkaat},
                                            {QStringLiteral("TUOTTEET"), tuotteet}});
        for (const char *laji : {"asiakas", "tuote"}) {
            KoAstuote::gKortistonLaji = QString::fromLatin1(laji);
            KoAstuote::AsetaSanat();
            KoAstuote::LuoUusiTietokanta(KoAstuote::gKortistonLaji == QLatin1String("asiakas") ? asiakkaat : tuotteet);
        }
        KoAstuote::resetRegisterGlobals();
        LsGlobaalit::resetEntryDocument();
        LsGlobaalit::resetEntryGlobals();
        LsGlobaalit::gNykyinenVaihe = QStringLiteral("lasku");
        QmvAloitus::gNykyinenIstunto = QStringLiteral("1.3.2025 12:00:00");
        ruutu.emplace();
    }

    void TearDown() override
    {
        LsLaskunSyotto::tallennuksenKoeKoukku = {};
        LsLaskunSyotto::suljeTallennusyhteys();
        ruutu.reset();
        try {
            ALV::suljeRuudunErittely();
        } catch (const platform::VbError &) {
        }
        LsGlobaalit::resetEntryDocument();
        LsGlobaalit::resetEntryGlobals();
        LsGlobaalit::gTallennusPeruttu = false;
        LsGlobaalit::gVanhatReskontratiedot.clear();
        CompanyFixture::TearDown();
    }

    struct Rivi {
        const char *tuotenumero;
        double maara;
        double brutto;  // VAT 24 % included
        QVariant jarjestys = QVariant();
    };

    // A new document on screen: number, date, customer and rows; the totals computed.
    void dokumentti(const QString &numero, const QString &asno, std::initializer_list<Rivi> rivit,
                    const QString &laji = QStringLiteral("lasku"))
    {
        using namespace LsGlobaalit;
        ruutu.reset();
        resetEntryDocument();
        resetEntryGlobals();
        gNykyinenVaihe = laji;
        ruutu.emplace();
        ruutu->asnoArvo = asno;
        UserDataOts1(0, 0) = QStringLiteral("Laskun numero");
        UserDataOts1(0, 1) = numero;
        UserDataOts1(1, 1) = QStringLiteral("1.3.2025");
        UserDataOts1(3, 1) = QStringLiteral("15.3.2025");
        UserDataOts1(4, 1) = QStringLiteral("12345");
        UserDataOts1(6, 1) = QStringLiteral("11,5");
        UserDataLaskOs(0, 1) = QStringLiteral("Asiakas ") + asno;
        double summa = 0, netto = 0;
        for (const Rivi &r : rivit) {
            const double n = LsLaskunSyotto::KaksDes(r.brutto / 1.24);
            summa += r.brutto;
            netto += n;
            ruutu->lisaaRivi({r.tuotenumero ? QVariant(QString::fromLatin1(r.tuotenumero)) : QVariant(), QVariant(),
                              QStringLiteral("Tuote"), r.maara, QStringLiteral("kpl"), r.brutto / r.maara, r.brutto, 0.0,
                              0.0, n, 24.0, r.brutto - n, r.brutto, QVariant(), r.jarjestys});
        }
        UserDataSummat(0, 1) = LsLaskunSyotto::rahaTekstina(summa);
        UserDataSummat(2, 1) = LsLaskunSyotto::rahaTekstina(0);
        UserDataSummat(5, 1) = LsLaskunSyotto::rahaTekstina(summa);
    }

    // Two workstations saving into the company at once, each a child process that saves `perProcess`
    // invoices of customer 7 (product A1) from number 1 on. The limit only tells a hung save from a
    // slow one on a loaded machine, inside the test runner's timeout: a hung save fails the test with
    // the step it hung at. "" when all saved.
    std::string tallennaKahdeltaTyoasemalta(int perProcess, std::initializer_list<Rivi> rivit = {})
    {
        ruutu.reset();
        return testsupport::runChildren(2, std::chrono::seconds(240), [&](int, testsupport::ChildProgress &progress) {
            // A gap left by the other workstation's save in progress is accepted.
            hook::setFailureHandler([](const QString &) {});
            for (int i = 0; i < perProcess; ++i) {
                progress.note(i, "saving an invoice");
                if (!tallennaKilpaillen(rivit))
                    return 1;
            }
            progress.note(perProcess, "done");
            ruutu.reset();
            return 0;
        });
    }

    // One invoice of customer 7 (`rivit`, or product A1 when none are given) saved by a workstation
    // among others: a gap or a number taken meanwhile is answered Yes. True when it was saved.
    bool tallennaKilpaillen(std::initializer_list<Rivi> rivit = {})
    {
        if (rivit.size() == 0)
            dokumentti(QStringLiteral("1"), QStringLiteral("7"), {{"A1", 2, 12.4}});
        else
            dokumentti(QStringLiteral("1"), QStringLiteral("7"), rivit);
        hook::Scope vastaukset;
        // Under contention the free-number step can come round again and ask again;
        // answers left over are only noted.
        for (int a = 0; a < 12; ++a)
            hook::queueMsgBoxAnswer(platform::forms::vbYes);
        return LsLaskunSyotto::TallennaLasku();
    }

    // Stored documents given by number only (header rows), as other workstations left them.
    void tallennetut(const QStringList &numerot)
    {
        auto db = platform::dao::Database::open(database);
        for (const QString &n : numerot)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                       {QString::number(1000 + ++m_tunniste), n});
    }

    void asiakas(const QString &numero, QVariant kpl = 0.0, QVariant mk = 0.0)
    {
        auto db = platform::dao::Database::open(asiakkaat);
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, [Ostanut kpl], [Ostanut mk]) VALUES (?, ?, ?, ?)"),
                   {numero, QStringLiteral("Asiakas ") + numero, kpl, mk});
    }

    QVariantList laskurit(const QString &numero) const
    {
        return sarake(asiakkaat, QStringLiteral("SELECT [Ostanut kpl] & '/' & [Ostanut mk] FROM Asiakkaat WHERE Numero = ?"),
                      {numero});
    }

    static QVariantList sarake(const QString &kanta, const QString &sql, const QVariantList &params = {})
    {
        QVariantList tulos;
        auto db = platform::dao::Database::open(kanta);
        auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, params);
        for (; !rs.Eof(); rs.MoveNext())
            tulos << rs.Fields[0].Value();
        return tulos;
    }
    QStringList tekstit(const QString &sql, const QVariantList &params = {}) const
    {
        QStringList t;
        for (const QVariant &v : sarake(database, sql, params))
            t << v.toString();
        return t;
    }

    // Every file of the company folder (lock files and the session's VAT work files aside) by content.
    QMap<QString, QByteArray> tiedostot() const
    {
        QMap<QString, QByteArray> t;
        QDirIterator it(company, QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString polku = it.next();
            if (it.fileName().endsWith(QStringLiteral(".lock")))
                continue;
            t.insert(it.fileName(), readBytes(polku));
        }
        return t;
    }

    QStringList merkit() const { return QDir(company).entryList({QStringLiteral("kesken_laskuntallennus_*.tmp")}); }

    void asetus(const char *tiedosto, const char *rivi)
    {
        writeBytes(company + QString::fromLatin1(tiedosto), QByteArray(rivi) + "\r\n");
    }

    QString database, asiakkaat, tuotteet;
    std::optional<LsLaskunSyotto::Taulukkoruutu> ruutu;
    int m_tunniste = 0;
};
