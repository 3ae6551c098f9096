#pragma once
// The option dialogs of the order base ("Tulosta tilauskanta", "tilkanta.oma") and the
// delivery-note base ("Tulosta lähetekanta", "lahkanta.oma"): which documents, which customers,
// the destination and the title.
//
// Each is made at its first showing in a program run: it reads its form values file and then
// proposes the title "Tilauskanta " / "Lähetekanta " with that day's date (a saved title never
// survives). Between runs it is hidden, not unloaded, so that its options stay as the user left
// them. Typing into a range box or the customer box selects its option. "&OK" writes the file and
// hides; "&Peruuta", Escape and the close box hide and write nothing.
#include "orders/order_base_report.h"
#include "platform/forms/modal.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmTilauskanta;
class frmLahetekanta;
}

namespace Tilaus {

enum class KannanKohde { Ruudulle, Kirjoittimelle, Levylle, Leikepoydalle };

class Kantakysely : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    // Shows the dialog modally; true when "&OK" closed it.
    bool kysy();

    KannanRajaus rajaus() const;
    // The destination chosen, or none.
    std::optional<KannanKohde> kohde() const;

    QRadioButton *optPaivamaarat, *optKaikkiAsiakkaat, *optAsiakasNumero;
    QLineEdit *txtLsnoAlku, *txtLsnoLoppu, *txtPvmAlku, *txtPvmLoppu, *txtAsiakasnumero, *txtOtsikko;
    QRadioButton *optRuudulle, *optKirjoittimelle, *optLevylle, *optLeikepoydalle;
    QPushButton *cmdOK, *cmdPeruuta;

protected:
    Kantakysely(QString asetustiedosto, QString otsikonAlku, QWidget *parent);
    // Called by the subclass once its controls are set: the options of typing, the buttons, the
    // file read back and the title proposed.
    void lataa(QRadioButton *kaikki, QRadioButton *numerot);

private:
    void cmdOK_Click();

    QString m_tiedosto, m_otsikonAlku;
    QRadioButton *m_kaikki = nullptr, *m_numerot = nullptr;
};

}  // namespace Tilaus

class frmTilauskanta : public Tilaus::Kantakysely {
    Q_OBJECT
public:
    explicit frmTilauskanta(QWidget *parent = nullptr);
    ~frmTilauskanta() override;
    // The dialog of this run, made at its first use.
    static frmTilauskanta &lomake();

    QRadioButton *optKaikkiTilaukset, *optTilausnumerot;

private:
    std::unique_ptr<Ui::frmTilauskanta> ui;
};

class frmLahetekanta : public Tilaus::Kantakysely {
    Q_OBJECT
public:
    explicit frmLahetekanta(QWidget *parent = nullptr);
    ~frmLahetekanta() override;
    static frmLahetekanta &lomake();

    QRadioButton *optKaikkiLahetteet, *optLahetenumerot;

private:
    std::unique_ptr<Ui::frmLahetekanta> ui;
};
