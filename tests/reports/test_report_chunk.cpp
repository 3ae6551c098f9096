// The continued report body inside the caller's print job.
#include "reports_fixture.h"

#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"
#include "report_engine/report_chunk.h"
#include "report_engine/report_furniture.h"
#include "foundation/error_reporter.h"
#include "platform/printer/errors.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace platform::forms;

TEST_F(ReportsFixture, ContinuedBodyPrintsRowsInTheCallersJobAndStaysOnTheLastLine)
{
    auto rs = table(QStringLiteral("CREATE TABLE Patka (Nimi TEXT(50), Summa DOUBLE)"),
                    QStringLiteral("INSERT INTO Patka VALUES (?, ?)"),
                    {{QStringLiteral("Eka"), 1.5}, {QStringLiteral("Toka"), 2.123}});
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setCurrentY(3);  // the caller has printed lines of its own: no page heading
    QString leveydet = QStringLiteral("3;3");
    QString muodot = QStringLiteral("v;0.00");
    VareZevYht2::se_RsPaperillePatka(rs, QStringLiteral("Otsikko"), QString(), QString(), QStringLiteral("Nimi;Summa"),
                                     leveydet, muodot);
    const double y = p.currentY();
    p.print(QStringLiteral("Perään"));
    p.endDoc();
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &sivu = jobs->back().pages.at(0);
    EXPECT_EQ(texts(sivu), (QStringList{"Eka", "1,50", "Toka", "2,123", "Perään"}));
    EXPECT_NEAR(find(sivu, QStringLiteral("Toka"))->scaledAt.y(), y, 1e-6);  // back on the last row's line

    // Empty list widths and formats are generated and handed back.
    auto tyhja = db.OpenRecordset(QStringLiteral("SELECT * FROM Patka WHERE Nimi = 'x'"));
    QString l, m;
    testhook::queueMsgBoxAnswer(vbOK);
    VareZevYht2::se_RsPaperillePatka(tyhja, QStringLiteral("Otsikko"), QString(), QString(), QString(), l, m);
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Ei tulostettavia rivejä."));
}

namespace {

// A printer that goes off line: its page cannot be measured (482), so a chunk fails on its first
// measure while the caller's job is open.
class OfflinePrinter : public printer::RecordingBackend {
public:
    using RecordingBackend::RecordingBackend;
    printer::PageGeometry geometry(const printer::PageSetup &) const override
    {
        printer::err::fail(QStringLiteral("tulostin ei vastaa"));
    }
};

}  // namespace

class TitledGroup : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        VareZevYht2::se_IniKirjoita(company + "tulpvm.oma", {}, "txtTulostuspaiva", "14.12.2026");
        printer::current().setScaleMode(printer::ScaleMode::Centimeters);
    }

    // Rows "Rivi 1" ... with 12.3456, a hidden text and a count, in a table of their own.
    platform::dao::Recordset rows(int n, const QString &name = "Ryhma")
    {
        QList<QVariantList> r;
        for (int i = 1; i <= n; ++i)
            r.append({QString("Rivi %1").arg(i), 12.3456, "piilo", 1000000.0});
        return table("CREATE TABLE " + name + " (Nimi TEXT(20), Summa DOUBLE, Piilo TEXT(10), Kpl DOUBLE)",
                     "INSERT INTO " + name + " VALUES (?, ?, ?, ?)", r);
    }

    bool group(platform::dao::Recordset &rs, const QString &widths = "3;2;0;0.5")
    {
        QString w = widths, f = "v;0.00;v;0";
        return VareZevYhteinen::se_RsPaperillePatka(rs, "Asiakas Oy", "", "", "Nimi;Summa;Piilo;Kpl", w, f);
    }

    static double lineHeight()
    {
        printer::Printer &p = printer::current();
        p.setFontName("Times New Roman");
        p.setFontSize(10);
        return p.textHeight("dq");
    }
};

