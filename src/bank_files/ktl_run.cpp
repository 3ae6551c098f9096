// The incoming-payment run: its steps in order, the file dialog, the two showings of the work
// table and the deletion of the run's files.
#include "bank_files/ktl_run.h"

#include "bank_files/camt054_import.h"
#include "bank_files/frmKTLehdotus.h"
#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmKTLtiedosto.h"
#include "bank_files/frmValitsePankki.h"
#include "bank_files/ktl_booked_register.h"
#include "bank_files/ktl_booking.h"
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_proposal.h"
#include "bank_files/ktl_reports.h"
#include "bank_files/ktl_work_database.h"
#include "bank_files/multibank_calls.h"
#include "bank_files/multibank_handoff.h"
#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "company/ledger_globals.h"
#include "ledger/open_invoices.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QRadioButton>

namespace RsKTL {

namespace {

using platform::dao::Database;
using platform::forms::setMousePointer;
using platform::forms::vbDefault;
using platform::forms::vbHourglass;

const QString kModuuli = QStringLiteral("RsKTL");

}  // namespace

// The booking proposal, its review and the booking. False when the booking failed or was refused
// (reported; nothing was booked): the run then closes and keeps its file. A proposal that failed
// was reported and goes straight to the closing steps.
bool kirjausehdotusJaKirjaus(const KTLvalinnat &valinnat)
{
    const bool ehdotettu = KTLkirjausehdotus(valinnat);
    setMousePointer(vbDefault);
    if (!ehdotettu)
        return true;
    // True means that the user has been told nothing can be booked; review and booking are then
    // skipped, but the lists are still made.
    if (IlmoitaTyhjaEhdotus()) {
        // Every payment left in KTL is listed as not booked, with its reason.
        const int jaljella = VareZevYht2::trap({360, kModuuli, QStringLiteral("IlmoitaTyhjaEhdotus")}, {}, 0, [] {
            auto db = Database::openWorkFile(gKTLapuDB);
            return db.ReadRows(QStringLiteral("SELECT COUNT(*) FROM KTL")).value(0).value(0).toInt();
        });
        // The list gets one entry for each row still in KTL, because the report pairs results with
        // rows by position.
        TulostaKTLraportti(QList<KTLkirjattu>(jaljella), valinnat);
        return true;
    }
    NaytaKTLehdotus();
    // Cancelling the review counts as a normal end: nothing is booked or listed, and the caller
    // goes on to its closing steps.
    if (QmvAloitus::gPeruutettu)
        return true;
    setMousePointer(vbHourglass);
    const auto kirjatut = KirjaaKTL(valinnat);
    setMousePointer(vbDefault);
    if (!kirjatut)
        return false;
    // The lists are made from the results the booking returned, so this must come after it and
    // only when it succeeded.
    TulostaKTLraportti(*kirjatut, valinnat);
    RsNayta::UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
    return true;
}

namespace {

// Shows the work table's window for both stages; `paikka` and `rutiini` only tell an error report
// which showing failed. The callers have set the hourglass, so it is taken off before the modal
// window opens. The user's choice is read afterwards from gPeruutettu.
void naytaKTL(int paikka, const QString &rutiini, const QString &vaihe)
{
    VareZevYht2::trap({paikka, kModuuli, rutiini}, {}, [&] {
        frmKTLtiedosto ikkuna(Kehys::paaikkuna());
        ikkuna.setWindowTitle(QmvAloitus::gYrityksenNimi + QStringLiteral(" - ") + vaihe + gKTLtiedosto);
        setMousePointer(vbDefault);
        platform::forms::showModal(ikkuna);
    });
}

}  // namespace

// Runs the whole chain: get the file, create the work database, read the file into it, show it,
// remove payments already booked, correct the rest, show it again, then propose and book. A cancel
// before the work database exists simply returns. Later cancels fall through the nested conditions
// to the closing steps, which delete the work files and open the window about the payment file.
// Only a failed booking leaves by its own exit.
void AjaKTLnkirjaus(const QString &laji)
{
    // Any text that is not empty selects camt.054; an empty one selects KTL. The file dialog, the
    // window titles and the reports take the kind from gCamtTila instead.
    const bool camt = !laji.isEmpty();
    VareZevYht2::trap({359, QStringLiteral("RsKTL / AjaKTLnkirjaus"), QStringLiteral("paikka = 1")}, {},
                      [&](VareZevYht2::Paikka &p) {
        // Writes the current step into the trap's place, so an error is reported with the last
        // step begun. The numbers are labels and do not run in order: the multibank branch goes 2,
        // 6, 7, the other 2, 3, 4, 5, and both continue from 8.
        const auto paikka = [&](const char *merkki) { p.routine = QStringLiteral("paikka = ") + QString::fromUtf8(merkki); };
        // The file is asked for only when this name is empty, so a name left from an earlier run
        // would be read again without a question.
        gKTLtiedosto.clear();
        const KTLvalinnat valinnat = lueKTLvalinnat();
        paikka("2");
        if (monipankkiyhteys::monipankkiMaaritetty()) {
            // This marker carries advice as well as a number, because an error in the fetch below
            // is reported with it.
            paikka("6. Tarkista perustiedoista, että Y-tunnus on syötetty muodossa 1234567-8");
            gKTLtiedosto = monipankkiyhteys::NoudaMonipankilla(camt ? QStringLiteral("camt.054") : QStringLiteral("KTL"));
            paikka("7");
            if (gMonipankkiKeskeytys)
                return;
        } else {
            paikka("3");
            frmValitsePankki pankki(Kehys::paaikkuna());
            platform::forms::showModal(pankki);
            paikka("4");
            if (QmvAloitus::gPeruutettu)
                return;
            paikka("5");
        }
        // The current folder is remembered before the file dialog can open, and set back on the
        // failed-booking exit and in the closing steps.
        const QString kansio = QDir::currentPath();
        paikka("8");
        // Asked only when the steps above gave no file. If the name is still empty afterwards, the
        // user chose none, and the run ends before anything is created.
        if (gKTLtiedosto.isEmpty())
            KysyKTLtiedosto();
        if (gKTLtiedosto.isEmpty())
            return;
        paikka("9");
        setMousePointer(vbHourglass);
        // The work database has to exist before either reader fills its KTL table.
        LuoKTLapuDB();
        paikka("10");
        const bool luettu = camt ? PoimiISOsaapuvat(gKTLtiedosto) : PoimiKTLtiedot(gKTLtiedosto);
        // A file refused or unreadable leaves KTL empty: the run goes to its closing steps.
        if (luettu) {
            paikka("11");
            NaytaLuettuKTL();
            if (!QmvAloitus::gPeruutettu) {
                paikka("12");
                setMousePointer(vbHourglass);
                // Payments already booked leave KTL before the others are corrected, and so before
                // the proposal. Their messages are kept and shown by IlmoitaKirjatut once both
                // steps are done.
                const QStringList kirjatut = PoistaKirjatutKTLsta();
                OikaiseKTLtiedot();
                if (IlmoitaKirjatut(kirjatut)) {
                    paikka("13");
                    NaytaKirjausvalmisKTL();
                    if (!QmvAloitus::gPeruutettu) {
                        paikka("14");
                        // This exit skips the window about the payment file, so the file stays for
                        // a new attempt. As it also skips the closing steps, it must delete the
                        // work files and restore the folder itself.
                        if (!kirjausehdotusJaKirjaus(valinnat)) {
                            TuhoaKTLapuDBt();
                            QDir::setCurrent(kansio);
                            return;
                        }
                    }
                }
            }
        }
        TuhoaKTLapuDBt();
        paikka("20");
        QDir::setCurrent(kansio);
        paikka("21");
        setMousePointer(vbDefault);
        frmKTLpoisto poisto(Kehys::paaikkuna());
        // A refused file was read into nothing: it is not offered for destruction.
        if (!luettu)
            poisto.optTuhoa->setEnabled(false);
        platform::forms::showModal(poisto);
    });
    // Stands outside the trap, so the hourglass is removed after early returns and reported errors
    // as well.
    setMousePointer(vbDefault);
}

// True when no KTL row has a state, after showing why each payment was left out. False when at
// least one payment can be booked, and also when the check itself fails; the run then goes on to
// the review.
bool IlmoitaTyhjaEhdotus()
{
    return VareZevYht2::trap({360, kModuuli, QStringLiteral("IlmoitaTyhjaEhdotus")}, {}, false, [&] {
        auto db = Database::openWorkFile(gKTLapuDB);
        // A proposed payment carries its ledger row's state.
        if (!db.ReadRows(QStringLiteral("SELECT rowid FROM KTL WHERE Tila IS NOT NULL AND Tila <> ''"), {}, 1).isEmpty())
            return false;
        // Collects one line per payment, first from KTL and then from Löytymättömät when that
        // table exists. A payment of 50,00 with reference 1234 and no remark reads "1234  50,00 €:
        // ei kirjattavaa".
        QStringList rivit;
        for (const char *taulu : {"KTL", "Löytymättömät"}) {
            if (!db.TableDefs.Exists(QString::fromUtf8(taulu)))
                continue;
            for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT Viitenumero, Markkaa, Huomautus FROM [") +
                                                     QString::fromUtf8(taulu) + QStringLiteral("] ORDER BY rowid"))) {
                const QString viite = r.at(0).toString().trimmed();
                rivit << (viite.isEmpty() ? QStringLiteral("(ei viitettä)") : viite) + QStringLiteral("  ") +
                             VareZevYht2::Raha::arvosta(r.at(1)).teksti() + QStringLiteral(" €: ") +
                             (r.at(2).toString().trimmed().isEmpty() ? QStringLiteral("ei kirjattavaa")
                                                                       : r.at(2).toString().trimmed());
            }
        }
        // Keeps the message box to a readable height: of 25 lines the first 20 are shown, followed
        // by "… ja 5 muuta."
        constexpr int kNaytettavat = 20;
        QStringList naytetyt = rivit.mid(0, kNaytettavat);
        if (rivit.size() > kNaytettavat)
            naytetyt << QStringLiteral("… ja ") + QString::number(rivit.size() - kNaytettavat) + QStringLiteral(" muuta.");
        setMousePointer(vbDefault);
        platform::forms::MsgBox(QStringLiteral("Kirjausehdotus on tyhjä: yhtään suoritusta ei voi kirjata.") +
                                    (naytetyt.isEmpty() ? QString() : QStringLiteral("\n\n") + naytetyt.join(u'\n')),
                                platform::forms::vbInformation, QStringLiteral("Ei kirjattavaa"));
        return true;
    });
}

