#pragma once
// The settings of one dialog, shared by the dialog and by the code that reads them: a form values
// file (foundation/form_values.h) with the dialog's defaults for the controls the file does not
// name. The dialog loads its controls from here and writes the file through here; the printing
// code reads single values without loading the dialog.
//
//   Lomakeasetukset &a = frmSiirtosummat::asetukset();
//   if (a.valittu("chkSiirtosummiaEiTulosteta")) ...
//
// Values are read from the file when it has changed since the last read (its time and size), so a
// file written by another workstation is seen at the next read.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>

class QWidget;

class Lomakeasetukset {
public:
    using Polku = std::function<QString()>;

    // `lukupolku` names the file to read, `kirjoituspolku` the file to write (the same file when
    // empty); both are asked at every use, so that they follow the current company.
    Lomakeasetukset(Polku lukupolku, QHash<QString, QString> oletukset, Polku kirjoituspolku = {});

    // The value saved for the control (its settings name: "txtYo(3)"), else its default, else "".
    QString arvo(const QString &nimi);
    // True when the value is "1", "True" or "Tosi" (a ticked box, a chosen option).
    bool valittu(const QString &nimi);
    const QHash<QString, QString> &oletukset() const { return m_oletukset; }

    // Puts the defaults into the form's value controls, then the saved values (the form values
    // loader: a missing file is silent).
    void lataa(QWidget *lomake);
    // Writes every value control of the form with the form values saver.
    bool tallenna(QWidget *lomake);  // false: refused (the message is shown), nothing written

    QString lukupolku() const { return m_lukupolku(); }
    QString kirjoituspolku() const { return m_kirjoituspolku ? m_kirjoituspolku() : m_lukupolku(); }

private:
    void lueTarvittaessa();

    Polku m_lukupolku;
    Polku m_kirjoituspolku;
    QHash<QString, QString> m_oletukset;
    // What was read, and from which file in which state.
    QHash<QString, QString> m_arvot;
    QString m_luettuPolku;
    QDateTime m_luettuAika;
    qint64 m_luettuKoko = -2;
    // The print run's files read once (platform/text/read_once.h) when the values were read in one.
    quint64 m_lukukerta = 0;
};

// Sets the form's value controls by their settings names as the form values loader would.
void asetaLomakkeenArvot(QWidget *lomake, const QHash<QString, QString> &arvot);

// A file of the current company's folder, its path made again at each use so that the settings
// follow a change of company.
Lomakeasetukset::Polku yrityksenTiedosto(const char *nimi);
