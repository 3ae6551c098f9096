/*
 * Deletes old invoices, or ledger rows in state 7 up to a limit, after copying the database to a
 * numbered file beside it. cmdPoista_Click turns the user's range into a Rajaus, ehdokkaat picks
 * the ids, and kirjoitaPoistettavat stores their headers in a work file that the deletes read.
 * cmdPoistaENSUt_Click needs only a limit, the user's consent and one delete. Both stop if
 * teeVarmuuskopio returns false, and both finish in valmis, which sets m_muuttui and hides the
 * dialog.
 */
#include "app/frmVanhPois.h"

#include "foundation/in_use_refusal.h"
#include "foundation/session_globals.h"
#include "foundation/notepad_opener.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "documents/screen/entry_document.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <cmath>

namespace {

namespace forms = platform::forms;
using platform::dao::Database;
using platform::dao::dbOpenSnapshot;

const QString kModuuli = QStringLiteral("frmVanhPois");
const QString kSelitys = QStringLiteral(
    "Poistetaan vanhoja laskuja, jotka ovat reskontran mukaan kokonaan maksettuja. HUOM! Laskut poistuvat "
    "kokonaan, eli et saa niistä enää tilastoja. Tosin vanhakin aineisto jää talteen kovalevylle: esimerkiksi "
    "firma.qas-nimisen aineiston poistamaton versio jää talteen nimelle firma.001, firma.002, firma.003 jne.");
// The texts serve both as list choices and as column names in the SQL of ehdokkaat, so changing
// one for the screen would also change the query.
const QString kPaivamaara = QStringLiteral("Päivämäärä");
const QString kErapaiva = QStringLiteral("Eräpäivä");
const QString kLaskunnumero = QStringLiteral("Laskunnumero");
const QString kLaskuntunniste = QStringLiteral("Laskuntunniste");

// Calls the hook with the name of the stage just reached, or does nothing when no hook is set. The
// hook runs in place, so at "vahvistus" the deletes are done but not yet committed.
void koe(const char *vaihe)
{
    if (frmVanhPois::koeKoukku)
        frmVanhPois::koeKoukku(QString::fromUtf8(vaihe));
}

// Surrounding spaces and letter case do not matter: " 123k " is a receipt number, while "123" and
// an empty text are not.
bool kuitinnumero(const QString &numero)
{
    return numero.trimmed().endsWith(u'K', Qt::CaseInsensitive);
}

// The range the user chose, checked.
struct Rajaus {
    // The field decides which pair of bounds is used: the dates for the two date fields, the
    // numbers for the rest. The other pair keeps its starting values.
    QString kentta;
    QDate alkuPvm, loppuPvm;
    double alku = 0, loppu = 0;
    bool kuitit = false;  // "Laskunnumero" with receipt numbers at both ends

    // Both ends belong to the range. A bound and a field value go through the same conversion, so
    // they are compared on equal terms.
    bool sopii(const QVariant &arvo) const
    {
        if (kentta == kPaivamaara || kentta == kErapaiva) {
            // An invoice without a date is never in a date range, so it is not deleted by date.
            if (!arvo.isValid() || arvo.toString().trimmed().isEmpty())
                return false;
            const QDate pvm = VareZevYht2::pvmArvosta(arvo);
            return pvm.isValid() && pvm >= alkuPvm && pvm <= loppuPvm;
        }
        // With receipt bounds such as 100K and 200K, a header numbered 150 is turned down here
        // although its number fits the range.
        if (kuitit && !kuitinnumero(arvo.toString()))
            return false;
        const double n = LsGlobaalit::Val(arvo);
        return n >= alku && n <= loppu;
    }
};

// The ids of the headers in the range; unless open ones go too, those with an open or partly paid
// ledger row are left out.
QStringList ehdokkaat(Database &db, const Rajaus &r, bool avoimetkin)
{
    // The open ids are gathered first, so each header needs only a set lookup. A header with no
    // ledger row at all is not in the set and therefore does not count as open.
    QSet<QString> avoimet;
    if (!avoimetkin) {
        auto resk = db.OpenRecordset(
            QStringLiteral("SELECT DISTINCT Laskuntunniste FROM Reskontra WHERE Tila = '1' OR Tila = '2'"), dbOpenSnapshot);
        for (; !resk.Eof(); resk.MoveNext())
            avoimet.insert(resk.Fields[0].Value().toString());
    }
    QStringList tunnisteet;
    // A column name cannot be a bound parameter, so it is put into the text. It comes from the
    // dialog's fixed list or its default, not from typed text.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste, [%1] FROM Laskuotsikot").arg(r.kentta),
                               dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString tunniste = rs.Fields[0].Value().toString();
        if (r.sopii(rs.Fields[1].Value()) && !avoimet.contains(tunniste))
            tunnisteet << tunniste;
    }
    return tunnisteet;
}

