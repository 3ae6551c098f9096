/*
 * Takes an opened recordset to the chosen destination: tulosta makes the period and heading texts
 * from a Tulostettava and calls the report engine's function for the screen, the printer, a text
 * file or the clipboard. An optional field of Tulostettava replaces the default text whenever it
 * is set, even to an empty string. The result tells the caller whether the rows are still in use
 * on the screen.
 */
#include "statistics/destinations.h"

#include "foundation/dates.h"
#include "platform/dao/Recordset.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/frmRuudulle.h"
#include "report_engine/report_engine.h"
#include "report_engine/report_text_file.h"

namespace Tilasto {

namespace {
const QString kRivinvaihto = QStringLiteral("\r\n");
}

QString jaksoteksti(const QDate &alkaen, const QDate &paattyen)
{
    return QStringLiteral("Jakso: ") + VareZevYht2::pvmTekstina(alkaen) + QStringLiteral(" - ")
           + VareZevYht2::pvmTekstina(paattyen);
}

QString ruudunOtsikko(const Tulostettava &t)
{
    return t.otsikko + QStringLiteral(" / ") + jaksoteksti(t.alkaen, t.paattyen) + QStringLiteral(" / Rajaus = ")
           + t.rajaus;
}

QString leikepoydanOtsikko(const Tulostettava &t)
{
    // The selection gets its line break even when it is empty, which leaves a blank third line in
    // the heading.
    return t.otsikko + kRivinvaihto + jaksoteksti(t.alkaen, t.paattyen) + kRivinvaihto + t.rajaus + kRivinvaihto;
}

bool tulosta(platform::dao::Recordset &rs, Kohde kohde, const Tulostettava &t)
{
    const QString jakso = jaksoteksti(t.alkaen, t.paattyen);
    QString leveydet = t.leveydet, muodot = t.muodot;
    switch (kohde) {
    case Kohde::Ruudulle: {
        // Bof and Eof together mean that there are no rows; read before the call below, which may
        // move the cursor.
        const bool riveja = !(rs.Bof() && rs.Eof());
        VareZevYht2::se_RsRuudulle(rs, t.eiViestia, t.ikkunanOtsikko.value_or(ruudunOtsikko(t)));
        // With no rows, or no current screen window, nothing is left that needs the recordset, and
        // the caller may close it.
        return riveja && frmRuudulle::nykyinen();
    }
    case Kohde::Kirjoittimelle: {
        VareZevYht2::RaportinValinnat valinnat;
        valinnat.eiViestia = t.eiViestia || t.eiViestiaPaperilla;
        valinnat.enintaanSivuja = t.enintaanSivuja;
        VareZevYht2::se_RsPaperille(rs, t.otsikko, jakso, t.rajaus, t.keskikate.value_or(QString()), QString(),
                                    QString(), t.otsikot, leveydet, muodot, QString(), 0, QString(), valinnat);
        return false;
    }
    case Kohde::Levylle:
        VareZevYht2::se_RsLevylleTxt(rs, t.otsikko, jakso, t.rajaus, t.tiedostonOtsikot.value_or(t.otsikot), leveydet,
                                     muodot, 0, QString(),
                                     t.eiViestia);
        return false;
    case Kohde::Leikepoydalle:
        if (t.leikepoydanOtsikot)
            VareZevYht2::se_RsLeikepoydalle(rs, t.eiViestia, QString(), true,
                                            t.leikepoydanOtsikkoteksti.value_or(leikepoydanOtsikko(t)));
        else
            VareZevYht2::se_RsLeikepoydalle(rs, t.eiViestia);
        return false;
    }
    // Reached only by a value outside the enumeration, since each case returns.
    return false;
}

}  // namespace Tilasto
