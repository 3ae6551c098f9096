#pragma once
// Fixture of the diskette backup's and restore's tests: a company with an invoicing database, both
// registers, its settings and a layout, an empty folder standing for the medium, a fixed clock, and
// the writer's test seam and the parts dialog put back afterwards. Also the old compressor's format
// written by hand: a header and literal runs (what the old compressor wrote for data it could not
// shorten), enough to give the restore compressed files.
#include "company/company_fixture.h"

#include "app/backup/backup_media.h"
#include "app/backup/frmVarmuusPalautus.h"
#include "foundation/dates.h"
#include "platform/dao/Database.h"
#include "platform/text/codepages.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

class DisketteFixture : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
        levyke = QFileInfo(root).absolutePath() + QStringLiteral("/levyke/");
        ASSERT_TRUE(QDir().mkpath(levyke));
        writeBytes(company + QStringLiteral("perus.oma"),
                   "NIMI = Testiyritys Oy\r\nASIAKKAAT = asiakas.wak\r\nTUOTTEET = tuote.wtk\r\n");
        writeBytes(company + QStringLiteral("sarat.oma"), "1\r\n2\r\n");
        writeBytes(company + QStringLiteral("aikleima.oma"), "leimat");
        writeBytes(company + QStringLiteral("lasku.lom"), "@NIMI@\r\n");
        tietokanta(company + QStringLiteral("kaud.qas"), QStringLiteral("Laskuotsikot"), QStringLiteral("1001"));
        tietokanta(company + QStringLiteral("asiakas.wak"), QStringLiteral("Asiakkaat"), QStringLiteral("Asiakas Oy"));
        tietokanta(company + QStringLiteral("tuote.wtk"), QStringLiteral("Tuotteet"), QStringLiteral("Ruuvi"));
        QmvAloitus::gValittuTietokanta = company + QStringLiteral("kaud.qas");
    }

    void TearDown() override
    {
        levykevarmuus::asetaKirjoitussauma({});
        VareZevYht2::asetaNykyhetki(QDateTime());
        frmVarmuusPalautus::pura();
        CompanyFixture::TearDown();
    }

    // A database with one table of one text field holding `arvo`, and as many bytes more as `tayte`.
    static void tietokanta(const QString &polku, const QString &taulu, const QString &arvo, int tayte = 0)
    {
        QFile::remove(polku);
        auto db = platform::dao::Database::create(polku);
        db.Execute(QStringLiteral("CREATE TABLE [%1] (Nimi TEXT(50), Kuva LONGBINARY)").arg(taulu));
        db.Execute(QStringLiteral("INSERT INTO [%1] (Nimi, Kuva) VALUES (?, ?)").arg(taulu),
                   {arvo, QByteArray(tayte, 'x')});
        db.Close();
    }

    // The first field of every row of the table.
    static QStringList arvot(const QString &polku, const QString &taulu)
    {
        QStringList t;
        auto db = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM [%1]").arg(taulu), platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            t << rs.Fields[0].Value().toString();
        return t;
    }

    // The names in a folder, files and folders, hidden ones too.
    static QStringList nimet(const QString &kansio)
    {
        return QDir(kansio).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The settings of a "tietoja.txt".
    static QString tietoja(const QByteArray &tavut)
    {
        return platform::text::decode(tavut, platform::text::Codec::Ansi);
    }

    // A compressed file of the old format: the header (its declared length given or the data's),
    // then the data as literal runs, eight bytes to a control byte.
    static QByteArray pakattu(const QByteArray &data, qint64 ilmoitettu = -1)
    {
        QByteArray t("SZDD\x88\xF0\x27\x33", 8);
        t += 'A';
        t += 's';
        const quint32 pituus = quint32(ilmoitettu < 0 ? data.size() : ilmoitettu);
        for (int i = 0; i < 4; ++i)
            t += char((pituus >> (8 * i)) & 0xFF);
        for (qsizetype i = 0; i < data.size(); i += 8) {
            const QByteArray pala = data.mid(i, 8);
            t += char(0xFF >> (8 - pala.size()));
            t += pala;
        }
        return t;
    }

    QString levyke;  // the medium, ending in "/"
};
