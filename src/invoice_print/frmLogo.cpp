/*
 * Keeps up to four logos with optional print sizes in the company's settings file and prints them.
 * The dialog loads the rows through lueLogoasetus(), previews each picture as its path changes and
 * writes the rows back only on OK. Printing doesn't use the dialog: se_TulostaLogo() reads the
 * saved settings each time, so unsaved edits have no effect on paper. Indexes and file keys count
 * from 0 while the texts on screen count from 1, so the row "@LOGO1" is stored under LOGO0.
 */
#include "invoice_print/frmLogo.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "platform/forms/modal.h"
#include "platform/printer/printers.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using platform::forms::named;
using platform::forms::vbInformation;

namespace {

const QString kModuuli = QStringLiteral("frmLogo");
constexpr int kLogoja = 4;

// Built anew at each call, so reading and writing follow gTyoHakemisto when it changes.
QString logotiedosto()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("logot.oma");
}

// The picture of a file; VbError 53 for a missing file, 481 for one that is no readable picture.
QImage lueKuva(const QString &polku)
{
    const QString tiedosto = VareZevYht2::foundPath(polku);
    if (!QFileInfo(tiedosto).isFile())
        throw platform::VbError(53, QStringLiteral("Tiedostoa ei löydy"));
    QImageReader lukija(tiedosto);
    // Applies the orientation stored in the file, as cameras do for upright photos. The width and
    // height measured later are then those of the picture as it is seen.
    lukija.setAutoTransform(true);
    const QImage kuva = lukija.read();
    if (kuva.isNull())
        throw platform::VbError(481, QStringLiteral("Virheellinen kuva"));
    return kuva;
}

// The picture's own size in centimetres, by its resolution (96 dpi when it tells none).
QSizeF omaKokoCm(const QImage &kuva)
{
    // Dots per metre divided by 100 gives dots per centimetre. At 300 dpi the file tells 11811, so
    // 118.11 per cm, and 1181 pixels come to about 10 cm. Without a resolution 96 / 2.54 gives
    // 37.8 per cm, and 378 pixels are about 10 cm. The axes are handled separately, since their
    // resolutions may differ.
    const double x = kuva.dotsPerMeterX() > 0 ? kuva.dotsPerMeterX() / 100.0 : 96 / 2.54;
    const double y = kuva.dotsPerMeterY() > 0 ? kuva.dotsPerMeterY() / 100.0 : 96 / 2.54;
    return {kuva.width() / x, kuva.height() / y};
}

const QString kKuvasuodatin =
    QStringLiteral("Kaikki kuvatiedostot|*.bmp;*.ico;*.wmf;*.jpg;*.jpeg;*.jpe;*.jfif;*.gif;*.tif;*.tiff;*.png;*.ico");

}  // namespace

Logoasetus lueLogoasetus(int n)
{
    const auto lue = [n](const char *avain) {
        return VareZevYht2::fe_LueIni(logotiedosto(), QString(), QString::fromLatin1(avain) + QString::number(n));
    };
    // The order has to match the fields of Logoasetus: path, width, height. The sizes stay text as
    // typed and are turned into numbers only in logonKokoCm().
    return {lue("LOGO"), lue("LEVEYS"), lue("KORKEUS")};
}

// A size that isn't above zero counts as not given. For a picture of 10 x 5 cm, width 4 alone
// gives 4 x 2, height 3 alone gives 6 x 3, both together give 4 x 3 with the proportions
// stretched, and neither gives 10 x 5. The tests on oma prevent a division by zero; a picture
// without a usable size falls through to its own size.
QSizeF logonKokoCm(QSizeF oma, const QString &leveys, const QString &korkeus)
{
    const double l = VareZevYht2::fe_yleisval(leveys);
    const double k = VareZevYht2::fe_yleisval(korkeus);
    if (l > 0 && k > 0)
        return {l, k};
    if (l > 0 && oma.width() > 0)
        return {l, l * oma.height() / oma.width()};
    if (k > 0 && oma.height() > 0)
        return {k * oma.width() / oma.height(), k};
    return oma;
}

// Prints logo n, counted from 0, at the printer's current position. A blank path or a missing file
// prints nothing and raises no error, so an unused logo variable does no harm. A path that exists
// but holds no readable picture does raise the VbError of lueKuva() to the caller.
void se_TulostaLogo(int n)
{
    const Logoasetus logo = lueLogoasetus(n);
    if (logo.polku.trimmed().isEmpty() || !QFileInfo::exists(VareZevYht2::foundPath(logo.polku)))
        return;
    const QImage kuva = lueKuva(logo.polku);
    printer::Printer &p = printer::current();
    const QSizeF koko = logonKokoCm(omaKokoCm(kuva), logo.leveys, logo.korkeus);
    const printer::ScaleMode asteikko = p.scaleMode();
    // The picture is read before this switch, so a failed read leaves the printer's scale
    // untouched. The switch comes before currentX() and currentY() so that the position is in
    // centimetres like the size. The caller's scale is put back afterwards, because the rest of
    // the page is laid out in it.
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.paintPicture(kuva, p.currentX(), p.currentY(), koko.width(), koko.height());
    p.setScaleMode(asteikko);
}

