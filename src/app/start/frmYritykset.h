#pragma once
// The company list "Yritysluettelo - VELMOR LASKUTUS ": one row per company folder of the data
// root, rebuilt at every load; entering a company, creating one, and the installation-wide
// settings, maintenance and repair menus. Its CommonDialog1 is the shared file dialog of the
// commands and modules that have no window of their own.
//
// One instance is loaded at a time (lataa/ladattu/pura). Closing the window by the user ends the
// program through the common leave routine; unloading it by code (entering a company, rebuilding
// the list) does not.
#include "app/start/company_list.h"
#include "platform/dao/Recordset.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace platform::forms {
class CommonDialog;
class DataGrid;
}  // namespace platform::forms

namespace Ui {
class frmYritykset;
}

class frmYritykset : public QMainWindow {
    Q_OBJECT
public:
    // The loaded window, loaded now (its list built) when none is; not shown.
    static frmYritykset *lataa();
    // The loaded window, or null.
    static frmYritykset *ladattu();
    // Unloads the loaded window by code: its list database is closed at once and the program goes on.
    static void pura();
    // Loads (when needed) and shows the window.
    static frmYritykset *nayta();

    ~frmYritykset() override;

    QLabel *Label1;
    QLineEdit *txtEtsiYhtio;
    QPushButton *cmdEtsiYhtio;
    QPushButton *cmdEtsiVainNimella;
    QPushButton *cmdMuutoshistoria;
    QPushButton *cmdKeskitaIkkuna;
    QFrame *SSPanel1;
    platform::forms::DataGrid *grdYritykset;
    QPushButton *cmdSiirryYritykseen;
    QPushButton *cmdLuoUusiYritys;
    QPushButton *cmdTesti;
    QPushButton *cmdTzTilastointi;
    QMenuBar *menubar;
    QMenu *mnuTiedosto;
    QMenu *mnuPaaKorjaa;
    QMenu *mnuSalasana;
    QMenu *mnuMaarita;
    QMenu *mnuFinvoice;
    QMenu *mnuKTL;
    QMenu *mnuOhje;
    QAction *mnuVelmorMuistio;
    QAction *mnuVelmorMuistioShell;
    QAction *mnuResurssienhallinta;
    QAction *mnuVirheLoki;
    QAction *mnuPoistaYritys;
    QAction *mnuVaihdaHakesto;
    QAction *mnuAtrribuutit;
    QAction *mnuMaaritaVarmuuskopiointi;
    QAction *mnuMaaritaAutovarmuus;
    QAction *mnuAjaAineistotarkistus;
    QAction *mnuTiedostoTiivista;
    QAction *mnuPoistaTriviDB;
    QAction *mnuAjaScandisk;
    QAction *mnuTaydennaLaskuntunnisteet;
    QAction *mnuTiedostoKorjaaTunnisteet;
    QAction *mnuKopioiEuroiksi = nullptr;  // the markka-to-euro copy of the chosen company
    QAction *mnuNumeroiReskontratunnisteet;
    QAction *mnuPelastaTietokanta;
    QAction *mnuVertaa;
    QAction *mnuAsnotRsMuk;
    QAction *mnuEtsiPaivamaaraVirhe;
    QAction *mnuEtsiVirheellinenSuorituspaiva;
    QAction *mnuPoistaRivinvaihdot;
    QAction *mnuPoistaAlaviiva1;
    QAction *mnuTutkiShell;
    QAction *mnuTyhjatSuorituskentatNulleksi;
    QAction *mnuKerroWinDir;
    QAction *mnutfv;
    QAction *mnuTiedostoLopeta;
    QAction *mnuSalasanaAseta;
    QAction *mnuTulostimenKysyminen;
    QAction *mnuMaaritaAkKentat;
    QAction *mnuTyontekijannimenKysyminen;
    QAction *mnuTyontekijanNimi;
    QAction *mnuMaaritaTaulukoidenFontti;
    QAction *mnuKayttajakohtainenLevyasema;
    QAction *mnuMaaritaVelmorMonipankinSijainti;
    QAction *mnuMaaritaApixSijainti;
    QAction *mnuXMLValdaattoriMaarita;
    QAction *mnuDebugMode;
    QAction *mnuReceiverProposal;
    QAction *mnuVirhepalaute;
    QAction *mnuRIselva;
    QAction *mnuFinvoiceReceiverInfo;
    QAction *mnuFinvoicePeruutusaineisto;
    QAction *mnuKTLkirjaaMoneenYritykseen;
    QAction *mnuMaaritaKTLyrlu;
    QAction *mnuOhjeEtatuki;
    QAction *mnuAvaaOhjekirja;
    QAction *mnuNetOhje;
    QAction *mnuMuutoshistoria;
    QAction *mnuNetPaiv;
    QAction *mnuNaytaMaaAs;
    QAction *mnuOhjeTietoja;
    platform::forms::CommonDialog *CommonDialog1;

