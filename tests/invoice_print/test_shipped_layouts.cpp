// The four layouts the program ships: valid in the layout language, and everything they print
// stays inside the printable width.
#include "document_fixture.h"

#include "platform/text/textfiles.h"

namespace {

// The print run of a test: document variables from the document, the names of the row, heading,
// VAT-line, barcode and form families answered here.
class ToimitettuAjo : public TestiAjo {
public:
    // Both arguments are kept as references, so they must outlive the run. This is also how a page
    // number set in the phase between two pages reaches the variables.
    ToimitettuAjo(LsTulosta::Asiakirja &a, LsTulosta::Tulostusvaihe &v) : m_asiakirja(a), m_vaihe(v) {}

    // Each name is logged before it is answered. The family names in the list count as already
    // printed, the rest go to the document variables, and a name those don't know becomes the
    // unknown value.
    LsTulosta::Muuttujanarvo muuttuja(const QString &nimi) override
    {
        kysytyt.append(nimi);
        static const QStringList muut{"TUOTERIVI",  "LÄHETERIVI", "RIVIOTSIKOT", "LÄHETEOTSIKOT", "ALV-ERITTELY", "ALV-TAULUKKO",
                                      "VIRTUAALIVIIVAKOODIOTS", "PST"};
        if (muut.contains(nimi)) {
            // Only a name that ends in RIVI is a row slot: TUOTERIVI and LÄHETERIVI are counted,
            // RIVIOTSIKOT is not.
            if (nimi.endsWith(QLatin1String("RIVI")))
                rivipaikka();
            return LsTulosta::Muuttujanarvo::tulostettu();
        }
        return LsTulosta::Asiakirjamuuttuja(nimi, m_asiakirja, m_vaihe).value_or(LsTulosta::Muuttujanarvo::tuntematon());
    }
    void rivipaikka() override { ++rivipaikkoja; }

private:
    LsTulosta::Asiakirja &m_asiakirja;
    LsTulosta::Tulostusvaihe &m_vaihe;
};

QString lahde(const QString &nimi)
{
    // The macro is joined to the path at compile time, so the layouts are read from the source
    // tree.
    return QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/") + nimi;
}

}  // namespace

TEST_F(DocumentFixture, ShippedLayoutsAreValidAndFitThePage)
{
    kirjoitaPerustiedot({"NIMI = Velmor Testiyritys Oy", "OSOITE = Pitkäkatu 123 B 45", "PAIKKA = 00100 Helsinki",
                         "PUH1 = 09 1234 5678", "LY-TUNNUS = 1234567-1", "IBAN1 = FI21 1234 5600 0007 85",
                         "BIC1 = NDEAFIHH", "LASKUTEKSTI = HYVITYSLASKU", "KUITTITEKSTI = KUITTI"});
    asiakirja.ots1Arvot[0] = "2025000123";
    asiakirja.ots1Arvot[1] = "28.12.2025";
    asiakirja.ots1Arvot[2] = "14 pv netto";
    asiakirja.ots1Arvot[3] = "11.1.2026";
    asiakirja.ots1Arvot[4] = "20250001234";
    asiakirja.ots1Arvot[5] = "8 pv";
    asiakirja.ots1Arvot[6] = "11,5 %";
    asiakirja.ots1Arvot[7] = "4.1.2026";
    asiakirja.ots1Arvot[8] = "12 098,76";
    asiakirja.ots2Arvot[0] = "Tilaus 12345 / Matti Meikäläinen";
    asiakirja.ots2Arvot[1] = "Maija Myyjä";
    asiakirja.ots2Arvot[2] = "Matkahuolto";
    // The loop variable points into the document's own arrays, so both addresses are filled in
    // place with the same five lines.
    for (auto *osoite : {asiakirja.laskOsArvot, asiakirja.toimOsArvot}) {
        osoite[0] = "Asiakasyritys Esimerkki Oy";
        osoite[1] = "Ostoreskontra";
        osoite[2] = "Teollisuuskatu 12 A 3";
        osoite[3] = "33100 Tampere";
        osoite[4] = "040 987 6543";
    }
    asiakirja.asnoArvo = "100234";
    asiakirja.toimAsnoArvo = "100235";
    asiakirja.summatArvot[5] = "12 345,67";

    for (const QString nimi : {"lasku.lom", "kuitti.lom", "tilaus.lom", "lahete.lom"}) {
        SCOPED_TRACE(nimi.toStdString());
        // Raw bytes, because line ends and character codes have to be checked before any decoding
        // changes them.
        const QByteArray tavut = platform::text::readBytes(lahde(nimi));
        EXPECT_FALSE(tavut.contains('\t'));
        // The two counts together demand that every LF follows a CR and every CR precedes an LF.
        // For example "a\r\nb\n" has two LF but one pair, and fails here.
        EXPECT_EQ(tavut.count('\n'), tavut.count("\r\n"));
        EXPECT_EQ(tavut.count('\r'), tavut.count("\r\n"));
        // The cast is needed where char is signed: byte 0x81 would then be -127 and never equal
        // 0x81.
        for (char c : tavut)
            EXPECT_FALSE(static_cast<unsigned char>(c) == 0x81 || static_cast<unsigned char>(c) == 0x8D
                         || static_cast<unsigned char>(c) == 0x8F || static_cast<unsigned char>(c) == 0x90
                         || static_cast<unsigned char>(c) == 0x9D);  // bytes cp1252 does not have

        // With three pages there is a middle one, which has a page both before and after it.
        const int sivuja = 3;
        LsTulosta::Tulostusvaihe vaihe;
        vaihe.sivuja = sivuja;
        ToimitettuAjo ajo(asiakirja, vaihe);
        LsTulosta::Lomakesovitus sovitus;
        sovitus.polku = lahde(nimi);
        sovitus.sovitusasetus = nimi;
        sovitus.lahete = nimi == QLatin1String("lahete.lom");
        LsTulosta::Lomaketulkki tulkki(sovitus, ajo);
        // The layout is read once and the copy started once; after that each page is printed from
        // the same interpreter.
        tulkki.lue();
        tulkki.aloitaKopio();
        for (int s = 1; s <= sivuja; ++s) {
            // The first page needs no page break. One made before it would give four pages and
            // fail the page count below.
            if (s > 1)
                printer::current().newPage();
            // Set before the page is printed, since the variables take their page number from the
            // phase.
            vaihe.sivu = s;
            tulkki.tulostaSivu(s, sivuja);
        }
        printer::current().endDoc();
        // The printer gathers one document for each layout of the loop, so the last one is the
        // layout just printed.
        const auto &doc = tulostin->documents().back();
        // A wrong page count ends the whole test here, before the second page is read by its
        // index.
        ASSERT_EQ(doc.pages.size(), static_cast<size_t>(sivuja));
        EXPECT_NE(teksti(doc.pages[1], "Sivu 2(3)"), nullptr);
        EXPECT_GT(ajo.rivipaikkoja, 0);
        const double leveys = printer::current().scaleWidth();
        const double korkeus = printer::current().scaleHeight();
        for (const auto &sivu : doc.pages) {
            for (const auto &op : tekstit(sivu)) {
                EXPECT_GE(op.scaledAt.x(), 0) << op.text.toStdString();
                // The small allowance takes up the rounding of a text set flush with the right
                // edge.
                EXPECT_LE(oikeaReuna(op), leveys + 1e-9) << op.text.toStdString();
                EXPECT_LE(op.scaledAt.y(), korkeus) << op.text.toStdString();
            }
        }
    }
}
