#pragma once
// The small settings dialogs of the registers and invoice entry. Each keeps its controls in a form
// values file of the company folder: loaded when the dialog loads, written by "&OK", left alone by
// "&Peruuta" and the close box. Other code reads a setting without the dialog through asetukset():
//
//   if (frmNumeroidenTarkistus::asetukset().valittu("chkAsiakasnumero")) ...
//
// and shows a dialog with its nayta() (the entry window's "&Määritä" menu).
#include "company/dialog_settings.h"
#include "foundation/error_reporter.h"
#include "platform/forms/modal.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The shared pattern: the controls loaded from the file at construction, OK writes and closes.
class Rekisteriasetusdialogi : public QDialog {
    Q_OBJECT
public:
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

protected:
    Rekisteriasetusdialogi(const QString &nimi, const QString &otsikko, Lomakeasetukset &asetukset, QWidget *parent);
    QCheckBox *lisaaValinta(const QString &nimi, const QString &teksti);
    QLabel *lisaaTeksti(const QString &nimi, const QString &teksti);
    // Loads the file over the controls (the defaults first); the constructor of the dialog calls it
    // once its controls are made.
    void lataa();
    // The dialog's own checks at OK; false: nothing is written and the dialog stays open.
    virtual bool hyvaksytaanko() { return true; }
    // Runs before the values are written; the dialog's own OK steps.
    virtual void ennenTallennusta() {}
    void cmdOK_Click();

    QVBoxLayout *m_sisalto;
    Lomakeasetukset &m_asetukset;
};

// Shows a settings dialog modally; a failure to make it is reported under its name, "Form_Load".
template <class D>
void naytaAsetusdialogi(const char *nimi, int kohta = 5115)
{
    VareZevYht2::trap({kohta, QString::fromLatin1(nimi), QStringLiteral("Form_Load")}, {}, [&] {
        D dialogi;
        platform::forms::showModal(dialogi);
    });
}

// "Määritä asiakastietojen tallentuminen": astall.oma.
class frmMaaritaAsiakkaanTallentuminen : public Rekisteriasetusdialogi {
    Q_OBJECT
public:
    explicit frmMaaritaAsiakkaanTallentuminen(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void nayta();

    QCheckBox *chkEhdotetaan;
    QCheckBox *chkAlaVarmistaGriditietojaLaskOsToimOs;
    QCheckBox *chkAlaVarmistaGriditietojaMuissakaan;
    QCheckBox *chk82kerran;
    QLabel *lblRatkaistu;
    QPushButton *cmdLaheta2xnumlock;

protected:
    void ennenTallennusta() override;

private:
    void cmdLaheta2xnumlock_Click();
};

// "Numeroiden tarkistus": numtark.oma.
class frmNumeroidenTarkistus : public Rekisteriasetusdialogi {
    Q_OBJECT
public:
    explicit frmNumeroidenTarkistus(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void nayta();

    QCheckBox *chkAsiakasnumero;
    QCheckBox *chkTuotenumero;
};

// "Uusien tuotteiden tallentuminen": talltuot.oma.
class frmTallTuot : public Rekisteriasetusdialogi {
    Q_OBJECT
public:
    explicit frmTallTuot(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void nayta();

    QCheckBox *chkTallenna;
};

// "Määritä vapaan numeron haku tallennettaessa (esim. verkkokäytössä)": vapaanum.oma.
class frmMaaritaNumerointiVerkkokaytossa : public Rekisteriasetusdialogi {
    Q_OBJECT
public:
    explicit frmMaaritaNumerointiVerkkokaytossa(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void nayta();

    QCheckBox *chkEtsiLaskunnumero;
    QCheckBox *chkEtsiTilausnumero;
    QCheckBox *chkEtsiLahetenumero;
};

// "Vinkki": the tip of the statistics dialogs on product-group patterns; "Sulje" closes it.
class frmVinkkiTuoteryhma : public QDialog {
    Q_OBJECT
public:
    explicit frmVinkkiTuoteryhma(QWidget *parent = nullptr);
    static void nayta();

    QLabel *lblVinkki;
    QPushButton *cmdSulje;
};