    // The company of the current row (column 0 name, column 1 folder), empty without a row.
    QString valittuNimi() const;
    QString valittuHakemisto() const;
    // The rows in list order and the path of the list database.
    const QList<yritysluettelo::Yritys> &rivit() const { return m_rivit; }
    QString luettelonPolku() const { return m_luettelo.polku; }
    // The button Enter presses outside the search box.
    QPushButton *oletuspainike() const { return m_oletus; }

    // The path repair of the current company's settings files (gTyoHakemisto).
    void tarkistahakemistopolut();

    // The commands of the buttons (the search with `vainNimella` is "Etsi vain &nimellä").
    void etsi(bool vainNimella);
    void cmdSiirryYritykseen_Click();
    void cmdLuoUusiYritys_Click();
    void cmdKeskitaIkkuna_Click();
    void naytaMuutoshistoria();
    void mnuPoistaYritys_Click();
    void mnuTiedostoLopeta_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmYritykset(QWidget *parent = nullptr);

    void Form_Load();
    bool luoLuettelo();
    void rakennaLuettelo();
    void piilotaValikot();
    void kytkeValikot();
    void Form_Resize();
    void grdYritykset_RowColChange();
    void asetaOletuspainike(QPushButton *painike);
    void paivitaOhjevalikko();
    // The database rebuild, the repairs and the data check (frmYritykset_repairs.cpp).
    void kytkeKorjaukset();
    // "Kopioi laskutusaineisto euroiksi..." offered for a company in markkas not yet copied.
    void paivitaEurokopio();
    void kytkeTietokantakorjaukset();
    // The database checks, the file tools and the small tools (frmYritykset_tools.cpp).
    void kytkeTyokalut();
    void listaaPaivamaaravirheet(bool suorituspaivat);
    void mnuVertaa_Click();
    void mnuPoistaTriviDB_Click();
    void mnuMaaritaTaulukoidenFontti_Click();
    void mnuTutkiShell_Click();
    void kytkeKTLmoneen();
    // Asks for an existing database with the shared file dialog, starting in the data root; the
    // filter of invoicing databases unless another is given. Empty when cancelled.
    QString kysyLaskutustietokanta(const QString &otsikko, const QString &suodatin = QString());

    static QPointer<frmYritykset> &instanssi();

    std::unique_ptr<Ui::frmYritykset> ui;

    yritysluettelo::Luettelotietokanta m_luettelo;
    platform::dao::Recordset m_tietue;  // the grid's recordset on Yritysluettelo
    QList<yritysluettelo::Yritys> m_rivit;
    std::unique_ptr<yritysluettelo::Yrityslukija> m_lukija;  // begun before the window was built
    QPushButton *m_oletus = nullptr;
    bool m_puretaanKoodista = false;
};

namespace QmvAloitus {

// Makes the company list and the database list the windows that the work phases' switches and the
// phase dialog show and close (start-up calls it; loading either window does too).
void asennaLuetteloikkunat();

}  // namespace QmvAloitus

namespace QmvGlobaalit {

// Unloads the company list and shows it again, so that its list is rebuilt.
void NaytaYritysluetteloUudelleen();

}  // namespace QmvGlobaalit
