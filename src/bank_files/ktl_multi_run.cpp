/*
 * Splits one payment file into pieces and books each in its own company. KTLkirjaaMoneenYritykseen
 * drives the run: it obtains and checks the file, cuts it and hands each piece to kirjaaPala,
 * which sets the company globals, opens the ledger, calls AjaKTLnkirjausMoneen and closes the
 * company again. The steps share state through gKTLtiedosto, gTyoHakemisto, gYrityksenNimi and
 * gPeruutettu, so their order matters. The list `kirjaamatta` travels through the booking steps
 * and collects what was left out, for one summary at the end.
 */
#include "bank_files/ktl_multi_run.h"

#include "company/restore_swap.h"
#include "bank_files/frmKTLpoisto.h"
#include "bank_files/frmMaaritaKTLyrlu.h"
#include "bank_files/ktl_booked_register.h"
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_proposal.h"
#include "bank_files/ktl_records.h"
#include "bank_files/ktl_run.h"
#include "bank_files/ktl_work_database.h"
#include "bank_files/multibank_calls.h"
#include "bank_files/multibank_handoff.h"
#include "company/company_settings.h"
#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "company/ledger_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QRadioButton>
#include <QWidget>

namespace RsKTL {

namespace {

using platform::forms::setMousePointer;
using platform::forms::vbDefault;
using platform::forms::vbHourglass;

const QString kModuuli = QStringLiteral("RsKTL");
const QString kOtsikko = QStringLiteral("Kirjaa moneen yritykseen");

// The company list's title while the run works: the step label, and the remembered title back
// however the run ends.
class Vaiheotsikko {
public:
    // The title is read here, before the first step label replaces it; a null window is accepted
    // and gives an empty title.
    explicit Vaiheotsikko(QWidget *ikkuna) : m_ikkuna(ikkuna), m_otsikko(ikkuna ? ikkuna->windowTitle() : QString()) {}
    ~Vaiheotsikko()
    {
        if (m_ikkuna)
            m_ikkuna->setWindowTitle(m_otsikko);
        setMousePointer(vbDefault);
    }
    // A copy would put the title back when it was destroyed, while the run was still going.
    Vaiheotsikko(const Vaiheotsikko &) = delete;
    Vaiheotsikko &operator=(const Vaiheotsikko &) = delete;

