#pragma once
// The register's card view: the current row of the dynaset KoAstuote::gKortistonTietueet (the row
// view's rows) as one labelled box per column, made when the window loads and laid out in as many
// columns as the height needs. A new card ("&Lisää") is stored by "Päi&vitä" in one write
// transaction that also takes its customer number; a card can be pasted from the clipboard.
#include "platform/forms/ControlArray.h"

#include <QList>
#include <QMainWindow>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace platform::dao {
class Recordset;
}

namespace Ui {
class frmSelaustila;
}

class frmSelaustila : public QMainWindow {
    Q_OBJECT
public:
    explicit frmSelaustila(QWidget *parent = nullptr);
    ~frmSelaustila() override;

    static frmSelaustila *ladattu();

    QLabel *datKortisto;
    QToolButton *cmdEnsimmainen, *cmdEdellinen, *cmdSeuraava, *cmdViimeinen;
    QPushButton *cmdLisaa, *cmdPaivita, *cmdPeruuta, *cmdPoista, *cmdSoita, *cmdLiita, *cmdLisaaLiittaenLeikep;
    platform::forms::ControlArray<QLabel> Label1;
    platform::forms::ControlArray<QLineEdit> Text1;
    platform::forms::ControlArray<QPlainTextEdit> Text2;  // of column 0 and of each MEMO column

    void cmdLisaa_Click();
    void cmdPaivita_Click();
    void cmdPeruuta_Click();
    void cmdPoista_Click();
    void cmdSoita_Click();
    void cmdLiita_Click();
    void cmdLisaaLiittaenLeikep_Click();
    // The boxes show the dynaset's current row (a new card being typed stays as it is).
    void naytaNykyinen();
    // The lay-out of the boxes for the card area's height and width (Form_Resize); `korkeus` twips
    // from the top of the first box down. The columns never pass the card area's right edge.
    void asettele();
    void asettele(int korkeus);
    // As above for a card area `leveys` pixels wide, scroll bar included.
    void asettele(int korkeus, int leveys);
    // The box of column i as it is shown: Text2(i) for a MEMO column, else Text1(i).
    QString laatikonTeksti(int i) const;
    void asetaLaatikonTeksti(int i, const QString &teksti);
    bool lisataan() const { return m_lisataan; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void teeLaatikot();
    void siirry(void (*liike)(platform::dao::Recordset &));
    void selaus();     // browsing: the buttons of browsing a stored card
    void muokkaus();   // a key typed into a stored card
    void paivitaOtsikko();
    bool onMuistio(int i) const;
    void tallenna();

    std::unique_ptr<Ui::frmSelaustila> ui;
    QWidget *m_kortti = nullptr;
    int m_sarakkeet = 0;
    QList<bool> m_piilossa;  // columns whose caption is empty are not shown
    bool m_lisataan = false;
    bool m_muokataan = false;
    QString m_ehdotettuNumero;  // the free number shown on a new customer card
};
