#pragma once
// Fixture of serial invoicing: the entry window with the company registers, a second customer
// register "jasenet.wak" the runs are pointed at, a template on screen, and helpers that run a
// command answering its boxes and read the invoices it saved.
#include "invoice_entry/customer_fixture.h"

#include "foundation/files.h"
#include "foundation/frmPulma.h"
#include "foundation/number_text.h"
#include "documents/screen/due_date.h"
#include "documents/screen/summary_totals.h"
#include "documents/saving/save_document.h"
#include "documents/stored/stored_documents.h"
#include "orders/frmSarjalaskunSelitemuodostus.h"
#include "orders/frmSarjalaskutusMonirivinen.h"
#include "orders/serial_invoicing.h"
#include "platform/forms/MsgBox.h"
#include "documents/counters/product_counters.h"

#include <QAction>
#include <QPushButton>

namespace hook = platform::forms::testhook;

class SerialFixture : public CustomerFixture {
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2024, 2, 1), QTime(12, 0)));
        jasenet = company + QStringLiteral("jasenet.wak");
        ASSERT_TRUE(QFile::copy(asiakkaat, jasenet));
        avaaKaikki();
    }

    void TearDown() override
    {
        Sarjalaskutus::laskunJalkeenKoukku = {};
        CustomerFixture::TearDown();
    }

    // A member of jasenet.wak: field = value pairs.
    void jasen(const QList<QPair<QString, QVariant>> &kentat) { asiakas(kentat, jasenet); }

    // The template: rows (Nimike, quantity, unit price; VAT 24 %) and the term "21 vrk netto".
    struct Rivi {
        const char *nimike;
        double maara, ahinta;
    };
    void pohja(std::initializer_list<Rivi> rivit)
    {
        QList<QVariantList> r;
        int j = 0;
        for (const Rivi &x : rivit)
            r << QVariantList{QString(), QString(), QString::fromUtf8(x.nimike), x.maara, QStringLiteral("kpl"), x.ahinta,
                              x.maara * x.ahinta, 0.0, 0.0, x.maara * x.ahinta, 24.0, x.maara * x.ahinta * 0.24,
                              x.maara * x.ahinta * 1.24, QStringLiteral("3000"), QString::number(++j)};
        LsTiedosto::rivitPuskuriin(r);
        LsTiedosto::naytaLadattu();
        LsLaskunSyotto::KasitteleMaksuehto(QStringLiteral("21 vrk netto"));
        LsLaskunSyotto::LaskeSummat();
    }

    // Runs a command: the options dialog confirmed as "sarjseli.oma" or "sarjamon.oma" holds it, Yes
    // to the confirmation (the template runs), jasenet.wak chosen; `lisa` queues the boxes the run is
    // expected to show after that.
    void aja(QAction *komento, std::function<void()> lisa = {})
    {
        if (komento == window->mnuTiedSarja2)
            hook::queueModal<frmSarjalaskunSelitemuodostus>([](frmSarjalaskunSelitemuodostus &d) { d.cmdOK->click(); });
        if (komento == window->mnuTiedSarjaMonirivinen)
            hook::queueModal<frmSarjalaskutusMonirivinen>([](frmSarjalaskutusMonirivinen &d) { d.cmdSarjalaskuta->click(); });
        else
            hook::queueMsgBoxAnswer(platform::forms::vbYes);
        hook::queueFileName(jasenet);
        if (lisa)
            lisa();
        komento->trigger();
    }

    // "Laskunnumero/Asiakasnumero/Laskutusnimi/Toimitusasno/Toimitusnimi/Maksuehto/Eräpäivä/Loppusumma"
    // of the stored invoices by number.
    QStringList laskut() const
    {
        return tekstit(QStringLiteral(
            "SELECT Laskunnumero & '/' & Nz(Asiakasnumero, '') & '/' & Nz(Laskutusnimi, '') & '/' & Nz(Toimitusasno, '') "
            "& '/' & Nz(Toimitusnimi, '') & '/' & Nz(Maksuehto, '') & '/' & Nz(Eräpäivä, '') & '/' & Loppusumma "
            "FROM Laskuotsikot ORDER BY Val(Laskunnumero)"));
    }
    // "Nimike/Määrä/a-hinta" of the rows of invoice `numero`.
    QStringList rivit(const QString &numero) const
    {
        return tekstit(QStringLiteral("SELECT Nimike & '/' & Määrä & '/' & [a-hinta] FROM Tuoterivit WHERE Laskuntunniste "
                                      "= (SELECT Laskuntunniste FROM Laskuotsikot WHERE Laskunnumero = ?) ORDER BY "
                                      "Val([Järjestys])"),
                       {numero});
    }
    QStringList tekstit(const QString &sql, const QVariantList &arvot = {}) const
    {
        QStringList t;
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, arvot);
        for (; !rs.Eof(); rs.MoveNext())
            t << VareZevYht2::arvonTeksti(rs.Fields[0].Value());
        return t;
    }
    QString lsno() const { return VareZevYht2::fe_LueRivi(company + QStringLiteral("lsno.oma")); }

    QString jasenet;
};
