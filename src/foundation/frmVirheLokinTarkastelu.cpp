/*
 * Lets the user browse the error log entry by entry. aloita reads the file and keeps its contents
 * and entry count; later commands that need entries read it again through luettu, which accepts it
 * only if it still begins with the kept contents. Entry numbers run from 1, the oldest, so they
 * stay valid while new entries are added at the end. The list and the scroll bar both lead to
 * NaytaVirhe, and the printing and copying buttons work on whatever Text1 shows at the time.
 */
#include "foundation/frmVirheLokinTarkastelu.h"

#include "ui_frmVirheLokinTarkastelu.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/text_printing.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/text/fileerrors.h"
#include "platform/text/read_once.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cerrno>

namespace {

const QString kLokiModuuli = QStringLiteral("frmVirheLokinTarkastelu");
// With 1000 entries the list runs from 1000 down to 750, which is 251 rows; with 250 or fewer it
// holds them all.
constexpr int kListallaEnintaan = 250;  // the list starts this many entries below the newest
constexpr int kUusimpia = 21;

QString naytettavaksi(QString teksti)
{
    return teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

frmVirheLokinTarkastelu::frmVirheLokinTarkastelu(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVirheLokinTarkastelu>())
{
    ui->setupUi(this);
    lst = ui->lst;
    Text1 = ui->Text1;
    lbl = ui->lbl;
    hs = ui->hs;
    Command2 = ui->Command2;
    Command1 = ui->Command1;
    cmdTulosta = ui->cmdTulosta;
    Command4 = ui->Command4;
    cmdSulje = ui->cmdSulje;
    ui->jako->setStretchFactor(1, 1);
    // Until aloita knows the entry count the bar can only stand at 0, so it cannot ask for entries
    // when there is no log.
    hs->setRange(0, 0);

    // Row 0 is the newest entry: with 300 entries row 0 gives entry 300 and the last row, 250,
    // gives entry 50.
    connect(lst, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *rivi) { NaytaVirhe(m_merkintoja - lst->row(rivi)); });
    // valueChanged also fires when code moves the bar, which is why the code that sets it blocks
    // its signals.
    connect(hs, &QScrollBar::valueChanged, this, [this](int arvo) { NaytaVirhe(arvo); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->setText(Text1->toPlainText());
    });
    connect(cmdTulosta, &QPushButton::clicked, this, [this] { cmdTulosta_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(cmdSulje, &QPushButton::clicked, this, &QDialog::accept);
}

frmVirheLokinTarkastelu::~frmVirheLokinTarkastelu() = default;

void frmVirheLokinTarkastelu::nayta(QWidget *parent)
{
    frmVirheLokinTarkastelu katselu(parent);
    if (katselu.Form_Load())
        platform::forms::showModal(katselu);
}

bool frmVirheLokinTarkastelu::Form_Load()
{
    VareZevYht2::se_OtsikkoonVersio(this);
    m_polku = VareZevYht2::virhelokinPolku();
    if (QFileInfo(m_polku).isFile()) {
        aloita();
    } else {
        platform::forms::MsgBox(QStringLiteral("Ei virhelokia "));
        Text1->setPlainText(QStringLiteral("Virheloki ") + m_polku + QStringLiteral(" on tyhjä"));
    }
    // reject() on a dialog that is not yet shown would not keep nayta from showing it, so the flag
    // carries the decision.
    return !m_suljettu;
}

void frmVirheLokinTarkastelu::aloita()
{
    VareZevYht2::trap({1061, kLokiModuuli, QStringLiteral("aloita")}, {}, [&] {
        platform::forms::HourGlass odota;
        const VareZevYht2::Virheloki loki = VareZevYht2::Virheloki::lue(m_polku);
        const int n = loki.merkintoja();
        if (n == 0) {
            platform::forms::MsgBox(QStringLiteral("Ei virheitä virhelogissa !"));
            m_suljettu = true;
            reject();
            return;
        }
        // The contents and the count are stored before naytaMerkinta runs, since its label text
        // uses m_merkintoja.
        m_luettu = loki.sisalto();
        m_merkintoja = n;
        m_alku = n <= kListallaEnintaan ? 1 : n - kListallaEnintaan;
        {
            // Fitting the old value into a new range can emit valueChanged, which would make
            // NaytaVirhe read the log again.
            const QSignalBlocker hiljaa(hs);
            hs->setRange(0, n);
        }
        naytaMerkinta(loki, n);
        lst->clear();
        for (int m = n; m >= m_alku; --m)
            lst->addItem(loki.yhteenveto(m));
    });
}

VareZevYht2::Virheloki frmVirheLokinTarkastelu::luettu() const
{
    VareZevYht2::Virheloki loki = VareZevYht2::Virheloki::lue(m_polku);
    // Comparing the beginning lets appended entries through but stops a log that was cleared or
    // rewritten, where number m could mean another entry. m_merkintoja is not raised here, so
    // appended entries do not show until the viewer is opened again.
    if (!loki.sisalto().startsWith(m_luettu))
        throw platform::VbError(platform::err::InputPastEnd,
                                QStringLiteral("Virheloki ") + m_polku +
                                    QStringLiteral(" on muuttunut sen jälkeen, kun se luettiin. Avaa tarkastelu uudelleen."));
    return loki;
}

void frmVirheLokinTarkastelu::naytaMerkinta(const VareZevYht2::Virheloki &loki, int m)
{
    lbl->setText(QStringLiteral("Virhe %1 / %2").arg(m).arg(m_merkintoja));
    Text1->setPlainText(naytettavaksi(loki.teksti(m)));
    // A number outside the bar's range leaves the bar where it is. The blocker keeps setValue from
    // calling NaytaVirhe again for the entry being shown.
    if (m >= hs->minimum() && m <= hs->maximum()) {
        const QSignalBlocker hiljaa(hs);
        hs->setValue(m);
    }
}

void frmVirheLokinTarkastelu::NaytaVirhe(int m)
{
    VareZevYht2::trap({1062, kLokiModuuli, QStringLiteral("NaytaVirhe")}, {}, [&] {
        platform::forms::HourGlass odota;
        // luettu() runs before anything is drawn, so if it throws, the earlier label and text
        // remain.
        naytaMerkinta(luettu(), m);
    });
}

void frmVirheLokinTarkastelu::Command2_Click()
{
    VareZevYht2::trap({1063, kLokiModuuli, QStringLiteral("Command2_Click")}, {}, [&] {
        platform::forms::HourGlass odota;
        const VareZevYht2::Virheloki loki = luettu();
        const QDateTime nyt = QDateTime::currentDateTime();
        QString teksti = platform::forms::AppTitle() + QStringLiteral(", versio: ") + QmvAloitus::gVersio +
                         QStringLiteral(" (") + VareZevYht2::fe_apppath() +
                         QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral(")") +
                         QStringLiteral("  Tulostettu: ") + nyt.date().toString(QStringLiteral("d.M.yyyy")) +
                         QStringLiteral(", kello: ") + nyt.time().toString(QStringLiteral("H:mm:ss"));
        // With 100 entries this takes 100 down to 80, 21 in all; with 5 entries the first
        // condition ends it at 1. The count is the one from opening, so later entries are left
        // out.
        for (int m = m_merkintoja; m >= 1 && m > m_merkintoja - kUusimpia; --m)
            teksti += QStringLiteral("\r\n") + loki.yhteenveto(m);
        // The summary goes into Text1 so that the copy and print buttons can be used on it.
        Text1->setPlainText(naytettavaksi(teksti));
    });
}

void frmVirheLokinTarkastelu::cmdTulosta_Click()
{
    VareZevYht2::trap({1064, kLokiModuuli, QStringLiteral("cmdTulosta_Click")}, {}, [&] {
        QString teksti = Text1->toPlainText();
        // The reverse of naytettavaksi: the text box gives bare line feeds, and the printing
        // routine is handed CR LF pairs.
        teksti.replace(u'\n', QStringLiteral("\r\n"));
        VareZevYhteinen::se_TulostaTekstiRivittaen(teksti);
    });
}

void frmVirheLokinTarkastelu::Command4_Click()
{
    using namespace platform::forms;
    VareZevYht2::trap({1065, kLokiModuuli, QStringLiteral("Command4_Click")}, {}, [&] {
        if (MsgBox(QStringLiteral("Poistetaanko virheloki"), vbYesNo | vbQuestion,
                   QStringLiteral("TYHJENNETÄÄN VIRHELOKI")) != vbYes)
            return;
        QFile loki(m_polku);
        // Checked apart from the removal so that a log already gone is reported as missing, and
        // not as a refused access.
        if (!loki.exists())
            platform::text::throwFileError(ENOENT, m_polku);
        if (!loki.remove())
            platform::text::throwFileError(EACCES, m_polku);
        platform::text::forgetWritten(m_polku);
        MsgBox(QStringLiteral("Virheloki ") + m_polku + QStringLiteral(" poistettu"), vbInformation);
        // Closes the viewer, since the entries it shows belong to a file that no longer exists.
        accept();
    });
}
