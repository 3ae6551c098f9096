#pragma once
// Fixture of the entry window's tests: a company with its basic settings, customer register and
// invoicing database, the row buffer made, and helpers to open the window, put rows into the
// row buffer and press keys.
#include "company/company_fixture.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>

class EntryWindowFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        database = company + QStringLiteral("kausi.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(database));
        QmvAloitus::gLaskutustietokanta = database;
        writeSettings({});
        KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(company + QStringLiteral("asiakas.wak"));
        KoAstuote::resetRegisterGlobals();
        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
        LsGlobaalit::gOletuspaivays = QStringLiteral("1.2.2024");
        LsGlobaalit::gNykyinenVaihe = QStringLiteral("lasku");
    }

    void TearDown() override
    {
        window.reset();
        LsLaskunSyotto::kytkeLaskenta({});
        LsGlobaalit::resetEntryDocument();
        VareZevYht2::asetaNykyhetki(QDateTime());
        CompanyFixture::TearDown();
    }

    // perus.oma with the customer register and the given extra keys.
    void writeSettings(const QList<LsPerustiedot::Perusrivi> &extra)
    {
        QList<LsPerustiedot::Perusrivi> rivit{{QStringLiteral("NIMI"), QStringLiteral("Testiyritys Oy")},
                                               {QStringLiteral("ASIAKKAAT"), company + QStringLiteral("asiakas.wak")},
                                               {QStringLiteral("HUOMAUTUSAIKA"), QStringLiteral("8 vrk")},
                                               {QStringLiteral("VIIVEKORKO"), QStringLiteral("11,5")}};
        rivit += extra;
        LsPerustiedot::kirjoitaPerustiedot(company + QStringLiteral("perus.oma"), rivit);
    }

    frmLasku &open()
    {
        window = std::make_unique<frmLasku>();
        window->resize(944, 640);
        return *window;
    }

    // Rows into the row buffer: (Nimike, Järjestys, Määrä); an invalid Määrä stays Null.
    struct Rivi {
        const char *nimike;
        QVariant jarjestys;
        QVariant maara = QVariant();
    };
    void addRows(std::initializer_list<Rivi> rivit)
    {
        auto db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        for (const Rivi &r : rivit)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Nimike, [Järjestys], Määrä) VALUES (?, ?, ?)"),
                       {QString::fromUtf8(r.nimike), r.jarjestys, r.maara});
    }

    // (Nimike, Järjestys) of the row buffer in the bound order.
    static QStringList boundRows()
    {
        QStringList result;
        platform::dao::Recordset rs = LsGlobaalit::datTuoterivit().Recordset.Clone();
        if (rs.RecordCount() == 0)
            return result;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            result << rs.Fields["Nimike"].Value().toString() + u'/' + rs.Fields["Järjestys"].Value().toString();
        return result;
    }

    // A key pressed and released on the widget, as the event loop would deliver it.
    // A grid with an open cell editor gets it in its editor, as the focus would have it.
    static void key(QWidget *w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
    {
        if (auto *g = qobject_cast<platform::forms::DataGrid *>(w); g && g->EditActive())
            w = g->indexWidget(g->currentIndex());
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(w, &release);
        QCoreApplication::sendPostedEvents();  // a cell editor commits Enter through the event queue
    }

    // Types the text into the cell of the grid key by key and leaves it with the key.
    static void kirjoitaSoluun(platform::forms::DataGrid *g, int rivi, int sarake, const QString &teksti,
                         int lopuksi = Qt::Key_Return)
    {
        g->setFocus();
        g->moveTo(rivi, sarake);
        for (QChar c : teksti) {
            int k = c.unicode();
            if (c.isLetter())
                k = Qt::Key_A + (c.toUpper().unicode() - 'A');
            key(g, k, Qt::NoModifier, QString(c));
        }
        key(g, lopuksi);
    }

    QString database;
    std::unique_ptr<frmLasku> window;
};
