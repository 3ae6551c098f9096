#pragma once
// Fixture of the order and delivery-note tests: the saving fixture's company with products A1 and
// A2 (10 in stock each) and customer 7, and helpers that put an order or delivery note on screen
// and read what the save left.
#include "invoice_entry/saving_fixture.h"

#include "foundation/settings_files.h"
#include "foundation/text_fields.h"
#include "documents/stored/stored_documents.h"
#include "documents/saving/free_order_numbers.h"
#include "orders/order_save.h"
#include "orders/order_tables.h"
#include "documents/counters/product_counters.h"

#include "platform/text/codepages.h"

#include <QDir>

class OrderFixture : public SavingFixture {
protected:
    void SetUp() override
    {
        SavingFixture::SetUp();
        asiakas(QStringLiteral("7"));
        auto db = platform::dao::Database::open(tuotteet);
        for (const char *t : {"A1", "A2"})
            db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, [Varastossa kpl]) VALUES (?, ?, 10)"),
                       {QString::fromLatin1(t), QStringLiteral("Tuote ") + QString::fromLatin1(t)});
    }

    void tilaus(const QString &numero, std::initializer_list<Rivi> rivit = {{"A1", 2, 12.4}})
    {
        dokumentti(numero, QStringLiteral("7"), rivit, QStringLiteral("tilaus"));
        LsGlobaalit::gLaskuMuuttunut = true;
    }
    void lahete(const QString &numero, std::initializer_list<Rivi> rivit = {{"A1", 2, 12.4}})
    {
        dokumentti(numero, QStringLiteral("7"), rivit, QStringLiteral("lähete"));
        LsGlobaalit::gLaskuMuuttunut = true;
    }

    // Saved through the number box, answered with `numero`; the other answers queued by the test.
    bool tallennaNumerolla(const QString &numero)
    {
        hook::queueInputBoxAnswer(numero);
        return LsGlobaalit::gNykyinenVaihe == QLatin1String("tilaus") ? Tilaus::TallennaTilaus(siirrot)
                                                                      : Lahete::TallennaLahete(siirrot);
    }

    // Stored orders given by number only, as other workstations left them.
    void tallennetutTilaukset(const QStringList &numerot, const char *otsikot = "Tilausotsikot")
    {
        auto db = platform::dao::Database::open(database);
        if (!db.TableDefs.Exists(QString::fromLatin1(otsikot))) {
            if (QByteArray(otsikot) == "Tilausotsikot")
                Tilaus::luoTilaustaulut(db);
            else
                Lahete::luoLahetetaulut(db);
        }
        for (const QString &n : numerot)
            db.Execute(QStringLiteral("INSERT INTO [") + QString::fromLatin1(otsikot) +
                           QStringLiteral("] (Laskuntunniste) VALUES (?)"),
                       {n});
    }

    // Myyty kpl / Varastossa kpl / Menossa kpl.
    QString tuotteenLaskurit(const char *numero) const
    {
        const QVariantList v = sarake(tuotteet,
                                      QStringLiteral("SELECT Nz([Myyty kpl], 0) & '/' & Nz([Varastossa kpl], 0) & '/' & "
                                                     "Nz([Menossa kpl], 0) FROM Tuotteet WHERE Tuotenumero = ?"),
                                      {QString::fromLatin1(numero)});
        return v.isEmpty() ? QString() : v.first().toString();
    }

    QStringList tilausmerkit() const
    {
        return QDir(company).entryList({QStringLiteral("kesken_tilauksentallennus_*.tmp"),
                                        QStringLiteral("kesken_lähetteentallennus_*.tmp")});
    }

    void merkki(const QString &etuliite, int paikka, const QByteArray &sisalto)
    {
        writeBytes(company + etuliite + QString::number(paikka) + QStringLiteral(".tmp"), sisalto);
    }

    // A settings file of one line, in the settings files' code page.
    void avainTiedosto(const char *tiedosto, const char *rivi)
    {
        writeBytes(company + QString::fromLatin1(tiedosto),
                   platform::text::encode(QString::fromUtf8(rivi) + QStringLiteral("\r\n"), platform::text::Codec::Ansi));
    }

    QString avain(const char *tiedosto, const char *avain) const
    {
        return VareZevYht2::fe_LueAsetus(company + QString::fromLatin1(tiedosto), QString(), QString::fromUtf8(avain));
    }
};
