// The lists of stored invoices: the open window frmVanhatLaskut, the delete window frmPoistaLasku,
// their sort and search, the one-field search dialog frmHaku and its result set.
#include "saving_fixture.h"

#include "foundation/dates.h"
#include "foundation/frmPulma.h"
#include "documents/screen/customer_on_document.h"
#include "documents/search/frmHaku.h"
#include "invoice_entry/dialogs/frmPoistaLasku.h"
#include "invoice_entry/dialogs/frmVanhatLaskut.h"
#include "invoice_entry/dialogs/stored_invoice_windows.h"
#include "documents/stored/stored_document_lists.h"
#include "documents/stored/stored_documents.h"
#include "platform/forms/DataGrid.h"
#include "documents/search/search_source.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;
using namespace LsGlobaalit;

namespace {

// Fills a company with invoice headers, opens the list windows over them and checks which numbers
// are listed, in what order, and which record is current. Each window works on a global recordset
// of its own, which sorting, limiting and searching change, so the tests read results from that
// global as well as from the window. The search dialog is started from a list window and acts on
// that window's list. A window built directly in a test needs its global list filled first, while
// the opener functions do this themselves. This struct is one header row for those lists.
struct Otsikko {
    const char *numero, *pvm, *nimi;
    // Most of the lists do not look at the sum, so rows may leave it out; the search dialog tests
    // give it for their numeric comparisons.
    double summa = 0;
};

class StoredDocumentLists : public SavingFixture {
protected:
    void SetUp() override
    {
        SavingFixture::SetUp();
        // A failure reported to the hook fails the test with its own message instead of passing
        // unnoticed.
        hook::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
    }
    void TearDown() override
    {
        // Accepting the search dialog only hides it, so an instance may still be loaded here;
        // deleting a null pointer does nothing. The global lists and the search target are emptied
        // as well, so the next test starts without them.
        delete frmHaku::loadedInstance();
        LsLaskunSyotto::gAvattavatRs = {};
        LsLaskunSyotto::gPoistettavatRs = {};
        KoRajaus::gAktiivinenRs = {};
        LsLaskunSyotto::gHakukohde.clear();
        SavingFixture::TearDown();
    }

    // Headers only, identifiers 1, 2, … in the given order.
    void otsikot(std::initializer_list<Otsikko> rivit)
    {
        auto db = platform::dao::Database::open(database);
        // Numbering starts from 1 on every call, so a second call in the same test would repeat
        // identifiers.
        int id = 0;
        for (const Otsikko &o : rivit)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Laskutusnimi, "
                                      "Loppusumma) VALUES (?, ?, ?, ?, ?)"),
                       {QString::number(++id), QString::fromUtf8(o.numero), QString::fromUtf8(o.pvm),
                        QString::fromUtf8(o.nimi), o.summa});
    }

    static QStringList numerot(const platform::dao::Recordset &lista)
    {
        QStringList t;
        // The walk uses a clone, which has its own current record, so reading the numbers does not
        // move the record that the window and the searches stand on.
        auto rs = lista.Clone();
        // MoveFirst on an empty DAO recordset is an error, so an empty list returns before it.
        if (rs.RecordCount() == 0)
            return t;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs.Fields["Laskunnumero"].Value().toString();
        return t;
    }
    static QString nykyinen(const platform::dao::Recordset &rs)
    {
        // At either end there is no current record to read, and the result is an empty string.
        return rs.Eof() || rs.Bof() ? QString() : rs.Fields["Laskunnumero"].Value().toString();
    }
    // The field is chosen before the click, so the click sorts by the new field. Qt sends the
    // click even when that radio button is already on, so the same direction can be asked for
    // twice in a row.
    static void jarjesta(LaskuluetteloIkkuna &w, const char *kentta, bool laskeva)
    {
        w.lstJarjKentta->setCurrentText(QString::fromUtf8(kentta));
        (laskeva ? w.optDesc : w.optAsc)->click();
    }
    // The grid shows the list's current record.
    static QString gridinRivi(LaskuluetteloIkkuna &w)
    {
        const int rivi = w.grdLaskut->Row();
        // A negative row means that the grid has no current row. Column 2 holds the invoice
        // number.
        return rivi < 0 ? QString() : w.grdLaskut->Text(rivi, 2);
    }
};

