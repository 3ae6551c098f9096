#include "registers/stock_change_log.h"

#include "app/company_settings.h"
#include "app/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"

#include <QFileInfo>

namespace Varastonmuutosloki {

namespace {

const QString kLoki = QStringLiteral("vamuutos.log");

const QString kTaulu = QStringLiteral(
    "CREATE TABLE Varastonmuutokset (ID LONG, Tuotenumero TEXT(255), Nimike TEXT(255), Ennen DOUBLE, "
    "Muutos DOUBLE, [Jälkeen] DOUBLE, Ohjelma TEXT(255), Numero TEXT(255), [Päiväys] TEXT(255), "
    "[Leimapäiväys] TEXT(255), Leimakellonaika TEXT(255), [Työvaihe] TEXT(255), Aliohjelma TEXT(255))");

}  // namespace

QString vml_Kansio()
{
    const QString tuotteet = VareZevYht2::localPath(LsPerustiedot::Perustieto(QStringLiteral("TUOTTEET")).trimmed());
    QString kansio = tuotteet.contains(u'/') ? VareZevYht2::fe_PolunHakemisto(tuotteet) : QmvAloitus::gTyoHakemisto;
    if (!kansio.isEmpty() && !kansio.endsWith(u'/'))
        kansio.append(u'/');
    return kansio;
}

void vml_Sulje()
{
    VareZevYht2::ignoreErrors([] {
        if (gLoki.isOpen())
            gLoki.Close();
        if (gLokiKanta.isOpen())
            gLokiKanta.Close();
    });
}

void vml_AlustaVarastonmuutosloki()
{
    vml_Sulje();
    VareZevYht2::trap({1, QStringLiteral("Varastonmuutosloki"), QStringLiteral("vml_AlustaVarastonmuutosloki")}, {},
                      [] {
                          const QString polku = vml_Kansio() + kLoki;
                          if (QFileInfo::exists(polku)) {
                              gLokiKanta = platform::dao::Database::open(polku);
                          } else {
                              gLokiKanta = platform::dao::Database::create(polku);
                              gLokiKanta.Execute(kTaulu);
                          }
                          gLoki = gLokiKanta.OpenRecordset(QStringLiteral("Varastonmuutokset"));
                      });
}

}  // namespace Varastonmuutosloki