// One fixed name, so that the writing, the deleting query and the clean-up all mean the same file.
QString tyotiedosto()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~pois2.tmp");
}

// "~pois2.tmp" made anew: table Poistettavat, the whole headers of the candidates.
void kirjoitaPoistettavat(const QString &tietokanta, const QStringList &tunnisteet)
{
    const QString polku = tyotiedosto();
    // Clears away a file left by an earlier run, whose tables would clash with the ones made here.
    // When there is none, the call just returns false.
    QFile::remove(polku);
    Database apu = Database::create(polku);
    apu.Execute(QStringLiteral("CREATE TABLE Valitut (Laskuntunniste TEXT(255))"));
    {
        // One transaction for all the inserts avoids a commit per id. The block closes it before
        // the next statement reads the table.
        platform::dao::WriteTransaction tx(apu);
        for (const QString &t : tunnisteet)
            apu.Execute(QStringLiteral("INSERT INTO Valitut (Laskuntunniste) VALUES (?)"), {t});
        tx.commit();
    }
    // Ids go through the table Valitut instead of a long list in the SQL text. IN matches each
    // header once, so an id occurring twice among the candidates does not double its row.
    apu.Execute(QStringLiteral("SELECT * INTO Poistettavat FROM Laskuotsikot") + platform::dao::inClause(tietokanta)
                + QStringLiteral(" WHERE Laskuntunniste IN (SELECT Laskuntunniste FROM Valitut)"));
    // The deletes look ids up in this table once for each document table, and the index serves
    // those lookups.
    apu.Execute(QStringLiteral("CREATE INDEX Tunniste ON Poistettavat (Laskuntunniste)"));
    apu.Execute(QStringLiteral("DROP TABLE Valitut"));
    // Closed before cmdPoista_Click attaches the file to the billing database.
    apu.Close();
}

}  // namespace

