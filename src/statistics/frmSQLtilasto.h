#pragma once
// "Raportointi - SQLTilasto": the company's own SQL reports 0 … 40, edited in maintenance mode and
// run in end-user mode. A report runs on a read-only connection of its own to the invoicing
// database, one SELECT only; its answers %1 … %3 are bound as values. The result stands in the grid
// with the sums of its Double columns under it and goes to the printer, the clipboard or a file
// through the window's menus.
//
// Topics: frmSQLtilasto.cpp (loading, saving, modes), frmSQLtilasto_run.cpp (a run and its failure),
// frmSQLtilasto_menus.cpp (the menus and the outputs of a result).
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/ControlArray.h"

#include <QDialog>
#include <QVector>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform::forms {
class CommandLabel;
class DataGrid;
}  // namespace platform::forms

namespace Ui {
class frmSQLtilasto;
}

class frmSQLtilasto : public QDialog {
    Q_OBJECT
public:
    explicit frmSQLtilasto(QWidget *parent = nullptr);
    ~frmSQLtilasto() override;

    // The entry window's commands: "&Luo kyselyitä..." (kysely < 0) opens the window as it is; a
    // menu item 1 … 40 opens it on that report in end-user mode and runs it. uudistaValikot renames
    // the entry window's menu items after a save.
    static void avaa(int kysely = -1, std::function<void()> uudistaValikot = {});

    QComboBox *cboKysely;
    QLineEdit *txtOtsikko;
    platform::forms::ControlArray<QLabel> lblKysymys;
    platform::forms::ControlArray<QLineEdit> txtKysymys, txtVastaus;
    QPlainTextEdit *txtKysely;
    QComboBox *lstFonttiKoko;
    QLabel *lblFonttiKoko, *lblOhje;
    QGroupBox *fraVastaukset;
    QRadioButton *optTallenna, *optSijoita, *optSailyta;
    QCheckBox *chkKorvaaPuolilainausmerkitHeittomerkeilla;
    QPushButton *cmdKorvaaPuolilainausmerkitHeittomerkeilla, *cmdSuorita, *cmdTallenna, *cmdLue, *cmdPoistu,
        *cmdKentatMuistioon, *cmdOheisetMuistioon;
    platform::forms::DataGrid *grid;
    platform::forms::ControlArray<QLabel> pnlSaranSumma;
    platform::forms::CommandLabel *lblAction;

    QMenuBar *menuBar;
    QAction *mnuCsvtiedostoksi, *mnuVieExceliin, *mnuPoistu;
    QVector<QAction *> mnuLista;          // 0 … 7
    QVector<QAction *> mnuOmaTuloste;     // 1 … 20 (0 unused)
    QAction *mnuArkkitarrat;
    QVector<QAction *> mnuOmaLomakeSQL1;  // 1 … 20 (0 unused)
    QAction *mnuKopioiLeikepoydalle, *mnuLeikepoydalleSummineen, *mnuLaskeSarakeSummat, *mnuAvaaKaikkiSarat;
    QVector<QAction *> mnuKopioiSposti;   // 0 lines, 1 commas
    QAction *mnuNaytaMaaritykset;

    // The result shown, on the window's own read-only connection.
    platform::dao::Database tietokanta;
    platform::dao::Recordset tulos;

    int valittuKysely() const;  // the list's selected report

    void LueOmaLomakeValikot();
    void SQLYllapitotilaan();
    void SQLLoppukayttajatilaan();
    void LueSQLSarat();
    void TallennaSQLSarat();
    void TallennaSQLLomake();
    void LueSQLLomake();
    void UudistaKyselyMenut();
    void PaivitaSarakkeidenSummatLuukkuihin();
    void PaivitaSarakkeidenSummaluukkujenSijainti();
    void KentatMuistioon(const QString &tietokanta);
    void AlustaFonttiKoko();

    void cmdSuorita_Click();
    bool yllapitotilassa() const;


protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void rakennaValikot();
    void cboKysely_Click();
    void lblAction_Change(const QString &teksti);
    void suorita();
    void epaonnistui(int numero, const QString &kuvaus, const QString &sql);
    void naytaTulos(platform::dao::Recordset uusi);
    void naytaLahde(const QString &sql);  // a fixed source, no questions
    void avaaTietokanta();
    void sijoitaGrid();
    void sulje();
    QString gridSaratTiedosto() const;
    void cmdOheisetMuistioon_Click();

    // Outputs of the result (frmSQLtilasto_menus.cpp).
    void mnuLista_Click(int kohta);
    void mnuOmaTuloste_Click(int i);
    void mnuOmaLomakeSQL1_Click(int i);
    void mnuArkkitarrat_Click();
    void mnuLaskeSarakeSummat_Click();
    void mnuKopioiSposti_Click(int kohta);
    void mnuVieExceliin_Click();
    void mnuCsvtiedostoksi_Click();

    std::unique_ptr<Ui::frmSQLtilasto> ui;
    bool m_kiireinen = false;  // the list is being rebuilt or a report saved: its selections do nothing
    bool m_ladataan = true;    // no run while the window loads
    QString m_vaihe;           // how far a run got, for its failure's title
    std::function<void()> m_uudistaValikot;
};
