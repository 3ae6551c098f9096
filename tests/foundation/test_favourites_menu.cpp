// The favourites menu: the file's lines as items, the default file, the company's own file, and the
// keys of an item delivered to its window.
#include "company/company_fixture.h"
#include "foundation/favourites_menu.h"
#include "platform/shell/recorder.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

// A window that hosts the favourites as the entry window does, with a "&Tiedosto" menu of its own.
class Isanta : public QMainWindow {
public:
    Isanta()
    {
        setObjectName(QStringLiteral("frmIsanta"));
        tiedosto = menuBar()->addMenu(QStringLiteral("&Tiedosto"));
        fontit = tiedosto->addAction(QStringLiteral("&Fontit..."));
        tiedosto->addAction(QStringLiteral("&Avaa..."));
        suosikit = menuBar()->addMenu(QStringLiteral("Suosikit (&f)"));
        suosikit->setObjectName(QStringLiteral("mnuSuosikit"));
        QAction *ensimmainen = suosikit->addAction(QStringLiteral("Suosikki 1"));
        // The item numbered 0 is a fixed part of the window, not a favourite: loading hides it and
        // numbers the items it makes from 1.
        ensimmainen->setObjectName(QStringLiteral("mnuSuosikki(0)"));
        muokkaa = suosikit->addAction(QStringLiteral("Muokkaa suosikkeja"));
        muokkaa->setObjectName(QStringLiteral("mnuMuokkaaSuosikkeja"));
        kentta = new QLineEdit(this);
        setCentralWidget(kentta);
    }

    // The items made, in menu order: caption, or "-" for a separator, "(harmaa)" after a greyed one.
    QStringList kohdat() const
    {
        // Reads the menu as the user would see it, so that a test can compare captions, order,
        // separators and greying in one list.
        QStringList tulos;
        for (QAction *a : suosikit->actions()) {
            // Skips the edit command, which has another kind of name, and the fixed item 0.
            if (!a->objectName().startsWith(QLatin1String("mnuSuosikki(")) || a->objectName() == QLatin1String("mnuSuosikki(0)"))
                continue;
            tulos << (a->isSeparator() ? QStringLiteral("-")
                                       : a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (harmaa)")));
        }
        return tulos;
    }
    // Finds an item by its number, counted from 1 in file order; gives null if there is none. A
    // reload makes the items anew, so look the pointer up again after one.
    QAction *kohta(int n) const { return findChild<QAction *>(QStringLiteral("mnuSuosikki(%1)").arg(n)); }

    QMenu *tiedosto, *suosikit;
    QAction *fontit, *muokkaa;
    QLineEdit *kentta;
};

// Two places can hold the file: the data root, shared by all companies, and the company's folder,
// which wins when both exist.
class Favourites : public CompanyFixture {
protected:
    QString juurenTiedosto() const { return root + QStringLiteral("/suosikit.oma"); }
    // No slash is added, because the company path already ends in one.
    QString yrityksenTiedosto() const { return company + QStringLiteral("suosikit.oma"); }
    void kirjoita(const QString &polku, const QByteArray &ansi) { writeBytes(polku, ansi); }
};

TEST_F(Favourites, LinesBecomeItems)
{
    // Captions and keys are split at the first equals sign and trimmed, and lines starting with a
    // semicolon are skipped. A trailing underscore or semicolon joins the next line that is not a
    // comment: "%u;" followed by " {ENTER} " gives "%u{ENTER}". A line without an equals sign
    // becomes a caption with no keys. CR, LF and CR LF all end a line.
    const struct {
        const char *teksti;
        QList<std::pair<QString, QString>> kohdat;
    } tapaukset[] = {
        {"&Finvoice=%tef", {{"&Finvoice", "%tef"}}},
        {"  Pelkkiä sanoja  ", {{"Pelkkiä sanoja", ""}}},
        {"-\r\n; kommentti\r\n\r\nA=%a", {{"-", ""}, {"A", "%a"}}},
        {"Pitkä = %t_\r\n; välissä kommentti\r\n  e{DOWN 7}=x", {{"Pitkä", "%te{DOWN 7}=x"}}},
        {"Kaksi=%u;\r\n;\r\n {ENTER} \r\nSeuraava=%s", {{"Kaksi", "%u{ENTER}"}, {"Seuraava", "%s"}}},
        {"Toinen = %t = loput", {{"Toinen", "%t"}}},
        {"Alas={DOWN 7}", {{"Alas", "{DOWN 7}"}}},
        {"A=1\rB=2\nC=3\r\nD=4", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}}},
    };
    for (const auto &t : tapaukset) {
        // Copied into plain pairs, which can be compared with the expected list as a whole.
        QList<std::pair<QString, QString>> saatu;
        for (const VareZevYht2::Suosikki &s : VareZevYht2::suosikitTekstista(QString::fromUtf8(t.teksti)))
            saatu.append({s.otsikko, s.nappaimet});
        EXPECT_EQ(saatu, t.kohdat) << t.teksti;
    }
}