frmVanhPois::frmVanhPois(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVanhPois"));
    setWindowTitle(QStringLiteral("Vanhojen laskujen poistaminen"));
    auto nimetty = [](QWidget *w, const char *nimi) {
        w->setObjectName(QString::fromLatin1(nimi));
        return w;
    };
    auto *asettelu = new QVBoxLayout(this);

    auto *selitys = new QLabel(kSelitys, this);
    selitys->setWordWrap(true);
    asettelu->addWidget(selitys);

    auto *laskut = new QGroupBox(QStringLiteral("Laskutustietokannasta"), this);
    auto *ruudukko = new QGridLayout(laskut);
    lblQas = new QLabel(laskut);
    nimetty(lblQas, "lblQas");
    lblQas->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ruudukko->addWidget(lblQas, 0, 0, 1, 4);
    ruudukko->addWidget(new QLabel(QStringLiteral("Poistetaan maksetut laskut, joissa"), laskut), 1, 0);
    lstKentta = new QListWidget(laskut);
    nimetty(lstKentta, "lstKentta");
    lstKentta->setMaximumHeight(90);
    ruudukko->addWidget(lstKentta, 1, 1, 3, 1);
    ruudukko->addWidget(new QLabel(QStringLiteral("on vähintään"), laskut), 1, 2);
    txtAlku = new QLineEdit(laskut);
    nimetty(txtAlku, "txtAlku");
    ruudukko->addWidget(txtAlku, 1, 3);
    ruudukko->addWidget(new QLabel(QStringLiteral("ja enintään"), laskut), 2, 2);
    txtLoppu = new QLineEdit(laskut);
    nimetty(txtLoppu, "txtLoppu");
    ruudukko->addWidget(txtLoppu, 2, 3);
    chkKaikkiPois = new QCheckBox(QStringLiteral("poistetaan myös AVOIMET laskut"), laskut);
    nimetty(chkKaikkiPois, "chkKaikkiPois");
    ruudukko->addWidget(chkKaikkiPois, 4, 0, 1, 2);
    cmdPoista = new QPushButton(QStringLiteral("&Hävitä laskut!"), laskut);
    nimetty(cmdPoista, "cmdPoista");
    ruudukko->addWidget(cmdPoista, 4, 3);
    asettelu->addWidget(laskut);

    auto *ensut = new QGroupBox(QStringLiteral("Pienten ENSUjen poistaminen"), this);
    auto *ensuRivi = new QHBoxLayout(ensut);
    ensuRivi->addWidget(new QLabel(QStringLiteral("Poistetaan ENSUt, jotka ovat enintään"), ensut));
    txtENSUmax = new QLineEdit(QStringLiteral("1,00"), ensut);
    nimetty(txtENSUmax, "txtENSUmax");
    txtENSUmax->setMinimumWidth(70);
    txtENSUmax->setMaximumWidth(90);
    ensuRivi->addWidget(txtENSUmax);
    ensuRivi->addWidget(new QLabel(QStringLiteral("euroa. Miinusmerkkiä ei tarvita."), ensut));
    cmdPoistaENSUt = new QPushButton(QStringLiteral("Poistetaan pienet ENSUt"), ensut);
    nimetty(cmdPoistaENSUt, "cmdPoistaENSUt");
    ensuRivi->addWidget(cmdPoistaENSUt);
    asettelu->addWidget(ensut);

    auto *napit = new QHBoxLayout;
    muokkaaLsNoOma = new QPushButton(QStringLiteral("Muokkaa lsno.oma (viimeinen käytetty)"), this);
    nimetty(muokkaaLsNoOma, "muokkaaLsNoOma");
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    nimetty(cmdPeruuta, "cmdPeruuta");
    napit->addWidget(muokkaaLsNoOma);
    napit->addStretch();
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit);

    connect(cmdPoista, &QPushButton::clicked, this, &frmVanhPois::cmdPoista_Click);
    connect(cmdPoistaENSUt, &QPushButton::clicked, this, &frmVanhPois::cmdPoistaENSUt_Click);
    connect(muokkaaLsNoOma, &QPushButton::clicked, this, &frmVanhPois::muokkaaLsNoOma_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmVanhPois::cmdPeruuta_Click);

    // The first row is selected so that the field list has a choice from the start; it is the
    // invoice number, the same field cmdPoista_Click falls back to.
    VareZevYht2::trap({0, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        lstKentta->addItems({kLaskunnumero, kPaivamaara, kErapaiva, kLaskuntunniste});
        lstKentta->setCurrentRow(0);
        lblQas->setText(QmvAloitus::gLaskutustietokanta);
    });
}

// Replaces the last three characters of the path with the first free number from 001 to 999. For
// firma.qas with firma.001 and firma.003 present the result is firma.002, so a gap is filled and
// the highest number need not be the newest copy. An empty result means that all the numbers are
// taken.
QString frmVanhPois::varmuuskopionNimi(const QString &tietokanta)
{
    // chopped must not be asked for more characters than there are, hence the smaller of 3 and the
    // length.
    const QString runko = tietokanta.chopped(qMin<qsizetype>(3, tietokanta.size()));
    for (int n = 1; n <= 999; ++n) {
        const QString nimi = runko + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(nimi))
            return nimi;
    }
    return QString();
}

// Returns false only when no number is free, after telling the user; the callers must then delete
// nothing.
bool frmVanhPois::teeVarmuuskopio(const QString &tietokanta)
{
    const QString nimi = varmuuskopionNimi(tietokanta);
    if (nimi.isEmpty()) {
        const QFileInfo tiedosto(tietokanta);
        const QString runko = tiedosto.completeBaseName();
        // The callers have an hourglass on at this point, so the normal pointer is restored before
        // the message waits for an answer.
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Olet poistanut vanhoja laskuja jo noin tuhat kertaa. Poista harkintasi mukaan "
                                     "kansiosta %1 %2.001, %2.002 jne. -nimisiä tiedostoja, joissa on vanhoja "
                                     "poistamattomia aineistoja ja yritä sitten tätä poistotoimintoa uudelleen.")
                          .arg(QDir::toNativeSeparators(tiedosto.absolutePath()), runko));
        return false;
    }
    // The database layer's consistent copy: other workstations may have the file open.
    Database::open(tietokanta).backupTo(nimi);
    return true;
}

// Hiding keeps the object alive, so its owner can still read m_muuttui. In Qt, hiding a dialog
// also ends its exec loop.
void frmVanhPois::valmis()
{
    m_muuttui = true;
    hide();
}

