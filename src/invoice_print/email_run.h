#pragma once
// What the e-mail run decides for each stored invoice: whether it gets a PDF (the options of
// frmMeilaaLaskut), the attachment's name (LiitteenNimi2, which the mailer looks for too) and
// the removal of an older PDF of that name.
#include <QDate>
#include <QString>
#include <vector>

namespace platform::dao {
class Database;
}

namespace LsTulosta {

class Asiakasrekisteri;
struct TallennettuLasku;

// "Lasku_", the company tag and "_" when the tag has any letter or digit, the invoice number, "_",
// the billing name and "_", the company name (tag and names reduced to A–Z, a–z and 0–9 after
// their Nordic letters are made plain), in the OEM code page, the first 30 characters.
QString LiitteenNimi2(const QString &yritystunniste, const QString &laskunnumero, const QString &laskutusnimi);

// The message that names the invoices whose attachment names would be the same (each PDF must be
// its own customer's), or the empty text when all differ.
QString samatLiitenimet(const std::vector<TallennettuLasku> &laskut, const QString &yritystunniste);

struct Pdfvalinnat {
    bool kaikista = false;           // chkTulostaPdfKaikista
    bool kaikki = true;              // optKaikki
    bool eiVerkkolaskuille = false;  // opteiverkkolaskut
    bool vainVerkkolaskuille = false;  // optVerkkolaskut
    bool vainErapaivaOhi = false;    // chkVainJosLaskuKokonaanAvoin
};

// Whether the invoice gets a PDF: every one with `kaikista` or `kaikki`; else by the customer's
// e-invoice address (none found: yes only with `eiVerkkolaskuille`); `vainErapaivaOhi` replaces
// the answer with the overdue-and-wholly-open test of its ledger row.
bool saakoPdf(const Pdfvalinnat &valinnat, Asiakasrekisteri &asiakkaat, platform::dao::Database &laskutus,
              const TallennettuLasku &lasku, const QDate &tanaan);

// The PDF file of the name in the folder ("<folder><name>.pdf" as the PDF printer names it).
QString pdfTiedosto(const QString &kansio, const QString &nimi);
// Removes an older PDF of the name from the folder; error 75 naming the file when it stays.
void poistaVanhaPdf(const QString &kansio, const QString &nimi);

}  // namespace LsTulosta