// Returns nothing: the caller reads gPeruutettu after the window closes to learn whether to book.
void NaytaKTLehdotus()
{
    VareZevYht2::trap({360, kModuuli, QStringLiteral("NaytaKTLehdotus")}, {}, [&] {
        frmKTLehdotus ikkuna(Kehys::paaikkuna());
        ikkuna.setWindowTitle(QmvAloitus::gYrityksenNimi + QStringLiteral(" - ") + ikkuna.windowTitle());
        setMousePointer(vbDefault);
        platform::forms::showModal(ikkuna);
    });
}

// Only the work database is in the transaction; the ledger is opened for poistaKirjatut to compare
// with. The messages are returned after the commit, so they describe rows that are really gone.
// After an error the list is empty, which IlmoitaKirjatut takes as nothing to tell.
QStringList PoistaKirjatutKTLsta()
{
    return VareZevYht2::trap({354, kModuuli, QStringLiteral("OikaiseKTLtiedot")}, {}, QStringList(), [] {
        auto db = Database::openWorkFile(gKTLapuDB);
        auto reskontra = Database::open(RsYleiset::gReskontranTietokanta);
        platform::dao::WriteTransaction tx(db);
        const QStringList viestit = poistaKirjatut(db, reskontra);
        tx.commit();
        return viestit;
    });
}

