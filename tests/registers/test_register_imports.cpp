// Cards from other programs' files and from another register file: DOS register files in and out,
// the merge of another register database by names or by position, and Pellaro register files;
// every import whole or nothing, and the row view showing the new rows at once.
#include "registers/registers_fixture.h"
#include "registers/csv_import.h"
#include "platform/forms/CommonDialog.h"

#include "app/demo/demo_import_files.h"
#include "foundation/frmPulma.h"
#include "foundation/numbers_money.h"
#include "documents/screen/customer_on_document.h"
#include "documents/search/search_source.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"
#include "registers/dos_register_files.h"
#include "registers/frmKoHakutulos.h"
#include "registers/frmRivitila.h"
#include "registers/frmTkKentatDOSista.h"
#include "registers/frmYhdistaPellaroKortisto.h"
#include "registers/frmYhdistaTaulu.h"
#include "registers/pellaro_files.h"
#include "registers/register_engine.h"
#include "registers/register_import_commands.h"
#include "registers/register_imports.h"
#include "registers/search_results.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace platform::forms;
using platform::dao::Database;
namespace text = platform::text;

namespace {

// These fields set the order of the expected card texts below. Maksuehto and Alennus share a line
// with Numero in a DOS card, and the last three are filled only by cards of twelve lines.
const QStringList kAsiakaskentat = {"Nimi",    "Lisänimi",  "Osoite",         "Paikka",         "Puhelin",  "Numero",
                                    "Maksuehto", "Alennus", "Laskutusosoite", "Toimitusosoite", "Koodirivi"};

// kortisto() comes first in these tests: it opens the register, loads its windows and sets polku,
// from which kortit(), tyhjenna() and kortistonTavut() read. The other helpers build source files
// and queue answers before a command runs. A test of a failed import then compares the register
// file's bytes and the number of rows shown.
class RegisterImports : public RegistersFixture {
protected:
    // The import hook, the search result window and the search target are global and would carry
    // over to the next test, so they are reset while the base fixture is still in place.
    void TearDown() override
    {
        KoTiedosto::gKortistotuontiTietueLisatty = {};
        frmKoHakutulos::sulje();
        LsLaskunSyotto::gHakukohde.clear();
        RegistersFixture::TearDown();
    }

    // The register of the kind with the rows, in use with its windows.
    void kortisto(const char *laji, const QStringList &sarakkeet = {}, const QList<QVariantList> &rivit = {})
    {
        const bool tuote = QString::fromLatin1(laji) == QLatin1String("tuote");
        polku = register_(laji, tuote ? QStringLiteral("tuote.wtk") : QStringLiteral("asiakas.wak"), sarakkeet, rivit);
        // Taking the register into use loads the row view, which nakyvatRivit() reads. register_()
        // alone would not be enough for the tests that count visible rows.
        KoTiedosto::OtaKortistoKayttoon(false);
    }

    // Returns the full path so that a call can stand directly as the argument of an import
    // command.
    QString kirjoita(const QString &nimi, const QByteArray &tavut)
    {
        const QString p = company + nimi;
        text::writeFileAtomic(p, tavut);
        return p;
    }

    // Lines in the DOS code page, each ended by CR LF.
    static QByteArray dos(const QStringList &rivit)
    {
        QByteArray tavut;
        for (const QString &r : rivit) {
            text::appendEncoded(tavut, r, text::Codec::Oem);
            tavut += "\r\n";
        }
        return tavut;
    }

    // "value|value|..." of the fields (Null as "-") for every card of the register in table order.
    QStringList kortit(const QStringList &kentat = kAsiakaskentat) const
    {
        // Null becomes a hyphen while an empty text stays empty, so the expected texts can tell a
        // field the import did not touch from one it filled with a blank. The rows are read
        // through a separate handle on the file, not from the engine's open recordset.
        QStringList tulos;
        auto db = Database::open(polku);
        auto rs = db.OpenRecordset(KoAstuote::gKortistonTaulu, platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList arvot;
            for (const QString &k : kentat) {
                const QVariant v = rs.Fields[k].Value();
                arvot << (v.isValid() ? v.toString() : QStringLiteral("-"));
            }
            tulos << arvot.join(u'|');
        }
        return tulos;
    }

    void tyhjenna() const
    {
        // The cards are deleted through another handle, so the engine's recordset must be read
        // again, or it would still show them when the next case begins.
        Database::open(polku).Execute(QStringLiteral("DELETE FROM ") + KoAstuote::gKortistonTaulu);
        KoAstuote::gKortistonTietueet.Requery();
    }

    // Comparing the whole file is stricter than comparing cards: a change to another table of the
    // register would show as well.
    QByteArray kortistonTavut() const { return text::readBytes(polku); }

    // The loaded row view is used without a check for null, so kortisto() must have run in the
    // test.
    static int nakyvatRivit() { return frmRivitila::ladattu()->grdRivitila->RowCount(); }

    // Walks backwards through what was shown and skips file dialogs and forms, giving the text of
    // the latest message box, or an empty text if there was none.
    static QString viimeisinViesti()
    {
        for (qsizetype i = testhook::shown().size() - 1; i >= 0; --i)
            if (testhook::shown().at(i).kind == testhook::Kind::MsgBox)
                return testhook::shown().at(i).text;
        return {};
    }

    // A register database of its own beside the company's: one table made by the SQL, with the rows.
    QString toinenKortisto(const QString &nimi, const QStringList &luonnit, const QString &lisays = QString(),
                           const QList<QVariantList> &rivit = {})
    {
        const QString p = company + nimi;
        auto db = Database::create(p);
        // The statements run in the order given, since a table must exist before the rows go in.
        // One insert statement, lisays, serves all the rows, so a test that passes rows must pass
        // it too.
        for (const QString &sql : luonnit)
            db.Execute(sql);
        for (const QVariantList &r : rivit)
            db.Execute(lisays, r);
        // Closed before the path is handed out, so the merge opens a finished file that no one
        // else holds.
        db.Close();
        return p;
    }

