// What documents of every kind leave saved and printed, typed in the entry window or made by the
// batch runs, step by step against the records kept under records/.
#include "document_record_fixture.h"

#include "documents/stored/stored_documents.h"
#include "orders/frmLaskutuslisa.h"
#include "orders/frmOsamaksu1.h"
#include "orders/frmOsamaksu2.h"
#include "orders/frmSarjalaskunSelitemuodostus.h"
#include "orders/frmSarjalaskutusMonirivinen.h"
#include "orders/frmValitseLahAsiakas.h"
#include "orders/frmValitseLahetteet.h"
#include "orders/order_loading.h"
#include "platform/text/codepages.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using DocumentRecord = DocumentRecordFixture;

// One window and one company run through all the steps, so each builds on the numbers, stock and
// window state left by the one before, and their order is part of the record. A step types a
// document, queues the answers, starts the command and calls vaihe to note the boxes, changed
// tables and printed pages. vertaa compares the whole text once, at the end.
TEST_F(DocumentRecord, TypedDocumentsOfEveryKindWithDiscountsAndRoundings)
{
    // An entry such as {"P24", "3", "10"} types P24, 3 and 10 into columns 0, 3 and 7 of its row;
    // the "5" after the rows goes into the summary grid as the invoice discount. lisa queues what
    // a kind asks beyond the acceptance: the order and the delivery note take the proposed number.
    struct Tapaus {
        const char *nimi, *laji, *pyoristys;
        Uusi asiakirja;
        std::function<void()> lisa = {};
    } tapaukset[] = {
        {"invoice, one rate", "lasku", "e", {"100", {{"P24", "2"}}}},
        {"invoice, two rates, row and invoice discount, five cents", "lasku", "5",
         {"200", {{"P24", "3", "10"}, {"P14", "4"}}, "5"}},
        {"invoice, three rates, ten cents", "lasku", "10", {"100", {{"P24", "1"}, {"P14", "3", "12,5"}, {"P10", "2"}}}},
        {"receipt, two rates, five cents", "kuitti", "5", {"200", {{"P14", "2"}, {"P10", "1"}}}},
        {"order", "tilaus", "e", {"100", {{"P24", "5"}, {"P10", "1", "20"}}}, ehdotettuNumero},
        {"delivery note", "lähete", "e", {"200", {{"P14", "6"}}}, ehdotettuNumero},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // Rewrites perus.oma before the document is typed. yrityksenMuutokset skips that file, so
        // the new setting itself doesn't show in the record.
        pyoristys(QString::fromLatin1(t.pyoristys));
        laji(t.laji);
        kirjoitaAsiakirja(t.asiakirja);
        tulostaJaHyvaksy(t.lisa);
        vaihe(QString::fromUtf8(t.nimi));
    }
    // Saved through the menu without a print; the window cleared.
    laji("lasku");
    kirjoitaAsiakirja({"200", {{"P10", "3", "2,5"}, {"P24", "1"}}});
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    window->mnuTiedostoTallennaLasku->trigger();
    vaihe(QStringLiteral("invoice saved from the menu"));
    // Printed in the other currency and accepted.
    kirjoitaAsiakirja({"100", {{"P24", "2"}, {"P14", "1"}}});
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    window->mnuLaskuVastarahassa->trigger();
    vaihe(QStringLiteral("invoice printed in the other currency"));
    vertaa("typed_documents");
}

