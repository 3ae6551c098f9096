// The text-import runs of the entry window: invoices, orders and delivery notes read from a file,
// their customers matched or added, their rows looked up or taken whole, each saved by its kind's
// save; refused and damaged files change nothing.
#include "text_import_fixture.h"

#include "foundation/settings_files.h"

#include <QRegularExpression>
#include <random>

namespace {

using namespace LsGlobaalit;
using Tekstituonti::Laji;

using TextImportRun = TextImportFixture;

// Two invoices in one UTF-8 file. The first gives no number and becomes 1, the second keeps its
// 77. Both customers are new and get the cards 1001 and 1002. An unknown product code does not
// stop the run: its row is stored and the code is reported before the closing count.
TEST_F(TextImportRun, UtfInvoicesKeepTheirLettersAddNewCustomersAndPutTheUnknownCodeOnTheClipboard)
{
    // A known text on the clipboard shows later that the run really replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("ennen"));
    const QString otsikko = window->windowTitle();
    QStringList f{QStringLiteral("versio 1.5"), QStringLiteral("*")};
    // Three empty header lines: this invoice gives neither number nor dates, so the run has to
    // pick its number.
    f << QString() << QString() << QString() << asiakasLohko(QStringLiteral("Åke Ström")) << eiAsiakasta()
      << QStringLiteral("Meidän") << QStringLiteral("Teidän 1") << QString() << QStringList(6, QString())
      << haettava(QStringLiteral("A1"), QStringLiteral("3"), QStringLiteral("3010"))
      << taysi(QStringLiteral("Łożysko"), QStringLiteral("2"), QStringLiteral("5,50")) << QStringLiteral("*");
    f << QStringLiteral("77") << QStringLiteral("5.3.2024") << QString() << asiakasLohko(QStringLiteral("Łukasz Nowak"))
      << eiAsiakasta() << QStringLiteral("Meidän") << QStringLiteral("PO-9") << QString() << QStringList(6, QString())
      << haettava(QStringLiteral("ZZ9"), QStringLiteral("2")) << QStringLiteral("*");
    const QStringList viestit = tuo(Laji::Lasku, tiedosto(utf8(f)), 3);

    ASSERT_EQ(viestit.size(), 3);
    EXPECT_EQ(hook::shown()[1].title, QStringLiteral("TARKISTA TUNNISTAMATON TUOTEKOODI"));
    // "asno:" stays empty because the file gives no customer number, although the customer has
    // card 1002 when the run is over.
    EXPECT_EQ(viestit[0], QStringLiteral("Tuotekortistosta ei löytynyt tuotekoodia: ZZ9\r\nLasku nro 77\r\nasno: \r\n"
                                         "Łukasz Nowak\r\nPO-9"));
    EXPECT_EQ(viestit[1], QStringLiteral("Tunnistamattomat tuotekoodit kopioitu leikepöydälle"));
    EXPECT_EQ(viestit[2], QStringLiteral("Tallennettiin 2 laskua."));
    // The clipboard repeats the details from the message under a heading that names the imported
    // file, with a separator line after the entry.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Tunnistamattomat tuotekoodit tiedostossa: ") + company +
                  QStringLiteral("tuonti.txt\r\n-----------------------------------\r\nZZ9\r\nLasku nro 77\r\n"
                                 "asno: \r\nŁukasz Nowak\r\nPO-9\r\n------------------\r\n"));
    // The first field is the invoice number and the second the customer number, so these lines tie
    // each invoice to the card made for it.
    EXPECT_EQ(laskut(), QStringList({"1/1001/Åke Ström///Teidän 1/Meidän", "77/1002/Łukasz Nowak///PO-9/Meidän"}));
    EXPECT_EQ(kortit(), QStringList({"1001|Åke Ström|Katu 1", "1002|Łukasz Nowak|Katu 1"}));
    // The look-up row from the register with the file's quantity and account; the full row computed
    // from its quantity and price (its own total line ignored); the unknown code kept. Prices
    // include VAT (the company's default pricing).
    EXPECT_EQ(laskunRivit(QStringLiteral("1")), QStringList({"Ruuvi/3/10/30/3010", "Łożysko/2/5,5/11/3000"}));
    // Nothing was found for ZZ9, so the row has no name and no price, but the quantity 2 from the
    // file is kept.
    EXPECT_EQ(laskunRivit(QStringLiteral("77")), QStringList({"/2/0/0/"}));
    EXPECT_EQ(tekstit(database, QStringLiteral("SELECT Päivämäärä FROM Laskuotsikot WHERE Laskunnumero = '77'")),
              QStringList{"5.3.2024"});
    // The run must leave the window as it found it: the loop flag down, the phase still that of
    // invoices and no rows left in the entry grid. A flag left up would outlive the import, since
    // it is a global.
    EXPECT_FALSE(gSilmukassa);
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("lasku"));
    EXPECT_TRUE(boundRows().isEmpty());
    EXPECT_EQ(window->windowTitle(), otsikko);  // the run's progress gone from the caption
}