void frmVanhPois::cmdPoista_Click()
{
    // Kept outside the lambda so that the clean-up after trap can see it however the lambda ended.
    bool tyotiedostoTehty = false;
    VareZevYht2::trap({0, QStringLiteral("vanhpois"), QStringLiteral("cmdPoista_Click")}, {}, [&] {
        const QString tietokanta = QmvAloitus::gLaskutustietokanta;
        // 1. The range.
        Rajaus r;
        // Without a selected row the invoice number is used.
        r.kentta = lstKentta->currentItem() ? lstKentta->currentItem()->text() : kLaskunnumero;
        const QString alku = txtAlku->text().trimmed();
        const QString loppu = txtLoppu->text().trimmed();
        if (r.kentta == kPaivamaara || r.kentta == kErapaiva) {
            r.alkuPvm = VareZevYht2::pvmTekstista(alku);
            if (!r.alkuPvm.isValid()) {
                forms::MsgBox(QStringLiteral("Alkupäivä ") + alku +
                              QStringLiteral(" ei ole oikeaa päivämäärämuotoa. Syötä esimerkiksi 1.12.1999"));
                txtAlku->setFocus();
                return;
            }
            r.loppuPvm = VareZevYht2::pvmTekstista(loppu);
            if (!r.loppuPvm.isValid()) {
                forms::MsgBox(QStringLiteral("Loppupäivä ") + loppu +
                              QStringLiteral(" ei ole oikeaa päivämäärämuotoa. Syötä esimerkiksi 31.8.2000"));
                txtLoppu->setFocus();
                return;
            }
        } else {
            if (r.kentta == kLaskunnumero) {
                // Mixed ends such as 100K and 200 are refused, because the range means either
                // receipts or ordinary numbers as its bounds. The test applies to the invoice
                // number only, not to Laskuntunniste.
                if (kuitinnumero(alku) != kuitinnumero(loppu)) {
                    forms::MsgBox(QStringLiteral("Jos haluat poistaa kuitteja, syötä sekä alku- että loppulaatikkoon "
                                                 "kuitinnumero, esimerkiksi 123K"));
                    txtAlku->setFocus();
                    return;
                }
                r.kuitit = kuitinnumero(alku);
            }
            r.alku = LsGlobaalit::Val(alku);
            r.loppu = LsGlobaalit::Val(loppu);
        }
        // 2. Open ones too only when the user says so again.
        const bool avoimetkin = chkKaikkiPois->isChecked();
        // No is the default button, so pressing Enter by accident ends the whole operation instead
        // of including open invoices.
        if (avoimetkin &&
            forms::MsgBox(QStringLiteral("Haluatko poistaa myös AVOIMIA laskuja?"),
                          forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2,
                          QStringLiteral("Laskujen poistaminen")) != forms::vbYes)
            return;

        // 3, 4. The candidates, kept in the work table.
        QStringList tunnisteet;
        {
            // The block ends the hourglass and lets go of the database before a message box is
            // shown.
            forms::HourGlass odota;
            Database db = Database::open(tietokanta);
            tunnisteet = ehdokkaat(db, r, avoimetkin);
        }
        if (tunnisteet.isEmpty()) {
            forms::MsgBox(QStringLiteral("Valitsemallasi välillä ei ole poistettavia laskuja."));
            return;
        }
        // Set before the file is written, so that a half-made file is removed as well if the
        // writing fails.
        tyotiedostoTehty = true;
        kirjoitaPoistettavat(tietokanta, tunnisteet);

        // 6. The user's word.
        if (forms::MsgBox(QStringLiteral("Valitsemallasi välillä oli ") + QString::number(tunnisteet.size()) +
                              QStringLiteral(" laskua tai kuittia. Poistetaanko ne?"),
                          forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2,
                          QStringLiteral("Vanhojen laskujen poistaminen")) != forms::vbYes)
            return;
        forms::HourGlass odota;

        // 7, 8. The backup copy, whole before anything is deleted.
        if (!teeVarmuuskopio(tietokanta))
            return;
        // From here on the untouched copy exists, and only now does the database get changed.
        koe("varmuuskopio");

        // 9. Every row of the chosen documents, in one transaction.
        {
            Database db = Database::open(tietokanta);
            const QString apu = tyotiedosto();
            // Attached before the transaction starts and detached after the commit, since every
            // delete reads Poistettavat from this file.
            db.AttachFile(apu);
            platform::dao::WriteTransaction tx(db);
            // The headers can go first because the ids come from the work file. If the queries
            // read them from Laskuotsikot instead, the later tables would find nothing to delete.
            for (const char *nimi : {"Laskuotsikot", "ALV-erittely", "ALV-erittely uusi", "Tuoterivit", "Reskontra"}) {
                const QString taulu = QString::fromUtf8(nimi);
                // The table is looked up before its fields, so a missing table is skipped without
                // touching its definition.
                if (!db.TableDefs.Exists(taulu) || !db.TableDefs[taulu].Fields.Exists(kLaskuntunniste))
                    continue;  // the legacy breakdown is missing from newer databases
                koe(nimi);
                db.Execute(QStringLiteral("DELETE * FROM [%1] WHERE Laskuntunniste IN (SELECT Laskuntunniste FROM "
                                          "Poistettavat%2)")
                               .arg(taulu, platform::dao::inClause(apu)));
            }
            koe("vahvistus");
            tx.commit();
            db.DetachFiles();
            db.Close();
        }

        // 10. The freed space back: VACUUM is atomic, the file stays whole if it fails.
        VareZevYht2::trap({0, QStringLiteral("vanhpois"), QStringLiteral("cmdPoista_Click, tiivistys")}, {}, [&] {
            try {
                platform::dao::CompactDatabaseInPlace(tietokanta);
            } catch (const platform::VbError &e) {
                // Not rewritten while another workstation has it open.
                if (!VareZevYht2::kerroKaytossa(e, QStringLiteral("Vanhojen laskujen poistaminen"),
                                                QStringLiteral("Laskut poistettiin, mutta tietokantaa ei tiivistetty.")))
                    throw;
            }
        });

        // 11.
        QFile::remove(tyotiedosto());
        // Tells the clean-up below that there is nothing left to remove.
        tyotiedostoTehty = false;
        valmis();
    });
    // Reached with the flag set when the user answered No, no backup was made, or an error cut the
    // work short.
    if (tyotiedostoTehty)
        QFile::remove(tyotiedosto());
    forms::setMousePointer(forms::vbDefault);
}

