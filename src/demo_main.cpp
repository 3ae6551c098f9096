// Sets up the demo data root of ./run.sh: the demo company, made by the program's own
// company-creation routines. Usage: velmor-esittely <data root>
#include "app/demo_company.h"
#include "app/startup_password.h"

#include <QFileInfo>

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
    // A fresh demo root starts without a start-up password.
    const QString passwordFile = root + QStringLiteral("/vewinqmv.oma");
    if (!QFileInfo::exists(passwordFile))
        QmvAloitus::kirjoitaSalasana(passwordFile, QString());
    if (luoyritys::luoEsittelyaineisto(root))
        std::printf("Esimerkkiyritys luotu: %s/esimerkki\n", qPrintable(root));
    return 0;
}
