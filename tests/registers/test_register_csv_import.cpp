// A separated text file merged into a register: the splitter's cases through the merge, append and
// update by match, the whole merge or nothing, and the merge window driven as a user drives it.
#include "registers/registers_fixture.h"

#include "platform/dao/Database.h"
#include "foundation/settings_files.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"
#include "report_engine/csv_output.h"
#include "registers/register_rows.h"
#include "report_engine/csv_fields.h"
#include "registers/csv_import.h"
#include "registers/frmYhdistaCSV.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace VareZevYhteinen;
using platform::dao::Database;
namespace hook = platform::forms::testhook;

namespace {

// K: Id (counter), Nimi, Paikka (10), Numero, Summa, Muistio.
class CsvMerge : public RegistersFixture {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        // The tests use a database of their own, not a program register, so that a test can close
        // it and compare or reopen the file by its path.
        polku = company + QStringLiteral("k.mdb");
        db = Database::create(polku);
        db.Execute(QStringLiteral("CREATE TABLE [K] (Id COUNTER, Nimi TEXT(30), Paikka TEXT(10), Numero TEXT(20), "
                                  "Summa DOUBLE, Muistio MEMO)"));
    }

    void TearDown() override
    {
        // A hook left in this global would fire in the next test's merge.
        gCsvTietueTuotu = {};
        db.Close();
        RegistersFixture::TearDown();
    }

    void kortit(const QList<QVariantList> &rivit)
    {
        // Muistio is left out and Id is given by the counter, so the cards are numbered in the
        // order of the list.
        for (const QVariantList &r : rivit)
            db.Execute(QStringLiteral("INSERT INTO K (Nimi, Paikka, Numero, Summa) VALUES (?, ?, ?, ?)"), r);
    }

    // Nimi, Paikka <- 2 + 3, Numero <- 4, Summa <- 5, Muistio <- 6; Id <- 1 (a counter: skipped).
    CsvTuonti tuonti(const QByteArray &tavut, QChar erotin = u';', bool paivita = false)
    {
        // The bytes are written untouched, so each test decides the encoding and the line ends
        // itself.
        const QString tiedosto = company + QStringLiteral("tuo.csv");
        QFile f(tiedosto);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tavut);
        // Closed at once, so that the whole content is on disk before the merge opens the file by
        // name.
        f.close();
        CsvTuonti t;
        t.tiedosto = tiedosto;
        t.erotin = erotin;
        t.paivita = paivita;
        t.kohdistuskentta = QStringLiteral("Numero");
        // Columns of the file are counted from 1; this is the fourth, the one that also fills
        // Numero.
        t.csvKohdistus = 4;
        // One pair for each table column in order, with 0 for no second column. The pair 2, 3
        // joins its parts with a space and the field's length then cuts the result: "00100" and
        // "HELSINKI" become "00100 HELS" in the ten characters of Paikka.
        t.kentat = {{1, 0}, {1, 0}, {2, 3}, {4, 0}, {5, 0}, {6, 0}};
        return t;
    }

    // "Nimi|Paikka|Numero|Summa|Muistio" of every card in table order.
    QStringList rivit()
    {
        // A null and an empty text look alike in this form, and Id is not shown.
        QStringList r;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM K ORDER BY Id"), platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringList{rs.Fields["Nimi"].Value().toString(), rs.Fields["Paikka"].Value().toString(),
                             rs.Fields["Numero"].Value().toString(), rs.Fields["Summa"].Value().toString(),
                             rs.Fields["Muistio"].Value().toString()}
                     .join(u'|');
        return r;
    }

    QString polku;
    Database db;
};

