#pragma once
// Fixture of the layout interpreter's tests: a company folder, the recording printer in
// centimetres, and a print run that answers variables from a table and records what it was asked.
#include "company/company_fixture.h"

#include "invoice_print/layout_interpreter.h"
#include "invoice_print/layout_print_services.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"

#include <QHash>
#include <QStringList>
#include <functional>

class TestiAjo : public LsTulosta::Tulostusajo {
public:
    QHash<QString, LsTulosta::Muuttujanarvo> arvot;  // variables that print a text
    QStringList kysytyt;                              // every name asked, in order
    int rivipaikkoja = 0;
    int riveja = 0;                                   // product rows of the document
    int taynnaRivipaikoista = -1;                     // the page is full after this many slots
    int loppusummatRivista = -1;                      // the totals are printed after this many slots
    bool rajattomat = false;
    std::function<void()> rivipaikanTulostus;         // what a row slot prints

    LsTulosta::Muuttujanarvo muuttuja(const QString &nimi) override
    {
        kysytyt.append(nimi);
        if (nimi == QLatin1String("TUOTERIVI")) {
            rivipaikka();
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        return arvot.value(nimi, LsTulosta::Muuttujanarvo::tuntematon());
    }
    void rivipaikka() override
    {
        ++rivipaikkoja;
        if (rivipaikanTulostus)
            rivipaikanTulostus();
        else
            printer::current().print(QStringLiteral("rivi %1").arg(rivipaikkoja), true);
    }
    bool sivuTaynna() const override { return taynnaRivipaikoista >= 0 && rivipaikkoja >= taynnaRivipaikoista; }
    bool loppusummatTulostettu() const override
    {
        return loppusummatRivista < 0 || rivipaikkoja >= loppusummatRivista;
    }
    int tuoterivienMaara() const override { return riveja; }
    void rajattomatRivipaikat() override { rajattomat = true; }
};

class LayoutFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        LsTulosta::unohdaEnsimmainenTulostin();
        tulostin = &printer::installRecordingPrinter();
        printer::current().setScaleMode(printer::ScaleMode::Centimeters);
    }

    void TearDown() override
    {
        LsTulosta::unohdaEnsimmainenTulostin();
        CompanyFixture::TearDown();
    }

    // Writes the lines as a layout file (ANSI, CR LF) in the company folder.
    QString kirjoitaSovitus(const QStringList &rivit, const QString &nimi = QStringLiteral("testi.lom"))
    {
        const QString polku = company + nimi;
        platform::text::writeLines(polku, rivit);
        return polku;
    }

    static LsTulosta::Lomakesovitus sovitusPolusta(const QString &polku)
    {
        LsTulosta::Lomakesovitus s;
        s.polku = polku;
        return s;
    }

    // Prints one copy of the layout on `sivuja` pages and ends the job; the recorded document.
    const printer::Document &tulosta(const QStringList &rivit, int sivuja = 1, LsTulosta::Lomakesovitus sovitus = {})
    {
        if (sovitus.polku.isEmpty())
            sovitus.polku = kirjoitaSovitus(rivit);
        LsTulosta::Lomaketulkki tulkki(sovitus, ajo);
        tulkki.lue();
        tulkki.aloitaKopio();
        for (int s = 1; s <= sivuja; ++s) {
            if (s > 1)
                printer::current().newPage();
            tulkki.tulostaSivu(s, sivuja);
        }
        printer::current().endDoc();
        return tulostin->documents().back();
    }

    // The text operations of a page, in order.
    static std::vector<printer::DrawOp> tekstit(const printer::Page &sivu)
    {
        std::vector<printer::DrawOp> t;
        for (const auto &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text)
                t.push_back(op);
        return t;
    }
    static const printer::DrawOp *teksti(const printer::Page &sivu, const QString &teksti)
    {
        for (const auto &op : sivu.ops)
            if (op.kind == printer::DrawOp::Kind::Text && op.text == teksti)
                return &op;
        return nullptr;
    }

    static double x(int sarake) { return LsTulosta::Lomaketulkki::sarakkeenX(sarake); }
    static double dq(double koko = 10, bool lihava = false)
    {
        printer::Printer &p = printer::current();
        const auto vanha = p.font();
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(koko);
        p.setFontBold(lihava);
        const double h = p.textHeight(QStringLiteral("dq"));
        p.setFont(vanha);
        return h;
    }
    static double oikeaReuna(const printer::DrawOp &op)
    {
        printer::Printer &p = printer::current();
        const auto vanha = p.font();
        p.setFont(op.font);
        const double w = p.textWidth(op.text);
        p.setFont(vanha);
        return op.scaledAt.x() + w;
    }

    TestiAjo ajo;
    printer::RecordingBackend *tulostin = nullptr;
};
