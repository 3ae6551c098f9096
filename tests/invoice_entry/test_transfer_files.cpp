// Transfer files: invoices, orders and delivery notes of a range written from one invoicing
// database and read into another, with new ids, whole or not at all; and the two dialogs.
#include "company/company_fixture.h"

#include "documents/ledger_rows/ledger_ids.h"
#include "documents/saving/save_database.h"
#include "foundation/frmPulma.h"
#include "invoice_entry/window/frmSiirtoTuo.h"
#include "invoice_entry/window/frmSiirtoVie.h"
#include "invoice_entry/window/transfer_files.h"
#include "orders/order_tables.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "support/vb_error.h"

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace hook = platform::forms::testhook;
using platform::dao::Database;
using platform::forms::vbNo;
using platform::forms::vbOK;
using platform::forms::vbYes;

namespace {

// Works with two invoicing databases and one transfer file: a is written out to siirto, and siirto
// is read into b. The transfer functions take their database from the global gLaskutustietokanta,
// as source when exporting and as target when importing, so vieLaskut and tuo set it before each
// call. Results are read back by SQL, and file hashes show where nothing may have changed.
// Messages need an answer queued before the call that shows them.
class TransferFiles : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        a = company + QStringLiteral("a.qas");
        b = company + QStringLiteral("b.qas");
        siirto = company + QStringLiteral("siirto.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(a));
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(b));
        QmvAloitus::gLaskutustietokanta = a;
    }

    void TearDown() override
    {
        // The hook is a global and would go on throwing in later tests if one ended before taking
        // it off.
        siirtoTietokanta::tuonninKoeKoukku = {};
        CompanyFixture::TearDown();
    }

    // An invoice with two product rows, a VAT row and a ledger row.
    static void lasku(const QString &polku, int tunniste, const QString &numero, int reskontratunniste)
    {
        auto db = Database::open(polku);
        const QString id = QString::number(tunniste);
        // The ids are passed as text, which is why the queries below sort with Val. The total is
        // the same for each invoice, as it serves just to show that amounts survive the transfer.
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Loppusumma) VALUES (?, ?, 12.4)"),
                   {id, numero});
        // The invoice number is written into the row's name, so that irrallaan can still tell
        // where a row belongs after the import has changed its id.
        for (int i = 1; i <= 2; ++i)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Nimike, [Järjestys]) VALUES (?, ?, ?)"),
                       {id, QStringLiteral("rivi %1/%2").arg(numero).arg(i), QString::number(i)});
        db.Execute(QStringLiteral("INSERT INTO [ALV-erittely uusi] (Laskuntunniste, Lsno, alvPros) VALUES (?, ?, 24)"),
                   {id, numero});
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero) VALUES (?, ?, ?)"),
                   {id, QString::number(reskontratunniste), numero});
    }

    // Database A: invoice 900 (id 5), invoices 1001 … 1010 (ids 11 … 20, ledger ids 31 … 40), 2000 (id 21).
    void laskutA()
    {
        // Invoices 900 and 2000 lie just outside the range on both sides, so an export that takes
        // too much shows in the counts. Ledger ids are the invoice id plus 20, so the two kinds of
        // id cannot be mixed up unnoticed.
        lasku(a, 5, QStringLiteral("900"), 25);
        for (int i = 0; i < 10; ++i)
            lasku(a, 11 + i, QString::number(1001 + i), 31 + i);
        lasku(a, 21, QStringLiteral("2000"), 41);
    }

    static QStringList rivit(const QString &polku, const QString &sql)
    {
        // Gives one text per record with its values joined by slashes. The database is opened
        // read-only and closed again on return, so checking does not hold it open for the next
        // transfer.
        QStringList tulos;
        auto db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
        for (const QVariantList &r : db.ReadRows(sql)) {
            QStringList arvot;
            for (const QVariant &v : r)
                arvot << v.toString();
            tulos << arvot.join(u'/');
        }
        return tulos;
    }

    // "id/number" of the headers of a database in id order.
    static QStringList otsikot(const QString &polku)
    {
        return rivit(polku, QStringLiteral("SELECT Laskuntunniste, Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskuntunniste)"));
    }

    // Every row of the other tables that does not sit on the header of its invoice number.
    static QStringList irrallaan(const QString &polku)
    {
        return rivit(polku, QStringLiteral("SELECT 'T', t.Nimike FROM Tuoterivit t LEFT JOIN Laskuotsikot o ON "
                                           "t.Laskuntunniste = o.Laskuntunniste WHERE o.Laskunnumero IS NULL OR "
                                           "t.Nimike NOT LIKE 'rivi ' & o.Laskunnumero & '/*'")) +
               rivit(polku, QStringLiteral("SELECT 'A', a.Lsno FROM [ALV-erittely uusi] a LEFT JOIN Laskuotsikot o ON "
                                           "a.Laskuntunniste = o.Laskuntunniste WHERE o.Laskunnumero IS NULL OR "
                                           "a.Lsno <> o.Laskunnumero")) +
               rivit(polku, QStringLiteral("SELECT 'R', r.Laskunnumero FROM Reskontra r LEFT JOIN Laskuotsikot o ON "
                                           "r.Laskuntunniste = o.Laskuntunniste WHERE o.Laskunnumero IS NULL OR "
                                           "r.Laskunnumero <> o.Laskunnumero"));
    }

    static QByteArray tiiviste(const QString &polku)
    {
        // Compares whole files byte by byte in effect, which also catches changes that no query
        // would show.
        return QCryptographicHash::hash(readBytes(polku), QCryptographicHash::Sha256);
    }

    static QStringList naytetyt()
    {
        // Gathers the texts of the boxes shown since the last clearShown, so a test can require an
        // exact sequence or none.
        QStringList t;
        for (const hook::Shown &s : hook::shown())
            t << s.text;
        return t;
    }

    void vieLaskut(const QString &eka = QStringLiteral("1001"), const QString &vika = QStringLiteral("1010"))
    {
        // An earlier tuo may have left the target as the open database, so the source is set again
        // each time.
        QmvAloitus::gLaskutustietokanta = a;
        ASSERT_TRUE(siirtoTietokanta::LuoLaskujenSiirtotiedosto(eka, vika, siirto));
    }

    bool tuo(const QString &kohde, siirtoTietokanta::Laji laji = siirtoTietokanta::Laji::Laskut)
    {
        // The target is chosen by making it the open database. A refusal by the user gives false,
        // whereas an unreadable file throws, which the failure test catches with errorNumber.
        QmvAloitus::gLaskutustietokanta = kohde;
        return siirtoTietokanta::TuoSiirtotiedostosta(laji, siirto);
    }

    QString a, b, siirto;
};