TEST_F(StoredDocumentLists, OpenersListNewestFirstOrSayThereIsNone)
{
    hook::queueMsgBoxAnswer(vbOK);
    LsLaskunSyotto::AvaaVanhaLaskuIkkunaan();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei vanhoja laskuja"));
    // The mask picks the icon bits out of the style, so the button bits do not matter here.
    EXPECT_EQ(hook::lastShown().style & 0x30, vbExclamation);
    hook::queueMsgBoxAnswer(vbOK);
    LsLaskunSyotto::PoistaVanhaLaskuIkkunasta();
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei vanhoja laskuja"));

    // Numbers 2 and 3 share a date, so the expected order also shows that the higher number comes
    // first within a day.
    otsikot({{"1", "1.3.2025", "A"}, {"2", "2.3.2025", "B"}, {"3", "2.3.2025", "C"}});
    QStringList naytetyt;
    hook::queueModal<frmVanhatLaskut>([&](frmVanhatLaskut &w) {
        naytetyt = numerot(w.datLaskut.Recordset);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Avaa vanha lasku"));
        EXPECT_EQ(w.lstVainKentasta->currentText(), QStringLiteral("Laskunnumero"));
        EXPECT_EQ(w.lstJarjKentta->count(), 33);
        w.cmdPeruuta->click();
    });
    LsLaskunSyotto::AvaaVanhaLaskuIkkunaan();
    EXPECT_EQ(naytetyt, QStringList({"3", "2", "1"}));
    hook::queueModal<frmPoistaLasku>([&](frmPoistaLasku &w) {
        naytetyt = numerot(w.datLaskut.Recordset);
        w.cmdPeruuta->click();
    });
    LsLaskunSyotto::PoistaVanhaLaskuIkkunasta();
    EXPECT_EQ(naytetyt, QStringList({"3", "2", "1"}));
}

TEST_F(StoredDocumentLists, RememberedSortRunsOnOpeningAndTheDeleteWindowForgetsItsText)
{
    // The numbers are picked so that only a numeric sort gives 1, 2, 10. Both text order and
    // newest date first would give 1, 10, 2.
    otsikot({{"2", "1.3.2025", "A"}, {"10", "2.3.2025", "B"}, {"1", "3.3.2025", "C"}});
    QStringList naytetyt;
    QString teksti;
    hook::queueModal<frmVanhatLaskut>([&](frmVanhatLaskut &w) {
        jarjesta(w, "Laskunnumero", false);
        w.txtEtsi->setText(QStringLiteral("B"));
        w.cmdPeruuta->click();  // saves the form values
    });
    LsLaskunSyotto::AvaaVanhaLaskuIkkunaan();
    hook::queueModal<frmVanhatLaskut>([&](frmVanhatLaskut &w) {
        naytetyt = numerot(w.datLaskut.Recordset);
        teksti = w.txtEtsi->text();
        w.cmdPeruuta->click();
    });
    LsLaskunSyotto::AvaaVanhaLaskuIkkunaan();
    EXPECT_EQ(naytetyt, QStringList({"1", "2", "10"}));
    EXPECT_EQ(teksti, QStringLiteral("B"));

    hook::queueModal<frmPoistaLasku>([&](frmPoistaLasku &w) {
        jarjesta(w, "Laskunnumero", true);
        w.txtEtsi->setText(QStringLiteral("C"));
        // Limiting to "C" leaves only header 1 in the list, so that is the one deleted below.
        w.cmdPikarajaus->click();
        hook::queueMsgBoxAnswer(vbYes);
        w.cmdPoistaLasku->click();  // saves the form values, deletes and closes
    });
    LsLaskunSyotto::PoistaVanhaLaskuIkkunasta();
    hook::queueModal<frmPoistaLasku>([&](frmPoistaLasku &w) {
        naytetyt = numerot(w.datLaskut.Recordset);
        teksti = w.txtEtsi->text();
        w.cmdPeruuta->click();
    });
    LsLaskunSyotto::PoistaVanhaLaskuIkkunasta();
    EXPECT_EQ(naytetyt.mid(0, 2), QStringList({"10", "2"}));
    // The delete window starts with an empty search text although "C" was there when its values
    // were saved; the open window above brought its "B" back.
    EXPECT_TRUE(teksti.isEmpty());
}

