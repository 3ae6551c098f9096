// The register's card view: boxes made per column and laid out by the height, a new card with its
// free number, storing, the e-mail question, pasting a card, and typing into an empty register.
#include "registers/registers_fixture.h"

#include "platform/forms/geometry.h"
#include "documents/search/search_conditions.h"
#include "registers/field_text.h"
#include "registers/frmSelaustila.h"
#include "registers/register_engine.h"
#include "registers/register_files.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace platform::forms;

namespace {

// Drives the card window over a real customer register: avaa fills the file and opens it through
// the program's own route, the tests press keys and buttons on the loaded form, and arvot reads
// the table back through a connection of its own, so the checks see what was stored and not what
// the form shows. avaa has to run first, as it sets the path arvot reads. Answers to message boxes
// are queued before the click that raises them.
class CardView : public RegistersFixture {
protected:
    // The opening call does not hand over the window, so it is fetched as the form currently
    // loaded.
    frmSelaustila &avaa(const QList<QVariantList> &rivit)
    {
        polku = register_("asiakas", QStringLiteral("asiakas.wak"), {"Numero", "Nimi", "Alennus", "Sähköposti"}, rivit);
        KoTiedosto::OtaKortistoKayttoon(false);
        frmSelaustila *w = frmSelaustila::ladattu();
        EXPECT_TRUE(w);
        return *w;
    }

    QStringList arvot(const QString &kentta) { return taulunArvot(polku, QStringLiteral("Asiakkaat"), kentta); }

    // The boxes are indexed by the column's position in the table, so this turns a column name
    // into an index for Text1, Text2 and Label1.
    static int sarake(const char *nimi)
    {
        return KoAstuote::gKortistonTietueet.Fields[QString::fromUtf8(nimi)].OrdinalPosition();
    }

    QString polku;
};

// Memo columns take three slots and the rest one. From 36 on, five plain boxes and memos 41 and 42
// fill 5 + 6 = 11 slots, so memo 43 no longer fits in 12 and opens the next column.
TEST_F(CardView, FortySevenColumnsSpreadOverColumnsOfTwelveSlotsWithMemosTakingThree)
{
    frmSelaustila &w = avaa({{"1001", "Aalto", 0.0, ""}});
    ASSERT_EQ(w.Text1.count(), 47);
    w.asettele(13 * 400, 3000);  // 12 slots a column, wide enough for all the columns they give
    // A box level with the first one starts a new column, so the indices collected here are the
    // column starts.
    QList<int> sarakkeidenAlut;
    for (int i = 0; i < 47; ++i) {
        if (topTwips(w.Text1[i]) == topTwips(w.Text1[0]))
            sarakkeidenAlut << i;
    }
    // Column 25, the old e-invoice address nothing reads, is not shown and takes no slot.
    EXPECT_EQ(sarakkeidenAlut, QList<int>({0, 11, 23, 36, 43}));
    // Each index has a single-line box and may have a memo box; for these five the memo is shown
    // and the single-line box hidden.
    for (int i = 41; i <= 45; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heightTwips(w.Text2[i]), 1110);
        EXPECT_FALSE(w.Text2[i]->isHidden());
        EXPECT_TRUE(w.Text1[i]->isHidden());
    }
    EXPECT_EQ(w.Label1[9]->text(), QStringLiteral("Ostanut euro"));
    EXPECT_EQ(w.Label1[12]->text(), QStringLiteral("Verkkolaskuosoite"));
    EXPECT_TRUE(w.Label1[12]->toolTip().contains(QStringLiteral("003712345678+OKOYFIHH")));
    EXPECT_TRUE(w.Label1[25]->isHidden());
    EXPECT_TRUE(w.Text1[25]->isHidden());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selaustila - kortti 1/1"));
}

// Narrow windows must wrap the columns instead of letting boxes run past the edge or cutting
// captions.
TEST_F(CardView, FieldsWrapWithinTheWindowsWidthAndKeepTheirCaptionsWhole)
{
    frmSelaustila &w = avaa({{"1001", "Aalto", 0.0, ""}});
    for (const int leveys : {1366, 640, 360}) {
        SCOPED_TRACE(leveys);
        // The height is in twips, while the width is compared with widget geometry and so is in
        // pixels.
        w.asettele(13 * 400, leveys);
        for (int i = 0; i < w.Label1.count(); ++i) {
            if (w.Label1[i]->isHidden())
                continue;
            // A hidden single-line box means the column is a memo, whose visible box is in Text2.
            QWidget *laatikko = w.Text1[i]->isHidden() ? static_cast<QWidget *>(w.Text2[i]) : w.Text1[i];
            EXPECT_LE(laatikko->geometry().right(), leveys) << i;
            EXPECT_GE(w.Label1[i]->width(), w.Label1[i]->fontMetrics().horizontalAdvance(w.Label1[i]->text())) << i;
        }
    }
}