void frmVanhPois::cmdPoistaENSUt_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdPoistaENSUt_Click")}, {}, [&] {
        // The converted limit is used for the questions and for the delete alike, so the user
        // confirms the very figure that is applied.
        const double raja = VareZevYht2::fe_KaksDes(VareZevYht2::fe_yleisval(txtENSUmax->text()));
        // The sign is ignored, so -1,50 brings up the extra question just as 1,50 does, while
        // exactly 1,00 does not.
        if (std::abs(raja) > 1 &&
            forms::MsgBox(QStringLiteral("Antamasi summa on yli 1 euroa. Haluatko jatkaa?"), forms::vbYesNo,
                          QStringLiteral("ENSUjen poistaminen")) != forms::vbYes) {
            txtENSUmax->setFocus();
            return;
        }
        if (forms::MsgBox(QStringLiteral("Poistetaan ENSUt joiden summa on enintään ") +
                              VareZevYht2::fe_RahaTekstiksi(raja) + u'?',
                          forms::vbYesNo + forms::vbDefaultButton2, QStringLiteral("Pienten ENSUjen poistaminen")) !=
            forms::vbYes) {
            txtENSUmax->setFocus();
            return;
        }
        forms::HourGlass odota;
        const QString tietokanta = QmvAloitus::gLaskutustietokanta;
        if (!teeVarmuuskopio(tietokanta))
            return;
        koe("varmuuskopio");
        {
            Database db = Database::open(tietokanta);
            platform::dao::WriteTransaction tx(db);
            koe("Reskontra");
            // ABS makes the limit work in both directions: with 1,00, rows of 0,75 and -0,75 go
            // and a row of -1,20 stays. The limit itself is included. Only rows whose state is '7'
            // are touched, and no compaction follows here.
            db.Execute(QStringLiteral("DELETE * FROM [Reskontra] WHERE [tila] = '7' AND ABS([avoinna mk]) <= ?"), {raja});
            koe("vahvistus");
            tx.commit();
            db.Close();
        }
        valmis();
    });
    forms::setMousePointer(forms::vbDefault);
}

void frmVanhPois::muokkaaLsNoOma_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("muokkaaLsNoOma_Click")}, {}, [&] {
        // The number file is looked for in the folder of the current billing database, so it
        // changes along with the database.
        const QString kansio = QFileInfo(QmvAloitus::gLaskutustietokanta).absolutePath();
        VareZevYht2::se_AvaaTiedostoMuistioon(kansio + QStringLiteral("/lsno.oma"));
    });
}

// Leaves m_muuttui as it was, so cancelling does not report a change.
void frmVanhPois::cmdPeruuta_Click()
{
    hide();
}