TEST_F(StoredDocumentLists, SortsKeepNumberOrderInsideDatesAndNewestFirstInTies)
{
    otsikot({{"5", "1.3.2025", "Beta"},
             {"3", "1.3.2025", "Alfa"},
             {"4", "2.3.2025", "Beta"},
             {"10", "28.2.2025", "Gamma"},
             {"9K", "28.2.2025", "Alfa"}});
    // The window is built without its opener, so the list it works on has to be in the global
    // before the constructor runs.
    LsLaskunSyotto::gAvattavatRs = LsLaskunSyotto::vanhatLaskuotsikot();
    frmVanhatLaskut w;
    // The rows hold two pairs of equal dates and two pairs of equal names. Numbers are compared by
    // their leading digits, so 9K counts as 9 and falls between 5 and 10. Inside a date the
    // numbers follow the chosen direction: 28.2. gives 10, 9K when descending and 9K, 10 when
    // ascending.
    const struct {
        const char *kentta;
        bool laskeva;
        QStringList odotettu;
    } tapaukset[] = {
        {"Päivämäärä", true, {"4", "5", "3", "10", "9K"}},
        {"Päivämäärä", false, {"9K", "10", "3", "5", "4"}},
        {"Laskunnumero", false, {"3", "4", "5", "9K", "10"}},
        // Equal names: the newest date first, whatever the direction.
        {"Laskutusnimi", false, {"3", "9K", "4", "5", "10"}},
        {"Laskutusnimi", true, {"10", "4", "5", "3", "9K"}},
    };
    for (const auto &t : tapaukset) {
        jarjesta(w, t.kentta, t.laskeva);
        EXPECT_EQ(numerot(LsLaskunSyotto::gAvattavatRs), t.odotettu) << t.kentta << " " << t.laskeva;
    }
    // The delete window has no number order inside the dates.
    LsLaskunSyotto::gPoistettavatRs = LsLaskunSyotto::vanhatLaskuotsikot();
    frmPoistaLasku p;
    jarjesta(p, "Päivämäärä", true);
    // Only the first number is checked, because header 4 is alone on the newest date while the
    // order inside the other dates is not fixed for this window.
    EXPECT_EQ(numerot(LsLaskunSyotto::gPoistettavatRs).first(), QStringLiteral("4"));
    EXPECT_FALSE(LsLaskunSyotto::gPoistettavatRs.Name().contains(QStringLiteral("val(laskunnumero)"), Qt::CaseInsensitive));
    jarjesta(w, "Päivämäärä", true);
    // The recordset's name carries the text of its query, which makes the sort clause visible to
    // the test.
    EXPECT_TRUE(LsLaskunSyotto::gAvattavatRs.Name().contains(QStringLiteral("val(laskunnumero) DESC")));
    // The piece starts with a comma because it continues a sort clause that already has the date
    // in it.
    EXPECT_EQ(w.pvmjarjehdonsisalla(), QStringLiteral(" , val(laskunnumero) DESC"));
}

