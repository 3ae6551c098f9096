#pragma once
// The product-row columns of a company: "sarat.oma" (caption, printed width and print position of
// the 13 printable columns) and "saratruu.oma" (width and visibility of the 15 columns of the
// entry grid), both in the company folder QmvAloitus::gTyoHakemisto.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace LsPerustiedot {

// The default caption of column i (0 … 14); the unit text is that of the current currency.
QString oletusSaraotsikko(int i);

// The value text of the key in "sarat.oma" (the default file first when missing); empty text when
// the key is missing.
QVariant Saratieto(const QString &avain);
// The value of the key in "saratruu.oma" as a number (the default file first when missing); 0
// when missing.
double RuutuSaratieto(const QString &avain);
// Saratieto and RuutuSaratieto of each key in turn. While a settings read-once scope keeps the values
// of all the keys, the lists made of them are kept as well (a batch run lays out the entry grid's
// columns for every document); a key not kept is read as those functions read it, reporting alike.
QStringList SaratiedotAvaimille(const QStringList &avaimet);
QList<double> RuutuSaratiedotAvaimille(const QStringList &avaimet);
// The column 0 … 12 printed at the position; -1 when no column carries it.
int SaraJarjestyksessa(short jarjestys);
void LuoOletusSaratiedot();
// "saratruu.oma" with the 15 columns shown, captioned by default and as wide as `leveydet` (twips)
// says, or 645.1654 twips each without it.
void LuoOletusRuutuSaratiedot(const QList<int> &leveydet = {});
// "saratruu.oma" of the company folder exists.
bool onkoRuutuSaratiedosto();

// One printable column of "sarat.oma" as its three lines hold it.
struct Sarakemaaritys {
    QString otsikko;    // OTSIKKO<n>
    QString leveys;     // LEVEYS<n>, centimetres
    QString jarjestys;  // JÄRJESTYS<n>, 1 … 13
    bool operator==(const Sarakemaaritys &) const = default;
};
// The default file's columns 0 … 12; widths with the decimal comma.
QList<Sarakemaaritys> oletusSaratiedot();
// Rewrites "sarat.oma" whole (atomically) with the columns 0 … 12, the texts as given.
// Raises platform::VbError on failure.
void kirjoitaSaratiedot(const QList<Sarakemaaritys> &sarakkeet);

// Tells the windows that show the column captions that "sarat.oma" was changed by its dialog.
class Saratiedot : public QObject {
    Q_OBJECT
public:
    static Saratiedot &ilmoittaja();
    void ilmoitaMuutos() { emit muuttuneet(); }
signals:
    void muuttuneet();
};

// True when the company's customer register (table Asiakkaat of the register named by ASIAKKAAT)
// has more than 41 fields, that is, its memo fields; registers made before them have fewer.
// False after a reported failure.
bool OnkoMuistio1kenttaa();

}  // namespace LsPerustiedot
