#pragma once
// Stand-ins for windows whose own code is not in the program yet: a child window of the main window
// or a small modal dialog with the window's name and caption that says it is not in use. The
// callers find them by object name, as they will find the real windows.
#include "platform/forms/modal.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

// The text every stand-in shows.
QString sijaisikkunanTeksti();

class Sijaisikkuna : public QWidget {
    Q_OBJECT
public:
    Sijaisikkuna(const QString &nimi, const QString &otsikko, QWidget *parent = nullptr);

    // The window's own menu bar, made on first use, for the commands a stand-in already offers.
    QMenuBar *valikkorivi();

    QLabel *lblEiKaytossa;

private:
    QMenuBar *m_valikkorivi = nullptr;
};

// OK and "&Peruuta" hide it (HiddenDialog); text boxes the caller fills can be added by name.
class Sijaisdialogi : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    Sijaisdialogi(const QString &nimi, const QString &otsikko, QWidget *parent = nullptr);

    QLineEdit *lisaaTekstikentta(const QString &nimi, const QString &seloste);
    QLineEdit *tekstikentta(const QString &nimi) const;  // nullptr when there is none

    QLabel *lblEiKaytossa;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private:
    class QFormLayout *m_kentat;
};
