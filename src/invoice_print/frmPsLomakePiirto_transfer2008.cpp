// The bank-transfer form of the 2008 generation (transition period and SEPA time): the payee's
// accounts as IBAN and BIC (up to four), no symbol and no title, the explanatory texts at the foot
// of the page, and the direct-debit and direct-payment notices that the print runs ask for.
#include "company/company_settings.h"
#include "foundation/bank_barcode.h"
#include "foundation/numbers_money.h"
#include "invoice_print/document_variables.h"
#include "invoice_print/form_drawing.h"
#include "invoice_print/frmEraAjo.h"
#include "invoice_print/frmPsLomakePiirto.h"
#include "invoice_print/print_globals.h"
#include "platform/printer/printers.h"

#include <QLabel>
#include <QRadioButton>

using namespace PsPiirto;

namespace {

QString perus(const QString &avain) { return LsPerustiedot::Perustieto(avain); }

// The batch dialog's style "Tilisiirtoja ja suoraveloituksen ennakkoilmoituksia (kuten ennen vuotta
// 2013)": the loaded dialog's choice, else the saved one.
bool tyyliSv()
{
    if (frmEraAjo *d = frmEraAjo::ladattu())
        return d->optTyyliSv->isChecked();
    return frmEraAjo::asetukset().valittu(QStringLiteral("optTyyliSv"));
}

}  // namespace

namespace {

// The account font: 12, 12, 10 or 9 pt for one to four IBANs; with the bank short names in use
// fitted so that the widest "short name, five blanks, IBAN" line is at most 86 mm; at most 10 pt
// when the national accounts are printed too. Gives the width of the widest line's short-name part.
double tilifontti(int tileja, bool lyhenteet, bool vainIban)
{
    printer::Printer &p = printer::current();
    if (tileja == 1 || tileja == 2)
        p.setFontSize(12);
    else if (tileja == 3)
        p.setFontSize(10);
    else if (tileja == 4)
        p.setFontSize(9);
    double A = 0;
    if (lyhenteet) {
        const QString valit = QStringLiteral("     ");
        const double koko = sovitaTilifontti(p.fontSize(), [&](double k) {
            p.setFontSize(k);
            double suurin = 0;
            for (int i = 1; i <= 4; ++i) {
                const QString lyh = perus(QStringLiteral("Nimilyh%1").arg(i));
                const double w = p.textWidth(lyh + valit + perus(QStringLiteral("IBAN%1").arg(i)));
                if (i == 1 || w > suurin) {
                    suurin = w;
                    A = p.textWidth(lyh + valit);
                }
            }
            return suurin;
        });
        p.setFontSize(koko);
    }
    if (!vainIban && p.fontSize() > 10)
        p.setFontSize(10);
    return A;
}

}  // namespace