// Four invoices go through the ways a customer is found. Number 40 is unknown and gets a card; the
// next invoice finds that card and renames it. "O'Bri" is only the beginning of a stored name, so
// it gets a new card, 41. The full name finds card 5 and updates its business id.
TEST_F(TextImportRun, CustomersAreMatchedWholeUpdatedAndTheirDeliveryCustomerIsTheFilesOwn)
{
    // Card 5 names card 6 as its delivery customer, so the last invoice would show it if the card
    // were followed instead of the file. The apostrophe in the name also has to get through the
    // lookup, where it could end a quoted SQL text.
    asiakas({{"Numero", "5"}, {"Nimi", "O'Brien Oy"}, {"Osoite", "Katu 1"}, {"Paikka", "00100 Helsinki"},
             {"Toimitusosoite", "6"}});
    asiakas({{"Numero", "6"}, {"Nimi", "Varasto"}});
    QStringList f{QStringLiteral("versio 1.4"), QStringLiteral("*Y")};
    // Adds the business id as the last line of a block, which "*Y" requires of both blocks, even
    // when the id is empty. The block is taken by value and returned as a copy, so the caller's
    // list is left as it was.
    const auto y = [](QStringList lohko, const QString &tunnus) { return lohko << tunnus; };
    const QStringList lisat(6, QString());
    // A missing number added, then found; the apostrophe name finds only the exact name; a delivery
    // block empty but for its business id names no customer, and replaces the card's.
    for (const auto &[laskutus, toimitus] :
         {std::pair{y(asiakasLohko(QStringLiteral("Uusi"), QStringLiteral("40")), {}), y(eiAsiakasta(), QStringLiteral("1-2"))},
          std::pair{y(asiakasLohko(QStringLiteral("Uudempi"), QStringLiteral("40")), {}), y(eiAsiakasta(), {})},
          std::pair{y(asiakasLohko(QStringLiteral("O'Bri")), {}), y(eiAsiakasta(), {})},
          std::pair{y(asiakasLohko(QStringLiteral("O'Brien Oy")), QStringLiteral("9-9")), y(eiAsiakasta(), {})}})
        f << laskutus << toimitus << QString() << QString() << QString() << lisat
          << haettava(QStringLiteral("A2"), QStringLiteral("1")) << QStringLiteral("*");
    EXPECT_EQ(tuo(Laji::Lasku, tiedosto(ansi(f))), QStringList{"Tallennettiin 4 laskua."});
    // The first invoice keeps the name "Uusi" although its card was renamed by the second: an
    // invoice stores the name it was imported with. Invoice 4 has no delivery customer, though
    // card 5 refers to 6.
    EXPECT_EQ(laskut(), QStringList({"1/40/Uusi////", "2/40/Uudempi////", "3/41/O'Bri////", "4/5/O'Brien Oy////"}));
    EXPECT_EQ(kortit(), QStringList({"5|O'Brien Oy|Katu 1", "6|Varasto|", "40|Uudempi|Katu 1", "41|O'Bri|Katu 1"}));
    EXPECT_EQ(tekstit(asiakkaat, QStringLiteral("SELECT [Y-tunnus] FROM Asiakkaat WHERE Numero = '5'")),
              QStringList{"9-9"});
}

