// The customers of imported documents in the customer register: matched whole, updated or added.
#include "invoice_entry/saving_fixture.h"

#include "orders/text_import_customers.h"

namespace {

using namespace Tekstituonti;

// Each test builds a customer block with lohko, hands it to asiakasKortistoon and checks the
// customer number that comes back. kortit then reads the register itself, which shows whether a
// card was added, updated or left alone. Blocks are positional lists of lines, so a value's index
// decides its meaning.
class TextImportCustomers : public SavingFixture {
protected:
    static Asiakaslohko lohko(const QString &nimi, const QString &numero, const QString &osoite = QStringLiteral("Katu 1"),
                              std::optional<QString> yTunnus = std::nullopt)
    {
        // Index 0 is the name, 2 the address, 3 the postal line, 5 the customer number and 7 the
        // discount.
        QStringList r{nimi, {}, osoite, QStringLiteral("00100 Helsinki"), {}, numero, {}, QStringLiteral("5"),
                      {}, {}, {}, {}, {}};
        // The business ID becomes a fourteenth line, index 13. Without the argument the line is
        // absent, which is not the same as present but empty.
        if (yTunnus)
            r << *yTunnus;
        return {r};
    }
    QVariantList kortit() const
    {
        return sarake(asiakkaat, QStringLiteral("SELECT Numero & '|' & Nz(Nimi, '') & '|' & Nz(Osoite, '') & '|' & "
                                                "Alennus & '|' & Nz([Y-tunnus], '') FROM Asiakkaat ORDER BY Numero"));
    }
};

TEST_F(TextImportCustomers, MissingNumberIsAddedThenFoundAndNewOnesCountOn)
{
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("Uusi"), QStringLiteral("55")), false), QStringLiteral("55"));
    // The same number with another name updates card 55 instead of adding one.
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("Uusi2"), QStringLiteral("55")), false), QStringLiteral("55"));
    // With no number and no matching card, the new one is the highest plus one: 55 + 1 = 56.
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("A"), {}), false), QStringLiteral("56"));
    EXPECT_EQ(kortit(), (QVariantList{QStringLiteral("55|Uusi2|Katu 1|5|"), QStringLiteral("56|A|Katu 1|5|")}));
}

TEST_F(TextImportCustomers, EmptyRegisterGives1001Then1002AndSameNameAddressFindsTheCard)
{
    // A lone "." counts as no number, and numbering in an empty register starts from 1001.
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("Åke"), QStringLiteral(".")), false), QStringLiteral("1001"));
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("Łukasz"), {}), true), QStringLiteral("1002"));
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("Åke"), {}), false), QStringLiteral("1001"));
    // The name alone is not enough: another address makes a new card.
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("Åke"), {}, QStringLiteral("Tie 2")), false),
              QStringLiteral("1003"));
}

TEST_F(TextImportCustomers, ApostropheNameFindsOnlyThatExactName)
{
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("O'Brien Oy"), QStringLiteral("10")), false),
              QStringLiteral("10"));
    // "O'Bri" is the beginning of a stored name, so a prefix match would wrongly return 10 here.
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("O'Bri"), {}), false), QStringLiteral("11"));
    EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QStringLiteral("O'Brien Oy"), {}), false), QStringLiteral("10"));
    EXPECT_EQ(kortit(), (QVariantList{QStringLiteral("10|O'Brien Oy|Katu 1|5|"), QStringLiteral("11|O'Bri|Katu 1|5|")}));
}

TEST_F(TextImportCustomers, UpdateKeepsBlankLinesAndWritesTheBusinessIdAlways)
{
    asiakasKortistoon(asiakkaat, lohko(QStringLiteral("Vanha"), QStringLiteral("7"), QStringLiteral("Katu 1"),
                                       QStringLiteral("123-4")),
                      false);
    // The blank name must leave "Vanha" in place, while the address is stored with its leading
    // space. QString() still adds the business ID line, and that empty line clears 123-4.
    Asiakaslohko uusi = lohko(QStringLiteral("  "), QStringLiteral("7"), QStringLiteral(" Uusi katu"), QString());
    uusi.rivit[7] = QStringLiteral("12,5");
    asiakasKortistoon(asiakkaat, uusi, false);
    EXPECT_EQ(kortit(), (QVariantList{QStringLiteral("7|Vanha| Uusi katu|12,5|")}));
}

TEST_F(TextImportCustomers, DeliveryBlockWithoutNumberAndNameIsNoCustomer)
{
    // A business ID alone does not make a customer: the returned number is empty and no card is
    // added.
    for (const char *nimi : {"", "."})
        EXPECT_EQ(asiakasKortistoon(asiakkaat, lohko(QString::fromLatin1(nimi), {}, {}, QStringLiteral("1-2")), true),
                  QString());
    EXPECT_TRUE(kortit().isEmpty());
}

}  // namespace
