/*
 * Carries a separated text file from the merge window to committed rows of a register table.
 * se_RsCsvTiedostosta shows the window, turns its choices into a CsvTuonti and hands that to
 * tuoCsv. There the table's fields are paired with file columns, and a record becomes one INSERT
 * or UPDATE with bound values, converted by field type in arvo. Errors in reading, converting or
 * writing a record are rethrown as CsvTuontivirhe, which leaves tuoCsv before its commit.
 */
#include "registers/csv_import.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "platform/core/VbError.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/text/textfiles.h"
#include "registers/register_globals.h"
#include "report_engine/csv_fields.h"
#include "registers/frmYhdistaCSV.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QHash>
#include <cmath>
#include <utility>

using platform::dao::Database;

namespace VareZevYhteinen {

namespace {

// A field of the table as the merge writes it.
struct Kohdekentta {
    platform::dao::Field maarittely;
    QString sql;  // the spliced name
    CsvSarakkeet sarakkeet;
};

// Columns count from 1. Zero, a negative number or one past the record's end gives an empty
// string, so a short record reads as if filled up with empty columns.
QString sarake(const QStringList &kentat, int n)
{
    return n >= 1 && n <= kentat.size() ? kentat.at(n - 1) : QString();
}

bool onTekstikentta(platform::dao::DataType t)
{
    return t == platform::dao::dbText || t == platform::dao::dbMemo;
}

// The text the file gives the field (for a number field its first column as it stands).
QString tiedostonTeksti(const Kohdekentta &k, const QStringList &kentat)
{
    const QString ensimmainen = sarake(kentat, k.sarakkeet.ensimmainen);
    if (!onTekstikentta(k.maarittely.type))
        return ensimmainen;
    const QString toinen = sarake(kentat, k.sarakkeet.toinen);
    // "Matti" and "Virtanen" give "Matti Virtanen". With an empty first column the text starts
    // with the joining blank, which arvo trims off.
    return toinen.isEmpty() ? ensimmainen : ensimmainen + u' ' + toinen;
}

// The lenient number of a column; an empty column (most of an appended card's fields) is 0.
double luku(const QString &teksti)
{
    return teksti.isEmpty() ? 0.0 : VareZevYht2::fe_yleisval(teksti);
}

QVariant arvo(const Kohdekentta &k, const QString &teksti)
{
    using namespace platform::dao;
    switch (k.maarittely.type) {
    case dbText:
        // The cut comes before the trimming: with size 5, "abcd efg" is cut to "abcd " and stored
        // as "abcd". A size of 0 or less means no cut.
        return VareZevYht2::ilmanReunavalilyonteja(k.maarittely.size > 0 ? teksti.left(k.maarittely.size) : teksti);
    case dbMemo:
        return VareZevYht2::ilmanReunavalilyonteja(teksti);
    case dbDate: {
        const QDate pvm = VareZevYht2::pvmTekstista(teksti);
        // Text that gives no valid date becomes an empty QVariant, not an error, so the merge goes
        // on.
        return pvm.isValid() ? QVariant(QDateTime(pvm, QTime(0, 0))) : QVariant();
    }
    case dbBoolean:
        return luku(teksti) != 0;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    case dbByte:
    case dbInteger:
    case dbLong:
        // Whole-number fields take the number rounded as the old run time rounded (half to even).
        return qint64(std::nearbyint(luku(teksti)));
    default:
        return luku(teksti);
    }
}

QString sarakkeet(const QList<const Kohdekentta *> &kentat)
{
    QStringList nimet;
    for (const Kohdekentta *k : kentat)
        nimet << k->sql;
    return nimet.join(QStringLiteral(", "));
}

// The question marks follow the order of kentat, so the values must be bound in that same order.
QString lisays(const QString &taulu, const QList<const Kohdekentta *> &kentat)
{
    QStringList kysymykset;
    for (qsizetype i = 0; i < kentat.size(); ++i)
        kysymykset << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + taulu + QStringLiteral(" (") + sarakkeet(kentat) + QStringLiteral(") VALUES (")
           + kysymykset.join(QStringLiteral(", ")) + u')';
}

// The rowid placeholder stands last, so the caller appends the card's row identity after the field
// values.
QString paivitys(const QString &taulu, const QList<const Kohdekentta *> &kentat)
{
    QStringList asetukset;
    for (const Kohdekentta *k : kentat)
        asetukset << k->sql + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + taulu + QStringLiteral(" SET ") + asetukset.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE rowid = ?");
}

// The register's cards by their key text: the first card of each key (an empty key is left out).
QHash<QString, qint64> kortitAvaimittain(Database &db, const QString &taulu, const QString &kentta)
{
    QHash<QString, qint64> kortit;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT ") + kentta + QStringLiteral(" FROM ") + taulu);
    const auto avain = rs.Fields[0];
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString teksti = VareZevYht2::arvonTeksti(avain.Value());
        // Keys match exactly, letter case and leading zeros included: "12" and "012" are two
        // cards. RowIdentity is read while the recordset stands on the row, and paivitys later
        // looks for it as rowid.
        if (!teksti.isEmpty() && !kortit.contains(teksti))
            kortit.insert(teksti, rs.RowIdentity());
    }
    return kortit;
}

}  // namespace

