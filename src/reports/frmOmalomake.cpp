/*
 * Runs the window where the user types a card layout, keeps it in a file and prints a register's
 * rows through it. The caller fills dat, lblTiedosto and lblAction; a change of lblExecute then
 * loads the lists, the kept row and the saved values in one pass. The field buttons write "@"
 * variables into the layout box, the lock box switches the controls that define the layout, and
 * the print buttons turn the controls into an Asetukset for Omalomake::tulosta. The file name
 * comes from lblTiedosto, so that label must be set before the layout is read or stored.
 */
#include "reports/frmOmalomake.h"
#include "ui_frmOmalomake.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

namespace {

const QString kModuuli = QStringLiteral("frmOmalomake");

// The label belongs to ikkuna and starts with its own name as its text, so lblAction does not read
// "a" until the caller writes that there.
platform::forms::CommandLabel *piilotettu(QWidget *ikkuna, const char *nimi)
{
    auto *l = new platform::forms::CommandLabel(QString::fromLatin1(nimi), ikkuna);
    l->setObjectName(QString::fromLatin1(nimi));
    l->hide();
    return l;
}

// A field name as a variable writes it: its blanks as "*".
QString muuttujaksi(const QString &kentta) { return QString(kentta).replace(u' ', u'*'); }

}  // namespace

// Only builds and connects: the rows and the file word are not known yet, so the lists and the
// saved layout wait for lblExecute_Change.
frmOmalomake::frmOmalomake(QWidget *parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::frmOmalomake>())
{
    // Must come first: the pointers below are copied out of ui, and cmdTulosta is looked up among
    // the controls it creates.
    ui->setupUi(this);
    // Closing deletes the window, so it has to be created with new and no pointer to it may be
    // used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    lblTiedosto = piilotettu(this, "lblTiedosto");
    lblAction = piilotettu(this, "lblAction");
    lblExecute = piilotettu(this, "lblExecute");
    txtLomsov = ui->txtLomsov;
    txtOtsikko = ui->txtOtsikko;
    txtFonttikoko = ui->txtFonttikoko;
    txtVasMarg = ui->txtVasMarg;
    optTasavalinen = ui->optTasavalinen;
    optSuhteutettu = ui->optSuhteutettu;
    opt2Desim = ui->opt2Desim;
    optAlaPyorista = ui->optAlaPyorista;
    optYksiPerArkki = ui->optYksiPerArkki;
    optMontaArkille = ui->optMontaArkille;
    OptTayteen = ui->OptTayteen;
    optYksiPerArkkiTauko = ui->optYksiPerArkkiTauko;
    optOletustulostin = ui->optOletustulostin;
    optTulostin = ui->optTulostin;
    cboTulostin = ui->cboTulostin;
    chkLukitse = ui->chkLukitse;
    lstKentat = ui->lstKentat;
    cmdTulosta = platform::forms::ControlArray<QPushButton>::find(this, QStringLiteral("cmdTulosta"));
    cmdLisaa = ui->cmdLisaa;
    cmdKaikki = ui->cmdKaikki;
    cmdTallenna = ui->cmdTallenna;
    cmdPoistu = ui->cmdPoistu;

    // The layout box and the field list take what the window grows by.
    ui->asettelu->setColumnStretch(0, 3);
    ui->asettelu->setColumnStretch(2, 1);
    ui->asettelu->setRowStretch(1, 1);
    naytaFontti();

    connect(lblExecute, &platform::forms::CommandLabel::changed, this, [this] { lblExecute_Change(); });
    connect(chkLukitse, &QCheckBox::clicked, this, [this] { chkLukitse_Click(); });
    // toggled fires when the button goes on and when it goes off, so this one connection covers
    // both font choices, also when code sets the button.
    connect(optTasavalinen, &QRadioButton::toggled, this, [this] { naytaFontti(); });
    connect(cmdLisaa, &QPushButton::clicked, this, [this] { lisaaMuuttuja(); });
    connect(lstKentat, &QListWidget::itemDoubleClicked, this, [this] { lisaaMuuttuja(); });
    connect(cmdKaikki, &QPushButton::clicked, this, [this] { lisaaKaikki(); });
    // The index of the button travels on as the Tapa value, so the buttons must keep the order of
    // that enum.
    for (int i = 0; i < 4; ++i)
        connect(cmdTulosta[i], &QPushButton::clicked, this, [this, i] { tulosta(i); });
    connect(cmdTallenna, &QPushButton::clicked, this, [this] { me_tallennaformi(); });
    // When storing fails the window stays open, and the typed layout is still there to be saved
    // again.
    connect(cmdPoistu, &QPushButton::clicked, this, [this] {
        if (me_tallennaformi())
            close();
    });
}

