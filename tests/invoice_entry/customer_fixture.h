#pragma once
// Fixture of the customer and product windows and the customer lookups: the entry window's company
// with a product register, the VAT accounts, and helpers to add cards and open the three windows.
#include "invoice_entry/entry_window_fixture.h"

#include "company/vat_rates.h"
#include "documents/screen/customer_on_document.h"
#include "company/entry_vat_table.h"
#include "invoice_entry/dialogs/frmLsHakutulos.h"
#include "platform/forms/testhook.h"
#include "registers/frmAsiakas.h"
#include "registers/frmTuote.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLabel>

class CustomerFixture : public EntryWindowFixture {
protected:
    void SetUp() override
    {
        EntryWindowFixture::SetUp();
        asiakkaat = company + QStringLiteral("asiakas.wak");
        tuotteet = company + QStringLiteral("tuote.wtk");
        KoAstuote::gKortistonLaji = QStringLiteral("tuote");
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(tuotteet);
        KoAstuote::resetRegisterGlobals();
        asetukset({});
        auto alv = alvkannat::avaaAlvTietokanta(company);
        alv.Execute(QStringLiteral("DELETE FROM AlvTilit"));
        for (const auto &[kanta, tili] : QList<QPair<double, QString>>{{24, "3000"}, {14, "3001"}, {0, "3005"}})
            alv.Execute(QStringLiteral("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (?, ?)"), {kanta, tili});
        alv.Close();
    }

    void TearDown() override
    {
        platform::forms::testhook::clearShown();
        frmLsHakutulos::sulje();
        suljeIkkunat();
        LsLaskunSyotto::gAsnoHaussa = LsLaskunSyotto::gToimAsnoHaussa = false;
        LsLaskunSyotto::gHakukohde.clear();
        EntryWindowFixture::TearDown();
    }

    // The customer and product windows and the registers their data controls hold open.
    void suljeIkkunat()
    {
        asiakasikkuna.reset();
        tuoteikkuna.reset();
        frmAsiakas::datAsiakas().sulje();
        frmAsiakas::datMaksuehto().sulje();
        frmTuote::datTuote().sulje();
        LsLaskunSyotto::datALV().sulje();
    }

    void asetukset(const QList<LsPerustiedot::Perusrivi> &lisa)
    {
        QList<LsPerustiedot::Perusrivi> rivit{{QStringLiteral("TUOTTEET"), tuotteet},
                                               {QStringLiteral("OLETUSYKSIKKÖKOODI"), QStringLiteral("kpl")},
                                               {QStringLiteral("OLETUSALVKOODI"), QStringLiteral("24%")}};
        writeSettings(rivit + lisa);
    }

    // A form values file of the company folder.
    void lomake(const char *nimi, const QStringList &rivit)
    {
        QFile f(company + QString::fromLatin1(nimi));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rivit.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }

    // A card: field = value pairs.
    void asiakas(const QList<QPair<QString, QVariant>> &kentat, const QString &kortisto = QString())
    {
        auto db = platform::dao::Database::open(kortisto.isEmpty() ? asiakkaat : kortisto);
        QStringList nimet, paikat;
        QVariantList arvot;
        for (const auto &[k, v] : kentat) {
            nimet << u'[' + k + u']';
            paikat << QStringLiteral("?");
            arvot << v;
        }
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (%1) VALUES (%2)").arg(nimet.join(u','), paikat.join(u',')),
                   arvot);
    }
    void tuote(const QList<QPair<QString, QVariant>> &kentat, const QString &kortisto = QString())
    {
        auto db = platform::dao::Database::open(kortisto.isEmpty() ? tuotteet : kortisto);
        QStringList nimet, paikat;
        QVariantList arvot;
        for (const auto &[k, v] : kentat) {
            nimet << u'[' + k + u']';
            paikat << QStringLiteral("?");
            arvot << v;
        }
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (%1) VALUES (%2)").arg(nimet.join(u','), paikat.join(u',')),
                   arvot);
    }

    // A run started by a workstation test (a child process): the company that test named in the
    // environment variable, its registers, and the three windows. False when the variable is not set.
    bool jaettuYritys(const char *muuttuja)
    {
        const QString jaettu = qEnvironmentVariable(muuttuja);
        if (jaettu.isEmpty())
            return false;
        company = jaettu;
        QmvAloitus::gTyoHakemisto = company;
        database = company + QStringLiteral("kausi.qas");
        QmvAloitus::gLaskutustietokanta = database;
        asiakkaat = company + QStringLiteral("asiakas.wak");
        tuotteet = company + QStringLiteral("tuote.wtk");
        KoAstuote::resetRegisterGlobals();
        avaaKaikki();
        return true;
    }

    // The entry window with the customer and product windows beside it.
    frmLasku &avaaKaikki()
    {
        frmLasku &w = open();
        LsLaskunSyotto::sidoAlvTaulu();
        tuoteikkuna = std::make_unique<frmTuote>();
        asiakasikkuna = std::make_unique<frmAsiakas>();
        return w;
    }

    static QStringList osoite(const LsGlobaalit::Otsikkotaulukko &t)
    {
        QStringList r;
        for (int i = 0; i < 5; ++i)
            r << t.arvo(i);
        return r;
    }

    // Enter in a number box.
    static void enter(QLineEdit *box)
    {
        box->setFocus();
        key(box, Qt::Key_Return);
    }

    QStringList viestit() const
    {
        QStringList r;
        for (const auto &s : platform::forms::testhook::shown())
            r << s.text;
        return r;
    }

    QString asiakkaat, tuotteet;
    std::unique_ptr<frmAsiakas> asiakasikkuna;
    std::unique_ptr<frmTuote> tuoteikkuna;
};
