// Printing a 13-row invoice through the print run of the entry window (the shipped layout, the
// transfer form and the bank barcode) to the PDF printer, against QPdfWriter and QPainter drawing
// the same texts and bars at the same places.
//
//   cmake -DVELMOR_BENCH=ON build && cmake --build build --target bench_print_invoice
//   build/bench/bench_print_invoice
#include "support.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "company/vat_rates.h"
#include "foundation/globals.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/saving/save_database.h"
#include "invoice_print/print_globals.h"
#include "invoice_print/print_run.h"
#include "platform/dao/Database.h"
#include "platform/printer/fonts.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"
#include "report_engine/print_globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

// Creates a company in a temporary folder, with settings, databases, 13 product rows and an entry
// window, and prints from it either to a PDF or to a recording printer whose job piirraSuoraan
// redraws with Qt alone. Each benchmark makes its own instance, but the constructor also writes
// process-wide globals, so the newest instance decides what is printed and two should not be in
// use together. The recording printer takes the place of the PDF printer, which is why the PDF
// paths select theirs again before printing.
struct Yritys {
    // Members are destroyed in reverse order, so the window goes before the folder holding its
    // files is deleted.
    QTemporaryDir dir;
    QString kansio;
    std::unique_ptr<frmLasku> ikkuna;

    Yritys()
    {
        kansio = benchCompany(dir.path());
        const QString kanta = kansio + QStringLiteral("kausi.qas");
        const QString asiakkaat = kansio + QStringLiteral("asiakas.wak");
        LsLaskunSyotto::LuoSaveTietokanta(kanta);
        QmvAloitus::gLaskutustietokanta = kanta;
        const QString lom = QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/lasku.lom");
        // The layout comes from the source tree, so that tree has to be present at run time.
        // LOMAKESOVITUS below points to this copy, not to the original.
        QFile::copy(lom, kansio + QStringLiteral("lasku.lom"));
        // Decimals in these text settings use a comma. The figures 25,5 and 14 are the two rates
        // that the product rows below receive as numbers.
        LsPerustiedot::kirjoitaPerustiedot(
            kansio + QStringLiteral("perus.oma"),
            {{QStringLiteral("NIMI"), QStringLiteral("Esimerkki Oy")},
             {QStringLiteral("OSOITE"), QStringLiteral("Esimerkkikatu 1")},
             {QStringLiteral("PAIKKA"), QStringLiteral("00100 HELSINKI")},
             {QStringLiteral("ASIAKKAAT"), asiakkaat},
             {QStringLiteral("LOMAKESOVITUS"), kansio + QStringLiteral("lasku.lom")},
             {QStringLiteral("TULOSTEITAKPL"), QStringLiteral("1")},
             {QStringLiteral("IBAN1"), QStringLiteral("FI37 1590 3000 0007 76")},
             {QStringLiteral("BIC1"), QStringLiteral("NDEAFIHH")},
             {QStringLiteral("TILISIIRTO"), QStringLiteral("vainIBANjaBIC")},
             {QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("e")},
             {QStringLiteral("KANTA1"), QStringLiteral("25,5")},
             {QStringLiteral("KANTA2"), QStringLiteral("14")}});
        alvkannat::alustaAlvTilit(kansio);
        platform::text::writeLines(kansio + QStringLiteral("viivak08.oma"),
                                   {QStringLiteral("chkViivakoodi = 1"), QStringLiteral("txtViivakoodiY = 27,75"),
                                    QStringLiteral("txtViivakoodiX = 2")});
        KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(asiakkaat);
        KoAstuote::resetRegisterGlobals();
        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
        LsGlobaalit::gOletuspaivays = QStringLiteral("1.3.2025");
        LsGlobaalit::gNykyinenVaihe = QStringLiteral("lasku");
        {
            // The block lets go of this database handle before the window is created.
            auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
            // Quantities cycle through 2, 3 and 1, and the rates alternate. Row 1 is 2 pieces at
            // 9.90 with 25.5 %, row 2 is 3 pieces at 19.80 with 14 %; in all seven rows have the
            // higher rate and six the lower.
            for (int r = 1; r <= 13; ++r)
                db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], "
                                          "[alv %], [Järjestys]) VALUES (?, ?, ?, 'kpl', ?, ?, ?)"),
                           {QStringLiteral("T%1").arg(r), QStringLiteral("Tuote numero %1").arg(r), r % 3 + 1,
                            9.9 * r, r % 2 ? 25.5 : 14.0, QString::number(r)});
        }
        ikkuna = std::make_unique<frmLasku>();
        auto &rs = LsGlobaalit::datTuoterivit().Recordset;
        // LaskeTuoterivinLuvut is given no row, so it depends on where the shared recordset
        // stands; the loop moves it over every row to have each one calculated.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            LsLaskunSyotto::LaskeTuoterivinLuvut(*ikkuna, 5);
        // The loop leaves the recordset past its last row, so it is put back on the first.
        rs.MoveFirst();
        using LsGlobaalit::UserDataOts1;
        // Only the single print uses this number; tulostaEra overwrites it for each invoice and
        // leaves 1100 behind.
        UserDataOts1(0, 1) = QStringLiteral("1004");
        UserDataOts1(1, 1) = QStringLiteral("1.3.2025");
        UserDataOts1(2, 1) = QStringLiteral("14 pv netto");
        UserDataOts1(3, 1) = QStringLiteral("15.3.2025");
        UserDataOts1(4, 1) = QStringLiteral("10042");
        LsGlobaalit::UserDataLaskOs(0, 1) = QStringLiteral("Toinen Tmi");
        // A batch run asks nothing after the print.
        LsGlobaalit::gEraAjo = true;
        // The PDF goes to the temporary folder, where the benchmarks look for lasku.pdf to report
        // its size.
        printer::setPdfSettings({dir.path(), {}});
    }
};

