#pragma once
// Fixture of the document records: the entry window of a company with its registers (customers 100
// and 200, products at 24, 14 and 10 % VAT), the shipped print layouts of every kind printing on a
// recording printer, a fixed day; helpers that type a document as a user types it, print and
// accept it, and write down what the company holds afterwards: every table of the invoicing
// database and of the registers, the number files and the printed pages. A case compares that
// record with its file under records/ beside this header; with VELMOR_RECORD set to a folder the
// records made are also written there (to record them anew after a deliberate change).
#include "invoice_entry/customer_fixture.h"

#include "foundation/error_reporter.h"
#include "invoice_print/print_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "platform/printer/printers.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/text/textfiles.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"
#include "documents/saving/save_document.h"
#include "documents/counters/product_counters.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>

namespace hook = platform::forms::testhook;

class DocumentRecordFixture : public CustomerFixture {
protected:
    void SetUp() override
    {
        CustomerFixture::SetUp();
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 3), QTime(12, 0)));
        QmvAloitus::gNykyinenIstunto = QStringLiteral("3.3.2025 12:00:00");
        jobs = std::make_shared<printer::RecordingBackend::Jobs>();
        printer::addPrinter(QStringLiteral("Testitulostin"),
                            [this] { return std::make_unique<printer::RecordingBackend>(QStringLiteral("Testitulostin"), jobs); });
        printer::setDefaultPrinterName(QStringLiteral("Testitulostin"));
        platform::text::writeLines(VareZevYht2::fe_KysytuloPolku(), {QStringLiteral("chkKysyTulostin = 0")});
        LsTulosta::resetPrintGlobals();
        VareZevYht2::resetPrintGlobals();
        for (const char *lom : {"lasku.lom", "kuitti.lom", "tilaus.lom", "lahete.lom"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOR_SOURCE_DIR "/data/lom/") + QString::fromLatin1(lom),
                                    company + QString::fromLatin1(lom)));
        pyoristys(QStringLiteral("e"));

        auto alv = alvkannat::avaaAlvTietokanta(company);
        alv.Execute(QStringLiteral("INSERT INTO AlvTilit (Prosentti, Oletustili) VALUES (10, '3002')"));
        alv.Close();
        auto ak = platform::dao::Database::open(asiakkaat);
        ak.Execute(QStringLiteral("INSERT INTO Maksuehdot (Koodi, Teksti) VALUES ('1', '14 vrk netto')"));
        ak.Close();
        asiakas({{"Numero", "100"}, {"Nimi", "Sata Oy"}, {"Osoite", "Satakatu 1"}, {"Paikka", "00100 HELSINKI"},
                 {"Maksuehto", "14 vrk netto"}});
        asiakas({{"Numero", "200"}, {"Nimi", "Kaksisataa Ky"}, {"Osoite", "Kujatie 2"}, {"Paikka", "33100 TAMPERE"},
                 {"Maksuehto", "14 vrk netto"}});
        tuote({{"Tuotenumero", "P24"}, {"Nimike", "Ruuvi"}, {"Yksikkö", "pkt"}, {"Myyntihinta", 12.4}, {"ALVkoodi", 24.0},
               {"Tiliöintikoodi", "3000"}, {"Varastossa kpl", 100.0}});
        tuote({{"Tuotenumero", "P14"}, {"Nimike", "Kahvi"}, {"Yksikkö", "kpl"}, {"Myyntihinta", 5.7}, {"ALVkoodi", 14.0},
               {"Tiliöintikoodi", "3001"}, {"Varastossa kpl", 100.0}});
        tuote({{"Tuotenumero", "P10"}, {"Nimike", "Kirja"}, {"Yksikkö", "kpl"}, {"Myyntihinta", 22.15}, {"ALVkoodi", 10.0},
               {"Tiliöintikoodi", "3002"}, {"Varastossa kpl", 100.0}});
        LsGlobaalit::gOletuspaivays = QStringLiteral("3.3.2025");
        avaaKaikki();
        window->show();
        QApplication::processEvents();
        hook::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        yrityksenMuutokset();  // what the company holds before the first step
    }

    void TearDown() override
    {
        VareZevYht2::ignoreErrors([] { printer::current().killDoc(); });
        LsTulosta::resetPrintGlobals();
        VareZevYht2::resetPrintGlobals();
        LsGlobaalit::gEraAjo = false;
        LsGlobaalit::gTallennusPeruttu = false;
        window.reset();
        printer::setDefaultPrinterName(QString());
        printer::clearAddedPrinters();
        printer::installRecordingPrinter();
        CustomerFixture::TearDown();
    }

    // perus.oma with the layouts of every kind, the bank account, one copy and the rounding of
    // invoices and receipts ("e" none, "5" to five cents, "10" to ten cents).
    void pyoristys(const QString &tapa)
    {
        asetukset({{QStringLiteral("LOMAKESOVITUS"), company + QStringLiteral("lasku.lom")},
                   {QStringLiteral("KUITTISOVITUS"), company + QStringLiteral("kuitti.lom")},
                   {QStringLiteral("TILAUSSOVITUS"), company + QStringLiteral("tilaus.lom")},
                   {QStringLiteral("LÄHETESOVITUS"), company + QStringLiteral("lahete.lom")},
                   {QStringLiteral("IBAN1"), QStringLiteral("FI21 1234 5600 0007 85")},
                   {QStringLiteral("BIC1"), QStringLiteral("NDEAFIHH")},
                   {QStringLiteral("PENNINPYÖRISTYS"), tapa},
                   {QStringLiteral("KUITINPYÖRISTYS"), tapa},
                   {QStringLiteral("TULOSTEITAKPL"), QStringLiteral("1")}});
    }

    // --- typing ---------------------------------------------------------------------------------
    struct Rivi {
        const char *tuote;
        const char *maara;
        const char *ale = "";  // the row's discount per cent
    };
    struct Uusi {
        const char *asno;
        QList<Rivi> rivit;
        const char *laskunAle = "";  // the invoice discount per cent of the summary grid
    };
    // The kind chosen as its option button chooses it.
    void laji(const char *laji)
    {
        const QString l = QString::fromUtf8(laji);
        QRadioButton *b = l == QLatin1String("kuitti")   ? window->optKuitti
                          : l == QLatin1String("tilaus") ? window->optTilaus
                          : l == QStringLiteral("lähete") ? window->optLahete
                                                          : window->optLasku;
        if (!b->isChecked())
            b->click();
    }
    // The customer's number and Enter (none for a template), the rows typed cell by cell, the invoice discount.
    void kirjoitaAsiakirja(const Uusi &u)
    {
        if (*u.asno) {
            window->txtAsno->setText(QString::fromLatin1(u.asno));
            enter(window->txtAsno);
        }
        platform::forms::DataGrid *g = window->grdTuoterivit;
        for (int i = 0; i < u.rivit.size(); ++i) {
            const Rivi &r = u.rivit[i];
            kirjoitaSoluun(g, i, 0, QString::fromLatin1(r.tuote));
            kirjoitaSoluun(g, i, 3, QString::fromLatin1(r.maara));
            if (*r.ale)
                kirjoitaSoluun(g, i, 7, QString::fromLatin1(r.ale));
        }
        if (*u.laskunAle)
            kirjoitaSoluun(window->grdSummat, 1, 1, QString::fromLatin1(u.laskunAle));
    }

    // The Print button; Yes to the acceptance (the document is saved and the window cleared), then
    // the answers `lisa` queues.
    void tulostaJaHyvaksy(const std::function<void()> &lisa = {})
    {
        hook::queueMsgBoxAnswer(platform::forms::vbYes);
        if (lisa)
            lisa();
        window->cmdTulosta->click();
        QApplication::processEvents();
        EXPECT_EQ(hook::pendingAnswers(), 0);
    }
    static void kylla() { hook::queueMsgBoxAnswer(platform::forms::vbYes); }
    static void ehdotettuNumero() { hook::queueInputBoxDefault(); }

    // The id of the stored document of that number in the table.
    QString tunniste(const char *taulu, const char *numero) const
    {
        auto db = platform::dao::Database::open(database);
        const QString sarake = QByteArray(taulu) == "Laskuotsikot" ? QStringLiteral("Laskunnumero")
                                                                   : QStringLiteral("Laskuntunniste");
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM [%1] WHERE [%2] = ?")
                                       .arg(QString::fromLatin1(taulu), sarake),
                                   platform::dao::dbOpenSnapshot, {QString::fromLatin1(numero)});
        return rs.Eof() ? QString() : rs.Fields[0].Value().toString();
    }

    // --- the record -----------------------------------------------------------------------------
    static QString arvo(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return QStringLiteral("Null");
        switch (v.typeId()) {
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', 17);
        case QMetaType::QString:
            return u'"' + v.toString().replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n")) + u'"';
        case QMetaType::QDateTime:
            return v.toDateTime().toString(Qt::ISODate);
        default:
            return QString::fromLatin1(v.typeName()) + u':' + v.toString();
        }
    }

    // The fields the stock-change log stamps with the clock.
    static bool kellonaika(const QString &kentta)
    {
        return kentta == QStringLiteral("Leimapäiväys") || kentta == QStringLiteral("Leimakellonaika");
    }

    // Every table of the database by name: its rows in stored order, the fields that are not Null.
    static QMap<QString, QStringList> kannanSisalto(const QString &polku)
    {
        QMap<QString, QStringList> t;
        auto db = platform::dao::Database::open(polku);
        for (const QString &taulu : db.TableDefs.Names()) {
            auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(taulu), platform::dao::dbOpenSnapshot);
            QStringList &rivit = t[taulu];
            for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
                QStringList kentat;
                for (int i = 0; i < rs.Fields.Count(); ++i)
                    if (const QVariant v = rs.Fields[i].Value(); v.isValid() && !v.isNull())
                        kentat << rs.Fields[i].Name() + u'=' + (kellonaika(rs.Fields[i].Name()) ? QStringLiteral("*") : arvo(v));
                rivit << QStringLiteral("      %1: ").arg(n) + kentat.join(QStringLiteral(" | "));
            }
        }
        return t;
    }

    static QString sivunOp(const printer::DrawOp &op)
    {
        auto p = [](QPointF x) { return QStringLiteral("%1,%2").arg(qRound(x.x())).arg(qRound(x.y())); };
        switch (op.kind) {
        case printer::DrawOp::Kind::Text:
            return QStringLiteral("T %1 %2 %3%4%5: %6")
                .arg(p(op.at), op.font.name)
                .arg(op.font.size)
                .arg(op.font.bold ? QStringLiteral(" b") : QString(), op.font.italic ? QStringLiteral(" i") : QString(),
                     op.text);
        case printer::DrawOp::Kind::Line:
            return QStringLiteral("L %1 %2 w%3").arg(p(op.at), p(op.to)).arg(op.drawWidth);
        case printer::DrawOp::Kind::Box:
            return QStringLiteral("B %1 %2 w%3").arg(p(op.at), p(op.to)).arg(op.drawWidth);
        case printer::DrawOp::Kind::FilledBox:
            return QStringLiteral("F %1 %2").arg(p(op.at), p(op.to));
        case printer::DrawOp::Kind::Picture:
            return QStringLiteral("P %1 %2 %3x%4 %5")
                .arg(p(op.at), p(op.to))
                .arg(op.picture.width())
                .arg(op.picture.height())
                .arg(qChecksum(QByteArrayView(reinterpret_cast<const char *>(op.picture.constBits()),
                                              op.picture.sizeInBytes())));
        }
        return {};
    }

    // The jobs printed since the last record, their pages' drawing (empty texts left out).
    QStringList tulosteet()
    {
        QStringList t;
        int tyo = 0;
        for (const printer::Document &d : *jobs) {
            ++tyo;
            int sivu = 0;
            for (const printer::Page &s : d.pages) {
                t << QStringLiteral("  job %1 page %2 bin %3").arg(tyo).arg(++sivu).arg(s.paperBin);
                for (const printer::DrawOp &op : s.ops)
                    if (op.kind != printer::DrawOp::Kind::Text || !op.text.isEmpty())
                        t << QStringLiteral("    ") + sivunOp(op);
            }
        }
        jobs->clear();
        return t;
    }

    // What changed in the company's files since the last step (the layouts and basic settings it
    // was given aside): a database's tables that changed, whole; a text file's new content.
    QStringList yrityksenMuutokset()
    {
        QStringList t;
        QMap<QString, QStringList> nyt;
        const QStringList nimet = QDir(company).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString &nimi : nimet) {
            const QString pieni = nimi.toLower();
            if (pieni.endsWith(QLatin1String(".lock")) || pieni.endsWith(QLatin1String(".lom")) ||
                pieni == QLatin1String("perus.oma"))
                continue;
            QFile f(company + nimi);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            if (f.peek(16).startsWith("SQLite format 3")) {
                const QMap<QString, QStringList> taulut = kannanSisalto(company + nimi);
                for (auto it = taulut.begin(); it != taulut.end(); ++it)
                    nyt[nimi + QStringLiteral(" / ") + it.key()] =
                        QStringList{QStringLiteral("    %1 (%2)").arg(it.key()).arg(it.value().size())} + it.value();
            } else {
                nyt[nimi] = {QStringLiteral("    ") + QString::fromLatin1(f.readAll()).replace(QStringLiteral("\r\n"),
                                                                                               QStringLiteral("\\n"))};
            }
        }
        for (auto it = nyt.begin(); it != nyt.end(); ++it) {
            if (m_edelliset.value(it.key()) == it.value())
                continue;
            t << QStringLiteral("  [%1]").arg(it.key()) << it.value();
        }
        for (auto it = m_edelliset.begin(); it != m_edelliset.end(); ++it)
            if (!nyt.contains(it.key()))
                t << QStringLiteral("  [%1] gone").arg(it.key());
        m_edelliset = nyt;
        return t;
    }

    // The boxes shown since the last step.
    static QStringList kysymykset()
    {
        QStringList t;
        for (const hook::Shown &s : hook::shown())
            t << QStringLiteral("  %1 %2: %3")
                     .arg(int(s.kind))
                     .arg(s.title, s.text)
                     .replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
                     .replace(u'\n', QStringLiteral("\\n"));
        hook::clearShown();
        return t;
    }

    // A step of the case: the boxes shown, what the company holds and what was printed since the
    // last step.
    void vaihe(const QString &nimi)
    {
        m_record << QStringLiteral("== ") + nimi << QStringLiteral(" shown") << kysymykset()
                 << QStringLiteral(" changed") << yrityksenMuutokset() << QStringLiteral(" printed") << tulosteet();
    }

    // The record of the case against records/<name>.txt.
    void vertaa(const char *nimi)
    {
        const QString teksti = m_record.join(u'\n') + u'\n';
        const QString tiedosto = QString::fromLatin1(nimi) + QStringLiteral(".txt");
        if (const QString kansio = qEnvironmentVariable("VELMOR_RECORD"); !kansio.isEmpty()) {
            QFile ulos(kansio + u'/' + tiedosto);
            ASSERT_TRUE(ulos.open(QIODevice::WriteOnly));
            ulos.write(teksti.toUtf8());
        }
        QFile f(QStringLiteral(VELMOR_SOURCE_DIR "/tests/documents/records/") + tiedosto);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QStringList odotettu = QString::fromUtf8(f.readAll()).split(u'\n');
        const QStringList saatu = teksti.split(u'\n');
        for (int i = 0; i < qMax(odotettu.size(), saatu.size()); ++i)
            ASSERT_EQ(saatu.value(i).toStdString(), odotettu.value(i).toStdString()) << "line " << i + 1 << " of " << nimi;
    }

    std::shared_ptr<printer::RecordingBackend::Jobs> jobs;
    QStringList m_record;
    QMap<QString, QStringList> m_edelliset;  // the files as the last step left them
};
