// Collective invoicing on the road: the demo company's invoice entry, "&Keräilylaskuta" >
// "&Valitut...", one customer of the stored delivery notes and two of its notes marked, "&Jatka":
// one invoice with both notes' title rows, and the notes gone from "Lä&hete" > "&Avaa...".
#include "road/demo_road.h"
#include "road/road.h"

#include "app/frame/frmMDI.h"
#include "invoice_entry/window/frmLasku.h"
#include "invoice_print/frmEraAjo.h"
#include "invoice_print/pdf_reading.h"
#include "orders/frmLaskutuslisa.h"
#include "orders/frmTilaukset.h"
#include "orders/frmValitseLahAsiakas.h"
#include "orders/frmValitseLahetteet.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/PdfBackend.h"
#include "report_engine/frmTulostin.h"
#include "platform/text/textfiles.h"

#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace platform::forms;

namespace {

// One case turns two stored delivery notes of a customer into one invoice and follows the result
// through the database, the printed PDF and the list of remaining notes. The fixture's helpers
// query the database file directly, make sure that a customer with two notes exists, and mark grid
// rows with real mouse clicks. The test data must be ready before the program starts. Expected
// values are worked out before the run and compared with what the program stored.
class CollectiveInvoicingRoad : public DemoRoad {
protected:
    QString kanta() const { return root + QStringLiteral("/esimerkki/esimerkki.qas"); }

    // Returns the first column of a query as text, with arvot bound to the question marks in
    // order. No rows give an empty list, so value(0) on the result yields an empty string instead
    // of reading out of range. The database is opened on each call, so changes made by the program
    // in between are picked up.
    QStringList sarake(const QString &sql, const QVariantList &arvot = {}) const
    {
        auto db = platform::dao::Database::open(kanta());
        auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
        QStringList t;
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }

    // The customer of the lowest-numbered stored note, with at least two notes: when the demo gives
    // it only one, a copy of that note under the next number, as another workstation stores it.
    QString asiakasKahdellaLahetteella() const
    {
        const QStringList ekat =
            sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot ORDER BY Val(Laskuntunniste)"));
        // With no notes stored at all, this and the customer number are empty strings, the loops
        // below copy nothing, and the case stops at its own check for two notes.
        const QString eka = ekat.value(0);
        const QString asno =
            sarake(QStringLiteral("SELECT Asiakasnumero FROM Laheteotsikot WHERE Laskuntunniste = ?"), {eka}).value(0);
        if (sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot WHERE Asiakasnumero = ?"), {asno}).size() < 2) {
            // The copy gets the highest identifier plus one, for example 8 when the highest is 7.
            // Max is taken over Val() so that 10 counts as higher than 9.
            const QString uusi = QString::number(sarake(QStringLiteral("SELECT Max(Val(Laskuntunniste)) FROM Laheteotsikot"))
                                                     .value(0)
                                                     .toLongLong() +
                                                 1);
            auto db = platform::dao::Database::open(kanta());
            // The heading and its rows live in two tables tied by Laskuntunniste. Both are copied
            // under the same new identifier, or the new note would have no rows of its own.
            for (const char *taulu : {"Laheteotsikot", "Laheterivit"}) {
                const QString t = QString::fromLatin1(taulu);
                auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + t + QStringLiteral("] WHERE Laskuntunniste = ?"),
                                           platform::dao::dbOpenSnapshot, {eka});
                // The rows are gathered here first and inserted once the recordset is closed, so
                // that the table isn't added to while it is being read.
                QList<QVariantList> kopiot;
                // Column names and question marks are built from the fields the table has, in the
                // same order as the values below. A new column is thus copied without a change
                // here. The brackets allow names with spaces or other special characters.
                QStringList nimet, paikat;
                for (int i = 0; i < rs.Fields.Count(); ++i) {
                    nimet << u'[' + rs.Fields[i].Name() + u']';
                    paikat << QStringLiteral("?");
                }
                for (; !rs.Eof(); rs.MoveNext()) {
                    QVariantList r;
                    // Each value is taken over as it stands except the identifier, which is
                    // replaced by the new one.
                    for (int i = 0; i < rs.Fields.Count(); ++i)
                        r << (rs.Fields[i].Name() == QLatin1String("Laskuntunniste") ? QVariant(uusi) : rs.Fields[i].Value());
                    kopiot << r;
                }
                rs.Close();
                for (const QVariantList &r : kopiot)
                    db.Execute(QStringLiteral("INSERT INTO [") + t + QStringLiteral("] (") + nimet.join(u',') +
                                   QStringLiteral(") VALUES (") + paikat.join(u',') + u')',
                               r);
            }
        }
        return asno;
    }

