#pragma once
// Fixture of the register commands' tests: the report fixture (a company folder, recording
// printers) with a customer register "asiakas.wak" in the company folder holding the rows given,
// open as the register of the "ak" work phase; the main window is unloaded afterwards.
#include "reports/reports_fixture.h"

#include "app/frame/frmMDI.h"
#include "foundation/session_globals.h"
#include "app/frame/program_end.h"
#include "platform/forms/testhook.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"
#include "reports/address_labels.h"
#include "registers/register_sheet_labels.h"

#include <QCoreApplication>
#include <QFile>

class RegistersFixture : public ReportsFixture {
protected:
    void TearDown() override
    {
        QmvAloitus::gVaihtoKaynnissa = true;
        QmvAloitus::gVarmuusTarjottava = false;
        frmMDI::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KoAstuote::asetaLuonninKoukku({});
        VareZevYhteinen::asetaPorttikoukku({});
        KoRsTulosta::gTarrojenLahde.clear();
        KoAstuote::resetRegisterGlobals();
        QFile::remove(KoAstuote::rajatunTietokanta());
        ReportsFixture::TearDown();
    }

    // A new register of the kind at the company folder's file, filled with the rows (columns by
    // name), open as the register: gKortistonTietokanta, gKortistonTaulu and its rows set.
    QString register_(const char *laji, const QString &tiedosto, const QStringList &sarakkeet,
                      const QList<QVariantList> &rivit)
    {
        KoAstuote::gKortistonLaji = QString::fromLatin1(laji);
        KoAstuote::AsetaSanat();
        const QString polku = company + tiedosto;
        EXPECT_TRUE(KoAstuote::LuoUusiTietokanta(polku));
        lisaaRivit(polku, KoAstuote::gKortistonTaulu, sarakkeet, rivit);
        KoAstuote::gKortistonTietokanta = polku;
        KoAstuote::gKortistonTietueet.Requery();
        QmvAloitus::gTyoVaihe = QString::fromLatin1(laji) == QLatin1String("tuote") ? QStringLiteral("tk") : QStringLiteral("ak");
        return polku;
    }

    // The subset's work database, its zzRajattu made anew for the open register.
    static QString rajattu()
    {
        KoAstuote::teeRajattuUudelleen();
        return KoAstuote::rajatunTietokanta();
    }

    static void lisaaRivit(const QString &polku, const QString &taulu, const QStringList &sarakkeet,
                           const QList<QVariantList> &rivit)
    {
        auto db = platform::dao::Database::open(polku);
        QStringList nimet, kysymykset;
        for (const QString &s : sarakkeet) {
            nimet << u'[' + s + u']';
            kysymykset << QStringLiteral("?");
        }
        for (const QVariantList &rivi : rivit)
            db.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] (") + nimet.join(u',')
                           + QStringLiteral(") VALUES (") + kysymykset.join(u',') + u')',
                       rivi);
    }

    static QStringList taulunArvot(const QString &polku, const QString &taulu, const QString &sarake)
    {
        auto db = platform::dao::Database::open(polku);
        auto rs = db.OpenRecordset(taulu, platform::dao::dbOpenSnapshot);
        QStringList arvot;
        for (; !rs.Eof(); rs.MoveNext())
            arvot << rs.Fields[sarake].Value().toString();
        return arvot;
    }
};
