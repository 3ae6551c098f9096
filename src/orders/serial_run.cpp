/*
 * Fills the entry screen for one customer at a time and saves each invoice in loop mode.
 * Kortisto::avaa reads the register up front, ajonNumerot settles the start number, and teeLasku
 * then fills the screen for one customer and saves it through Tallennukset. The steps pass data
 * through the shared screen grids rather than through arguments: otaSeuraava writes the invoice
 * number there and tallenna reads it back, so a number must be taken before each save.
 * kirjoitaViimeinen stores the last number, and invoices left unsaved are gathered for the closing
 * note.
 */
#include "orders/serial_run.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/files.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/due_date.h"
#include "documents/document/entry_settings.h"
#include "documents/screen/reference_number.h"
#include "documents/screen/summary_totals.h"
#include "documents/saving/document_numbers.h"
#include "documents/saving/save_document.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/filelock.h"
#include "platform/text/textfiles.h"

#include <QCoreApplication>
#include <QDir>

namespace Sarjalaskutus {

using platform::dao::Database;
using platform::dao::Recordset;
using namespace LsGlobaalit;
namespace forms = platform::forms;

namespace {

// The order is that of the address rows on the screen: laskutusasiakas and toimitusasiakas copy
// entry i to row i, so a reordering here moves the texts on the invoice.
const QStringList kOsoitekentat{QStringLiteral("Nimi"), QStringLiteral("Lisänimi"), QStringLiteral("Osoite"),
                                QStringLiteral("Paikka"), QStringLiteral("Puhelin")};

QString oikeaTrim(const QVariant &v)
{
    return VareZevYht2::ilmanLoppuvalilyonteja(VareZevYht2::arvonTeksti(v));
}

QStringList osoiteKortilta(const Recordset &rs)
{
    QStringList r;
    for (const QString &k : kOsoitekentat)
        r << oikeaTrim(rs.Fields[k].Value());
    return r;
}

void eiKortisto(const QString &polku)
{
    forms::MsgBox(QStringLiteral("Tiedosto ") + QDir::toNativeSeparators(polku) +
                      QStringLiteral(" ei ole asiakaskortisto. Laskuja ei tehty."),
                  forms::vbExclamation);
}

}  // namespace

bool samaNumero(const QString &a, const QString &b)
{
    return numeronAvain(a) == numeronAvain(b);
}

QString numeronAvain(const QString &numero)
{
    // A text that parses as a number is keyed by its value: "007" and "7" both give the separator
    // and "7", while " 12A " does not parse and gives "12A". Seventeen digits keep two different
    // doubles from sharing a key.
    bool ok = false;
    const double arvo = numero.trimmed().toDouble(&ok);
    // A number's key cannot be mistaken for a text: no typed text holds the unit separator.
    return ok ? QChar(0x1F) + QString::number(arvo, 'g', 17) : numero.trimmed();
}

std::optional<Kortisto> Kortisto::avaa(const QString &polku)
{
    Kortisto k;
    try {
        k.m_db = Database::open(polku, platform::dao::OpenMode::ReadOnly);
        if (!k.m_db.TableDefs.Exists(QStringLiteral("Asiakkaat"))) {
            eiKortisto(polku);
            return std::nullopt;
        }
        k.m_asiakkaat = k.m_db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat"), platform::dao::dbOpenSnapshot);
        for (int i = 0; i < k.m_asiakkaat.Fields.Count(); ++i)
            k.m_kentat << k.m_asiakkaat.Fields[i].Name();
        // kentta searches m_kentat, so the names must be gathered before this check, and the check
        // must pass before osoiteKortilta reads the fields by name.
        for (const QString &f : kOsoitekentat + QStringList{QStringLiteral("Numero")}) {
            if (k.kentta(f).isEmpty()) {
                eiKortisto(polku);
                return std::nullopt;
            }
        }
        // The addresses are copied out once, so a later delivery lookup searches the list and
        // leaves the recordset on the customer being invoiced.
        for (Recordset &rs = k.m_asiakkaat; !rs.Eof(); rs.MoveNext())
            k.m_osoitteet.append({asiakasnumero(rs), osoiteKortilta(rs)});
        k.m_tyhja = k.m_osoitteet.isEmpty();
        // The loop above ended past the last record, so the caller needs the cursor back at the
        // start. An empty recordset has no first record to move to.
        if (!k.m_tyhja)
            k.m_asiakkaat.MoveFirst();
    } catch (const platform::VbError &) {
        eiKortisto(polku);
        return std::nullopt;
    }
    return k;
}

QString Kortisto::kentta(const QString &nimi) const
{
    for (const QString &k : m_kentat) {
        if (k.compare(nimi.trimmed(), Qt::CaseInsensitive) == 0)
            return k;
    }
    return {};
}

std::optional<QStringList> Kortisto::osoite(const QString &numero) const
{
    // The list is in stored order and the first match wins: with cards "007" and "7" in the
    // register, either number finds the one stored earlier.
    for (const auto &[n, osoite] : m_osoitteet) {
        if (samaNumero(n, numero))
            return osoite;
    }
    return std::nullopt;
}

QString valitseKortisto()
{
    forms::CommonDialog dialogi;
    dialogi.InitDir = QmvAloitus::gTyoHakemisto;
    dialogi.FileName = QString();
    dialogi.DefaultExt = QStringLiteral("wak");
    dialogi.DialogTitle = QStringLiteral("Minkä asiakaskortiston mukaan tehdään sarjalaskut");
    dialogi.Filter = QStringLiteral("Asiakaskortisto (*.wak)|*.wak||");
    dialogi.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
    if (!dialogi.ShowOpen())
        return {};
    return dialogi.FileName;
}

QStringList yrityksenAsiakaskentat()
{
    QStringList kentat;
    const QString kortisto = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
    if (kortisto.isEmpty())
        return kentat;
    auto db = Database::open(kortisto, platform::dao::OpenMode::ReadOnly);
    // The condition is false for every row, so the query brings the field list without reading
    // customers.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE 0 = 1"), platform::dao::dbOpenSnapshot);
    for (int i = 0; i < rs.Fields.Count(); ++i)
        kentat << rs.Fields[i].Name();
    return kentat;
}

bool kentatLoytyvat(const Kortisto &kortisto, const QString &polku, const QStringList &kentat)
{
    for (const QString &k : kentat) {
        // kentta gives the empty text for a field it cannot find. A blank name therefore counts as
        // missing too, and the caller has to leave unused names out of the list.
        if (kortisto.kentta(k).isEmpty()) {
            forms::MsgBox(QStringLiteral("Asiakaskortistossa ") + polku + QStringLiteral(" ei ole kenttää \"") + k +
                              QStringLiteral("\". Laskuja ei tehty."),
                          forms::vbExclamation);
            return false;
        }
    }
    return true;
}

QString asiakasnumero(const Recordset &asiakas)
{
    return oikeaTrim(asiakas.Fields["Numero"].Value());
}

void laskutusasiakas(const Recordset &asiakas)
{
    if (LsLaskunSyotto::Laskuruutu *ruutu = LsLaskunSyotto::laskuruutu())
        ruutu->asetaAsno(asiakasnumero(asiakas));
    const QStringList osoite = osoiteKortilta(asiakas);
    for (int i = 0; i < 5; ++i)
        UserDataLaskOs(i, 1) = osoite[i];
    UserDataLaskOs.Refresh();
}

void toimitusasiakas(const Recordset &asiakas, const Kortisto &kortisto)
{
    // Only "0" turns the lookup off; an empty or other value leaves it on. When it is off, the
    // delivery fields stay as they are on the screen.
    if (LsLaskunSyotto::lomakkeenArvo(QStringLiteral("toimos.oma"), QStringLiteral("chkHaeToimOs")).trimmed() ==
        QLatin1String("0"))
        return;
    // avaa does not require this field, so its presence is tested before the card is read by that
    // name.
    const QString toim = kortisto.kentta(QStringLiteral("Toimitusosoite")).isEmpty()
                             ? QString()
                             : VareZevYht2::arvonTeksti(asiakas.Fields["Toimitusosoite"].Value()).trimmed();
    const std::optional<QStringList> osoite = toim.isEmpty() ? std::nullopt : kortisto.osoite(toim);
    // When no delivery customer is found, the number and the five rows are blanked, so that the
    // previous customer's delivery address does not stay on this invoice.
    if (LsLaskunSyotto::Laskuruutu *ruutu = LsLaskunSyotto::laskuruutu())
        ruutu->asetaToimAsno(osoite ? toim : QString());
    for (int i = 0; i < 5; ++i)
        UserDataToimOs(i, 1) = osoite ? osoite->value(i) : QString();
    UserDataToimOs.Refresh();
}

QString Numerot::alku()
{
    return LsTiedosto::LaskunnumeroEdellisen(LsTiedosto::ViimeisinLaskunnumero());
}

QString Numerot::otaSeuraava()
{
    // With "1041" waiting, the screen and m_viimeinen get "1041" and m_seuraava becomes "1042".
    // The number counts as used from here on, whether or not the save succeeds.
    UserDataOts1(0, 1) = m_seuraava;
    UserDataOts1.Refresh();
    m_viimeinen = m_seuraava;
    m_seuraava = VareZevYht2::lukuTekstina(Val(m_seuraava) + 1);
    return m_viimeinen;
}

std::optional<Numerot> ajonNumerot(const Kortisto &kortisto, const std::function<void()> &tyhjenna)
{
    // Tested before the start number, so an empty register never leads to the number question.
    if (kortisto.tyhja()) {
        tyhjenna();
        return std::nullopt;
    }
    const QString alku = Numerot::alku();
    if (alku.isEmpty())
        return std::nullopt;
    return Numerot(kysyAloitusnumero(alku));
}

QString kysyAloitusnumero(const QString &alku)
{
    const QString ruudulla = UserDataOts1.arvo(0);
    // Compared as text, so "0105" on the screen against "105" brings up the question. Answering no
    // does not stop the run; it starts from the suggested number.
    if (ruudulla == alku)
        return alku;
    const int vastaus = forms::MsgBox(QStringLiteral("Seuraava vapaa laskunnumero olisi ") + alku +
                                          QStringLiteral(",\nmutta kuvaruudulla näkyvä laskunnumero on ") + ruudulla +
                                          QStringLiteral(".\nKäytetäänkö kuvaruudulla näkyvää laskunnumeroa ") +
                                          ruudulla + QStringLiteral("?"),
                                      forms::vbYesNo);
    return vastaus == forms::vbYes ? ruudulla : alku;
}

bool Tallennukset::tallenna(const QString &asiakas)
{
    // Read before the save, so the closing note names the number the invoice was tried with,
    // whatever the save does to the screen.
    const QString numero = UserDataOts1.arvo(0);
    const bool ok = LsLaskunSyotto::TallennaLasku(m_siirrot, true);
    if (ok)
        ++m_tallennettu;
    else
        m_jaaneet << QStringLiteral("lasku ") + numero + QStringLiteral(" (asiakas ") + asiakas + u')';
    return ok;
}

QString Tallennukset::yhteenveto() const
{
    if (m_jaaneet.isEmpty())
        return {};
    return QStringLiteral("Tallentamatta jäi:\r\n") + m_jaaneet.join(QStringLiteral("\r\n"));
}

void teeLasku(Recordset &asiakas, const Kortisto &kortisto, Numerot &numerot, Tallennukset &tallennukset)
{
    // The order of the steps matters: the number is on the screen before the reference is formed
    // and the invoice saved, and the totals are counted after the customer's discount has been
    // applied.
    laskutusasiakas(asiakas);
    numerot.otaSeuraava();
    toimitusasiakas(asiakas, kortisto);
    if (LsLaskunSyotto::Laskuruutu *r = LsLaskunSyotto::laskuruutu())
        LsLaskunSyotto::KasitteleMaksuehtoSarjalaskutus(*r, asiakas);
    LsLaskunSyotto::MuodostaViitenumero();
    LsLaskunSyotto::AsiakkaanAlennusLaskulleSarjalaskutus(asiakas);
    LsLaskunSyotto::LaskeSummat();
    tallennaJaJatka(tallennukset, asiakasnumero(asiakas));
}

void tallennaJaJatka(Tallennukset &tallennukset, const QString &asiakas)
{
    const bool tallennettu = tallennukset.tallenna(asiakas);
    // Calling an empty std::function throws, so the hook is tested first.
    if (laskunJalkeenKoukku)
        laskunJalkeenKoukku(tallennettu);
    // Handlers of the window can run here, between two invoices, so the screen may be touched
    // before the next customer is filled in.
    QCoreApplication::processEvents();
}

void Tallennukset::naytaYhteenveto() const
{
    if (const QString jaaneet = yhteenveto(); !jaaneet.isEmpty())
        forms::MsgBox(jaaneet, forms::vbExclamation);
}

void kirjoitaViimeinen(const QString &numero)
{
    // An empty number means that the run took none, and the file then keeps its old content.
    if (numero.isEmpty())
        return;
    const QString polku = VareZevYht2::foundPath(LsLaskunSyotto::numerotiedosto(false));
    // The lock lives to the end of the function and so covers the write below; it must be taken
    // first.
    platform::text::FileLock lukko(polku);
    platform::text::writeLines(polku, {numero}, platform::text::Codec::Ansi, platform::text::Durability::Deferred);
}

}  // namespace Sarjalaskutus