    static void valitseTaulu(const QString &taulu)
    {
        // The lambda runs later, inside the command, when the parameter is gone. The table name is
        // therefore captured by value.
        testhook::queueModal<frmYhdistaTaulu>([taulu](frmYhdistaTaulu &d) {
            const auto loydetyt = d.lstTaulut->findItems(taulu, Qt::MatchExactly);
            // A failed ASSERT leaves just the lambda, before OK is clicked; it does not end the
            // test that queued it.
            ASSERT_EQ(loydetyt.size(), 1);
            d.lstTaulut->setCurrentItem(loydetyt.first());
            d.cmdOK->click();
        });
    }

    // A Pellaro definition of the fields (name, width) and its data file of the records.
    void pellaro(const QString &maarittely, const QString &tiedot, const QList<QPair<QString, int>> &kentat,
                 const QList<QStringList> &tietueet)
    {
        // The definition is read by line position: 21 lines of filler, the number of fields, a
        // blank, the names, a blank, and the widths. For three fields that makes 21 + 1 + 1 + 3 +
        // 1 + 3 = 30 lines, the figure the error message for a short definition names.
        QStringList rivit(21, QStringLiteral("x"));
        rivit << QString::number(kentat.size()) << QString();
        for (const auto &k : kentat)
            rivit << k.first;
        rivit << QString();
        for (const auto &k : kentat)
            rivit << QString::number(k.second);
        kirjoita(maarittely, dos(rivit));
        // The data file starts with five bytes, and each record with four more, before its fields.
        // No separators follow, so the reader depends wholly on the widths.
        QByteArray data("PELL1");
        for (const QStringList &t : tietueet) {
            data += "HDR!";
            // The last argument of leftJustified() cuts a value that is too long, and value(i)
            // gives an empty text for a field left out. Each field thus has its exact width,
            // without which the later fields would shift.
            for (int i = 0; i < kentat.size(); ++i)
                text::appendEncoded(data, t.value(i).leftJustified(kentat.at(i).second, u' ', true), text::Codec::Oem);
        }
        kirjoita(tiedot, data);
    }

    QString polku;
};

// ---- DOS register files

TEST_F(RegisterImports, DosCustomerCardsTakeTheirFieldsFromTheirLines)
{
    kortisto("asiakas");
    // Twelve lines make one card here. The sixth holds the number as in the short form, lines
    // seven to nine go to Laskutusosoite, Toimitusosoite and Koodirivi, and x, y and z must not
    // turn up anywhere.
    QStringList kt2 = {"Kt2 Oy", "", "Tie 1", "00100 HKI", "", "2001", "Laskutus 1", "Toimitus 2", "Koodi 3",
                       "x", "y", "z"};
    // The sixth line of a card packs three values together: 1001A15 is number 1001, term A and
    // discount 15. With 1001 alone the term becomes an empty text and the discount 0, while the
    // three fields that a six-line card does not have stay Null.
    const struct {
        const char *nimi;
        const char *tiedosto;
        QByteArray tavut;
        QStringList odotettu;
    } tapaukset[] = {
        {"number, term and discount", "asiakas.kto", dos({"Aalto Oy", "Osto", "Katu 1", "00100 HELSINKI", "09 1", "1001A15"}),
         {"Aalto Oy|Osto|Katu 1|00100 HELSINKI|09 1|1001|A|15|-|-|-"}},
        {"number only", "a.kto", dos({"Bee", "", "", "", "", "1001"}), {"Bee|||||1001||0|-|-|-"}},
        {"twelve lines, 10-12 skipped", "ASIAKAS.KT2", dos(kt2 + kt2),
         {"Kt2 Oy||Tie 1|00100 HKI||2001||0|Laskutus 1|Toimitus 2|Koodi 3",
          "Kt2 Oy||Tie 1|00100 HKI||2001||0|Laskutus 1|Toimitus 2|Koodi 3"}},
        {"DOS letters", "a.kto", QByteArray("P\x94rssi \x84\x8e\x99\r\n\r\n\r\n\r\n\r\n 12 1 5\r\n"),
         {"Pörssi äÄÖ|||||12|1|5|-|-|-"}},
        {"cut to the line's width, blanks off the end", "a.kto",
         dos({QString(35, u'N'), "Lisä   ", "", "", QString(25, u'5'), "7   2 3"}),
         {QString(30, u'N') + "|Lisä|||" + QString(20, u'5') + "|7|2|3|-|-|-"}},
        {"LF only, blank lines and the end mark after the last card", "a.kto",
         QByteArray("Lf\n\n\n\n\n1\n\n\n\x1a"), {"Lf|||||1||0|-|-|-"}},
    };
    // The table is emptied on each round, so the expected list is the whole register and the row
    // view must show exactly as many rows.
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        tyhjenna();
        KoTiedosto::YhdistaDOSasiakaskortisto(kirjoita(QString::fromLatin1(t.tiedosto), t.tavut));
        EXPECT_EQ(kortit(), t.odotettu);
        EXPECT_EQ(nakyvatRivit(), t.odotettu.size());
    }
}

TEST_F(RegisterImports, TheDosCommandAsksForTheFileAndAddsNothingFromACardCutShort)
{
    kortisto("asiakas", {"Numero", "Nimi"}, {{"1", "Vanha"}});
    const QByteArray ennen = kortistonTavut();
    testhook::Scope scope;
    // A cancelled dialog is still recorded, so its title and filters can be checked without
    // importing anything.
    testhook::queueCommonDialogCancel();
    KoTiedosto::YhdistaDOSkortisto();
    const testhook::Shown dialogi = testhook::lastShown();
    EXPECT_EQ(dialogi.title, QStringLiteral("Yhdistä DOS-kortisto (Velmor 6 tai 12-tietoinen)"));
    EXPECT_EQ(dialogi.filter, QStringLiteral("asiakas 6-kortisto (*.kto)|*.kto|12-kortisto (*.kt2)|*.kt2||"));
    EXPECT_EQ(dialogi.defaultExt, QStringLiteral("kto"));

    // The first card has its six lines and the second stops after three. The message names record
    // 2, and the complete first card must not stay in the register either.
    testhook::queueFileName(kirjoita(QStringLiteral("kesken.kto"),
                                     dos({"Eka", "", "", "", "", "1", "Toka", "", "Katu"})));
    testhook::queueMsgBoxAnswer(vbOK);
    KoTiedosto::YhdistaDOSkortisto();
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("TUONTI KESKEYTYI"));
    EXPECT_TRUE(testhook::lastShown().text.startsWith(QStringLiteral("Tietue 2: tiedosto loppuu kesken kortin")))
        << testhook::lastShown().text.toStdString();
    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("eikä kortistoon tuotu mitään")));
    EXPECT_EQ(kortistonTavut(), ennen);
    // The flag that marks a running import has to be lowered on the failure path too, or the
    // program would go on as if the import were still under way.
    EXPECT_FALSE(VareZevYhteinen::gCsvTuontiKaynnissa);
}