TEST_F(TransferFiles, InvoicesOfARangeComeInWithIdsAboveTheTargetsAndTheirRowsLinked)
{
    laskutA();
    // The target already holds invoice id 500 and ledger id 700, so the two number series must
    // continue separately, from 501 and from 701.
    lasku(b, 500, QStringLiteral("1"), 700);
    vieLaskut();
    // Every invoice whose id lies between those of the two numbers, and only those.
    EXPECT_EQ(rivit(siirto, QStringLiteral("SELECT Count(*) FROM Laskuotsikot")), QStringList({"10"}));
    // Ten invoices with two rows each.
    EXPECT_EQ(rivit(siirto, QStringLiteral("SELECT Count(*) FROM Tuoterivit")), QStringList({"20"}));

    const QByteArray ennen = tiiviste(siirto);
    EXPECT_TRUE(tuo(b));
    QStringList odotetut{"500/1"};
    // Ids are given in the order of the source: 11/1001 becomes 501/1001, and so on up to
    // 510/1010.
    for (int i = 0; i < 10; ++i)
        odotetut << QStringLiteral("%1/%2").arg(501 + i).arg(1001 + i);
    EXPECT_EQ(otsikot(b), odotetut);
    EXPECT_EQ(rivit(b, QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Laskunnumero = '1001'")),
              QStringList({"701"}));
    // 700 plus the ten imported ledger rows.
    EXPECT_EQ(rivit(b, QStringLiteral("SELECT Max(Val(Reskontratunniste)) FROM Reskontra")), QStringList({"710"}));
    // The target's own two rows plus the twenty imported.
    EXPECT_EQ(rivit(b, QStringLiteral("SELECT Count(*) FROM Tuoterivit")), QStringList({"22"}));
    EXPECT_EQ(irrallaan(b), QStringList());
    EXPECT_EQ(rivit(b, QStringLiteral("SELECT Loppusumma FROM Laskuotsikot WHERE Laskunnumero = '1005'")),
              QStringList({"12.4"}));
    EXPECT_EQ(tiiviste(siirto), ennen);  // the transfer file is read as it is
    EXPECT_TRUE(naytetyt().isEmpty());
    // The next invoice saved takes an id above the imported ones.
    auto db = Database::open(b);
    // The highest id in use is 500 + 10 = 510.
    EXPECT_EQ(RsYleiset::suurinLaskuntunniste(db), 510);
}

TEST_F(TransferFiles, AnEmptyDatabaseGetsIdsFromOneAndTheSameFileTwiceAsksFirst)
{
    laskutA();
    vieLaskut(QStringLiteral("1003"), QStringLiteral("1004"));
    EXPECT_TRUE(tuo(b));
    // With nothing stored the series starts at 1, though the source ids were 13 and 14.
    EXPECT_EQ(otsikot(b), QStringList({"1/1003", "2/1004"}));
    EXPECT_EQ(rivit(b, QStringLiteral("SELECT Reskontratunniste FROM Reskontra ORDER BY Val(Reskontratunniste)")),
              QStringList({"1", "2"}));

    // Again: only the first number is compared; No imports nothing.
    const QString kysymys =
        QStringLiteral("Laskutustietokannassa on jo siirtotiedoston ensimmäisen numeroinen lasku. Tuodaanko silti?");
    hook::clearShown();
    // Two boxes follow each other here: the No to the question, then the OK to the note that
    // nothing was brought in.
    hook::queueMsgBoxAnswer(vbNo);
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_FALSE(tuo(b));
    EXPECT_EQ(naytetyt(), QStringList({kysymys, "Ei tuotu aineistoa!"}));
    // The default button is the second one, No, so a hasty Enter does not import the file twice.
    EXPECT_EQ(hook::shown().first().style, platform::forms::vbYesNo + platform::forms::vbDefaultButton2);
    EXPECT_EQ(otsikot(b).size(), 2);

    // Yes imports a second copy with new ids.
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbYes);
    EXPECT_TRUE(tuo(b));
    EXPECT_EQ(naytetyt(), QStringList({kysymys}));
    // The second copy continues after the highest id, 2, while the invoice numbers are allowed to
    // repeat.
    EXPECT_EQ(otsikot(b), QStringList({"1/1003", "2/1004", "3/1003", "4/1004"}));
    EXPECT_EQ(irrallaan(b), QStringList());
}

