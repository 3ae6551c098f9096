#pragma once
// The shared look of the register dialogs that choose one table of a database: a caption, the
// list of tables and "&OK" / "&Peruuta". The dialogs connect the buttons to their own routines.
#include "platform/forms/modal.h"

class QLabel;
class QListWidget;
class QPushButton;

class Taulunvalintadialogi : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    QLabel *Label1;
    QListWidget *lstTaulut;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

protected:
    Taulunvalintadialogi(const QString &nimi, const QString &otsikko, const QString &ohje, QWidget *parent);
};
