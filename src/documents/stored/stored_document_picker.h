#pragma once
// The list-and-search part shared by the windows over a table of stored headers: frmVanhatLaskut
// (open) and frmPoistaLasku (delete) over the invoices, and the order and delivery-note lists. The
// list shows the window's recordset (for the invoices the globals LsLaskunSyotto::gAvattavatRs or
// gPoistettavatRs); sorting by any header field, the quick limit
// and quick search over every field, "Näytä &kaikki" and the one-field search dialog replace it or
// move in it. The window's own .ui lays the controls out; kytke() finds them by name.
#include "documents/search/search_conditions.h"
#include "foundation/data_control.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::forms {
class DataGrid;
}

class LaskuluetteloIkkuna : public QDialog {
    Q_OBJECT
public:
    // A column of a picker with fixed columns; the list's other fields are hidden.
    struct Sarake {
        QString kentta, otsikko;
        int leveys;  // twips
        QString muoto;
    };

    QFrame *SSPanel1 = nullptr;
    platform::forms::DataGrid *grdLaskut = nullptr;
    Datakontrolli datLaskut;
    QComboBox *lstJarjKentta = nullptr;
    QRadioButton *optAsc = nullptr, *optDesc = nullptr;
    QLineEdit *txtEtsi = nullptr;
    QPushButton *cmdPikahaku = nullptr, *cmdPikarajaus = nullptr, *cmdKaikki = nullptr, *cmdEtsi = nullptr;
    QPushButton *cmdPeruuta = nullptr, *cmdKeskitaIkkuna = nullptr;

    // The sort field and direction chosen in the window (with the number order when the window uses it).
    KoRajaus::Lajittelu lajittelu() const;
    // The secondary number order of the current choice (" , val(laskunnumero) DESC" and the like).
    QString pvmjarjehdonsisalla() const;
    // Shows the rows: they become the window's list, on the first row.
    void naytaTulos(const platform::dao::Recordset &rs);
    // The result set of a search ("&Näytä tulosjoukko"): the headers of the window's table that meet
    // the condition, in the window's sort order without the number order inside, become the list.
    // A search that matches nothing leaves the list empty; a failure is reported and the list keeps
    // its rows.
    void hae(const KoRajaus::Ehto &ehto);
    // The field names of the list, in field order.
    QStringList kentat() const;
    // The header table the window lists.
    const QString &taulu() const { return m_asetukset.taulu; }

    // The commands (the buttons call these).
    void jarjesta();                          // choosing a sort field or direction
    void pikarajaus();                        // "R&ajaus"
    void pikahaku();                          // "&Haku"
    void naytaKaikki(bool palautaTeksti);     // "Näytä &kaikki" / "Näytä kaikki laskut"
    void yhdenKentanHaku();                   // "&Yhden kentän haku/rajaus..."
    void keskita(bool joka2Sulkee);          // "Keskitä ikkuna"

protected:
    struct Asetukset {
        QString hakukohde;       // the search target: "avaalasku", "poislasku", "avaatilaus", …
        QString arvotiedosto;    // form values file of the company folder
        QString paikkatiedosto;  // window position file
        bool numeroSisalla;      // the number order inside date and customer sorts
        int paneelistaPois;      // twips the grid panel is lower than the window
        QString taulu = QStringLiteral("Laskuotsikot");  // the header table listed
        QList<Sarake> sarakkeet = {};                     // none: every field a column
        bool escKeskittaa = false;                         // Esc presses "Keskitä ikkuna"
    };
    LaskuluetteloIkkuna(platform::dao::Recordset &lista, Asetukset asetukset, QWidget *parent);

    // After setupUi: finds the shared controls, binds the list, fills the field lists and wires the
    // shared commands. lataa() then reads the form values and position (running a remembered sort).
    void kytke();
    void lataa();
    // Saves the form values (when `arvot`) and the window position.
    void tallennaAsetukset(bool arvot);
    // Runs the list's query again in place and shows its last row.
    void virkista();
    // Moves the list's grid to the recordset's current row.
    void naytaNykyinen();

    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The query of the list: every header that meets the condition, in the order (none for an empty
    // sort field).
    void kysy(const KoRajaus::Ehto &ehto, const KoRajaus::Lajittelu &jarjestys);

    platform::dao::Recordset &m_lista;
    Asetukset m_asetukset;
    QList<QPushButton *> m_alanapit;  // the buttons kept 1000 twips above the bottom
    QString m_moduuli;

private:
    int m_keskitetty = 0;
    bool m_ladataan = false;
};
