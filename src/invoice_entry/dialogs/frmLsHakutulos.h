#pragma once
// "Haun tulos": the customers (or products) an address search of the entry window found, one row
// each, the first 26 with a quick key. A double-click or Ctrl with the row's letter puts the row
// into the document by gHakukohde and closes the window.
#include "foundation/data_control.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPushButton;
class QFrame;

namespace platform::forms {
class DataGrid;
}

class frmLsHakutulos : public QWidget {
    Q_OBJECT
public:
    explicit frmLsHakutulos(QWidget *parent = nullptr);
    ~frmLsHakutulos() override;
    static frmLsHakutulos *loadedInstance();

    // Shows the window over table Hakutulos of the search database; the column layout from the
    // file of the company folder when one is given. `tuoteriviValittu` runs after a product row
    // picked for the row grid (gHakukohde "tuoterivi") is in the document and the window closed.
    static void nayta(const QString &tietokanta, const QString &sarakkeet,
                      std::function<void()> tuoteriviValittu = {});
    static void sulje();
    // The row picked (the data control's current record); nullptr without the window.
    static platform::dao::Recordset *nykyinen();

    QFrame *SSPanel1;
    platform::forms::DataGrid *grdHakutulos;
    QPushButton *cmdNaytaKaikkiSarat;
    Datakontrolli datHakutulos;

    // Picks the current row (a double-click) / the row of a letter (Ctrl + A … Z).
    void valitse();
    void valitsePikanappaimella(int kirjain);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_sarakkeet;
    std::function<void()> m_tuoteriviValittu;
    static QPointer<frmLsHakutulos> s_instance;
};
