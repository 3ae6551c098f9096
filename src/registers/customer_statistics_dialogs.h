#pragma once
// The period dialogs of the customer register ("Osakortistoon ostaneet", "Nollataan ja kumuloidaan
// ostot"), whose dates come back from their settings files, and "Määritä tilastointitapa", which
// chooses whether the sales counters count amounts without or with VAT (tilatapa.oma).
#include "registers/register_settings_dialogs.h"

#include <QDate>
#include <QDialog>

class QLineEdit;
class QRadioButton;

// The two dates and OK / Peruuta; OK checks the dates and runs the dialog's work.
class Jaksodialogi : public QDialog {
    Q_OBJECT
public:
    QLineEdit *txtAlku, *txtLoppu;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdOK_Click();
    void cmdPeruuta_Click();

protected:
    Jaksodialogi(const QString &nimi, const QString &otsikko, const QString &ohje, const QString &alkuOtsikko,
                 const QString &loppuOtsikko, const QString &okTeksti, const QString &asetukset, QWidget *parent);
    // The run after the dates were accepted; false: the dialog stays open.
    virtual bool suorita(const QDate &alku, const QDate &loppu) = 0;
    QString asetustiedosto() const;

private:
    QString m_asetukset;
};

class frmAkOstaneet : public Jaksodialogi {
    Q_OBJECT
public:
    explicit frmAkOstaneet(QWidget *parent = nullptr);
    static void nayta();

protected:
    bool suorita(const QDate &alku, const QDate &loppu) override;
};

class frmAkTilastoi : public Jaksodialogi {
    Q_OBJECT
public:
    explicit frmAkTilastoi(QWidget *parent = nullptr);
    static void nayta();

protected:
    bool suorita(const QDate &alku, const QDate &loppu) override;
};

// "Määritä tilastointitapa": tilatapa.oma.
class frmTilastointitapa : public Rekisteriasetusdialogi {
    Q_OBJECT
public:
    explicit frmTilastointitapa(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void nayta();

    QRadioButton *optNetto, *optBrutto;
};
