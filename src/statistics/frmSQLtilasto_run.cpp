// A run of a report: its questions, its codes, the read-only query with the answers bound, the busy
// window that can stop it, and the message of a failed run.
#include "statistics/frmSQLtilasto.h"

#include "foundation/error_reporter.h"
#include "foundation/grid_columns.h"
#include "foundation/session_globals.h"
#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/ReportAnswers.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/progress.h"
#include "statistics/sql_report_outputs.h"
#include "statistics/sql_reports.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

using platform::forms::MsgBox;

namespace {

// Clears the connection's busy check when the run ends, however it ends.
struct Valvonnanpoisto {
    // This is a reference, so the guard must not outlive the Database it was given; suorita() uses
    // it inside one block.
    platform::dao::Database &db;
    // It may run while a VbError is already unwinding the stack, where a second exception would
    // end the program, so whatever is thrown here is swallowed.
    ~Valvonnanpoisto()
    {
        try {
            if (db.isOpen())
                db.setProgressCheck({});
        } catch (...) {
        }
    }
};

}  // namespace

// The connection is opened at first need and stays in tietokanta, so later runs reuse it. Both
// naytaLahde() and suorita() call this before they touch the database.
void frmSQLtilasto::avaaTietokanta()
{
    if (!tietokanta.isOpen())
        tietokanta = platform::dao::Database::openForReports(QmvAloitus::gLaskutustietokanta,
                                                             SQLTilasto::luettavatTiedostot());
}

// Shows the rows of a finished query without the questions, codes and bound answers of suorita().
// It sets no progress check, and its errors go to trap() rather than to epaonnistui().
void frmSQLtilasto::naytaLahde(const QString &sql)
{
    VareZevYht2::trap({16, QStringLiteral("frmSQLtilasto"), QStringLiteral("LueSQLLomake")}, {}, [&] {
        avaaTietokanta();
        naytaTulos(tietokanta.OpenReport(sql));
    });
}

void frmSQLtilasto::cmdSuorita_Click()
{
    // The guard stands before the clean-up object, so a click ignored here leaves the text of
    // lblAction alone.
    if (m_ladataan)
        return;
    // The command label holds the caller's command until the run ends, however it ends.
    struct Tyhjennys {
        platform::forms::CommandLabel *l;
        ~Tyhjennys()
        {
            if (!l->text().isEmpty())
                l->setText(QString());
        }
    } tyhjennys{lblAction};
    suorita();
}