// Decides whether the run goes on: true without a message when nothing was removed, true after
// listing the removed payments when others remain, false when none remain or the check fails.
bool IlmoitaKirjatut(const QStringList &viestit)
{
    return VareZevYht2::trap({354, kModuuli, QStringLiteral("OikaiseKTLtiedot")}, {}, false, [&] {
        if (viestit.isEmpty())
            return true;
        setMousePointer(vbDefault);
        auto db = Database::openWorkFile(gKTLapuDB);
        auto jaljella = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM KTL"), platform::dao::dbOpenSnapshot);
        // With no rows left the whole file was booked before, so one message about the file
        // replaces the list of payments.
        if (jaljella.Fields[0].Value().toInt() == 0) {
            platform::forms::MsgBox(QStringLiteral("Tiedoston ") + gKTLtiedosto +
                                        QStringLiteral(" suoritukset on jo kirjattu; tiedostoa ei kirjata uudelleen."),
                                    platform::forms::vbExclamation);
            return false;
        }
        // With 23 messages the box shows 20 and then "… ja 3 muuta jo kirjattua suoritusta."
        constexpr int kNaytettavat = 20;
        QStringList rivit = viestit.mid(0, kNaytettavat);
        if (viestit.size() > kNaytettavat)
            rivit << QStringLiteral("… ja ") + QString::number(viestit.size() - kNaytettavat) +
                         QStringLiteral(" muuta jo kirjattua suoritusta.");
        platform::forms::MsgBox(rivit.join(u'\n'), platform::forms::vbInformation);
        return true;
    });
}