// Covers three refusals that come before anything is stored: an order file offered as invoices, an
// invoice file offered as orders, and a file that is too large. Each gives one message and leaves
// both databases without new rows.
TEST_F(TextImportRun, AFileOfAnotherKindIsRefusedAndNothingChanges)
{
    const QStringList tilaus = QStringList{QStringLiteral("tilaus versio 1.1"), QStringLiteral("*")} +
                               asiakirja(asiakasLohko(QStringLiteral("A"), QStringLiteral("1")), {});
    const QStringList viestit = tuo(Laji::Lasku, tiedosto(ansi(tilaus)));
    ASSERT_EQ(viestit.size(), 1);
    EXPECT_TRUE(viestit[0].startsWith(QStringLiteral("Valitsemasi aineisto on tilausaineistoa.\n")));
    EXPECT_EQ(hook::shown().last().title, QStringLiteral("LASKUJEN tuonti tekstitiedostosta"));
    const QStringList lasku = QStringList{QStringLiteral("versio 1.4"), QStringLiteral("*")} +
                              asiakirja(asiakasLohko(QStringLiteral("A"), QStringLiteral("1")), {});
    // value(0) gives an empty string if no message came, so the check fails instead of indexing
    // past the end.
    EXPECT_TRUE(tuo(Laji::Tilaus, tiedosto(ansi(lasku))).value(0).startsWith(
        QStringLiteral("Tuotavan tilausaineiston muoto tuntematon.")));
    // A file over 100 MB is refused unread (a sparse file: nothing is written).
    const QString suuri = company + QStringLiteral("suuri.txt");
    {
        // The inner scope closes the file before the run opens it. Its size is one byte over the
        // limit, the smallest that must be refused.
        QFile f(suuri);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(Tekstituonti::kSuurinTiedosto + 1));
    }
    EXPECT_EQ(tuo(Laji::Lasku, suuri),
              QStringList{QStringLiteral("Tiedosto ") + suuri + QStringLiteral(" on yli 100 Mt.\r\nEn tuo aineistoa.")});
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_TRUE(kortit().isEmpty());
    EXPECT_FALSE(gSilmukassa);
    // A refused run must not create the settings file of the default kind either.
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("ketjunva.oma")));
}

// The whole file is judged before anything is stored. The first two documents are sound in each
// case, yet no invoice and no customer card may come from them when the third one is bad.
TEST_F(TextImportRun, AFileDamagedInItsThirdDocumentImportsNothingAndNamesTheBadLine)
{
    // The third document begins on line 3 + 2 × 34 (the two documents with their extra-field lines).
    const auto kolmas = [&](const QStringList &rivit) {
        QStringList f{QStringLiteral("versio 1.6"), QStringLiteral("*")};
        for (const char *n : {"Eka", "Toka"})
            f << asiakasLohko(QString::fromLatin1(n)) << eiAsiakasta() << QString() << QString() << QString()
              << QStringList(6, QString()) << haettava(QStringLiteral("A1"), QStringLiteral("1")) << QStringLiteral("*");
        f << asiakasLohko(QStringLiteral("Kolmas")) << eiAsiakasta() << QString() << QString() << QString()
          << QStringList(6, QString()) << rivit;
        return f;
    };
    const int rivi1 = 3 + 2 * (13 + 13 + 3 + 6 + 14 + 1) + 13 + 13 + 3 + 6;  // the third document's first row
    const QStringList pitka = taysi(QString(300, u'x'), QStringLiteral("1"), QStringLiteral("1"));
    // The expected line depends on the field: a row cut after 9 of its 14 lines is named by its
    // first line, 138, a bad name by 140 and a bad quantity by 141. The broken bytes replace "@@"
    // only after encoding, because text cannot hold them.
    const struct {
        const char *nimi;
        QByteArray tiedosto;
        int rivi;
    } tapaukset[] = {
        {"cut row", utf8(kolmas(haettava(QStringLiteral("A1"), QStringLiteral("1")).mid(0, 9))), rivi1},
        {"300 characters", utf8(kolmas(pitka + QStringList{QStringLiteral("*")})), rivi1 + 2},
        {"quantity abc", utf8(kolmas(haettava(QStringLiteral("A1"), QStringLiteral("abc")) + QStringList{QStringLiteral("*")})),
         rivi1 + 3},
        {"bad UTF-8", utf8(kolmas(taysi(QStringLiteral("@@"), QStringLiteral("1"), QStringLiteral("1")))).replace("@@", "\xC3\x28"),
         rivi1 + 2},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QStringList viestit = tuo(Laji::Lasku, tiedosto(t.tiedosto));
        ASSERT_EQ(viestit.size(), 1);
        // The number is matched with "rivi" before it and a colon after it, so 138 cannot be found
        // by chance inside another number or in the path.
        EXPECT_TRUE(viestit[0].contains(QStringLiteral("rivi %1: ").arg(t.rivi))) << viestit[0].toStdString();
        EXPECT_TRUE(viestit[0].endsWith(QStringLiteral("En tuo aineistoa."))) << viestit[0].toStdString();
        EXPECT_TRUE(laskut().isEmpty());
        EXPECT_TRUE(kortit().isEmpty());
    }
}

