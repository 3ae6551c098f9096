/*
 * Prints a voucher recordset as a paged column report with a totals block, and turns negative
 * voucher rows into positive ones. Both public report functions run tulostaPaivakirja under
 * raportinVirheet and differ in whether they pass a Tilirivi, which adds an account's net movement
 * at the end. While the rows are printed, a Laskurit gathers the sums and counts from the same
 * cell texts that go on paper. Fields are found by position, 0 the voucher number, 7 the debit and
 * 8 the credit account, so the recordset must keep that order.
 */
#include "journals/journal_reports.h"

#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/gridformat.h"
#include "report_engine/print_start.h"
#include "report_engine/report_columns.h"
#include "report_engine/report_engine.h"
#include "report_engine/report_errors.h"
#include "report_engine/report_furniture.h"

namespace VareZevYhteinen {

namespace {

using namespace VareZevYht2;

const QString kRahamuoto = QStringLiteral("### ### ##0.00");
constexpr double kSelitteenX = 13.5;

// The running totals of one printout. A row with both accounts adds its amount to both sums and
// counts as one row but two entries.
struct Laskurit {
    double debet = 0;
    double kredit = 0;
    int riveja = 0;
    int vienteja = 0;
    int tositteita = 0;
    // The voucher text of the latest row, against which the next one is compared.
    QString tosite;
};

// A blank account or "****" marks a side without an entry, which is neither summed nor counted.
bool onVienti(const QString &tili)
{
    const QString t = tili.trimmed();
    return !t.isEmpty() && t != QStringLiteral("****");
}

// The label at 13.5 cm and the value ending 1 cm before the right edge; ends the line.
void summarivi(const QString &selite, const QString &arvo)
{
    printer::Printer &p = printer::current();
    p.setCurrentX(kSelitteenX);
    p.print(selite, true);
    p.setCurrentX(p.scaleWidth() - 1 - p.textWidth(arvo));
    p.print(arvo);
}

// "### ### ##0.00" without the blanks of the digit places left empty, the sign next to the figure.
QString raha(double x)
{
    QString t = platform::forms::formatNumberPattern(x, kRahamuoto).trimmed();
    if (t.startsWith(u'-'))
        t = u'-' + t.mid(1).trimmed();
    return t;
}

double tilinSumma(platform::dao::Database &db, const QString &taulu, const QString &kentta, const QString &tili)
{
    // Names cannot be bound, so table and field go into the SQL text while the account is a
    // parameter. A Sum without grouping gives one row even when nothing matches, and its value is
    // then null.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Sum(Summa) AS s FROM [") + taulu + QStringLiteral("] WHERE ")
                                   + kentta + QStringLiteral(" = ?"),
                               platform::dao::dbOpenSnapshot, {tili});
    if (rs.Eof())
        return 0;
    return fe_NumeroArvo(rs.Fields[0].Value());
}

// The net movement of the account in the voucher table: debits less credits.
double tilinLiike(const QString &tietokanta, const QString &taulu, const QString &tili)
{
    auto db = platform::dao::Database::open(tietokanta, platform::dao::OpenMode::ReadOnly);
    // Checked first, so that a missing table is reported by its name and not as a failure inside
    // the query.
    if (!db.TableDefs.Exists(taulu))
        throw platform::VbError(3078, QStringLiteral("Taulua '%1' ei löydy").arg(taulu));
    return tilinSumma(db, taulu, QStringLiteral("Debet"), tili) - tilinSumma(db, taulu, QStringLiteral("Kredit"), tili);
}

struct Tilirivi {
    // Multiplies the movement: with −1, debits of 100 and credits of 250 give −150 and print as
    // 150.00.
    int merkki = 1;
    QString selite;
    QString tili;
    QString tietokanta;
    QString taulu;
};

void tulostaPaivakirja(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                       const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                       int fonttikoko, const QString &fontti, const std::optional<Tilirivi> &tilirivi)
{
    Laskurit n;
    // Tested before printing is started, so an empty journal gives only the notice.
    if (rs.RecordCount() <= 0) {
        se_EiTulostettaviaRiveja(otsikko);
        return;
    }
    if (!fe_AloitaTulostus())
        return;

    printer::Printer &p = printer::current();
    se_AsetaRaportinTulostin(fonttikoko, fontti);
    const RaportinGeometria &g = raportinGeometria();
    const int kenttia = rs.Fields.Count();
    // Must come before the heading and fe_Sarakkeet, which take the same lists; both are
    // references, so a change made here also reaches the caller.
    se_TaytaTyhjatListat(rs, leveydet, muodot, fe_Tulostusleveys);

    se_RsPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot);
    const Sarakkeet sarakkeet = fe_Sarakkeet(kenttia, leveydet, muodot);

