/*
 * Reads maintenance contracts from a separate database and turns them into invoice queue lines,
 * month counts and code counts. Both queries go through kannasta, which checks the file, tells the
 * user what is wrong with it and closes the database after a successful read. The rest works on
 * contracts already in memory. A queue run goes from kaikkiSopimukset through jononRivit to
 * kirjoitaJono; the code test goes through koodilista to leikepoydanTeksti.
 */
#include "orders/maintenance_contracts.h"

#include "foundation/number_text.h"
#include "foundation/internal_mode.h"
#include "foundation/session_globals.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace Yllapitosopimukset {

namespace {

namespace forms = platform::forms;

// The order matters: the query selects the fields in it, and sopimus() fills its members by
// position, from 0 for avain to 6 for YP_laskupoikkeus. kannasta also requires every one of them
// to exist.
const char *const kSopimuskentat[] = {"avain",      "Nimi",     "YP_OHJ",          "YP_PVM",
                                      "YP_SOP_NRO", "Y-tunnus", "YP_laskupoikkeus"};

const QString kSopimusotsikko = QStringLiteral("YLLÄPITOSOPIMUSLASKUTUS");

QString sopimuksenValinta()
{
    // The brackets are needed because of Y-tunnus, whose hyphen would otherwise be read as a minus
    // sign.
    QStringList kentat;
    for (const char *k : kSopimuskentat)
        kentat << QStringLiteral("[%1]").arg(QString::fromLatin1(k));
    return QStringLiteral("SELECT ") + kentat.join(QStringLiteral(", ")) + QStringLiteral(" FROM osokone");
}

Sopimus sopimus(const QVariantList &rivi)
{
    auto t = [&](int i) { return VareZevYht2::arvonTeksti(rivi.value(i)); };
    return {t(0), t(1), t(2), t(3), t(4), t(5), t(6)};
}

void kerro(const QString &teksti) { forms::MsgBox(teksti, forms::vbExclamation, kSopimusotsikko); }

// The contracts database read by `luku`; false when it could not be opened or is not one (told).
bool kannasta(const std::function<void(platform::dao::Database &)> &luku)
{
    const QString polku = QmvAloitus::gSopimustietokanta;
    if (polku.isEmpty()) {
        kerro(QStringLiteral("Ylläpitosopimusten tietokantaa ei ole annettu (tzls.oma, avain Sopimustietokanta)."));
        return false;
    }
    // Missing and unreadable files are told apart here, before the opening, so each gets its own
    // message.
    const QFileInfo tiedosto(polku);
    if (!tiedosto.exists()) {
        kerro(QStringLiteral("Ylläpitosopimusten tietokantaa ") + polku + QStringLiteral(" ei löydy."));
        return false;
    }
    if (!tiedosto.isFile() || !tiedosto.isReadable()) {
        kerro(QStringLiteral("Ylläpitosopimusten tietokantaa ") + polku + QStringLiteral(" ei voi lukea."));
        return false;
    }
    // Shared by two cases: a file that does not open as a database, and one that opens but lacks
    // the table or a field.
    const QString vieras = QStringLiteral("Tiedosto ") + polku + QStringLiteral(" ei ole ylläpitosopimusten tietokanta.");
    platform::dao::Database db;
    try {
        db = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly);
    } catch (const platform::VbError &e) {
        if (e.number() == 3051 || e.number() == 3049) {
            kerro(vieras);
            return false;
        }
        if (e.number() == 3024 || e.number() == 3044 || e.number() == 3043 || e.number() == 70 || e.number() == 75) {
            kerro(QStringLiteral("Ylläpitosopimusten tietokantaa ") + polku + QStringLiteral(" ei voi lukea."));
            return false;
        }
        // Only the numbers listed above become messages; any other error goes on to the caller.
        throw;
    }
    // The fields are looked at only when the table exists. A single missing one refuses the file,
    // so the reader's query never meets an unknown name.
    bool oma = db.TableDefs.Exists(QStringLiteral("osokone"));
    if (oma) {
        const auto kentat = db.TableDefs[QStringLiteral("osokone")].Fields;
        for (const char *k : kSopimuskentat)
            oma = oma && kentat.Exists(QString::fromLatin1(k));
    }
    if (!oma) {
        db.Close();
        kerro(vieras);
        return false;
    }
    luku(db);
    db.Close();
    // True tells that the reader ran, not that it found any rows.
    return true;
}

