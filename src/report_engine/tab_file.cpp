/*
 * Builds the whole text of a query result in memory, writes it to the given path and then opens
 * the file for the user. Text building stands apart from writing, so it can be used without a
 * file.
 */
#include "report_engine/tab_file.h"

#include "foundation/notepad_opener.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "platform/shell/desktop.h"
#include "platform/text/textfiles.h"

namespace VareZevYht2 {

QString tabTiedostonTeksti(platform::dao::Recordset &rs, const TabTiedostonOtsikot &otsikot)
{
    QString teksti;
    for (const auto *otsikko : {&otsikot.otsikko1, &otsikot.otsikko2, &otsikot.otsikko3}) {
        if (*otsikko)
            teksti += **otsikko + kCrLf;
    }
    // Only title 1 brings the empty line: titles "A" and "C" as 1 and 3 give A, C and an empty
    // line, while title 2 alone is followed directly by the headings.
    if (otsikot.otsikko1)
        teksti += kCrLf;
    if (otsikot.sarakeotsikot) {
        for (const QString &otsikko : *otsikot.sarakeotsikot)
            teksti += otsikko + kTab;
        teksti += kCrLf;
    }
    if (rs.RecordCount() > 0) {
        const int kentat = rs.Fields.Count();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < kentat; ++i)
                teksti += arvonTeksti(rs.Fields[i].Value()) + kTab;
            teksti += kCrLf;
        }
    }
    return teksti;
}

void se_RsRuudulleMuistioonTab(platform::dao::Recordset &rs, const QString &polku, const TabTiedostonOtsikot &otsikot,
                               const std::optional<QString> &ohjelma)
{
    trap({8103, QStringLiteral("VareZevYht2"), QStringLiteral("se_RsRuudulleMuistioonTab")}, {}, [&] {
        // The text is complete before writeText is called, so an error while reading rows leaves
        // an existing file untouched and opens nothing.
        platform::text::writeText(polku, tabTiedostonTeksti(rs, otsikot), platform::text::Codec::Ansi);
        if (!ohjelma || ohjelma->compare(QLatin1String("NOTEPAD"), Qt::CaseInsensitive) == 0)
            VareZevVemu::se_AvaaMuistioon(polku);
        else
            platform::shell::openDocument(polku);
    });
}

}  // namespace VareZevYht2
