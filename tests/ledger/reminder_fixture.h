/*
 * Fills the company folder with settings and layout files and records what is printed, so that a
 * test can run reminders and statements and then read the result as plain texts. SetUp writes
 * every file through the same helpers a test can call again with its own lines. The printer and
 * the fixture share one job list, from which the pages are read back. Ledger rows go straight into
 * the database and are read from there, past the windows.
 */
#pragma once
// A ledger for reminders and statements: its settings (processing date 15.4.2026, interest 10 %,
// the layouts in the company folder), the company's rounding, and a recording printer that the
// print start chooses without a question.
#include "ledger/ledger_fixture.h"

#include "foundation/settings_files.h"
#include "platform/forms/testhook.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"

class ReminderFixture : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        asetukset({});
        perustiedot({});
        VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"),
                                    QStringLiteral("0"));
        // Registered printers live outside the fixture object, so the list is emptied before this
        // one is added and again in TearDown.
        printer::clearAddedPrinters();
        // The factory holds its own copy of the shared pointer, so each backend it makes gets the
        // same job list.
        printer::addPrinter(QStringLiteral("Testitulostin"), [j = jobs] {
            return std::make_unique<printer::RecordingBackend>(QStringLiteral("Testitulostin"), j);
        });
        // The name is set first, because selectDefaultPrinter takes no argument.
        printer::setDefaultPrinterName(QStringLiteral("Testitulostin"));
        printer::selectDefaultPrinter();
        // The files pt1.lom to pt8.lom are the ones asetukset names as PERINTÄTEKSTI1 to 8. Each
        // text carries its number, so a page shows which one was chosen.
        for (int n = 1; n <= 8; ++n)
            tiedosto(QStringLiteral("pt%1.lom").arg(n), {QStringLiteral("perintäteksti %1").arg(n)});
        tiedosto(QStringLiteral("ttxt.lom"), {QStringLiteral("tiliotteen teksti @KÄSITTELYPÄIVÄ")});
        muistutus(12);
        tiliote(12);
    }
    void TearDown() override
    {
        printer::clearAddedPrinters();
        printer::installRecordingPrinter();
        LedgerFixture::TearDown();
    }

    // rsperus.oma with these lines before the defaults of the tests.
    void asetukset(const QStringList &omat)
    {
        // A default that omat repeats is not taken out, so the file then holds the key twice, the
        // test's line first.
        QStringList rivit = omat;
        rivit << QStringLiteral("KÄSITTELYPÄIVÄ = 15.4.2026") << QStringLiteral("SUORITUSTENPÄIVÄ = 14.4.2026")
              << QStringLiteral("KORKOPROSENTTI = 10") << QStringLiteral("PERINTÄKULUT = 0")
              << QStringLiteral("MAKSUMUISTUTUS = muistutus.lom") << QStringLiteral("TILIOTE = tiliote.lom")
              << QStringLiteral("TILIOTETEKSTI = ttxt.lom");
        for (int n = 1; n <= 8; ++n)
            rivit << QStringLiteral("PERINTÄTEKSTI%1 = pt%1.lom").arg(n);
        platform::text::writeLines(company + QStringLiteral("rsperus.oma"), rivit);
    }
    void perustiedot(const QStringList &omat)
    {
        platform::text::writeLines(company + QStringLiteral("perus.oma"),
                                   omat + QStringList{QStringLiteral("PENNINPYÖRISTYS = e"),
                                                      QStringLiteral("PYÖRISTYSTEKSTI = Pyöristys"),
                                                      QStringLiteral("NIMI = Laskuttaja Oy"),
                                                      QStringLiteral("PUH1 = 09 123")});
    }
    QString tiedosto(const QString &nimi, const QStringList &rivit)
    {
        // The folder name must already end in a separator, since the file name is joined to it
        // directly.
        platform::text::writeLines(company + nimi, rivit);
        return company + nimi;
    }
    // A reminder layout: a heading, n row lines, the collection text with room for two lines.
    QString muistutus(int riveja, const QStringList &alku = {QStringLiteral("@ASIAKKAANNIMI"),
                                                              QStringLiteral("@MUISTUTUSOTSIKOT")})
    {
        // Only the opening lines can be replaced by alku. With the default ones, muistutus(12)
        // writes 2 + 12 + 3 = 17 lines.
        QStringList r = alku;
        for (int i = 0; i < riveja; ++i)
            r << QStringLiteral("@MUISTUTUSRIVI");
        r << QStringLiteral("@PERINTÄTEKSTI") << QString() << QStringLiteral("@ASIAKKAANNIMI");
        return tiedosto(QStringLiteral("muistutus.lom"), r);
    }
    QString tiliote(int riveja)
    {
        QStringList r{QStringLiteral("@TILIOTEOTSIKOT")};
        for (int i = 0; i < riveja; ++i)
            r << QStringLiteral("@TILIOTERIVI");
        r << QStringLiteral("@TILIOTETEKSTI");
        return tiedosto(QStringLiteral("tiliote.lom"), r);
    }

    // A ledger row of customer `asno` (open unless the state says otherwise).
    void lisaa(const QString &tunniste, const QString &numero, const QVariant &erapaiva, double avoinna,
               const QString &karhu = QString(), const QString &tila = QStringLiteral("1"),
               const QString &asno = QStringLiteral("100"), const QString &nimi = QStringLiteral("Asiakas Oy"))
    {
        // One id serves as both invoice and row id, so each call makes an invoice of a single row.
        // Billed and open sums are equal, as nothing has been paid yet.
        rivi({{"Laskuntunniste", tunniste}, {"Reskontratunniste", tunniste}, {"Tila", tila}, {"Asiakasnumero", asno},
              {"Asiakkaan nimi", nimi}, {"Laskunnumero", numero}, {"Laskun pvm", "1.3.2026"}, {"Eräpäivä", erapaiva},
              {"Laskutettu mk", avoinna}, {"Avoinna mk", avoinna}, {"Monesko karhu", karhu}, {"Viitenumero", "13"}});
    }
    // A field of a row by its id.
    QString kentta(const QString &tunniste, const char *nimi)
    {
        // A field name cannot be a query parameter and is put into the text in brackets, while the
        // id is passed as one. The name is read as UTF-8 because of letters such as ä.
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT [%1] FROM Reskontra WHERE Reskontratunniste = ?")
                                       .arg(QString::fromUtf8(nimi)),
                                   platform::dao::dbOpenSnapshot, {tunniste});
        // A missing row gives an empty string, just as an empty or Null field does.
        return rs.Eof() ? QString() : rs.Fields[0].Value().toString();
    }

    // The texts of each page of every printed job, in order.
    QList<QStringList> sivut() const
    {
        QList<QStringList> s;
        for (const printer::Document &d : *jobs)
            for (const printer::Page &p : d.pages) {
                // A page without texts still adds an empty list, so the indexes of the result
                // follow the pages.
                QStringList t;
                for (const printer::DrawOp &op : p.ops)
                    if (op.kind == printer::DrawOp::Kind::Text && !op.text.isEmpty())
                        t << op.text;
                s << t;
            }
        return s;
    }
    QStringList kaikki() const
    {
        QStringList t;
        for (const QStringList &s : sivut())
            t << s;
        return t;
    }
    QStringList viestit() const
    {
        QStringList v;
        for (const auto &s : platform::forms::testhook::shown())
            v << s.text;
        return v;
    }

    // Made with the object and not in SetUp, so the printer factory there captures a list that
    // exists.
    std::shared_ptr<printer::RecordingBackend::Jobs> jobs = std::make_shared<printer::RecordingBackend::Jobs>();
};