// One print of the invoice through the run; the job it made, recorded.
printer::Document tallennettuTyo(Yritys &y)
{
    // The job is returned by value, so it stays usable after another printer has replaced the
    // recording one.
    auto &rec = printer::installRecordingPrinter();
    y.ikkuna->TulostaLasku2(true, std::nullopt, QStringLiteral("lasku"));
    return rec.documents().back();
}

constexpr int kEranLaskuja = 100;

// A batch of invoices 1001… printed into one job, as the batch run prints them.
void tulostaEra(Yritys &y)
{
    LsTulosta::Eratulostus era;
    // While this is set the invoices gather in one open job, so the loop does not end a job
    // between them.
    VareZevYht2::gEraAjoYhtenaTyona = true;
    for (int n = 0; n < kEranLaskuja; ++n) {
        LsGlobaalit::UserDataOts1(0, 1) = QString::number(1001 + n);
        y.ikkuna->TulostaLasku2(true, std::nullopt, QStringLiteral("lasku"));
    }
    // The shared job has to be ended here, once, after the last invoice; the single prints
    // elsewhere need no such call.
    printer::current().endDoc();
    // Cleared again so that a later single print is not taken as part of a batch.
    VareZevYht2::gEraAjoYhtenaTyona = false;
}

printer::Document tallennettuEra(Yritys &y)
{
    auto &rec = printer::installRecordingPrinter();
    tulostaEra(y);
    return rec.documents().back();
}

// The recorded job drawn by QPdfWriter and QPainter alone: the same texts and bars at the same places.
void piirraSuoraan(const printer::Document &tyo, const QString &polku)
{
    QPdfWriter kirjoitin(polku);
    kirjoitin.setResolution(600);
    kirjoitin.setPageSize(QPageSize(QPageSize::A4));
    // Twelve points are a sixth of an inch, 100 pixels at 600 dots per inch. The painter's origin
    // lies at the corner of these margins, so they shift everything drawn.
    kirjoitin.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Point);
    QPainter p(&kirjoitin);
    // There are 1440 twips to the inch, so a recorded x of 2880 becomes pixel 1200. The 600 has to
    // equal the resolution set above.
    const double skaala = 600.0 / 1440.0;  // twips to device pixels
    bool eka = true;
    for (const printer::Page &sivu : tyo.pages) {
        // QPdfWriter begins with a page already open, so a job of n pages needs n - 1 calls; one
        // more would leave a blank page and break the page count check.
        if (!eka)
            kirjoitin.newPage();
        eka = false;
        for (const printer::DrawOp &op : sivu.ops) {
            switch (op.kind) {
            case printer::DrawOp::Kind::Text: {
                QFont f = printer::makeFont(op.font);
                // A point is 20 twips, so a 10 point font is 200 twips and is set to 83 pixels, on
                // the same scale as the positions.
                f.setPixelSize(qRound(op.font.size * 20 * skaala));
                p.setFont(f);
                // Qt places text by its baseline while the recorded position is the top, so the
                // ascent is added. It depends on the font set just before.
                p.drawText(QPointF(op.at.x() * skaala, op.at.y() * skaala + p.fontMetrics().ascent()), op.text);
                break;
            }
            case printer::DrawOp::Kind::FilledBox:
                // The second point is the opposite corner, not a width and height.
                p.fillRect(QRectF(op.at * skaala, op.to * skaala), Qt::black);
                break;
            case printer::DrawOp::Kind::Line:
            case printer::DrawOp::Kind::Box:
                p.drawLine(op.at * skaala, op.to * skaala);
                break;
            case printer::DrawOp::Kind::Picture:
                break;
            }
        }
    }
    p.end();
}