TEST_F(StoredDocumentLists, QuickLimitSearchAndShowAll)
{
    otsikot({{"1", "1.3.2025", "O'Brien Oy"}, {"2", "2.3.2025", "Matti"}, {"3", "3.3.2025", "O'Brien Ab"},
             {"4", "4.3.2025", "100% [x] a_b #1"}});
    LsLaskunSyotto::gAvattavatRs = LsLaskunSyotto::vanhatLaskuotsikot();
    frmVanhatLaskut w;
    jarjesta(w, "Laskunnumero", false);

    // A quote, "%", "_", "[" and "#" match themselves; "*" stays a pattern.
    const struct {
        // Each limit starts from all the headers and not from the previous result: "%" finds
        // header 4 right after "o'brien" had left only 1 and 3. Case does not matter, and "O*Ab"
        // takes O'Brien Ab but not O'Brien Oy. A text that matches nothing leaves an empty list.
        const char *teksti;
        QStringList odotettu;
    } rajaukset[] = {
        {"o'brien", {"1", "3"}}, {"%", {"4"}},           {"_", {"4"}},      {"[x]", {"4"}},
        {"#1", {"4"}},           {"O*Ab", {"3"}},         {"'", {"1", "3"}}, {"Ei ole", {}},
    };
    for (const auto &r : rajaukset) {
        w.txtEtsi->setText(QString::fromUtf8(r.teksti));
        w.cmdPikarajaus->click();
        EXPECT_EQ(numerot(LsLaskunSyotto::gAvattavatRs), r.odotettu) << r.teksti;
    }
    // Sorting after a limit shows every header again.
    w.txtEtsi->setText(QStringLiteral("O'Brien"));
    w.cmdPikarajaus->click();
    ASSERT_EQ(numerot(LsLaskunSyotto::gAvattavatRs).size(), 2);
    w.optDesc->click();
    EXPECT_EQ(numerot(LsLaskunSyotto::gAvattavatRs), QStringList({"4", "3", "2", "1"}));

    // The quick search moves to the next match and wraps to the first.
    w.cmdPikahaku->click();
    EXPECT_EQ(nykyinen(LsLaskunSyotto::gAvattavatRs), QStringLiteral("3"));
    EXPECT_EQ(gridinRivi(w), QStringLiteral("3"));
    w.cmdPikahaku->click();
    EXPECT_EQ(nykyinen(LsLaskunSyotto::gAvattavatRs), QStringLiteral("1"));
    w.cmdPikahaku->click();
    EXPECT_EQ(nykyinen(LsLaskunSyotto::gAvattavatRs), QStringLiteral("3"));

    // "Näytä kaikki laskut" keeps the text, "Näytä &kaikki" clears it; both show all.
    w.cmdPikarajaus->click();
    // The limit is set again before each of the two buttons, so that both have something to undo.
    // The second limit can rely on the text still being there.
    w.cmdNaytaKaikki->click();
    EXPECT_EQ(w.txtEtsi->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(numerot(LsLaskunSyotto::gAvattavatRs).size(), 4);
    w.cmdPikarajaus->click();
    w.cmdKaikki->click();
    EXPECT_TRUE(w.txtEtsi->text().isEmpty());
    EXPECT_EQ(numerot(LsLaskunSyotto::gAvattavatRs).size(), 4);
}

TEST_F(StoredDocumentLists, FindPairMatchesWholeFieldOrInsideAndResultSetLimits)
{
    // The text 100 is the whole number of the first header, the start of 1001, the end of 2100 and
    // the name on header 7, so each combination of the two check boxes gives a different set of
    // matches.
    otsikot({{"100", "1.3.2025", "A"}, {"1001", "2.3.2025", "B"}, {"2100", "3.3.2025", "C"}, {"7", "4.3.2025", "100"}});
    LsLaskunSyotto::gAvattavatRs = LsLaskunSyotto::vanhatLaskuotsikot();
    frmVanhatLaskut w;
    jarjesta(w, "Laskunnumero", false);  // 7, 100, 1001, 2100
    // A reference, so it shows the current list even after the window has put a new recordset into
    // the global.
    auto &rs = LsLaskunSyotto::gAvattavatRs;
    w.txtEtsi->setText(QStringLiteral("100"));

    // Four clicks are one more than the largest number of matches, three, so each round also shows
    // the wrap.
    auto kierros = [&](bool seuraava) {
        QStringList t;
        for (int i = 0; i < 4; ++i) {
            (seuraava ? w.cmdSeuraava : w.cmdEdellinen)->click();
            t << nykyinen(rs);
        }
        return t;
    };
    // Only in Laskunnumero, whole field: 100 only.
    w.chkVainKentasta->setChecked(true);
    // With a single match the search goes round the list and comes back to the same record.
    EXPECT_EQ(kierros(true), QStringList({"100", "100", "100", "100"}));
    // Inside the field: 100, 1001 and 2100, wrapping both ways.
    w.chkKentanSisalta->setChecked(true);
    // Puts the current record on header 7, whose number does not match, so the next match is 100.
    rs.MoveFirst();
    EXPECT_EQ(kierros(true), QStringList({"100", "1001", "2100", "100"}));
    // The round goes on from 100, where the previous one ended, so the first step backwards wraps
    // to 2100.
    EXPECT_EQ(kierros(false), QStringList({"2100", "1001", "100", "2100"}));
    // Every field, whole value: the number 100 and the name "100".
    w.chkVainKentasta->setChecked(false);
    w.chkKentanSisalta->setChecked(false);
    rs.MoveFirst();
    // Header 7 matches by its name but is also the starting point, and the search begins after it;
    // it is therefore found only after 100, on the wrap.
    EXPECT_EQ(kierros(true), QStringList({"100", "7", "100", "7"}));

    // The result set: one field inside, through the search back end in the window's order.
    w.chkVainKentasta->setChecked(true);
    w.chkKentanSisalta->setChecked(true);
    w.cmdTulosjoukko->click();
    EXPECT_EQ(numerot(rs), QStringList({"100", "1001", "2100"}));
    // The window has to show the same new list that the global holds, not the one it had before
    // the search.
    EXPECT_EQ(numerot(w.datLaskut.Recordset), QStringList({"100", "1001", "2100"}));
    EXPECT_EQ(LsLaskunSyotto::gHakukohde, QStringLiteral("avaalasku"));
    w.txtEtsi->setText(QStringLiteral("ei ole"));
    w.cmdTulosjoukko->click();
    // No match gives an empty list and no message box.
    EXPECT_TRUE(numerot(rs).isEmpty());
    EXPECT_EQ(hook::pendingAnswers(), 0);
}

class OneFieldSearch : public StoredDocumentLists {
protected:
    void SetUp() override
    {
        StoredDocumentLists::SetUp();
        // The sums lie on both sides of 1000.5 with one exactly on it, and 1001 occurs as a whole
        // number, at the start of 10012 and at the end of 11001. Numeric order therefore differs
        // from text order, and whole matches from partial ones.
        otsikot({{"1001", "1.3.2025", "O'Brien", 999.5},
                 {"11001", "2.3.2025", "100% Oy", 1000.5},
                 {"2002", "3.3.2025", "a_b", 1000.75},
                 {"10012", "4.3.2025", "ab", 2500}});
        LsLaskunSyotto::gAvattavatRs = LsLaskunSyotto::vanhatLaskuotsikot();
        // The window is held in an optional so that it can be built here, after the rows and the
        // global list exist.
        ikkuna.emplace();
        jarjesta(*ikkuna, "Laskunnumero", false);  // 1001, 2002, 10012, 11001
    }
    void TearDown() override
    {
        // The window goes first, because the base class then empties the global list that it works
        // on.
        ikkuna.reset();
        StoredDocumentLists::TearDown();
    }

    // Shows the dialog from the window, runs `body` in it, then cancels it.
    void dialogissa(const std::function<void(frmHaku &)> &body, bool peruuta = true)
    {
        // The handler is queued before the click, since the click returns only when the dialog has
        // closed. Pass false for `peruuta` when the body ends the dialog itself. Cancel unloads
        // the dialog, while accepting it leaves it loaded but hidden.
        hook::queueModal<frmHaku>([&](frmHaku &d) {
            body(d);
            if (peruuta && d.isVisible())
                d.cmdPeruuta->click();
        });
        ikkuna->cmdEtsi->click();
    }
    static void aseta(frmHaku &d, const char *kentta, const char *op, const QString &arvo)
    {
        d.lstKentta->setCurrentText(QString::fromUtf8(kentta));
        d.lstOperaattori->setCurrentText(QString::fromUtf8(op));
        d.txtEhto->setText(arvo);
    }
    // Hides the static function of the base class that takes a recordset, and always reads the
    // open window's list.
    QString nykyinen() const { return StoredDocumentLists::nykyinen(LsLaskunSyotto::gAvattavatRs); }

    std::optional<frmVanhatLaskut> ikkuna;
};

TEST_F(OneFieldSearch, EqualsFindsTheExactNumberAndLikeFindsItInside)
{
    QStringList loydetyt;
    dialogissa([&](frmHaku &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Haku"));
        EXPECT_EQ(d.lstOperaattori->currentText(), QStringLiteral("LIKE"));
        EXPECT_EQ(d.txtEhto->text(), QStringLiteral("*"));
        aseta(d, "Laskunnumero", "=", QStringLiteral("1001"));
        // Button 0 searches from the start, 1 goes to the next match and 2 to the previous one.
        d.cmdEtsi[0]->click();
        loydetyt << nykyinen();
        // 1001 is the only exact match, so the next search runs out; answering yes starts again
        // from the top and finds the same record.
        hook::queueMsgBoxAnswer(vbYes);  // "Ei löytynyt. Haetaanko alusta?"
        d.cmdEtsi[1]->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei löytynyt. Haetaanko alusta?"));
        loydetyt << nykyinen();

        // In these searches LIKE without a "*" also matches inside the field, so 1001 finds 1001,
        // 10012 and 11001 in the window's order and passes over 2002.
        aseta(d, "Laskunnumero", "LIKE", QStringLiteral("1001"));
        d.cmdEtsi[0]->click();
        for (int i = 0; i < 2; ++i) {
            loydetyt << nykyinen();
            d.cmdEtsi[1]->click();
        }
        loydetyt << nykyinen();
        EXPECT_EQ(ikkuna->grdLaskut->Text(ikkuna->grdLaskut->Row(), 2), nykyinen());
        // Backwards past the first match asks to search from the end.
        hook::queueMsgBoxAnswer(vbYes);
        // Returns to the first match, 1001, so that the step backwards finds nothing before it and
        // the yes answer brings the last match, 11001.
        d.cmdEtsi[0]->click();
        d.cmdEtsi[2]->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei löytynyt. Haetaanko lopusta?"));
        loydetyt << nykyinen();
        // Nothing at all.
        aseta(d, "Laskunnumero", "=", QStringLiteral("1"));
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdEtsi[0]->click();
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei Löytynyt"));
    });
    EXPECT_EQ(loydetyt, QStringList({"1001", "1001", "1001", "10012", "11001", "11001"}));
}

TEST_F(OneFieldSearch, ResultSetBindsNumbersAndTextLiterally)
{
    // Sums are read with a decimal comma or point and with a space between thousands: "1 000,5" is
    // 1000.5, so ">" leaves 1000.75 and 2500, while "<=" also takes 1000.5 itself. Every case
    // searches all the headers, whatever the previous case left in the list. Text comparisons
    // ignore case.
    const struct {
        const char *kentta, *op, *arvo;
        QStringList odotettu;
    } tapaukset[] = {
        {"Loppusumma", ">", "1 000,5", {"2002", "10012"}},
        {"Loppusumma", "<=", "1000.5", {"1001", "11001"}},
        {"Loppusumma", "<>", "", {"1001", "2002", "10012", "11001"}},  // empty is 0
        {"Laskunnumero", "=", "1001", {"1001"}},
        {"Laskunnumero", "LIKE", "1001", {"1001"}},  // as typed: no "*" around
        {"Laskunnumero", "LIKE", "1001*", {"1001", "10012"}},
        {"Laskunnumero", "LIKE", "*", {"1001", "2002", "10012", "11001"}},
        {"Laskutusnimi", "=", "o'brien", {"1001"}},
        {"Laskutusnimi", "LIKE", "*%*", {"11001"}},
        {"Laskutusnimi", "LIKE", "a_b", {"2002"}},
        {"Laskutusnimi", "<", "b", {"2002", "10012", "11001"}},
        {"Laskutusnimi", ">", "n", {"1001"}},
    };
    for (const auto &t : tapaukset) {
        dialogissa(
            [&](frmHaku &d) {
                aseta(d, t.kentta, t.op, QString::fromUtf8(t.arvo));
                d.cmdOK->click();
                EXPECT_FALSE(d.isVisible());
            },
            false);
        // OK must replace both the global list and the one the window shows, or the two would no
        // longer agree.
        EXPECT_EQ(numerot(LsLaskunSyotto::gAvattavatRs), t.odotettu) << t.kentta << " " << t.op << " " << t.arvo;
        EXPECT_EQ(numerot(ikkuna->datLaskut.Recordset), t.odotettu);
    }
    // Letters in a numeric field: a message and no search.
    const QStringList ennen = numerot(LsLaskunSyotto::gAvattavatRs);
    dialogissa([&](frmHaku &d) {
        aseta(d, "Loppusumma", ">", QStringLiteral("12a"));
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("Loppusumma on numerokenttä")));
        // The search buttons check the value separately from OK, so a second message needs its own
        // answer.
        hook::queueMsgBoxAnswer(vbOK);
        d.cmdEtsi[0]->click();
        EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("numerokenttä")));
    });
    EXPECT_EQ(numerot(LsLaskunSyotto::gAvattavatRs), ennen);
}