void KysyKTLtiedosto()
{
    VareZevYht2::trap({356, kModuuli, QStringLiteral("KysyKTLtiedosto")}, {}, [&] {
        platform::forms::CommonDialog oma;
        // The main window's dialog is used when there is one and may hold values from earlier use,
        // so the name and filter are set anew before the default path is applied.
        platform::forms::CommonDialog &d = Kehys::paaikkuna() ? Kehys::paaikkunanTiedostodialogi() : oma;
        const QString kaikki = QStringLiteral("kaikki tiedostot (*.*)|*.*||");
        const QString oletus = VareZevYht2::localPath(gPankinOletushakemisto);
        const bool kuvio = oletus.contains(u'*') || oletus.contains(u'?');
        d.FileName.clear();
        d.Filter = kaikki;
        d.FilterIndex = 1;
        if (!kuvio && oletus.endsWith(u'/')) {
            d.InitDir = VareZevYht2::withoutTrailingSlash(oletus);
        } else {
            const QString kansio = VareZevYht2::fe_PolunHakemisto(oletus);
            if (!kansio.isEmpty())
                d.InitDir = VareZevYht2::withoutTrailingSlash(kansio);
            d.FileName = VareZevYht2::fe_PolunTiedosto(oletus);
            if (kuvio)
                d.Filter = QStringLiteral("Ktl-tiedostot(") + d.FileName + QStringLiteral(")|") + d.FileName +
                           QStringLiteral("|") + kaikki;
        }
        d.DefaultExt = gCamtTila ? QStringLiteral("xml") : QStringLiteral("ktl");
        d.DialogTitle = gCamtTila ? QStringLiteral("Valitse camt.054 XML-tiedosto") : QStringLiteral("Valitse KTL-tiedosto");
        d.Flags = platform::forms::cdlOFNHideReadOnly | platform::forms::cdlOFNFileMustExist;
        d.CancelError = false;
        // A cancelled dialog gives an empty name, which AjaKTLnkirjaus takes as the end of the
        // run.
        gKTLtiedosto = d.ShowOpen() ? d.FileName : QString();
    });
}

void NaytaLuettuKTL()
{
    naytaKTL(361, QStringLiteral("NaytaLuettuKTL"),
             gCamtTila ? QStringLiteral("Alkuperäinen (ISO 20022 XML camt.054) - ") : QStringLiteral("Alkuperäinen KTL - "));
}

void NaytaKirjausvalmisKTL()
{
    naytaKTL(355, QStringLiteral("NaytaKirjausvalmisKTL"),
             gCamtTila ? QStringLiteral("Kirjausvalmis (ISO 20022 XML camt.054) - ")
                       : QStringLiteral("Kirjausvalmis KTL - "));
}

void TuhoaKTLraportit()
{
    VareZevYht2::trap({345, kModuuli, QStringLiteral("TuhoaKTLraportit")}, {}, [] {
        for (const char *nimi : {"ktlrapo.txt", "ktlrapo2.txt", "ktlrapo3.txt"})
            TuhoaTiedosto(QmvAloitus::gTyoHakemisto + QString::fromLatin1(nimi));
    });
}

// Clears the names in the company folder as well as the report tables in the private work folder.
// The report lists read those tables, so this may run only after the reporting is done.
void TuhoaKTLapuDBt()
{
    VareZevYht2::trap({365, kModuuli, QStringLiteral("TuhoaKTLapuDBt")}, {}, [] {
        for (const char *nimi : {"ktltulo1.tmp", "ktltulo2.tmp", "ktltulo3.tmp"})
            TuhoaTiedosto(QmvAloitus::gTyoHakemisto + QString::fromLatin1(nimi));
        // The report work tables are made in the private work folder.
        TuhoaTiedosto(ktlTulo1());
        TuhoaTiedosto(ktlTulo2());
    });
}

// An empty path or a missing file is no error, so callers can pass names that may never have been
// created. A failed removal is reported here and goes no further, which lets the loops above
// continue with their next file.
void TuhoaTiedosto(const QString &polku)
{
    VareZevYht2::trap({346, QStringLiteral("RsKTL:TuhoaTiedosto"), QStringLiteral("Tiedosto: ") + polku}, {}, [&] {
        if (polku.isEmpty() || !QFileInfo::exists(polku))
            return;
        if (!QFile::remove(polku))
            throw platform::VbError(75, QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voi poistaa."));
    });
}

}  // namespace RsKTL