void BM_PrintInvoice_TulostaLasku2(benchmark::State &state)
{
    Yritys y;
    for (auto _ : state) {
        // Selected in every round, since an earlier benchmark may have left the recording printer
        // in place.
        printer::selectPrinter(printer::PdfPrinterName);
        y.ikkuna->TulostaLasku2(true, std::nullopt, QStringLiteral("lasku"));
    }
    state.counters["tavua"] = double(QFileInfo(y.dir.filePath(QStringLiteral("lasku.pdf"))).size());
}
BENCHMARK(BM_PrintInvoice_TulostaLasku2)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_PrintInvoice_QPainter(benchmark::State &state)
{
    Yritys y;
    // Recorded once before the loop, so only the drawing is measured and none of the work of
    // composing the invoice.
    const printer::Document tyo = tallennettuTyo(y);
    const QString polku = y.dir.filePath(QStringLiteral("suora.pdf"));
    for (auto _ : state)
        piirraSuoraan(tyo, polku);
    state.counters["tavua"] = double(QFileInfo(polku).size());
}
BENCHMARK(BM_PrintInvoice_QPainter)->Unit(benchmark::kMillisecond)->MinTime(3);

// 100 invoices in one print job: the batch run against one QPdfWriter drawing the same job.
void BM_PrintInvoiceBatch100_TulostaLasku2(benchmark::State &state)
{
    Yritys y;
    for (auto _ : state) {
        printer::selectPrinter(printer::PdfPrinterName);
        tulostaEra(y);
    }
    // The size is that of the PDF left by the last round.
    state.counters["tavua"] = double(QFileInfo(y.dir.filePath(QStringLiteral("lasku.pdf"))).size());
    state.SetItemsProcessed(state.iterations() * kEranLaskuja);
}
BENCHMARK(BM_PrintInvoiceBatch100_TulostaLasku2)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_PrintInvoiceBatch100_QPainter(benchmark::State &state)
{
    Yritys y;
    const printer::Document tyo = tallennettuEra(y);
    const QString polku = y.dir.filePath(QStringLiteral("suora.pdf"));
    for (auto _ : state)
        piirraSuoraan(tyo, polku);
    state.counters["tavua"] = double(QFileInfo(polku).size());
    // Pages come from the recorded job, so they can exceed the number of invoices if one takes
    // more than a page.
    state.counters["sivuja"] = double(tyo.pages.size());
    state.SetItemsProcessed(state.iterations() * kEranLaskuja);
}
BENCHMARK(BM_PrintInvoiceBatch100_QPainter)->Unit(benchmark::kMillisecond)->MinTime(3);

// The pages of a PDF file: its page objects (not the page tree).
int pdfSivuja(const QString &polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead keeps /Type /Pages out, so only single page objects count. Latin-1 turns each
    // byte into one character, so compressed data in the file cannot upset the decoding.
    static const QRegularExpression sivu(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(QString::fromLatin1(f.readAll()).count(sivu));
}

// Both sides of the batch comparison give the same pages: the batch run's PDF against the PDF that
// QPdfWriter draws from the job the run made.
bool samatSivut()
{
    Yritys y;
    printer::selectPrinter(printer::PdfPrinterName);
    // The PDF run comes before the recording one, because recording replaces the selected printer.
    // Both use the same company, so they print the same invoices.
    tulostaEra(y);
    const int ajon = pdfSivuja(y.dir.filePath(QStringLiteral("lasku.pdf")));
    const printer::Document tyo = tallennettuEra(y);
    const QString suora = y.dir.filePath(QStringLiteral("suora.pdf"));
    piirraSuoraan(tyo, suora);
    const int paljaan = pdfSivuja(suora);
    std::printf("erä %d laskua: ajon PDF %d sivua, QPdfWriterin %d sivua (työssä %d)\n", kEranLaskuja, ajon, paljaan,
                int(tyo.pages.size()));
    std::fflush(stdout);
    // The first condition rejects an empty result, where three zeros would otherwise agree, and
    // the -1 of a file that could not be opened.
    return ajon > 0 && ajon == paljaan && paljaan == int(tyo.pages.size());
}

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, samatSivut);
}