// Defined here because the unique_ptr needs the complete Ui::frmOmalomake to delete it, and the
// header only declares that class.
frmOmalomake::~frmOmalomake() = default;

// The word "ak1" gives "omalomake-ak1.oma". The folder is joined without a separator, so
// gTyoHakemisto has to end with one.
QString frmOmalomake::lomaketiedosto() const
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("omalomake-") + lblTiedosto->text() + QStringLiteral(".oma");
}

void frmOmalomake::lblExecute_Change()
{
    // Any text in lblExecute brings control here; only the command "a" prepares the window.
    if (lblAction->text() != QLatin1String("a"))
        return;
    VareZevYht2::trap({0, kModuuli, QStringLiteral("lblExecute_Change")}, {}, [&] {
        const platform::dao::Recordset &rivit = dat.Recordset;
        lstKentat->clear();
        for (int i = 0; i < rivit.Fields.Count(); ++i)
            lstKentat->addItem(rivit.Fields[i].Name());

        cboTulostin->clear();
        cboTulostin->addItems(printer::printerNames());
        // A printer named in the layout that is no longer installed stays shown: printing on it tells so.
        const QString tallennettu =
            VareZevYht2::fe_LueAsetus(lomaketiedosto(), QString(), QStringLiteral("cboTulostin"));
        // Added before the layout is read below, so that the saved name already has an entry to be
        // chosen from.
        if (!tallennettu.isEmpty() && cboTulostin->findText(tallennettu) < 0)
            cboTulostin->addItem(tallennettu);
        // A first choice only: the layout file read below may replace it. A failure to get the
        // current printer is passed over, and the preparation goes on.
        VareZevYht2::ignoreErrors([&] { cboTulostin->setCurrentText(printer::current().deviceName()); });

        m_kirjanmerkki.clear();
        // A bookmark is taken only from a real row. With no rows, or when standing past either
        // end, it stays empty and "Tulosta &yhdelle" does nothing.
        if (rivit.isOpen() && !rivit.Eof() && !rivit.Bof())
            m_kirjanmerkki = rivit.Bookmark();

        VareZevYht2::se_LueLomakkeenArvot(lomaketiedosto(), this);
    });
    // Ends the preparation. chkLukitse_Click does nothing while the word is "a", and the caller
    // must write it again to prepare the window anew.
    lblAction->setText(QString());
    if (chkLukitse->isChecked())
        me_Lukitse();
}

bool frmOmalomake::me_tallennaformi()
{
    return VareZevYht2::se_TallennaLomakkeenArvot(lomaketiedosto(), this);
}

// Walks all child widgets at any depth and enables or disables them by kind, so a new edit box,
// radio button, combo box or list follows the lock without being listed here.
void frmOmalomake::me_Lukitse()
{
    const bool auki = !chkLukitse->isChecked();
    for (QWidget *w : findChildren<QWidget *>()) {
        // Push buttons are passed over so that a locked layout can still be printed, stored and
        // closed; the lock box stays usable because it is the way to unlock.
        if (w == chkLukitse || qobject_cast<QPushButton *>(w))
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QRadioButton *>(w)
            || qobject_cast<QComboBox *>(w) || qobject_cast<QListWidget *>(w))
            w->setEnabled(auki);
    }
    // These two are push buttons, so the loop skipped them, but they change the layout and must
    // follow the lock.
    cmdLisaa->setEnabled(auki);
    cmdKaikki->setEnabled(auki);
}

void frmOmalomake::chkLukitse_Click()
{
    if (lblAction->text() == QLatin1String("a"))
        return;
    // The user has just cleared the box. Answering no ticks it again, and since setChecked does
    // not emit clicked, the question is not asked twice.
    if (!chkLukitse->isChecked()
        && platform::forms::MsgBox(QStringLiteral("Poistatko lukituksen määrityksistä"),
                                   platform::forms::vbYesNo + platform::forms::vbQuestion,
                                   QStringLiteral("SIIRRYTÄÄNKÖ MÄÄRITYSTILAAN?"))
               == platform::forms::vbNo)
        chkLukitse->setChecked(true);
    me_Lukitse();
}

// Changes the family and the style hint and leaves the size of the box's font alone. The font size
// typed for printing has no effect on the screen.
void frmOmalomake::naytaFontti()
{
    QFont fontti = txtLomsov->font();
    fontti.setFamily(optTasavalinen->isChecked() ? QStringLiteral("Courier New") : QStringLiteral("Ms Sans Serif"));
    fontti.setStyleHint(optTasavalinen->isChecked() ? QFont::Monospace : QFont::SansSerif);
    txtLomsov->setFont(fontti);
}