TEST_F(OneFieldSearch, DialogIsSetUpAgainForAnotherTarget)
{
    dialogissa([&](frmHaku &d) {
        aseta(d, "Laskutusnimi", "=", QStringLiteral("ab"));
        // The search stores the choices in a file named after the target, and OK then only hides
        // the dialog. The delete window thus meets an instance that still has the other window's
        // settings.
        d.cmdEtsi[0]->click();  // saves the choices of "avaalasku"
        d.cmdOK->click();       // hidden, kept loaded
    }, false);
    ASSERT_TRUE(frmHaku::loadedInstance());
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("hakurajaus-avaalasku.oma")));

    LsLaskunSyotto::gPoistettavatRs = LsLaskunSyotto::vanhatLaskuotsikot();
    frmPoistaLasku p;
    hook::queueModal<frmHaku>([&](frmHaku &d) {
        // The same loaded dialog must switch to the new target and to its default choices, not
        // show "=" and "ab" from the open window.
        EXPECT_EQ(d.Tag, QStringLiteral("poislasku"));
        EXPECT_EQ(d.lstKentta->count(), 33);
        EXPECT_EQ(d.lstOperaattori->currentText(), QStringLiteral("LIKE"));
        EXPECT_EQ(d.txtEhto->text(), QStringLiteral("*"));
        d.cmdPeruuta->click();
    });
    p.cmdEtsi->click();
    EXPECT_FALSE(frmHaku::loadedInstance());  // "&Peruuta" unloads it

    // Back to the open window: its remembered choices come back.
    dialogissa([&](frmHaku &d) {
        // The earlier instance is gone, so these choices can only have come from the file saved
        // for this target.
        EXPECT_EQ(d.Tag, QStringLiteral("avaalasku"));
        EXPECT_EQ(d.lstKentta->currentText(), QStringLiteral("Laskutusnimi"));
        EXPECT_EQ(d.lstOperaattori->currentText(), QStringLiteral("="));
        EXPECT_EQ(d.txtEhto->text(), QStringLiteral("ab"));
    });
}