frmLogo::frmLogo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogo"));
    setWindowTitle(QStringLiteral("Logojen määrittely"));
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    auto *taulu = new QGridLayout;
    taulu->addWidget(new QLabel(QStringLiteral("Leveys cm"), this), 0, 3);
    taulu->addWidget(new QLabel(QStringLiteral("Korkeus cm"), this), 0, 4);
    for (int n = 0; n < kLogoja; ++n) {
        taulu->addWidget(new QLabel(QStringLiteral("@LOGO%1").arg(n + 1), this), n + 1, 0);
        taulu->addWidget(txtLogo.add(n, new QLineEdit(this)), n + 1, 1);
        taulu->addWidget(cmdValitse.add(n, new QPushButton(QStringLiteral("Valitse..."), this)), n + 1, 2);
        taulu->addWidget(txtLeveys.add(n, new QLineEdit(this)), n + 1, 3);
        taulu->addWidget(txtKorkeus.add(n, new QLineEdit(this)), n + 1, 4);
        QLabel *kuva = picLogo.add(n, new QLabel(this));
        // The size is fixed before anything is loaded, because the preview is scaled to the
        // label's size at that moment.
        kuva->setFixedSize(90, 45);
        kuva->setFrameShape(QFrame::Box);
        taulu->addWidget(kuva, n + 1, 5);
        txtLeveys[n]->setMaximumWidth(60);
        txtKorkeus[n]->setMaximumWidth(60);
        // n is captured by value; a reference to the loop variable would be dead by the time the
        // signal comes.
        connect(txtLogo[n], &QLineEdit::textChanged, this, [this, n] { txtLogo_Change(n); });
        connect(cmdValitse[n], &QPushButton::clicked, this, [this, n] { cmdValitse_Click(n); });
    }
    auto *ohje = new QLabel(QStringLiteral("Kuva tulostuu normaalissa koossaan jos muuta ei ole määritetty. Määritä "
                                           "vain leveys tai vain korkeus säilyttääksesi kuvan mittasuhteet."),
                            this);
    ohje->setWordWrap(true);
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOK->setDefault(true);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(taulu);
    asettelu->addWidget(new QLabel(QStringLiteral("Logo tulostuu laskulomakkeelle, kun käytät ylläolevia "
                                                  "lomakesovitusmuuttujia"),
                                   this));
    asettelu->addWidget(ohje);
    asettelu->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogo::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    // Loading has to follow the connections and the creation of the preview labels: setting a path
    // fires textChanged, and that signal is what draws the preview. Rows without a path fire
    // nothing, as their text doesn't change.
    Form_Load();
}

void frmLogo::run(QWidget *parent)
{
    frmLogo dlg(parent);
    platform::forms::showModal(dlg);
}

void frmLogo::Form_Load()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        for (int n = 0; n < kLogoja; ++n) {
            const Logoasetus logo = lueLogoasetus(n);
            txtLogo[n]->setText(logo.polku);  // paints the preview
            txtLeveys[n]->setText(logo.leveys);
            txtKorkeus[n]->setText(logo.korkeus);
        }
    });
}

// Runs at every keystroke as well as when a file is chosen. The old preview goes first, and a path
// that is still incomplete just leaves it empty, without a message. A folder passes the exists()
// test but makes lueKuva() raise 53, which goes on to the trap.
void frmLogo::txtLogo_Change(int n)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("txtLogo_Change")}, {53, 75, 76}, [&] {
        picLogo[n]->clear();
        const QString polku = txtLogo[n]->text();
        if (polku.trimmed().isEmpty() || !QFileInfo::exists(VareZevYht2::foundPath(polku)))
            return;
        try {
            const QImage kuva = lueKuva(polku);
            // The preview is stretched to the 90 x 45 box whatever the picture's proportions, so
            // it doesn't show the printed shape or size.
            picLogo[n]->setPixmap(QPixmap::fromImage(kuva.scaled(picLogo[n]->size(), Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation)));
        } catch (const platform::VbError &e) {
            if (e.number() != 481)
                throw;
            platform::forms::MsgBox(QStringLiteral("Valittu kuva ei kelpaa.\r\n\r\n"
                                                   "*.wmf kuvan tulee olla 'Aldus placeable Format' muotoinen "
                                                   "metafile\r\n(standard tai enhanced eivät käy).\r\n\r\n"
                                                   "Muunna kuva esimerkiksi PNG- tai JPEG-muotoon "
                                                   "kuvankäsittelyohjelmalla ja valitse se uudelleen."),
                                    vbInformation, QStringLiteral("Kuvan muoto ei kelpaa"));
            // Clearing the box fires this handler again; that inner call finds a blank path and
            // returns at once, so the message isn't repeated.
            txtLogo[n]->clear();
        }
    });
}

void frmLogo::cmdValitse_Click(int n)
{
    const QString nykyinen = txtLogo[n]->text();
    // The file dialog opens in the folder of the present picture, or in the company folder when
    // the row is blank.
    const QString kansio = nykyinen.trimmed().isEmpty() ? QmvAloitus::gTyoHakemisto : QFileInfo(nykyinen).absolutePath();
    VareZevYht2::se_ValitseTiedosto(CommonDialog1, txtLogo[n], kansio, QStringLiteral("Valitse logo %1").arg(n + 1),
                                    QString(), kKuvasuodatin);
}

// Writes all three values of every row, blank ones too, so emptying a path here is how a logo is
// switched off: se_TulostaLogo() then finds nothing to print. The keys have to stay the same as
// those in lueLogoasetus(), with the same count from 0.
void frmLogo::cmdOK_Click()
{
    for (int n = 0; n < kLogoja; ++n) {
        VareZevYht2::se_IniKirjoita(logotiedosto(), QString(), QStringLiteral("LOGO%1").arg(n), txtLogo[n]->text());
        VareZevYht2::se_IniKirjoita(logotiedosto(), QString(), QStringLiteral("LEVEYS%1").arg(n), txtLeveys[n]->text());
        VareZevYht2::se_IniKirjoita(logotiedosto(), QString(), QStringLiteral("KORKEUS%1").arg(n),
                                    txtKorkeus[n]->text());
    }
    accept();
}