TEST_F(RegisterImports, CustomerCardsWrittenReadBackUnchangedAndWhatDidNotFitIsNamed)
{
    // The first card fits its places and has letters outside ASCII, the second has Nulls, the
    // third a name of 33 characters, and the fourth a line break in its name and a discount of
    // three digits. The last two cannot be written whole.
    kortisto("asiakas", {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin", "Numero", "Maksuehto", "Alennus"},
             {{"Äijälä Oy", "Öljy", "Katu 1", "00100 HKI", "09 1", "12", "1", 5.0},
              {"Aalto", QVariant(), QVariant(), QVariant(), QVariant(), "1001", "A", 15.0},
              {QString(33, u'P'), "", "", "", "", "2", "", 0.0},
              {"Rivi\r\nvaihto", "", "", "", "", "3", "", 100.0}});
    const QStringList ennen = kortit();
    const QString ulos = company + QStringLiteral("ulos.kto");
    testhook::Scope scope;
    testhook::queueFileName(ulos);
    testhook::queueMsgBoxAnswer(vbOK);
    KoTiedosto::TallennaDOSkortistoksi(QStringLiteral("rivitila"));
    const QList<testhook::Shown> &nakyi = testhook::shown();
    ASSERT_EQ(nakyi.size(), 2);
    EXPECT_EQ(nakyi.at(0).title, QStringLiteral("Tallenna DOS-kortistoksi (Velmor 6-tietoinen)"));
    EXPECT_EQ(nakyi.at(0).filter, QStringLiteral("DOS-asiakaskortisto (*.kto)|*.kto||"));
    // The message names each card by its place in the register and its Nimi, followed by the
    // fields that did not fit. A line break that had to be replaced counts as such a field, so
    // card 4 lists Nimi although the name is short.
    EXPECT_TRUE(nakyi.at(1).text.endsWith(QStringLiteral("Kortti 3 (") + QString(33, u'P') + QStringLiteral("): Nimi\n"
                                                                                                              "Kortti 4 (Rivi\r\nvaihto): Nimi, Alennus")))
        << nakyi.at(1).text.toStdString();

    const QByteArray tavut = text::readBytes(ulos);
    const QList<QByteArray> rivit = tavut.split('\n');
    // Four cards of six lines, each line ended by CR LF, give 24 pieces and one empty piece after
    // the last LF. A piece still carries its CR, which is why the expected bytes end in one.
    ASSERT_EQ(rivit.size(), 4 * 6 + 1);
    // The name is 9 characters long and is filled with 21 blanks to the line's width of 30.
    EXPECT_EQ(rivit.at(0), QByteArray("\x8e\x69\x6a\x84l\x84 Oy") + QByteArray(21, ' ') + '\r');
    // The number takes four places, the term one and the discount two, so 12, 1 and 5 are written
    // with blanks between them. Joined without filling they would run together as digits of one
    // number.
    EXPECT_EQ(rivit.at(5), QByteArray("12  1 5\r"));  // read back as 12, 1, 5: not as customer 1215
    EXPECT_EQ(rivit.at(11), QByteArray("1001A15\r"));
    // CR and LF each become a blank, which gives 12 characters and 18 blanks of filling. Left as
    // they were, they would split the name over two lines and shift the rest of the card.
    EXPECT_EQ(rivit.at(18), QByteArray("Rivi  vaihto") + QByteArray(18, ' ') + '\r');

    tyhjenna();
    KoTiedosto::YhdistaDOSasiakaskortisto(ulos);
    const QStringList jalkeen = kortit();
    ASSERT_EQ(jalkeen.size(), 4);
    EXPECT_EQ(jalkeen.at(0), ennen.at(0));
    // Not compared with the card before writing: its Nulls were written as blank lines and come
    // back as empty texts.
    EXPECT_EQ(jalkeen.at(1), QStringLiteral("Aalto|||||1001|A|15|-|-|-"));
    EXPECT_EQ(jalkeen.at(2), QString(30, u'P') + QStringLiteral("|||||2||0|-|-|-"));
    // The discount 100 has two places in the line, so 10 is what is read back. This is the loss
    // that the message announced for Alennus.
    EXPECT_EQ(jalkeen.at(3), QStringLiteral("Rivi  vaihto|||||3||10|-|-|-"));
}

TEST_F(RegisterImports, DosProductCardsFollowTheMapAndItsBlanks)
{
    kortisto("tuote");
    // Line two packs three values by position: characters 1-3 are the unit kpl, 4-5 the code 1,
    // and 6-9 the account 3000. The second card leaves this line blank to show what each field
    // gets from nothing.
    const QString tiedosto = kirjoita(QStringLiteral("tuote.kto"), dos({"P1", "kpl 13000", "Ruuvi", "12", "34,50", "9,90",
                                                                         "P2", "", "Mutteri", "", "", "1,5"}));
    const QStringList kentat = {"Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "Ostohinta", "Myyntihinta",
                                "ALVkoodi", "Myyty kpl", "Myyty mk", "Tiliöintikoodi"};
    testhook::Scope scope;
    testhook::queueModal<frmTkKentatDOSista>([](frmTkKentatDOSista &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("DOS-tuotekortiston siirto Windowsille"));
        // One row for each of the register's 25 product columns, in table order, so index 5 is
        // Ostohinta, 9 ALVkoodi, 12 Myyty mk and 24 Tiliöintikoodi.
        EXPECT_EQ(d.lblWinKentta.count(), 25);
        // The label shows the column name with its currency part replaced, so the text on screen
        // is not the name of the column. The second check makes sure that the replacement did
        // change something.
        EXPECT_EQ(d.lblWinKentta[12]->text(), VareZevYht2::fe_RahayksikkoNimeen(QStringLiteral("Myyty mk")));
        EXPECT_NE(d.lblWinKentta[12]->text(), QStringLiteral("Myyty mk"));
        EXPECT_EQ(d.txtDOSkentta[0]->text(), QStringLiteral("1"));
        // Tuoteryhmä has no line in the starting map. A row left empty is skipped by the import,
        // and the field stays Null in both cards.
        EXPECT_EQ(d.txtDOSkentta[1]->text(), QString());
        EXPECT_EQ((QStringList{d.txtDOSkentta[9]->text(), d.txtAlkaen[9]->text(), d.txtMerkkia[9]->text()}),
                  (QStringList{"2", "4", "2"}));
        EXPECT_EQ((QStringList{d.txtDOSkentta[24]->text(), d.txtAlkaen[24]->text(), d.txtMerkkia[24]->text()}),
                  (QStringList{"2", "6", "4"}));
        // The fourteenth row begins the second column at the height of the first.
        EXPECT_EQ(d.lblWinKentta[13]->y(), d.lblWinKentta[0]->y());
        EXPECT_GT(d.lblWinKentta[13]->x(), d.txtMerkkia[0]->x());
        // Ostohinta from characters 10-12 of line 2, blank in both cards.
        d.txtDOSkentta[5]->setText(QStringLiteral("2"));
        d.txtAlkaen[5]->setText(QStringLiteral("10"));
        d.txtMerkkia[5]->setText(QStringLiteral("3"));
        d.cmdOK->click();
    });
    KoTiedosto::YhdistaDOStuotekortisto(tiedosto);
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    // A mapped field that is blank in the file gives 0 in the price and quantity columns and an
    // empty text in Tiliöintikoodi, but ALVkoodi stays Null. Decimal commas are read as such:
    // 34,50 becomes 34.5.
    EXPECT_EQ(kortit(kentat), (QStringList{"P1|-|Ruuvi|kpl|0|9.9|1|12|34.5|3000", "P2|-|Mutteri||0|1.5|-|0|0|"}));
    EXPECT_EQ(nakyvatRivit(), 2);

    // "&Peruuta" adds nothing.
    testhook::queueModal<frmTkKentatDOSista>([](frmTkKentatDOSista &d) { d.cmdPeruuta->click(); });
    KoTiedosto::YhdistaDOStuotekortisto(tiedosto);
    // The flag must change with the answer: it was false after OK and is true now, and the
    // register still has its two cards.
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(kortit(kentat).size(), 2);
}

