// The product register's stock lists through the paper report engine. The shortage, stock-taking
// and stock-value lists work on a copy of the chosen rows in the lists' work database, dropped on
// every way out; the register file is only read.
#include "registers/register_lists.h"

#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/money.h"
#include "foundation/numbers_money.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/gridformat.h"
#include "platform/forms/screen.h"
#include "report_engine/report_engine.h"
#include "report_engine/table_copy.h"

namespace KoRsTulosta {

namespace {

using platform::dao::Database;
using platform::dao::Recordset;

// One pattern per printed column, 25 in all. The width lists below also hold 25 entries, and
// entries pair up by position, so a column added or moved in one string has to be added or moved
// in the others.
const QString kMuodot = QStringLiteral("v;v;v;v;v;r;r;r;r;o;v;.;0.00;.;0.00;.;o;v;v;o;o;0.00;v;v;v");

// The hourglass while a list is made, and a copy table dropped however the list ends.
class Kopio {
public:
    // Copies the rows that listanRivit gives for lahde into the table taulu of the lists'
    // database. The SQL further down names the same table literally, so the name passed here and
    // the name in those statements have to agree.
    Kopio(const QString &lahde, const QString &taulu) : m_kanta(listojenKanta()), m_taulu(taulu)
    {
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        Recordset rivit = listanRivit(lahde);
        VareZevYht2::se_KopioiRsTauluksi(rivit, m_kanta, m_taulu);
    }
    // Runs also while an exception unwinds, where a second exception would end the program, so
    // errors in the clean-up are swallowed. The pointer is put back outside that block and does
    // not depend on how the clean-up went.
    ~Kopio()
    {
        VareZevYht2::ignoreErrors([&] {
            // An open recordset keeps the table in use and the drop would be refused, so the rows
            // are closed first.
            if (m_rivit.isOpen())
                m_rivit.Close();
            if (m_kanta.TableDefs.Exists(m_taulu))
                m_kanta.Execute(QStringLiteral("DROP TABLE ") + m_taulu);
        });
        platform::forms::setMousePointer(platform::forms::vbDefault);
    }
    // Two owners of one table name would both drop it, so the object can't be copied.
    Kopio(const Kopio &) = delete;
    Kopio &operator=(const Kopio &) = delete;

