// Removing the e-invoice VAT-code markers from the start of a text.
#include "documents/document/finvoice_vat_markers.h"

#include <gtest/gtest.h>
#include "support/qt_print.h"

// Several markers in a row are all removed, each with the blank after it: "finv.AE finv.Z Tuote 2"
// becomes "Tuote 2". A text that is nothing but a marker becomes empty. A marker that follows
// other text stays, so "Tuote finv.AE" comes back unchanged.
TEST(FinvoiceVatMarkers, LeadingMarkersAreRemoved)
{
    const std::pair<const char *, const char *> tapaukset[] = {
        {"finv.AE Rakennuspalvelu", "Rakennuspalvelu"},
        {"finv.AE finv.Z Tuote 2", "Tuote 2"},
        {"finv.AE", ""},
        {"Tuote finv.AE", "Tuote finv.AE"},
        {"Tuote", "Tuote"},
        {"", ""},
    };
    for (const auto &[teksti, odotettu] : tapaukset)
        EXPECT_EQ(FinvoiceYhteiset::finv_IlmanVatCodea(QString::fromUtf8(teksti)), QString::fromUtf8(odotettu)) << teksti;
}

#include "platform/dao/Recordset.h"

TEST(FinvoiceVatMarkers, VatCodeTableHasTheNineCodesInOrderAndIsRebuilt)
{
    // The second round must give the same nine rows as the first, which fails if a rebuild adds to
    // the rows already there.
    for (int kerta = 0; kerta < 2; ++kerta) {
        platform::dao::Recordset rs = FinvoiceYhteiset::finv_RsVatCodet();
        ASSERT_TRUE(rs.isOpen());
        QStringList koodit;
        for (; !rs.Eof(); rs.MoveNext())
            koodit << rs.Fields["Koodi"].Value().toString();
        EXPECT_EQ(koodit, (QStringList{"AB", "AE", "E", "G", "O", "S", "Z", "ZEG", "ZES"}));
        // The loop above left the recordset past its last row. Back to the first row and one step
        // on is the second code, AE, whose texts are compared next.
        rs.MoveFirst();
        rs.Move(1);
        EXPECT_EQ(rs.Fields["Ruotsi"].Value().toString(), QStringLiteral("Köparen momsskyldig MomsL 8c §"));
        EXPECT_EQ(rs.Fields["Englanti"].Value().toString(), QStringLiteral("VAT Reverse Charge"));
        EXPECT_FALSE(rs.Fields["Netto"].Value().isValid());
        EXPECT_TRUE(rs.Updatable());
    }
}

TEST(FinvoiceVatMarkers, ExemptionTextOfACodeIgnoresCase)
{
    EXPECT_EQ(FinvoiceYhteiset::finv_VerottomuusTekstiKoodista("AE"), QStringLiteral("Ostaja verovelvollinen AVL 8c §"));
    // "zeg" in small letters finds the row stored as "ZEG". The unknown "ZZ" and the empty code
    // give empty text.
    EXPECT_EQ(FinvoiceYhteiset::finv_VerottomuusTekstiKoodista("zeg"),
              QStringLiteral("Vero tavaraostoista muista EU-maista"));
    EXPECT_EQ(FinvoiceYhteiset::finv_VerottomuusTekstiKoodista("Z"), QStringLiteral("Veroton tuote"));
    EXPECT_EQ(FinvoiceYhteiset::finv_VerottomuusTekstiKoodista("ZZ"), QString());
    EXPECT_EQ(FinvoiceYhteiset::finv_VerottomuusTekstiKoodista(""), QString());
    // Every lookup rebuilds the table: still the nine rows, never twice as many.
    platform::dao::Recordset rs = FinvoiceYhteiset::finv_RsVatCodet();
    EXPECT_EQ(rs.RecordCount(), 9);
}

#include "einvoice/frmXmlFinvoice.h"
#include "platform/dao/Database.h"

TEST(FinvoiceVatMarkers, RebuildWhileTheTableIsOpenKeepsNineRows)
{
    // This recordset stays open, and is read from, while the next call builds the table again.
    platform::dao::Recordset auki = FinvoiceYhteiset::finv_RsVatCodet();
    ASSERT_TRUE(auki.isOpen());
    auki.MoveFirst();
    EXPECT_EQ(auki.Fields["Koodi"].Value().toString(), "AB");
    platform::dao::Recordset uusi = FinvoiceYhteiset::finv_RsVatCodet();
    ASSERT_TRUE(uusi.isOpen());
    EXPECT_EQ(uusi.RecordCount(), 9);
}

TEST(FinvoiceVatMarkers, WriterRunHasATableOfItsOwn)
{
    // Both objects live outside the loop, so the second round hands luovrs() a database and a
    // recordset that are still open from the first.
    platform::dao::Database db;
    platform::dao::Recordset rs;
    for (int kerta = 0; kerta < 2; ++kerta) {
        frmXmlFinvoice::instance().luovrs(db, rs);
        ASSERT_TRUE(rs.isOpen());
        EXPECT_TRUE(db.Name().endsWith(QLatin1String("/~finvto3.tmp"))) << db.Name().toStdString();
        EXPECT_EQ(rs.RecordCount(), 9);
        // The run sums per code in it; the exemption texts' table is another.
        rs.MoveFirst();
        // The sum 100 goes into the first row, AB, of the run's table. The table fetched
        // afterwards must still have Null as Netto in its own first row.
        rs.Edit();
        rs.Fields["Netto"].setValue(100.0);
        rs.Update();
        EXPECT_EQ(FinvoiceYhteiset::finv_VerottomuusTekstiKoodista("AB"), QStringLiteral("Marginaalivero"));
        platform::dao::Recordset toinen = FinvoiceYhteiset::finv_RsVatCodet();
        EXPECT_FALSE(toinen.Fields["Netto"].Value().isValid());
    }
}
