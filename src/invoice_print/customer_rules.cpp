/*
 * Answers the questions the invoice runs ask about a customer and a ledger row. Asiakasrekisteri
 * opens the register read-only when it is created; hae() and tayttaaEhdon() both find the card
 * through kortti(), so a register that is not open, a blank number and an unknown customer all end
 * as none or false. The free functions do not use the register: one examines a text, the other
 * queries the ledger database it is given.
 */
#include "invoice_print/customer_rules.h"

#include "company/register_paths.h"
#include "foundation/dates.h"
#include "invoice_print/customer_condition.h"
#include "documents/screen/entry_document.h"
#include "platform/dao/Recordset.h"

namespace LsTulosta {

Asiakasrekisteri::Asiakasrekisteri()
{
    const QString polku = QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"));
    if (!polku.isEmpty())
        m_db = platform::dao::Database::open(polku, platform::dao::OpenMode::ReadOnly);
}

std::optional<platform::dao::Recordset> Asiakasrekisteri::kortti(const QString &numero)
{
    if (!m_db.isOpen() || numero.trimmed().isEmpty())
        return std::nullopt;
    // Both sides are compared by numeric value, so "0123" finds the customer stored as "123".
    // Joining Numero to a text keeps a Null from reaching Val.
    auto rs = m_db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Val('' & Numero) = ?"),
                                 platform::dao::dbOpenSnapshot, {LsGlobaalit::Val(numero.trimmed())});
    if (rs.Eof())
        return std::nullopt;
    return rs;
}

bool Asiakasrekisteri::tayttaaEhdon(const QString &numero, const Asiakasehto &ehto)
{
    auto rs = kortti(numero);
    if (!rs || !rs->Fields.Exists(ehto.kentta))
        return false;
    const auto kentta = rs->Fields[ehto.kentta];
    // The qualifier is needed: inside the class the plain name means this member function, which
    // hides the free one.
    return LsTulosta::tayttaaEhdon(kentta.Value(), kentta.Type(), ehto);
}

std::optional<Laskutettava> Asiakasrekisteri::hae(const QString &numero)
{
    auto kortti = this->kortti(numero);
    if (!kortti)
        return std::nullopt;
    platform::dao::Recordset &rs = *kortti;
    // A field the register lacks reads as empty text instead of failing.
    const auto kentta = [&](const QString &nimi) {
        return rs.Fields.Exists(nimi) ? rs.Fields[nimi].Value().toString().trimmed() : QString();
    };
    Laskutettava a{kentta(QStringLiteral("eLaskuVaiSuoramaksu")), kentta(QStringLiteral("Koodirivi"))};
    rs.Close();
    return a;
}

bool onVerkkolaskuosoite(const QString &koodirivi)
{
    // "ABC+DEF" is judged by "ABC", a text without "+" by the whole of it, and "+DEF" has no
    // address.
    return !koodirivi.section(u'+', 0, 0).trimmed().isEmpty();
}

bool erapaivaOhiJaKokonaanAvoin(platform::dao::Database &laskutus, const QString &laskuntunniste, const QDate &tanaan)
{
    auto rs = laskutus.OpenRecordset(
        QStringLiteral("SELECT Tila, [Avoinna mk], Eräpäivä FROM Reskontra WHERE Laskuntunniste = ?"),
        platform::dao::dbOpenSnapshot, {laskuntunniste});
    if (rs.Eof())
        return false;
    const QDate erapaiva = VareZevYht2::pvmTekstista(rs.Fields[QStringLiteral("Eräpäivä")].Value().toString());
    // The due date must be strictly before tanaan, so an invoice due today is not overdue, nor is
    // one whose due date cannot be read.
    return rs.Fields[QStringLiteral("Tila")].Value().toString().trimmed() == QLatin1String("1") &&
           rs.Fields[QStringLiteral("Avoinna mk")].Value().toDouble() > 0 && erapaiva.isValid() && erapaiva < tanaan;
}

}  // namespace LsTulosta
