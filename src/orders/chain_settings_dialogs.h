#pragma once
// The two check-box dialogs of the document chain, each a form values file of the company folder:
//   frmMaaritaEiTilausLahete ("Määritä tilaus/lähete-otsikkotuoterivi", "tilahriv.oma"): the first
//     row "Tilaus …" / "Lähete …" of a document made from an order or delivery note, the note totals
//     of collective invoicing and the unit price on printed delivery notes;
//   frmTilLahPoistoKysymys ("Tilauksen/lähetteen poistokysymys", "tilapoky.oma"): whether the source
//     order or delivery note goes without a question when the document made from it is saved.
// "&OK" writes every box and closes; "&Peruuta" closes without writing. The readers read the files.
#include <QDialog>
#include <memory>

class Lomakeasetukset;
class QCheckBox;
class QPushButton;

namespace Ui {
class frmMaaritaEiTilausLahete;
class frmTilLahPoistoKysymys;
}

// OK and Peruuta of a settings dialog whose values live in `asetukset`.
class Ketjuasetusdialogi : public QDialog {
    Q_OBJECT
protected:
    Ketjuasetusdialogi(Lomakeasetukset &asetukset, QWidget *parent) : QDialog(parent), m_asetukset(asetukset) {}
    // Loads the boxes and connects the buttons; called once the form is set up.
    void kytke(QPushButton *ok, QPushButton *peruuta);

private:
    Lomakeasetukset &m_asetukset;
};

class frmMaaritaEiTilausLahete : public Ketjuasetusdialogi {
    Q_OBJECT
public:
    explicit frmMaaritaEiTilausLahete(QWidget *parent = nullptr);
    ~frmMaaritaEiTilausLahete() override;
    static Lomakeasetukset &asetukset();
    static void nayta();

    QCheckBox *chkTilausLaheteTuoterivi, *chkEiTilausTuoterivia, *chkMyosViitteenne, *chkEiLahetteenLoppusummaa,
        *chkHintaLahetteelle;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmMaaritaEiTilausLahete> ui;
};

class frmTilLahPoistoKysymys : public Ketjuasetusdialogi {
    Q_OBJECT
public:
    explicit frmTilLahPoistoKysymys(QWidget *parent = nullptr);
    ~frmTilLahPoistoKysymys() override;
    static Lomakeasetukset &asetukset();
    static void nayta();

    QCheckBox *chkTilausPoisKysymatta, *chkLahetePoisKysymatta;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmTilLahPoistoKysymys> ui;
};