TEST_F(Favourites, WithoutAFileTheLoadWritesTheDefaultIntoTheDataRoot)
{
    // The support page named here ends up in the second line of the default file.
    writeBytes(root + QStringLiteral("/asennus.oma"), "Tukisivu = https://tuki.example/suosikit\r\n");
    Isanta w;
    // Mode -2 writes the default file if none exists, and mode 0 builds the menu from the file, so
    // they must run in this order.
    VareZevYht2::se_suosikit(&w, -2);
    VareZevYht2::se_suosikit(&w, 0);
    // The default goes to the shared place; a file in the company's folder would override it for
    // that company.
    EXPECT_FALSE(QFile::exists(yrityksenTiedosto()));
    const QStringList rivit = platform::text::readLines(juurenTiedosto());
    ASSERT_EQ(rivit.size(), 20);
    EXPECT_EQ(rivit[0], "; rakenna oma suosikkivalikkosi");
    EXPECT_EQ(rivit[1], ";   https://tuki.example/suosikit");
    EXPECT_EQ(rivit[14], "; Kopioimalla suosikit.oma ohjelmakansiosta (esim " + juurenTiedosto() +
                             ") yrityksen kansioon (esim " + yrityksenTiedosto() + ") saat yrityskohtaisen suosikit valikon");
    EXPECT_EQ(rivit[16], "&Finvoice=%tef");
    EXPECT_EQ(rivit[19], "-");
    EXPECT_TRUE(readBytes(juurenTiedosto()).contains("; {DOWN} = nuoli alas\r\n; {DOWN 7}"));
    EXPECT_TRUE(readBytes(juurenTiedosto()).contains("kaikille yrityksille yhteinen\r\n"));  // CR LF, ANSI
    // The letter ä must be the single byte E4; in UTF-8 it would take two bytes.
    EXPECT_TRUE(readBytes(juurenTiedosto()).contains("pelk\xe4st\xe4\xe4n"));

    // The second line has no equals sign, so its whole text, key codes included, is the caption
    // and the item is greyed for want of keys.
    EXPECT_EQ(w.kohdat(), QStringList({"&Finvoice", "&Apix automaattilähetys seuraavat 10 Finvoice laskua %tef%1%o{ENTER} (harmaa)", "-"}));
    // The action carries its key string as data, unexpanded.
    EXPECT_EQ(w.kohta(1)->data().toString(), "%tef");
    EXPECT_FALSE(w.findChild<QAction *>("mnuSuosikki(0)")->isVisible());
    EXPECT_TRUE(w.suosikit->menuAction()->isVisible());
    // The items stand before the edit command.
    EXPECT_EQ(w.suosikit->actions().last(), w.muokkaa);

    // Without the support page the second line is the bare comment sign.
    QFile::remove(juurenTiedosto());
    QFile::remove(root + QStringLiteral("/asennus.oma"));
    // Both files are gone by now, so the default is written afresh, this time with no page to
    // name.
    VareZevYht2::se_suosikit(&w, -2);
    EXPECT_EQ(platform::text::readLines(juurenTiedosto()).value(1), ";");
}

