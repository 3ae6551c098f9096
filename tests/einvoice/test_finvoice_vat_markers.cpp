// Removing the e-invoice VAT-code markers from the start of a text.
#include "einvoice/finvoice_vat_markers.h"

#include <gtest/gtest.h>
#include "support/qt_print.h"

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