QString CsvTuontivirhe::viesti() const
{
    QString paikka = QStringLiteral("Tiedoston rivillä %1").arg(rivi);
    if (!kentta.isEmpty())
        paikka += QStringLiteral(", kentässä %1").arg(kentta);
    return paikka + QStringLiteral(": ") + syy + QStringLiteral("\nTuonti keskeytettiin, eikä kortistoon tuotu mitään.");
}

CsvTuonninTulos tuoCsv(Database &db, const QString &taulu, const CsvTuonti &tuonti)
{
    const QString tauluSql = db.TableDefs.splicedName(taulu);
    const platform::dao::FieldDefs maarittelyt = db.TableDefs[taulu].Fields;
    QList<Kohdekentta> kentat;
    QStringList nimet;
    // Stays -1 until the match field is found. The check after the loop must stop an update
    // without one, because kentat.at(kohdistus) is used further down.
    int kohdistus = -1;
    for (int i = 0; i < maarittelyt.Count(); ++i) {
        const platform::dao::Field f = maarittelyt[i];
        nimet << f.name;
        if (tuonti.paivita && f.name.compare(tuonti.kohdistuskentta, Qt::CaseInsensitive) == 0)
            kohdistus = i;
        // Pairing is by position. A field beyond the end of tuonti.kentat gets the columns 0 and
        // 0, which read as empty text.
        kentat.append({f, db.TableDefs.splicedName(taulu, f.name), tuonti.kentat.value(i)});
    }
    if (tuonti.paivita && kohdistus < 0)
        db.TableDefs.splicedName(taulu, tuonti.kohdistuskentta);  // 3265: no such field

    // These pointers lead into kentat, so that list must not grow or be reordered from here on.
    QList<const Kohdekentta *> kirjoitettavat;
    for (const Kohdekentta &k : kentat)
        if (!k.maarittely.isCounter())
            kirjoitettavat << &k;

    // Read before the transaction opens, so a file that cannot be read raises its error without
    // one.
    CsvLukija lukija(csvTekstiksi(platform::text::readBytes(tuonti.tiedosto)), tuonti.erotin);
    CsvTuonninTulos tulos;
    // Opened before the cards are read, so that no other writer can change the keys between the
    // lookup and the writes.
    platform::dao::WriteTransaction tx(db);
    QHash<QString, qint64> kortit;
    if (tuonti.paivita)
        kortit = kortitAvaimittain(db, tauluSql, kentat.at(kohdistus).sql);
    // Appending writes the same fields for each record, so one statement serves them all; an
    // update builds its own per record.
    const QString kaikkiLisays = lisays(tauluSql, kirjoitettavat);

    CsvTietue tietue;
    bool ensimmainen = true;
    QVariantList arvot;
    QList<const Kohdekentta *> muutettavat;
    try {
        while (lukija.seuraava(tietue)) {
            // The exchange clears the flag on the first record whether or not it is a heading, so
            // a later record equal to the field names is merged as data. The names must match
            // exactly, counter fields included.
            if (std::exchange(ensimmainen, false) && tietue.kentat == nimet)
                continue;
            arvot.clear();
            muutettavat.clear();
            for (const Kohdekentta *k : kirjoitettavat) {
                const QString teksti = tiedostonTeksti(*k, tietue.kentat);
                // In an update a blank leaves the card's stored value alone, and a card added by
                // the update gets no value for that field. In plain appending the blank is
                // written: 0 in a number field.
                if (tuonti.paivita && teksti.trimmed().isEmpty())
                    continue;
                try {
                    arvot << arvo(*k, teksti);
                } catch (const platform::VbError &e) {
                    // Thrown here because only here the field is known. The outer catch takes only
                    // CsvLukuvirhe, so this one goes straight to the caller.
                    throw CsvTuontivirhe{tietue.rivi, k->maarittely.name, e.description()};
                }
                // arvot and muutettavat grow together, so the nth placeholder gets the nth field's
                // value.
                muutettavat << k;
            }
            try {
                if (!tuonti.paivita) {
                    db.Execute(kaikkiLisays, arvot);
                    ++tulos.lisatty;
                } else {
                    const QString avain = sarake(tietue.kentat, tuonti.csvKohdistus);
                    // An empty key is not looked up, so such a record becomes a new card.
                    const auto kortti = avain.isEmpty() ? kortit.constEnd() : kortit.constFind(avain);
                    if (kortti != kortit.constEnd()) {
                        // A matched record with only blank fields has nothing to set, so no
                        // statement is run; it still counts as updated.
                        if (!muutettavat.isEmpty()) {
                            arvot << *kortti;
                            db.Execute(paivitys(tauluSql, muutettavat), arvot);
                        }
                        ++tulos.paivitetty;
                    } else {
                        // The new card carries the key, unless a column of its own feeds the field.
                        const Kohdekentta *avainkentta = &kentat.at(kohdistus);
                        if (!muutettavat.contains(avainkentta) && !avainkentta->maarittely.isCounter()) {
                            muutettavat << avainkentta;
                            arvot << arvo(*avainkentta, avain);
                        }
                        db.Execute(lisays(tauluSql, muutettavat), arvot);
                        // Lets a later record find this card: two records with the new key 1005
                        // give one card added and then updated.
                        if (!avain.isEmpty())
                            kortit.insert(avain, db.LastInsertedIdentity());
                        ++tulos.lisatty;
                    }
                }
                // Called inside the try, so a VbError from the hook ends the merge just as a
                // failed write does.
                if (gCsvTietueTuotu)
                    gCsvTietueTuotu(tietue.rivi);
            } catch (const platform::VbError &e) {
                throw CsvTuontivirhe{tietue.rivi, QString(), e.description()};
            }
        }
    } catch (const CsvLukuvirhe &e) {
        throw CsvTuontivirhe{e.rivi, QString(), e.teksti};
    }
    tx.commit();
    return tulos;
}

