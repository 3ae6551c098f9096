#pragma once
// "Finvoice laskujen katselu": the invoices of a Finvoice batch file listed, and the chosen one
// shown as a page in the desktop's browser, given to a program the user names, or opened in the
// editor. Opened from the company list (mode "1", modeless, any file) and from the Finvoice
// writer's "&Nettiselaimeen" (mode "3", modal, the file just written). The controls' values are
// kept in "fvtark.oma" in the data root.
#include "einvoice_viewer/finvoice_batch.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace Ui {
class frmFinvoiceKatselu;
}

class frmFinvoiceKatselu : public QDialog {
public:
    explicit frmFinvoiceKatselu(QWidget *parent = nullptr);
    ~frmFinvoiceKatselu() override;

    // The company list's opening: the window loaded and shown modeless, or the one already open
    // raised as it stands.
    static frmFinvoiceKatselu *avaaYritysluettelosta(QWidget *omistaja);
    // The writer's opening: the file listed in a modal window; returns when it is closed.
    static void avaaKirjoittajasta(QWidget *omistaja, const QString &tiedosto);

    // The entry step: mode "3" works in the writer's folder and lists `tiedosto` (when given);
    // any other mode works in the private work folder and lists nothing by itself.
    void tulo(const QString &tapa, const QString &tiedosto = {});

    QString tyokansio() const { return m_tyokansio; }
    QString poimittuTiedosto() const;  // "~tmp-velmor.xml" in the work folder
    QString sivuTiedosto() const;      // "~tmp-velmor.html" beside it
    const QList<FinvoiceKatselu::Laskumerkinta> &merkinnat() const { return m_merkinnat; }

    void AsetaPainikkeetVisible(bool arvo);
    void HaeFinvoicetListalle();
    // Shows the selected invoice; `tapa` as the buttons pass it (0, 2, 3 or 5).
    void NaytaFV(int tapa);
    // The list printed through the report engine.
    void tulostaLista();

    QLabel *Label1;
    QLineEdit *txtFinvoicet, *txtKomento;
    QListWidget *lstLaskut;
    QPushButton *cmdValitse, *cmdHae, *cmdNayta, *cmdSelaimeenTzHeaderein, *cmdMuistioon, *cmdLahdeMuistioon,
        *cmdPaperille, *cmdAvaaResurssienhallinta, *cmdTallennaDTDjaXSL, *cmdFinanssiala, *cmdPoistu;
    QRadioButton *optOletusSelain, *optEdge, *optIE, *optKomento;

public:
    // The unload step: the controls kept in "fvtark.oma" however the window closes.
    void done(int tulos) override;

private:
    void tyhjennaLista();
    void cmdValitse_Click();
    void poistaVanhat();
    bool kysyKomento();
    bool kaynnista(const QString &poimittu);

    std::unique_ptr<Ui::frmFinvoiceKatselu> ui;
    QList<FinvoiceKatselu::Laskumerkinta> m_merkinnat;
    QString m_tyokansio;
    bool m_tallennettu = false;
};

namespace FinvoiceKatselu {

// The settings file of the window: "fvtark.oma" in the data root.
QString katselunAsetustiedosto();
// The list print's five columns of one entry: the fields at ">", trimmed; the date of the fourth
// read as CCYYMMDD (months and days out of range carried over), the amount of the fifth. An entry
// of fewer fields leaves the columns past its last empty: no date, and no amount (`onSumma`).
struct Listarivi {
    QString asiakas, laskutyyppi, laskunnumero;
    QDate pvm;
    double summa = 0;
    bool onSumma = false;
};
Listarivi finv_Listarivi(const QString &merkinta);

}  // namespace FinvoiceKatselu
