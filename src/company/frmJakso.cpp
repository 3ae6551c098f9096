/*
 * Asks the user for a period and a list title. The constructor offers the previous month, and
 * later changes of the dates rewrite the title through kirjoitaOtsikko(), which takes it from
 * gJaksonTarkoitus and the two date boxes. OK and cancel both hide the dialog and report through
 * gPeruutettu, so the caller must set the purpose before showing it and read the flag afterwards.
 */
#include "company/frmJakso.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

using VareZevYht2::pvmTekstina;

frmJakso::frmJakso(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmJakso"));
    auto *asettelu = new QGridLayout(this);
    // Makes one labelled row. The buddy lets the label's & shortcut move the focus to the box.
    auto kentta = [&](const char *nimi, const QString &otsikko, int rivi) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nimi));
        auto *l = new QLabel(otsikko, this);
        l->setBuddy(e);
        asettelu->addWidget(l, rivi, 0);
        asettelu->addWidget(e, rivi, 1);
        return e;
    };
    txtAlku = kentta("txtAlku", QStringLiteral("&Alkaen päivästä"), 0);
    txtLoppu = kentta("txtLoppu", QStringLiteral("pää&ttyen päivään"), 1);
    txtOtsikko = kentta("txtOtsikko", QStringLiteral("Ot&sikko"), 2);
    cmdAlkaen = new QPushButton(this);
    cmdAlkaen->setObjectName(QStringLiteral("cmdAlkaen"));
    cmdPaattyen = new QPushButton(this);
    cmdPaattyen->setObjectName(QStringLiteral("cmdPaattyen"));
    lblEsimAlku = new QLabel(this);
    lblEsimAlku->setObjectName(QStringLiteral("lblEsimAlku"));
    lblEsimLoppu = new QLabel(this);
    lblEsimLoppu->setObjectName(QStringLiteral("lblEsimLoppu"));
    asettelu->addWidget(cmdAlkaen, 0, 2);
    asettelu->addWidget(lblEsimAlku, 0, 3);
    asettelu->addWidget(cmdPaattyen, 1, 2);
    asettelu->addWidget(lblEsimLoppu, 1, 3);
    auto *napit = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit, 3, 0, 1, 4);

    VareZevYht2::trap({4163, QStringLiteral("frmJakso"), QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        // The previous month: day 0 of this month is its last day.
        const QDate tanaan = VareZevYht2::nykyhetki().date();
        // On 15.3.2024 this is 1.3.2024 less one day, 29.2.2024, and the start becomes 1.2.2024.
        // In January the step back also changes the year.
        const QDate loppu = QDate(tanaan.year(), tanaan.month(), 1).addDays(-1);
        const QDate alku(loppu.year(), loppu.month(), 1);
        txtAlku->setText(pvmTekstina(alku));
        txtLoppu->setText(pvmTekstina(loppu));
        cmdAlkaen->setText(pvmTekstina(alku));
        cmdPaattyen->setText(pvmTekstina(loppu));
        lblEsimAlku->setText(QStringLiteral("esim. ") + pvmTekstina(alku));
        lblEsimLoppu->setText(QStringLiteral("esim. ") + pvmTekstina(loppu));
    });

    // The button's caption is the value itself, so changing the caption changes what a click
    // enters.
    connect(cmdAlkaen, &QPushButton::clicked, this, [this] { txtAlku->setText(cmdAlkaen->text()); });
    connect(cmdPaattyen, &QPushButton::clicked, this, [this] { txtLoppu->setText(cmdPaattyen->text()); });
    // Connected after the boxes were filled, so the filling above writes no title. With false, a
    // purpose without a default title leaves the title box as it is.
    connect(txtAlku, &QLineEdit::textChanged, this, [this] { kirjoitaOtsikko(false); });
    connect(txtLoppu, &QLineEdit::textChanged, this, [this] { kirjoitaOtsikko(false); });
    // Leaving the start box with a date: the end button offers the last day of its month.
    connect(txtAlku, &QLineEdit::editingFinished, this, [this] {
        const QDate d = VareZevYht2::pvmTekstista(txtAlku->text());
        // A start of 5.2.2024 makes the button offer 29.2.2024. The end box itself changes only
        // when the button is clicked; a text that is not a date leaves the old offer.
        if (d.isValid())
            cmdPaattyen->setText(pvmTekstina(QDate(d.year(), d.month(), d.daysInMonth())));
    });
    // A QLabel has no clicked signal, so eventFilter() watches the two example labels for the
    // mouse release.
    lblEsimAlku->installEventFilter(this);
    lblEsimLoppu->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { reject(); });
}

