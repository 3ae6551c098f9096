#pragma once
// What the two selection windows of collective invoicing share: a grid of the rows the run gives,
// whose marks (the grid's selected bookmarks, in the order they were marked) are the user's choice,
// "&Mustaa kaikki", "&Valkaise kaikki" and "&Jatka". "&Jatka" hides the window so that the run
// can read the marks; the cancelling buttons, Escape and the window's frame set gPeruttu.
#include "foundation/data_control.h"

#include <QDialog>
#include <QList>
#include <QVariantList>

class QPushButton;

namespace platform::forms {
class DataGrid;
}

namespace Kerailylaskutus {

class Valintaikkuna : public QDialog {
    Q_OBJECT
public:
    explicit Valintaikkuna(QWidget *parent = nullptr);

    platform::forms::DataGrid *grdLaskut = nullptr;
    QPushButton *cmdMustaaKaikki = nullptr, *cmdValkaiseKaikki = nullptr, *cmdAvaa = nullptr;
    Datakontrolli datLaskut;

    // The fields of the marked rows, in the order of the marks.
    QList<QVariantList> merkitytRivit() const;
    void mustaaKaikki();
    void valkaiseKaikki();

protected:
    // Wires the shared buttons after the window's form is set up; the error reports name the window
    // and these line numbers.
    struct Rivinumerot {
        int mustaa, valkaise, jatka;
    };
    void kytke(const QString &moduuli, Rivinumerot rivit);
    // The grid shows every field of the statement's rows.
    void nayta(const QString &sql, const QVariantList &arvot);
    // "&Jatka": gPeruttu off, the window hidden.
    virtual void jatka();
    // What closing by Escape or the window's frame counts as (sets the globals; the window hides).
    virtual void peruutettu() = 0;
    // Hides the window without counting it as cancelled (its button has set the globals).
    void sulje();
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

    QString m_moduuli;
    bool m_suljetaan = false;  // a cancelling button is closing the window
};

}  // namespace Kerailylaskutus
