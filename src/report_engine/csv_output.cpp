/*
 * Writes the rows of a recordset to a file in one of two forms, quoted CSV in the ANSI code page
 * or fixed-width address lines in the OEM one. Both exports ask for a path, make their lines in
 * memory, and only then create the file object, write and close it. They also look for the first
 * character that the code page cannot hold, and warn about it once the file is closed. The file
 * object is declared outside the trapped block, so that hylkaa() can still be called on it after
 * the block has ended early.
 */
#include "report_engine/csv_output.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/globals.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/text/codepages.h"
#include "report_engine/whole_text_file.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <optional>
#include <vector>

using platform::dao::Recordset;
using platform::text::Codec;

namespace VareZevYhteinen {

namespace {

constexpr int kLehtikentat = 4;
constexpr int kLehtikentanLeveys = 25;

// A quote inside is doubled, so 5" putki comes out as "5"" putki"; with the separator already
// attached.
QString lainattu(const QString &teksti)
{
    QString tulos;
    // Room for the two outer quotes and the semicolon; quotes inside the text make the string grow
    // past it.
    tulos.reserve(teksti.size() + 3);
    tulos += u'"';
    for (QChar c : teksti) {
        if (c == u'"')
            tulos += u'"';
        tulos += c;
    }
    tulos += QStringLiteral("\";");
    return tulos;
}

// Where the first character the code page lacks stands: the row (from 1) and the field's name.
struct Puuttuva {
    int rivi = 0;
    QString kentta;
};

// The field name is filled in last, so a per cent sign and digit in it cannot be taken for a place
// marker.
QString puuttuvanViesti(const Puuttuva &p, const QString &merkisto)
{
    return QStringLiteral("Merkistö %1 ei tunne kaikkia merkkejä: ne tallennettiin kysymysmerkkeinä (?).\n"
                          "Ensimmäinen on %2. rivillä, kentässä %3.")
        .arg(merkisto)
        .arg(p.rivi)
        .arg(p.kentta);
}

// The first value of the rows (as `teksti` makes it) that the code page cannot hold.
template <class Teksti>
std::optional<Puuttuva> etsiPuuttuva(Recordset &rs, Codec koodaus, Teksti teksti)
{
    // Counts data rows only; the heading line of the CSV file is not in the number.
    int rivi = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++rivi;
        for (int i = 0; i < rs.Fields.Count(); ++i)
            if (platform::text::firstUnencodable(teksti(rs.Fields[i].Value()), koodaus) >= 0)
                return Puuttuva{rivi, rs.Fields[i].Name()};
    }
    return std::nullopt;
}

// Capitals are made before the field is cut to its width, because toUpper() can lengthen a text:
// "ß" becomes "SS".
QString lehtikentta(const QVariant &arvo)
{
    return VareZevYht2::arvonTeksti(arvo).toUpper();
}

// One address line with its sort keys. The keys are the whole values, not the capitals cut to 25
// characters that go into rivi, so a difference past the cut still counts in the order.
struct Lehtirivi {
    QString rivi;
    QString paikka;
    QString osoite;
    // Place of the row in the recordset, from 0, noted before the sorting; Move() from the first
    // row leads back to it.
    int jarjestys = 0;
};

}  // namespace

QString csvTiedostonTeksti(Recordset &rs)
{
    const int kentat = rs.Fields.Count();
    QString teksti;
    for (int i = 0; i < kentat; ++i)
        teksti += lainattu(rs.Fields[i].Name());
    teksti += VareZevYht2::kCrLf;
    // An empty recordset gives the heading line alone, without a MoveFirst() that would have no
    // row to go to.
    if (rs.Eof() && rs.Bof())
        return teksti;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        for (int i = 0; i < kentat; ++i)
            teksti += lainattu(VareZevYht2::arvonTeksti(rs.Fields[i].Value()));
        teksti += VareZevYht2::kCrLf;
    }
    return teksti;
}

// Both csvTiedostonTeksti() and etsiPuuttuva() move the cursor of rs itself, so a caller that
// shows the same rows has to hand in a clone.
void se_RsLevylleCsv(Recordset &rs)
{
    using namespace platform::forms;
    std::optional<VareZevYht2::KokonainenTekstitiedosto> tiedosto;
    VareZevYht2::trap({2050, QStringLiteral("euro"), QStringLiteral("se_RsLevylleCsv")}, {platform::err::DialogCancelled}, [&] {
        if (!rs.isOpen() || rs.RecordCount() == 0) {
            MsgBox(QStringLiteral("Ei tallennettavia rivejä."), vbInformation);
            return;
        }
        const QString polku = fe_TallennaNimella(&Kehys::paaikkunanTiedostodialogi(), QmvAloitus::gTyoHakemisto,
                                                 QStringLiteral("Tallennetaan csv siirtotiedostoksi"),
                                                 QStringLiteral("CSV tiedostot"), QStringLiteral("csv"));
        if (polku.isEmpty())
            return;
        std::optional<Puuttuva> puuttuva;
        {
            // Lives only in this block, so the hourglass is gone before the warning opens.
            HourGlass odota;
            const QString teksti = csvTiedostonTeksti(rs);
            // One test of the whole text comes first; the search field by field, which goes
            // through the rows again, runs only when that test finds something.
            if (platform::text::firstUnencodable(teksti, Codec::Ansi) >= 0)
                puuttuva = etsiPuuttuva(rs, Codec::Ansi, [](const QVariant &v) { return VareZevYht2::arvonTeksti(v); });
            // Made after the whole text is ready, so an error while the rows are read comes before
            // the file is begun.
            tiedosto.emplace(polku, Codec::Ansi);
            tiedosto->kirjoita(teksti);
            tiedosto->sulje();
        }
        if (puuttuva)
            MsgBox(puuttuvanViesti(*puuttuva, QStringLiteral("Windows-1252")), vbExclamation);
    });
    // Empty when the export ended before the file was begun. After a finished export the call is
    // made too, with sulje() already done.
    if (tiedosto)
        tiedosto->hylkaa();
}

