/*
 * Puts the process-wide print state in order so that a test can start a print from the invoice
 * window and read back what was drawn. A test may first write settings with asetukset and a layout
 * with sovitus; asiakirja then fills the row buffer, opens the window, has each row computed and
 * sets the header. The backends made for the added printer share one job list, which the fixture
 * also holds, so the recorded pages can be examined through tekstit and teksti afterwards.
 * Printers, print globals, flags and the currency outlive a single test, which is why TearDown
 * puts them back.
 */
#pragma once
// Fixture of the print run: the entry window loaded with a document, a layout file of the kind,
// and a recording printer that the print start takes as the system's default without asking.
#include "invoice_entry/entry_window_fixture.h"

#include "company/company_settings.h"
#include "foundation/error_reporter.h"
#include "foundation/frmPulma.h"
#include "foundation/settings_files.h"
#include "documents/screen/entry_globals.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/saving/save_document.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "invoice_print/print_globals.h"
#include "platform/forms/testhook.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"

#include <memory>

namespace hook = platform::forms::testhook;

class PrintRunFixture : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        jobs = std::make_shared<printer::RecordingBackend::Jobs>();
        // The lambda reads lokerotKielletty when it is called, so a test can still set the flag
        // after SetUp, before the backend is made. It also holds this, so TearDown has to remove
        // the printer before the fixture is gone.
        printer::addPrinter(QStringLiteral("Testitulostin"), [this] {
            auto b = std::make_unique<printer::RecordingBackend>(QStringLiteral("Testitulostin"), jobs);
            b->setPaperBinRefused(lokerotKielletty);
            return b;
        });
        printer::setDefaultPrinterName(QStringLiteral("Testitulostin"));
        platform::text::writeLines(VareZevYht2::fe_KysytuloPolku(), {QStringLiteral("chkKysyTulostin = 0")});
        LsTulosta::resetPrintGlobals();
        VareZevYht2::resetPrintGlobals();
        LsGlobaalit::gEraAjo = false;
        LsGlobaalit::gVastarahaTulostus = false;
        asetukset({});
    }

    void TearDown() override
    {
        // A test that stopped halfway may have left a document open, so it is dropped first, while
        // its printer is still registered.
        VareZevYht2::ignoreErrors([] { printer::current().killDoc(); });
        LsTulosta::resetPrintGlobals();
        VareZevYht2::resetPrintGlobals();
        LsGlobaalit::gEraAjo = false;
        LsGlobaalit::gVastarahaTulostus = false;
        LsGlobaalit::gTallennusPeruttu = false;
        window.reset();
        VareZevYht2::ignoreErrors([] { ALV::suljeRuudunErittely(); });
        printer::setDefaultPrinterName(QString());
        printer::setApplicationTitle(QString());
        // This removes the added printer together with the lambda that points to this fixture; the
        // recording printer installed next is what later code finds.
        printer::clearAddedPrinters();
        printer::installRecordingPrinter();
        QmvAloitus::gRahayksikko = QStringLiteral("EURO");
        EntryWindowFixture::TearDown();
    }

    // perus.oma with the given keys, then the layout of every kind and one copy (the first value
    // of a key counts).
    void asetukset(QList<LsPerustiedot::Perusrivi> lisaa)
    {
        // Appended after the caller's keys, so these act as defaults: with TULOSTEITAKPL = 2
        // given, the 1 added below comes second and two copies stay in force.
        for (const char *avain : {"LOMAKESOVITUS", "KUITTISOVITUS", "TILAUSSOVITUS", "LÄHETESOVITUS"})
            lisaa.append({QString::fromUtf8(avain), company + QStringLiteral("lasku.lom")});
        lisaa.append({QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")});
        lisaa.append({QStringLiteral("TULOSTEITAKPL"), QStringLiteral("1")});
        writeSettings(lisaa);
    }

    // The layout of every kind.
    void sovitus(const QStringList &rivit) { platform::text::writeLines(company + QStringLiteral("lasku.lom"), rivit); }

    using Tuoterivit = std::initializer_list<std::tuple<const char *, double, double, double>>;

    // The row buffer holds only the rows (name, quantity, unit price, VAT %), numbered T1, T2 …
    static void tuoterivit(Tuoterivit rivit)
    {
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        db.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
        int n = 0;
        // The values stand in a braced list, which is evaluated from left to right: n + 1 is read
        // before ++n, so the first row gets T1 and order 1. As plain function arguments they would
        // have no such order.
        for (const auto &[nimike, maara, ahinta, alv] : rivit)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], "
                                      "[alv %], [Järjestys]) VALUES (?, ?, ?, 'kpl', ?, ?, ?)"),
                       {QStringLiteral("T%1").arg(n + 1), QString::fromUtf8(nimike), maara, ahinta, alv,
                        QString::number(++n)});
    }

    // The window with the rows (name, quantity, unit price, VAT %) computed, and the header.
    frmLasku &asiakirja(Tuoterivit rivit, const QString &numero = QStringLiteral("1001"))
    {
        tuoterivit(rivit);
        frmLasku &w = open();
        auto &rs = LsGlobaalit::datTuoterivit().Recordset;
        // An empty row list leaves no current row to move to or compute, so the loop is skipped.
        if (rs.RecordCount() > 0) {
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                LsLaskunSyotto::LaskeTuoterivinLuvut(w, 5);
            // The loop ends past the last row; the recordset goes back to a current row before the
            // test uses it.
            rs.MoveFirst();
        }
        // The header is set after open(), so these values stand whatever opening the window put in
        // the fields.
        LsGlobaalit::UserDataOts1(0, 1) = numero;
        LsGlobaalit::UserDataOts1(1, 1) = QStringLiteral("1.2.2024");
        LsGlobaalit::UserDataOts1(2, 1) = QStringLiteral("14 pv netto");
        LsGlobaalit::UserDataOts1(3, 1) = QStringLiteral("15.2.2024");
        LsGlobaalit::UserDataLaskOs(0, 1) = QStringLiteral("Asiakas Oy");
        QmvAloitus::gNykyinenIstunto = QStringLiteral("1.2.2024 12:00:00");
        return w;
    }

    // The texts of a recorded page.
    static QStringList tekstit(const printer::Page &sivu)
    {
        QStringList t;
        for (const auto &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text && !op.text.isEmpty())
                t << op.text;
        return t;
    }
    // Matches the whole text, not a part of it, and gives the first hit in drawing order or
    // nullptr. The pointer leads into the page's own list, so it must not be used after the page
    // is gone.
    static const printer::DrawOp *teksti(const printer::Page &sivu, const QString &t)
    {
        for (const auto &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text == t)
                return &op;
        return nullptr;
    }

    // Counts through a connection of its own, so it tells what was stored in the database, not
    // what the window holds.
    int laskuja() const
    {
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Laskuotsikot"), platform::dao::dbOpenSnapshot);
        return rs.Fields[0].Value().toInt();
    }
    int ruudunRiveja() const { return LsGlobaalit::datTuoterivit().Recordset.RecordCount(); }

    std::shared_ptr<printer::RecordingBackend::Jobs> jobs;
    bool lokerotKielletty = false;
};