    // The label also goes to the trap's place record, so the current step is known there even
    // without a window.
    void aseta(VareZevYht2::Paikka &p, const QString &vaihe)
    {
        p.phase = vaihe;
        if (m_ikkuna)
            m_ikkuna->setWindowTitle(vaihe);
    }

private:
    QWidget *m_ikkuna;
    QString m_otsikko;
};

QString juuri()
{
    // A path already ending in a slash is returned unchanged, so file and folder names can be
    // appended directly.
    const QString &j = VareZevYht2::gJuurenPolku;
    return j.endsWith(u'/') ? j : j + u'/';
}

// The file dialog of the run; empty when cancelled.
QString kysyTiedosto(Vaiheotsikko &otsikko, VareZevYht2::Paikka &p)
{
    otsikko.aseta(p, QStringLiteral("2.1"));
    const QString noudetut = QDir::rootPath() + QStringLiteral("vodozeri/noudetut");
    otsikko.aseta(p, QStringLiteral("2.2 / ") + noudetut);
    QString kansio = noudetut;
    // The folder of fetched files is preferred; when it does not exist the dialog starts in the
    // data root.
    if (!VareZevYht2::fe_OnkoHakemisto(noudetut)) {
        otsikko.aseta(p, QStringLiteral("2.3 / ") + noudetut);
        kansio = juuri();
        otsikko.aseta(p, QStringLiteral("2.4 / ") + kansio);
    }
    otsikko.aseta(p, QStringLiteral("2.5"));
    platform::forms::CommonDialog d;
    d.InitDir = VareZevYht2::withoutTrailingSlash(kansio);
    d.DialogTitle = QStringLiteral("Kirjaa KTL moneen yritykseen (Kohdistus KTL-palvelutunnuksen perusteella)");
    d.Filter = QStringLiteral("Kaikki tiedostot (*.*)|*.*||");
    d.DefaultExt = QStringLiteral("*");
    d.Flags = platform::forms::cdlOFNHideReadOnly | platform::forms::cdlOFNFileMustExist;
    // Cancelling makes ShowOpen return false instead of raising an error; the empty name then ends
    // the run quietly in the caller.
    d.CancelError = false;
    const QString tiedosto = d.ShowOpen() ? d.FileName : QString();
    otsikko.aseta(p, QStringLiteral("2.6"));
    return tiedosto;
}

// The whole file passes the checks of the incoming-payment run before any company opens.
bool tiedostoKelpaa(const QStringList &rivit)
{
    // The lines are joined back into file form for the reader. The sums are checked only when the
    // reader has not rejected the file, so a rejected file gets the message below and no sum
    // check.
    const KTLluku luku = lueKTL(ktlTiedostona(rivit), gKTLtiedosto, true, VareZevYht2::nykyhetki().date(),
                                QmvAloitus::gEuroKerroin);
    if (!luku.hylatty())
        return KTLsummatKelpaavat(rivit);
    // The caller has set the hourglass, which must go before the message waits for the user.
    setMousePointer(vbDefault);
    platform::forms::MsgBox(luku.hylkays, platform::forms::vbOKOnly + platform::forms::vbExclamation,
                            QStringLiteral("KTL-tiedosto hylätty"));
    return false;
}

// Piece files are numbered from 1 while the list counts from 0: the piece at index 0 goes to
// ktlPala(1). The loop that calls kirjaaPala uses the same n + 1, and the two must stay in step or
// a company would be given another piece's payments.
void kirjoitaPalat(const KTLpaloina &palat)
{
    for (qsizetype n = 0; n < palat.palat.size(); ++n)
        platform::text::writeFileAtomic(ktlPala(int(n) + 1), ktlTiedostona(palat.palat.at(n).rivit));
}

// A sum of no payments adds nothing, so callers pass their sums without checking them first. The
// line is taken by value and gets its reason, account and company here.
void lisaa(QList<KTLkirjaamatta> &lista, KTLkirjaamatta rivi, const QString &syy, const QString &tili,
           const QString &yritys = QString())
{
    if (rivi.kpl == 0)
        return;
    rivi.syy = syy;
    rivi.tili = tili;
    rivi.yritys = yritys;
    lista << rivi;
}

// The payments of the work table that the ledger has booked already, as one summary line.
KTLkirjaamatta kirjatutJo(const QString &tili)
{
    // Counts and sums the rows found in the ledger. It has to run before PoistaKirjatutKTLsta,
    // while the work table still holds the rows as read.
    KTLkirjaamatta t;
    auto ktl = platform::dao::Database::openWorkFile(gKTLapuDB);
    auto reskontra = platform::dao::Database::open(RsYleiset::gReskontranTietokanta);
    auto rs = ktl.OpenRecordset(QStringLiteral("SELECT Arkistointitunnus, Markkaa FROM KTL WHERE Tilinumero = ?"),
                                platform::dao::dbOpenSnapshot, {tili});
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!kirjattuPaivana(reskontra, tili, rs.Fields[0].Value().toString()))
            continue;
        ++t.kpl;
        t.summa += VareZevYht2::Raha::arvosta(rs.Fields[1].Value());
    }
    return t;
}

bool ktlTyhja()
{
    auto db = platform::dao::Database::openWorkFile(gKTLapuDB);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM KTL"), platform::dao::dbOpenSnapshot);
    // COUNT(*) gives one row even for an empty table, so the field is read without testing Eof.
    return rs.Fields[0].Value().toInt() == 0;
}

