/*
 * Feeds the document variables from plain members instead of an invoice on screen. A test sets the
 * fields of asiakirja, and arvo asks LsTulosta::Asiakirjamuuttuja for a name and turns the result
 * into a comparable text. SetUp writes a minimal perus.oma first; a test that needs other settings
 * calls kirjoitaPerustiedot itself.
 */
#pragma once
// A document in memory for the document variables, and the company's basic settings.
#include "layout_fixture.h"

#include "invoice_print/document_variables.h"

class MuistiAsiakirja : public LsTulosta::Asiakirja {
public:
    QVariant ots1Arvot[9];
    QVariant ots2Arvot[3];
    QVariant ots3Arvot[3];
    QVariant ots4Arvot[3];
    QVariant laskOsArvot[5];
    QVariant toimOsArvot[5];
    QVariant summatArvot[6];
    QString asnoArvo;
    QString toimAsnoArvo;
    QString paneelit[6];
    // Empty means that there is no VAT total, which is different from a total of 0.
    std::optional<double> verot;
    int tallennuksia = 0;
    bool tallennusOnnistuu = true;

    MuistiAsiakirja()
    {
        // The values start as empty texts, not as invalid QVariants, so a field the test leaves
        // alone reads as blank.
        for (auto &a : ots1Arvot) a = QString();
        for (auto &a : ots2Arvot) a = QString();
        for (auto &a : ots3Arvot) a = QString();
        for (auto &a : ots4Arvot) a = QString();
        for (auto &a : laskOsArvot) a = QString();
        for (auto &a : toimOsArvot) a = QString();
        for (auto &a : summatArvot) a = QString();
    }

    // The getters index their arrays unchecked, so r must be within the size declared above, here
    // 0 to 8.
    QVariant ots1(int r) const override { return ots1Arvot[r]; }
    QVariant ots2(int r) const override { return ots2Arvot[r]; }
    QVariant ots3(int r) const override { return ots3Arvot[r]; }
    QVariant ots4(int r) const override { return ots4Arvot[r]; }
    QVariant laskOs(int r) const override { return laskOsArvot[r]; }
    QVariant toimOs(int r) const override { return toimOsArvot[r]; }
    QVariant summat(int r) const override { return summatArvot[r]; }
    QString asno() const override { return asnoArvo; }
    QString toimAsno() const override { return toimAsnoArvo; }
    QString paneeli(int n) const override { return paneelit[n]; }
    std::optional<double> alvYhteensa() const override { return verot; }
    bool tallennaLasku() override
    {
        // Attempts are counted, including those answered with a failure.
        ++tallennuksia;
        return tallennusOnnistuu;
    }
};

class DocumentFixture : public LayoutFixture {
protected:
    void SetUp() override
    {
        LayoutFixture::SetUp();
        kirjoitaPerustiedot({});
    }

    // "perus.oma" with the given lines and the register names.
    void kirjoitaPerustiedot(const QStringList &rivit)
    {
        QStringList kaikki = rivit;
        kaikki << "ASIAKKAAT = asiakas.wak";
        platform::text::writeLines(company + "perus.oma", kaikki);
    }

    // The value text of a variable; "<tuntematon>" or "<null>" for the other outcomes.
    QString arvo(const QString &nimi, LsTulosta::Tulostusvaihe vaihe = {})
    {
        const auto a = LsTulosta::Asiakirjamuuttuja(nimi, asiakirja, vaihe);
        if (!a)
            return "<tuntematon>";
        if (a->laji == LsTulosta::Muuttujanarvo::Laji::Tyhja)
            return "<null>";
        // A variable with an empty text gives "", which keeps it apart from both markers above.
        return a->teksti;
    }

    MuistiAsiakirja asiakirja;
};
