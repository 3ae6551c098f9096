#pragma once
// The row editor of the ledger: "Muuta reskontratapahtuman tietoja" with one box per column a user
// edits, in three uses: a row corrected ("Korjaa reskontratapahtumaa"), a row added ("Lisää
// reskontratapahtuma") and an invoice added by hand (frmLisaaLasku, "Lisää lasku käsin", with the
// boxes of an invoice only; its open amount follows "Laskutettu").
//
// "&OK" checks the date boxes (each empty or a date) and the number boxes (each empty, which is 0,
// or an amount with at most two decimals; a number box is checked as it is left too), then stores
// the row in one transaction; a message naming the box keeps the dialog open with nothing saved.
// Everything else is taken as typed.
#include "ledger/ledger_edits.h"
#include "platform/forms/modal.h"

#include <QMap>

class QLineEdit;
class QPushButton;

class frmMuutaTietoja : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    enum class Kaytto { Korjaa, Lisaa, LisaaLasku };
    explicit frmMuutaTietoja(Kaytto kaytto, QWidget *parent = nullptr);

    // The box of a column (nullptr when the dialog has none).
    QLineEdit *laatikko(const QString &sarake) const { return m_laatikot.value(sarake); }
    QPushButton *cmdOK, *cmdPeruuta;

    // The row of the id in the boxes; false when there is none.
    bool lataa(const QString &reskontratunniste);
    // The id of the row saved last ("" before).
    QString tallennettu() const { return m_tunniste; }

    // The first date box that is neither empty nor a date: its message; empty when all are fine.
    QString TarkistaSyotteet() const;
    void cmdOK_Click();

private:
    // The column's number box read with at most two decimals; otherwise its message naming the box, false.
    bool lukuKelpaa(const QString &sarake) const;

    Kaytto m_kaytto;
    QStringList m_sarakkeet;  // the boxes' columns in the order they stand
    QMap<QString, QLineEdit *> m_laatikot;
    QString m_tunniste;
    RsMuokkaa::Rivi m_luettu;
};