TEST_F(CsvMerge, AppendedRecordsByTheSplittersRules)
{
    // The byte FE cannot occur in UTF-8, so the thorn case must be read as a one-byte code page.
    // The three cases with Ä store the same letter as C3 84 or C4 and must give the same card. The
    // empty line in the thorn case makes no card.
    const struct {
        const char *nimi;
        QByteArray tavut;
        QChar erotin;
        QStringList odotettu;
    } tapaukset[] = {
        {"semicolon, joined and cut", "A;00100;HELSINKI;7;1,5;m\r\n", u';', {"A|00100 HELS|7|1.5|m"}},
        {"tab", "A\t00100\tHKI\t7\t2\tm\r\n", u'\t', {"A|00100 HKI|7|2|m"}},
        {"comma in quotes", "\"A, Oy\",1,2,3,4,\"a,b\"\n", u',', {"A, Oy|1 2|3|4|a,b"}},
        {"quoted line break", "A;;;1;0;\"yksi\r\nkaksi\"\r\nB;;;2;0;\r\n", u';',
         {"A||1|0|yksi\r\nkaksi", "B||2|0|"}},
        {"thorn stays, LF only", "\xFEX;;;1;0;\n\nB;;;2;0;\n", u';', {"\u00FEX||1|0|", "B||2|0|"}},
        {"utf-8 with mark", "\xEF\xBB\xBF\xC3\x84\x62;;;1;0;\r\n", u';', {"\u00C4b||1|0|"}},
        {"utf-8 without mark", "\xC3\x84\x62;;;1;0;\r\n", u';', {"\u00C4b||1|0|"}},
        {"windows-1252", "\xC4\x62;;;1;0;\r\n", u';', {"\u00C4b||1|0|"}},
        {"own heading skipped", "\"Id\";\"Nimi\";\"Paikka\";\"Numero\";\"Summa\";\"Muistio\";\r\nA;;;1;0;\r\n", u';',
         {"A||1|0|"}},
    };
    for (const auto &t : tapaukset) {
        // The counter may run on from the case before; rivit orders by Id but does not print it.
        db.Execute(QStringLiteral("DELETE FROM K"));
        const CsvTuonninTulos tulos = tuoCsv(db, QStringLiteral("K"), tuonti(t.tavut, t.erotin));
        EXPECT_EQ(rivit(), t.odotettu) << t.nimi;
        // The count has to agree with the cards, so a skipped heading or empty line may not be
        // counted as added.
        EXPECT_EQ(tulos.lisatty, t.odotettu.size()) << t.nimi;
    }
}

TEST_F(CsvMerge, UpdateByMatchChangesOnlyNonBlankFieldsAndAppendsTheRest)
{
    kortit({{QStringLiteral("Vanha"), QStringLiteral("TAMPERE"), QStringLiteral("1"), 5.0},
            {QStringLiteral("O'Brien"), QStringLiteral("CORK"), QStringLiteral("O'B"), 1.0},
            {QStringLiteral("Tyhjä"), QStringLiteral("X"), QString(), 2.0}});
    const CsvTuonninTulos tulos = tuoCsv(db, QStringLiteral("K"),
                                         tuonti("Uusi;;;1;;\r\n"          // name only: place and sum kept
                                                "Irish;;;O'B;3;\r\n"      // an apostrophe key
                                                "Tyhjäton;;;;4;\r\n"      // an empty key matches no card
                                                "Kaksi;;;2;6;\r\n"        // a new key
                                                "Kaksi B;;;2;;\r\n",      // the same new key: its card
                                                u';', true));
    // Sum 5 stays on the first card and 3 replaces 1 on the second. "Kaksi B" brings no sum, so
    // its card keeps the 6 that the line before gave it.
    EXPECT_EQ(rivit(), (QStringList{"Uusi|TAMPERE|1|5|", "Irish|CORK|O'B|3|", "Tyhjä|X||2|", "Tyhjäton|||4|",
                                    "Kaksi B||2|6|"}));
    // The three updates are the cards 1 and O'B and the card 2, which this same merge had added a
    // moment earlier. The match therefore has to see cards added during the run.
    EXPECT_EQ(tulos.paivitetty, 3);
    EXPECT_EQ(tulos.lisatty, 2);
}

