#pragma once
// "Virhelokin tarkastelu": the error log read in the program. A list of one-line summaries of the
// newest 251 entries, newest on top; the full text of the entry chosen in the list or with the scroll
// bar; a summary of the 21 newest for the support desk; printing, copying and clearing the log.
//
// Each command reads the log once. A log removed or changed (other than by entries added at its end)
// after the viewer read it is reported, and the viewer keeps what it showed.
#include "foundation/error_log_entries.h"

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace Ui {
class frmVirheLokinTarkastelu;
}

class frmVirheLokinTarkastelu : public QDialog {
    Q_OBJECT
public:
    explicit frmVirheLokinTarkastelu(QWidget *parent = nullptr);
    ~frmVirheLokinTarkastelu() override;

    // Opens the viewer modally (the company list's "&Virhelokin tarkastelu"); a log without entries
    // is told and no viewer shows.
    static void nayta(QWidget *parent);

    // The opening: without a log file the viewer says so and stays open empty; else aloita. False
    // when the viewer closed itself.
    bool Form_Load();
    // Counts the entries, shows the newest and fills the list.
    void aloita();
    // Entry m into Text1 and the label ("Virhe m / N"); a number without an entry shows no text.
    void NaytaVirhe(int m);

    QString lokinPolku() const { return m_polku; }
    int merkintoja() const { return m_merkintoja; }
    int ensimmainenListalla() const { return m_alku; }

    QListWidget *lst;
    QPlainTextEdit *Text1;
    QLabel *lbl;
    QScrollBar *hs;
    QPushButton *Command2, *Command1, *cmdTulosta, *Command4, *cmdSulje;

private:
    // The log read for a command: the one the viewer showed, or more entries added after it.
    VareZevYht2::Virheloki luettu() const;
    void naytaMerkinta(const VareZevYht2::Virheloki &loki, int m);
    void Command2_Click();
    void cmdTulosta_Click();
    void Command4_Click();

    std::unique_ptr<Ui::frmVirheLokinTarkastelu> ui;
    QString m_polku;
    QByteArray m_luettu;
    int m_merkintoja = 0;
    int m_alku = 0;
    bool m_suljettu = false;
};
