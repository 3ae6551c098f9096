#pragma once
// Fixture of the prints read back from a PDF: the shipped invoice layout, a company with its
// account, VAT rate 25,5 and the 2008 transfer form's bank barcode (version 4) at the foot of the
// sheet, and a folder for the PDFs.
#include "pdf_reading.h"
#include "print_run_fixture.h"

#include "company/vat_rates.h"

#include <QRegularExpression>
#include <QTemporaryDir>

class PdfPrintFixture : public PrintRunFixture {
protected:
    void SetUp() override
    {
        PrintRunFixture::SetUp();
        const QString lom = company + QStringLiteral("lasku.lom");
        QFile::remove(lom);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/lasku.lom"), lom));
        asetukset({{QStringLiteral("LASKUTEKSTI"), QStringLiteral("LASKU")},
                   {QStringLiteral("HYVITYSLASKUTEKSTI"), QStringLiteral("HYVITYSLASKU")},
                   {QStringLiteral("IBAN1"), QStringLiteral("FI2112345600000785")},
                   {QStringLiteral("BIC1"), QStringLiteral("NDEAFIHH")},
                   {QStringLiteral("KANTA1"), QStringLiteral("25,5")}});
        alvkannat::alustaAlvTilit(company);
        // The bank barcode of the 2008 form, version 4, at the foot of the sheet.
        platform::text::writeLines(company + QStringLiteral("viivak08.oma"),
                                   {QStringLiteral("chkViivakoodi = 1"), QStringLiteral("txtViivakoodiY = 27,75"),
                                    QStringLiteral("txtViivakoodiX = 2"), QStringLiteral("chkYhteensopiva = 0")});
        platform::text::writeLines(company + QStringLiteral("viivaver.oma"),
                                   {QStringLiteral("optVersio5 = False"), QStringLiteral("optVersio4 = True"),
                                    QStringLiteral("optVersio2 = False")});
    }

    // The words of the first line of the text that holds the word.
    static QStringList rivinSanat(const QString &teksti, const QString &sana)
    {
        for (const QString &rivi : teksti.split(u'\n')) {
            const QStringList sanat = rivi.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (sanat.contains(sana))
                return sanat;
        }
        return {};
    }

    // The first line of the text that holds the text.
    static QString rivinTeksti(const QString &teksti, const QString &osa)
    {
        for (const QString &rivi : teksti.split(u'\n'))
            if (rivi.contains(osa))
                return rivi;
        return {};
    }

    // How often the number stands in the line as a number of its own (no digit, comma or digit
    // group joined to it).
    static int kertaa(const QString &rivi, const QString &luku)
    {
        return int(rivi.count(QRegularExpression(QStringLiteral("(?<![0-9,]|[0-9] )") + QRegularExpression::escape(luku)
                                                 + QStringLiteral("(?![0-9,]| [0-9]{3})"))));
    }

    QTemporaryDir kansio;
};