// The three buttons of the open window load the stored document through the loaders.
class OpenWindowButtons : public SavingFixture {
protected:
    void SetUp() override
    {
        SavingFixture::SetUp();
        hook::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        // The clock is fixed so that the results do not depend on the day of the run; an empty
        // time in TearDown removes the setting.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 20), QTime(12, 0)));
        asetus("lsno.oma", "4");
        dokumentti(QStringLiteral("5"), QStringLiteral("7"), {{"A1", 2, 124.0}});
        // The invoice goes through the real save, so the buttons have a complete stored document
        // with customer and row to load.
        ASSERT_TRUE(LsLaskunSyotto::TallennaLasku(siirrot));
        // Replaces the document on screen with number 6 without a customer. When number 5 or
        // Asiakas 7 shows up later, it must have come from the load.
        dokumentti(QStringLiteral("6"), QString(), {});
        // Cleared so that the test sees what the button sets and not what the save left behind.
        gDokumenttiLevylla = false;
        gAvattuLaskuntunniste.clear();
    }
    void TearDown() override
    {
        VareZevYht2::asetaNykyhetki(QDateTime());
        LsLaskunSyotto::gAvattavatRs = {};
        SavingFixture::TearDown();
    }
    // Takes a pointer to the button member, so one helper covers all three buttons. The click
    // happens inside the modal window that the opener shows.
    void avaa(QPushButton *frmVanhatLaskut::*nappi)
    {
        hook::queueModal<frmVanhatLaskut>([&](frmVanhatLaskut &w) { (w.*nappi)->click(); });
        LsLaskunSyotto::AvaaVanhaLaskuIkkunaan();
    }
    void perustiedot(const QString &alvkoodi)
    {
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Testiyritys Oy")},
                                            {QStringLiteral("ASIAKKAAT"), asiakkaat},
                                            {QStringLiteral("TUOTTEET"), tuotteet},
                                            {QStringLiteral("OLETUSALVKOODI"), alvkoodi}});
    }
    QString ekaRivi() const
    {
        // Reads the helper database of product rows, where a loaded document's rows are placed,
        // and not the stored invoice.
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimike FROM Tuoterivit"), platform::dao::dbOpenSnapshot);
        return rs.Eof() ? QString() : rs.Fields[0].Value().toString();
    }
};

