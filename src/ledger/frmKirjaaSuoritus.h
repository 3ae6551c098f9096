#pragma once
// "Kirjaa suoritus": the payment dialog. It shows the booked row (an invoice or credit note in "1"
// or "2"), proposes its open amount as the payment, splits a typed payment live into what stays
// open, cash discount, collection costs, interest and a new advance payment, offsets it against
// one of the customer's advance payments or credit notes, and books it ("Tallenna") through
// RsSuoritus::kirjaa. Hidden, not unloaded, between payments.
#include "ledger/payment_entry.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/modal.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace platform::forms {
class DataGrid;
}

class frmKirjaaSuoritus : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmKirjaaSuoritus(QWidget *parent = nullptr);
    ~frmKirjaaSuoritus() override;

    static frmKirjaaSuoritus *ladattu();
    // Loaded when needed, set on the row and shown modally; true when the payment was saved.
    static bool nayta(const RsSuoritus::Kirjattava &rivi);

    // The row shown (labels of the display).
    QLabel *lblAsiakas, *lblLasku, *lblViite, *lblLaskunPvm, *lblErapaiva, *lblLaskutettuMk, *lblKassaPvm,
        *lblKassaMk, *lblSuorituksia, *lblMaksuPvm, *lblMaksuMk, *lblTrattapvm, *lblSelite, *lblAvoinnaMk;
    QLineEdit *txtSuoritusMk, *txtMaksupaiva, *txtMaksutili, *txtTositenumero;
    QLineEdit *txtAvoimeksiJaa, *txtKassaAleaMk, *txtKassaAleTili, *txtPerintakulujaMk, *txtKoroksiKirjataanMk,
        *txtKorkotili, *txtEnnakkosuorJaa;
    QLabel *lblKayttamatta;
    QPushButton *cmdOKjatka, *cmdPeruutaJatka, *cmdEnsulla, *cmdHylalla;
    QWidget *pnlEnsut;
    platform::forms::DataGrid *grdEnsut;
    QLabel *lblOhje, *lblKaytetaanEnsua;
    QGroupBox *fraHyla;
    QRadioButton *optHyla, *optLuottotappio;
    QLineEdit *txtLuottotappioTili;
    platform::dao::Recordset datEnsut;

    // Shows the row and resets the boxes: the open amount proposed, the run's date, the accounts
    // and the next voucher number of the settings, the split empty, no counter row.
    void Form_Activate();
    // The split of the payment box.
    void txtSuoritusMk_Change();
    // The unallocated label: empty when the split balances to the cent, else the amount on red.
    void LaskePuuttuva();
    void cmdOKjatka_Click();
    void cmdPeruutaJatka_Click();
    void cmdEnsulla_Click();
    void cmdHylalla_Click();
    void grdEnsut_DblClick();

    const RsSuoritus::Kirjattava &rivi() const { return m_rivi; }
    // The counter row chosen for the payment, if any.
    const std::optional<RsSuoritus::Vastarivi> &vastarivi() const { return m_vasta; }
    bool tallennettu() const { return m_tallennettu; }

private:
    void naytaRivi();
    // The payment and the five parts of its split: money boxes.
    QList<QLineEdit *> rahakentat() const;
    RsSuoritus::Jako jako() const;
    RsSuoritus::Raha maksu() const;
    void naytaEhdokkaat(const QString &sql, const QVariantList &arvot);

    RsSuoritus::Kirjattava m_rivi;
    std::optional<RsSuoritus::Vastarivi> m_vasta;
    RsSuoritus::Vastalaji m_laji = RsSuoritus::Vastalaji::Ennakko;
    QString m_tositeEhdotus;
    bool m_tallennettu = false;
    static QPointer<frmKirjaaSuoritus> s_instance;
};
