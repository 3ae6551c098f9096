#pragma once
// Fixture of the row, heading, sum and totals printers: the document in memory, the row table in
// "trividb.tmp" registered as the entry screen's rows (for the VAT breakdown), the print state and
// a print run that hands the interpreter's row slots and the row variables to the row printer.
#include "document_fixture.h"
#include "invoice_entry/entry_screen_fixture.h"

#include "company/product_row_columns.h"
#include "company/vat_rates.h"
#include "foundation/error_reporter.h"
#include "foundation/frmPulma.h"
#include "platform/forms/testhook.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "invoice_print/print_columns.h"
#include "invoice_print/row_printers.h"

#include <initializer_list>
#include <utility>

// All thirteen columns printed, 1,1 cm wide except the name (2 cm), the quantity and the unit
// (1 cm): the positions the row tests count on (the name column from 3,73 cm, the gross column to
// 19,03 cm), with the given widths changed.
inline QList<LsPerustiedot::Sarakemaaritys> kaikkiSarakkeet(std::initializer_list<std::pair<int, const char *>> muutetut = {})
{
    QList<LsPerustiedot::Sarakemaaritys> s = LsPerustiedot::oletusSaratiedot();
    for (int k = 0; k < s.size(); ++k)
        s[k].leveys = k == 2 ? QStringLiteral("2") : k == 3 || k == 4 ? QStringLiteral("1") : QStringLiteral("1,1");
    for (const auto &[k, w] : muutetut)
        s[k].leveys = QString::fromUtf8(w);
    return s;
}

class RiviAjo : public TestiAjo {
public:
    RiviAjo(LsTulosta::Tuoterivitulostin &r, LsTulosta::Tulostustila &t) : m_r(r), m_t(t) {}

    LsTulosta::Muuttujanarvo muuttuja(const QString &nimi) override
    {
        kysytyt.append(nimi);
        if (nimi == QLatin1String("TUOTERIVI"))
            m_r.TulostaSeuraavaTuoterivi();
        else if (nimi == QStringLiteral("LÄHETERIVI"))
            m_r.TulostaSeuraavaLaheterivi();
        else if (nimi == QLatin1String("RIVIOTSIKOT"))
            m_r.TulostaRiviotsikot();
        else if (nimi == QStringLiteral("LÄHETEOTSIKOT"))
            m_r.TulostaLaheteotsikot();
        else if (nimi == QLatin1String("ALV-ERITTELY"))
            m_r.TulostaALVerittelyRivi(0);
        else
            return arvot.value(nimi, LsTulosta::Muuttujanarvo::tuntematon());
        return LsTulosta::Muuttujanarvo::tulostettu();
    }
    void rivipaikka() override
    {
        ++rivipaikkoja;
        m_r.TulostaSeuraavaTuoterivi();
    }
    bool sivuTaynna() const override { return m_t.SivuTaynna; }
    bool loppusummatTulostettu() const override { return m_t.LoppusummatTulostettu; }
    void rajattomatRivipaikat() override { m_t.RivipaikatViimeisella = 9999; }
    void eanRiveille(bool on) override { m_t.EanRiveille = on; }

private:
    LsTulosta::Tuoterivitulostin &m_r;
    LsTulosta::Tulostustila &m_t;
};