TEST_F(CsvMerge, ABadRecordOrAFailureLeavesTheRegisterByteForByte)
{
    kortit({{QStringLiteral("Vanha"), QStringLiteral("TAMPERE"), QStringLiteral("1"), 5.0}});
    // Closed before the bytes are read, so that the file is compared in its finished state and not
    // with writes still pending.
    db.Close();
    const QByteArray ennen = platform::text::readBytes(polku);
    QByteArray tuhat;
    for (int i = 1; i <= 1000; ++i)
        tuhat += "N" + QByteArray::number(i) + ";;;" + QByteArray::number(i) + ";1;\r\n";
    const struct {
        const char *nimi;
        QByteArray tavut;
        int rivi;
        bool koukku;  // the failure injected after the record of line 500
    } tapaukset[] = {
        {"too long", "A;;;1;;\r\nB;\"" + QByteArray(CsvLukija::kSuurinTietue + 10, 'x') + "\";\r\n", 2, false},
        {"unclosed quote", "A;;;1;;\r\nB;;;2;;\r\n\"C;;;3;;\r\nD;;;4;;\r\n", 3, false},
        {"failure at line 500", tuhat, 500, true},
    };
    for (const auto &t : tapaukset) {
        // Opened anew for each case, since the comparison at the end of the round needs the
        // database closed.
        db = Database::open(polku);
        if (t.koukku)
            gCsvTietueTuotu = [](int rivi) {
                // The hook throws a plain database error, and the merge must hand it on as a
                // CsvTuontivirhe that carries the line number.
                if (rivi == 500)
                    throw platform::VbError(3022, QStringLiteral("Kaksoisavain"));
            };
        try {
            tuoCsv(db, QStringLiteral("K"), tuonti(t.tavut));
            // Reached only when the merge did not throw.
            ADD_FAILURE() << t.nimi;
        } catch (const CsvTuontivirhe &e) {
            EXPECT_EQ(e.rivi, t.rivi) << t.nimi;
            EXPECT_TRUE(e.viesti().contains(QStringLiteral("rivillä %1").arg(t.rivi))) << e.viesti().toStdString();
        }
        gCsvTietueTuotu = {};
        db.Close();
        EXPECT_EQ(platform::text::readBytes(polku), ennen) << t.nimi;
    }
    // Leaves the database open, as the other tests do, for TearDown to close.
    db = Database::open(polku);
}

TEST_F(CsvMerge, KilledMidMergeLeavesTheRegisterAsBefore)
{
    kortit({{QStringLiteral("Vanha"), QStringLiteral("TAMPERE"), QStringLiteral("1"), 5.0}});
    QByteArray tuhat;
    for (int i = 1; i <= 1000; ++i)
        tuhat += "N" + QByteArray::number(i) + ";;;" + QByteArray::number(i) + ";1;\r\n";
    // The file is written before the fork, so the child has nothing to prepare.
    const CsvTuonti t = tuonti(tuhat);
    // Closed before the fork, so that parent and child do not share one open connection; the child
    // opens its own.
    db.Close();
    const pid_t lapsi = fork();
    ASSERT_GE(lapsi, 0);
    if (lapsi == 0) {
        Database oma = Database::open(polku);
        gCsvTietueTuotu = [](int rivi) {
            // SIGKILL cannot be caught, so no destructor or rollback runs in the child. What
            // protects the register has to be on disk already.
            if (rivi == 500)
                ::kill(::getpid(), SIGKILL);
        };
        // If the merge runs to its end, the child leaves with code 3 and never returns to the test
        // runner; the parent's signal check then fails.
        tuoCsv(oma, QStringLiteral("K"), t);
        ::_exit(3);
    }
    int tila = 0;
    // The parent waits until the child is gone before it opens the same file.
    ASSERT_EQ(::waitpid(lapsi, &tila, 0), lapsi);
    EXPECT_TRUE(WIFSIGNALED(tila) && WTERMSIG(tila) == SIGKILL);
    db = Database::open(polku);
    EXPECT_EQ(rivit(), QStringList{QStringLiteral("Vanha|TAMPERE|1|5|")});
}

TEST_F(CsvMerge, TheProgramsOwnCsvReadsBackUnchangedWithoutAHeadingCard)
{
    // The texts hold what a separated file must quote: quotation marks, the separator itself and a
    // line break. The second card also has two fields without a value.
    kortit({{QStringLiteral("Oy \"Ab\"; yksi"), QStringLiteral("00100 HKI"), QStringLiteral("1"), 2.5},
            {QStringLiteral("Rivi\r\nvaihto"), QVariant(), QStringLiteral("2"), QVariant()}});
    const QStringList ennen = rivit();
    auto rs = db.OpenRecordset(QStringLiteral("K"), platform::dao::dbOpenSnapshot);
    const QByteArray csv = platform::text::encode(csvTiedostonTeksti(rs), platform::text::Codec::Ansi);
    // The snapshot is closed before its table is emptied.
    rs.Close();
    db.Execute(QStringLiteral("DELETE FROM K"));
    CsvTuonti t = tuonti(csv);
    // The program's own file has one column for each table column, so nothing is joined and Paikka
    // comes from column 2 to 3 shifted by the Id in column 1.
    t.kentat = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};
    // Two records and not three: the heading line must not become a card.
    EXPECT_EQ(tuoCsv(db, QStringLiteral("K"), t).lisatty, 2);
    QStringList jalkeen = rivit();
    // The second card is written out and not taken from ennen, because its Summa, inserted without
    // a value, is 0 after the round trip.
    EXPECT_EQ(jalkeen, (QStringList{ennen[0], QStringLiteral("Rivi\r\nvaihto||2|0|")}));
}