// With fewer than four fields the missing ones become blank columns, so the fields still start at
// 0, 25, 50 and 75.
QString lehtitalonRivi(const Recordset &rs)
{
    QString rivi;
    rivi.reserve(kLehtikentat * kLehtikentanLeveys);
    for (int i = 0; i < kLehtikentat; ++i)
        VareZevYht2::liitaVa(rivi, i < rs.Fields.Count() ? lehtikentta(rs.Fields[i].Value()) : QString(),
                             kLehtikentanLeveys);
    return rivi;
}

void se_rsTallennaLakana(Recordset &rs)
{
    using namespace platform::forms;
    std::optional<VareZevYht2::KokonainenTekstitiedosto> tiedosto;
    VareZevYht2::trap({12036, QStringLiteral("euro"), QStringLiteral("se_rsTallennaLakana")}, {}, [&] {
        // The CSV export uses this same dialog of the main window, so the settings are made anew
        // before it is shown.
        CommonDialog &dialogi = Kehys::paaikkunanTiedostodialogi();
        dialogi.InitDir = VareZevYht2::gJuurenPolku;
        dialogi.CancelError = true;
        dialogi.FileName = QStringLiteral("LEHTITAL.001");
        dialogi.DefaultExt = QStringLiteral("001");
        dialogi.DialogTitle = QStringLiteral("Lehti:Tallennetaan ") + QString::number(rs.isOpen() ? rs.RecordCount() : 0)
                              + QStringLiteral("kpl (Lehtitalo, vaihtoehto 3)");
        dialogi.Filter = QStringLiteral("tekstitiedosto (*.001)|*.001||");
        dialogi.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly;
        try {
            dialogi.ShowSave();
        } catch (const platform::VbError &e) {
            // Only a cancel is answered here, with its own message; other errors go on to trap.
            if (e.number() != platform::err::DialogCancelled)
                throw;
            MsgBox(QStringLiteral("Ei tallennettu !"));
            return;
        }
        const QString polku = dialogi.FileName;
        if (polku.isEmpty())
            return;

        std::vector<Lehtirivi> rivit;
        if (rs.isOpen() && !(rs.Eof() && rs.Bof())) {
            // Reading through a clone leaves the cursor of rs where it was. The two field objects
            // are fetched once and give the value of the row on which the clone stands.
            Recordset kopio = rs.Clone();
            const auto paikka = kopio.Fields["paikka"];
            const auto osoite = kopio.Fields["osoite"];
            for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext())
                rivit.push_back({lehtitalonRivi(kopio), VareZevYht2::arvonTeksti(paikka.Value()),
                                 VareZevYht2::arvonTeksti(osoite.Value()), int(rivit.size())});
        }
        if (rivit.empty()) {
            MsgBox(QStringLiteral("Ei tallennettavaa !"));
            return;
        }
        std::optional<HourGlass> odota;
        odota.emplace();
        // Finnish collation ends the alphabet with Å, Ä, Ö; plain character codes would put Ä
        // before Å.
        QCollator jarjestys{QLocale(QLocale::Finnish, QLocale::Finland)};
        jarjestys.setCaseSensitivity(Qt::CaseInsensitive);
        // Stable, so rows with the same place and address keep the order of the recordset.
        std::stable_sort(rivit.begin(), rivit.end(), [&](const Lehtirivi &a, const Lehtirivi &b) {
            if (const int p = jarjestys.compare(a.paikka, b.paikka); p != 0)
                return p < 0;
            return jarjestys.compare(a.osoite, b.osoite) < 0;
        });
        tiedosto.emplace(polku, Codec::Oem);
        std::optional<Puuttuva> puuttuva;
        // Counts lines in sorted order, so the warning names the line of the written file, not the
        // row of the recordset.
        int n = 0;
        for (const Lehtirivi &r : rivit) {
            ++n;
            if (!puuttuva) {
                if (const qsizetype p = platform::text::firstUnencodable(r.rivi, Codec::Oem); p >= 0) {
                    Recordset kopio = rs.Clone();
                    kopio.MoveFirst();
                    kopio.Move(r.jarjestys);
                    // Each field takes 25 characters, so the place gives the field: a character at
                    // 60 is in field 60 / 25 = 2, the third.
                    puuttuva = Puuttuva{n, kopio.Fields[int(p / kLehtikentanLeveys)].Name()};
                }
            }
            tiedosto->kirjoitaRivi(r.rivi);
        }
        // Closed before the messages, so "Tallennettu" is not shown if closing raises an error.
        tiedosto->sulje();
        odota.reset();
        if (puuttuva)
            MsgBox(puuttuvanViesti(*puuttuva, QStringLiteral("DOS (850)")), vbExclamation);
        MsgBox(QStringLiteral("Tallennettu ") + QString::number(rivit.size()) + QStringLiteral(" kpl"), vbOKOnly,
               QStringLiteral("VALMIS"));
    });
    if (tiedosto)
        tiedosto->hylkaa();
}

}  // namespace VareZevYhteinen