TEST_F(DocumentRecord, AReplacedInvoiceAndACreditNoteOfIt)
{
    kirjoitaAsiakirja({"100", {{"P24", "2"}, {"P14", "1", "10"}}});
    tulostaJaHyvaksy();
    vaihe(QStringLiteral("stored"));
    const QString id = tunniste("Laskuotsikot", "1");
    LsGlobaalit::gAvattuKorjattavaksi = true;
    LsTiedosto::PohjaksiVanhaLasku(id, true);
    // Row 0 goes from 2 to 5 pieces, row 1 with its 10 % discount is left as loaded, and row 2 is
    // new.
    kirjoitaSoluun(window->grdTuoterivit, 0, 3, QStringLiteral("5"));
    kirjoitaSoluun(window->grdTuoterivit, 2, 0, QStringLiteral("P10"));
    kirjoitaSoluun(window->grdTuoterivit, 2, 3, QStringLiteral("1"));
    tulostaJaHyvaksy();
    vaihe(QStringLiteral("replaced"));
    // Uses the id read before the replacement, so the invoice must still be found under it.
    LsTiedosto::PohjaksiVanhaLaskuHyvityslaskuksi(id, false);
    tulostaJaHyvaksy();
    vaihe(QStringLiteral("credit note"));
    vertaa("replaced_invoice");
}

TEST_F(DocumentRecord, InvoicesFromAnOrderAndFromADeliveryNote)
{
    laji("tilaus");
    kirjoitaAsiakirja({"100", {{"P24", "4"}, {"P10", "2", "5"}}});
    tulostaJaHyvaksy(ehdotettuNumero);
    laji("lähete");
    kirjoitaAsiakirja({"200", {{"P14", "3"}, {"P24", "1"}}});
    tulostaJaHyvaksy(ehdotettuNumero);
    vaihe(QStringLiteral("order and note stored"));
    Tilaus::PohjaksiTilaus(QStringLiteral("1"), false, Tilaus::Avaustapa::Korjattavaksi);
    // The kind is changed only after the order is loaded, so that what is on screen is accepted as
    // an invoice.
    laji("lasku");
    // kylla adds a second Yes to the one for the acceptance. tulostaJaHyvaksy expects the queue to
    // be empty at the end, so both questions must come.
    tulostaJaHyvaksy(kylla);
    vaihe(QStringLiteral("invoice from the order"));
    Lahete::PohjaksiLahete(QStringLiteral("1"), false, Tilaus::Avaustapa::Korjattavaksi);
    laji("lasku");
    tulostaJaHyvaksy(kylla);
    vaihe(QStringLiteral("invoice from the note"));
    vertaa("from_order_and_note");
}

