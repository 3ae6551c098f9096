/*
 * Selects stored invoices by number and walks them through the entry screen one at a time. The
 * selection is read into memory and its database closed before the first invoice is loaded, so the
 * callbacks run with no recordset of this code open. The print state lives in globals: the flags
 * are held by a scoped object, and a paused layout is either finished or given up before the run
 * returns.
 */
#include "invoice_print/stored_invoice_run.h"

#include "foundation/session_globals.h"
#include "foundation/numbers_money.h"
#include "documents/document/arithmetic_globals.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/stored/stored_documents.h"
#include "invoice_print/print_globals.h"
#include "invoice_print/print_run.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <algorithm>
#include <cmath>

namespace LsTulosta {

namespace {

QString kentta(const platform::dao::Recordset &rs, const char *nimi)
{
    // A column the table lacks gives an empty string instead of an error.
    const QString n = QString::fromUtf8(nimi);
    return rs.Fields.Exists(n) ? rs.Fields[n].Value().toString() : QString();
}

// The run's flags for its time, whichever way it ends.
struct Ajoliput {
    Ajoliput()
    {
        LsGlobaalit::gEraAjo = true;
        LsGlobaalit::gUudelleentulostus = true;
    }
    ~Ajoliput()
    {
        LsGlobaalit::gUudelleentulostus = false;
        LsGlobaalit::gEraAjo = false;
    }
};

}  // namespace

std::vector<TallennettuLasku> laskutValilla(const QString &tietokanta, const QString &eka, const QString &vika,
                                            Numerojarjestys jarjestys, bool kuititKRajoilla)
{
    const auto onKuitti = [](const QString &numero) { return numero.trimmed().endsWith(u'K', Qt::CaseInsensitive); };
    // Both ends must be receipts; a range such as "5K" to "9" takes ordinary invoices.
    const bool kuitit = kuititKRajoilla && onKuitti(eka) && onKuitti(vika);
    // Only the lower end is rounded down: a value of 100.5 starts the range at 100, while an upper
    // value of 100.5 stays as it is.
    const double alku = std::floor(VareZevYht2::fe_yleisval(eka));
    const double loppu = VareZevYht2::fe_yleisval(vika);
    struct Rivi {
        double arvo;
        TallennettuLasku lasku;
    };
    std::vector<Rivi> rivit;
    auto db = platform::dao::Database::open(tietokanta, platform::dao::OpenMode::ReadOnly);
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot"), platform::dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            TallennettuLasku l{kentta(rs, "Laskuntunniste"), kentta(rs, "Laskunnumero"), kentta(rs, "Asiakasnumero"),
                               kentta(rs, "Laskutusnimi")};
            if (onKuitti(l.numero) != kuitit)
                continue;
            const double arvo = LsGlobaalit::Val(l.numero);
            if (arvo >= alku && arvo <= loppu)
                rivit.push_back({arvo, std::move(l)});
        }
        rs.Close();
    }
    db.Close();
    // By text "10" comes before "9", by value after it. Equal keys keep the order in which the
    // rows were read.
    std::stable_sort(rivit.begin(), rivit.end(), [jarjestys](const Rivi &a, const Rivi &b) {
        return jarjestys == Numerojarjestys::Arvo ? a.arvo < b.arvo : a.lasku.numero < b.lasku.numero;
    });
    std::vector<TallennettuLasku> laskut;
    laskut.reserve(rivit.size());
    for (Rivi &r : rivit)
        laskut.push_back(std::move(r.lasku));
    return laskut;
}

int KayTallennetutLaskut(const Laskuajo &ajo)
{
    const std::vector<TallennettuLasku> laskut =
        laskutValilla(QmvAloitus::gLaskutustietokanta, ajo.eka, ajo.vika, ajo.jarjestys, ajo.kuititKRajoilla);
    int kasitelty = 0;
    try {
        // Declared inside the try block, so the flags are still set while the paused layout is
        // finished, but are already cleared when the catch block runs.
        Ajoliput liput;
        for (const TallennettuLasku &lasku : laskut) {
            if (ajo.otetaanko && !ajo.otetaanko(lasku))
                continue;
            LsTiedosto::PohjaksiVanhaLasku(lasku.tunniste, false);
            if (ajo.kasittele)
                ajo.kasittele(lasku);
            ++kasitelty;
        }
        // The last invoice stays on screen as the stored document it is.
        if (kasitelty > 0)
            LsGlobaalit::gDokumenttiLevylla = true;
        // The marker must change before the callback, which finds the layout in its finishing
        // state. Without a callback the marker stays and the layout is given up below.
        if (gKeskenerainenAjo == QLatin1String("1234") && ajo.viimeistele) {
            gKeskenerainenAjo = QStringLiteral("1235");
            ajo.viimeistele();
        }
    } catch (...) {
        luovuTulostuksesta();
        throw;
    }
    // A paused layout that nothing finished is not carried into the next print.
    if (!gKeskenerainenAjo.isEmpty())
        luovuTulostuksesta();
    return kasitelty;
}

}  // namespace LsTulosta
