/*
 * Edits the biller's details as a form of text boxes backed by a values file. The constructor
 * builds the rows with their defaults, loads the file over them and then starts watching the three
 * invoice type texts. Each change to those recolours the boxes and the shared length label, while
 * OK saves the whole form and closes it if the save succeeds.
 */
#include "einvoice/frmFinvoiceLaskuttajatiedot.h"

#include "foundation/session_globals.h"
#include "foundation/files.h"
#include "foundation/form_values.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The longest invoice type text that is not marked: 35 characters pass, 36 turn red.
constexpr int kPisinTyyppiteksti = 35;

// Changes two roles in a copy of the widget's palette and sets it back, leaving the other colours
// as they were. The roles are parameters because a text box paints with Base and Text, a label
// with Window and WindowText.
void varita(QWidget *w, QPalette::ColorRole tausta, QPalette::ColorRole teksti, const QColor &taustavari,
          const QColor &tekstivari)
{
    QPalette p = w->palette();
    p.setColor(tausta, taustavari);
    p.setColor(teksti, tekstivari);
    w->setPalette(p);
}

}  // namespace

frmFinvoiceLaskuttajatiedot::frmFinvoiceLaskuttajatiedot(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmFinvoiceLaskuttajatiedot"));
    setWindowTitle(QStringLiteral("Finvoice laskuttajatiedot - laskuttajailmoitus ja vastaanottoehdotus"));
    auto *lomake = new QFormLayout;
    // Adds one labelled row and returns its box. The captions are decoded as UTF-8 for their
    // Finnish letters; the object names are plain ASCII.
    auto kentta = [&](const char *nimi, const char *seloste, const char *oletus = "") {
        auto *e = new QLineEdit(QString::fromUtf8(oletus), this);
        e->setObjectName(QString::fromLatin1(nimi));
        lomake->addRow(QString::fromUtf8(seloste), e);
        return e;
    };
    txtSenderInfoIdentifier = kentta("txtSenderInfoIdentifier", "Yksilöivä tunniste sanomalle vain omaan käyttöösi");
    txtInvoiceSenderAddress =
        kentta("txtInvoiceSenderAddress", "Oma verkkolaskuosoite, johon ilmoitukset tulevat (= Finvoicen lähetysosoite)");
    txtInvoiceSenderIntermediatorAddress =
        kentta("txtInvoiceSenderIntermediatorAddress", "Välittäjän BIC-tunnus (esim. HANDFIHH)");
    txtPaymentInstructionIdentifier =
        kentta("txtPaymentInstructionIdentifier", "Laskutuskohteen tunniste (= EpiPaymentInstructionId)", "1");
    lblMax35 = new QLabel(QStringLiteral("(max 35 merkkiä)"), this);
    lblMax35->setObjectName(QStringLiteral("lblMax35"));
    // A label does not normally paint its own background, so without this the red set in
    // pituusMuuttui would not show.
    lblMax35->setAutoFillBackground(true);
    lomake->addRow(QStringLiteral("Laskutuskohde"), lblMax35);
    txtSellerInvoiceTypeText = kentta("txtSellerInvoiceTypeText", "suomeksi");
    txtSellerInvoiceTypeTextSV = kentta("txtSellerInvoiceTypeTextSV", "ruotsiksi");
    txtSellerInvoiceTypeTextEN = kentta("txtSellerInvoiceTypeTextEN", "englanniksi");
    txtSellerInstructionFreeText = kentta("txtSellerInstructionFreeText", "Vapaa ohjeteksti suomeksi");
    txtSellerInstructionFreeTextSV = kentta("txtSellerInstructionFreeTextSV", "ruotsiksi");
    txtSellerInstructionFreeTextEN = kentta("txtSellerInstructionFreeTextEN", "englanniksi");
    txtCountryCode = kentta("txtCountryCode", "Kotipaikan maakoodi", "FI");
    txtCountryName = kentta("txtCountryName", "Kotipaikan maa", "Suomi");
    auto *koko = new QVBoxLayout(this);
    koko->addLayout(lomake);
    koko->addLayout(platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta));

    // Read after the boxes have their defaults ("1", "FI", "Suomi"), so that saved values replace
    // the defaults and not the other way round.
    VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    for (QLineEdit *e : {txtSellerInvoiceTypeText, txtSellerInvoiceTypeTextSV, txtSellerInvoiceTypeTextEN})
        connect(e, &QLineEdit::textChanged, this, [this] { pituusMuuttui(); });
    // The signals were connected after the file was read, so the loaded texts have not been
    // checked yet; this call colours them for the first showing.
    pituusMuuttui();
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
}

QString frmFinvoiceLaskuttajatiedot::asetustiedosto()
{
    // Static, so the path can be had without opening the window. The working folder must end with
    // a separator.
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("finvlask.oma"));
}

void frmFinvoiceLaskuttajatiedot::cmdOK_Click()
{
    // If saving fails the window stays open and the typed values are kept.
    if (VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        ok();
}

void frmFinvoiceLaskuttajatiedot::pituusMuuttui()
{
    bool liianPitkia = false;
    // All three boxes are checked on every change, because the label tells of them together: with
    // texts of 40, 10 and 36 characters, shortening the first to 35 clears its box but leaves the
    // label red for the third.
    for (QLineEdit *e : {txtSellerInvoiceTypeText, txtSellerInvoiceTypeTextSV, txtSellerInvoiceTypeTextEN}) {
        const bool liian = e->text().size() > kPisinTyyppiteksti;
        liianPitkia = liianPitkia || liian;
        varita(e, QPalette::Base, QPalette::Text, liian ? Qt::red : Qt::white, liian ? Qt::white : Qt::black);
    }
    varita(lblMax35, QPalette::Window, QPalette::WindowText,
         liianPitkia ? QColor(Qt::red) : palette().color(QPalette::Button), liianPitkia ? Qt::white : Qt::black);
}
