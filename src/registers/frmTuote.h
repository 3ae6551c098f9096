#pragma once
// The product window of invoice entry, "Tuotteet": the whole product register as an editable grid.
// A double-click adds the product as a new row of the document. Its cursor datTuote is the one
// row entry reads (LsLaskunSyotto::datTuote).
#include "registers/entry_register_window.h"

class frmTuote : public LsKortistoikkuna {
    Q_OBJECT
public:
    explicit frmTuote(QWidget *parent = nullptr);
    ~frmTuote() override;
    // The loaded window (registered as LsLaskunSyotto::ladattuTuoteikkuna), or nullptr.
    static frmTuote *ladattuIkkuna();

    // The shared cursor: Tuotteet of the TUOTTEET register (or of a customer's own register).
    static Datakontrolli &datTuote() { return LsLaskunSyotto::datTuote(); }
    // Binds the cursor to Tuotteet of the register at the path (the company's when empty), on its
    // first row, and re-binds the window when it is loaded.
    static void sidoKortisto(const QString &polku = QString()) { LsLaskunSyotto::sidoTuotekortisto(polku); }

    platform::forms::DataGrid *grdTuote;
    QAction *mnuJarjestaPysyvasti, *mnuNollaaVarasto;

    void sidottu() override;
    void paivitaOtsikko() override;
    static QString otsikko();

    // The product of the cursor as a new row of the entry window's row table.
    static void lisaaTuoteriviksi();

protected:
    Datakontrolli &dat() const override { return datTuote(); }
    QString sarakkeidenTiedosto() const override { return QStringLiteral("levtklas.oma"); }
    QSet<int> numerosarakkeet() const override;
    void uusiRivi() override;
    void kaksoisnapsautus() override;
    void lisaaEteen() override;
    void lisaaMuokkausvalikkoon(QMenu *valikko) override;
};