// Order 5 is already stored and is skipped without a question, unlike an invoice number in use.
// The order without a number gets 6, one above the stored 5, and 9 is taken as given. The unknown
// code ZZ brings no message of its own here; the closing count is the only one.
TEST_F(TextImportRun, OrdersSkipStoredNumbersTakeFreeOnesAndLeaveTheDefaultKindAlone)
{
    asiakas({{"Numero", "7"}, {"Nimi", "Asiakas 7"}});
    {
        // The scope ends this connection before the import opens the same database.
        auto db = platform::dao::Database::open(database);
        Tilaus::luoTilaustaulut(db);
        db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste, Laskutusnimi) VALUES ('5', 'Vanha')"));
    }
    // Written beforehand with invoices as the default kind, so that a run of orders which changed
    // the choice would show as a difference in the bytes.
    writeBytes(company + QStringLiteral("ketjunva.oma"), "optLasku = True\r\noptTilaus = False\r\n");
    QStringList f{QStringLiteral("tilaus versio 1.2"), QStringLiteral("*")};
    const QStringList kaksi = haettava(QStringLiteral("A1"), QStringLiteral("2")) + haettava(QStringLiteral("ZZ"), QStringLiteral("1"));
    // The blocks give only the customer number 7; the name on the stored orders comes from the
    // card.
    f << otsikolla(QStringLiteral("5"), asiakirja(asiakasLohko({}, QStringLiteral("7")), kaksi))
      << otsikolla({}, asiakirja(asiakasLohko({}, QStringLiteral("7")), kaksi))
      << otsikolla(QStringLiteral("9"), asiakirja(asiakasLohko({}, QStringLiteral("7")), kaksi))
      << QString();  // a blank line after the last "*" ends the file quietly
    const QStringList viestit = tuo(Laji::Tilaus, tiedosto(ansi(f)));
    EXPECT_EQ(viestit, QStringList{"Tallennettiin 2 tilausta.\r\n\r\nTallentamatta jäi:\r\n"
                                   "Tilaus 5 (tiedoston rivi 3): numero on jo tallennettu"});
    EXPECT_EQ(tilaukset(), QStringList({"5//Vanha", "6/7/Asiakas 7", "9/7/Asiakas 7"}));
    // The row of the unknown code is stored too, with its quantity, zero price and account 3000,
    // so the order keeps as many rows as the file had.
    EXPECT_EQ(rivit(QStringLiteral("Tilausrivit"), QStringLiteral("9")), QStringList({"Ruuvi/2/10/20/3000", "/1/0/0/3000"}));
    EXPECT_EQ(readBytes(company + QStringLiteral("ketjunva.oma")), QByteArray("optLasku = True\r\noptTilaus = False\r\n"));
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("ketjunva.var")));
    // The largest number used is saved for later numbering. It is 9, the number given by the file,
    // not the 6 that the run picked.
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(company + QStringLiteral("tilaus.oma"), QString(),
                                        QStringLiteral("SUURIN KÄYTETTY TILAUSNUMERO")),
              QStringLiteral("9"));
    EXPECT_EQ(gNykyinenVaihe, QStringLiteral("lasku"));
    EXPECT_FALSE(gSilmukassa);
}

