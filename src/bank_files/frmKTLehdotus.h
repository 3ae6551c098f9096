#pragma once
// "KTL:n kirjausehdotus": the booking proposal of the payment run in the work table KTL, reviewed
// before the booking. The grid reads its rows as it shows them; four parts of a payment's split
// (columns "Suoritusta" to "Perintäkulu") can be edited and the two computed ones follow, each
// accepted edit saved in KTL at once. An amount that does not read (two decimals at most) is
// refused with its message; a split that does not fit goes back without one. "Kirjaa &reskontraan" clears gPeruutettu, "&Keskeytä" (and
// Escape and the close box) sets it. "Etsi Seuraava >>" and "<< Etsi edellinen " go to the payments
// that leave something open, make an advance payment or take interest.
#include "foundation/data_control.h"
#include "platform/forms/modal.h"

#include <QVariant>
#include <memory>

class QFrame;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

namespace Ui {
class frmKTLehdotus;
}

class frmKTLehdotus : public platform::forms::HiddenDialog {
public:
    explicit frmKTLehdotus(QWidget *parent = nullptr);
    ~frmKTLehdotus() override;

    Datakontrolli datKTLehdotus;
    QFrame *SSPanel1;
    platform::forms::DataGrid *grdKTLehdotus;
    QPushButton *cmdKirjaa, *cmdKeskeyta, *cmdSeuraava, *cmdEtsiEdellinen;

    void cmdKirjaa_Click();
    void cmdKeskeyta_Click();
    void cmdSeuraava_Click();
    void cmdEtsiEdellinen_Click();
    void Form_Resize();

    // The grid column of a field of KTL (the grid keeps the table's fields; the review shows sixteen).
    int sarake(const char *kentta) const;

    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool grdKTLehdotus_BeforeColUpdate(int sarake, QVariant &arvo);
    void grdKTLehdotus_AfterColUpdate(int sarake);
    void etsi(bool eteenpain);
    void asetaSarakkeet();
    void irrota();

    std::unique_ptr<Ui::frmKTLehdotus> ui;
    QVariantList m_ennenMuokkausta;  // the four parts of the row before the edit being stored
    int m_muokattuRivi = -1;
    bool m_lukuHylatty = false;  // the last edit refused was an amount that did not read
};
