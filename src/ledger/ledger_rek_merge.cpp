// The binary ledger file (".rek") of another DOS program merged into the ledger.
#include "ledger/ledger_import_files.h"
#include "ledger/ledger_imports.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "ledger/ledger_booking.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "platform/dao/Database.h"
#include "platform/forms/screen.h"
#include "platform/text/codepages.h"

#include <QHash>

namespace RsTuonti {

namespace {

// The file is this header and then records of equal length, each 4 skipped bytes and 480
// characters of text. Three records make 5 + 3 * 484 = 1457 bytes, or 1458 with the end mark.
constexpr int kOtsake = 5;
constexpr int kTietue = 484;
constexpr int kTietueenAlku = 4;  // bytes skipped before the record's text
// The DOS end-of-file character, which may follow the last record.
constexpr char kTiedostonLoppu = '\x1a';

// Decides how arvo turns a field into a column value. The two date kinds are treated alike there.
enum class Laji { Teksti, Pvm, PvmTaiTyhja, Luku };

struct Kentta {
    int alku, pituus;  // 1-based within the record's 480 characters
    const char *sarake;
    Laji laji;
};

// The order of the rows gives both the column list and the values of a record, so the two stay in
// step when a row is added. Positions 6–10 and 17–18 of the record are not read; the last field
// ends at 480.
const Kentta kKentat[] = {
    {1, 1, "Tila", Laji::Teksti},
    {2, 4, "Asiakasnumero", Laji::Teksti},
    {11, 6, "Suorituksen istunto", Laji::Teksti},
    {19, 8, "Laskunnumero", Laji::Teksti},
    {27, 20, "Viitenumero", Laji::Teksti},
    {47, 8, "Laskun pvm", Laji::Pvm},
    {55, 6, "Laskun tositenumero", Laji::Teksti},
    {61, 8, "Kassa-ale pvm", Laji::Pvm},
    {69, 10, "Kassa-mk", Laji::Luku},
    {79, 8, "Eräpäivä", Laji::Pvm},
    {87, 10, "Laskutettu mk", Laji::Luku},
    {97, 10, "Avoinna mk", Laji::Luku},
    {107, 2, "Viimeisin suoritus numero", Laji::Teksti},
    {109, 8, "Viimeisin suorituspäivä", Laji::PvmTaiTyhja},
    {117, 10, "Viimeisin suoritus mk", Laji::Luku},
    {127, 6, "Pankkitili", Laji::Teksti},
    {133, 10, "Suoritusta mk", Laji::Luku},
    {143, 10, "Ylikorkoa mk", Laji::Luku},
    {153, 6, "Korkotili", Laji::Teksti},
    {159, 10, "Kassa-alea mk", Laji::Luku},
    {169, 6, "Kassa-ale tili", Laji::Teksti},
    {175, 6, "Suorituksen tositenumero", Laji::Teksti},
    {181, 1, "Monesko karhu", Laji::Teksti},
    {182, 8, "Karhupäivä", Laji::Pvm},
    {190, 8, "Trattapäivä", Laji::Pvm},
    {198, 1, "Protestoitu", Laji::Teksti},
    {199, 80, "Vapaa teksti", Laji::Teksti},
    {279, 37, "Asiakkaan nimi", Laji::Teksti},
    {316, 37, "Asiakkaan lisänimi", Laji::Teksti},
    {353, 37, "Asiakkaan osoite", Laji::Teksti},
    {390, 37, "Asiakkaan paikka", Laji::Teksti},
    {427, 37, "Asiakkaan puhelin", Laji::Teksti},
    {464, 1, "Korkolasku", Laji::Teksti},
    {465, 8, "Korkolaskutettu pvm", Laji::Pvm},
    {473, 8, "Korkolasku numero", Laji::Teksti},
};
// Counted from 0; a row added to the table above this field moves it, and the merge would then
// look up its invoice ids by another column.
constexpr int kLaskunnumero = 3;  // the index of Laskunnumero in kKentat

// Cuts one field out of the record's text. Positions start at 1 in the table and at 0 in mid, so
// the invoice date at 47 is read from index 46. Texts keep their padding spaces.
QVariant arvo(const QString &teksti, const Kentta &k)
{
    const QString osa = teksti.mid(k.alku - 1, k.pituus);
    switch (k.laji) {
    case Laji::Teksti:
        return osa;
    case Laji::Luku:
        return tuontiSumma(osa);
    case Laji::Pvm:
    case Laji::PvmTaiTyhja:
        // A valid date is passed on as the text it was in the file; blanks and anything else that
        // is no date become Null.
        return VareZevYht2::pvmTekstista(osa).isValid() ? QVariant(osa) : QVariant();
    }
    return QVariant();
}

}  // namespace

// Built on the first call and kept. fromUtf8 is needed for the names with ä.
const QStringList &rekSarakkeet()
{
    static const QStringList nimet = [] {
        QStringList n;
        for (const Kentta &k : kKentat)
            n << QString::fromUtf8(k.sarake);
        return n;
    }();
    return nimet;
}

// Checks the length of the whole file before cutting it, as the loop below counts on full records.
// Returns one value list for each record, in the order of kKentat.
QList<QVariantList> lueRekTiedosto(const QString &polku)
{
    QByteArray tavut = lueTuotavaTiedosto(polku);
    if (tavut.size() < kOtsake)
        hylkaa(QStringLiteral("Tiedosto ") + polku + QStringLiteral(" on liian lyhyt reskontratiedostoksi (") +
               QString::number(tavut.size()) + QStringLiteral(" tavua)."));
    tavut.remove(0, kOtsake);
    // One extra byte is dropped only when it is the end mark: 1453 bytes become 1452, three
    // records. When the length already divides evenly, a last byte of the same value belongs to
    // the record and stays.
    if (tavut.size() % kTietue == 1 && tavut.endsWith(kTiedostonLoppu))
        tavut.chop(1);
    // The message names the first record that is not full: 1000 bytes left give 1000 / 484 + 1 =
    // record 3, with 32 bytes of 484.
    if (const qsizetype yli = tavut.size() % kTietue; yli != 0)
        hylkaa(QStringLiteral("Tiedoston ") + polku + QStringLiteral(" tietue ") +
               QString::number(tavut.size() / kTietue + 1) + QStringLiteral(" on vajaa: ") + QString::number(yli) +
               QStringLiteral(" tavua ") + QString::number(kTietue) + QStringLiteral(":n sijaan."));
    QList<QVariantList> tulos;
    for (qsizetype alku = 0; alku < tavut.size(); alku += kTietue) {
        // Decoded before the fields are cut, so positions in kKentat count characters; they match
        // the bytes as long as the code page has one byte for each character.
        const QString teksti =
            platform::text::decode(tavut.mid(alku + kTietueenAlku, kTietue - kTietueenAlku), platform::text::Codec::Oem);
        QVariantList arvot;
        for (const Kentta &k : kKentat)
            arvot << arvo(teksti, k);
        tulos << arvot;
    }
    return tulos;
}

int yhdistaRekTietueet(const QList<QVariantList> &tietueet)
{
    // Three columns of the ledger's own come first and then those of the file; the values given to
    // lisaaTuotuRivi below have to keep the same order.
    const QString sarakkeet = QStringLiteral("Istunto, Laskuntunniste, Reskontratunniste, [") +
                              rekSarakkeet().join(QStringLiteral("], [")) + u']';
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        // Under the write lock no one else adds rows: the ids are counted on from the highest, and
        // a number met earlier in this merge takes the id it was given without a new search.
        qint64 reskontratunniste = RsYleiset::suurinReskontratunniste(k.db);
        QHash<QString, QString> annetut;
        for (const QVariantList &t : tietueet) {
            const QString numero = t.at(kLaskunnumero).toString();
            auto it = annetut.constFind(numero);
            const QString laskuntunniste = it != annetut.cend() ? *it : RsYleiset::TunnisteLaskulle(k.db, numero);
            // The number "ENSU" is not remembered, so every record with it asks TunnisteLaskulle
            // for an id again instead of sharing the first one.
            if (numero != QLatin1String("ENSU"))
                annetut.insert(numero, laskuntunniste);
            lisaaTuotuRivi(k.db, sarakkeet,
                           QVariantList{QmvAloitus::gNykyinenIstunto, laskuntunniste, QString::number(++reskontratunniste)} + t);
        }
    });
    return int(tietueet.size());
}

bool YhdistaPellaroReskontra()
{
    const QString polku = kysyTuotava(QStringLiteral("rek"), QStringLiteral("Yhdistä Pellaro-reskontra"),
                                      QStringLiteral("Pellaro-kortistot (*.rek)|*.rek||"), QStringLiteral("reskntra.rek"));
    if (polku.isEmpty())
        return false;
    return tuoTarkistettuna(QStringLiteral("RsTiedosto"), QStringLiteral("YhdistaPellaroReskontra"), [&] {
        // The whole file is read and its length checked before the ledger is touched, so a file
        // that is cut short adds no rows.
        const QList<QVariantList> tietueet = lueRekTiedosto(polku);
        platform::forms::HourGlass odota;
        yhdistaRekTietueet(tietueet);
        return true;
    });
}

}  // namespace RsTuonti
