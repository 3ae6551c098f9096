// The order base and the delivery-note base: which rows each option takes and how they are summed,
// the commands through their dialogs to the four destinations, and the rebuild of "Menossa kpl".
#include "order_base_fixture.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/frmPulma.h"
#include "platform/forms/MsgBox.h"
#include "support/vb_error.h"

#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <sqlite3.h>

namespace testhook = platform::forms::testhook;
using Tilaus::KannanRajaus;

namespace {

using Dok = KannanRajaus::Dokumentit;

// Typed into the box key by key, as the user types.
void kirjoita(QLineEdit *laatikko, const QString &teksti)
{
    // Key presses make the box emit textEdited, which setText() does not, so this is the way to
    // test what the dialog does when the user types. The key code can be 0 because the box takes
    // the character from the event's text.
    for (const QChar c : teksti) {
        QKeyEvent painallus(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(laatikko, &painallus);
    }
}

class OrderBase : public OrderBaseFixture {
protected:
    void SetUp() override
    {
        OrderBaseFixture::SetUp();
        // Orders 9, 10 and 100 hold 2, 3 and 5 of A1; order 10 is customer 100's.
        rivi("Tilausrivit", QStringLiteral("9"), QStringLiteral("1.3.2025"), QStringLiteral("7"), QStringLiteral("A1"), 2);
        // X9 is not in the register, so its 4 pieces must not appear in any result.
        rivi("Tilausrivit", QStringLiteral("9"), QStringLiteral("1.3.2025"), QStringLiteral("7"), QStringLiteral("X9"), 4);
        rivi("Tilausrivit", QStringLiteral("10"), QStringLiteral("15.3.2025"), QStringLiteral("100"), QStringLiteral("A1"), 3);
        rivi("Tilausrivit", QStringLiteral("10"), QStringLiteral("15.3.2025"), QStringLiteral("100"), QStringLiteral("B2"), 1);
        rivi("Tilausrivit", QStringLiteral("100"), QStringLiteral("31.3.2025"), QStringLiteral("7"), QStringLiteral("A1"), 5);
        // Customer numbers that a pattern or a spliced text would get wrong.
        rivi("Tilausrivit", QStringLiteral("11"), QStringLiteral("2.4.2025"), QStringLiteral("10%"), QStringLiteral("B2"), 7);
        rivi("Tilausrivit", QStringLiteral("12"), QStringLiteral("3.4.2025"), QStringLiteral("O'Brien"), QStringLiteral("B2"), 11);
        rivi("Laheterivit", QStringLiteral("5"), QStringLiteral("1.3.2025"), QStringLiteral("7"), QStringLiteral("C3"), 6);
    }

    QStringList kanta(const KannanRajaus &r, Tilaus::Kanta k = Tilaus::Kanta::Tilaukset)
    {
        auto rs = Tilaus::kannanRivit(k, r, laskutus, tuotteet);
        return maarat(rs);
    }
};

TEST_F(OrderBase, EachOptionTakesItsRowsSummedPerRegisteredProduct)
{
    const auto asiakas = [](const char *n) { return std::optional<QString>(QString::fromUtf8(n)); };
    // Each case gives the kind of limit, its two bounds and the customer; no customer means all of
    // them. Bounds are inclusive and compared as numbers: 9 to 10 takes orders 9 and 10, giving A1
    // = 2 + 3, while as texts "9" would come after "10". Used as a pattern, "10%" would also take
    // customer 100 and give B2 = 8 instead of 7.
    const struct {
        KannanRajaus rajaus;
        QStringList odotettu;
    } tapaukset[] = {
        {{}, {"A1=10", "B2=19"}},
        {{Dok::Kaikki, {}, {}, asiakas("100")}, {"A1=3", "B2=1"}},
        {{Dok::Kaikki, {}, {}, asiakas("10%")}, {"B2=7"}},
        {{Dok::Kaikki, {}, {}, asiakas("O'Brien")}, {"B2=11"}},
        {{Dok::Numerot, QStringLiteral("9"), QStringLiteral("10"), {}}, {"A1=5", "B2=1"}},
        {{Dok::Numerot, QStringLiteral(" 9 "), QStringLiteral("10"), asiakas("100")}, {"A1=3", "B2=1"}},
        {{Dok::Paivat, QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"), {}}, {"A1=10", "B2=1"}},
        {{Dok::Paivat, QStringLiteral("15.3.2025"), QStringLiteral("15.3.2025"), {}}, {"A1=3", "B2=1"}},
        {{Dok::Paivat, QStringLiteral("1.3.2025"), QStringLiteral("15.3.2025"), asiakas("7")}, {"A1=2"}},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(kanta(t.rajaus), t.odotettu) << int(t.rajaus.dokumentit) << ' '
                                               << t.rajaus.asiakas.value_or(QStringLiteral("-")).toStdString();
    // The delivery notes are a base of their own: the one row of C3, and none of the orders.
    EXPECT_EQ(kanta({}, Tilaus::Kanta::Lahetteet), QStringList{"C3=6"});

    // The twelve columns, the register's name and price beside the sums.
    auto rs = Tilaus::kannanRivit(Tilaus::Kanta::Tilaukset, {}, laskutus, tuotteet);
    QStringList nimet, arvot;
    for (int i = 0; i < rs.Fields.Count(); ++i) {
        nimet << rs.Fields[i].Name();
        arvot << rs.Fields[i].Value().toString();
    }
    EXPECT_EQ(nimet, (QStringList{"Koodi", "Ryhmä", "Nimike", "m kpl", "Yksikkö", "a-hinta", "yhteensä", "ale",
                                  "veroton yht", "alv%", "vero", "veroll yht"}));
    // The price 1.5 is the register's, but the sums are added up from the order rows: 10 x 1.5
    // would give 15, not 100. The tax is 24 % of 100, which makes 124 in all.
    EXPECT_EQ(arvot, (QStringList{"A1", "rauta", "Ruuvi", "10", "kpl", "1.5", "100", "0", "100", "24", "24", "124"}));

    // A bound that is no number or no date ends the run.
    EXPECT_EQ(errorNumber([&] { kanta({Dok::Numerot, QStringLiteral("9"), QStringLiteral("x"), {}}); }), 13);
    EXPECT_EQ(errorNumber([&] { kanta({Dok::Paivat, QStringLiteral("32.3.2025"), QStringLiteral("1.4.2025"), {}}); }), 13);
}

TEST_F(OrderBase, MenossaKplIsRebuiltFromTheOrdersAllOrNothing)
{
    // A failure after the zeroing leaves every count as it was.
    const QStringList ennen = menossa();
    {
        auto t = platform::dao::Database::open(tuotteet);
        t.Close();
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(tuotteet.toUtf8().constData(), &db), SQLITE_OK);
        // The trigger lets a 0 through and aborts at the first other value. The zeroing therefore
        // succeeds and the failure comes in the middle of the rebuild, when there is something to
        // undo.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER hairio BEFORE UPDATE OF [Menossa kpl] ON Tuotteet "
                               "WHEN NEW.[Menossa kpl] <> 0 BEGIN SELECT RAISE(ABORT, 'häiriö'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_NE(errorNumber([&] { Tilaus::rakennaMenossaKpl(laskutus, tuotteet); }), 0);
    // C3 shows the undoing: its count of 7 was already zeroed when the failure came, and it must
    // be 7 again.
    EXPECT_EQ(menossa(), ennen);
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(tuotteet.toUtf8().constData(), &db), SQLITE_OK);
        // With the trigger still in place, the rebuild below would be aborted as well.
        ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER hairio", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // The sums of the orders; C3 on no order drops from 7 to 0; X9, not in the register, changes
    // nothing; delivery notes do not count.
    Tilaus::rakennaMenossaKpl(laskutus, tuotteet);
    EXPECT_EQ(menossa(), (QStringList{"A1=10", "B2=19", "C3=0"}));
}

TEST_F(OrderBase, MissingRowTablesAreSaidInTheirOwnWords)
{
    QFile::remove(laskutus);
    // A database without a single table takes the place of the file, so the commands can open it
    // but find no rows table.
    platform::dao::Database::create(laskutus).Close();
    for (const auto &[komento, viesti] : {std::pair{&Tilaus::TulostaTilauskanta, "Ei tilauksia."},
                                          std::pair{&Tilaus::TulostaLahetekanta, "Ei lähetteitä."},
                                          std::pair{&Tilaus::PaivitaMenossaKpl, "Ei tilauksia."}}) {
        // The rebuild command asks nothing. A dialog answer queued for it would be left over for a
        // later command.
        if (komento != &Tilaus::PaivitaMenossaKpl)
            testhook::queueModal<Tilaus::Kantakysely>([](Tilaus::Kantakysely &d) { d.cmdOK->click(); });
        testhook::queueMsgBoxAnswer(platform::forms::vbOK);
        komento();
        EXPECT_EQ(testhook::lastShown().text, QString::fromUtf8(viesti));
    }
    // C3 keeps its 7, so the rebuild found the table missing before it zeroed anything.
    EXPECT_EQ(menossa(), (QStringList{"A1=0", "B2=0", "C3=7"}));
}

// The commands through their dialogs.
class OrderBaseCommand : public OrderBase {
protected:
    void SetUp() override
    {
        OrderBase::SetUp();
        neverAsk();
        paiva = VareZevYht2::pvmTekstina(QDate::currentDate());
    }

    // Answers the next order-base dialog with the destination, every document and customer.
    void vastaa(QRadioButton *Tilaus::Kantakysely::*kohde)
    {
        // `kohde` points to one of the destination buttons in the base dialog, so one helper
        // serves all four. Nothing else is set, so the documents and customers stay as the dialog
        // has them. The answer must be queued before the command, which waits for the dialog to
        // close.
        testhook::queueModal<frmTilauskanta>([kohde](frmTilauskanta &d) {
            (d.*kohde)->setChecked(true);
            d.cmdOK->click();
        });
    }

    QString paiva;
};

TEST_F(OrderBaseCommand, ScreenThenPrinterTextFileAndClipboard)
{
    vastaa(&Tilaus::Kantakysely::optRuudulle);
    Tilaus::TulostaTilauskanta();
    frmRuudulle *ruutu = frmRuudulle::nykyinen();
    ASSERT_TRUE(ruutu);
    // Nothing is limited, so the title ends in an empty "Rajaus = ".
    EXPECT_EQ(ruutu->windowTitle(), QStringLiteral("Tilauskanta ") + paiva + QStringLiteral(" / Rajaus = "));
    EXPECT_EQ(ruutu->datRuudulle.Recordset.RecordCount(), 2);

    // The printer: the screen window closed first, the report whole.
    vastaa(&Tilaus::Kantakysely::optKirjoittimelle);
    Tilaus::TulostaTilauskanta();
    // Carries out the pending deferred deletes now, so the check below finds the old window gone
    // and not just waiting to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmRuudulle::nykyinen());
    ASSERT_EQ(jobs->size(), 1u);
    QStringList sivu;
    // The texts of all pages go into one list of trimmed items. contains() then compares whole
    // items, so "vero" further down is not found inside "veroll yht".
    for (const printer::Page &p : jobs->at(0).pages)
        for (const QString &t : texts(p))
            sivu << t.trimmed();
    const std::string kaikki = sivu.join(u'|').toStdString();
    // The last three are the totals of the report: 10 + 19 = 29 pieces, 290,00 without tax, and
    // 290 x 1.24 = 359,60 with it.
    for (const QString &t : {QStringLiteral("Tilauskanta ") + paiva, QStringLiteral("Koodi"), QStringLiteral("m kpl"),
                             QStringLiteral("veroll yht"), QStringLiteral("A1"), QStringLiteral("Mutteri"),
                             QStringLiteral("29"), QStringLiteral("290,00"), QStringLiteral("359,60")})
        EXPECT_TRUE(sivu.contains(t)) << t.toStdString() << ": " << kaikki;
    // The hidden columns stay out.
    for (const char *t : {"Yksikkö", "yhteensä", "vero", "alv%"})
        EXPECT_FALSE(sivu.contains(QString::fromUtf8(t))) << t;

    const QString tiedosto = company + QStringLiteral("kanta.txt");
    vastaa(&Tilaus::Kantakysely::optLevylle);
    testhook::queueFileName(tiedosto);
    Tilaus::TulostaTilauskanta();
    const QByteArray tavut = readBytes(tiedosto);
    // The bytes are read both as UTF-8 and as Latin-1, so the checks hold whichever of the two the
    // file is written in.
    const QString teksti = QString::fromUtf8(tavut) + QString::fromLatin1(tavut);
    EXPECT_TRUE(teksti.contains(QStringLiteral("Tilauskanta ") + paiva));
    EXPECT_TRUE(teksti.contains(QStringLiteral("Mutteri")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("359,60"))) << tavut.constData();

    vastaa(&Tilaus::Kantakysely::optLeikepoydalle);
    Tilaus::TulostaTilauskanta();
    const QStringList rivit = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two lines mean the products alone, with no headings and no totals. Unlike the printout, the
    // clipboard keeps the unit column.
    ASSERT_EQ(rivit.size(), 2) << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(rivit[0].startsWith(QStringLiteral("A1\trauta\tRuuvi\t10\tkpl\t"))) << rivit[0].toStdString();
    EXPECT_TRUE(rivit[1].startsWith(QStringLiteral("B2\t"))) << rivit[1].toStdString();
}

TEST_F(OrderBaseCommand, DialogKeepsItsOptionsAndWritesOnlyOnOk)
{
    const QString tiedosto = company + QStringLiteral("tilkanta.oma");
    // First showing: the initial options and today's title; typing selects the box's option.
    testhook::queueModal<frmTilauskanta>([&](frmTilauskanta &d) {
        EXPECT_EQ(d.windowTitle().section(u' ', 0, 1), QStringLiteral("Tulosta tilauskanta"));
        EXPECT_TRUE(d.optKaikkiTilaukset->isChecked());
        EXPECT_TRUE(d.optKaikkiAsiakkaat->isChecked());
        EXPECT_TRUE(d.optRuudulle->isChecked());
        EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Tilauskanta ") + paiva);
        // Each box selects the option it belongs to. Typing an order number after a date moves the
        // choice from dates to numbers, while the customer option is a separate choice and leaves
        // that one alone.
        kirjoita(d.txtPvmAlku, QStringLiteral("1.3.2025"));
        EXPECT_TRUE(d.optPaivamaarat->isChecked());
        kirjoita(d.txtLsnoLoppu, QStringLiteral("10"));
        EXPECT_TRUE(d.optTilausnumerot->isChecked());
        kirjoita(d.txtAsiakasnumero, QStringLiteral("100"));
        EXPECT_TRUE(d.optAsiakasNumero->isChecked());
        d.txtLsnoAlku->setText(QStringLiteral("9"));
        d.optLeikepoydalle->setChecked(true);
        d.txtOtsikko->setText(QStringLiteral("Oma otsikko"));
        // Cancelled after all these changes: no file is written and no report is run, but the form
        // keeps what was entered for its next showing.
        d.cmdPeruuta->click();
    });
    Tilaus::TulostaTilauskanta();
    EXPECT_FALSE(QFile::exists(tiedosto));
    EXPECT_FALSE(frmRuudulle::nykyinen());

    // The next showing keeps the changes; closed by its frame, it is "&Peruuta" again.
    testhook::queueModal<frmTilauskanta>([](frmTilauskanta &d) {
        EXPECT_TRUE(d.optTilausnumerot->isChecked());
        EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Oma otsikko"));
        d.close();
    });
    Tilaus::TulostaTilauskanta();
    EXPECT_FALSE(QFile::exists(tiedosto));

    // "&OK" writes the file and runs: orders 9 and 10 of customer 100 to the clipboard.
    QGuiApplication::clipboard()->clear();
    testhook::queueModal<frmTilauskanta>([](frmTilauskanta &d) { d.cmdOK->click(); });
    Tilaus::TulostaTilauskanta();
    EXPECT_TRUE(QFile::exists(tiedosto));
    // The quantity is 3, from order 10 alone: order 9 is within the numbers but belongs to
    // customer 7.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("A1\trauta\tRuuvi\t3\t")))
        << QGuiApplication::clipboard()->text().toStdString();

    // After a restart: the options of the last "&OK", but today's title again.
    delete &frmTilauskanta::lomake();
    testhook::queueModal<frmTilauskanta>([&](frmTilauskanta &d) {
        EXPECT_TRUE(d.optTilausnumerot->isChecked());
        EXPECT_TRUE(d.optAsiakasNumero->isChecked());
        EXPECT_TRUE(d.optLeikepoydalle->isChecked());
        EXPECT_EQ(d.txtLsnoAlku->text(), QStringLiteral("9"));
        // The title "Oma otsikko" was in the box at the last "&OK" and still does not come back,
        // since a stored title would carry an old date.
        EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Tilauskanta ") + paiva);
        d.cmdPeruuta->click();
    });
    Tilaus::TulostaTilauskanta();

    // The delivery-note base has a dialog and a file of its own.
    testhook::queueModal<frmLahetekanta>([&](frmLahetekanta &d) {
        EXPECT_EQ(d.windowTitle().section(u' ', 0, 1), QStringLiteral("Tulosta lähetekanta"));
        EXPECT_TRUE(d.optKaikkiLahetteet->isChecked());
        EXPECT_EQ(d.txtOtsikko->text(), QStringLiteral("Lähetekanta ") + paiva);
        d.cmdOK->click();
    });
    Tilaus::TulostaLahetekanta();
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("lahkanta.oma")));
    // The result comes to the screen although the order dialog last chose the clipboard: the two
    // dialogs share no options.
    ASSERT_TRUE(frmRuudulle::nykyinen());
    EXPECT_EQ(frmRuudulle::nykyinen()->datRuudulle.Recordset.RecordCount(), 1);
}

TEST_F(OrderBaseCommand, ABoundThatIsNoNumberIsReportedFromTheRoutine)
{
    int raportit = 0;
    // Two windows open during the one command, so both answers are queued beforehand: first the
    // dialog with a word as its lower bound, then the error report.
    testhook::queueModal<frmTilauskanta>([](frmTilauskanta &d) {
        d.optTilausnumerot->setChecked(true);
        d.txtLsnoAlku->setText(QStringLiteral("yhdeksän"));
        d.txtLsnoLoppu->setText(QStringLiteral("10"));
        d.cmdOK->click();
    });
    testhook::queueModal<frmPulma>([&](frmPulma &d) {
        ++raportit;
        if (d.isVisible())
            d.cmdOK->click();
    });
    Tilaus::TulostaTilauskanta();
    // One report and no more: the error is caught once and the command is not run again.
    EXPECT_EQ(raportit, 1);
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("4025")));
    // The report names the command's own routine, so the error was handled there and not passed on
    // to the caller.
    EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("TulostaTilauskanta")));
    EXPECT_FALSE(frmRuudulle::nykyinen());
}

}  // namespace