void frmJakso::reject()
{
    // Set before the dialog hides, because hiding ends the modal loop and the caller then reads
    // the flag.
    QmvAloitus::gPeruutettu = true;
    QDialog::reject();  // hides: the dialog stays loaded with its dates
}

frmJakso &frmJakso::instance()
{
    // The QPointer turns null if the dialog is deleted, and the next call then makes a new one
    // instead of returning a dangling reference.
    static QPointer<frmJakso> jakso;
    if (!jakso)
        jakso = new frmJakso;
    return *jakso;
}

QString frmJakso::oletusotsikko() const
{
    static const QList<std::pair<const char *, const char *>> otsikot{
        {"Laskujen ALV", "Laskujen ALV-erittely "},
        {"Suoritusten ALV", "Suoritusten ALV-erittely "},
        {"Kuittien ALV", "Käteismyynnin ALV-erittely "},
        {"Laskujen käsiresk", "Laskutuslista "},
        {"Kuittien käsiresk", "Käteismyyntilista "},
    };
    for (const auto &[tarkoitus, alku] : otsikot) {
        // The purpose must match exactly. "Laskujen käsiresk" with 1.2.2024 and 29.2.2024 gives
        // "Laskutuslista 1.2.2024 - 29.2.2024".
        if (LsGlobaalit::gJaksonTarkoitus == QString::fromUtf8(tarkoitus))
            return QString::fromUtf8(alku) + txtAlku->text() + QStringLiteral(" - ") + txtLoppu->text();
    }
    // The ledger's late-paid list keeps the title its command gives, without the dates.
    const QString myohassa = QStringLiteral("Myöhässä maksetut");
    if (LsGlobaalit::gJaksonTarkoitus == myohassa)
        return myohassa;
    return QString();
}

void frmJakso::kirjoitaOtsikko(bool tyhjennaIlman)
{
    const QString otsikko = oletusotsikko();
    // An empty default is written only when the caller asks for it with tyhjennaIlman. An
    // unchanged text is not set again, since setting it asks for a repaint and paintEvent() comes
    // back here.
    if ((!otsikko.isEmpty() || tyhjennaIlman) && txtOtsikko->text() != otsikko)
        txtOtsikko->setText(otsikko);
}

void frmJakso::showEvent(QShowEvent *event)
{
    // With true, a title left from an earlier purpose is cleared when the present one has no
    // default.
    kirjoitaOtsikko(true);
    QDialog::showEvent(event);
}

void frmJakso::paintEvent(QPaintEvent *event)
{
    kirjoitaOtsikko(true);
    QDialog::paintEvent(event);
}

bool frmJakso::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == lblEsimAlku || watched == lblEsimLoppu)) {
        // "esim. <date>": the second word into its box.
        auto *l = static_cast<QLabel *>(watched);
        // "esim. 1.2.2024" split at the space has "esim." as section 0 and the date as section 1.
        const QString pvm = l->text().section(u' ', 1, 1);
        (watched == lblEsimAlku ? txtAlku : txtLoppu)->setText(pvm);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool LsGlobaalit::jaksonPaivatAnnettu(const QString &alku, const QString &loppu)
{
    if (VareZevYht2::pvmTekstista(alku).isValid() && VareZevYht2::pvmTekstista(loppu).isValid())
        return true;
    platform::forms::MsgBox(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
    return false;
}

void frmJakso::cmdOK_Click()
{
    // A refused date leaves the dialog open and the flag untouched.
    if (!LsGlobaalit::jaksonPaivatAnnettu(txtAlku->text(), txtLoppu->text()))
        return;
    // The flag must be right before hide(), which ends the modal loop. The dialog is not accepted,
    // so the return value of exec() does not tell OK from cancel; the flag does.
    QmvAloitus::gPeruutettu = false;
    hide();
    // Lets the windows underneath repaint before the caller starts on its list.
    QApplication::processEvents();
}
