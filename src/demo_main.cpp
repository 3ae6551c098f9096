// Sets up the demo data root of ./run.sh: the demo company, made by the program's own
// company-creation routines, and the settings that keep the backups and the per-user files inside
// the data root. Usage: velmor-esittely <data root>
#include "app/demo/demo_company.h"
#include "foundation/session_globals.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "Käyttö: velmor-esittely <juurihakemisto>\n");
        return 2;
    }
    const QString root = QDir(args.at(1)).absolutePath();
    if (!QDir().mkpath(root)) {
        std::fprintf(stderr, "Hakemistoa %s ei voi luoda.\n", qPrintable(root));
        return 1;
    }
    const bool uusi = !QFileInfo::exists(root + QStringLiteral("/esimerkki"));
    if (!luoyritys::valmisteleEsittelyjuuri(root)) {
        std::fprintf(stderr, "Esittelyaineiston asetuksia ei voitu kirjoittaa hakemistoon %s.\n", qPrintable(root));
        return 1;
    }
    if (uusi && QFileInfo::exists(root + QStringLiteral("/esimerkki")))
        std::printf("Esimerkkiyritys luotu: %s/esimerkki\n", qPrintable(root));
    return 0;
}