TEST_F(Favourites, TheCompanysFileOverridesAndTheMenuIsMadeAnew)
{
    kirjoita(juurenTiedosto(), "Yhteinen=%y\r\n");
    kirjoita(yrityksenTiedosto(), "Oma=%o\r\nOtsikko ilman komentoa\r\n");
    Isanta w;
    // A file already exists, so this must leave both as they are; the shared one is compared byte
    // for byte below.
    VareZevYht2::se_suosikit(&w, -2);
    VareZevYht2::se_suosikit(&w, 0);
    EXPECT_EQ(w.kohdat(), QStringList({"Oma", "Otsikko ilman komentoa (harmaa)"}));
    EXPECT_EQ(readBytes(juurenTiedosto()), "Yhteinen=%y\r\n");

    // Another company without a file of its own: the shared one.
    QmvAloitus::gTyoHakemisto = root + QStringLiteral("/Toinen/");
    // The same window is loaded again: the former company's items have to go, not stay beside the
    // new ones.
    VareZevYht2::se_suosikit(&w, 0);
    EXPECT_EQ(w.kohdat(), QStringList({"Yhteinen"}));

    // No file at all: no items.
    QFile::remove(juurenTiedosto());
    // Mode 0 only reads. It neither writes a default file nor keeps the items of the previous
    // load.
    VareZevYht2::se_suosikit(&w, 0);
    EXPECT_TRUE(w.kohdat().isEmpty());
}

TEST_F(Favourites, EditWritesTheMissingFileAndOpensItInTheEditor)
{
    Isanta w;
    // Records what would be opened, so no real editor starts.
    platform::shell::ShellRecorder shell;
    // Mode -1 is the edit command: it first creates the file if it is missing, then opens it.
    VareZevYht2::se_suosikit(&w, -1);
    EXPECT_EQ(shell.opened, QStringList{juurenTiedosto()});
    EXPECT_EQ(platform::text::readLines(juurenTiedosto()).size(), 20);
}

TEST_F(Favourites, AnUnreadableKeyStringIsToldOnceAndSendsNothing)
{
    // The brace of the first line is never closed, so its keys can't be read; the second line is
    // sound.
    kirjoita(yrityksenTiedosto(), "Rikki={DOWN\r\nEhja=x\r\n");
    Isanta w;
    // Announced before the load, because the fault is reported while the menu is being built and
    // not when the item is chosen.
    expectReport();
    VareZevYht2::se_suosikit(&w, 0);
    EXPECT_TRUE(logText().contains("20220121"));
    EXPECT_TRUE(logText().contains("se_suosikit"));
    // The faulty line still gets its item, not greyed, and the lines after it load normally.
    ASSERT_EQ(w.kohdat(), QStringList({"Rikki", "Ehja"}));
    // Gives any keys that were sent by mistake a place to show up.
    w.kentta->setFocus();
    w.kohta(1)->trigger();
    EXPECT_TRUE(w.kentta->text().isEmpty());
    EXPECT_EQ(platform::forms::testhook::pendingAnswers(), 0);
}

TEST_F(Favourites, AnItemsKeysReachItsWindowAndRunItsMenuCommand)
{
    // The first item types ab, steps left, types Shift+C between them, goes to the end and presses
    // Down seven times. The second presses Alt+T and then F, the access letters of the menu and of
    // its font command.
    kirjoita(yrityksenTiedosto(), "Kirjoita=ab{LEFT}+c{END}{DOWN 7}\r\nFontit=%tf\r\n");
    Isanta w;
    Isanta muu;  // another window with a menu of the same access letter
    int fontit = 0, muunFontit = 0;
    QObject::connect(w.fontit, &QAction::triggered, [&] { ++fontit; });
    QObject::connect(muu.fontit, &QAction::triggered, [&] { ++muunFontit; });
    int alas = 0;
    // Counts the Down keys, which leave no trace in a one-line field. A local class can't capture
    // variables, hence the pointer to the counter.
    struct Laskuri : QObject {
        int *alas;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Down)
                ++*alas;
            // Lets the event through, so the field still handles the keys.
            return false;
        }
    } laskuri;
    laskuri.alas = &alas;
    w.kentta->installEventFilter(&laskuri);
    VareZevYht2::se_suosikit(&w, 0);
    muu.show();
    w.show();
    // Both windows are visible, so the one meant to receive the keys is made active explicitly.
    QApplication::setActiveWindow(&w);
    w.kentta->setFocus();

    w.kohta(1)->trigger();  // returns once the keys were handled
    EXPECT_EQ(w.kentta->text(), "aCb");
    EXPECT_EQ(alas, 7);

    w.kohta(2)->trigger();
    EXPECT_EQ(fontit, 1);
    // The keys belong to the window that holds the item, even though the other window would answer
    // to the same letters.
    EXPECT_EQ(muunFontit, 0);
    // The menu opened by Alt+T must be closed again once its command has run.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
