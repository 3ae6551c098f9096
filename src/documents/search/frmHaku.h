#pragma once
// "Haku": the one-field search of the list windows. The caller sets KoRajaus::gAktiivinenRs (the
// list's rows) and LsLaskunSyotto::gHakukohde and shows the dialog with nayta(). The user picks a
// field, an operator and a value; the find buttons move the list's current row to the first, next
// or previous match, "&Näytä tulosjoukko" hides the dialog and hands the condition to the caller's
// result set (the list's own query, or the result window of a register or ledger search).
// The dialog stays loaded after "&Näytä tulosjoukko" and is set up again when it is shown for
// another target; "&Peruuta" unloads it. Its choices are kept per target in
// "hakurajaus-<target>.oma" of the company folder.
#include "documents/search/search_conditions.h"
#include "platform/forms/ControlArray.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

class frmHaku : public QDialog {
    Q_OBJECT
public:
    explicit frmHaku(QWidget *parent = nullptr);
    ~frmHaku() override;

    static frmHaku *loadedInstance();
    // What "&Näytä tulosjoukko" does with the condition: the caller shows the rows that meet it.
    using Tulosjoukko = std::function<void(const KoRajaus::Ehto &)>;
    // Loads the dialog (set up for the current target) and shows it modally. `siirretty` runs after a
    // find has moved gAktiivinenRs, so that the caller's list shows the row; `tulosjoukko` takes the
    // condition of "&Näytä tulosjoukko" (without it the button only hides the dialog).
    static void nayta(const std::function<void()> &siirretty = {}, const Tulosjoukko &tulosjoukko = {});

    // Sets the dialog up for gHakukohde and gAktiivinenRs: the fields, "LIKE", "*", then the
    // remembered choices of the target.
    void alusta();

    QComboBox *lstKentta, *lstOperaattori;
    QLineEdit *txtEhto;
    platform::forms::ControlArray<QPushButton> cmdEtsi{QStringLiteral("cmdEtsi")};
    QPushButton *cmdOK, *cmdPeruuta;

    // "Etsi &alusta" (0), "Etsi &seuraava" (1), "Etsi &edellinen" (2).
    void cmdEtsi_Click(int index);
    void cmdOK_Click();
    void cmdPeruuta_Click();

    QString Tag;

private:
    // The condition of the dialog's choices; nullopt (after a message) when the value does not suit
    // the field. `etsinta`: the LIKE value is searched anywhere in the field.
    std::optional<KoRajaus::Ehto> ehto(bool etsinta);
    QString asetustiedosto() const;

    std::function<void()> m_siirretty;
    Tulosjoukko m_tulosjoukko;
    QString m_kansio;  // the company folder it was set up in
    bool m_suljettu = false;
    static QPointer<frmHaku> s_instance;
};