TEST_F(TransferFiles, OrdersKeepTheirNumbersAndAStoredOneIsNamedBeforeAnything)
{
    // The plain invoicing database is given its order tables here before rows can be put into
    // them.
    ASSERT_TRUE(Tilaus::LuoTilaustaulut(a));
    {
        auto db = Database::open(a);
        for (int n = 1; n <= 5; ++n) {
            // For orders Laskuntunniste is itself the order number. It is therefore kept in the
            // transfer, not replaced by a new id as for invoices.
            db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste, Laskutusnimi) VALUES (?, 'A')"),
                       {QString::number(n)});
            db.Execute(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste, Nimike) VALUES (?, 'rivi')"),
                       {QString::number(n)});
        }
    }
    // 2 to 4 out of 1 to 5, so one order on each side must stay behind.
    ASSERT_TRUE(siirtoTietokanta::LuoTilaustenSiirtotiedosto(QStringLiteral("2"), QStringLiteral("4"), siirto));

    // Into a database without order tables: they are made.
    const QString c = company + QStringLiteral("c.qas");
    ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(c));
    EXPECT_TRUE(tuo(c, siirtoTietokanta::Laji::Tilaukset));
    EXPECT_EQ(rivit(c, QStringLiteral("SELECT Laskuntunniste FROM Tilausotsikot ORDER BY Val(Laskuntunniste)")),
              QStringList({"2", "3", "4"}));
    EXPECT_EQ(rivit(c, QStringLiteral("SELECT Count(*) FROM Tilausrivit")), QStringList({"3"}));

    // The file's third number is stored in B: named; No imports nothing.
    ASSERT_TRUE(Tilaus::LuoTilaustaulut(b));
    {
        // Number 4 is the last in the file, so the check has to go through the file's numbers and
        // not stop at the first. The name 'B' marks the target's own order.
        auto db = Database::open(b);
        db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste, Laskutusnimi) VALUES ('4', 'B')"));
    }
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbNo);
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_FALSE(tuo(b, siirtoTietokanta::Laji::Tilaukset));
    EXPECT_EQ(naytetyt(), QStringList({"Laskutustietokannassa on jo ainakin yksi samannumeroinen tilaus (4) kuin "
                                       "siirtotiedostossa. Tuodaanko koko aineisto silti?",
                                       "Ei tuotu aineistoa!"}));
    // Orders 2 and 3 were free, yet they stay out as well: the answer covers the whole file.
    EXPECT_EQ(rivit(b, QStringLiteral("SELECT Count(*) FROM Tilausotsikot")), QStringList({"1"}));
    // Yes: everything, the duplicate number stays.
    hook::queueMsgBoxAnswer(vbYes);
    EXPECT_TRUE(tuo(b, siirtoTietokanta::Laji::Tilaukset));
    // Sorting by name after the number fixes the order of the two fours, 'A' from the file and 'B'
    // from the target.
    EXPECT_EQ(rivit(b, QStringLiteral("SELECT Laskuntunniste & Laskutusnimi FROM Tilausotsikot ORDER BY "
                                      "Val(Laskuntunniste), Laskutusnimi")),
              QStringList({"2A", "3A", "4A", "4B"}));
}

