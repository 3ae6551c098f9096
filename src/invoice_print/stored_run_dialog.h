#pragma once
// The base of the dialogs that choose the stored invoices of a run (frmEraAjo, frmMeilaaLaskut):
// the number range, the customer condition, the hidden chkErillisina and the OK and "&Peruuta"
// buttons, kept in the dialog's form values file. Every run shows a freshly loaded dialog (kysy),
// which proposes the invoice numbers of the latest invoice date; the run then reads the loaded
// dialog's controls. OK saves and clears gPeruutettu, "&Peruuta" sets it; both hide the dialog,
// which stays loaded until the next run.
//
//   frmEraAjo &frmEraAjo::kysy(Ajo ajo, QWidget *parent)
//   {
//       return Laskuajodialogi::kysy<frmEraAjo>(parent, [&](frmEraAjo &d) { d.fraLisarajaus->hide(); });
//   }
#include "company/dialog_settings.h"
#include "platform/forms/modal.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class Laskuajodialogi : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    // The customer condition's controls as a fresh dialog has them: the customer register's field
    // names, the operators (the first chosen) and the condition "*".
    static void alustaAsiakasehto(QListWidget *kentta, QListWidget *operaattori, QLineEdit *ehto);
    // The lowest and highest invoice number of the latest invoice date, by value; the receipts of
    // that date when it has no invoices. Empty texts for an empty table.
    static std::pair<QString, QString> viimeisimmanPaivanNumerot(const QString &tietokanta);

    void alusta();

    QLineEdit *txtEkaLsno;
    QLineEdit *txtVikaLsno;
    QRadioButton *optKaikille = nullptr, *optEhdolla = nullptr;
    QListWidget *lstKentta = nullptr, *lstOperaattori = nullptr;
    QLineEdit *txtEhto = nullptr;
    QCheckBox *chkErillisina;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

public slots:
    void reject() override;

protected:
    Laskuajodialogi(const QString &nimi, const QString &otsikko, Lomakeasetukset &asetukset, QWidget *parent);

    // The frame of the customer condition: its two options, the field and operator lists and the
    // condition box.
    QGroupBox *asiakasehto(const QString &otsikko, const QString &kaikille, const QString &ehdolla);
    // The OK and "&Peruuta" buttons, right-aligned; the dialog places the row last.
    QHBoxLayout *napit() const { return m_napit; }
    // Form_Load: the defaults, the condition's lists, `ennenAsetuksia` (lists of the dialog's own),
    // the settings file and the proposed range.
    void lataa(const std::function<void()> &ennenAsetuksia = {});
    // OK's end: saves the settings, runs `tallennettu` and hides the dialog with gPeruutettu
    // cleared; a value the file cannot hold keeps the dialog open.
    void hyvaksy(const std::function<void()> &tallennettu = {});

    // Unloads D's dialog of the previous run, loads it anew, lets `valmistele` set it for the run
    // and shows it modally with chkErillisina hidden.
    template <class D>
    static D &kysy(QWidget *parent, const std::function<void(D &)> &valmistele = {})
    {
        paikka<D>().reset();
        paikka<D>() = std::make_unique<D>(parent);
        D &lomake = *paikka<D>();
        if (valmistele)
            valmistele(lomake);
        nayta(lomake);
        return lomake;
    }
    template <class D>
    static D *ladattu()
    {
        return paikka<D>().get();
    }
    template <class D>
    static void unload()
    {
        paikka<D>().reset();
    }

private:
    template <class D>
    static std::unique_ptr<D> &paikka()
    {
        static std::unique_ptr<D> lomake;
        return lomake;
    }
    static void nayta(Laskuajodialogi &lomake);

    Lomakeasetukset &m_asetukset;
    QHBoxLayout *m_napit;
};
