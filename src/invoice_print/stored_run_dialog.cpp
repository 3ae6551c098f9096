/*
 * Builds, fills and closes the modal dialogs that pick a range of stored invoices. The constructor
 * makes the number boxes and buttons, asiakasehto adds the customer condition, and lataa then
 * fills the controls in layers, a later layer overwriting an earlier one. nayta shows the dialog
 * with gPeruutettu already true, and hyvaksy turns it false once the settings are saved. The
 * caller therefore reads two things after the modal call: the global flag and the controls of the
 * hidden dialog.
 */
#include "invoice_print/stored_run_dialog.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/controls.h"
#include "platform/forms/screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

using platform::forms::named;

Laskuajodialogi::Laskuajodialogi(const QString &nimi, const QString &otsikko, Lomakeasetukset &asetukset,
                                 QWidget *parent)
    : HiddenDialog(parent), m_asetukset(asetukset)
{
    // The object name also serves as the form's name in the error trap of lataa.
    setObjectName(nimi);
    setWindowTitle(otsikko);
    txtEkaLsno = named(new QLineEdit(this), "txtEkaLsno");
    txtVikaLsno = named(new QLineEdit(this), "txtVikaLsno");
    chkErillisina = named(new QCheckBox(QStringLiteral("Tulosta jokainen lasku omana tulostustyönään. (Tällöin laskun "
                                                       "sivunumero alkaa aina ykkösestä)"),
                                        this),
                          "chkErillisina");
    // This call gives cmdOK and cmdPeruuta their values, so it must come before the connect below.
    // cmdOK gets no connection here; a dialog has to lead it to hyvaksy itself.
    m_napit = platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Laskuajodialogi::reject);
}

// The five condition controls are null until this has run. lataa reaches them through alusta
// without a null test, so a dialog must build the frame before it loads.
QGroupBox *Laskuajodialogi::asiakasehto(const QString &otsikko, const QString &kaikille, const QString &ehdolla)
{
    auto *kehys = new QGroupBox(otsikko, this);
    auto *g = new QGridLayout(kehys);
    // Both options have the frame as parent, so Qt makes them exclude each other without touching
    // radio buttons elsewhere in the dialog.
    optKaikille = named(new QRadioButton(kaikille, kehys), "optKaikille");
    optEhdolla = named(new QRadioButton(ehdolla, kehys), "optEhdolla");
    lstKentta = named(new QListWidget(kehys), "lstKentta");
    lstOperaattori = named(new QListWidget(kehys), "lstOperaattori");
    txtEhto = named(new QLineEdit(kehys), "txtEhto");
    g->addWidget(optKaikille, 0, 0, 1, 3);
    g->addWidget(optEhdolla, 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Kenttä"), kehys), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Operaattori"), kehys), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Ehto"), kehys), 2, 2);
    g->addWidget(lstKentta, 3, 0);
    g->addWidget(lstOperaattori, 3, 1);
    g->addWidget(txtEhto, 3, 2, Qt::AlignTop);
    lstKentta->setMaximumHeight(110);
    lstOperaattori->setMaximumHeight(110);
    return kehys;
}

void Laskuajodialogi::alusta()
{
    alustaAsiakasehto(lstKentta, lstOperaattori, txtEhto);
}

// The field names are copied out and the register closed before the lists are touched. Both lists
// are cleared first, so a second call does not double their rows.
void Laskuajodialogi::alustaAsiakasehto(QListWidget *kentta, QListWidget *operaattori, QLineEdit *ehto)
{
    platform::forms::HourGlass kello;
    auto kortisto = platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")),
                                                  platform::dao::OpenMode::ReadOnly);
    const QStringList kentat = kortisto.TableDefs[QStringLiteral("Asiakkaat")].Fields.Names();
    kortisto.Close();
    kentta->clear();
    kentta->addItems(kentat);
    operaattori->clear();
    operaattori->addItems({"sisältää", "ei sisällä", "=", ">", ">=", "<", "<=", "<>"});
    operaattori->setCurrentRow(0);
    ehto->setText(QStringLiteral("*"));
}

