#pragma once
// The small settings dialogs of invoice entry's "&Määritä" menu. Each keeps its controls in a form
// values file of the company folder through its settings object (asetukset()), which the readers
// elsewhere share: a reader asks the object, which reads the file as the dialog would load it.
// "&OK" writes the file whole and closes; "&Peruuta" closes without writing.
#include "invoice_print/settings_dialog.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// "Vapaan tekstin ALV-koodin ja yksikön käyttäytyminen", "alvkaytt.oma".
class frmALVkayttaytyminen : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmALVkayttaytyminen(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    // A free-text row takes VAT 0 and no unit: optTekstirivi reads anything but "False".
    static bool tekstiriviNollaAlv();
    QRadioButton *optUusiTuote, *optTekstirivi;
};

// "Laskun- ja reskontratunnisteen laskenta", "lstunnht.oma". "&OK" also reloads the two globals.
class frmLsTunn : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmLsTunn(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    // gTunnisteHaeAina from optHaeAina, gKerailyTarkistaTunniste from chkKerAinaTarkLsTun (trimmed).
    static void lataaGlobaalit();
    QGroupBox *Frame1;
    QRadioButton *optVanhanPerusteella, *optHaeAina;
    QCheckBox *chkKerAinaTarkLsTun;

protected:
    void cmdOK_Click() override;
};

// "Toimitusosoitteen haun määritys", "toimos.oma".
class frmToimitusosoite : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmToimitusosoite(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    // A billing customer brings its delivery customer: chkHaeToimOs other than "0" (also missing).
    static bool haeToimitusosoite();
    // A delivery customer brings its billing customer: chkHaeLaskOs other than "0" (also missing).
    static bool haeLaskutusosoite();
    static bool pidaToimitusosoitteena();
    QCheckBox *chkHaeLaskOs, *chkHaeToimOs, *chkPidaToimitusosoitteena;
};

// "Määritä tabulointijärjestys", "maartab.oma"; "&OK" applies the order to the entry window at once.
class frmMaaritaTabulointijarjestys : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmMaaritaTabulointijarjestys(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    QCheckBox *chkToimOs;

protected:
    void cmdOK_Click() override;
};

// "Määritä huomautus vanhasta laskunpäivästä", "aikaraja.oma".
class frmMaaritaLaskunVanhuus : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmMaaritaLaskunVanhuus(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    QCheckBox *chkHuomautetaan;
    QLineEdit *txtAikaraja;
};

// "Yhteishinnan syötön määritys", "maarbrsy.oma".
class frmMaaritaBruttohinnanSyotto : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmMaaritaBruttohinnanSyotto(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    // A typed gross total changes the unit price (optAhinta), else the row discount.
    static bool muutetaanAhintaa();
    QRadioButton *optAhinta, *optAlennus;
};

namespace LsLaskunSyotto {

// The old-date check of printing: with chkHuomautetaan of "aikaraja.oma" ticked and the document
// date (as it stands in the header cell) earlier than today minus N days (N the whole part of
// txtAikaraja), asks "VANHA PÄIVÄMÄÄRÄ" with No preselected. False when the user answers No.
bool VanhaPaivaysHyvaksytaan(const QString &paivays);

}  // namespace LsLaskunSyotto
