#pragma once
// Fixture of the text-import runs: the entry window with its customer register (payment term
// "14 vrk netto") and product register (A1 "Ruuvi" 10,00, A2 "Mutteri" 2,00, VAT 24 %), builders
// of import files, and helpers that run a command on a file answering its boxes and read what the
// run left.
#include "invoice_entry/customer_fixture.h"

#include "foundation/number_text.h"
#include "documents/screen/entry_globals.h"
#include "documents/saving/save_document.h"
#include "orders/order_tables.h"
#include "orders/text_import_run.h"
#include "platform/text/codepages.h"
#include "documents/counters/product_counters.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace hook = platform::forms::testhook;

class TextImportFixture : public CustomerFixture {
protected:
    // The environment variable that names the company of a workstation run (a child process).
    static constexpr const char *kYritys = "VELMOR_TUONTI_YRITYS";

    void SetUp() override
    {
        CustomerFixture::SetUp();
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 2, 1), QTime(12, 0)));
        if (jaettuYritys(kYritys))
            return;
        auto ak = platform::dao::Database::open(asiakkaat);
        ak.Execute(QStringLiteral("INSERT INTO Maksuehdot (Koodi, Teksti) VALUES ('1', '14 vrk netto')"));
        ak.Close();
        tuote({{QStringLiteral("Tuotenumero"), QStringLiteral("A1")}, {QStringLiteral("Nimike"), QStringLiteral("Ruuvi")},
               {QStringLiteral("Myyntihinta"), 10.0}, {QStringLiteral("ALVkoodi"), 24.0}});
        tuote({{QStringLiteral("Tuotenumero"), QStringLiteral("A2")}, {QStringLiteral("Nimike"), QStringLiteral("Mutteri")},
               {QStringLiteral("Myyntihinta"), 2.0}, {QStringLiteral("ALVkoodi"), 24.0}});
        avaaKaikki();
    }

    void TearDown() override
    {
        LsGlobaalit::gSilmukassa = false;
        CustomerFixture::TearDown();
    }

    // --- the file's blocks ----------------------------------------------------------------------
    static QStringList asiakasLohko(const QString &nimi, const QString &numero = {},
                                    const QString &osoite = QStringLiteral("Katu 1"))
    {
        return {nimi, {}, osoite, QStringLiteral("00100 Helsinki"), {}, numero, {}, {}, {}, {}, {}, {}, {}};
    }
    static QStringList eiAsiakasta() { return QStringList(13, QString()); }
    static QStringList haettava(const QString &koodi, const QString &maara, const QString &tili = {})
    {
        return {koodi, {}, {}, maara, {}, QStringLiteral("0,00"), {}, {}, {}, {}, {}, {}, {}, tili};
    }
    static QStringList taysi(const QString &nimike, const QString &maara, const QString &hinta)
    {
        return {QStringLiteral("X1"), {}, nimike, maara, QStringLiteral("kpl"), hinta, QStringLiteral("999"), {}, {}, {},
                QStringLiteral("24"), {}, {}, QStringLiteral("3000")};
    }
    // One document without header and extra-field lines (version 1.1, 1.4 without the extras).
    static QStringList asiakirja(const QStringList &laskutus, const QStringList &rivit,
                                 const QStringList &toimitus = eiAsiakasta(), const QString &viitteenne = {})
    {
        QStringList r = laskutus;
        r << toimitus << QStringLiteral("Meidän") << viitteenne << QString() << rivit << QStringLiteral("*");
        return r;
    }
    // The header lines (versions 1.2, 1.3) in front of a document, extra-field lines after its references.
    static QStringList otsikolla(const QString &numero, const QStringList &asiakirja)
    {
        return QStringList{numero, QString(), QString()} + asiakirja;
    }
    static QByteArray ansi(const QStringList &rivit)
    {
        return platform::text::encode(rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                      platform::text::Codec::Ansi);
    }
    static QByteArray utf8(const QStringList &rivit) { return (rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }

    QString tiedosto(const QByteArray &tavut, const char *nimi = "tuonti.txt")
    {
        const QString polku = company + QString::fromLatin1(nimi);
        writeBytes(polku, tavut);
        return polku;
    }

    // --- running a command ----------------------------------------------------------------------
    QAction *komento(Tekstituonti::Laji laji) const
    {
        switch (laji) {
        case Tekstituonti::Laji::Lasku: return window->mnuTuoLaskutTekstitiedostosta;
        case Tekstituonti::Laji::Tilaus: return window->mnuTuoTilauksetTekstitiedostosta;
        case Tekstituonti::Laji::Lahete: return window->mnuTuoLahetteetTekstitiedostosta;
        }
        return nullptr;
    }
    // The command on the file: `viesteja` boxes answered OK (the warnings, the clipboard note and the
    // closing message, or the one message of a refused file), `lisa` queues other answers. The texts
    // of the message boxes shown.
    QStringList tuo(Tekstituonti::Laji laji, const QString &polku, int viesteja = 1, const std::function<void()> &lisa = {})
    {
        hook::Scope vastaukset;
        hook::queueFileName(polku);
        if (lisa)
            lisa();
        for (int i = 0; i < viesteja; ++i)
            hook::queueMsgBoxAnswer(platform::forms::vbOK);
        komento(laji)->trigger();
        QStringList t;
        for (const auto &s : hook::shown())
            if (s.kind == hook::Kind::MsgBox)
                t << s.text;
        return t;
    }

    // --- what the run left ----------------------------------------------------------------------
    QStringList tekstit(const QString &kanta, const QString &sql, const QVariantList &arvot = {}) const
    {
        QStringList t;
        auto db = platform::dao::Database::open(kanta);
        if (sql.contains(QStringLiteral("Tilaus")) && !db.TableDefs.Exists(QStringLiteral("Tilausotsikot")))
            return t;
        if (sql.contains(QStringLiteral("Lahete")) && !db.TableDefs.Exists(QStringLiteral("Laheteotsikot")))
            return t;
        auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
        for (; !rs.Eof(); rs.MoveNext())
            t << VareZevYht2::arvonTeksti(rs.Fields[0].Value());
        return t;
    }
    // "Laskunnumero/Asiakasnumero/Laskutusnimi/Toimitusasno/Toimitusnimi/Viitteenne/Viitteemme"
    QStringList laskut() const
    {
        return tekstit(database, QStringLiteral("SELECT Laskunnumero & '/' & Nz(Asiakasnumero, '') & '/' & "
                                                "Nz(Laskutusnimi, '') & '/' & Nz(Toimitusasno, '') & '/' & "
                                                "Nz(Toimitusnimi, '') & '/' & Nz(Viitteenne, '') & '/' & "
                                                "Nz(Viitteemme, '') FROM Laskuotsikot ORDER BY Val(Laskunnumero)"));
    }
    // "Nimike/Määrä/a-hinta/brutto mk/kp-tili" of the rows of the document `tunniste` in the table.
    QStringList rivit(const QString &taulu, const QString &tunniste) const
    {
        return tekstit(database,
                       QStringLiteral("SELECT Nz(Nimike, '') & '/' & Määrä & '/' & [a-hinta] & '/' & [brutto mk] & '/' & "
                                      "Nz([kp-tili], '') FROM [%1] WHERE Laskuntunniste = ? ORDER BY Val([Järjestys])")
                           .arg(taulu),
                       {tunniste});
    }
    QStringList laskunRivit(const QString &numero) const
    {
        const QString tunniste =
            tekstit(database, QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = ?"), {numero})
                .value(0);
        return rivit(QStringLiteral("Tuoterivit"), tunniste);
    }
    // "Laskuntunniste/Asiakasnumero/Laskutusnimi" of the stored orders.
    QStringList tilaukset() const
    {
        return tekstit(database, QStringLiteral("SELECT Laskuntunniste & '/' & Nz(Asiakasnumero, '') & '/' & "
                                                "Nz(Laskutusnimi, '') FROM Tilausotsikot ORDER BY Val(Laskuntunniste)"));
    }
    // "Numero|Nimi|Osoite" of the customer register.
    QStringList kortit() const
    {
        return tekstit(asiakkaat, QStringLiteral("SELECT Numero & '|' & Nz(Nimi, '') & '|' & Nz(Osoite, '') FROM "
                                                 "Asiakkaat ORDER BY Val(Numero)"));
    }
};