namespace {

CsvTuonti tuontiIkkunasta(const frmYhdistaCSV &ikkuna)
{
    CsvTuonti t;
    t.tiedosto = ikkuna.txtTiedosto->text();
    t.erotin = csvErotin(ikkuna.cboErotin->currentText());
    t.paivita = ikkuna.optPaivitaKohdistaen->isChecked();
    t.kohdistuskentta = ikkuna.cboKohdistuskentta->currentText();
    t.csvKohdistus = int(VareZevYht2::fe_yleisval(ikkuna.cboCsvKohdistus->currentText()));
    // The controls count from 1 and the list from 0: txtLiita[1] feeds the table's first field.
    // The item count of the match field box serves as the number of fields.
    for (int i = 1; i <= ikkuna.cboKohdistuskentta->count(); ++i)
        t.kentat << CsvSarakkeet{int(VareZevYht2::fe_yleisval(ikkuna.txtLiita[i]->text())),
                                 int(VareZevYht2::fe_yleisval(ikkuna.txtLiita2[i]->text()))};
    return t;
}

}  // namespace

void se_RsCsvTiedostosta(platform::dao::Recordset &rs)
{
    // Lives for the whole function, so the flag also covers the time the window is open and the
    // final Requery.
    struct Kaynnissa {
        Kaynnissa() { gCsvTuontiKaynnissa = true; }
        ~Kaynnissa() { gCsvTuontiKaynnissa = false; }
    } kaynnissa;
    VareZevYht2::trap({2060, QStringLiteral("VareZevYhteinen"), QStringLiteral("se_RsCsvTiedostosta")}, {}, [&] {
        if (!rs.isOpen())
            return;
        frmYhdistaCSV ikkuna;
        QStringList kentat;
        // The window's rows follow rs.Fields, while tuoCsv pairs them with the table's own fields
        // by position. The recordset must therefore list the table's fields in table order.
        for (int i = 0; i < rs.Fields.Count(); ++i)
            kentat << rs.Fields[i].Name();
        ikkuna.asetaKentat(kentat, KoAstuote::gKortistonLaji == QLatin1String("asiakas") ? 5 : 0);
        platform::forms::showModal(ikkuna);
        if (ikkuna.Tag != QLatin1String("aja") || !QFileInfo(ikkuna.txtTiedosto->text()).isFile())
            return;
        const CsvTuonti tuonti = tuontiIkkunasta(ikkuna);
        ikkuna.hide();
        platform::dao::Database db = rs.database();
        const QString taulu = KoAstuote::gKortistonTaulu.isEmpty() ? rs.Name() : KoAstuote::gKortistonTaulu;
        try {
            // Destroyed on leaving the try, so the hourglass object is gone before the message
            // below appears.
            platform::forms::HourGlass odota;
            tuoCsv(db, taulu, tuonti);
        } catch (const CsvTuontivirhe &virhe) {
            platform::forms::MsgBox(virhe.viesti(), platform::forms::vbExclamation,
                                    QStringLiteral("TUONTI KESKEYTYI"));
        }
        // Reached after a stopped merge too; other errors leave through trap and skip it.
        rs.Requery();
    });
}

}  // namespace VareZevYhteinen
