/*
 * Takes an import from the open-file dialog to inserted rows, with one common way of refusing bad
 * input. kysyTuotava gives the path, lueTuotavaTiedosto its bytes and tuontiSumma the amounts; the
 * last two refuse through hylkaa, which throws kVirheellinenTiedosto. tuoTarkistettuna runs the
 * whole import and tells that error number from other failures. The refusal text says nothing was
 * read into the ledger, so a refusal must come before the rows are committed.
 */
#include "ledger/ledger_import_files.h"
#include "ledger/ledger_imports.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/money.h"
#include "foundation/number_text.h"
#include "documents/document/entry_rounding.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <QFile>

#include <cmath>

namespace RsTuonti {

namespace {

// Far above any ledger the old programs kept: a larger file is no ledger file.
constexpr qint64 kSuurinTiedosto = 256LL * 1024 * 1024;

}  // namespace

QString kysyTuotava(const QString &paate, const QString &otsikko, const QString &suodatin, const QString &ehdotus)
{
    // The dialog belongs to the main window and is shared, so each property used here is set anew
    // before it is shown.
    platform::forms::CommonDialog &d = Kehys::paaikkunanTiedostodialogi();
    d.InitDir = VareZevYht2::withoutTrailingSlash(VareZevYht2::gJuurenPolku);
    d.FileName = ehdotus;
    d.DefaultExt = paate;
    d.DialogTitle = otsikko;
    d.Filter = suodatin;
    d.Flags = platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly;
    d.CancelError = false;
    if (!d.ShowOpen()) {
        d.FileName.clear();
        return QString();
    }
    return d.FileName;
}

QByteArray lueTuotavaTiedosto(const QString &polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        hylkaa(QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi lukea: ") + f.errorString());
    // Checked before readAll, so an oversized file is never loaded into memory; exactly 256 MB
    // still passes.
    if (f.size() > kSuurinTiedosto)
        hylkaa(QStringLiteral("Tiedosto ") + polku + QStringLiteral(" on liian suuri reskontratiedostoksi (") +
               QString::number(f.size() / (1024 * 1024)) + QStringLiteral(" Mt)."));
    return f.readAll();
}

void hylkaa(const QString &viesti)
{
    throw platform::VbError(kVirheellinenTiedosto, viesti + QStringLiteral(" Mitään ei luettu reskontraan."));
}

double tuontiSumma(const QString &kentta, const QString &kohta)
{
    QString puhdas = kentta;
    // "1 234,50" becomes "1234.50" before it is parsed.
    puhdas.remove(u' ');
    puhdas.replace(u',', u'.');
    double luku = 0;
    bool kelpaa = true;
    try {
        luku = VareZevYht2::lueLuku(puhdas);
    } catch (const platform::VbError &) {
        kelpaa = false;  // an overflow
    }
    // isfinite is tested separately because a NaN compares false with every limit and would
    // otherwise pass.
    if (!kelpaa || !std::isfinite(luku) || std::fabs(luku) >= 1e15)
        hylkaa((kohta.isEmpty() ? QStringLiteral("Tiedosto") : kohta) + QStringLiteral(" sisältää liian suuren summan \"") +
               kentta.trimmed() + QStringLiteral("\"."));
    return VareZevYht2::Raha::luvusta(luku).luku();
}

void lisaaTuotuRivi(platform::dao::Database &db, const QString &sarakkeet, const QVariantList &arvot)
{
    if (RsRivit::kirjauksenKoeKoukku)
        RsRivit::kirjauksenKoeKoukku(QStringLiteral("tuotu rivi"));
    // Three values give "?, ?, ?". The column list goes into the statement as it stands, so it
    // must name as many columns as there are values, in the same order.
    db.Execute(QStringLiteral("INSERT INTO Reskontra (") + sarakkeet + QStringLiteral(") VALUES (") +
                   QStringList(arvot.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')',
               arvot);
}

bool tuoTarkistettuna(const QString &moduuli, const QString &rutiini, const std::function<bool()> &tuonti)
{
    return VareZevYht2::trap({0, moduuli, rutiini}, {}, false, [&] {
        try {
            return tuonti();
        } catch (const platform::VbError &v) {
            // Only a refusal is shown here; rethrowing hands any other error to the surrounding
            // trap.
            if (v.number() != kVirheellinenTiedosto)
                throw;
            platform::forms::MsgBox(v.description(), platform::forms::vbExclamation);
            return false;
        }
    });
}

}  // namespace RsTuonti