    rs.MoveFirst();
    while (!rs.Eof()) {
        // Read before the cells, because the account columns 7 and 8 add this amount when the loop
        // comes to them.
        const double summa =
            tilirivi ? fe_NumeroArvo(rs.Fields[QStringLiteral("Summa")].Value()) : fe_NumeroArvo(rs.Fields[9].Value());
        double x = g.vasenMarginaali;
        for (int i = 0; i < kenttia; ++i) {
            const double w = sarakkeet.leveys[i];
            // A column without width is passed over whole: no text, no gap and no counting, so the
            // totals need fields 0, 7 and 8 to have a width.
            if (w <= 0)
                continue;
            const Solu solu = fe_SolunArvo(rs.Fields[i].Value(), sarakkeet.muoto[i], true);
            const QString teksti = solu.teksti.toString();
            const double tw = p.textWidth(teksti);
            // A text wider than its column starts at the left edge even when right-aligned; 2.5
            // wide in a column of 2 would otherwise begin 0.5 inside the previous one.
            if (fe_OikealleTasattava(sarakkeet.muoto[i]) && w >= tw)
                p.setCurrentX(x + w - tw);
            else
                p.setCurrentX(x);
            se_se_TulostaSaraanMahtuen(solu.teksti, w);
            x += w + g.sarakevali;

            // Counts changes from row to row: 12, 12, 13 makes two vouchers, but 12, 13, 12 makes
            // three, so the rows must come grouped by voucher.
            if (i == 0 && teksti != n.tosite) {
                ++n.tositteita;
                n.tosite = teksti;
            } else if (i == 7 && onVienti(teksti)) {
                n.debet += summa;
                ++n.vienteja;
            } else if (i == 8 && onVienti(teksti)) {
                n.kredit += summa;
                ++n.vienteja;
            }
        }
        ++n.riveja;
        rs.MoveNext();
        p.setCurrentY(p.currentY() + fe_Rivivali());
        // Breaks as soon as another row would not fit above the bottom margin, also after the last
        // row; the totals then follow under a fresh heading.
        if (p.currentY() > p.scaleHeight() - g.alaMarginaali - fe_RivinKorkeus()) {
            se_RsPaperilleFooter();
            p.newPage();
            se_RsPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot);
        }
    }

    // The height of the totals block in lines: a blank one and five sums make 6, and the account
    // line with its own blank makes 8. A new total line must be added here too.
    const int tilaa = tilirivi ? 8 : 6;
    if (p.currentY() > p.scaleHeight() - g.alaMarginaali - tilaa * fe_RivinKorkeus()) {
        se_RsPaperilleFooter();
        p.newPage();
        se_RsPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot);
    } else {
        // Takes back the gap added after the last row, so that the rule is drawn close under it.
        p.setCurrentY(p.currentY() - fe_Rivivali());
        PaperilleViiva(g.vasenMarginaali);
    }

    p.print();
    summarivi(QStringLiteral("Debet yht."), raha(n.debet));
    // Credits are summed as stored and shown with the sign turned: 250 prints as -250.00.
    summarivi(QStringLiteral("Kredit yht."), raha(-n.kredit));
    summarivi(QStringLiteral("Rivejä"), QStringLiteral(" ") + QString::number(n.riveja) + QStringLiteral(" kpl"));
    summarivi(QStringLiteral("Vientejä"), QStringLiteral(" ") + QString::number(n.vienteja) + QStringLiteral(" kpl"));
    summarivi(QStringLiteral("Tositteita"), QStringLiteral(" ") + QString::number(n.tositteita) + QStringLiteral(" kpl"));

    if (tilirivi) {
        // Read from the voucher table and not from rs, so it covers all rows of the account there,
        // whichever were printed.
        const double liike = tilinLiike(tilirivi->tietokanta, tilirivi->taulu, tilirivi->tili);
        p.print();
        summarivi(tilirivi->selite, raha(tilirivi->merkki * liike));
    }

    se_RsPaperilleFooter();
    p.endDoc();
}

}  // namespace