TEST_F(TitledGroup, HeadingRowsRuleSumsAndGap)
{
    auto rs = rows(2);
    printer::Printer &p = printer::current();
    p.setCurrentY(3);
    ASSERT_TRUE(group(rs));
    const double after = p.currentY();
    p.endDoc();
    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &page = jobs->back().pages.at(0);

    const printer::DrawOp *title = find(page, "Asiakas Oy");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font.size, 12);
    EXPECT_FALSE(title->font.bold);
    EXPECT_NEAR(title->scaledAt.x(), 1.5, 1e-9);
    EXPECT_NEAR(title->scaledAt.y(), 3, 1e-9);
    EXPECT_FALSE(find(page, "14.12.2026"));
    EXPECT_FALSE(find(page, "Testiyritys Oy"));
    EXPECT_FALSE(find(page, "Sivu 1"));

    // The 0 cm column takes no room in the captions, the rows or the sums.
    const QStringList t = texts(page);
    EXPECT_FALSE(t.contains("Piilo") || t.contains("piilo"));
    EXPECT_NEAR(find(page, "Summa")->scaledAt.x() + p.textWidth("Summa"), 1.5 + 3 + 0.1 + 2, 1e-6);
    EXPECT_EQ(t.count("12,35"), 2);
    const printer::DrawOp *sum = find(page, "24,70");
    ASSERT_TRUE(sum);
    EXPECT_NEAR(sum->scaledAt.x() + p.textWidth("24,70"), 1.5 + 3 + 0.1 + 2, 1e-6);

    // A sum wider than its column starts at its edge and is cut.
    const double x4 = 1.5 + 3 + 0.1 + 2 + 0.1;
    const printer::DrawOp *cut = nullptr;
    for (const printer::DrawOp &op : page.ops)
        if (op.kind == printer::DrawOp::Kind::Text && std::abs(op.scaledAt.x() - x4) < 1e-6 && op.scaledAt.y() > sum->scaledAt.y() - 1e-6)
            cut = &op;
    ASSERT_TRUE(cut);
    EXPECT_TRUE(QString("2000000").startsWith(cut->text));
    EXPECT_LT(cut->text.size(), 7);
    EXPECT_LE(p.textWidth(cut->text), 0.5);

    // Rules: two in the heading, one over the sums; then a gap of two line steps.
    EXPECT_EQ(lines(page).size(), 3u);
    EXPECT_NEAR(after, sum->scaledAt.y() + 2 * 1.1 * lineHeight(), 1e-6);
}

TEST_F(TitledGroup, AmountsByChunkAndEmptyGroup)
{
    auto rs = rows(1);
    printer::Printer &p = printer::current();
    p.setCurrentY(3);
    QString w = "3;2", f = "v;0.00";
    ASSERT_TRUE(VareZevYht2::se_RsPaperillePatka(rs, "Otsikko", "", "", "", w, f));
    p.endDoc();
    EXPECT_TRUE(find(jobs->back().pages.at(0), "12,3456"));

    auto empty = db.OpenRecordset("SELECT * FROM Ryhma WHERE Nimi = 'x'");
    EXPECT_TRUE(group(empty));
    EXPECT_FALSE(p.jobOpen());  // not even the title
    EXPECT_TRUE(testhook::shown().isEmpty());
}

TEST_F(TitledGroup, ErotusBoldsOnlyTheLastColumnOfItsRow)
{
    auto rs = table("CREATE TABLE Erotus (Selite TEXT(20), A DOUBLE, B DOUBLE)", "INSERT INTO Erotus VALUES (?, ?, ?)",
                    {{"EROTUS", 1.0, 2.0}, {"Seuraava", 3.0, 4.0}});
    for (bool chunkIsGroup : {false, true}) {
        printer::Printer &p = printer::current();
        p.setCurrentY(3);
        QString w = "3;2;2", f = "v;0.00;0.00";
        if (chunkIsGroup)
            VareZevYhteinen::se_RsPaperillePatka(rs, "Ryhmä", "", "", "", w, f);
        else
            VareZevYht2::se_RsPaperillePatka(rs, "Runko", "", "", "", w, f);
        EXPECT_FALSE(p.fontBold());
        p.endDoc();
        const printer::Page &page = jobs->back().pages.at(0);
        EXPECT_FALSE(find(page, "EROTUS")->font.bold);
        EXPECT_FALSE(find(page, "1,00")->font.bold);
        EXPECT_TRUE(find(page, "2,00")->font.bold);
        EXPECT_FALSE(find(page, "Seuraava")->font.bold);
        EXPECT_FALSE(find(page, "4,00")->font.bold);
    }
}