    Database &kanta() { return m_kanta; }
    // Opens a table name or a SELECT over the copy. The returned reference is to the one member
    // recordset, so a later call replaces what an earlier caller still holds.
    Recordset &avaa(const QString &sql)
    {
        m_rivit = m_kanta.OpenRecordset(sql, platform::dao::dbOpenDynaset);
        return m_rivit;
    }

private:
    Database m_kanta;
    QString m_taulu;
    Recordset m_rivit;
};

// Bof and Eof are true together only in an empty recordset; either of them alone just tells that
// the position is past one end.
bool onRiveja(Recordset &rs) { return !(rs.Bof() && rs.Eof()); }

void paperille(Recordset &rs, const QString &otsikko, const QString &otsikot, const QString &leveydet,
               const QString &muodot = kMuodot)
{
    VareZevYht2::se_RsPaperilleOletuksin(rs, otsikko, QString(), QString(), otsikot, leveydet, muodot, QString(), 0,
                                         QString());
}

// Null counts as 0; other values go through their text to a number. A row whose stock is Null
// therefore leaves the copy in laskeArvot.
double arvo(const QVariant &v) { return v.isNull() ? 0.0 : VareZevYht2::fe_yleisval(v.toString()); }

// The stock value in the copy: each row with stock above 0 gets stock × price to the cent in
// "Laskuttamatta kpl"; the others leave. Returns the total, or nothing when there were no rows.
std::optional<VareZevYht2::Raha> laskeArvot(Kopio &kopio)
{
    Recordset &rs = kopio.avaa(QStringLiteral("zzVarastonArvo"));
    if (!onRiveja(rs)) {
        platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa."));
        return std::nullopt;
    }
    QString hinta = QStringLiteral("Ostohinta");
    // The count is tested first, since index 38 exists only when there are at least 39 fields. The
    // question is asked only when that field is the average price; otherwise the purchase price is
    // used without asking.
    if (rs.Fields.Count() > 38 && rs.Fields[38].Name() == QStringLiteral("Keskihinta varastossa") &&
        platform::forms::MsgBox(QStringLiteral("Lasketaanko varaston arvo [Keskihinta varastossa]-kentän mukaan?\n\n"
                                               "Kyllä = [Keskihinta varastossa]-kentän mukaan\nEi = Ostohinnan mukaan"),
                                platform::forms::vbYesNo, QStringLiteral("Varaston arvo tulostaminen")) ==
            platform::forms::vbYes)
        hinta = QStringLiteral("Keskihinta varastossa");
    VareZevYht2::Raha summa;
    // Either every row is valued or the copy stays as it was: an error on one row rolls back all
    // of them and goes on to the caller.
    kopio.kanta().BeginTrans();
    try {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const double maara = arvo(rs.Fields[QStringLiteral("Varastossa kpl")].Value());
            if (maara > 0) {
                // Rounding comes before adding, so the total equals the sum of the printed rows.
                // Three rows of 1 × 1.004 give 1.00 each and 3.00 together, not 3.01.
                const auto rivinArvo = VareZevYht2::Raha::luvusta(maara * arvo(rs.Fields[hinta].Value()));
                rs.Edit();
                rs.Fields[QStringLiteral("Laskuttamatta kpl")] = rivinArvo.luku();
                rs.Update();
                summa += rivinArvo;
            } else {
                // Removes the row from the copy only. The loop's MoveNext then steps off the
                // deleted row, as it does after an update.
                rs.Delete();
            }
        }
        kopio.kanta().CommitTrans();
    } catch (...) {
        kopio.kanta().Rollback();
        throw;
    }
    // Reads the rows again after the commit, so that the recordset no longer includes the deleted
    // ones.
    rs.Requery();
    // Rows that all lacked stock give a total of 0 here, not an empty result, and the callers go
    // on with it.
    return summa;
}

}  // namespace

// Nothing is changed for this list, so it prints straight from the chosen rows without a copy. Its
// patterns are those of kMuodot except for the 22nd, which is "o" instead of "0.00".
void VarastotilannePaperille(const QString &lahde)
{
    VareZevYht2::trap({3140, QStringLiteral("KoRsTulosta"), QStringLiteral("VarastotilannePaperille")}, {}, [&] {
        Recordset rs = listanRivit(lahde);
        paperille(rs, QStringLiteral("Varastotilanne ") + VareZevYhteinen::fe_Tanaan(), QString(),
                  QStringLiteral("2;2;6.5;0;2;0;0;0;0;0;0;0;0;0;0;2.5;0;0;0;2;0;0;0;0;0"),
                  QStringLiteral("v;v;v;v;v;r;r;r;r;o;v;.;0.00;.;0.00;.;o;v;v;o;o;o;v;v;v"));
    });
}

// Lists the products whose stock and incoming goods together stay below the reorder point. The
// filter runs in SQL over the copy, after the Nulls in its three fields have been made 0.
void PuutelistaPaperille(const QString &lahde)
{
    VareZevYht2::trap({3141, QStringLiteral("KoRsTulosta"), QStringLiteral("PuutelistaPaperille")}, {}, [&] {
        Kopio kopio(lahde, QStringLiteral("zzPuutelista"));
        // In Jet a sum or comparison with Null is Null, which WHERE does not accept, so a product
        // with an empty incoming quantity would drop out of the list unnoticed.
        for (const char *kentta : {"Tilauspiste kpl", "Tulossa kpl", "Varastossa kpl"})
            kopio.kanta().Execute(QStringLiteral("UPDATE zzPuutelista SET [%1] = 0 WHERE [%1] IS NULL").arg(QLatin1String(kentta)));
        // With reorder point 10 and stock 4, 5 incoming gives 9 < 10 and the row is listed; 6
        // incoming gives 10 and it is not. A reorder point of 0 means the product is never listed.
        Recordset &rs = kopio.avaa(QStringLiteral(
            "SELECT * FROM zzPuutelista WHERE [Tilauspiste kpl] <> 0 AND "
            "[Varastossa kpl] + [Tulossa kpl] < [Tilauspiste kpl]"));
        paperille(rs, QStringLiteral("Puutelista ") + VareZevYhteinen::fe_Tanaan(),
                  QStringLiteral(";;;;;;;;;;;;;;;Varastossa;Tilauspiste;;;Tulossa;;;;;"),
                  QStringLiteral("2;0;3;0;1.5;0;0;0;0;0;0;0;0;0;0;2;2;2;3;1.5;0;0;0;0;0"));
    });
}

