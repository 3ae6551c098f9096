/*
 * Builds the files that the batch dialog and the form drawing read, each test adding just the ones
 * it needs. The helpers create the registers under the same file names that asetaPerustiedot
 * writes to the settings, so the two must change together. Print globals are reset both before and
 * after a test, since they outlive it.
 */
#pragma once
// Fixture of the print-settings tests: a company folder in a fresh data root, its basic settings
// file, registers made through the database layer, an invoicing database, and the recording
// printer.
#include "company/company_fixture.h"
#include "company/company_settings.h"
#include "documents/saving/save_database.h"
#include "invoice_print/frmPsLomakePiirto.h"
#include "invoice_print/print_globals.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"

namespace hook = platform::forms::testhook;

class PrintSettingsFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        LsTulosta::resetPrintGlobals();
        asetaPerustiedot({});
    }

    void TearDown() override
    {
        // The source may be a lambda that holds a test's local variable by reference, so it must
        // be cleared before another test asks for a title.
        frmPsLomakePiirto::setLoppusummanLahde({});
        LsTulosta::resetPrintGlobals();
        CompanyFixture::TearDown();
    }

    // "perus.oma" with the register names and the given keys.
    void asetaPerustiedot(QHash<QString, QString> arvot)
    {
        // Inserted last, so these two names replace any value the caller gave for the same keys.
        arvot.insert(QStringLiteral("ASIAKKAAT"), QStringLiteral("asiakkaat.wak"));
        arvot.insert(QStringLiteral("TUOTTEET"), QStringLiteral("tuotteet.wtk"));
        QList<LsPerustiedot::Perusrivi> rivit;
        for (auto it = arvot.cbegin(); it != arvot.cend(); ++it)
            rivit.append({it.key(), it.value()});
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"), rivit);
    }

    // Closes the new file at once, so the code under test opens it by itself.
    void luoKortisto(const QString &tiedosto, const QString &sql)
    {
        auto db = platform::dao::Database::create(company + tiedosto);
        db.Execute(sql);
        db.Close();
    }
    void luoAsiakaskortisto()
    {
        luoKortisto(QStringLiteral("asiakkaat.wak"),
                    QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), Postitoimipaikka TEXT(50))"));
    }
    void luoTuotekortisto()
    {
        luoKortisto(QStringLiteral("tuotteet.wtk"),
                    QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT(20), Nimike TEXT(50), Nimike2 TEXT(50), "
                                   "Viivakoodi TEXT(20))"));
    }

    // An invoicing database with the invoices (date, number) as the company's open database.
    void luoLaskutustietokanta(const QList<std::pair<QString, QString>> &laskut)
    {
        const QString polku = company + QStringLiteral("laskut.mdb");
        // A failed assertion returns from this helper only; the test itself goes on, with
        // gLaskutustietokanta unchanged.
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(polku));
        auto db = platform::dao::Database::open(polku);
        // Dates and numbers go in as the strings given, so a test can also store a date that is
        // not one. An empty list leaves a database without invoices.
        for (const auto &[paiva, numero] : laskut)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot ([Päivämäärä], Laskunnumero) VALUES (?, ?)"),
                       {paiva, numero});
        db.Close();
        QmvAloitus::gLaskutustietokanta = polku;
    }

    QStringList rivit(const QString &polku) { return platform::text::readLines(polku); }
};