TEST_F(OpenWindowButtons, EachButtonLoadsInItsMode)
{
    avaa(&frmVanhatLaskut::cmdAvaaLasku);
    EXPECT_TRUE(gAvattuKorjattavaksi);
    EXPECT_TRUE(gDokumenttiLevylla);
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("5"));
    EXPECT_EQ(UserDataLaskOs(0, 1).toString(), QStringLiteral("Asiakas 7"));
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("laskava.oma")));
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("lasavapa.oma")));

    // Puts number 6 without a customer back on screen. Opening as a base must bring in the
    // customer of invoice 5 but not its number, and the result counts as a new document that is
    // not yet on disk.
    dokumentti(QStringLiteral("6"), QString(), {});
    avaa(&frmVanhatLaskut::cmdAvaaLaskuPohjaksi);
    EXPECT_FALSE(gAvattuKorjattavaksi);
    EXPECT_FALSE(gDokumenttiLevylla);
    EXPECT_EQ(UserDataOts1(0, 1).toString(), QStringLiteral("6"));
    EXPECT_EQ(UserDataLaskOs(0, 1).toString(), QStringLiteral("Asiakas 7"));

    // Under the default VAT code 25,5 the credit note of 24 % rows reminds of the accounts.
    perustiedot(QStringLiteral("25,5"));
    hook::queueMsgBoxAnswer(vbOK);
    avaa(&frmVanhatLaskut::cmdHyvityslaskuksi);
    EXPECT_FALSE(gAvattuKorjattavaksi);
    EXPECT_TRUE(ekaRivi().startsWith(QStringLiteral("Tämä on hyvityslasku laskuun no 5")));
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("MUISTA TARKISTAA TUOTERIVIEN KP-TILEIKSI ALV 24% TILIT"));
    EXPECT_EQ(hook::lastShown().text,
              QStringLiteral("Laskussa on ALV 24% tuoterivejä.\r\nKun teet hyvityslaskua, muuta tarvittaessa kp-tilinumero "
                             "sellaiseksi, jonka ALV on 24%\r\n(yleensä 4 numeroinen lisäämällä 1 loppuun)"));

    // Under another default VAT code no reminder.
    perustiedot(QStringLiteral("24"));
    // Forgets the reminder shown above; the loop below would otherwise find it and fail.
    hook::clearShown();
    avaa(&frmVanhatLaskut::cmdHyvityslaskuksi);
    EXPECT_TRUE(ekaRivi().startsWith(QStringLiteral("Tämä on hyvityslasku")));
    for (const hook::Shown &s : hook::shown())
        EXPECT_NE(s.kind, hook::Kind::MsgBox) << s.text.toStdString();
}