// Each step writes its number into m_vaihe before it starts, and epaonnistui() puts that number in
// the title of its message. The variable sql lives outside the try block so that the handler can
// show the text as far as it had been worked out.
void frmSQLtilasto::suorita()
{
    QString sql;
    m_vaihe = QStringLiteral("1");
    try {
        // The save comes before the query, so it takes place even when the query then fails.
        if (yllapitotilassa())
            TallennaSQLLomake();
        m_vaihe = QStringLiteral("2");
        sql = txtKysely->toPlainText();
        if (chkKorvaaPuolilainausmerkitHeittomerkeilla->isChecked())
            sql = SQLTilasto::korvaaPuolilainausmerkit(sql);
        m_vaihe = QStringLiteral("3");
        bool kysymyksia = false;
        QStringList vastaukset{QString(), QString(), QString()};
        // Read now, because the label is emptied before the query runs. A filled label makes the
        // loop ask each question the query uses, even when its box already has an answer.
        const bool valikosta = !lblAction->text().isEmpty();
        for (int k = 1; k <= 3; ++k) {
            // The pattern turns into "%1", "%2" or "%3": arg() replaces the "%1" at its end and
            // leaves the first percent sign. A question whose mark is not in the query is skipped.
            if (!sql.contains(QStringLiteral("%%1").arg(k)))
                continue;
            kysymyksia = true;
            QString vastaus = txtVastaus[k - 1]->text();
            // The text of the box is offered as the default answer. Without a command in the
            // label, a filled box is used as it is and nothing is asked.
            if (valikosta || vastaus.isEmpty())
                vastaus = platform::forms::InputBox(txtKysymys[k - 1]->text(),
                                                    txtOtsikko->text() + QStringLiteral(" (KYSYMYS  %1)").arg(k), vastaus);
            if (vastaus.isEmpty())
                return;  // silently, the grid as it was
            vastaukset[k - 1] = vastaus;
            // With either option the answer goes back into its box, but only optTallenna leads to
            // the save at the end of the run.
            if (optTallenna->isChecked() || optSijoita->isChecked())
                txtVastaus[k - 1]->setText(vastaus);
        }
        m_vaihe = QStringLiteral("4");
        avaaTietokanta();
        // Codes are replaced before the answers are bound, so a typed answer is not itself
        // searched for codes. The database has to be open by now, because the replacement takes it
        // as an argument.
        const SQLTilasto::KoodienTulos koodit = SQLTilasto::korvaaKoodit(sql, tietokanta);
        if (koodit.kirjanpitokoodi)
            MsgBox(QStringLiteral("SQL-lauseessa muuttuja %93, joka viittaa Velmor Kirjanpidon tilikausitietokannan "
                                  "avoinna olevaan päiväkirjaan."));
        sql = koodit.sql;
        m_vaihe = QStringLiteral("5");
        if (!lblAction->text().isEmpty())
            lblAction->setText(QString());
        if (sql.trimmed().isEmpty())
            return;
        // Answers travel beside the statement in q.params instead of being pasted into its text.
        // Indexes 0 to 2 of vastaukset belong to the marks %1 to %3.
        const platform::dao::BoundStatement q = platform::dao::bindReportAnswers(sql, vastaukset, 3);
        m_vaihe = QStringLiteral("6");
        platform::dao::Recordset uusi;
        {
            // The program's progress window, once the query has lasted a while: "&Keskeytä" stops it.
            platform::forms::Edistyminen valvonta(QStringLiteral("Raportointi - SQLTilasto"), 0, this);
            // Declared after valvonta and therefore destroyed before it: the check, which refers
            // to the window, is gone by the time the window is.
            const Valvonnanpoisto poisto{tietokanta};
            tietokanta.setProgressCheck(
                [&valvonta] { return valvonta.askel(0, QStringLiteral("Kysely on käynnissä...")); });
            // The new rows go into a local recordset, so a failed or stopped query leaves tulos
            // and the grid untouched.
            uusi = tietokanta.OpenReport(q.sql, q.params);
            m_vaihe = QStringLiteral("7");
            if (!uusi.Eof())
                uusi.MoveLast();  // every row read here, where the busy window can stop it
        }
        m_vaihe = QStringLiteral("9");
        // The inner block has ended, so the window is closed and the check removed before the grid
        // is filled.
        naytaTulos(uusi);
        if (kysymyksia && optTallenna->isChecked())
            TallennaSQLLomake();
    } catch (const platform::VbError &e) {
        // NoCurrentRecord ends the run without a message, unlike the errors that reach
        // epaonnistui().
        if (e.number() == platform::dao::err::NoCurrentRecord)
            return;
        if (e.number() == platform::dao::err::Interrupted)
            return;  // stopped by the user: the earlier result stays
        epaonnistui(e.number(), e.description(), sql);
    }
}

