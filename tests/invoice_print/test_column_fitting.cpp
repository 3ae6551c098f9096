// Figures stay inside their product-row columns: a figure wider than its column prints whole in a
// smaller size of the same font, never over the next column and never cut; the default columns
// hold large amounts, whole product names and their headings at the base size.
#include "row_print_fixture.h"

#include "company/product_row_columns.h"
#include "platform/printer/printers.h"

#include <algorithm>

using namespace LsTulosta;

class ColumnFitTest : public RowPrintFixture {
protected:
    // The printed column whose start or end the text op lies at, by the op's own extent.
    static const Sarakepaikka *sarakkeella(const QList<Sarakepaikka> &paikat, const printer::DrawOp &op)
    {
        for (const Sarakepaikka &s : paikat)
            if (std::abs(op.scaledAt.x() - s.alku) < 1e-6 || std::abs(op.scaledTo.x() - s.loppu) < 1e-6)
                return &s;
        return nullptr;
    }

    // Every text of a line ends before the next one starts.
    static void eiPaallekkain(const printer::Page &sivu)
    {
        std::vector<printer::DrawOp> t = tekstit(sivu);
        std::sort(t.begin(), t.end(), [](const auto &a, const auto &b) {
            return std::pair(std::round(a.scaledAt.y()), a.scaledAt.x()) < std::pair(std::round(b.scaledAt.y()), b.scaledAt.x());
        });
        for (size_t i = 1; i < t.size(); ++i) {
            if (std::round(t[i].scaledAt.y()) == std::round(t[i - 1].scaledAt.y())) {
                EXPECT_LE(t[i - 1].scaledTo.x(), t[i].scaledAt.x() + 1e-9)
                    << t[i - 1].text.toStdString() << " runs into " << t[i].text.toStdString();
            }
        }
    }
};

TEST_F(ColumnFitTest, ATooNarrowColumnPrintsTheWholeFigureSmallerInsideIt)
{
    LsPerustiedot::kirjoitaSaratiedot(kaikkiSarakkeet({{SarMaara, "0,5"}, {SarAhinta, "0,8"}, {SarYhteensa, "1,7"},
                                                       {SarNetto, "1,7"}, {SarAlvPros, "0,3"}, {SarAlvMk, "1,7"},
                                                       {SarBrutto, "1"}}));
    rivi({{0, "T1"}, {2, "Ruuvi"}, {3, 1234.5}, {4, "kpl"}, {5, 1234.5678}, {6, 72790.0}, {9, 58000.0}, {10, 25.5},
          {11, 14790.0}, {12, 72790.0}});
    const auto &sivu = tulostaRivit(true);
    const auto paikat = tulostettavatSarakkeet(tila);
    const auto sarakkeessa = [&](int sarake, const QString &t) -> const printer::DrawOp * {
        for (const auto &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text == t
                && sarakkeella(paikat, op) == sarakkeenPaikka(paikat, sarake))
                return &op;
        return nullptr;
    };

    const std::pair<int, const char *> kapeat[] = {
        {SarMaara, "1234,5"}, {SarAhinta, "1234,5678"}, {SarAlvPros, "25,5"}, {SarBrutto, "72790,00"},
        {SarBrutto, "bto euro"}, {SarAlvPros, "alv%"}, {SarAhinta, "a-hinta"}, {SarMaara, "määrä"},
    };
    printer::Printer &p = printer::current();
    for (const auto &[sarake, odotettu] : kapeat) {
        SCOPED_TRACE(odotettu);
        const printer::DrawOp *op = sarakkeessa(sarake, QString::fromUtf8(odotettu));
        ASSERT_TRUE(op) << "printed whole, ending at the column's end";
        const Sarakepaikka *s = sarakkeenPaikka(paikat, sarake);
        EXPECT_GE(op->scaledAt.x(), s->alku - 1e-9);
        EXPECT_EQ(op->font.name, "Times New Roman");
        EXPECT_LT(op->font.size, 10);
        // Not smaller than it needs to be: near the size in proportion to the widths.
        p.setFont(op->font);
        p.setFontSize(10);
        EXPECT_GE(op->font.size, 0.9 * 10 * (s->loppu - s->alku) / p.textWidth(op->text));
    }
    // The figures that fit keep the base size on the row's line.
    for (const auto &[sarake, mahtuu] : {std::pair{SarYhteensa, "72790,00"}, std::pair{SarNetto, "58000,00"},
                                         std::pair{SarAlvMk, "14790,00"}, std::pair{SarNimike, "Ruuvi"}}) {
        const printer::DrawOp *op = sarakkeessa(sarake, QString::fromUtf8(mahtuu));
        ASSERT_TRUE(op) << mahtuu;
        EXPECT_EQ(op->font.size, 10) << mahtuu;
        EXPECT_NEAR(op->scaledAt.y(), 1, 1e-9) << mahtuu;
    }
    eiPaallekkain(sivu);
}

TEST_F(ColumnFitTest, DefaultColumnsHoldLargeAmountsTheDemoNamesAndTheirHeadings)
{
    LsPerustiedot::kirjoitaSaratiedot(LsPerustiedot::oletusSaratiedot());
    // A row total of 999 999,99 at 25,5 %, and the longest names of the demo data.
    rivi({{0, "100"}, {2, "Asennustyö"}, {3, 1000.0}, {4, "h"}, {5, 999.99}, {6, 999999.99}, {7, 12.5},
          {9, 999999.99}, {10, 25.5}, {11, 255000.0}, {12, 1254999.99}});
    for (const char *nimi : {"Ruuvipakkaus 5x50", "Kaapeli MMJ 3x1,5", "Huoltosopimus / kk", "Laskutuksen käsikirja"})
        rivi({{0, "200"}, {2, QString::fromUtf8(nimi)}, {3, 12.5}, {4, "pkt"}, {5, 9.9}, {6, 123.75}, {9, 123.75},
              {10, 25.5}, {11, 31.56}, {12, 155.31}});
    const auto &sivu = tulostaRivit(true);
    const auto paikat = tulostettavatSarakkeet(tila);
    ASSERT_LE(paikat.last().loppu, printer::current().scaleWidth() - 0.5);

    for (const char *koko : {"999999,99", "1254999,99", "255000,00", "Ruuvipakkaus 5x50", "Laskutuksen käsikirja",
                             "yht.euro", "bto euro"})
        EXPECT_TRUE(teksti(sivu, QString::fromUtf8(koko))) << koko;
    for (const auto &op : tekstit(sivu)) {
        SCOPED_TRACE(op.text.toStdString());
        EXPECT_EQ(op.font.size, 10);
        const Sarakepaikka *s = sarakkeella(paikat, op);
        ASSERT_TRUE(s);
        EXPECT_GE(op.scaledAt.x(), s->alku - 1e-9);
        EXPECT_LE(op.scaledTo.x(), s->loppu + 1e-9);
    }
    eiPaallekkain(sivu);
}
