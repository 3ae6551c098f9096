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


namespace PsPiirto {

bool tyyliSv()
{
    if (frmEraAjo *d = frmEraAjo::ladattu())
        return d->optTyyliSv->isChecked();
    return frmEraAjo::asetukset().valittu(QStringLiteral("optTyyliSv"));
}

QString tilisiirronIlmoitus(double loppusumma)
{
    const QString maara = summa(loppusumma).trimmed();
    const QString sana = VareZevYht2::fe_RahaSana();
    if (LsTulosta::gSuoraveloitusEnnakkoilmoitus && tyyliSv())
        return QStringLiteral("Suoraveloituksen ennakkoilmoitus: ") + maara + QStringLiteral(" ") + sana;
    if (LsTulosta::gSuoramaksuLomake)
        return QStringLiteral("Maksu ") + maara + QStringLiteral(" ") + sana
               + QStringLiteral(" veloitetaan tililtänne eräpäivänä.");
    if (LsTulosta::gSuoramaksuPeruutus)
        return QStringLiteral("Suoramaksu ") + maara + QStringLiteral(" ") + sana + QStringLiteral(" on peruutettu.");
    return {};
}

QString summaruudunTeksti(double loppusumma)
{
    if (LsTulosta::gSuoraveloitusEnnakkoilmoitus && tyyliSv())
        return QStringLiteral("Suoraveloitus");
    if (LsTulosta::gSuoramaksuLomake)
        return QStringLiteral("Suoramaksu");
    if (LsTulosta::gSuoramaksuPeruutus)
        return QStringLiteral("Peruutettu");
    return summa(loppusumma);
}

Tililohko2008 tililohko2008(double T, bool vainIban)
{
    printer::Printer &p = printer::current();
    const auto viiva = [&](double x1, double y1, double x2, double y2, double kyna) {
        frmPsLomakePiirto::se_prViiva(x1, y1, x2, y2, kyna, 0, T);
    };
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

    return {c4, y0, f, koko};
}

}  // namespace PsPiirto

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

    // A credit note asks for no payment: the payee's accounts stay off its form.
    if (tiedoin && LsTulosta::pyytaaMaksua(d.loppusumma)) {
        const Tililohko2008 lohko = tililohko2008(T, vainIban);
        // The notice under the accounts, seven lines of its own size below them
        p.setFontSize(lohko.koko - 2);
        const QString ilmoitus = tilisiirronIlmoitus(d.loppusumma);
        if (!ilmoitus.isEmpty() && LsTulosta::pyytaaMaksua(d.loppusumma))
            teksti(lohko.x, lohko.y + 7 * lohko.rivikerroin * p.textHeight(QStringLiteral("dq")), ilmoitus);
        p.setFontSize(lohko.koko);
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
    viiteJaSummaruudut(107.4, T, d, tiedoin, summaruudunTeksti(d.loppusumma));

    // Foot of the page
    fontti(6, false);
    p.setCurrentY(H - 9 * p.textHeight(QStringLiteral("qP")) - 0.1);
    for (int n = 24; n <= 29; ++n)
        seuraavalle(127, kuvateksti(n));
    p.setCurrentY(H - p.textHeight(QStringLiteral("qP")) - 0.1);
    se_proi(kuvateksti(30), W - 0.5);
}