class RowPrintFixture : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        LsGlobaalit::resetEntryGlobals();
        LsGlobaalit::resetArithmeticGlobals();
        LsGlobaalit::gNykyinenVaihe = QStringLiteral("lasku");
        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
        ruutu.db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        ruutu.rivit = ruutu.db.OpenRecordset(QStringLiteral("SELECT * FROM Tuoterivit"));
        LsLaskunSyotto::asetaLaskuruutu(&ruutu);
        tulostin_.asetaRivit(&ruutu.rivit);
        asiakirja.summatArvot[2] = "0,00";
        asiakirja.summatArvot[4] = "0,00";
        LsPerustiedot::kirjoitaSaratiedot(kaikkiSarakkeet());
    }


    void TearDown() override
    {
        VareZevYht2::ignoreErrors([] { ALV::suljeRuudunErittely(); });  // also when never computed
        LsLaskunSyotto::asetaLaskuruutu(nullptr);
        ruutu.rivit.Close();
        ruutu.db.Close();
        LsGlobaalit::resetEntryDocument();
        LsGlobaalit::resetEntryGlobals();
        LsGlobaalit::resetArithmeticGlobals();
        QmvAloitus::gRahayksikko = QStringLiteral("EURO");
        DocumentFixture::TearDown();
    }

    // The problem dialog of the next error report is closed with OK.
    static void odotaRaporttia()
    {
        platform::forms::testhook::queueModal<frmPulma>([](frmPulma &d) {
            if (d.isVisible())
                d.cmdOK->click();
        });
    }

    // A row of the row table: (column, value) pairs.
    void rivi(std::initializer_list<std::pair<int, QVariant>> arvot)
    {
        ruutu.rivit.AddNew();
        for (const auto &[sarake, arvo] : arvot)
            ruutu.rivit.Fields[sarake] = arvo;
        ruutu.rivit.Update();
    }
    // An ordinary row with its amounts from the gross and the VAT percent.
    void tuote(const QString &nimi, double maara, double brutto, double alv = 24)
    {
        const double vero = std::round(brutto * alv / (100 + alv) * 100) / 100;
        rivi({{0, "T1"}, {2, nimi}, {3, maara}, {4, "kpl"}, {5, maara ? brutto / maara : 0.0}, {6, brutto},
              {9, brutto - vero}, {10, alv}, {11, vero}, {12, brutto}});
    }

    // A settings or form values file of the company folder.
    void tiedosto(const QString &nimi, const QStringList &rivit) { platform::text::writeLines(company + nimi, rivit); }

    // The VAT rates of the company's table, in this order.
    void alvKannat(std::initializer_list<double> kannat)
    {
        auto db = alvkannat::avaaAlvTietokanta(company);
        db.Execute("DELETE FROM AlvTilit");
        for (double k : kannat)
            db.Execute("INSERT INTO AlvTilit (Prosentti) VALUES (?)", {k});
        db.Close();
    }

    // The VAT breakdown of the rows, scaled to the final sum of the document.
    void laskeAlv()
    {
        ruutu.summatArvot[5] = asiakirja.summatArvot[5];
        LsLaskunSyotto::LaskeALVerittely();
    }

    // Prints one copy of the layout through the interpreter and the row printer; the document.
    const printer::Document &tulostaSovitus(const QStringList &rivit, bool lahete = false)
    {
        LsTulosta::Lomakesovitus sovitus;
        sovitus.polku = kirjoitaSovitus(rivit);
        sovitus.lahete = lahete;
        LsTulosta::AsetaSarakkeet(tila);
        sivuja = -1;
        if (!tulostin_.AlustaTulostusLuvut(sovitus.polku))
            return tyhja;
        sivuja = tila.SivujenMaara;
        LsTulosta::Lomaketulkki tulkki(sovitus, riviAjo, &tila);
        tulkki.lue();
        tulkki.aloitaKopio();
        tulostin_.aloitaKopio();
        for (int s = 1; s <= tila.SivujenMaara; ++s) {
            if (s > 1)
                printer::current().newPage();
            tulostin_.aloitaSivu(s);
            tulkki.tulostaSivu(s, tila.SivujenMaara);
        }
        printer::current().endDoc();
        return tulostin->documents().back();
    }

    // Prints every row of the table at y = 1, 2, 3 … cm, one slot each, after the headings at
    // y = 0 when asked for; the page.
    const printer::Page &tulostaRivit(bool otsikot = false)
    {
        LsTulosta::AsetaSarakkeet(tila);
        tila.SivujenMaara = 1;
        tila.RivipaikatViimeisella = 100;
        tila.LoppusummanRivit = 2;
        tulostin_.aloitaKopio();
        tulostin_.aloitaSivu(1);
        if (otsikot) {
            printer::current().setCurrentY(0);
            tulostin_.TulostaRiviotsikot();
        }
        for (int i = 1; i <= ruutu.rivit.RecordCount(); ++i) {
            printer::current().setCurrentY(i);
            tulostin_.TulostaSeuraavaTuoterivi();
        }
        printer::current().endDoc();
        return tulostin->documents().back().pages[0];
    }

    // The texts of the page that start at the given y (within a hundredth of a millimetre).
    static QStringList rivinTekstit(const printer::Page &sivu, double y)
    {
        QStringList t;
        for (const auto &op : tekstit(sivu))
            if (std::abs(op.scaledAt.y() - y) < 1e-4)
                t << op.text;
        return t;
    }
    static QStringList kaikkiTekstit(const printer::Page &sivu)
    {
        QStringList t;
        for (const auto &op : tekstit(sivu))
            t << op.text;
        return t;
    }

    MuistiRuutu ruutu;
    LsTulosta::Tulostustila tila;
    LsTulosta::Tuoterivitulostin tulostin_{tila, asiakirja};
    RiviAjo riviAjo{tulostin_, tila};
    int sivuja = 0;
    printer::Document tyhja;
};
