/*
 * Prints a VAT breakdown in two parts that share one print job. The selected rows are first read
 * into memory, then laid out in a temporary table with blank lines, customer names and subtotals
 * already in place, and that table is printed as a list. The totals per rate are computed from the
 * rows in memory and drawn straight to the printer below it. The steps depend on their order:
 * printing has to be started before the list, and the job is ended after the totals.
 */
#include "journals/vat_list.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/document/vat_table_values.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/printers.h"
#include "platform/shell/privatefolder.h"
#include "report_engine/print_start.h"
#include "report_engine/report_chunk.h"
#include "report_engine/report_furniture.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <map>

using platform::dao::Database;
using platform::dao::Recordset;

namespace ALV {

namespace {

QString kantaTekstina(double kanta)
{
    // 24 gives "24" and 25.5 gives "25,5", since number adds no trailing zeros.
    return QString::number(kanta).replace(u'.', u',');
}

// "### ### ##0.00": groups of three with blanks, decimal comma.
QString summaTekstina(double x)
{
    // The sign is kept only if a cent remains after rounding, so -0.004 prints as 0,00 and not as
    // -0,00.
    const bool miinus = x < 0 && std::round(std::fabs(x) * 100) != 0;
    QString t = QString::number(std::fabs(x), 'f', 2);
    QString kokonaiset = t.left(t.indexOf(u'.'));
    // Blanks go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234 567 and then 1 234 567.
    for (qsizetype i = kokonaiset.size() - 3; i > 0; i -= 3)
        kokonaiset.insert(i, u' ');
    return (miinus ? QStringLiteral("-") : QString()) + kokonaiset + u',' + t.mid(t.indexOf(u'.') + 1);
}

struct Summat {
    double peruste = 0, vero = 0, verollinen = 0;
};

}  // namespace

void alv_ErittelyLista(const QString &otsikko, const QDate &alku, const QDate &loppu,
                       const std::optional<AlvValinta> &valinta, const std::optional<AvoimetPerPvm> &avoimet,
                       const std::optional<Kassaperuste> &kassa)
{
    VareZevYht2::trap({0, QStringLiteral("alv"), QStringLiteral("alv_ErittelyLista")}, {}, [&] {
        Recordset rs = kassa ? alv_RsSuhteutettunaSuor(kassa->suorAlku, kassa->suorLoppu, std::nullopt, kassa->pvmAlku,
                                                       kassa->pvmLoppu)
                             : alv_RsSuhteutettuna(alku, loppu, false, valinta, QString(), avoimet);
        if (!rs.isOpen())
            return;
        struct Rivi {
            QString id, lsno, pvm, suorPvm, asno;
            double kanta, peruste, vero, verollinen;
        };
        // The rows are kept in memory because they are gone through three times: for the rate
        // check, for the list and for the totals per rate.
        QList<Rivi> rivit;
        for (; !rs.Eof(); rs.MoveNext())
            rivit << Rivi{rs.Fields["Laskuntunniste"].Value().toString(), rs.Fields["Lsno"].Value().toString(),
                          rs.Fields["LsPvm"].Value().toString(),
                          kassa ? rs.Fields["SuorPvm"].Value().toString() : QString(), rs.Fields["Asno"].Value().toString(),
                          luku(rs.Fields["alvPros"]), luku(rs.Fields["Peruste"]), luku(rs.Fields["Vero"]),
                          luku(rs.Fields["Verollinen"])};
        rs.Close();
        // The first row is read only inside the loop, so an empty list does not reach it. When the
        // flag stays true, the blank lines and subtotals below are left out.
        bool yksiKanta = true;
        for (const Rivi &r : rivit)
            yksiKanta = yksiKanta && r.kanta == rivit.first().kanta;

        // Printing is started only when there are rows; a false answer ends the run before the
        // temporary file is made.
        if (!rivit.isEmpty() && !VareZevYht2::fe_AloitaTulostus())
            return;

        const QString polku = platform::shell::privateWorkFolder() + QStringLiteral("/~alvrs2.tmp");
        if (QFileInfo::exists(polku))
            QFile::remove(polku);
        Database lista = Database::create(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
        lista.Execute(QStringLiteral("CREATE TABLE [ALVerittely] (Laskuntunniste TEXT(255), Lsno TEXT(255), "
                                     "LsPvm TEXT(255), ") +
                      (kassa ? QStringLiteral("SuorPvm TEXT(255), ") : QString()) +
                      QStringLiteral("Asno TEXT(255), Asiakas TEXT(255), [alv-kanta] TEXT(255), "
                                     "Peruste DOUBLE, Vero DOUBLE, Verollinen DOUBLE)"));
        if (rivit.isEmpty()) {
            platform::forms::MsgBox(QStringLiteral("Ei tulostettavaa"));
            return;
        }

        // The names are collected in one pass instead of one query per invoice; the first name met
        // for an id stands.
        QHash<QString, QString> nimet;
        {
            Database db = Database::open(QmvAloitus::gLaskutustietokanta);
            for (Recordset h = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Laskutusnimi FROM Laskuotsikot"),
                                                platform::dao::dbOpenSnapshot);
                 !h.Eof(); h.MoveNext()) {
                const QString id = h.Fields[0].Value().toString();
                if (!nimet.contains(id))
                    nimet.insert(id, h.Fields[1].Value().toString());
            }
        }
        // The values go in by position, ten on the cash basis and nine otherwise, so the column
        // order of CREATE TABLE and the order in lisaa have to agree.
        const QString lisays = QStringLiteral("INSERT INTO ALVerittely VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?") +
                               (kassa ? QStringLiteral(", ?)") : QStringLiteral(")"));
        auto lisaa = [&](const QString &id, const QString &lsno, const QString &pvm, const QString &suorPvm,
                         const QString &asno, const QString &asiakas, const QString &kanta, const QVariant &p,
                         const QVariant &v, const QVariant &b) {
            QVariantList arvot = {id, lsno, pvm};
            if (kassa)
                arvot << suorPvm;
            arvot << asno << asiakas << kanta << p << v << b;
            lista.Execute(lisays, arvot);
        };
        Summat lasku;
        // Uses lasku as it stands at the call, so it has to run before lasku is restarted for the
        // next group. A group whose gross sums to zero gets no subtotal.
        auto valisumma = [&] {
            if (!yksiKanta && lasku.verollinen != 0)
                lisaa({}, {}, {}, {}, {}, {}, QStringLiteral("Yhteensä"), lasku.peruste, lasku.vero, lasku.verollinen);
        };
        // A new group starts with a new invoice (on the cash basis also with a new payment).
        QString edellinen;
        for (int i = 0; i < rivit.size(); ++i) {
            const Rivi &r = rivit[i];
            const QString kanta = kantaTekstina(r.kanta) + QStringLiteral(" %");
            // The line break keeps the two parts apart: without it id 1 with 23 and id 12 with 3
            // would make the same key. A row is compared only with the one before it, so the rows
            // of a group must follow one another.
            const QString ryhma = r.id + u'\n' + r.suorPvm;
            if (i == 0 || ryhma != edellinen) {
                if (i > 0)
                    valisumma();
                if (!yksiKanta)
                    lisaa({}, {}, {}, {}, {}, {}, {}, QVariant(), QVariant(), QVariant());
                lisaa(r.id, r.lsno, r.pvm, r.suorPvm, r.asno, nimet.value(r.id), kanta, r.peruste, r.vero, r.verollinen);
                lasku = {r.peruste, r.vero, r.verollinen};
                edellinen = ryhma;
            } else {
                lisaa({}, {}, {}, {}, {}, {}, kanta, r.peruste, r.vero, r.verollinen);
                lasku.peruste += r.peruste;
                lasku.vero += r.vero;
                lasku.verollinen += r.verollinen;
            }
        }
        // The loop closes a group only when the next one starts, so the last group is closed here.
        valisumma();

        Recordset listaRs = lista.OpenRecordset(QStringLiteral("ALVerittely"), platform::dao::dbOpenSnapshot);
        // Widths, formats and headings are matched by position to the table's columns; the first,
        // Laskuntunniste, has width 0 and an empty heading.
        QString leveydet = kassa ? QStringLiteral("0;1.5;1.8;1.8;1.8;2.8;1.7;2;1.7;2")
                                 : QStringLiteral("0;2;2;2;3.5;2;2;2;2");
        QString muodot = kassa ? QStringLiteral("v;v;v;v;v;v;o;0.00;0.00;0.00")
                               : QStringLiteral("v;v;v;v;v;o;0.00;0.00;0.00");
        // A failed chunk has discarded the job and reported: nothing more is printed.
        if (!VareZevYht2::se_RsPaperillePatka(
                listaRs, otsikko, QString(), QString(),
                kassa ? QStringLiteral(";Laskuno;LsPvm;SuorPvm;Asno;Asiakas;Verokanta;Peruste;Alv;Brutto")
                      : QStringLiteral(";Laskuno;Pvm;Asno;Asiakas;Verokanta;Peruste;Alv;Brutto"),
                leveydet, muodot))
            return;

        // The totals come from rivit and not from the printed table, where the subtotal lines
        // would be counted as well. The order is by falling rate, 24 before 14.
        std::map<double, Summat, std::greater<>> kannat;
        for (const Rivi &r : rivit) {
            Summat &s = kannat[r.kanta];
            s.peruste += r.peruste;
            s.vero += r.vero;
            s.verollinen += r.verollinen;
        }
        printer::Printer &p = printer::current();
        const double korkeus = p.textHeight(QStringLiteral("dq"));
        p.setCurrentY(p.currentY() + 0.2 * korkeus);
        p.line(0, p.currentY(), p.scaleWidth(), p.currentY());
        p.setCurrentY(p.currentY() + 0.5 * korkeus);
        auto oikealle = [&](double reuna, const QString &t) {
            p.setCurrentX(reuna - p.textWidth(t));
            p.print(t, true);
        };
        auto rivi = [&](const QString &a, const QString &b, const QString &c, const QString &d) {
            // The four cells share this height; it is set again before the empty print moves on to
            // the next line.
            const double y = p.currentY();
            oikealle(8, a);
            oikealle(11, b);
            oikealle(14, c);
            oikealle(17, d);
            p.setCurrentY(y);
            p.print(QString());
        };
        p.setCurrentX(5);
        p.print(QStringLiteral("Yhteissummat"));
        rivi(QStringLiteral("alv-kanta"), QStringLiteral("Perusteet"), QStringLiteral("Verot"),
             QStringLiteral("Verolliset"));
        Summat kaikki;
        for (const auto &[kanta, s] : kannat) {
            rivi(kantaTekstina(kanta) + u'%', summaTekstina(s.peruste), summaTekstina(s.vero),
                 summaTekstina(s.verollinen));
            kaikki.peruste += s.peruste;
            kaikki.vero += s.vero;
            kaikki.verollinen += s.verollinen;
        }
        rivi(QStringLiteral("Yhteensä"), summaTekstina(kaikki.peruste), summaTekstina(kaikki.vero),
             summaTekstina(kaikki.verollinen));
        // Ends the job only now, because the list and the totals belong to the same printout.
        p.endDoc();
    });
}

}  // namespace ALV
