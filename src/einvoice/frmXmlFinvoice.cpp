#include "einvoice/frmXmlFinvoice.h"

#include "einvoice/finvoice_addresses.h"
#include "einvoice/finvoice_vat_markers.h"
#include "foundation/error_reporter.h"
#include "invoice_print/invoice_barcodes.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// The window's routine `rutiini`: a failure reported under the window's name, then "".
template <typename F>
QString ilmoittaen(const char *rutiini, F &&runko)
{
    return VareZevYht2::trap({0, QStringLiteral("frmXmlFinvoice"), QString::fromLatin1(rutiini)}, {}, QString(),
                             std::forward<F>(runko));
}

constexpr auto kMaanErotus = FinvoiceYhteiset::MaanErotus::KaksiViivaa;

}  // namespace

frmXmlFinvoice::frmXmlFinvoice(QWidget *parent)
    : Sijaisdialogi(QStringLiteral("frmXmlFinvoice"), QStringLiteral("Tallennetaan laskut Finvoice muotoon"), parent)
{
    txtEkaLsno = lisaaTekstikentta(QStringLiteral("txtEkaLsno"), QStringLiteral("alkaen laskunnumerosta"));
    txtVikaLsno = lisaaTekstikentta(QStringLiteral("txtVikaLsno"), QStringLiteral("päättyen laskunnumeroon"));
}

frmXmlFinvoice &frmXmlFinvoice::instance()
{
    static QPointer<frmXmlFinvoice> ladattu;
    if (!ladattu) {
        ladattu = new frmXmlFinvoice;
        ladattu->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *ladattu;
}

void frmXmlFinvoice::luovrs(platform::dao::Database &db, platform::dao::Recordset &rs) const
{
    rs = VareZevYht2::trap({0, QStringLiteral("frmXmlFinvoice"), QStringLiteral("luovrs")}, {},
                           platform::dao::Recordset(),
                           [&] { return FinvoiceYhteiset::finv_RakennaVatCodet(QStringLiteral("~finvto3.tmp"), db); });
}

QString frmXmlFinvoice::Postinumero(const QString &paikka) const
{
    return ilmoittaen("Postinumero", [&] { return FinvoiceYhteiset::Postinumero(paikka); });
}

QString frmXmlFinvoice::Postitoimipaikka(const QString &paikka) const
{
    return ilmoittaen("Postitoimipaikka", [&] { return FinvoiceYhteiset::Postitoimipaikka(paikka, kMaanErotus); });
}

QString frmXmlFinvoice::Maa(const QString &paikka) const
{
    return ilmoittaen("Maa", [&] { return FinvoiceYhteiset::Maa(paikka, kMaanErotus); });
}

QString frmXmlFinvoice::Kuljetustapa(const QString &toimitus) const
{
    return ilmoittaen("Kuljetustapa", [&] { return FinvoiceYhteiset::Kuljetustapa(toimitus); });
}

QString frmXmlFinvoice::Kuljetusliike(const QString &toimitus) const
{
    return ilmoittaen("Kuljetusliike", [&] { return FinvoiceYhteiset::Kuljetusliike(toimitus); });
}

QString frmXmlFinvoice::fe_EtsiViimeinenSana(const QString &teksti) const
{
    return ilmoittaen("fe_EtsiViimeinenSana", [&] { return FinvoiceYhteiset::fe_EtsiViimeinenSana(teksti); });
}

QString frmXmlFinvoice::fe_ViivaKoodiVirtuaali(const QString &tili, const QString &viite, double summa,
                                               const QString &erapaiva) const
{
    return ilmoittaen("fe_ViivaKoodiVirtuaali",
                      [&] { return LsTulosta::fe_ViivaKoodiVirtuaali(tili, viite, summa, erapaiva); });
}

QString frmXmlFinvoice::fe_ViivaKoodiVirtuaaliVersio4(const QString &iban, const QString &viite, double summa,
                                                      const QString &erapaiva) const
{
    return ilmoittaen("fe_ViivaKoodiVirtuaaliVersio4",
                      [&] { return LsTulosta::fe_ViivaKoodiVirtuaaliVersio4(iban, viite, summa, erapaiva); });
}

QString frmXmlFinvoice::fe_ViivaKoodiVirtuaaliVersio5(const QString &iban, const QString &viite, double summa,
                                                      const QString &erapaiva) const
{
    return ilmoittaen("fe_ViivaKoodiVirtuaaliVersio5",
                      [&] { return LsTulosta::fe_ViivaKoodiVirtuaaliVersio5(iban, viite, summa, erapaiva); });
}
