/*
 * Applies e-invoice VAT codes and the construction reverse charge to the document on screen. A
 * code is stored as plain text beginning with "finv.", in a header field for the whole invoice or
 * at the start of a row's name for one row. The changes go through the screen's row recordset,
 * after which the screen is told to redraw. The commands run inside an error trap.
 */
#include "documents/screen/reverse_charge.h"

#include "documents/document/finvoice_vat_markers.h"
#include "foundation/error_reporter.h"
#include "documents/screen/entry_screen.h"
#include "documents/document/entry_settings.h"
#include "documents/screen/row_arithmetic.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"

using platform::dao::Recordset;
using namespace platform::forms;

namespace LsLaskunSyotto {

namespace {
// The header row of Lisätieto5 in UserDataOts4.
constexpr int LISATIETO5 = 1;
}  // namespace

KaantAlvAsetukset lueKaantAlvAsetukset()
{
    const QString tiedosto = QStringLiteral("rakalvmu.oma");
    KaantAlvAsetukset a;
    a.kpTiliksi = lomakkeenValinta(tiedosto, QStringLiteral("optKpTiliksi"));
    const QString tili = lomakkeenArvo(tiedosto, QStringLiteral("txtKpTiliksi")).trimmed();
    if (!tili.isEmpty())
        a.kpTili = tili;
    a.lisaaVikalleTuoteriville = lomakkeenValinta(tiedosto, QStringLiteral("chkLisaaVikalleTuoteriville"));
    // When none of the three options is chosen, the Finnish default stays.
    if (lomakkeenValinta(tiedosto, QStringLiteral("optRuotsi")))
        a.teksti = KaantAlvAsetukset::Teksti::Ruotsi;
    else if (lomakkeenValinta(tiedosto, QStringLiteral("optEnglanti")))
        a.teksti = KaantAlvAsetukset::Teksti::Englanti;
    else if (lomakkeenValinta(tiedosto, QStringLiteral("optEi")))
        a.teksti = KaantAlvAsetukset::Teksti::Ei;
    return a;
}

QString kaantAlvTeksti(KaantAlvAsetukset::Teksti teksti)
{
    switch (teksti) {
    case KaantAlvAsetukset::Teksti::Suomi:
        return QStringLiteral("Ostaja verovelvollinen AVL 8c §");
    case KaantAlvAsetukset::Teksti::Ruotsi:
        return QStringLiteral("Köparen momsskyldig MomsL 8c §");
    case KaantAlvAsetukset::Teksti::Englanti:
        return QStringLiteral("VAT Reverse Charge");
    case KaantAlvAsetukset::Teksti::Ei:
        break;
    }
    return QString();
}

void cmdRakKaantALV_Click(Laskuruutu &ruutu, const KaantAlvAsetukset &asetukset)
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("cmdRakKaantALV_Click")}, {}, [&] {
        // The second button is the default, so pressing Enter straight away leaves the invoice as
        // it was.
        if (MsgBox(QStringLiteral("Muunnanko tämän laskun olemaan rakentamispalvelun käänteisen ALV:n mukainen lasku?"),
                   vbYesNo + vbDefaultButton2) != vbYes)
            return;
        ruutu.asetaOts4(LISATIETO5, QStringLiteral("finv.AE"));
        ruutu.paivitaOts4();
        Recordset &rivit = ruutu.tuoterivit();
        if (rivit.RecordCount() > 0) {
            for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext()) {
                // The zero rate must be saved before the recalculation, which reads the row back
                // from the recordset. Column 10 is "alv %": the amount on the company's price
                // basis is kept, so where prices include VAT a row of 124 gross becomes 124 net
                // and 124 gross.
                rivit.Edit();
                rivit.Fields["alv %"] = 0.0;
                if (asetukset.kpTiliksi)
                    rivit.Fields["kp-tili"] = asetukset.kpTili;
                rivit.Update();
                LaskeTuoterivinLuvutALV(ruutu, 10);
            }
        }
        const QString teksti = kaantAlvTeksti(asetukset.teksti);
        if (asetukset.lisaaVikalleTuoteriville && !teksti.isEmpty()) {
            // Added after the loop, so the text row gets neither the account nor a recalculation.
            rivit.AddNew();
            rivit.Fields["Nimike"] = teksti;
            rivit.Update();
            rivit.setBookmark(rivit.LastModified());
        }
        // Redraws all the rows at once, as the loop and the added row may have touched every one.
        ruutu.tuoterivitUudelleen();
    });
}

QStringList alvKoodiValikonKohdat()
{
    QStringList kohdat;
    // An unavailable code table gives an empty menu, not an error.
    Recordset rs = FinvoiceYhteiset::finv_RsVatCodet();
    if (!rs.isOpen())
        return kohdat;
    for (; !rs.Eof(); rs.MoveNext())
        kohdat << rs.Fields["Koodi"].Value().toString().leftJustified(5, u' ') + QStringLiteral(" - ") +
                      rs.Fields["Suomi"].Value().toString();
    rs.Close();
    return kohdat;
}

QString alvKoodiKohdasta(const QString &kohta)
{
    // Undoes the padding of the menu item: "AE    - ..." gives "AE  " and then "AE". The fifth
    // character is not read, so codes may have four at most.
    return kohta.left(4).trimmed();
}

void mnuALVlisaaLaskulleKoodi_Click(Laskuruutu &ruutu, const QString &kohta)
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuALVlisaaLaskulleKoodi_Click")}, {}, [&] {
        ruutu.asetaOts4(LISATIETO5, QStringLiteral("finv.") + alvKoodiKohdasta(kohta));
        ruutu.paivitaOts4();
    });
}

void mnuALVlisaaRivilleKoodi_Click(Laskuruutu &ruutu, const QString &kohta)
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuALVlisaaRivilleKoodi_Click")}, {}, [&] {
        Recordset &rivit = ruutu.tuoterivit();
        QString vanha;
        // A cursor standing before the first or after the last row has no row to edit, so the last
        // row is taken. In an empty table a new row is started, and `vanha` stays empty.
        if (rivit.RecordCount() > 0) {
            if (rivit.Eof() || rivit.Bof())
                rivit.MoveLast();
            vanha = rivit.Fields["Nimike"].Value().toString();
            rivit.Edit();
        } else {
            rivit.AddNew();
        }
        // Row "Asennus" with code AE becomes "finv.AE Asennus".
        rivit.Fields["Nimike"] = QStringLiteral("finv.") + alvKoodiKohdasta(kohta) + u' ' + vanha;
        rivit.Update();
        // Saving a new row does not by itself make it current in DAO, so the cursor is moved to it
        // before the screen is told.
        if (rivit.Eof() || rivit.Bof())
            rivit.setBookmark(rivit.LastModified());
        ruutu.tuoteriviMuuttui();
    });
}

}  // namespace LsLaskunSyotto