// One failing save must not end the run or undo the others. The failed document is named by the
// number it was to have and by its first line: documents are 50 lines, so the second starts on 3 +
// 50 = 53.
TEST_F(TextImportRun, ADocumentWhoseSaveFailsIsNamedAndTheOthersAreStored)
{
    QStringList f{QStringLiteral("versio 1.4"), QStringLiteral("*")};
    for (const char *nimi : {"Eka", "Toka", "Kolmas"})
        f << asiakasLohko(QString::fromLatin1(nimi)) << eiAsiakasta() << QString() << QString() << QString()
          << QStringList(6, QString()) << haettava(QStringLiteral("A1"), QStringLiteral("1")) << QStringLiteral("*");
    int otsikoita = 0;
    window->tallennuksenKoe = [&](const QString &kirjoittaja) {
        // The counter goes up only when the header is being written, because the name is compared
        // first. The second header is that of "Toka", so the error strikes that document alone.
        if (kirjoittaja == QLatin1String("otsikko") && ++otsikoita == 2)
            throw platform::VbError(61, QStringLiteral("Levy täynnä"));
    };
    EXPECT_EQ(tuo(Laji::Lasku, tiedosto(ansi(f)), 1, [this] { expectReport(); }),
              QStringList{"Tallennettiin 2 laskua.\r\n\r\nTallentamatta jäi:\r\n"
                          "Lasku 2 (tiedoston rivi 53): tallennus ei onnistunut"});
    // The hook refers to the local counter, while the window outlives this test body, so it is
    // cleared before the counter goes away.
    window->tallennuksenKoe = {};
    // The number 2 was not used up by the failed save and goes to the third document. Customer
    // numbers do not move back in the same way: 1002 stays with "Toka" and "Kolmas" gets 1003.
    EXPECT_EQ(laskut(), QStringList({"1/1001/Eka////", "2/1003/Kolmas////"}));
    // The customer of the document not stored stays added.
    EXPECT_EQ(kortit(), QStringList({"1001|Eka|Katu 1", "1002|Toka|Katu 1", "1003|Kolmas|Katu 1"}));
}

// Both documents carry the number 77. The first is stored during this same run, so the second
// meets it and the user is asked; the queued No leaves the second out and the run goes on to its
// count.
TEST_F(TextImportRun, AnInvoiceNumberInUseIsAskedAboutAndNoLeavesThatInvoiceOut)
{
    QStringList f{QStringLiteral("versio 1.2"), QStringLiteral("*")};
    for (int i = 0; i < 2; ++i)
        f << otsikolla(QStringLiteral("77"), asiakirja(asiakasLohko(QStringLiteral("Aino")),
                                                       haettava(QStringLiteral("A1"), QStringLiteral("1"))));
    const QStringList viestit =
        tuo(Laji::Lasku, tiedosto(ansi(f)), 1, [] { hook::queueMsgBoxAnswer(platform::forms::vbNo); });
    EXPECT_EQ(viestit, QStringList({"Tämännumeroinen lasku jo olemassa. Talletetaanko silti?",
                                    "Tallennettiin 1 lasku.\r\n\r\nTallentamatta jäi:\r\n"
                                    "Lasku 77 (tiedoston rivi 50): numero on jo tallennettu"}));
    EXPECT_EQ(laskut(), QStringList{"77/1001/Aino////Meidän"});
}

// The 1.4 layout gives no number, so the note becomes 1. The file also ends without the closing
// "*", which the last document may lack.
TEST_F(TextImportRun, DeliveryNotesTakeTheirExtraFieldsAndReferences)
{
    QStringList f{QStringLiteral("lähete versio 1.4"), QStringLiteral("*")};
    f << asiakasLohko(QStringLiteral("Aino")) << eiAsiakasta() << QStringLiteral("Meidän") << QStringLiteral("Teidän")
      << QStringLiteral("Nouto") << QStringLiteral("  tieto  ") << QStringLiteral(" * ") << QString() << QString()
      << QString() << QString() << taysi(QStringLiteral("Putki"), QStringLiteral("4"), QStringLiteral("3"));
    EXPECT_EQ(tuo(Laji::Lahete, tiedosto(ansi(f))), QStringList{"Tallennettiin 1 lähete."});
    // Nz turns a Null into an empty text, so the emptied second field reads the same whether the
    // table holds Null or "". The first field has lost the blanks around it.
    EXPECT_EQ(tekstit(database, QStringLiteral("SELECT Laskuntunniste & '/' & Asiakasnumero & '/' & Viitteemme & '/' & "
                                               "Viitteenne & '/' & Toimitus & '/' & Nz(Lisätieto1, '') & '/' & "
                                               "Nz(Lisätieto2, '') FROM Laheteotsikot")),
              QStringList{"1/1001/Meidän/Teidän/Nouto/tieto/"});
    // The row has its own name and price, so it is not looked up, and its total is computed: 4 × 3
    // = 12.
    EXPECT_EQ(rivit(QStringLiteral("Laheterivit"), QStringLiteral("1")), QStringList{"Putki/4/3/12/3000"});
    EXPECT_EQ(VareZevYht2::fe_LueAsetus(company + QStringLiteral("lahete.oma"), QString(),
                                        QStringLiteral("SUURIN KÄYTETTY LÄHETENUMERO")),
              QStringLiteral("1"));
}

}  // namespace

