#pragma once
// The customer window of invoice entry, "Asiakkaat": the whole customer register as an editable
// grid. A double-click puts the customer into the document's billing address; a row typed on the
// new-row line gets the next free number, or a question when its number is taken. Its cursor
// datAsiakas is the one the entry window's lookups move and read (LsLaskunSyotto::datAsiakas).
#include "registers/entry_register_window.h"

class frmAsiakas : public LsKortistoikkuna {
    Q_OBJECT
public:
    explicit frmAsiakas(QWidget *parent = nullptr);
    ~frmAsiakas() override;
    // The loaded window (registered as LsLaskunSyotto::ladattuAsiakasikkuna), or nullptr.
    static frmAsiakas *ladattuIkkuna();

    // The shared cursors: Asiakkaat and Maksuehdot of the ASIAKKAAT register.
    static Datakontrolli &datAsiakas() { return LsLaskunSyotto::datAsiakas(); }
    static Datakontrolli &datMaksuehto() { return LsLaskunSyotto::datMaksuehto(); }

    platform::forms::DataGrid *grdAsiakas;
    QLabel *lblAsno;
    QLineEdit *txtAsno;  // Numero of the current customer
    QAction *mnuMuokkaaJarjesta, *mnuMuokkaaUudistaTaulukko;

    // The grid, caption and Asno box after the cursor was bound again.
    void sidottu() override;
    void paivitaOtsikko() override;
    // Caption of the cursor's state: "Asiakkaat - path" or "Asiakas: 1001  Nimi, Lisänimi / path".
    static QString otsikko();

protected:
    Datakontrolli &dat() const override { return datAsiakas(); }
    QString sarakkeidenTiedosto() const override { return QStringLiteral("levaklas.oma"); }
    QSet<int> numerosarakkeet() const override { return {7, 8, 9}; }
    void uusiRivi() override;
    void kaksoisnapsautus() override;
    void tarkistaArvo(int sarake, QVariant &arvo) override;
    void lisaaEteen() override;
    void lisaaMuokkausvalikkoon(QMenu *valikko) override;
    void ennenHakua() override;
};