// The free number follows the highest in use: after 1001 and 1002 comes 1003.
TEST_F(CardView, ANewCardShowsTheFreeNumberAndIsStoredAtTheEnd)
{
    frmSelaustila &w = avaa({{"1001", "Aalto", 5.0, ""}, {"1002", "Berg", 7.0, ""}});
    w.cmdLisaa->click();
    EXPECT_EQ(w.Text1[sarake("Numero")]->text(), QStringLiteral("1003"));
    // A card not yet stored cannot be deleted, and pasting is offered while it is open.
    EXPECT_FALSE(w.cmdPoista->isEnabled());
    // Asked relative to the window, so the answer does not depend on the window itself being on
    // the screen.
    EXPECT_TRUE(w.cmdLiita->isVisibleTo(&w));
    w.Text1[0]->setText(QStringLiteral("Cederberg"));
    w.cmdPaivita->click();
    EXPECT_EQ(arvot("Nimi"), QStringList({"Aalto", "Berg", "Cederberg"}));
    EXPECT_EQ(arvot("Numero"), QStringList({"1001", "1002", "1003"}));
    EXPECT_EQ(arvot("Alennus").value(2), QStringLiteral("0"));  // an empty number box stores 0
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selaustila - kortti 3/3"));
    // Once the card is stored there is nothing left to save, so the button goes off again.
    EXPECT_FALSE(w.cmdPaivita->isEnabled());
}

// An address with a letter outside ASCII, here å, raises the question. Yes means going back to
// correct it, so nothing is stored and the text stays; No stores it as typed.
TEST_F(CardView, YesToTheEmailQuestionLeavesTheCardOpenAndUnstored)
{
    frmSelaustila &w = avaa({{"1001", "Aalto", 5.0, ""}});
    const int posti = sarake("Sähköposti");
    // A real key press is sent because editing starts from the key event; the text set afterwards
    // only supplies the value.
    QKeyEvent nappain(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(w.Text1[posti], &nappain);
    EXPECT_TRUE(w.cmdPaivita->isEnabled());
    w.Text1[posti]->setText(QStringLiteral("åke@example.fi"));
    testhook::queueMsgBoxAnswer(vbYes);
    w.cmdPaivita->click();
    EXPECT_EQ(arvot("Sähköposti"), QStringList({""}));
    EXPECT_EQ(w.Text1[posti]->text(), QStringLiteral("åke@example.fi"));
    EXPECT_TRUE(w.cmdPaivita->isEnabled());
    testhook::queueMsgBoxAnswer(vbNo);
    w.cmdPaivita->click();
    EXPECT_EQ(arvot("Sähköposti"), QStringList({"åke@example.fi"}));
}

TEST_F(CardView, ANumberBoxThatIsNoNumberIsToldAndNothingIsStored)
{
    // Saving would have stored "12x" as 12 and "abc" as 0 without a word.
    frmSelaustila &w = avaa({{"1001", "Aalto", 5.0, ""}});
    // The column is numeric, so its box must hold a whole number text before the card can be
    // stored.
    const int ale = sarake("Alennus");
    for (const char *teksti : {"12x", "abc"}) {
        SCOPED_TRACE(teksti);
        // The list is cleared on each round, so that exactly one message can be expected below.
        testhook::clearShown();
        QKeyEvent nappain(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QApplication::sendEvent(w.Text1[ale], &nappain);
        w.Text1[ale]->setText(QString::fromUtf8(teksti));
        testhook::queueMsgBoxAnswer(vbOK);
        w.cmdPaivita->click();
        ASSERT_EQ(testhook::shown().size(), 1);
        EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Kentän Alennus arvo \"%1\" ei ole luku. Korjaa se ennen "
                                                             "tallennusta (esimerkiksi 1 000,50); korttia ei tallennettu.")
                                                  .arg(QString::fromUtf8(teksti)));
        EXPECT_EQ(arvot("Alennus"), QStringList({"5"}));
        EXPECT_EQ(w.Text1[ale]->text(), QString::fromUtf8(teksti));
        // The refused text is left selected, so typing replaces it at once.
        EXPECT_EQ(w.Text1[ale]->selectedText(), QString::fromUtf8(teksti));
    }
    // A number in the Finnish way is stored.
    w.Text1[ale]->setText(QStringLiteral("7,5"));
    // No new key press is needed: the refused save left the card open for editing.
    w.cmdPaivita->click();
    EXPECT_EQ(arvot("Alennus"), QStringList({"7.5"}));
}