// One piece: its company found, opened, booked and closed; what it cannot book goes to the summary.
void kirjaaPala(Vaiheotsikko &otsikko, VareZevYht2::Paikka &p, int n, const KTLpala &pala,
                QList<KTLkirjaamatta> &kirjaamatta)
{
    const QString tili = palanTili(pala);
    QString tietokanta;
    // Captures `tietokanta` by reference, so part 3 stays empty until the database is known and is
    // filled in later labels. For piece 2 the first label begins "50.1 /1:2/2:~ktl2.tmp/3:/4:".
    const auto vaihe = [&](const char *numero) {
        otsikko.aseta(p, QString::fromLatin1(numero) + QStringLiteral(" /1:") + QString::number(n) +
                             QStringLiteral("/2:~ktl") + QString::number(n) + QStringLiteral(".tmp/3:") + tietokanta +
                             QStringLiteral("/4:") + gKTLtiedosto + QStringLiteral("/5:") + tili);
    };
    vaihe("50.1");
    const KTLyritys yritys = etsiTilinYritys(juuri(), tili);
    const QStringList muut = toisenTilinTietueet(pala, tili);
    // Without a company the whole piece is summed, other accounts' payments included, and the
    // return keeps them from being counted again below.
    if (yritys.kansio.isEmpty()) {
        lisaa(kirjaamatta, maksujenSumma(pala.rivit), QStringLiteral("Tilille ei löydy yritystä"), tili);
        return;
    }
    // Other accounts' payments are listed before the remaining exits, so they are reported
    // whichever way the piece ends. The exits below sum only tilinRivit, the piece's own account,
    // which keeps a payment from appearing twice.
    lisaa(kirjaamatta, maksujenSumma(muut), QStringLiteral("Erässä toisen tilin suorituksia"),
          muut.isEmpty() ? QString() : tietueenTili(muut.first()), yritys.nimi);
    vaihe("50.2");
    if (yritys.tietokanta.isEmpty()) {
        lisaa(kirjaamatta, maksujenSumma(tilinRivit(pala.rivit, tili)),
              QStringLiteral("Yrityksen kansiossa ei ole laskutustietokantaa (*.qas)"), tili, yritys.nimi);
        return;
    }
    // A restore cut short in the company is finished or undone before its ledger is opened.
    if (!palautusvaihto::tarkistaKeskenjaanyt(yritys.kansio, yritys.nimi)) {
        lisaa(kirjaamatta, maksujenSumma(tilinRivit(pala.rivit, tili)),
              QStringLiteral("Yrityksen varmuuskopion palautus on kesken"), tili, yritys.nimi);
        return;
    }
    // The globals change only once the company has passed the checks above. They must be set
    // before the ledger opens and the options are read, since ktlpapTiedosto builds its path from
    // gTyoHakemisto.
    tietokanta = yritys.tietokanta;
    QmvAloitus::gYrityksenNimi = yritys.nimi;
    QmvAloitus::gTyoHakemisto = yritys.kansio;
    vaihe("50.3");
    if (MoniKtlKaynnistaReskontra(tietokanta)) {
        vaihe("50.4");
        AjaKTLnkirjausMoneen(ktlPala(n), tili, kirjaamatta);
    }
    // Reached also when the ledger did not open, so the next piece starts from the company list.
    vaihe("50.8");
    MoniKtlSuljeYritys();
}

}  // namespace

void KTLkirjaaMoneenYritykseen(QWidget *yritysluettelo)
{
    Vaiheotsikko otsikko(yritysluettelo);
    VareZevYht2::trap({1, kModuuli, QStringLiteral("KTLkirjaaMoneenYritykseen"), QString()}, {},
                      [&](VareZevYht2::Paikka &p) {
        otsikko.aseta(p, QStringLiteral("1.1"));
        // A name or a stop left by an earlier run would otherwise be taken as this run's: the
        // tests below rely on both values.
        gKTLtiedosto.clear();
        gMonipankkiKeskeytys = false;
        otsikko.aseta(p, QStringLiteral("1.2"));
        if (monipankkiyhteys::monipankkiMaaritetty()) {
            otsikko.aseta(p, QStringLiteral("1.3"));
            const QString noudettu = monipankkiyhteys::NoudaMonipankillaMoneenYritykseen(QStringLiteral("KTL"));
            otsikko.aseta(p, QStringLiteral("1.4 / ") + noudettu);
            // A stopped fetch ends the run, whereas a fetch that returns no name without a stop
            // falls through to the file dialog.
            if (gMonipankkiKeskeytys)
                return;
            gKTLtiedosto = noudettu;
        }
        if (gKTLtiedosto.isEmpty())
            gKTLtiedosto = kysyTiedosto(otsikko, p);
        otsikko.aseta(p, QStringLiteral("3.1 / 1:") + gKTLtiedosto);
        if (gKTLtiedosto.isEmpty())
            return;
        otsikko.aseta(p, QStringLiteral("4."));
        setMousePointer(vbHourglass);
        gCamtTila = false;
        otsikko.aseta(p, QStringLiteral("5."));
        const QStringList rivit = ktlRivit(platform::text::readBytes(gKTLtiedosto));
        if (!tiedostoKelpaa(rivit))
            return;
        otsikko.aseta(p, QStringLiteral("6."));
        // `rivit` keeps the file's own order for the look at the lines before the first header;
        // only the copy to be cut is replaced by the grouped lines.
        QStringList leikattavat = rivit;
        if (ryhmitteleKTLtiedosto()) {
            if (!JarjesteleKTLpalvelutunnuksittain(kPalvelutunnuksenPaikka))
                return;
            leikattavat = ktlRivit(platform::text::readBytes(ktlUusi()));
        }
        otsikko.aseta(p, QStringLiteral("7."));
        const KTLpaloina palat = paloittele(leikattavat);
        kirjoitaPalat(palat);
        QList<KTLkirjaamatta> kirjaamatta;
        // Before the first header the lines have no piece; the grouping leaves them out as well.
        const QStringList ennen = paloittele(rivit).ennenEnsimmaista;
        // The account is worked out even when there is nothing to list; value(0) then gives an
        // empty string instead of reading past the end, and lisaa drops the entry.
        lisaa(kirjaamatta, maksujenSumma(ennen), QStringLiteral("Rivit ennen ensimmäistä erätietuetta"),
              tietueenTili(toisenTilinTietueet(KTLpala{ennen}, QString()).value(0)));
        otsikko.aseta(p, QStringLiteral("8."));
        const QString kansio = QDir::currentPath();
        for (qsizetype n = 0; n < palat.palat.size(); ++n)
            kirjaaPala(otsikko, p, int(n) + 1, palat.palat.at(n), kirjaamatta);
        QDir::setCurrent(kansio);
        otsikko.aseta(p, QStringLiteral("9."));
        setMousePointer(vbDefault);
        platform::forms::MsgBox(yhteenvetoteksti(kirjaamatta), platform::forms::vbInformation, kOtsikko);
        frmKTLpoisto poisto(yritysluettelo);
        platform::forms::showModal(poisto);
    });
}