void InventaarioPaperille(const QString &lahde)
{
    VareZevYht2::trap({3142, QStringLiteral("KoRsTulosta"), QStringLiteral("InventaarioPaperille")}, {}, [&] {
        Kopio kopio(lahde, QStringLiteral("zzInventaario"));
        // Nineteen underscores replace the posting code on every row, which prints as a ruled
        // blank. Only the copy is overwritten, so the register keeps its codes.
        kopio.kanta().Execute(QStringLiteral("UPDATE zzInventaario SET [Tiliöintikoodi] = ?"),
                              {QString(19, u'_')});
        Recordset &rs = kopio.avaa(QStringLiteral("zzInventaario"));
        // The return leaves only the lambda; the destructor of kopio still drops the table.
        if (!onRiveja(rs)) {
            platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa."));
            return;
        }
        paperille(rs, QStringLiteral("Inventaariotuloste ") + VareZevYhteinen::fe_Tanaan(),
                  QStringLiteral(";;;;;;;;;;;;;;;;;;;;;;;*;Määrä"),
                  QStringLiteral("2;2;5.5;0;2;0;0;0;0;0;0;0;0;0;0;2.5;0;0;0;0;0;0;0;0.5;2.5"));
    });
}

void VarastonArvoPaperille(const QString &lahde)
{
    VareZevYht2::trap({3143, QStringLiteral("KoRsTulosta"), QStringLiteral("VarastonArvoPaperille")}, {}, [&] {
        Kopio kopio(lahde, QStringLiteral("zzVarastonArvo"));
        // Tests whether there is a total, not whether it is above 0. With no rows laskeArvot has
        // already told the user, so nothing more is said here.
        if (!laskeArvot(kopio))
            return;
        const QString otsikko = platform::forms::InputBox(QStringLiteral("Syötä tulosteen otsikko"),
                                                          QStringLiteral("Varaston arvo"),
                                                          QStringLiteral("Varasto arvo ") + VareZevYhteinen::fe_Tanaan());
        // Replaces the recordset that laskeArvot left open in kopio with a fresh one over the
        // valued rows.
        Recordset &rs = kopio.avaa(QStringLiteral("zzVarastonArvo"));
        paperille(rs, otsikko, QStringLiteral(";;;;;;;;;;;;;;;;;;;;;Varaston arvo;;"),
                  QStringLiteral("2;2;6;0;2;0;0;0;0;0;0;0;0;0;0;2.5;0;0;0;0;0;2.5;0;0;0"));
    });
}

// Does the same valuation as the paper list, with the same price question, but shows only the
// total. The valued copy is dropped once the message is closed.
void VarastonArvoRuudulle(const QString &lahde)
{
    VareZevYht2::trap({3144, QStringLiteral("KoRsTulosta"), QStringLiteral("VarastonArvoRuudulle")}, {}, [&] {
        Kopio kopio(lahde, QStringLiteral("zzVarastonArvo"));
        const auto summa = laskeArvot(kopio);
        if (!summa)
            return;
        platform::forms::MsgBox(QStringLiteral("Varaston arvo on ") +
                                platform::forms::formatNumberPattern(summa->luku(), QStringLiteral("### ### ### ##0.00")).trimmed() +
                                u' ' + VareZevYht2::fe_RahaSana());
    });
}

}  // namespace KoRsTulosta