// The first five lines go to boxes 0 to 4, the blank one included, the sixth to the e-mail box 13
// and the seventh to box 23. From "Y-tunnus: 1234567-8 : muuta" only the part between the colons
// is kept. Box 5 is skipped, as it has the free number.
TEST_F(CardView, SevenPastedLinesFillTheirBoxesAndSurplusLinesAreIgnored)
{
    const QString kortti = QStringLiteral("Oy Esimerkki Ab\r\n\r\nKatu 1\r\n00100 Helsinki\r\n09 123 456\r\n"
                                          "myynti@esimerkki.fi\r\nY-tunnus: 1234567-8 : muuta\r\n");
    // Sixty more lines are more than the 47 columns can take, so the second round also shows that
    // the rest is dropped.
    for (const QString &leike : {kortti, kortti + QStringLiteral("ylimääräinen\r\n").repeated(60)}) {
        SCOPED_TRACE(leike.size());
        // The windows are closed and the file removed before the next round makes the register
        // again under the same name.
        KoTiedosto::KoPoistaLapsiIkkunat();
        QFile::remove(company + QStringLiteral("asiakas.wak"));
        frmSelaustila &w = avaa({{"1001", "Aalto", 5.0, ""}});
        QGuiApplication::clipboard()->setText(leike);
        w.cmdLisaaLiittaenLeikep->click();
        EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("Oy Esimerkki Ab"));
        EXPECT_EQ(w.Text1[1]->text(), QString());
        EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("Katu 1"));
        EXPECT_EQ(w.Text1[3]->text(), QStringLiteral("00100 Helsinki"));
        EXPECT_EQ(w.Text1[4]->text(), QStringLiteral("09 123 456"));
        EXPECT_EQ(w.Text1[5]->text(), QStringLiteral("1002"));
        EXPECT_EQ(w.Text1[6]->text(), QString());
        // The surplus text runs on into the boxes after the seventh line, up to the last box.
        const bool lisaa = leike != kortti;
        EXPECT_EQ(w.Text1[13]->text(), lisaa ? QStringLiteral("ylimääräinen") : QStringLiteral("myynti@esimerkki.fi"));
        EXPECT_EQ(w.Text1[23]->text(), lisaa ? QStringLiteral("ylimääräinen") : QStringLiteral("1234567-8"));
        EXPECT_EQ(w.Text2[45]->toPlainText(), lisaa ? QStringLiteral("ylimääräinen") : QString());
        if (lisaa) {
            // The surplus text in the number boxes is no number: told, and nothing is stored (it
            // was stored as 0 without a word) until those boxes are mended.
            testhook::queueMsgBoxAnswer(vbNo);  // "ylimääräinen" as the e-mail address is stored as it is
            testhook::queueMsgBoxAnswer(vbOK);
            w.cmdPaivita->click();
            EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("arvo \"ylimääräinen\" ei ole luku.")))
                << testhook::lastShown().text.toStdString();
            EXPECT_EQ(arvot("Nimi"), QStringList({"Aalto"}));
            for (int i = 0; i < w.Text1.count(); ++i) {
                // Only columns of a numeric type are emptied, and an empty one is stored as 0. The
                // customer number is kept, as the stored 1002 below shows.
                if (KoRajaus::onNumerokentta(KoAstuote::gKortistonTietueet.Fields[i].Type()))
                    w.Text1[i]->clear();
            }
            // Each attempt to store asks about the e-mail again, so the second click needs its own
            // answer.
            testhook::queueMsgBoxAnswer(vbNo);
        }
        w.cmdPaivita->click();
        EXPECT_EQ(arvot("Nimi"), QStringList({"Aalto", "Oy Esimerkki Ab"}));
        EXPECT_EQ(arvot("Numero"), QStringList({"1001", "1002"}));
    }
}

// With no card to edit, the first key press opens a new one, and numbering in an empty register
// starts from 1001.
TEST_F(CardView, TypingIntoAnEmptyRegisterStartsANewCard)
{
    frmSelaustila &w = avaa({});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selaustila - kortti 0/0"));
    QKeyEvent nappain(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(w.Text1[0], &nappain);
    EXPECT_TRUE(w.lisataan());
    EXPECT_EQ(w.Text1[5]->text(), QStringLiteral("1001"));
    w.Text1[0]->setText(QStringLiteral("Berg"));
    w.cmdPaivita->click();
    EXPECT_EQ(arvot("Nimi"), QStringList({"Berg"}));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selaustila - kortti 1/1"));
}

// Deleting the last card moves to the one before it, and both the position and the total in the
// title follow.
TEST_F(CardView, MovingShowsTheCardAndTheDeleteAsksFirst)
{
    frmSelaustila &w = avaa({{"1001", "Aalto", 5.0, ""}, {"1002", "Berg", 7.0, ""}});
    w.cmdViimeinen->click();
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("Berg"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selaustila - kortti 2/2"));
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdPoista->click();
    EXPECT_EQ(arvot("Nimi"), QStringList({"Aalto"}));
    EXPECT_EQ(w.Text1[0]->text(), QStringLiteral("Aalto"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selaustila - kortti 1/1"));
}

}  // namespace
