#pragma once
// "Eurolaskin": converts amounts between markkas and euros at the fixed factor, keeps the
// conversions made in a results list (newest first) and moves amounts to and from the clipboard.
// One window serves the whole run; "&Sulje eurolaskin" hides it.
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace Ui {
class frmEuroLaskin;
}

class frmEuroLaskin : public QMainWindow {
    Q_OBJECT
public:
    // What the calculator asks of the frame: "&Lopeta" ends the program through the common leave
    // routine, "&Etätuki" starts remote support, "&Tietoja" shows the about window's lines.
    struct Palvelut {
        std::function<void()> lopeta;
        std::function<void()> etatuki;
        std::function<QStringList()> tietojaRivit;
    };
    static void asetaPalvelut(const Palvelut &palvelut);

    explicit frmEuroLaskin(QWidget *parent = nullptr);
    ~frmEuroLaskin() override;

    // The window of this run, made on first use.
    static frmEuroLaskin &instance();
    static frmEuroLaskin *ladattu();

    // 1 markkas to euros, 2 euros to markkas.
    void laske(int suunta);
    // The results list as kept: lines "<mk> mk = <euro> Euro", each ended by CR LF, newest first.
    QString tulokset() const { return m_tulokset; }

    QLineEdit *txtMk, *txtEuro;
    QPushButton *cmdMk, *cmdEuro;
    QPlainTextEdit *txtTulos;
    QCheckBox *chkValittomasti, *chkLeikepoydalle;  // on the window, doing nothing
    QLabel *lblMk, *lblEuro;
    QMenu *mnuTiedosto, *mnuMuokkaa, *mnuAsetukset, *mnuOhje;
    QAction *mnuTiedostoSulje, *mnuTiedostoLopeta, *mnuTiedostoLopetaOhjelma;
    QAction *mnuKopioiMarkat, *mnuKopioiEurot, *mnuLiitaMarkat, *mnuLiitaEurot, *mnuTyhjennaLuukut,
        *mnuTyhjennaMuistio;
    QAction *mnuMuotoileTulos, *mnuValittomasti, *mnuLeikepoydalle, *mnuPiilotaTulokset, *mnuNaytaTulokset;
    QAction *mnuEtatuki, *mnuTietoja;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void kytke();
    void liita(QLineEdit *ruutu, int suunta);
    void piilotaTulokset();
    void naytaTulokset();
    void naytaTiedot();
    void asetaTulokset(const QString &tulokset);

    std::unique_ptr<Ui::frmEuroLaskin> ui;
    QString m_tulokset;
    bool m_muotoile = false;
    bool m_valittomasti = false;
    bool m_leikepoydalle = false;
    int m_muistettuKorkeus = 0;  // twips
};