// The product register's search result written as DOS product cards reads back through the
// import's starting map; a value wider than its place is cut and named.
TEST_F(RegisterImports, TheProductSearchResultWrittenReadsBackThroughTheStartingMap)
{
    kortisto("tuote", {"Tuotenumero", "Nimike", "Yksikkö", "ALVkoodi", "Tiliöintikoodi", "Myyty kpl", "Myyty mk", "Myyntihinta"},
             {{"100", "Asennus", "h", 24.0, "3000", 5.0, 290.0, 58.0},
              {"200", "Ruuvit", "pkt", 14.0, "3010", 120.0, 1188.0, 9.9},
              {"300", "Opas", "kpl", 25.5, "30100", 1.0, 32.0, 32.0}});
    const QStringList kentat = {"Tuotenumero", "Nimike", "Yksikkö", "ALVkoodi", "Tiliöintikoodi", "Myyty kpl",
                                "Myyty mk", "Myyntihinta"};
    // The search takes its rows from the active recordset and its kind from gHakukohde, so both
    // are set before the result is shown. The pattern * on Tuotenumero then brings in the three
    // products.
    KoRajaus::gAktiivinenRs = KoAstuote::gKortistonTietueet;
    LsLaskunSyotto::gHakukohde = QStringLiteral("tuote");
    KoRajaus::naytaKortistonHakutulos(KoRajaus::Ehto{{KoRajaus::Termi{
        QStringLiteral("Tuotenumero"), KoRajaus::Vertailu::Like, QStringLiteral("*"), false}}});
    frmKoHakutulos *w = frmKoHakutulos::ladattu();
    // The window pointer is used right after this, so an ASSERT stops the test here if the search
    // opened no window.
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->mnuTallennaDOSmuotoon->isVisible());
    const QString ulos = company + QStringLiteral("tuotteet.kto");
    testhook::Scope scope;
    testhook::queueFileName(ulos);
    testhook::queueMsgBoxAnswer(vbOK);
    w->mnuTallennaDOSmuotoon->trigger();
    // The menu command is deferred to the event queue. Without this call nothing would have been
    // written when the file is read below.
    QCoreApplication::sendPostedEvents();
    // The first line of the message is dropped and the rest compared. Card 3 has the code 25.5,
    // which does not fit two places, and the account 30100, which does not fit four, so both
    // fields are named.
    EXPECT_EQ(testhook::lastShown().text.section(u'\n', 1), QStringLiteral("Kortti 3 (300): ALVkoodi, Tiliöintikoodi"));
    // The unit is filled to three characters, then come 24 and 3000 with nothing between them, at
    // the places from which the starting map reads.
    EXPECT_EQ(text::readBytes(ulos).split('\n').at(1), QByteArray("h  243000\r"));

    tyhjenna();
    // OK is clicked with the map untouched, so the file must suit the starting values. Products
    // 100 and 200 return unchanged, while product 300 comes back with the cut values 25 and 3010.
    testhook::queueModal<frmTkKentatDOSista>([](frmTkKentatDOSista &d) { d.cmdOK->click(); });
    KoTiedosto::YhdistaDOStuotekortisto(ulos);
    EXPECT_EQ(kortit(kentat), (QStringList{"100|Asennus|h|24|3000|5|290|58", "200|Ruuvit|pkt|14|3010|120|1188|9.9",
                                           "300|Opas|kpl|25|3010|1|32|32"}));
}