void frmSQLtilasto::naytaTulos(platform::dao::Recordset uusi)
{
    m_vaihe = QStringLiteral("9.1");
    // The grid gets the new recordset before the old one is closed, so it is not left showing a
    // closed one.
    grid->setRecordset(uusi);
    if (tulos.isOpen())
        tulos.Close();
    tulos = uusi;
    const int kentat = tulos.Fields.Count();
    for (int i = 0; i < kentat; ++i) {
        // The step number names the column: a failure at the third column, i = 2, is reported by
        // suorita() as step 9002.
        m_vaihe = QString::number(9000 + i);
        // Columns of type double ask for at least two and at most twelve decimals; other columns
        // keep their format.
        if (tulos.Fields[i].Type() == platform::dao::dbDouble)
            grid->Columns(i).setNumberFormat(QStringLiteral("### ### ### ### ##0.00##########"));
    }
    m_vaihe = QStringLiteral("10");
    LueSQLSarat();
    VareZevYht2::se_AvaaGridSarat(this);
    m_vaihe = QStringLiteral("11");
    PaivitaSarakkeidenSummatLuukkuihin();
    // suorita() has moved the recordset to its last row, so it is put back on the first. An empty
    // result has no row to move to.
    if (tulos.RecordCount() > 0)
        tulos.MoveFirst();
}

void frmSQLtilasto::PaivitaSarakkeidenSummatLuukkuihin()
{
    VareZevYht2::trap({17, QStringLiteral("frmSQLtilasto"), QStringLiteral("PaivitaSarakkeidenSummatLuukkuihin")},
                      {platform::dao::err::NoCurrentRecord}, [&] {
        // Labels of the previous result are hidden first, so that one whose column has no total
        // now does not linger.
        for (int i : pnlSaranSumma.indices())
            pnlSaranSumma[i]->hide();
        const SQLTilasto::Sarakesummat s = SQLTilasto::laskeSummat(tulos);
        for (size_t i = 0; i < s.summat.size(); ++i) {
            if (!s.tupla[i])
                continue;
            const int k = int(i);
            // A label is made the first time its column needs one and is kept under the column
            // index, so later results reuse it. The form is its parent and deletes it.
            if (!pnlSaranSumma.exists(k)) {
                auto *luukku = new QLabel(this);
                luukku->setFrameShape(QFrame::Panel);
                luukku->setFrameShadow(QFrame::Sunken);
                luukku->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                pnlSaranSumma.add(k, luukku);
            }
            pnlSaranSumma[k]->setText(SQLTilasto::summaTeksti(s.summat[i]));
        }
        PaivitaSarakkeidenSummaluukkujenSijainti();
    });
}

// Reports a failed run with the error, the query text and the step reached. For one error number
// it can offer to turn on the replacement of quotes instead of only showing the message.
void frmSQLtilasto::epaonnistui(int numero, const QString &kuvaus, const QString &sql)
{
    QString teksti = QStringLiteral("Virhe kyselyssä: ") + kuvaus + QStringLiteral(" (virhe %1)").arg(numero)
                     + QStringLiteral("\r\n\r\n") + sql;
    const QString otsikko = QStringLiteral("PULMA KYSELYÄ SUORITETTAESSA (Virhe %1), vaihe ").arg(numero) + m_vaihe;
    // The question fits only a query that holds double quotes or marks the cleaning changes.
    if (numero == 3075 && (sql.contains(u'"') || SQLTilasto::korvaaPuolilainausmerkit(sql) != sql)) {
        teksti = QStringLiteral("Kyselyssä on ehkä käytetty puolilainausmerkkejä heittomerkkien sijaan. Muutetaanko "
                                "jatkossa puolilainausmerkit heittomerkeiksi?\r\n\r\n")
                 + teksti;
        if (MsgBox(teksti, platform::forms::vbYesNo, QStringLiteral("YRITETÄÄNKÖ KORJATA ") + otsikko)
            == platform::forms::vbYes) {
            // This only ticks the box. The query is not run again here; the replacement takes
            // effect in step 2 when the user next starts a run.
            chkKorvaaPuolilainausmerkitHeittomerkeilla->setChecked(true);
            MsgBox(QStringLiteral("Kiitos.\r\nNapsauta seuraavaksi [OK] ja sitten [SUORITA]"), platform::forms::vbOKOnly,
                   QStringLiteral("MUUTETTU PUOLILAINUSMERKIT JA MUSTAT LAATIKOT"));
        }
    } else {
        MsgBox(teksti, platform::forms::vbOKOnly, otsikko);
    }
    // The result shown before the run stays in the grid.
}