TEST_F(DocumentRecord, CollectiveInvoicingSelectedThenAll)
{
    // Two notes for each customer, so that the first run can collect one customer's notes and
    // leave the other's for the second.
    for (const char *asno : {"100", "100", "200", "200"}) {
        laji("lähete");
        kirjoitaAsiakirja({asno, {{"P24", "1"}, {"P14", "2", "10"}}});
        tulostaJaHyvaksy(ehdotettuNumero);
    }
    vaihe(QStringLiteral("notes stored"));
    // The dialogs are modal and open inside trigger(), so what is done in them is queued
    // beforehand, in the order they open.
    hook::queueModal<frmValitseLahAsiakas>([](frmValitseLahAsiakas &d) {
        d.grdLaskut->selectionModel()->select(d.grdLaskut->model()->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        d.cmdAvaa->click();
    });
    hook::queueModal<frmLaskutuslisa>([](frmLaskutuslisa &d) { d.cmdOK->click(); });
    hook::queueModal<frmValitseLahetteet>([](frmValitseLahetteet &d) {
        // Select without Clear adds to the selection, so both notes end up chosen; they are picked
        // from the second to the first, against the order of the list.
        for (int r : {1, 0})
            d.grdLaskut->selectionModel()->select(d.grdLaskut->model()->index(r, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        d.cmdAvaa->click();
    });
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    window->mnuKerailyValitut->trigger();
    vaihe(QStringLiteral("Valitut"));
    // This run queues no choice of customer or notes; it works on the notes as the first run left
    // them.
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    hook::queueModal<frmLaskutuslisa>([](frmLaskutuslisa &d) { d.cmdOK->click(); });
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    window->mnuTiedostoKerailylaskuta->trigger();
    vaihe(QStringLiteral("Kaikki"));
    vertaa("collective");
}

TEST_F(DocumentRecord, SerialInvoicingOfEveryKind)
{
    const QString jasenet = company + QStringLiteral("jasenet.wak");
    // The copy brings customers 100 and 200 along, and they are given no Selite1 or Koodirivi
    // here, so the register also has members without values of their own.
    ASSERT_TRUE(QFile::copy(asiakkaat, jasenet));
    asiakas({{"Numero", "10"}, {"Nimi", "Aino"}, {"Maksuehto", "14 vrk netto"}, {"Selite1", "2"}, {"Koodirivi", "15"}},
            jasenet);
    asiakas({{"Numero", "11"}, {"Nimi", "Bertta"}, {"Selite1", "3"}, {"Koodirivi", "20,5"}}, jasenet);
    const auto pohja = [&] {
        kirjoitaAsiakirja({"", {{"P24", "1"}, {"P10", "2"}}});
    };
    pohja();
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    hook::queueFileName(jasenet);
    window->mnuTiedostoSarjalaskuta->trigger();
    vaihe(QStringLiteral("the same amount"));

    // The choices are given as the dialog's stored settings, so the test only presses OK. cboMaara
    // takes Selite1 and cboAhinta Koodirivi, which gives 2 and 15 for Aino, 3 and 20,5 for Bertta.
    lomake("sarjseli.oma", {"cboAhinta = Koodirivi", "cboMaara = Selite1"});
    pohja();
    hook::queueMsgBoxAnswer(platform::forms::vbYes);
    hook::queueModal<frmSarjalaskunSelitemuodostus>([](frmSarjalaskunSelitemuodostus &d) { d.cmdOK->click(); });
    hook::queueFileName(jasenet);
    window->mnuTiedSarja2->trigger();
    vaihe(QStringLiteral("each member's amount"));

    // The first row is P14 with its quantity from Selite1, 2 for Aino and 3 for Bertta; the second
    // has fixed values: Palvelu, 2, 30 and 24.
    lomake("sarjamon.oma", {"txtTuoteno(0) = P14", "lstMaara(0) = Selite1", "txtSelite(1) = Palvelu",
                            "txtMaara(1) = 2", "txtAhinta(1) = 30", "txtAlvPros(1) = 24"});
    pohja();
    hook::queueModal<frmSarjalaskutusMonirivinen>([](frmSarjalaskutusMonirivinen &d) { d.cmdSarjalaskuta->click(); });
    hook::queueFileName(jasenet);
    window->mnuTiedSarjaMonirivinen->trigger();
    vaihe(QStringLiteral("multi-row"));
    vertaa("serial");
}

TEST_F(DocumentRecord, InstalmentInvoicingForTheCustomerOnScreenAndForARegister)
{
    // Queues the work of both dialogs before the command opens them. kaikille chooses the whole
    // customer register, rivitIkkunasta the product rows of the entry window; where a flag is
    // false, the dialog's own choice stands.
    const auto maksuerat = [&](bool kaikille, bool rivitIkkunasta) {
        hook::queueModal<frmOsamaksu1>([rivitIkkunasta](frmOsamaksu1 &d) {
            d.txtEriaKpl->setText(QStringLiteral("3"));
            d.txtEranSumma->setText(QStringLiteral("100,10"));
            d.txtEkaErapaiva->setText(QStringLiteral("15.3.2025"));
            d.lstVali->setCurrentRow(2);
            d.optEraEria->setChecked(true);
            d.txtEkaTuoterivi->setText(QStringLiteral("Vuokrasopimus 12"));
            d.txtTokaTuoterivi->setText(QStringLiteral("Vuokra"));
            if (rivitIkkunasta)
                d.optTuoterivitLsIkkunasta->setChecked(true);
            d.cmdJatka->click();
        });
        hook::queueModal<frmOsamaksu2>([this, kaikille](frmOsamaksu2 &d) {
            if (kaikille) {
                d.optKaikille->setChecked(true);
                d.txtAsiakaskortisto->setText(asiakkaat);
            }
            d.cmdLuo->click();
        });
        window->mnuOsamaksulaskutus->trigger();
    };
    kirjoitaAsiakirja({"100", {{"P24", "1"}, {"P14", "4"}}});
    maksuerat(false, true);
    vaihe(QStringLiteral("the customer on screen, the rows of the screen"));
    kirjoitaAsiakirja({"200", {{"P10", "1"}}});
    maksuerat(true, false);
    vaihe(QStringLiteral("every customer of the register"));
    vertaa("instalments");
}

TEST_F(DocumentRecord, TextImportOfInvoicesOrdersAndNotes)
{
    // 13 lines: name, an empty one, street, town, an empty one, number and seven empty ones. The
    // lines carry no field names, so an empty field must keep its line or the later ones would
    // shift.
    const auto lohko = [](const char *nimi, const char *numero) {
        return QStringList{QString::fromUtf8(nimi), {}, QStringLiteral("Katu 1"), QStringLiteral("00100 Helsinki"), {},
                           QString::fromLatin1(numero), {}, {}, {}, {}, {}, {}, {}};
    };
    // 14 lines, filled only at the first (code), the fourth (quantity) and the sixth (price 0,00).
    // taysi below has the same 14 places but brings its own name, unit, price, VAT rate and
    // account.
    const auto haettava = [](const char *koodi, const char *maara) {
        return QStringList{QString::fromLatin1(koodi), {}, {}, QString::fromLatin1(maara), {}, QStringLiteral("0,00"), {},
                           {}, {}, {}, {}, {}, {}, {}};
    };
    const QStringList taysi{QStringLiteral("X1"), {}, QStringLiteral("Asennus"), QStringLiteral("2"), QStringLiteral("h"),
                            QStringLiteral("45,50"), {}, {}, {}, {}, QStringLiteral("24"), {}, {}, QStringLiteral("3000")};
    // Invoices in the version with the extra-field lines, orders and notes in the first version.
    const auto tiedosto = [&](const char *versio) {
        // Six more lines in each of the two documents: the file has 130 lines in versio 1.4 and
        // 118 in the other versions.
        const QStringList lisat = QByteArray(versio) == "versio 1.4" ? QStringList(6, QString()) : QStringList();
        QStringList f{QString::fromUtf8(versio), QStringLiteral("*")};
        f << lohko("Sata Oy", "100") << QStringList(13, QString()) << QStringLiteral("Meidän") << QStringLiteral("PO-1")
          << QString() << lisat << haettava("P24", "3") << haettava("P10", "1") << taysi << QStringLiteral("*");
        f << lohko("Uusi Asiakas", "") << QStringList(13, QString()) << QStringLiteral("Meidän") << QString() << QString()
          << lisat << haettava("P14", "5") << QStringLiteral("*");
        const QString polku = company + QStringLiteral("tuonti.txt");
        writeBytes(polku, platform::text::encode(f.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                                 platform::text::Codec::Ansi));
        return polku;
    };
    const struct {
        const char *versio;
        QAction *komento;
    } ajot[] = {{"versio 1.4", window->mnuTuoLaskutTekstitiedostosta},
                {"tilaus versio 1.1", window->mnuTuoTilauksetTekstitiedostosta},
                {"lähete versio 1.1", window->mnuTuoLahetteetTekstitiedostosta}};
    for (const auto &a : ajot) {
        hook::queueFileName(tiedosto(a.versio));
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        a.komento->trigger();
        // Removed before vaihe, which would otherwise list the import file among the changed files
        // of the company.
        QFile::remove(company + QStringLiteral("tuonti.txt"));
        vaihe(QString::fromUtf8(a.versio));
    }
    vertaa("text_import");
}

}  // namespace
