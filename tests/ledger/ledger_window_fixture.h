#pragma once
// The ledger views' fixture with the ledger main window: shown over the invoicing database, and its
// child windows closed after the test.
#include "ledger_views_fixture.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "ledger/frmAvoimetLaskut.h"
#include "ledger/open_invoices.h"

#include <QApplication>

class LedgerWindowFixture : public LedgerViewsFixture {
protected:
    void SetUp() override
    {
        LedgerViewsFixture::SetUp();
        QmvAloitus::gLaskutustietokanta = database;
    }
    void TearDown() override
    {
        if (Kehys::paaikkuna())
            Kehys::suljePaaikkunanLapset();
        QApplication::processEvents();
        QmvAloitus::gLaskutustietokanta.clear();
        LedgerViewsFixture::TearDown();
    }
    // "Avoimet laskut" built from the ledger and shown.
    frmAvoimetLaskut *nayta()
    {
        RsNayta::NaytaAvoimetLaskut();
        QApplication::processEvents();
        return frmAvoimetLaskut::ladattu();
    }
};