// The order matters: a list can take a saved choice only when its rows exist, so alusta and the
// dialog's own lists come before the settings file.
void Laskuajodialogi::lataa(const std::function<void()> &ennenAsetuksia)
{
    VareZevYht2::trap({0, objectName(), QStringLiteral("Form_Load")}, {}, [&] {
        asetaLomakkeenArvot(this, m_asetukset.oletukset());
        alusta();
        if (ennenAsetuksia)
            ennenAsetuksia();
        VareZevYht2::se_LueLomakkeenArvot(m_asetukset.lukupolku(), this);
        // Done last so that the proposed range replaces the numbers read from the settings file.
        // With no usable invoice the earlier numbers stay.
        const auto [eka, vika] = viimeisimmanPaivanNumerot(QmvAloitus::gLaskutustietokanta);
        if (!eka.isEmpty()) {
            txtEkaLsno->setText(eka);
            txtVikaLsno->setText(vika);
        }
    });
}

// One pass collects the usable rows and finds the latest date, a second learns whether that date
// has ordinary invoices, and a third picks the extremes. With 999, 1001 and 1002K on the latest
// date the result is 999 and 1001; with 1002K and 1003K alone it is those two. Comparing by value
// matters, since as text "1001" would sort before "999".
std::pair<QString, QString> Laskuajodialogi::viimeisimmanPaivanNumerot(const QString &tietokanta)
{
    struct Lasku {
        QDate paiva;
        QString numero;
    };
    std::vector<Lasku> laskut;
    auto db = platform::dao::Database::open(tietokanta, platform::dao::OpenMode::ReadOnly);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Päivämäärä], [Laskunnumero] FROM Laskuotsikot"),
                               platform::dao::dbOpenSnapshot);
    QDate viimeisin;
    while (!rs.Eof()) {
        const QDate paiva = VareZevYht2::pvmArvosta(rs.Fields[QStringLiteral("Päivämäärä")]);
        const QString numero = QVariant(rs.Fields[QStringLiteral("Laskunnumero")]).toString();
        // A row without a valid date or with a blank number is left out before the date is
        // compared, so it cannot move the latest date.
        if (paiva.isValid() && !numero.trimmed().isEmpty()) {
            laskut.push_back({paiva, numero});
            if (!viimeisin.isValid() || paiva > viimeisin)
                viimeisin = paiva;
        }
        rs.MoveNext();
    }
    rs.Close();
    db.Close();

    // A receipt is known by a final K in its number, in either case and with surrounding blanks
    // ignored.
    const auto kuitti = [](const QString &n) { return n.trimmed().endsWith(u'K', Qt::CaseInsensitive); };
    bool onLaskuja = false;
    for (const Lasku &l : laskut)
        onLaskuja = onLaskuja || (l.paiva == viimeisin && !kuitti(l.numero));
    // These point into laskut, which must not grow or change from here on; the return copies the
    // texts.
    const QString *pienin = nullptr;
    const QString *suurin = nullptr;
    double pieninArvo = 0, suurinArvo = 0;
    for (const Lasku &l : laskut) {
        // The equality skips the unwanted kind: with onLaskuja true it drops the receipts, and
        // with it false every row of the date is a receipt, for which the comparison is false, so
        // all are kept.
        if (l.paiva != viimeisin || kuitti(l.numero) == onLaskuja)
            continue;
        const double arvo = VareZevYht2::fe_KokonaislukuArvo(l.numero);
        if (!pienin || arvo < pieninArvo) {
            pienin = &l.numero;
            pieninArvo = arvo;
        }
        if (!suurin || arvo > suurinArvo) {
            suurin = &l.numero;
            suurinArvo = arvo;
        }
    }
    // The first row accepted sets both pointers, so testing one of them is enough.
    if (!pienin)
        return {};
    return {*pienin, *suurin};
}

// The flag starts as cancelled, so a dialog that closes without passing through hyvaksy counts as
// cancelled. The check box is hidden here, after the caller's own preparation in kysy, which
// therefore cannot leave it showing.
void Laskuajodialogi::nayta(Laskuajodialogi &lomake)
{
    lomake.chkErillisina->setVisible(false);
    QmvAloitus::gPeruutettu = true;
    platform::forms::showModal(lomake);
}

void Laskuajodialogi::hyvaksy(const std::function<void()> &tallennettu)
{
    // A failed save returns before the flag is cleared and before the dialog hides, so the user
    // can correct the value and press OK again.
    if (!m_asetukset.tallenna(this))
        return;
    // The callback runs after the save but while gPeruutettu is not yet cleared, so it must not
    // read the flag as the outcome.
    if (tallennettu)
        tallennettu();
    QmvAloitus::gPeruutettu = false;
    ok();
}

void Laskuajodialogi::reject()
{
    // The flag is set before the base class ends the dialog, so it is right by the time the modal
    // call returns.
    QmvAloitus::gPeruutettu = true;
    HiddenDialog::reject();
}
