// The company list's commands that rebuild an invoicing database and repair its document ids.
#include "app/frmYritykset.h"

#include "app/frmKorjataanTunnisteita.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "documents/saving/document_id_repair.h"
#include "documents/saving/invoicing_databases.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QLabel>

namespace {

const QString kModuuli = QStringLiteral("frmYritykset");
const QString kLaskutustietokannat = QStringLiteral("Laskutustietokannat (*.qas)|*.qas||");

}  // namespace

QString frmYritykset::kysyLaskutustietokanta(const QString &otsikko)
{
    using namespace platform::forms;
    CommonDialog1->InitDir = VareZevYht2::gJuurenPolku;
    CommonDialog1->FileName.clear();
    CommonDialog1->DefaultExt = QStringLiteral("qas");
    CommonDialog1->DialogTitle = otsikko;
    CommonDialog1->Filter = kLaskutustietokannat;
    CommonDialog1->Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    CommonDialog1->CancelError = true;
    try {
        CommonDialog1->ShowOpen();
    } catch (const platform::VbError &e) {
        if (e.number() != platform::err::DialogCancelled)
            throw;
        return {};
    }
    return CommonDialog1->FileName;
}

void frmYritykset::kytkeKorjaukset()
{
    using VareZevYht2::trap;
    connect(mnuPelastaTietokanta, &QAction::triggered, this, [this] {
        LsTiedosto::setTiedostodialogi(CommonDialog1);
        LsTiedosto::PelastaTietokanta();
        LsTiedosto::setTiedostodialogi(nullptr);
    });
    connect(mnuTaydennaLaskuntunnisteet, &QAction::triggered, this, [this] {
        trap({4088, kModuuli, QStringLiteral("mnuTaydennaLaskuntunnisteet_Click")}, {}, [&] {
            const QString polku = kysyLaskutustietokanta(QStringLiteral("Täydennä laskuntunnisteet"));
            if (!polku.isEmpty())
                LsTiedosto::TaydennaLaskuntunnisteet(polku);
        });
    });
    connect(mnuNumeroiReskontratunnisteet, &QAction::triggered, this, [this] {
        trap({4988, kModuuli, QStringLiteral("mnuNumeroiReskontratunnisteet_Click")}, {}, [&] {
            const QString polku = kysyLaskutustietokanta(QStringLiteral("Uudelleennumeroi reskontratunnisteet"));
            if (!polku.isEmpty())
                LsTiedosto::NumeroiReskontratunnisteet(polku);
        });
    });
    connect(mnuTiedostoKorjaaTunnisteet, &QAction::triggered, this, [this] {
        trap({4088, kModuuli, QStringLiteral("mnuTiedostoKorjaaTunnisteet_Click")}, {}, [&] {
            const QString polku = kysyLaskutustietokanta(QStringLiteral("Korjaa tunnisteet"));
            if (polku.isEmpty())
                return;
            using namespace platform::forms;
            frmKorjataanTunnisteita odota(this);
            odota.show();
            DoEvents();
            setMousePointer(vbHourglass);
            LsTiedosto::KorjauksenEdistyminen edistyminen;
            edistyminen.vaihe = [&odota](const QString &teksti) {
                odota.Label1->setText(teksti);
                DoEvents();
            };
            edistyminen.laskuri = [&odota](int rivit) {
                odota.lblLaskuri->setText(QString::number(rivit));
                DoEvents();
            };
            LsTiedosto::KorjaaTunnisteet(polku, edistyminen);
            setMousePointer(vbDefault);
            odota.close();
        });
    });
}
