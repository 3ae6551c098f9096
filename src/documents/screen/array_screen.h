#pragma once
// The entry-screen document without the window: the header arrays of entry_document.h, the row
// buffer "trividb.tmp" and the customer boxes kept here. Runs that fill and save documents with no
// entry window loaded (the demo company, tests) register one as the screen (asetaLaskuruutu).
#include "documents/screen/entry_screen.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

namespace LsLaskunSyotto {

class Taulukkoruutu : public Laskuruutu {
public:
    // Opens the row buffer (made empty, or created) and registers itself as the screen.
    Taulukkoruutu();
    // Unregisters itself and closes the row buffer.
    ~Taulukkoruutu() override;
    Taulukkoruutu(const Taulukkoruutu &) = delete;
    Taulukkoruutu &operator=(const Taulukkoruutu &) = delete;

    QString asnoArvo, toimAsnoArvo;
    LsLaskunSyotto::Sarakesummat paneelit;

    // Adds a row: values of the 15 row columns by position (missing ones Null).
    void lisaaRivi(const QVariantList &arvot);

    QVariant ots1(int rivi) const override;
    void asetaOts1(int rivi, const QVariant &arvo) override;
    QVariant ots2(int rivi) const override;
    QVariant summat(int rivi) const override;
    void asetaSummat(int rivi, const QVariant &arvo) override;
    QVariant ots4(int rivi) const override;
    void asetaOts4(int rivi, const QVariant &arvo) override;
    void paivitaOts1() override {}
    void paivitaSummat() override {}
    QString viitesolu() override { return ots1(4).toString(); }
    QString asno() const override { return asnoArvo; }
    QString toimAsno() const override { return toimAsnoArvo; }
    bool kuitti() const override;
    platform::dao::Recordset &tuoterivit() override { return m_rivit; }
    QString loppusummaPaneeli() const override { return paneelit.brutto; }
    void naytaSarakesummat(const Sarakesummat &s) override { paneelit = s; }
    Sarakesummat sarakesummat() const override { return paneelit; }
    bool eraAjo() const override { return false; }
    void tuoterivitUudelleen() override;

private:
    platform::dao::Database m_db;
    platform::dao::Recordset m_rivit;
    Laskuruutu *m_edellinen = nullptr;
};

}  // namespace LsLaskunSyotto