// "Tyhjennä" empties the column boxes only after Yes; "Viimekertaiset numerot" brings back what
// "&Aloita" saved for the register kind, and a match field the register lacks leaves the preset one.
TEST_F(CsvMerge, TheWindowClearsAndLoadsTheMappingOfItsKind)
{
    // The settings file is chosen by this global, so it must be set before the window saves or
    // loads anything.
    KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
    const QString tiedosto = company + QStringLiteral("yksi.csv");
    platform::text::writeLines(tiedosto, {QStringLiteral("a;b;c")});
    hook::Scope scope;
    {
        // The first window is gone before the second one is made, so what the second shows can
        // come only from the settings file.
        frmYhdistaCSV w;
        // The 2 is the place of the preset match field counted from 0, here Numero. The column
        // boxes are numbered from 1 and start with field n taking column n.
        w.asetaKentat({QStringLiteral("Nimi"), QStringLiteral("Osoite"), QStringLiteral("Numero")}, 2);
        w.txtTiedosto->setText(tiedosto);
        w.cmdTestaa->click();
        // lblMalli shows the first record and lblMalli2 the second. The space joins the two parts
        // even when the second part is empty, and the file has no second record, so the next line
        // finds a lone space.
        EXPECT_EQ(w.lblMalli[2]->text(), QStringLiteral("b "));
        EXPECT_EQ(w.lblMalli2[2]->text(), QStringLiteral(" "));
        // The list of columns goes on past the three in the file, with nothing after the number.
        EXPECT_TRUE(w.lblEsim->text().startsWith(QStringLiteral(" 1:a\r\n 2:b\r\n 3:c\r\n 4:\r\n")));
        w.txtLiita2[2]->setText(QStringLiteral("3"));
        w.cboErotin->setCurrentText(QStringLiteral(","));
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        w.cmdAloita->click();
        // Tag is the window's go-ahead to its caller. One Yes is enough here, while the test
        // below, which updates by match, has to give two.
        EXPECT_EQ(w.Tag, QStringLiteral("aja"));
        hook::queueMsgBoxAnswer(platform::forms::vbNo);
        w.cmdTyhjenna->click();
        // After No the boxes must still hold their numbers.
        EXPECT_EQ(w.txtLiita[1]->text(), QStringLiteral("1"));
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        w.cmdTyhjenna->click();
        EXPECT_TRUE(w.txtLiita[1]->text().isEmpty() && w.txtLiita2[2]->text().isEmpty());
        // The separator and the match field are not column boxes, so clearing leaves them.
        EXPECT_EQ(w.cboErotin->currentText(), QStringLiteral(","));
        EXPECT_EQ(w.cboKohdistuskentta->currentText(), QStringLiteral("Numero"));
    }
    // Puts a field that is not in the list in place of the saved match field; the window opened
    // next must then keep Numero.
    VareZevYht2::se_IniKirjoita(frmYhdistaCSV::asetustiedosto(), {}, QStringLiteral("cboKohdistuskentta"),
                                QStringLiteral("Muu"));
    frmYhdistaCSV w;
    w.asetaKentat({QStringLiteral("Nimi"), QStringLiteral("Osoite"), QStringLiteral("Numero")}, 2);
    // Loads the saved numbers: the 3 typed into the first window comes back although that window
    // was cleared afterwards, because clearing does not write to the file.
    w.Command1->click();
    EXPECT_EQ(w.txtLiita2[2]->text(), QStringLiteral("3"));
    EXPECT_EQ(w.cboErotin->currentText(), QStringLiteral(","));
    EXPECT_EQ(w.cboKohdistuskentta->currentText(), QStringLiteral("Numero"));
    // Another register kind must lead to another settings file, so that the mappings do not
    // overwrite each other.
    KoAstuote::gKortistonLaji = QStringLiteral("tuote");
    EXPECT_TRUE(frmYhdistaCSV::asetustiedosto().endsWith(QStringLiteral("csvtuote.oma")));
}