// The demo's product file, laid out for the starting map.
TEST_F(RegisterImports, TheDemoProductFileReadsThroughTheStartingMap)
{
    kortisto("tuote");
    ASSERT_TRUE(luoyritys::luoEsittelykortistot(company));
    testhook::Scope scope;
    testhook::queueModal<frmTkKentatDOSista>([](frmTkKentatDOSista &d) { d.cmdOK->click(); });
    KoTiedosto::YhdistaDOStuotekortisto(company + QStringLiteral("tuote.kt2"));
    // The starting map has no place for Ostohinta, so it stays Null. The comma in Kaapeli MMJ
    // 5x2,5 must survive, because Nimike is a text field and not a number.
    EXPECT_EQ(kortit({"Tuotenumero", "Nimike", "Yksikkö", "ALVkoodi", "Tiliöintikoodi", "Myyty kpl", "Myyty mk",
                      "Myyntihinta", "Ostohinta"}),
              (QStringList{"D100|Ruuvipakkaus 4x40|pkt|24|3000|120|1080|9|-", "D200|Kaapeli MMJ 5x2,5|m|24|3010|45|112.5|2.5|-"}));
}

// ---- another register database

TEST_F(RegisterImports, TheSameFieldsMergeByNamesAndShowInTheRowViewAtOnce)
{
    kortisto("asiakas", {"Numero", "Nimi"}, {{"1001", "Oma"}});
    // The source has a table with the register's own columns, a system table and another ordinary
    // one. The insert names four columns, so the remaining ones are Null in the source.
    const QString lahde = toinenKortisto(
        QStringLiteral("toinen.wak"),
        {QStringLiteral("CREATE TABLE MSysObjects (Id LONG)"),
         QStringLiteral("CREATE TABLE Asiakkaat ") + KoAstuote::asiakkaidenSarakkeet(),
         QStringLiteral("CREATE TABLE Muut (Nimi TEXT (50))")},
        QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Alennus, Muistio1) VALUES (?, ?, ?, ?)"),
        {{"1001", "Toinen Oy", 5.0, "Pitkä\r\nmuistio"}, {"1002", "Kolmas", QVariant(), QVariant()}});
    testhook::Scope scope;
    testhook::queueFileName(lahde);
    testhook::queueModal<frmYhdistaTaulu>([](frmYhdistaTaulu &d) {
        QStringList taulut;
        for (int i = 0; i < d.lstTaulut->count(); ++i)
            taulut << d.lstTaulut->item(i)->text();
        // MSysObjects is left out of the choices, and the table named like the open register's own
        // is selected from the start.
        EXPECT_EQ(taulut, (QStringList{"Asiakkaat", "Muut"}));
        EXPECT_EQ(d.lstTaulut->currentItem()->text(), QStringLiteral("Asiakkaat"));
        d.cmdOK->click();
    });
    KoTiedosto::YhdistaKortisto();
    EXPECT_EQ(testhook::shown().at(0).title, QStringLiteral("Yhdistä kortisto"));
    EXPECT_EQ(testhook::shown().at(0).filter, QStringLiteral("asiakaskortisto (*.wak)|*.wak||"));
    // Merging adds cards and does not match them: the source's 1001 becomes a second card with
    // that number and Oma stays as it was. Nulls stay Null, and the line break inside the memo is
    // kept.
    EXPECT_EQ(kortit({"Numero", "Nimi", "Alennus", "Muistio1"}),
              (QStringList{"1001|Oma|-|-", "1001|Toinen Oy|5|Pitkä\r\nmuistio", "1002|Kolmas|-|-"}));
    EXPECT_EQ(nakyvatRivit(), 3);

    // The chooser cancelled after a merge adds nothing.
    testhook::queueFileName(lahde);
    testhook::queueModal<frmYhdistaTaulu>([](frmYhdistaTaulu &d) { d.cmdPeruuta->click(); });
    KoTiedosto::YhdistaKortisto();
    EXPECT_EQ(nakyvatRivit(), 3);
}

TEST_F(RegisterImports, AColumnTheRegisterLacksStopsTheMergeByNamesButNotByPosition)
{
    kortisto("asiakas", {"Nimi"}, {{"Oma"}});
    const QByteArray ennen = kortistonTavut();
    // Nimi is a column of the register, but Lisanimi is spelled without the ä and Katu has no
    // counterpart. By name the merge has to stop; by position the three fall on Nimi, Lisänimi and
    // Osoite.
    const QString lahde = toinenKortisto(
        QStringLiteral("muu.wak"), {QStringLiteral("CREATE TABLE Vanhat (Nimi TEXT (50), Lisanimi TEXT (50), Katu TEXT (50))")},
        QStringLiteral("INSERT INTO Vanhat VALUES (?, ?, ?)"), {{"Eka", "Lisä", "Tie 1"}, {"Toka", "  ", QVariant()}});
    testhook::Scope scope;
    testhook::queueFileName(lahde);
    valitseTaulu(QStringLiteral("Vanhat"));
    testhook::queueMsgBoxAnswer(vbOK);
    KoTiedosto::YhdistaKortisto();
    // The refusal points the user to the merge by position, which the test then carries out with
    // the same file.
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Kenttien nimet eivät täsmää. Kokeile yhdistämistä toiminnolla "
                                                         "Tiedosto|Yhdistä kortisto sarajärjestyksessä"));
    EXPECT_EQ(kortistonTavut(), ennen);

    testhook::queueFileName(lahde);
    valitseTaulu(QStringLiteral("Vanhat"));
    KoTiedosto::YhdistaKortistoNavigoiden();
    // The last thing shown is the table chooser, so the file dialog with this title is the one
    // before it.
    EXPECT_EQ(testhook::shown().at(testhook::shown().size() - 2).title, QStringLiteral("Yhdistä kortisto sarajärjestyksessä"));
    // In the second source row a text of blanks and a Null end the same way: the target field is
    // left Null and not filled with spaces.
    EXPECT_EQ(kortit({"Nimi", "Lisänimi", "Osoite"}), (QStringList{"Oma|-|-", "Eka|Lisä|Tie 1", "Toka|-|-"}));
    EXPECT_EQ(nakyvatRivit(), 3);
}

