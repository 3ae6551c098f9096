/*
 * Runs one drawing request at a time and hands back what was drawn as a list of operations to
 * search. The drawing code fetches its document through a callback that returns tiedot, so a test
 * fills tiedot first, calls piirra, and then checks the returned Ops with the finders. Expected
 * positions are worked out with mittari, a separate printer, so measuring does not disturb the
 * font or scale of the one being drawn on.
 */
#pragma once
// Fixture of the preprinted-form drawing tests: the recording printer on an A4 sheet (printable
// 201,53 × 288,53 mm, so W = 201), the document values the drawings read, and finders for the
// recorded texts, lines and pictures in millimetres.
#include "print_settings_fixture.h"

#include "foundation/session_globals.h"

#include <QLabel>
#include <cmath>

using printer::DrawOp;
using Ops = std::vector<DrawOp>;

class FormDrawingFixture : public PrintSettingsFixture {
public:
    struct Viiva {
        double x1, y1, x2, y2;
        int pikselit;  // pen width in device pixels
    };

protected:
    static constexpr double W = 201;
    static constexpr double H = 288.5333333333;

    void SetUp() override
    {
        PrintSettingsFixture::SetUp();
        printer::installRecordingPrinter();
        QmvAloitus::gRahayksikko = QStringLiteral("EURO");
        // The callback returns a copy of tiedot when it is called, so changes a test makes between
        // two requests take effect.
        frmPsLomakePiirto::setTietojenLahde([this] { return tiedot; });
        frmPsLomakePiirto::lomake().lblYotAlatiedot->setText(QString());
        mittari.setScaleMode(printer::ScaleMode::Millimeters);
    }
    void TearDown() override
    {
        // The callback holds this fixture's address and must be removed before the fixture is
        // destroyed.
        frmPsLomakePiirto::setTietojenLahde({});
        QmvAloitus::gRahayksikko = QStringLiteral("EURO");
        printer::installRecordingPrinter();
        PrintSettingsFixture::TearDown();
    }

    // A document with every value the drawings print.
    void taytaTiedot()
    {
        tiedot.ots1 = {"1001", "14.12.2026", "14 pv netto#", "28.12.2026", "12345", "7 pv", "8 %", "", ""};
        tiedot.ots2 = {"Teidän viite", "Meidän viite", "Nouto"};
        tiedot.laskOs = {"Asiakas Oy", "Lisänimi", "Katu 1", "00100 HELSINKI", "puh"};
        tiedot.asno = "501";
        tiedot.loppusumma = 1234.5;
        tiedot.sivu = 2;
    }

    // One request on a fresh page; the ops of that page.
    Ops piirra(const QString &tapa, const QString &koodi, bool alatiedot = false)
    {
        printer::Printer &p = printer::current();
        // piirra leaves its job open, so a second request would otherwise meet the page of the
        // first. Discarding the job keeps the operations of the two apart.
        if (p.jobOpen())
            p.killDoc();
        frmPsLomakePiirto::lomake().pyynto(tapa, koodi, alatiedot);
        // The job has not been ended at this point, so the page is read from the open document.
        const printer::Document *d = p.openDocument();
        EXPECT_TRUE(d);
        if (!d)
            return {};
        EXPECT_EQ(d->pages.size(), 1u);
        // Setting this environment variable writes the recorded operations to the debug output,
        // which helps when a position check fails.
        if (qEnvironmentVariableIsSet("VELMOR_DUMP_OPS"))
            for (size_t i = 0; i < d->pages.size(); ++i)
                for (const DrawOp &op : d->pages[i].ops)
                    qDebug() << i << int(op.kind) << op.text << op.scaledAt << op.scaledTo << op.font.size << op.font.bold;
        // Returned by value, so the result stays usable after the next request discards the job.
        return d->pages.at(0).ops;
    }

    // Measures in millimetres in Arial.
    double korkeus(double koko, bool lihava = false, const QString &s = QStringLiteral("dq"))
    {
        mittari.setFontName(QStringLiteral("Arial"));
        mittari.setFontSize(koko);
        mittari.setFontBold(lihava);
        return mittari.textHeight(s);
    }
    double leveys(const QString &s, double koko, bool lihava = false)
    {
        mittari.setFontName(QStringLiteral("Arial"));
        mittari.setFontSize(koko);
        mittari.setFontBold(lihava);
        return mittari.textWidth(s);
    }

    // Finds the first exact match. The pointer leads into ops, so the caller must keep that vector
    // alive and unchanged while using it; tekstejaKpl shows whether there are more matches.
    static const DrawOp *teksti(const Ops &ops, const QString &s)
    {
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Text && op.text == s)
                return &op;
        return nullptr;
    }
    static int tekstejaKpl(const Ops &ops, const QString &s)
    {
        return int(std::count_if(ops.begin(), ops.end(),
                                 [&](const DrawOp &op) { return op.kind == DrawOp::Kind::Text && op.text == s; }));
    }
    // The text at (x, y) in Arial of the size and weight, to 0,01 mm.
    static void odotaTeksti(const Ops &ops, const QString &s, double x, double y, double koko, bool lihava)
    {
        const DrawOp *op = teksti(ops, s);
        // A fatal assertion in a helper leaves just the helper: it protects the reads of op below,
        // while the calling test goes on.
        ASSERT_TRUE(op) << s.toStdString();
        EXPECT_NEAR(op->scaledAt.x(), x, 0.01) << s.toStdString();
        EXPECT_NEAR(op->scaledAt.y(), y, 0.01) << s.toStdString();
        EXPECT_EQ(op->font.name, "Arial") << s.toStdString();
        EXPECT_DOUBLE_EQ(op->font.size, koko) << s.toStdString();
        EXPECT_EQ(op->font.bold, lihava) << s.toStdString();
        EXPECT_EQ(op->scaleMode, printer::ScaleMode::Millimeters);
    }

    // A line with these ends, to 0,01 mm, and its pen width in device pixels.
    static void odotaViiva(const Ops &ops, const Viiva &v)
    {
        // Both coordinates must lie within 0.01 mm of the expected point.
        const auto lahella = [](QPointF a, double x, double y) {
            return std::abs(a.x() - x) < 0.01 && std::abs(a.y() - y) < 0.01;
        };
        const auto kuvaus = QStringLiteral("(%1, %2) - (%3, %4)").arg(v.x1).arg(v.y1).arg(v.x2).arg(v.y2).toStdString();
        // The ends are compared in drawing order, so a line drawn from the opposite end does not
        // match. The first line that fits decides the pen width check.
        for (const DrawOp &op : ops)
            if (op.kind == DrawOp::Kind::Line && lahella(op.scaledAt, v.x1, v.y1) && lahella(op.scaledTo, v.x2, v.y2)) {
                EXPECT_EQ(op.drawWidth, v.pikselit) << kuvaus;
                return;
            }
        // Reached when no line has these ends; a line with the right ends but the wrong width is
        // reported above instead.
        ADD_FAILURE() << "no line " << kuvaus;
    }
    static int viivojaKpl(const Ops &ops)
    {
        return int(std::count_if(ops.begin(), ops.end(), [](const DrawOp &op) { return op.kind == DrawOp::Kind::Line; }));
    }

    PsLomakkeenTiedot tiedot;
    printer::Printer mittari{std::make_unique<printer::RecordingBackend>()};
};
