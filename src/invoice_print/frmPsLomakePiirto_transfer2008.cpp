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

    viiva(0, -1, W, -1, 0.13);
    fontti(7, false);
    kuvatekstitOikealle(T + 2, 1, 4, kuvateksti);
    kuvatekstitOikealle(T + 19, 5, 6, kuvateksti);
    kuvatekstitOikealle(T + 35, 7, 12, kuvateksti);
    kuvatekstitOikealle(T + 55, 13, 15, kuvateksti);
    kuvatekstitOikealle(T + 67.5, 16, 17, kuvateksti);
    viiva(16, 1, 16, 32, 0.5);

    PsLomakkeenTiedot d;
    if (tiedoin) {
        d = tiedot();
        fontti(12, true);
        if (!vainIban)
            pankkitilit(T + 1);
    }
    viiva(0, 17, W, 17, 0.5);
    if (tiedoin) {
        mahtuen(20, T + 19, perus(QStringLiteral("NIMI")), 80);
        mahtuen(20, T + 19 + datarivi(), perus(QStringLiteral("PAIKKA")), 80);
    }
    viiva(0, 32, 107.4, 32, 0.5);
    if (tiedoin) {
        double y = T + 34;
        for (int r : {0, 2, 3}) {
            mahtuen(20, y, PsLomakkeenTiedot::rivi(d.laskOs, r), 80);
            y += datarivi();
        }
    }
    viiva(16, 61.75, 107.4, 61.75, 0.13);
    viiva(0, 66, W, 66, 0.5);
    viiva(16, 66, 16, 74.5, 0.5);
    viiva(0, 74.5, W, 74.5, 0.5);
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
    fontti(7, tiedoin);
    teksti(108.4, T + 59.5, kuvateksti(19));
    seuraavalle(108.4, kuvateksti(20));
    seuraavalle(108.4, QString());
    seuraavalle(108.4, kuvateksti(21));
    seuraavalle(108.4, kuvateksti(22));
    if (QmvAloitus::gRahayksikko != QLatin1String("EURO")) {
        fontti(10, true);
        teksti(161.4, T + 69.5, QStringLiteral("mk"));
    } else {
        fontti(7, true);
        teksti(155.4, T + 69.5 - p.textHeight(kuvateksti(23)), kuvateksti(23));
    }
    p.setFontBold(false);
    viiva(119.4, 57.5, 119.4, 74.5, 0.5);
    viiva(153.4, 66, 153.4, 74.5, 0.5);
    viiva(107.4, 57.5, W, 57.5, 0.5);

    if (tiedoin) {
        fontti(12, true);
        p.setCurrentX(120.4);
        p.setCurrentY(T + 59.5);
        SEPA_QA::rf_QA_TulostaKaytettavaViivakoodimuoto(LsTulosta::gPsLomakeKoodi, PsLomakkeenTiedot::rivi(d.ots1, 4));
        teksti(122.4, T + 68, PsLomakkeenTiedot::rivi(d.ots1, 3));
        if (!eiLoppusummaa() && LsTulosta::pyytaaMaksua(d.loppusumma)) {
            QString laatikko;
            if (LsTulosta::gSuoraveloitusEnnakkoilmoitus && tyyliSv())
                laatikko = QStringLiteral("Suoraveloitus");
            else if (LsTulosta::gSuoramaksuLomake)
                laatikko = QStringLiteral("Suoramaksu");
            else if (LsTulosta::gSuoramaksuPeruutus)
                laatikko = QStringLiteral("Peruutettu");
            else
                laatikko = summa(d.loppusumma);
            teksti(169.4, T + 68, laatikko);
        }
    }

    // Foot of the page
    fontti(6, false);
    p.setCurrentY(H - 9 * p.textHeight(QStringLiteral("qP")) - 0.1);
    for (int n = 24; n <= 29; ++n)
        seuraavalle(127, kuvateksti(n));
    p.setCurrentY(H - p.textHeight(QStringLiteral("qP")) - 0.1);
    se_proi(kuvateksti(30), W - 0.5);
}