TEST_F(RegisterImports, TenSourceFieldsByPositionFillTheFirstTen)
{
    kortisto("asiakas");
    QStringList sarakkeet;
    QVariantList arvot;
    // The ten source columns are all text fields with names unknown to the register, so position
    // alone can bring them to the right place.
    for (int i = 1; i <= 10; ++i) {
        sarakkeet << QStringLiteral("S%1 TEXT (50)").arg(i);
        arvot << QStringLiteral("a%1").arg(i);
    }
    // Alennus, [Ostanut kpl] and [Ostanut mk] are number fields.
    arvot[7] = QStringLiteral("8");
    arvot[8] = QStringLiteral("9");
    // The text 10,5 goes into a number field and comes out as 10.5, so the decimal comma is
    // understood in the conversion.
    arvot[9] = QStringLiteral("10,5");
    arvot[2] = QStringLiteral(" ");  // Osoite: blank, keeps its default
    const QString lahde = toinenKortisto(QStringLiteral("kymmenen.wak"),
                                         {QStringLiteral("CREATE TABLE T (") + sarakkeet.join(u',') + u')'},
                                         QStringLiteral("INSERT INTO T VALUES (?,?,?,?,?,?,?,?,?,?)"), {arvot});
    testhook::Scope scope;
    testhook::queueFileName(lahde);
    valitseTaulu(QStringLiteral("T"));
    KoTiedosto::YhdistaKortistoNavigoiden();
    // Laskutusosoite is the register's eleventh column and eLaskuVaiSuoramaksu its last. Both stay
    // Null, since the source ran out after ten.
    EXPECT_EQ(kortit({"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin", "Numero", "Maksuehto", "Alennus",
                      "Ostanut kpl", "Ostanut mk", "Laskutusosoite", "eLaskuVaiSuoramaksu"}),
              QStringList{"a1|a2|-|a4|a5|a6|a7|8|9|10.5|-|-"});
}

TEST_F(RegisterImports, AForeignOrUnusableSourceGivesAMessageAndAddsNothing)
{
    kortisto("asiakas", {"Nimi"}, {{"Oma"}});
    const QByteArray ennen = kortistonTavut();
    // Only system tables.
    const QString jarjestelma = toinenKortisto(QStringLiteral("tyhja.wak"), {QStringLiteral("CREATE TABLE MSysACEs (Id LONG)")});
    // An old Jet file.
    QByteArray jet(2048, '\0');
    // The mark replaces 15 of the zero bytes from offset 4 on, so the size stays 2048. The import
    // has to recognise the old format by this and say that the register cannot be read.
    jet.replace(4, 15, "Standard Jet DB");
    const QString vanha = kirjoita(QStringLiteral("vanha.wak"), jet);
    // A table whose name cannot stand in a statement.
    const QString sulku = company + QStringLiteral("sulku.wak");
    {
        // The table is built from a TableDef object, because a name with a closing bracket could
        // not be written in a CREATE TABLE statement.
        auto db = Database::create(sulku);
        platform::dao::TableDef t(QStringLiteral("A]B"));
        t.Fields.Append(platform::dao::Field(QStringLiteral("Nimi"), platform::dao::dbText, 50));
        db.TableDefs.Append(t);
    }
    // A text in a number field.
    const QString teksti = toinenKortisto(QStringLiteral("teksti.wak"), {QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (50), Alennus TEXT (50))")},
                                          QStringLiteral("INSERT INTO Asiakkaat VALUES (?, ?)"),
                                          {{"Hyvä", "5"}, {"Huono", "viisi"}});
    const struct {
        const char *nimi;
        QString tiedosto;
        const char *taulu;  // chosen in the chooser; nullptr: the chooser does not show
        QString viesti;
    } tapaukset[] = {
        {"only system tables", jarjestelma, nullptr, QStringLiteral("En voi avata. Tietokannassa ei tauluja.")},
        {"old Jet file", vanha, nullptr, QStringLiteral("Kortistoa ") + vanha + QStringLiteral(" ei voi lukea: Tiedostoa '")},
        {"bracket in a table name", sulku, "A]B", QStringLiteral("Kortistoa ") + sulku + QStringLiteral(" ei voi lukea: 'A]B' ei ole kelvollinen nimi.")},
        {"text in a number field", teksti, "Asiakkaat", QStringLiteral("Tietue 2, kenttä Alennus: Tietotyypin muunnosvirhe kentässä 'Alennus'.")},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        testhook::Scope scope;
        testhook::queueFileName(t.tiedosto);
        // The chooser is queued just for the cases that get that far. The bracketed name is still
        // offered and is refused after it has been chosen.
        if (t.taulu)
            valitseTaulu(QString::fromUtf8(t.taulu));
        testhook::queueMsgBoxAnswer(vbOK);
        KoTiedosto::YhdistaKortisto();
        // The message is matched by its beginning, since what follows the expected part is not
        // fixed here. The texts are looked up among the message boxes, so a dialog shown later
        // would not disturb the check.
        EXPECT_TRUE(viimeisinViesti().startsWith(t.viesti)) << viimeisinViesti().toStdString();
        EXPECT_EQ(kortistonTavut(), ennen);
        EXPECT_EQ(nakyvatRivit(), 1);
    }
}

TEST_F(RegisterImports, AFileWhosePathHoldsAnApostropheMerges)
{
    kortisto("asiakas");
    // Apostrophes stand both in the path and in the card's name. A path or value pasted into a
    // quoted text in a statement would end at the first of them.
    const QString lahde = toinenKortisto(QStringLiteral("o'brien's.wak"), {QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (50))")},
                                         QStringLiteral("INSERT INTO Asiakkaat VALUES (?)"), {{"O'Brien"}});
    testhook::Scope scope;
    testhook::queueFileName(lahde);
    valitseTaulu(QStringLiteral("Asiakkaat"));
    KoTiedosto::YhdistaKortisto();
    EXPECT_EQ(kortit({"Nimi"}), QStringList{"O'Brien"});
}

// ---- Pellaro register files