TEST_F(TransferFiles, ABadNumberOrRangeLeavesAnOlderFileUntouched)
{
    laskutA();
    // Any text will do as the older file; it shows that the numbers are checked before the file is
    // opened for writing.
    writeBytes(siirto, "vanha siirtotiedosto");
    // The cases are a missing last number, a missing first number, a text that is no whole number,
    // and an existing pair in the wrong order. Each one ends in one message and false, not in an
    // error.
    const struct {
        const char *eka, *vika, *viesti;
    } tapaukset[] = {
        {"1001", "7777", "Laskunnumeroa 7777 ei ole olemassa. En voi luoda siirtotiedostoa."},
        {"8888", "1010", "Laskunnumeroa 8888 ei ole olemassa. En voi luoda siirtotiedostoa."},
        {"10x1", "1010", "Numero '10x1' ei ole kokonaisluku. En voi luoda siirtotiedostoa."},
        {"1010", "1001", "Viimeinen numero 1001 on ennen ensimmäistä numeroa 1010. En voi luoda siirtotiedostoa."},
    };
    for (const auto &t : tapaukset) {
        hook::clearShown();
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_FALSE(siirtoTietokanta::LuoLaskujenSiirtotiedosto(QString::fromUtf8(t.eka), QString::fromUtf8(t.vika), siirto));
        EXPECT_EQ(naytetyt(), QStringList({QString::fromUtf8(t.viesti)})) << t.viesti;
        EXPECT_EQ(readBytes(siirto), QByteArray("vanha siirtotiedosto")) << t.viesti;
    }
    // Orders: the numbers are the bounds themselves.
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbOK);
    // The limits 5 and 2 can be refused by comparing them with each other, without looking for
    // stored delivery notes.
    EXPECT_FALSE(siirtoTietokanta::LuoLahetteidenSiirtotiedosto(QStringLiteral("5"), QStringLiteral("2"), siirto));
    EXPECT_EQ(readBytes(siirto), QByteArray("vanha siirtotiedosto"));
    // The open invoicing database is never written over, nor read into itself.
    const QByteArray kantaEnnen = tiiviste(a);
    const QString viesti = QStringLiteral("Tiedosto ") + a +
                           QStringLiteral(" on avoinna oleva laskutustietokanta. Valitse siirtotiedostolle toinen nimi.");
    hook::clearShown();
    hook::queueMsgBoxAnswer(vbOK);
    hook::queueMsgBoxAnswer(vbOK);
    // Writing over the open database and reading it into itself are refused with the same message,
    // hence the two answers queued.
    EXPECT_FALSE(siirtoTietokanta::LuoLaskujenSiirtotiedosto(QStringLiteral("1001"), QStringLiteral("1010"), a));
    EXPECT_FALSE(siirtoTietokanta::TuoLaskutSiirtotiedostosta(a));
    EXPECT_EQ(naytetyt(), QStringList({viesti, viesti}));
    EXPECT_EQ(tiiviste(a), kantaEnnen);
    // A good range replaces it.
    vieLaskut();
    // The older file is replaced as a whole, so just the ten headers of the range are in it.
    EXPECT_EQ(otsikot(siirto).size(), 10);
}