TEST_F(OpenWindowButtons, ActionWithoutARowIsReportedAndTheWindowStays)
{
    LsLaskunSyotto::gAvattavatRs = LsLaskunSyotto::vanhatLaskuotsikot();
    frmVanhatLaskut w;
    // No header has this text, so the limit leaves an empty list and the button has no current
    // record to open.
    w.txtEtsi->setText(QStringLiteral("ei tällaista"));
    w.cmdPikarajaus->click();
    ASSERT_EQ(LsLaskunSyotto::gAvattavatRs.RecordCount(), 0);
    hook::queueModal<frmPulma>([](frmPulma &d) {
        // The problem window is closed from its own handler, so the click on the open button can
        // return.
        if (d.isVisible())
            d.cmdOK->click();
    });
    // The window is not run through its opener here, so it is shown by hand; without this the
    // visibility check at the end could not hold.
    w.show();
    w.cmdAvaaLasku->click();
    EXPECT_EQ(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("cmdAvaaLasku_Click")), true);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(StoredDocumentLists, DeleteAsksWithNoPreselected)
{
    otsikot({{"12", "1.3.2025", "Matti"}});
    QString kysymys;
    int tyyli = 0;
    bool nakyvissa = true;
    hook::queueModal<frmPoistaLasku>([&](frmPoistaLasku &w) {
        // The no answer must leave the window open and the header in place, since the second click
        // asks about the same invoice again.
        hook::queueMsgBoxAnswer(vbNo);
        w.cmdPoistaLasku->click();
        kysymys = hook::lastShown().text;
        tyyli = hook::lastShown().style;
        EXPECT_EQ(hook::lastShown().title, QStringLiteral("LASKUN POISTAMINEN"));
        hook::queueMsgBoxAnswer(vbYes);
        w.cmdPoistaLasku->click();
        nakyvissa = w.isVisible();
        // Closes the window if the deletion did not, so that the opener returns and the check
        // below fails instead of the test hanging.
        if (nakyvissa)
            w.cmdPeruuta->click();
    });
    LsLaskunSyotto::PoistaVanhaLaskuIkkunasta();
    EXPECT_EQ(kysymys, QStringLiteral("Haluatko varmasti poistaa laskun 12 / 1.3.2025 / Matti ?"));
    // The low four bits hold the button set and 0x300 the default button; the second button of a
    // yes/no box is No, so pressing Enter at once deletes nothing.
    EXPECT_EQ(tyyli & 0xF, vbYesNo);
    EXPECT_EQ(tyyli & 0x300, vbDefaultButton2);
    EXPECT_FALSE(nakyvissa);
    EXPECT_TRUE(QFile::exists(company + QStringLiteral("laskpois.oma")));
}

}  // namespace
