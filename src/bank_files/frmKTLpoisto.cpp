/*
 * Asks what to do with the payment file named by gKTLtiedosto once it has been processed, and does
 * it. cmdOK_Click acts on the chosen radio button and hands a move to siirra; both answer true
 * when the window may close. A failed file operation is thrown by eiOnnistunut and ends in the
 * trap of cmdOK_Click, which leaves the window open.
 */
#include "bank_files/frmKTLpoisto.h"
#include "ui_frmKTLpoisto.h"

#include "bank_files/ktl_globals.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform::forms;

namespace {

const QString kModuuli = QStringLiteral("frmKTLpoisto");

// The kind of the processed file as the window names it.
QString tiedostonLaji()
{
    return RsKTL::gCamtTila ? QStringLiteral("camt.054") : QStringLiteral("KTL");
}

// Ends the operation from any depth. Being noreturn, it lets the callers go straight on to their
// success path after the failed check.
[[noreturn]] void eiOnnistunut(const QString &teksti)
{
    throw platform::VbError(75, teksti);
}

}  // namespace

frmKTLpoisto::frmKTLpoisto(QWidget *parent) : HiddenDialog(parent), ui(std::make_unique<Ui::frmKTLpoisto>())
{
    ui->setupUi(this);
    optSailyta = ui->optSailyta;
    optTuhoa = ui->optTuhoa;
    optSiirra = ui->optSiirra;
    txtUusiNimi = ui->txtUusiNimi;
    cmdSelaa = ui->cmdSelaa;
    cmdOK = ui->cmdOK;
    CommonDialog1 = new CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    setWindowTitle(RsKTL::gCamtTila ? QStringLiteral("Saapuvat maksut käsitelty (ISO 20022 XML camt.054)")
                                    : QStringLiteral("Saapuvat maksut käsitelty (KTL)"));
    ui->fraValinta->setTitle(QStringLiteral("Mitä teen käsitellylle ") + tiedostonLaji() + QStringLiteral("-tiedostolle?"));
    // Reacts to typing and also to the name that cmdSelaa_Click puts in the field, so giving a
    // name by either way chooses the move.
    connect(txtUusiNimi, &QLineEdit::textChanged, this, [this] { optSiirra->setChecked(true); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
}

frmKTLpoisto::~frmKTLpoisto() = default;

// Calls ok() directly and not cmdOK_Click, so a deletion or move that happens to be chosen is not
// carried out.
void frmKTLpoisto::reject()
{
    // Closing the window keeps the file, as "säilytä" does.
    ok();
}

void frmKTLpoisto::cmdSelaa_Click()
{
    VareZevYht2::trap({8331, kModuuli, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        CommonDialog1->DialogTitle = QStringLiteral("Siirrä ") + (RsKTL::gCamtTila ? tiedostonLaji() : QStringLiteral("ktl")) +
                                     QStringLiteral("-tiedosto nimelle");
        CommonDialog1->Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*||");
        CommonDialog1->InitDir = QmvAloitus::gTyoHakemisto;
        CommonDialog1->FileName.clear();
        CommonDialog1->DefaultExt.clear();
        CommonDialog1->Flags = cdlOFNHideReadOnly;
        // With this off, a cancelled dialog is seen as a false ShowSave, and the name already in
        // the field stays.
        CommonDialog1->CancelError = false;
        if (CommonDialog1->ShowSave())
            txtUusiNimi->setText(CommonDialog1->FileName);
    });
}

void frmKTLpoisto::cmdOK_Click()
{
    const bool valmis = VareZevYht2::trap({8332, kModuuli, QStringLiteral("cmdOK_Click")}, {}, false, [&] {
        const QString &tiedosto = RsKTL::gKTLtiedosto;
        if (optTuhoa->isChecked()) {
            if (MsgBox(QStringLiteral("Haluatko varmasti tuhota tiedoston ") + tiedosto + QStringLiteral("?"),
                       vbYesNo + vbInformation, QStringLiteral("Tuhotaan käsitelty ") + tiedostonLaji() + QStringLiteral("-tiedosto")) != vbYes)
                return false;
            // A file that is already gone counts as deleted; an error is raised when it exists and
            // cannot be removed.
            if (QFileInfo::exists(tiedosto) && !QFile::remove(tiedosto))
                eiOnnistunut(QStringLiteral("Tiedostoa ") + tiedosto + QStringLiteral(" ei voitu tuhota."));
            return true;
        }
        if (optSiirra->isChecked())
            return siirra();
        return true;
    });
    // valmis is false after a No, an unusable name or a trapped error, and the user can then
    // choose again.
    if (valmis)
        ok();
}

bool frmKTLpoisto::siirra()
{
    const QString &tiedosto = RsKTL::gKTLtiedosto;
    QString uusi = txtUusiNimi->text().trimmed();
    if (uusi.isEmpty()) {
        MsgBox(QStringLiteral("Anna nimi, jolle tiedosto siirretään."), vbOKOnly + vbExclamation);
        return false;
    }
    // A bare name is placed in the work folder and not in whatever directory the process happens
    // to run in: arkisto.txt becomes arkisto.txt under gTyoHakemisto.
    if (QFileInfo(uusi).isRelative())
        uusi = QDir(QmvAloitus::gTyoHakemisto).filePath(uusi);
    const QFileInfo kohde(uusi);
    if (kohde.isDir()) {
        MsgBox(QStringLiteral("Nimi ") + uusi + QStringLiteral(" on hakemisto. Anna tiedoston nimi."),
               vbOKOnly + vbExclamation);
        return false;
    }
    // Canonical paths see through links and differing spellings of one file. This has to come
    // before the replacing below, which would otherwise delete the payment file itself as the old
    // target.
    if (kohde.exists() && kohde.canonicalFilePath() == QFileInfo(tiedosto).canonicalFilePath())
        return true;
    if (kohde.exists()) {
        if (MsgBox(QStringLiteral("Tiedosto ") + uusi + QStringLiteral(" on jo levyllä.\nHaluatko varmasti siirtää sen päälle?"),
                   vbYesNo + vbInformation, QStringLiteral("Tiedosto on jo levyllä")) != vbYes)
            return false;
        // QFile::rename and QFile::copy do not overwrite, so the old target has to go first.
        if (!QFile::remove(uusi))
            eiOnnistunut(QStringLiteral("Tiedostoa ") + uusi + QStringLiteral(" ei voitu korvata."));
    }
    if (QFile::rename(tiedosto, uusi))
        return true;
    // Another file system: a copy, and the original removed only when the copy is whole.
    if (!QFile::copy(tiedosto, uusi))
        eiOnnistunut(QStringLiteral("Tiedostoa ") + tiedosto + QStringLiteral(" ei voitu siirtää nimelle ") + uusi +
                     QStringLiteral("."));
    // At this point both files exist, and the message says so, because the move is only half done.
    if (!QFile::remove(tiedosto))
        eiOnnistunut(QStringLiteral("Tiedosto kopioitiin nimelle ") + uusi + QStringLiteral(", mutta tiedostoa ") +
                     tiedosto + QStringLiteral(" ei voitu poistaa."));
    return true;
}