    // Ctrl and a click on the row, as the user marks it keeping the earlier marks.
    static void merkitse(DataGrid &g, int rivi)
    {
        // visualRect gives the cell's place in the coordinates of the viewport, so the click is
        // sent to the viewport and not to the grid itself.
        const QRect alue = g.visualRect(g.model()->index(rivi, 0));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, alue.center());
    }

    // Counts rows from zero until the field's text equals arvo, and returns -1 when no row
    // matches. The count serves as the grid's row number, so it relies on the grid showing the
    // recordset in its own order.
    static int riviJollaArvo(const Datakontrolli &dat, const QString &kentta, const QString &arvo)
    {
        // A clone is walked, so the search isn't made with the recordset that the control itself
        // holds.
        auto rs = dat.Recordset.Clone();
        int rivi = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++rivi) {
            if (rs.Fields[kentta].Value().toString() == arvo)
                return rivi;
        }
        return -1;
    }
};

TEST_F(CollectiveInvoicingRoad, TwoMarkedNotesOfOneCustomerBecomeOneInvoice)
{
    // Each note gets its title row on the invoice.
    platform::text::writeLines(root + QStringLiteral("/esimerkki/tilahriv.oma"),
                               {QStringLiteral("chkTilausLaheteTuoterivi = 1")});
    // This may add a note to the database, so it has to come before the lists below are read and
    // before the program starts.
    const QString asno = asiakasKahdellaLahetteella();
    const QStringList asiakkaan =
        sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot WHERE Asiakasnumero = ? ORDER BY Val(Laskuntunniste)"),
               {asno});
    ASSERT_GE(asiakkaan.size(), 2);
    // The two lowest identifiers are taken. Because the list is in numeric order, the title rows
    // can later be expected in this order too.
    const QStringList merkityt = asiakkaan.mid(0, 2);
    // Notes of all customers are listed, then the two marked ones are taken out. What is left is
    // what the program should still offer after invoicing.
    QStringList jaavat = sarake(QStringLiteral("SELECT Laskuntunniste FROM Laheteotsikot ORDER BY Val(Laskuntunniste)"));
    for (const QString &m : merkityt)
        jaavat.removeAll(m);
    // The demo company already has invoices, so success is measured as one more than this number.
    const int laskujaEnnen = tallennetut().size();

    const QString laskuPdf = QDir(home).filePath(QStringLiteral("kerayslasku.pdf"));
    asennaLomakkeet();
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QString(), *lukko));
    Road road;
    const int tulos = road.run([&] {
        ASSERT_TRUE(avaaLaskunsyotto(road));
        frmLasku *w = lasku();

        // Four answers are queued for one menu choice: the customer, the additions dialog, the
        // notes and the closing message.
        Road::answerNextDialog<frmValitseLahAsiakas>([&](frmValitseLahAsiakas &d) {
            const int rivi = riviJollaArvo(d.datLaskut, QStringLiteral("Asiakasnumero"), asno);
            // A customer missing from the list ends the handler here, before a click on a row that
            // doesn't exist.
            ASSERT_GE(rivi, 0);
            merkitse(*d.grdLaskut, rivi);
            d.cmdAvaa->click();
        });
        // The dialog is accepted as it opens, with nothing added.
        Road::answerNextDialog<frmLaskutuslisa>([](frmLaskutuslisa &d) { d.cmdOK->click(); });
        // Both rows are marked with Ctrl held down, so the second click keeps the first mark.
        Road::answerNextDialog<frmValitseLahetteet>([&](frmValitseLahetteet &d) {
            for (const QString &n : merkityt)
                merkitse(*d.grdLaskut, riviJollaArvo(d.datLaskut, QStringLiteral("Laskuntunniste"), n));
            d.cmdAvaa->click();
        });
        Road::answerNextMessageBox(vbOK);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuKerailyValitut")));
        // The stored count is waited for, not just the dialogs. Two separate invoices would give
        // +2, which doesn't satisfy the condition for good.
        ASSERT_TRUE(road.waitUntil([&] { return tallennetut().size() == laskujaEnnen + 1; },
                                   QStringLiteral("the collective invoice")));
        // value(0) gives an empty string when no message was shown, so the check fails cleanly
        // instead of indexing an empty list.
        EXPECT_TRUE(Road::takeMessagesShown().value(0).startsWith(QStringLiteral("Laskut on tallennettu.")));
        // The new invoice is taken to be the one with the highest identifier; Val() keeps the
        // order numeric.
        const QString tunniste =
            sarake(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot ORDER BY Val(Laskuntunniste) DESC")).value(0);
        QStringList otsikkorivit;
        for (const QString &nimike :
             sarake(QStringLiteral("SELECT Nimike FROM Tuoterivit WHERE Laskuntunniste = ? ORDER BY Val([Järjestys])"),
                    {tunniste})) {
            // The title row is cut at the first " / ", so "Lähete 12 / more" is kept as "Lähete
            // 12". Other product rows are passed over.
            if (nimike.startsWith(QStringLiteral("Lähete ")))
                otsikkorivit << nimike.section(QStringLiteral(" / "), 0, 0);
        }
        EXPECT_EQ(otsikkorivit, QStringList({QStringLiteral("Lähete ") + merkityt[0], QStringLiteral("Lähete ") + merkityt[1]}));
        // The invoice must belong to the customer whose notes were marked.
        EXPECT_EQ(sarake(QStringLiteral("SELECT Asiakasnumero FROM Laskuotsikot WHERE Laskuntunniste = ?"), {tunniste}),
                  QStringList{asno});

        // The saved invoice printed from the stored ones: the title rows are on the paper too.
        const QString numero =
            sarake(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot WHERE Laskuntunniste = ?"), {tunniste}).value(0);
        // The same number is given as first and last, so the batch is narrowed to the new invoice.
        Road::answerNextDialog<frmEraAjo>([&](frmEraAjo &d) {
            d.txtEkaLsno->setText(numero);
            d.txtVikaLsno->setText(numero);
            d.optKaikille->setChecked(true);
            d.optKaikki->setChecked(true);
            d.cmdOK->click();
        });
        Road::answerNextDialog<frmTulostin>([](frmTulostin &d) {
            d.lst->setCurrentIndex(d.tulostimenRivi(printer::PdfPrinterName));
            d.cmdOK->click();
        });
        testhook::queueCommonDialog([&](CommonDialog &d) {
            d.FileName = laskuPdf;
            return true;
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoTulostaEraAjona")));
        ASSERT_TRUE(road.waitUntil([] { return testhook::pendingAnswers() == 0; }, QStringLiteral("the batch print")));
        ASSERT_TRUE(road.waitUntil([&] { return QFileInfo::exists(laskuPdf); }, QStringLiteral("the invoice PDF")));
        // The messages of the batch print are taken away unread. One left over would at once
        // satisfy the wait for a message in the branch below.
        Road::takeMessagesShown();

        // "Lä&hete" > "&Avaa...": the invoiced notes are no longer listed.
        if (jaavat.isEmpty()) {
            // When the two marked notes were the last ones, the program is expected to show a
            // message and no list, so a different answer has to be queued.
            Road::answerNextMessageBox(vbOK);
            ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoAvaaLahete")));
            ASSERT_TRUE(road.waitUntil([] { return !Road::takeMessagesShown().isEmpty(); }, QStringLiteral("no notes")));
        } else {
            QStringList lista;
            // The flag tells an opened list from one that never came up; lista alone would be
            // empty in both cases.
            bool naytetty = false;
            Road::answerNextDialog<frmTilaukset>([&](frmTilaukset &d) {
                auto rs = d.datLaskut.Recordset.Clone();
                for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                    lista << rs.Fields["Laskuntunniste"].Value().toString();
                naytetty = true;
                // The list is cancelled after reading, so that no note is opened.
                d.cmdPeruuta->click();
            });
            ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuTiedostoAvaaLahete")));
            ASSERT_TRUE(road.waitUntil([&] { return naytetty; }, QStringLiteral("the notes list")));
            for (const QString &m : merkityt)
                EXPECT_FALSE(lista.contains(m)) << m.toStdString();
            // Both lists are sorted as text before comparing. The check is about which notes
            // remain, not the order in which the window shows them.
            std::sort(lista.begin(), lista.end());
            std::sort(jaavat.begin(), jaavat.end());
            EXPECT_EQ(lista, jaavat);
        }

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(frmMDI::ladattuIkkuna()));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
    // Checked again out here, because an ASSERT in the lambda may have ended the steps before the
    // file was made.
    ASSERT_TRUE(QFileInfo::exists(laskuPdf));
    // Without the PDF tools the case still passes on its database checks; just the reading of the
    // paper is left out.
    if (pdfTyokalut()) {
        const QString teksti = pdfTeksti(laskuPdf);
        for (const QString &n : merkityt)
            EXPECT_TRUE(teksti.contains(QStringLiteral("Lähete ") + n)) << n.toStdString() << ": " << teksti.toStdString();
    }
}

}  // namespace