bool JarjesteleKTLpalvelutunnuksittain(int paikka)
{
    return VareZevYht2::trap({2, kModuuli, QStringLiteral("JarjesteleKTLpalvelutunnuksittain")}, {}, false, [&] {
        const QStringList rivit = ktlRivit(platform::text::readBytes(gKTLtiedosto));
        // The result goes to ktlUusi(), and true is returned only after the write, so the caller
        // reads the grouped file back only when it is complete.
        platform::text::writeFileAtomic(ktlUusi(), ktlTiedostona(jarjesteleRivit(rivit, paikka)));
        return true;
    });
}

bool MoniKtlKaynnistaReskontra(const QString &tietokanta)
{
    return VareZevYht2::trap({3, kModuuli, QStringLiteral("MoniKtlKaynnistaReskontra")}, {}, false, [&] {
        setMousePointer(vbHourglass);
        // Each company's run converts the file's amounts by the company's own currency.
        const QString rahayksikko = LsPerustiedot::Perustieto(QStringLiteral("RAHAYKSIKKÖ"));
        // An empty setting means "mk". lueJakoAsetukset compares this global with "mk", so it must
        // be set for each company before its proposal is made.
        QmvAloitus::gRahayksikko = rahayksikko.isEmpty() ? QStringLiteral("mk") : rahayksikko;
        Kehys::AvaaYrityksenReskontra(tietokanta);
        setMousePointer(vbDefault);
        // Success is judged by the ledger global: it must now name exactly the database asked for.
        return RsYleiset::gReskontranTietokanta == tietokanta;
    });
}

void AjaKTLnkirjausMoneen(const QString &pala, const QString &tili, QList<KTLkirjaamatta> &kirjaamatta)
{
    VareZevYht2::trap({4, QStringLiteral("RsKTL / AjaKTLnkirjausMoneen"), QStringLiteral("paikka = ")}, {}, [&] {
        const QString kansio = QDir::currentPath();
        // The choices come from the current company's folder, so they are read anew for each
        // piece.
        const KTLvalinnat valinnat = lueKTLvalinnat();
        setMousePointer(vbHourglass);
        // The work tables are made for this piece and removed at the end, which keeps one
        // company's payments out of the next one's proposal.
        LuoKTLapuDB();
        if (MoniPoimiKTLtiedot(pala, tili)) {
            NaytaLuettuKTL();
            if (!QmvAloitus::gPeruutettu) {
                setMousePointer(vbHourglass);
                // Payments booked already are named in the run's summary, not one company at a time.
                lisaa(kirjaamatta, kirjatutJo(tili), QStringLiteral("Kirjattu jo aiemmin"), tili,
                      QmvAloitus::gYrityksenNimi);
                PoistaKirjatutKTLsta();
                OikaiseKTLtiedot();
                // When nothing is left to book, the second view and the booking are skipped.
                if (!ktlTyhja()) {
                    NaytaKirjausvalmisKTL();
                    if (!QmvAloitus::gPeruutettu)
                        kirjausehdotusJaKirjaus(valinnat);
                }
            }
        }
        // The branches above nest instead of returning, so a failed read or a user's stop still
        // comes here to the clean-up.
        TuhoaKTLapuDBt();
        QDir::setCurrent(kansio);
        setMousePointer(vbDefault);
    });
}

void MoniKtlSuljeYritys()
{
    VareZevYht2::trap({5, kModuuli, QStringLiteral("MoniKtlSuljeYritys")}, {}, [&] { Kehys::SuljeYritysLuetteloon(); });
}

bool ryhmitteleKTLtiedosto()
{
    // The form is created only to obtain its saved choice from the radio button and is not shown.
    frmMaaritaKTLyrlu asetukset;
    return !asetukset.optSailytaAlkupJarjestys->isChecked();
}

}  // namespace RsKTL