// Line breaks and other control characters would shift the layout or end a document: a blank.
QString rivina(QString arvo)
{
    // Replaced one for one, so a CR and LF pair becomes two blanks. The text is a copy, and the
    // caller's own value stays unchanged.
    for (QChar &c : arvo)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = u' ';
    return arvo;
}

}  // namespace

// Keeps two outcomes apart: no value when the database could not be read, an empty list when it
// holds no contracts.
std::optional<QList<Sopimus>> kaikkiSopimukset()
{
    QList<Sopimus> tulos;
    if (!kannasta([&](platform::dao::Database &db) {
            db.ForEachRow(sopimuksenValinta() + QStringLiteral(" ORDER BY [Nimi]"), {},
                          [&](const QVariantList &rivi) { tulos << sopimus(rivi); });
        }))
        return std::nullopt;
    return tulos;
}

std::optional<Sopimus> asiakkaanSopimus(const QString &numero)
{
    const QString haettu = numero.trimmed();
    bool luku = false;
    // A number is compared by value, so "0012" finds the contract stored as "12"; other texts must
    // match exactly after trimming. Joining with '' turns Null into an empty text, and the Trim
    // test keeps empty keys out, since Val would make them 0 and match customer 0.
    const double arvo = haettu.toDouble(&luku);
    std::optional<Sopimus> tulos;
    // The result is not needed: on failure the user has been told, and tulos stays without a value
    // just as when no contract matches.
    kannasta([&](platform::dao::Database &db) {
        const QList<QVariantList> rivit =
            luku ? db.ReadRows(sopimuksenValinta() + QStringLiteral(" WHERE Trim('' & [avain]) <> '' AND "
                                                                     "Val('' & [avain]) = ?"),
                               {arvo}, 1)
                 : db.ReadRows(sopimuksenValinta() + QStringLiteral(" WHERE Trim('' & [avain]) = ?"), {haettu}, 1);
        if (!rivit.isEmpty())
            tulos = sopimus(rivit.first());
    });
    return tulos;
}

// Looks for month and year anywhere in the start text. With Rivihaku "01-03-05" contains "03-05"
// and gives 10 months; with Jono the year sought is "-07", so the same text gives the full 12.
int kuukaudet(const QString &alku, Kuukausitaulu taulu)
{
    const QString vuosi = taulu == Kuukausitaulu::Rivihaku ? QStringLiteral("-05") : QStringLiteral("-07");
    const QString teksti = alku.toUpper();
    if (teksti.contains(QStringLiteral("02") + vuosi))
        return 11;
    if (teksti.contains(QStringLiteral("03") + vuosi))
        return 10;
    if (teksti.contains(QStringLiteral("04") + vuosi))
        return 9;
    return 12;
}

QStringList sanat(const QString &koodit, int paikkoja)
{
    QStringList tulos;
    const QStringList osat = koodit.split(u' ');
    // The limit counts pieces, empty ones included: "A  B" with two blanks splits into three, so
    // with paikkoja 2 only A is returned.
    for (qsizetype i = 0; i < osat.size() && i < paikkoja; ++i) {
        const QString sana = osat[i].trimmed();
        if (!sana.isEmpty())
            tulos << sana;
    }
    return tulos;
}

