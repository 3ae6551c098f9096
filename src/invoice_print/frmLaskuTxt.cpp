/*
 * Asks for the folder, the number range and the layout file of a text-file run, and lets OK
 * through only when they are filled in. The constructor fills the boxes from a record shared by
 * all instances, and both buttons write the boxes back to it, so a new dialog continues where the
 * last one stopped. Nothing is stored on disk here.
 */
#include "invoice_print/frmLaskuTxt.h"

#include "ui_frmLaskuTxt.h"

#include "foundation/session_globals.h"
#include "platform/forms/MsgBox.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace {

// What the boxes held when the dialog was last closed.
struct Arvot {
    QString kansio, eka, vika, sovitus;
};
Arvot &muistetut()
{
    static Arvot a;
    return a;
}

}  // namespace

frmLaskuTxt::frmLaskuTxt(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmLaskuTxt>())
{
    ui->setupUi(this);
    txtKansio = ui->txtKansio;
    txtEkaLsno = ui->txtEkaLsno;
    txtVikaLsno = ui->txtVikaLsno;
    txtLomakesovitus = ui->txtLomakesovitus;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;
    const Arvot &a = muistetut();
    txtKansio->setText(a.kansio);
    txtEkaLsno->setText(a.eka);
    txtVikaLsno->setText(a.vika);
    txtLomakesovitus->setText(a.sovitus);
    connect(cmdOK, &QPushButton::clicked, this, &frmLaskuTxt::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        muistetut() = {txtKansio->text(), txtEkaLsno->text(), txtVikaLsno->text(), txtLomakesovitus->text()};
        cancel();
    });
}

// Defined here, where ui_frmLaskuTxt.h is included, because unique_ptr needs the complete Ui type
// to delete it. The header only declares that type.
frmLaskuTxt::~frmLaskuTxt() = default;

QString frmLaskuTxt::lomakesovitus() const
{
    const QString nimi = txtLomakesovitus->text().trimmed();
    if (nimi.isEmpty() || QFileInfo(nimi).isAbsolute())
        return nimi;
    // Joined without a separator, so the folder has to end with one: "C:/firma/" and "sovitus.txt"
    // give "C:/firma/sovitus.txt". An empty name is returned as it is, so that it isn't mistaken
    // for the folder itself.
    return QmvAloitus::gTyoHakemisto + nimi;
}

void frmLaskuTxt::cmdOK_Click()
{
    // Stored before the checks, so the input is remembered even when OK is refused.
    muistetut() = {txtKansio->text(), txtEkaLsno->text(), txtVikaLsno->text(), txtLomakesovitus->text()};
    const auto puuttuu = [](QLineEdit *laatikko, const QString &viesti) {
        platform::forms::MsgBox(viesti, platform::forms::vbOKOnly + platform::forms::vbExclamation,
                                QStringLiteral("Tulosta laskut tekstitiedostoiksi"));
        laatikko->setFocus();
    };
    if (txtKansio->text().trimmed().isEmpty())
        return puuttuu(txtKansio, QStringLiteral("Anna kansio, johon tekstitiedostot tehdään."));
    if (txtEkaLsno->text().trimmed().isEmpty())
        return puuttuu(txtEkaLsno, QStringLiteral("Anna ensimmäisen tulostettavan laskun numero."));
    if (txtVikaLsno->text().trimmed().isEmpty())
        return puuttuu(txtVikaLsno, QStringLiteral("Anna viimeisen tulostettavan laskun numero."));
    const QString sovitus = lomakesovitus();
    // isFile() also turns down a folder of that name. The empty case is tested separately to give
    // its own message instead of a "not found" without a name.
    if (sovitus.isEmpty() || !QFileInfo(sovitus).isFile())
        return puuttuu(txtLomakesovitus, sovitus.isEmpty()
                                             ? QStringLiteral("Anna lomakesovitustiedosto.")
                                             : QStringLiteral("Lomakesovitustiedostoa ") + sovitus
                                                   + QStringLiteral(" ei löydy."));
    ok();
}