void se_RsPaperilleSuorPvk(int merkki, const QString &tilinSelite, const QString &tili, const QString &tietokanta,
                           const QString &taulu, platform::dao::Recordset &rs, const QString &otsikko,
                           const QString &alaotsikko1, const QString &alaotsikko2, const QString &otsikot,
                           QString &leveydet, QString &muodot, const QString &eiKaytossa, int fonttikoko,
                           const QString &fontti)
{
    Q_UNUSED(eiKaytossa);
    raportinVirheet({2029, QStringLiteral("euro"), QStringLiteral("se_RsPaperilleSuorPvk")}, [&] {
        tulostaPaivakirja(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot, fonttikoko, fontti,
                          Tilirivi{merkki, tilinSelite, tili, tietokanta, taulu});
    });
}

void se_RsPaperilleSuorPvkQd(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                             const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                             const QString &eiKaytossa, int fonttikoko, const QString &fontti)
{
    Q_UNUSED(eiKaytossa);
    raportinVirheet({2829, QStringLiteral("euro"), QStringLiteral("se_RsPaperilleSuorPvkQd")}, [&] {
        tulostaPaivakirja(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot, fonttikoko, fontti,
                          std::nullopt);
    });
}

// The swap keeps the meaning of the posting: debit 3000, credit 1700 and −50 become debit 1700,
// credit 3000 and 50. Rows of zero or more are left as they are.
void se_RsKaannaDKJosSummaNeg(platform::dao::Database &db, platform::dao::Recordset &rs)
{
    // Kept outside the trap, so that the code after it can see whether a transaction was left
    // open.
    bool aloitettu = false;
    trap({7156, QStringLiteral("euro"), QStringLiteral("se_RsKaannaDKJosSummaNeg")}, {}, [&] {
        if (rs.RecordCount() <= 0)
            return;
        db.BeginTrans();
        aloitettu = true;
        rs.MoveFirst();
        while (!rs.Eof()) {
            const double summa = fe_NumeroArvo(rs.Fields[QStringLiteral("summa")].Value());
            if (summa < 0) {
                // Both accounts are read before the first is overwritten, or one of them would be
                // lost in the swap.
                const QString debet = arvonTeksti(rs.Fields[QStringLiteral("debet")].Value());
                const QString kredit = arvonTeksti(rs.Fields[QStringLiteral("kredit")].Value());
                rs.Edit();
                rs.Fields[QStringLiteral("debet")] = kredit;
                rs.Fields[QStringLiteral("kredit")] = debet;
                rs.Fields[QStringLiteral("summa")] = -summa;
                rs.Update();
            }
            rs.MoveNext();
        }
        db.CommitTrans();
        aloitettu = false;
    });
    // Still true only when an error struck between the begin and the end of the commit. The rows
    // are then read again, so that rs does not go on showing undone changes.
    if (aloitettu) {
        ignoreErrors([&] {
            db.Rollback();
            rs.Requery();
        });
    }
}

}  // namespace VareZevYhteinen
