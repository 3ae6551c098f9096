// The paper report engine printing 2,000 rows of 8 columns to the PDF printer, against QPdfWriter
// and QPainter drawing the same texts at the same places directly.
//
//   cmake -S . -B build -DVELMOR_BENCH=ON && cmake --build build --target bench_report_engine
//   QT_QPA_PLATFORM=offscreen build/bench/bench_report_engine
#include "support.h"

#include "foundation/session_globals.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/printer/printers.h"
#include "report_engine/report_engine.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fills a database table once and prints the same recordset in two ways, by the report engine and
// by a plain QPainter loop. Both benchmarks share that one recordset and its position, so a pass
// cannot assume it starts on the first row. The column widths are written out in both and have to
// be kept equal for the comparison to hold.
constexpr int kRows = 2000;
constexpr int kColumns = 8;

struct Setup {
    // Declared first and so destroyed last, after the recordset and the database have let go of
    // the file inside it.
    QTemporaryDir dir;
    platform::dao::Database db;
    platform::dao::Recordset rs;

    Setup()
    {
        VareZevYht2::gJuurenPolku = dir.path() + "/";
        QmvAloitus::gTyoHakemisto = dir.path() + "/";
        QmvAloitus::gYrityksenNimi = "Mittausyritys Oy";
        VareZevYht2::se_IniKirjoita(dir.path() + "/kysytulo.oma", {}, "chkKysyTulostin", "0");
        db = platform::dao::Database::create(dir.path() + "/mittaus.mdb");
        db.Execute("CREATE TABLE Rivit (Nro LONG, Nimi TEXT(40), Osoite TEXT(40), Paikka TEXT(30), "
                   "Maara DOUBLE, Hinta DOUBLE, Summa DOUBLE, Tila TEXT(10))");
        db.BeginTrans();
        // Summa is Maara times Hinta: row 20 has 7 and 18.5, which makes 129.5.
        for (int i = 0; i < kRows; ++i)
            db.Execute("INSERT INTO Rivit VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       {i, QString("Asiakas %1 Oy").arg(i), QString("Katu %1").arg(i % 97), "Helsinki", i % 13,
                        12.5 + i % 7, (i % 13) * (12.5 + i % 7), "avoin"});
        db.CommitTrans();
        rs = db.OpenRecordset("SELECT * FROM Rivit");
        printer::setPdfSettings({dir.path(), {}});
        printer::setDefaultPrinterName(printer::PdfPrinterName);
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

void ReportEngineToPdf(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        // One entry for each of the eight columns. The strings are made anew each round, so
        // nothing a call does to them can carry over.
        QString widths = "1;4;3.5;2.5;1.5;1.5;2;1.5", formats = "v;v;v;v;0.00;0.00;0.00;v";
        VareZevYht2::se_RsPaperille(s.rs, "Mittaus", "", "", "", "", "", "", widths, formats, "", 10, "");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(ReportEngineToPdf)->Unit(benchmark::kMillisecond);

// The same texts at the same places (rows 0.5 cm apart, 50 rows a page), straight to QPdfWriter.
void PlainQPainterToPdf(benchmark::State &state)
{
    Setup &s = setup();
    const double widths[kColumns] = {1, 4, 3.5, 2.5, 1.5, 1.5, 2, 1.5};
    for (auto _ : state) {
        // Writer and painter live inside the loop, so finishing the PDF when they are destroyed is
        // measured too.
        QPdfWriter writer(s.dir.path() + "/suora.pdf");
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.setFont(QFont("Liberation Serif", 10));
        const double dotsPerCm = 600 / 2.54;
        // The previous pass leaves the recordset at its end; without this the loop would draw
        // nothing.
        s.rs.MoveFirst();
        int row = 0;
        while (!s.rs.Eof()) {
            // The 2,000 rows fill 40 pages with 39 page changes, the first page being open
            // already.
            if (row > 0 && row % 50 == 0)
                writer.newPage();
            double x = 1.5;
            // The first row of a page is at 3 cm and the fiftieth at 27.5 cm.
            const double y = 3 + (row % 50) * 0.5;
            for (int c = 0; c < kColumns; ++c) {
                painter.drawText(QPointF(x * dotsPerCm, y * dotsPerCm), s.rs.Fields[c].Value().toString());
                // A gap of 0.1 cm follows each column, so the first three start at 1.5, 2.6 and
                // 6.7 cm.
                x += widths[c] + 0.1;
            }
            s.rs.MoveNext();
            ++row;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(PlainQPainterToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
