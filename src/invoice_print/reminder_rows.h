#pragma once
// The invoice table of a payment reminder and of an account statement: the column headings, one
// row slot per row line of the layout (an invoice, the carried sums at a page break, or the sum
// block after the last invoice), and the counter set-up that counts the layout's row slots and
// works out the pages beforehand.
//
//   Rivitaulukko t(Tulostelaji::Muistutus, rivit, arvot);
//   t.laskeSivut(sovituksenRivit);        // or a refusal naming the layout
//   t.aloitaSivu(); … t.rivipaikka(sivu); // for every row line of every page
//
// Money is exact (whole cents): a row's interest is rounded to the cent as it is formed and is
// never negative; the sums, the fee and the rounding are exact. Everything prints on
// printer::current() in centimetres at the current line, which the row routines leave where it is.
#include "foundation/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace KoRsTulosta {

enum class Tulostelaji { Muistutus, Tiliote };

// One ledger row of the printout, as read from Reskontra.
struct Tulosterivi {
    QVariant reskontratunniste;
    QString laskunnumero, laskunPvm, erapaiva, viitenumero, moneskoKarhu;
    QString asiakasnumero, asiakkaanNimi, asiakkaanLisanimi, asiakkaanOsoite, asiakkaanPaikka, asiakkaanPuhelin;
    VareZevYht2::Raha avoinna;
};

// The values a printout reads from the ledger and company settings once, at its start.
struct Tulostearvot {
    QDate kasittelypaiva;
    double korkoprosentti = 0;
    VareZevYht2::Raha perintakulut;        // the reminder fee; none when 0 or below
    QString penninpyoristys;               // "e": none, "5": to 5 cents, otherwise to 10 cents
    QString pyoristysteksti;
    QString rahayksikko;                   // "euro", "mk" or empty
};

// The days a row is overdue on the processing date: 0 for a due date that is empty or no date, or
// not yet passed.
int ylipaivia(const QString &erapaiva, const QDate &kasittelypaiva);
// open × rate × days / 36500 to the cent, never negative.
VareZevYht2::Raha korko(VareZevYht2::Raha avoinna, double korkoprosentti, int paivia);
// The total rounded by the company's penny rounding ("e" none, "5" to 5 cents, else to 10 cents;
// halves away from zero).
VareZevYht2::Raha pyoristaPenneihin(VareZevYht2::Raha summa, const QString &penninpyoristys);
// A date text of the ledger ("d.m.yyyy" and its kin); invalid when it is none.
QDate reskontranPvm(const QString &teksti);

// The row slots of a layout: on its last page and on every other page.
struct Rivipaikat {
    int viimeisella = 0;
    int muilla = 0;
};
Rivipaikat laskeRivipaikat(const QStringList &sovitus, Tulostelaji laji);

class Rivitaulukko {
public:
    Rivitaulukko(Tulostelaji laji, QList<Tulosterivi> rivit, Tulostearvot arvot);

    // Counts the slots and the pages. A layout with row lines but fewer than the sum block's
    // slots + 2 on its last page cannot hold the table: the message naming the layout is returned
    // and nothing is printed.
    std::optional<QString> laskeSivut(const QStringList &sovitus, const QString &polku);

    // Start of a page: its slots are unused again.
    void aloitaSivu();
    // The column headings in bold at the current line (and the column table of the kind).
    void tulostaOtsikot(Tulostelaji laji);
    // One row slot on page `sivu`.
    void rivipaikka(int sivu);

    // The page's slots are used up by the carried sums at its foot.
    bool sivuTaynna() const { return gRsSiirtoSivunLopussa; }
    // The slot just filled must not move the print line down (taken and cleared).
    bool otaEiRivinvaihtoa();
    // The layout's @TUHATEROTIN: the amounts of the rows and sums with thousands apart ("1 004,00").
    void asetaTuhaterotin(bool paalla) { m_tuhaterotin = paalla; }

    int gRsSivuja = 1;
    int gRsSuurinKarhukerta = 0;
    const QList<Tulosterivi> &rivit() const { return m_rivit; }
    int tulostettuja() const { return m_seuraava; }
    // The row the customer variables read: the next row, or the last printed one after the rows.
    const Tulosterivi *asiakkaanRivi() const;

private:
    struct Sarake {
        QString otsikko;
        double leveys;
        bool oikealle;
    };
    void asetaSarakkeet(Tulostelaji laji);
    double vasen(int sarake) const;
    double oikea(int sarake) const;
    void tulostaSarakkeeseen(int sarake, const QString &teksti, bool oikealle) const;
    void tulostaRivi();
    void tulostaSiirtosummat();
    void tulostaSummat();
    void tulostaYhteensa(int avoinnaSarake, int korkoSarake, int kaikkiSarake, VareZevYht2::Raha kaikki,
                         double viivanNosto);
    int avoinnaSarake() const { return m_laji == Tulostelaji::Muistutus ? 4 : 3; }
    QString rahana(VareZevYht2::Raha r) const;

    Tulostelaji m_laji;
    bool m_tuhaterotin = false;
    QList<Tulosterivi> m_rivit;
    Tulostearvot m_arvot;
    QList<Sarake> m_sarakkeet;
    int m_seuraava = 0;
    int gRsRivejaViimeisellaSivulla = 0;
    int gRsRivejaMuillaSivuilla = 0;
    int gRsSummanVaraus = 4;
    int gRsRivipaikka = 0;
    bool gRsSummaTulostettu = false;
    bool gRsEiRivinvaihtoa = false;
    bool gRsSiirtoSivunLopussa = false;
    bool gRsSiirtoEnnenSummaa = false;
    int gRsOhitettaviaRiveja = 0;
    VareZevYht2::Raha gRsAvoinnaYht, gRsKorkoYht, gRsKaikkiYht;
};

}  // namespace KoRsTulosta