Jono jononRivit(const QList<Sopimus> &sopimukset, bool testiajo, const std::function<void(int)> &edistys)
{
    Jono jono;
    for (const Sopimus &s : sopimukset) {
        // Any text in poikkeus takes the contract out of the run, as does a contract with no
        // codes.
        if (!s.poikkeus.trimmed().isEmpty() || s.koodit.trimmed().isEmpty())
            continue;
        // Skipped contracts are not counted, so the progress figure and the test limit refer to
        // invoices actually made.
        ++jono.laskuja;
        if (edistys)
            edistys(jono.laskuja);
        // The layout is positional, one field to a line: 13 lines with the customer key as the
        // sixth, 13 empty ones, three reference lines, 14 for each code and the closing asterisk.
        // A contract with two codes takes 58 lines, and one line too many would shift all that
        // follow.
        QStringList laskutus(13, QString());
        laskutus[5] = rivina(s.avain);
        jono.rivit << laskutus << QStringList(13, QString());
        jono.rivit << rivina(s.numero) << QStringLiteral("Y-tunnus:") + rivina(s.yTunnus) << QString();
        const QString maara = QString::number(kuukaudet(s.alku, Kuukausitaulu::Jono));
        // rivina comes before the split, so codes separated by a line break are still split apart
        // at the blank that replaces it.
        for (const QString &koodi : sanat(rivina(s.koodit), 30)) {
            QStringList rivi(14, QString());
            rivi[0] = QStringLiteral("Y") + koodi;
            rivi[3] = maara;
            jono.rivit << rivi;
        }
        jono.rivit << QStringLiteral("*");
        // Checked after the closing asterisk, so the fourth and last test invoice is complete.
        if (testiajo && jono.laskuja == 4)
            break;
    }
    return jono;
}

QString jononPolku() { return QmvAloitus::gTyoHakemisto + QStringLiteral("ypjono.txt"); }

void kirjoitaJono(const QString &polku, const Jono &jono)
{
    platform::text::writeLines(polku, jono.rivit, platform::text::Codec::Ansi);
}

Koodilista koodilista(const QList<Sopimus> &sopimukset)
{
    Koodilista lista;
    QList<std::pair<QString, int>> kaikki;
    // Maps each code to its index in kaikki. The list keeps the order in which codes first appear,
    // which the hash alone would not.
    QHash<QString, qsizetype> paikat;
    for (const Sopimus &s : sopimukset) {
        if (s.koodit.isEmpty())
            continue;
        // Upper case first, so "ab1" and "AB1" are counted as one code.
        for (const QString &koodi : sanat(s.koodit.toUpper(), 120)) {
            const auto osuma = paikat.constFind(koodi);
            if (osuma == paikat.cend()) {
                paikat.insert(koodi, kaikki.size());
                kaikki.append({koodi, 1});
            } else {
                ++kaikki[*osuma].second;
            }
        }
    }
    // Cut only after all contracts are counted, so the counts are complete. The 100 kept are the
    // first met, not the most common: of 130 codes, 30 are reported as left out.
    lista.koodit = kaikki.mid(0, 100);
    lista.poisjaaneet = int(std::max<qsizetype>(0, kaikki.size() - 100));
    return lista;
}

// One line per code, such as "AB1 - 3", ended with CR and LF.
QString leikepoydanTeksti(const Koodilista &lista)
{
    QString teksti;
    for (const auto &[koodi, kpl] : lista.koodit)
        teksti += koodi + QStringLiteral(" - ") + QString::number(kpl) + QStringLiteral("\r\n");
    return teksti;
}

std::pair<QString, QString> sopimusvuodenViitteet(const QDate &paiva)
{
    // January to March belong to the current year and April onwards to the next: 31 March 2024
    // gives 2024, and 1 April 2024 gives 2025.
    const int vuosi = paiva.month() <= 3 ? paiva.year() : paiva.year() + 1;
    // Padded to two digits because "20" is written in front of it: 2025 gives "25" and the period
    // "ajalle 1.1.-31.12.2025".
    const QString yy = QStringLiteral("%1").arg(vuosi % 100, 2, 10, QLatin1Char('0'));
    return {QStringLiteral("Ylläpitosopimus v.20") + yy, QStringLiteral("ajalle 1.1.-31.12.20") + yy};
}

}  // namespace Yllapitosopimukset