TEST_F(RegisterImports, APellaroRecordIsItsHeaderAndItsFieldsByTheirWidths)
{
    pellaro(QStringLiteral("aska$oma.rek"), QStringLiteral("aska$rek.rek"), {{"NIMI", 30}, {"PAIKKA", 20}, {"PUH", 10}},
            {{"Eka", "Tampere", "0123456789"}, {"Toka", "Oulu", "9"}});
    const KoTiedosto::PellaroMaarittely m = KoTiedosto::luePellaroMaarittely(company + QStringLiteral("aska$oma.rek"));
    EXPECT_EQ(m.nimet, (QStringList{"NIMI", "PAIKKA", "PUH"}));
    // The widths 30, 20 and 10 make 60, and the record's own header adds 4. Two such records and
    // the 5 bytes at the start of the file make the 133 bytes checked below.
    EXPECT_EQ(m.tietueenPituus(), 64);
    // The data file's name follows from the definition's, with oma after the dollar sign changed
    // to rek.
    EXPECT_EQ(KoTiedosto::pellaronTietotiedostonNimi(QStringLiteral("/a/b/aska$oma.rek")), QStringLiteral("aska$rek.rek"));
    const QString tiedot = KoTiedosto::pellaronTietotiedosto(company + QStringLiteral("aska$oma.rek"));
    EXPECT_EQ(text::readBytes(tiedot).size(), 5 + 2 * 64);
    const QList<QStringList> tietueet = KoTiedosto::luePellaroTietueet(tiedot, m);
    ASSERT_EQ(tietueet.size(), 2);
    // Field 3 occupies characters 51 to 60 after the 4-byte record header.
    EXPECT_EQ(text::readBytes(tiedot).mid(5 + 4 + 50, 10), QByteArray("0123456789"));
    EXPECT_EQ(tietueet.at(0).at(2), QStringLiteral("0123456789"));
    // The reader returns each field at its full width with the blanks still on. Taking them off is
    // left to the import, as the next test shows.
    EXPECT_EQ(tietueet.at(1), (QStringList{QStringLiteral("Toka").leftJustified(30), QStringLiteral("Oulu").leftJustified(20),
                                           QStringLiteral("9").leftJustified(10)}));
}

TEST_F(RegisterImports, PellaroFieldsPairedInTheDialogFillTheCustomerRegister)
{
    kortisto("asiakas", {"Nimi"}, {{"Oma"}});
    // A product register's file name in the customer register, its data file in upper case.
    pellaro(QStringLiteral("tute$oma.rek"), QStringLiteral("TUTE$REK.REK"),
            {{"NIMI", 30}, {"KATU", 20}, {"ALE", 6}, {"MUUTA", 10}},
            {{"Pörssi Ky", "Mäkitie 2", "12,5", "x"}, {"Ääni Oy", "Tie", "", "y"}});
    testhook::Scope scope;
    testhook::queueCommonDialog([&](CommonDialog &d) {
        EXPECT_EQ(d.FileName, QStringLiteral("aska$oma.rek"));
        EXPECT_EQ(d.DialogTitle, QStringLiteral("Yhdistä Pellaro-asiakaskortisto"));
        EXPECT_EQ(d.Filter, QStringLiteral("Pellaro-kortistot (*.rek)|*.rek||"));
        // The dialog proposes the customer file name, and the user picks another. The data file is
        // written in capitals, so on a file system that tells case apart it is found only if the
        // search ignores case.
        d.FileName = company + QStringLiteral("tute$oma.rek");
        return true;
    });
    testhook::queueModal<frmYhdistaPellaroKortisto>([](frmYhdistaPellaroKortisto &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Yhdistä Pellaro-asiakaskortisto"));
        EXPECT_EQ(d.lblWinKentta[7]->text(), QStringLiteral("Alennus"));
        // Each list starts with an empty choice that means no source, followed by the four Pellaro
        // fields. The indexes used below therefore count the fields from one: 1 is NIMI, 3 is ALE
        // and 4 is MUUTA.
        EXPECT_EQ(d.lstPellaroKentat[0]->count(), 5);
        EXPECT_EQ(d.lstPellaroKentat[0]->currentText(), QString());
        EXPECT_EQ(d.lstPellaroKentat[0]->itemText(4), QStringLiteral("MUUTA"));
        EXPECT_FALSE(d.lblWinOtsake2->isHidden());
        // The fourteenth register field begins a second column at the height of the first, which
        // is why a second heading is shown.
        EXPECT_EQ(d.lblWinKentta[13]->y(), d.lblWinKentta[0]->y());
        d.lstPellaroKentat[0]->setCurrentIndex(1);  // Nimi <- NIMI
        d.lstPellaroKentat[2]->setCurrentIndex(2);  // Osoite <- KATU
        d.lstPellaroKentat[7]->setCurrentIndex(3);  // Alennus <- ALE
        d.cmdOK->click();
    });
    KoTiedosto::YhdistaPellaroKortisto();
    // Alennus was paired, so its blank value gives 0 on the last card, and 12,5 becomes 12.5.
    // Paikka was not paired and stays Null. The padding has gone from the texts.
    EXPECT_EQ(kortit({"Nimi", "Osoite", "Alennus", "Paikka"}),
              (QStringList{"Oma|-|-|-", "Pörssi Ky|Mäkitie 2|12.5|-", "Ääni Oy|Tie|0|-"}));
    EXPECT_EQ(nakyvatRivit(), 3);
}

