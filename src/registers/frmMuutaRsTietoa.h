#pragma once
// "Muuta tietoa": the mass update of one column over the rows the opener put into
// gMuokattavatTietueet (a copy of the register's rows from the row view, of the subset's from the
// subset window). Modeless: "&Testaa" shows each change, "&Aloita" writes them all and closes. Its
// controls are kept in "muutakor.oma" of the company folder, written whenever it closes.
#include "platform/dao/Recordset.h"
#include "registers/mass_update.h"

#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace KoMuokkaa {
// The rows the mass update works on, set by its opener.
inline platform::dao::Recordset gMuokattavatTietueet;
}  // namespace KoMuokkaa

class frmMuutaRsTietoa : public QDialog {
    Q_OBJECT
public:
    explicit frmMuutaRsTietoa(QWidget *parent = nullptr);
    ~frmMuutaRsTietoa() override;

    // Shows the dialog over gMuokattavatTietueet (one at a time: an open one is closed first).
    static void nayta();
    static frmMuutaRsTietoa *ladattu();

    QComboBox *cboMuutettava;
    QRadioButton *optPsKaikki, *optPsEhto;
    QComboBox *lstKentta, *lstOperaattori;
    QLineEdit *txtEhto;
    QRadioButton *optMuokkaa[KoMuokkaa::kMuokkaustapoja];
    QHash<QString, QLineEdit *> tekstit;     // the parameter boxes by name
    QHash<QString, QComboBox *> sarakkeet;   // the parameter column combos by name
    QPushButton *cmdAloita, *cmdTestaa, *cmdPeruuta;

    // 2: test run; 0: real run.
    void muokkaa(int tapa);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void rakennaTavat(QWidget *alue);
    void paivitaEhto();
    int valittuTapa() const;
    QString kuvaus(int tapa) const;
    KoMuokkaa::Muokkaustapa parametrit(int tapa) const;
    QLineEdit *juoksevaRuutu(int tapa) const;
    QString asetustiedosto() const;
};