void frmPsLomakePiirto::TulostaTsLomake2008()
{
    const bool tiedoin = lblTapa->text() == QLatin1String("2");
    const auto kuvateksti = [](int n) { return TulostaTsTeksti2008(n); };
    const bool vainIban = perus(QStringLiteral("TILISIIRTO")) == QLatin1String("vainIBANjaBIC");

    printer::Printer &p = printer::current();
    Piirtotila tila;
    const double T = lomakkeenYla(fe_TsAlkuMm(true), 101.6);
    const double W = leveys();
    const double H = korkeus();
    const auto viiva = [&](double x1, double y1, double x2, double y2, double kyna) {
        se_prViiva(x1, y1, x2, y2, kyna, 0, T);
    };

    const PsLomakkeenTiedot d = tilisiirronVasenPuoli({.yla = T,
                                                       .oikea = 107.4,
                                                       .tilinViiva = W,
                                                       .kuvatekstienLoput = {4, 6, 12, 15, 17},
                                                       .tiedoin = tiedoin,
                                                       .pankkitilit = !vainIban},
                                                      kuvateksti);
    viiva(107.4, 1, 107.4, 74.5, 0.5);

    // Account font and block
    QStringList ibanit, bicit, lyhenteet;
    for (int i = 1; i <= 4; ++i) {
        ibanit.append(perus(QStringLiteral("IBAN%1").arg(i)));
        bicit.append(perus(QStringLiteral("BIC%1").arg(i)));
        lyhenteet.append(perus(QStringLiteral("Nimilyh%1").arg(i)));
    }
    int tileja = 0;
    for (const QString &iban : ibanit)
        tileja += iban.trimmed().isEmpty() ? 0 : 1;
    const bool lyhenteetKaytossa = perus(QStringLiteral("NIMILYHENNEKÄYTÖSSÄ")) == QStringLiteral("kyllä");
    const double A = tilifontti(tileja, lyhenteetKaytossa, vainIban);
    double c4 = 177, y0 = T + 1, f = 1;

    if (tiedoin) {
        const double koko = p.fontSize();
        const auto rivi = [&] { return f * p.textHeight(QStringLiteral("dq")); };
        if (!vainIban) {
            teksti(109.4, y0, QStringLiteral("IBAN"));
            for (int i = 0; i < 4; ++i)
                tekstiRivilla(121, y0 + i * rivi(), ibanit[i]);
            viiva(162.4, 1, 162.4, 17, 0.13);
            teksti(165.4, y0, QStringLiteral("BIC"));
            for (int i = 0; i < 4; ++i)
                tekstiRivilla(177, y0 + i * rivi(), bicit[i]);
        } else {
            c4 = 121;
            y0 = T + 0.65;
            f = tileja == 4 ? 0.9 : 1;
            // A caption in 7 pt, the accounts from the next line measured in 7 pt.
            const auto sarake = [&](const QString &otsikko, double x, const auto &tulosta) {
                p.setFontSize(7);
                tekstiRivilla(x, y0, otsikko);
                const double y1 = y0 + rivi();
                p.setFontSize(koko);
                for (int i = 0; i < 4; ++i)
                    tulosta(i, y1 + i * rivi());
            };
            sarake(QStringLiteral("IBAN"), 20, [&](int i, double y) {
                if (lyhenteetKaytossa) {
                    tekstiRivilla(20, y, lyhenteet[i]);
                    tekstiRivilla(20 + A, y, ibanit[i]);
                } else {
                    tekstiRivilla(20, y, ibanit[i]);
                }
            });
            sarake(QStringLiteral("BIC"), 109.4, [&](int i, double y) { tekstiRivilla(109.4, y, bicit[i]); });
        }

        // The notice under the accounts
        p.setFontSize(koko - 2);
        const QString maara = summa(d.loppusumma).trimmed();
        const QString sana = VareZevYht2::fe_RahaSana();
        QString ilmoitus;
        if (LsTulosta::gSuoraveloitusEnnakkoilmoitus && tyyliSv())
            ilmoitus = QStringLiteral("Suoraveloituksen ennakkoilmoitus: ") + maara + QStringLiteral(" ") + sana;
        else if (LsTulosta::gSuoramaksuLomake)
            ilmoitus = QStringLiteral("Maksu ") + maara + QStringLiteral(" ") + sana
                       + QStringLiteral(" veloitetaan tililtänne eräpäivänä.");
        else if (LsTulosta::gSuoramaksuPeruutus)
            ilmoitus = QStringLiteral("Suoramaksu ") + maara + QStringLiteral(" ") + sana
                       + QStringLiteral(" on peruutettu.");
        if (!ilmoitus.isEmpty() && LsTulosta::pyytaaMaksua(d.loppusumma))
            teksti(c4, y0 + 7 * rivi(), ilmoitus);
        p.setFontSize(koko);
    }

    // Right half, lower part
    alaosanKuvatekstit(107.4, T, 19, tiedoin, kuvateksti);
    if (QmvAloitus::gRahayksikko != QLatin1String("EURO")) {
        fontti(10, true);
        teksti(161.4, T + 69.5, QStringLiteral("mk"));
    } else {
        fontti(7, true);
        teksti(155.4, T + 69.5 - p.textHeight(kuvateksti(23)), kuvateksti(23));
    }
    QString summaruutu = summa(d.loppusumma);
    if (LsTulosta::gSuoraveloitusEnnakkoilmoitus && tyyliSv())
        summaruutu = QStringLiteral("Suoraveloitus");
    else if (LsTulosta::gSuoramaksuLomake)
        summaruutu = QStringLiteral("Suoramaksu");
    else if (LsTulosta::gSuoramaksuPeruutus)
        summaruutu = QStringLiteral("Peruutettu");
    viiteJaSummaruudut(107.4, T, d, tiedoin, summaruutu);

    // Foot of the page
    fontti(6, false);
    p.setCurrentY(H - 9 * p.textHeight(QStringLiteral("qP")) - 0.1);
    for (int n = 24; n <= 29; ++n)
        seuraavalle(127, kuvateksti(n));
    p.setCurrentY(H - p.textHeight(QStringLiteral("qP")) - 0.1);
    se_proi(kuvateksti(30), W - 0.5);
}