TEST_F(RegisterImports, ABadPellaroDefinitionOrDataFileIsRefusedWithNothingAdded)
{
    kortisto("asiakas", {"Nimi"}, {{"Oma"}});
    const QByteArray ennen = kortistonTavut();
    const QList<QPair<QString, int>> kentat = {{"NIMI", 30}, {"PAIKKA", 20}};
    pellaro(QStringLiteral("hyva$oma.rek"), QStringLiteral("hyva$rek.rek"), kentat, {{"A", "B"}});
    // A definition whose width lines stop short, one of a width that is no number, one without a data file.
    QStringList lyhyt(21, QString());
    // 21 blank lines, the count, a blank, three names, a blank and two widths make 29 lines where
    // three fields need 30.
    lyhyt << QStringLiteral("3") << QString() << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C")
          << QString() << QStringLiteral("10") << QStringLiteral("10");
    kirjoita(QStringLiteral("lyhy$oma.rek"), dos(lyhyt));
    // A data file is given here as well, so that the refusal has to come from the definition and
    // not from the search for its data.
    kirjoita(QStringLiteral("lyhy$rek.rek"), QByteArray(5, '\0'));
    QStringList kirjain = lyhyt;
    // The thirtieth line completes the definition, but 1x is no whole number, so it is the width
    // of field 3 that must be named.
    kirjain << QStringLiteral("1x");
    kirjoita(QStringLiteral("kirj$oma.rek"), dos(kirjain));
    kirjoita(QStringLiteral("kirj$rek.rek"), QByteArray(5, '\0'));
    kirjoita(QStringLiteral("ilma$oma.rek"), text::readBytes(company + QStringLiteral("hyva$oma.rek")));
    // A data file cut inside its second record.
    kirjoita(QStringLiteral("katk$oma.rek"), text::readBytes(company + QStringLiteral("hyva$oma.rek")));
    // The good file has 5 bytes and one record of 4 + 30 + 20 = 54, in all 59. Seven bytes more
    // make 66, which is not a whole number of records after the first five.
    kirjoita(QStringLiteral("katk$rek.rek"), text::readBytes(company + QStringLiteral("hyva$rek.rek")) + "HDR!abc");
    const struct {
        const char *tiedosto;
        bool dialogi;
        QString viesti;
    } tapaukset[] = {
        {"lyhy$oma.rek", false, "on vajaa: 3 kentän nimet ja leveydet vaativat 30 riviä, tiedostossa on 29."},
        {"kirj$oma.rek", false, "ei ole kelvollinen: kentän 3 leveys rivillä 30 ei ole positiivinen kokonaisluku."},
        {"ilma$oma.rek", false, "Pellaron tietotiedostoa ilma$rek.rek ei löydy kansiosta"},
        {"katk$oma.rek", true, "on vaurioitunut: sen koko 66 tavua ei ole 5 tavun otsake ja kokonaisia 54 tavun tietueita."},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.tiedosto);
        testhook::Scope scope;
        testhook::queueFileName(company + QString::fromUtf8(t.tiedosto));
        // A definition that cannot be used, or that has no data file, stops the import before the
        // pairing dialog. The damaged data file is noticed after it, so the dialog is answered in
        // that case alone.
        if (t.dialogi)
            testhook::queueModal<frmYhdistaPellaroKortisto>([](frmYhdistaPellaroKortisto &d) {
                d.lstPellaroKentat[0]->setCurrentIndex(1);
                d.cmdOK->click();
            });
        testhook::queueMsgBoxAnswer(vbOK);
        KoTiedosto::YhdistaPellaroKortisto();
        EXPECT_EQ(testhook::lastShown().title, QStringLiteral("TUONTI KESKEYTYI"));
        EXPECT_TRUE(testhook::lastShown().text.contains(t.viesti)) << testhook::lastShown().text.toStdString();
        EXPECT_EQ(kortistonTavut(), ennen);
    }
}

// ---- every import whole or nothing

TEST_F(RegisterImports, AFailureAtTheLastRecordOfEachImportChangesNothing)
{
    kortisto("asiakas", {"Nimi"}, {{"Oma"}});
    // Twelve lines make two cards of six, and the same file serves both DOS imports. Each source
    // in this test has at least two records, so earlier rows have gone in when the last one fails.
    const QString dosTiedosto = kirjoita(QStringLiteral("k.kto"), dos({"A", "", "", "", "", "1", "B", "", "", "", "", "2"}));
    const QString lahde = toinenKortisto(QStringLiteral("l.wak"), {QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (50))")},
                                         QStringLiteral("INSERT INTO Asiakkaat VALUES (?)"), {{"C"}, {"D"}, {"E"}});
    pellaro(QStringLiteral("p$oma.rek"), QStringLiteral("p$rek.rek"), {{"NIMI", 10}}, {{"F"}, {"G"}});
    const QByteArray ennen = kortistonTavut();
    // Each import: its file and dialogs answered, then the command.
    const struct {
        const char *nimi;
        int viimeinen;
        // The answers are prepared in a function of their own, because they must be queued inside
        // the round's Scope and just before the command that uses them.
        std::function<void()> valmistele;
        std::function<void()> tuo;
    } tuonnit[] = {
        {"DOS customers", 2, [] {}, [&] { KoTiedosto::YhdistaDOSasiakaskortisto(dosTiedosto); }},
        {"DOS products", 2,
         [] { testhook::queueModal<frmTkKentatDOSista>([](frmTkKentatDOSista &d) { d.cmdOK->click(); }); },
         [&] { KoTiedosto::YhdistaDOStuotekortisto(dosTiedosto); }},
        {"merge by names", 3,
         [&] {
             testhook::queueFileName(lahde);
             valitseTaulu(QStringLiteral("Asiakkaat"));
         },
         [] { KoTiedosto::YhdistaKortisto(); }},
        {"merge by position", 3,
         [&] {
             testhook::queueFileName(lahde);
             valitseTaulu(QStringLiteral("Asiakkaat"));
         },
         [] { KoTiedosto::YhdistaKortistoNavigoiden(); }},
        {"Pellaro", 2,
         [&] {
             testhook::queueFileName(company + QStringLiteral("p$oma.rek"));
             testhook::queueModal<frmYhdistaPellaroKortisto>([](frmYhdistaPellaroKortisto &d) {
                 d.lstPellaroKentat[0]->setCurrentIndex(1);
                 d.cmdOK->click();
             });
         },
         [] { KoTiedosto::YhdistaPellaroKortisto(); }},
    };
    for (const auto &t : tuonnit) {
        SCOPED_TRACE(t.nimi);
        testhook::Scope scope;
        int lisatty = 0;
        const int viimeinen = t.viimeinen;
        // The hook is called with the number of each record added and throws at the last one, the
        // point where the most work has to be undone. It refers to lisatty, which ends with the
        // round, so the next round replaces the hook and TearDown() clears it.
        KoTiedosto::gKortistotuontiTietueLisatty = [&lisatty, viimeinen](int tietue) {
            lisatty = tietue;
            if (tietue == viimeinen)
                throw platform::VbError(3035, QStringLiteral("Järjestelmän resurssit loppuivat."));
        };
        t.valmistele();
        expectReport();
        t.tuo();
        // Shows that the import did reach its last record. An import that stopped earlier for
        // another reason would also leave the file unchanged and pass the checks below.
        EXPECT_EQ(lisatty, viimeinen);
        EXPECT_EQ(kortistonTavut(), ennen);
        // The row view must not keep rows that were undone; it shows the one card that was there
        // at the start.
        EXPECT_EQ(nakyvatRivit(), 1);
    }
}

}  // namespace