namespace {

// Cuts and byte flips of a good order file: the run never crashes; a file that still reads clean
// stores every document it holds (or names it skipped), any other changes nothing.
TEST_F(TextImportRun, DamagedCopiesOfAGoodFileImportWholeOrChangeNothing)
{
    asiakas({{"Numero", "7"}, {"Nimi", "Asiakas 7"}});
    QStringList f{QStringLiteral("tilaus versio 1.2"), QStringLiteral("*")};
    // The middle order has no number and takes a free one. The numbers 11 and 13 are in use once a
    // round has stored them, so later rounds that read well have documents to skip.
    for (const char *n : {"11", "", "13"})
        f << otsikolla(QString::fromLatin1(n),
                       asiakirja(asiakasLohko(QStringLiteral("Åsa"), QStringLiteral("7")),
                                 haettava(QStringLiteral("A1"), QStringLiteral("2")) +
                                     taysi(QStringLiteral("Putki"), QStringLiteral("1"), QStringLiteral("3"))));
    const QByteArray hyva = ansi(f);
    // A fixed seed gives the same damage on every run, so a failing round can be repeated by its
    // number.
    std::mt19937 arpa(73);
    const QRegularExpression tallennettiin(QStringLiteral("^Tallennettiin (\\d+) tilaus"));
    for (int kierros = 0; kierros < 24; ++kierros) {
        QByteArray tavut = hyva;
        // Even rounds cut the file at a random length, possibly to nothing. Odd rounds overwrite
        // three random bytes, which may by chance keep their old values or hit the same place
        // twice.
        if (kierros % 2 == 0) {
            tavut.truncate(qsizetype(arpa() % hyva.size()));
        } else {
            for (int i = 0; i < 3; ++i)
                tavut[qsizetype(arpa() % tavut.size())] = char(arpa() % 256);
        }
        SCOPED_TRACE(kierros);
        const Tekstituonti::Tuontitiedosto luettu = Tekstituonti::lueTuontitiedosto(tavut, Laji::Tilaus);
        // The databases are not emptied between rounds, so the state before each one is noted and
        // only the difference is judged.
        const QStringList kortitEnnen = kortit();
        const qsizetype ennen = tilaukset().size();
        const QStringList viestit = tuo(Laji::Tilaus, tiedosto(tavut));
        ASSERT_EQ(viestit.size(), 1);
        const qsizetype uusia = tilaukset().size() - ennen;
        if (luettu.kelpaa()) {
            const auto m = tallennettiin.match(viestit[0]);
            ASSERT_TRUE(m.hasMatch()) << viestit[0].toStdString();
            EXPECT_EQ(m.captured(1).toInt(), uusia);
            // Each document is either stored or named in the message with its line, so the two
            // counts must add up to what the reader found. If a document were dropped silently,
            // the sum would fall short.
            EXPECT_EQ(uusia + viestit[0].count(QStringLiteral("(tiedoston rivi")), luettu.asiakirjat.size());
        } else {
            EXPECT_EQ(uusia, 0);
            // Customer cards are compared as well, since customers are added or updated along with
            // the documents and a refused file must not get that far.
            EXPECT_EQ(kortit(), kortitEnnen);
        }
        EXPECT_FALSE(gSilmukassa);
    }
}

}  // namespace