TEST_F(TransferFiles, AFailureOrABadFileLeavesTheTargetAsItWas)
{
    laskutA();
    lasku(b, 500, QStringLiteral("1"), 700);
    vieLaskut();
    const QByteArray ennen = tiiviste(b);

    // The hook is called with a table name during the import. Throwing at Reskontra breaks the
    // work off partway, as a full disk would.
    siirtoTietokanta::tuonninKoeKoukku = [](const QString &taulu) {
        if (taulu == QLatin1String("Reskontra"))
            throw platform::VbError(3043, QStringLiteral("levy täynnä"));
    };
    // The error passes through the import to its caller with its number unchanged.
    EXPECT_EQ(errorNumber([&] { tuo(b); }), 3043);
    // Has to come off before the next imports, or they could fail by the hook and not by the bad
    // files.
    siirtoTietokanta::tuonninKoeKoukku = {};
    // Neither headers nor product rows of the broken import may remain: the target still has its
    // one invoice and two rows.
    EXPECT_EQ(otsikot(b), QStringList({"500/1"}));
    EXPECT_EQ(rivit(b, QStringLiteral("SELECT Count(*) FROM Tuoterivit")), QStringList({"2"}));

    // A text file and a damaged database are refused before anything is written.
    writeBytes(siirto, "Laskuntunniste;Laskunnumero\r\n1;1001\r\n");
    EXPECT_EQ(errorNumber([&] { tuo(b); }), 3051);
    vieLaskut();
    QByteArray tavut = readBytes(siirto);
    // Makes sure that the loop below has bytes to damage; with a short file it would change
    // nothing and the test would prove nothing.
    ASSERT_GT(tavut.size(), 8192);
    // The beginning of the file is left as it was written, so it still starts like a database and
    // the damage lies further in. Every seventh byte after that is overwritten.
    for (qsizetype i = 4096 + 100; i < tavut.size(); i += 7)
        tavut[i] = char(0x5A);
    writeBytes(siirto, tavut);
    // Which error a damaged file gives depends on where the reading stumbles, so the test asks
    // just for some error.
    EXPECT_NE(errorNumber([&] { tuo(b); }), 0);
    // The hash was taken before the first failure, so it covers the broken import, the text file
    // and the damaged database together.
    EXPECT_EQ(tiiviste(b), ennen);
}

TEST_F(TransferFiles, TheDialogsAskBeforeReplacingKeepTheirValuesAndNameAMissingFile)
{
    laskutA();
    writeBytes(siirto, "vanha");
    {
        // The inner block destroys the dialog, so that the next one has to get its values from
        // what was kept, not from a window still open.
        frmSiirtoVie vie;
        EXPECT_EQ(vie.windowTitle(), QStringLiteral("Vie siirtotiedostoon"));
        vie.txtNumerosta->setText(QStringLiteral("1001"));
        vie.txtNumeroon->setText(QStringLiteral("1002"));
        vie.txtSiirtoTiedosto->setText(siirto);
        hook::queueMsgBoxAnswer(vbNo);
        // click() runs the handler before it returns, so the answer has to be queued beforehand.
        vie.cmdVie->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tiedosto ") + siirto +
                                              QStringLiteral(" on jo levyllä.\nHaluatko varmasti viedä sen tilalle?"));
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("Tiedosto on jo levyllä"));
        EXPECT_EQ(readBytes(siirto), QByteArray("vanha"));
        hook::queueMsgBoxAnswer(vbYes);
        vie.cmdVie->click();
        // The transfer file keeps the source ids, 11 and 12; new ones are given at the import.
        EXPECT_EQ(otsikot(siirto), QStringList({"11/1001", "12/1002"}));
    }
    {
        frmSiirtoVie vie;  // the values of the last run come back
        EXPECT_EQ(vie.txtNumeroon->text(), QStringLiteral("1002"));
        EXPECT_EQ(vie.txtSiirtoTiedosto->text(), siirto);
    }
    // From here on the open database is the target, as the import dialog writes into whichever one
    // is open.
    QmvAloitus::gLaskutustietokanta = b;
    frmSiirtoTuo tuoIkkuna;
    EXPECT_EQ(tuoIkkuna.windowTitle(), QStringLiteral("Tuo siirtotiedostosta"));
    tuoIkkuna.txtSiirtoTiedosto->setText(company + QStringLiteral("puuttuu.qas"));
    hook::queueMsgBoxAnswer(vbOK);
    // A missing file gives a message and not a report, and the same dialog can be used again with
    // a corrected name.
    tuoIkkuna.cmdTuo->click();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Tiedostoa ") + company +
                                          QStringLiteral("puuttuu.qas ei ole olemassa. Syötä oikea siirtotiedoston "
                                                         "polku ja nimi."));
    tuoIkkuna.txtSiirtoTiedosto->setText(siirto);
    tuoIkkuna.cmdTuo->click();
    // The target was empty, so the ids 11 and 12 of the file become 1 and 2.
    EXPECT_EQ(otsikot(b), QStringList({"1/1001", "2/1002"}));
    // A refused file is reported by the dialog.
    writeBytes(siirto, "teksti");
    // Called directly, the import throws on a text file; the dialog catches that and writes it to
    // the log under the handler's name.
    expectReport();
    tuoIkkuna.cmdTuo->click();
    EXPECT_TRUE(logText().contains(QStringLiteral("cmdTuo_Click")));
    // The two invoices of the successful run are still there, with nothing added.
    EXPECT_EQ(otsikot(b).size(), 2);
}

}  // namespace