// A break inside a group prints the footer and the group heading at 1 cm; sums that find no room
// below the last row go to a new page under the full page heading.
TEST_F(TitledGroup, PageBreaks)
{
    printer::Printer &p = printer::current();
    const double h = lineHeight();
    const double bottom = p.scaleHeight() - 2.5;
    {
        auto rs = rows(80, "Pitka");
        p.setCurrentY(3);
        ASSERT_TRUE(group(rs));
        p.endDoc();
        const printer::Document &doc = jobs->back();
        ASSERT_GE(doc.pages.size(), 2u);
        EXPECT_TRUE(find(doc.pages.at(0), "Sivu 1"));
        const printer::DrawOp *again = find(doc.pages.at(1), "Asiakas Oy");
        ASSERT_TRUE(again);
        EXPECT_NEAR(again->scaledAt.y(), 1.0, 1e-9);
        EXPECT_EQ(again->font.size, 12);
        EXPECT_FALSE(find(doc.pages.at(1), "14.12.2026"));
    }

    // Where one row lands below a group heading started at 3 cm.
    auto one = rows(1);
    p.setCurrentY(3);
    ASSERT_TRUE(group(one));
    const double offset = find(p.openDocument()->pages.at(0), "Rivi 1")->scaledAt.y() - 3;
    p.killDoc();
    // Start so that the position after the row is between two and one line heights above the margin.
    const double start = bottom - 1.5 * h - 1.1 * h - offset;
    p.setCurrentY(start);
    ASSERT_TRUE(group(one));
    p.endDoc();
    const printer::Document &doc = jobs->back();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_TRUE(find(doc.pages.at(0), "Rivi 1"));
    EXPECT_FALSE(find(doc.pages.at(0), "12,35") && texts(doc.pages.at(0)).count("12,35") > 1);
    const printer::Page &last = doc.pages.at(1);
    const printer::DrawOp *heading = find(last, "Asiakas Oy");
    ASSERT_TRUE(heading);
    EXPECT_TRUE(heading->font.bold);
    EXPECT_EQ(heading->font.size, 14);
    EXPECT_TRUE(find(last, "14.12.2026"));
    EXPECT_TRUE(find(last, "Testiyritys Oy"));
    EXPECT_TRUE(find(last, "12,35"));  // the sum
    EXPECT_EQ(lines(last).size(), 2u);  // the heading's rules: no rule over the sums
}

// A printer failure inside either chunk discards the caller's job and is reported once; the chunk
// answers false so that the caller prints nothing more.
TEST_F(TitledGroup, APrinterErrorInAChunkDiscardsTheJob)
{
    auto rs = rows(3);
    auto offline = std::make_shared<Jobs>();
    for (bool chunkIsGroup : {false, true}) {
        printer::setCurrent(std::make_unique<OfflinePrinter>("Poissa", offline));
        printer::Printer &p = printer::current();
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.line(1, 1, 2, 1);  // the caller's own line opens the job
        ASSERT_TRUE(p.jobOpen());
        expectReport();
        QString w = "3;2;0;1", f = "v;0.00;v;0";
        const bool printed = chunkIsGroup ? VareZevYhteinen::se_RsPaperillePatka(rs, "Ryhmä", "", "", "", w, f)
                                          : VareZevYht2::se_RsPaperillePatka(rs, "Runko", "", "", "", w, f);
        EXPECT_FALSE(printed);
        EXPECT_FALSE(p.jobOpen());
        EXPECT_TRUE(offline->empty());
        const QString problem = VareZevYht2::viimeisinRaportti().problemText;
        EXPECT_TRUE(problem.contains("2045") && problem.contains("se_RsPaperillePatka") && problem.contains("482"))
            << problem.toStdString();
    }
}
