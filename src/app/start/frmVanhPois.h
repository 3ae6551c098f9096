#pragma once
// "Vanhojen laskujen poistaminen": clears old material in bulk from the open invoicing database
// (gLaskutustietokanta): paid invoices and receipts of a number, date, due-date or id range
// ("&Hävitä laskut!"), and small advance payments of the ledger ("Poistetaan pienet ENSUt").
//
// Both commands first copy the database, consistent, to "<name>.001", "<name>.002" … beside it
// (the copy stays), then delete in one transaction; the bulk deletion compacts the file in place
// after the commit. Counters, number files and the stock-change log are not touched. The window
// keeps no settings file. After either command it hides; databaseListChanged() then tells the
// database list to read its rows again.
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmVanhPois : public QDialog {
    Q_OBJECT
public:
    explicit frmVanhPois(QWidget *parent = nullptr);

    QListWidget *lstKentta;
    QLineEdit *txtAlku, *txtLoppu, *txtENSUmax;
    QCheckBox *chkKaikkiPois;
    QPushButton *cmdPoista, *cmdPoistaENSUt, *muokkaaLsNoOma, *cmdPeruuta;
    QLabel *lblQas;

    void cmdPoista_Click();
    void cmdPoistaENSUt_Click();
    void muokkaaLsNoOma_Click();
    void cmdPeruuta_Click();

    // A command changed the database: the database list is to be shown anew.
    bool databaseListChanged() const { return m_muuttui; }

    // The first free backup name of the database ("firma.qas" gives "firma.001", …, "firma.999");
    // empty when all 999 exist.
    static QString varmuuskopionNimi(const QString &tietokanta);

    // Tests: called after the backup copy ("varmuuskopio"), before each table's deletion (its name)
    // and before the commit ("vahvistus"); a throw there is a failure of that step.
    static inline std::function<void(const QString &vaihe)> koeKoukku;

private:
    // The backup copy; false (the user told) when there is no free name.
    bool teeVarmuuskopio(const QString &tietokanta);
    void valmis();

    bool m_muuttui = false;
};