// The customer register's merge window: "&Testaa" previews, "&Aloita" asks twice and merges by
// Numero; a card the merge adds keeps the number of the file (none given: none).
TEST_F(CsvMerge, TheWindowMergesTheCustomerFileByNumber)
{
    register_("asiakas", QStringLiteral("asiakas.wak"), {QStringLiteral("Numero"), QStringLiteral("Nimi")},
              {{QStringLiteral("1001"), QStringLiteral("Vanha Oy")}});
    const QString tiedosto = company + QStringLiteral("asiakkaat.csv");
    // The first record matches the existing card 1001 and carries doubled quotation marks; the
    // second ends with an empty number and must be added.
    platform::text::writeLines(tiedosto,
                               {QStringLiteral("\"Uusi \"\"Nimi\"\" Oy\";;Katu 1;00100;HELSINKI;1001"),
                                QStringLiteral("Sörkän Sähkö;;Tie 2;00380;HELSINKI;")});
    hook::Scope scope;
    // Queued first, because the window opens modally inside se_RsCsvTiedostosta.
    hook::queueModal<frmYhdistaCSV>([&](frmYhdistaCSV &w) {
        EXPECT_EQ(w.cboKohdistuskentta->currentText(), QStringLiteral("Numero"));
        EXPECT_EQ(w.txtLiita[6]->text(), QStringLiteral("6"));
        w.txtTiedosto->setText(tiedosto);
        // Columns 4 and 5 are joined into field 4, giving "00100 HELSINKI". Field 5 is cleared
        // below, as its preset would take the town from column 5 a second time.
        w.txtLiita[4]->setText(QStringLiteral("4"));
        w.txtLiita2[4]->setText(QStringLiteral("5"));
        w.txtLiita[5]->clear();
        w.cmdTestaa->click();
        EXPECT_EQ(w.lblMalli[1]->text(), QStringLiteral("Uusi \"Nimi\" Oy "));
        EXPECT_EQ(w.lblMalli2[4]->text(), QStringLiteral("00380 HELSINKI"));
        w.optPaivitaKohdistaen->setChecked(true);
        // The match now compares the file's sixth column with Numero.
        w.cboCsvKohdistus->setCurrentText(QStringLiteral("6"));
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        // No to the second question calls the merge off: the window stays open with an empty Tag,
        // and the same settings can be started again.
        hook::queueMsgBoxAnswer(platform::forms::vbNo);
        w.cmdAloita->click();
        EXPECT_TRUE(w.Tag.isEmpty());
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        w.cmdAloita->click();
        // The flag is already up while the window's own click is being handled, and it must be
        // down again once the whole call has returned.
        EXPECT_TRUE(gCsvTuontiKaynnissa);
    });
    se_RsCsvTiedostosta(KoAstuote::gKortistonTietueet);
    EXPECT_FALSE(gCsvTuontiKaynnissa);
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("csvasiak.oma")));
    // Two names and no "Vanha Oy": the card 1001 was rewritten in place and one card was added
    // after it.
    EXPECT_EQ(taulunArvot(KoAstuote::gKortistonTietokanta, QStringLiteral("Asiakkaat"), QStringLiteral("Nimi")),
              (QStringList{QStringLiteral("Uusi \"Nimi\" Oy"), QStringLiteral("Sörkän Sähkö")}));
    EXPECT_EQ(taulunArvot(KoAstuote::gKortistonTietokanta, QStringLiteral("Asiakkaat"), QStringLiteral("Paikka")),
              (QStringList{QStringLiteral("00100 HELSINKI"), QStringLiteral("00380 HELSINKI")}));
    EXPECT_EQ(taulunArvot(KoAstuote::gKortistonTietokanta, QStringLiteral("Asiakkaat"), QStringLiteral("Numero")),
              (QStringList{QStringLiteral("1001"), QString()}));
}

}  // namespace