// Leaves the inserted variable selected, which is how the next call knows to start a new line.
// Field "os nimi" becomes "@os*nimi " with "@os*nimi" selected; adding "maa" next puts "@maa" on
// the line below.
void frmOmalomake::lisaaMuuttuja()
{
    const QListWidgetItem *valittu = lstKentat->currentItem();
    if (!valittu)
        return;
    const QString nimi = muuttujaksi(valittu->text());
    QTextCursor kohdistin = txtLomsov->textCursor();
    QString lisattava = u'@' + nimi + u' ';
    // A variable selected (the one inserted last): the next one goes on a line of its own after it.
    if (kohdistin.selectedText().size() > 1 && kohdistin.selectedText().startsWith(u'@')) {
        // Moving the cursor to the end drops the selection; otherwise insertText would replace the
        // earlier variable instead of following it.
        kohdistin.setPosition(kohdistin.selectionEnd());
        lisattava.prepend(u'\n');
    }
    kohdistin.insertText(lisattava);
    // Counted back from the end, so a leading line break does not matter. After "@maa " inserted
    // at 0 the cursor is at 5, loppu is 4 and the selection starts at 4 - 3 - 1 = 0.
    const int loppu = kohdistin.position() - 1;
    kohdistin.setPosition(loppu - int(nimi.size()) - 1);
    kohdistin.setPosition(loppu, QTextCursor::KeepAnchor);
    txtLomsov->setTextCursor(kohdistin);
    txtLomsov->setFocus();
}

void frmOmalomake::lisaaKaikki()
{
    if (platform::forms::MsgBox(QStringLiteral("Lisätäänkö kaikki kentät"),
                                platform::forms::vbYesNo + platform::forms::vbQuestion,
                                QStringLiteral("LISÄTÄÄN KAIKKI KENTÄT"))
        != platform::forms::vbYes)
        return;
    QString lisattava;
    for (int i = 0; i < lstKentat->count(); ++i)
        lisattava += QStringLiteral("\n@") + muuttujaksi(lstKentat->item(i)->text());
    QTextCursor kohdistin = txtLomsov->textCursor();
    // Taken before the insertion, which replaces any selection and leaves the cursor behind the
    // new text; the cursor then returns to the start of the added block.
    const int paikka = kohdistin.selectionStart();
    kohdistin.insertText(lisattava);
    kohdistin.setPosition(paikka);
    txtLomsov->setTextCursor(kohdistin);
}

Omalomake::Asetukset frmOmalomake::asetukset() const
{
    Omalomake::Asetukset a;
    a.lomake = txtLomsov->toPlainText();
    a.tasavalinen = !optSuhteutettu->isChecked();
    a.fonttikoko = VareZevYht2::fe_yleisval(txtFonttikoko->text());
    a.vasenMarginaali = VareZevYht2::fe_yleisval(txtVasMarg->text());
    a.kaksiDesimaalia = opt2Desim->isChecked();
    // With none of the three buttons checked the result is a new page after every card.
    a.arkit = optMontaArkille->isChecked()        ? Omalomake::Arkit::MontaArkille
              : OptTayteen->isChecked()           ? Omalomake::Arkit::Tayteen
              : optYksiPerArkkiTauko->isChecked() ? Omalomake::Arkit::OmanaTyona
                                                  : Omalomake::Arkit::YksiPerArkki;
    // Left empty otherwise, which the printing takes as the current printer.
    if (optTulostin->isChecked())
        a.tulostin = cboTulostin->currentText();
    return a;
}

void frmOmalomake::tulosta(int tapa)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdTulosta_Click")}, {}, [&] {
        const Omalomake::Asetukset a = asetukset();
        if (a.fonttikoko <= 0) {
            platform::forms::MsgBox(QStringLiteral("Anna fonttikoko, joka on suurempi kuin nolla."),
                                    platform::forms::vbOKOnly + platform::forms::vbExclamation);
            txtFonttikoko->setFocus();
            return;
        }
        // An empty name would mean the current printer to the printing code, so without this stop
        // the cards would go to a printer the user did not choose.
        if (optTulostin->isChecked() && a.tulostin.isEmpty()) {
            platform::forms::MsgBox(QStringLiteral("Valitse tulostin luettelosta tai valitse oletustulostin."),
                                    platform::forms::vbOKOnly + platform::forms::vbExclamation);
            return;
        }
        if (tapa == Omalomake::Yhdelle && m_kirjanmerkki.isEmpty())
            return;
        Omalomake::tulosta(dat.Recordset, m_kirjanmerkki, Omalomake::Tapa(tapa), a);
    });
}
