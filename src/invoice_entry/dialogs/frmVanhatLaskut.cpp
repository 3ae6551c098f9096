/*
 * Finds a stored document and loads it onto the entry screen in one of three ways. The base class
 * holds the list and its loading; this class builds search conditions, steps through matches or
 * narrows the list, and opens the current row. Both searches share etsintaehto(), and the three
 * open buttons share avaa(), which reads the identifier, closes the window and only then loads.
 * The reminder about 24 % rows follows the loading of a credit note, because it inspects the rows
 * that were loaded.
 */
#include "invoice_entry/dialogs/frmVanhatLaskut.h"

#include "ui_frmVanhatLaskut.h"

#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/entry_globals.h"
#include "documents/document/entry_rounding.h"
#include "documents/saving/save_database.h"
#include "documents/stored/stored_document_lists.h"
#include "documents/stored/stored_documents.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace forms = platform::forms;

namespace LsLaskunSyotto {

void MuistutaAlv24Tileista()
{
    // An exact comparison works here because 25.5 has an exact binary form. Any other default code
    // ends the check before the database is opened.
    if (LsGlobaalit::yleisVal(LsPerustiedot::Perustieto(QStringLiteral("OLETUSALVKOODI"))) != 25.5)
        return;
    bool on24 = false;
    {
        // The inner block ends the life of the database object before the message box starts
        // waiting for the user.
        auto apu = platform::dao::Database::open(tuoteriviApuTietokanta());
        // One matching row is enough to decide, so no more are fetched.
        auto rs = apu.OpenRecordset(QStringLiteral("SELECT TOP 1 Nimike FROM Tuoterivit WHERE [alv %] = 24"),
                                    platform::dao::dbOpenSnapshot);
        on24 = !rs.Eof();
        rs.Close();
    }
    if (on24)
        forms::MsgBox(QStringLiteral("Laskussa on ALV 24% tuoterivejä.\r\nKun teet hyvityslaskua, muuta tarvittaessa "
                                     "kp-tilinumero sellaiseksi, jonka ALV on 24%\r\n(yleensä 4 numeroinen lisäämällä 1 "
                                     "loppuun)"),
                      forms::vbOKOnly, QStringLiteral("MUISTA TARKISTAA TUOTERIVIEN KP-TILEIKSI ALV 24% TILIT"));
}

}  // namespace LsLaskunSyotto

frmVanhatLaskut::frmVanhatLaskut(QWidget *parent)
    : LaskuluetteloIkkuna(LsLaskunSyotto::gAvattavatRs,
                          {QStringLiteral("avaalasku"), QStringLiteral("laskava.oma"), QStringLiteral("lasavapa.oma"),
                           true, 2900},
                          parent),
      ui(std::make_unique<Ui::frmVanhatLaskut>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmVanhatLaskut"));
    cmdEdellinen = ui->cmdEdellinen;
    cmdSeuraava = ui->cmdSeuraava;
    cmdTulosjoukko = ui->cmdTulosjoukko;
    cmdNaytaKaikki = ui->cmdNaytaKaikki;
    chkVainKentasta = ui->chkVainKentasta;
    chkKentanSisalta = ui->chkKentanSisalta;
    lstVainKentasta = ui->lstVainKentasta;
    cmdAvaaLasku = ui->cmdAvaaLasku;
    cmdAvaaLaskuPohjaksi = ui->cmdAvaaLaskuPohjaksi;
    cmdHyvityslaskuksi = ui->cmdHyvityslaskuksi;
    cmdKeskitaIkkuna2 = ui->cmdKeskitaIkkuna2;
    cmdVirkistaGrid = ui->cmdVirkistaGrid;
    m_alanapit = {cmdAvaaLasku, cmdAvaaLaskuPohjaksi, cmdHyvityslaskuksi, ui->cmdPeruuta, cmdKeskitaIkkuna2};

    // The field combo is filled and given its starting field before lataa() runs, so loading finds
    // a usable choice in it.
    VareZevYht2::trap({0, QStringLiteral("frmVanhatLaskut"), QStringLiteral("Form_Load")}, {}, [&] {
        kytke();
        lstVainKentasta->addItems(kentat());
        lstVainKentasta->setCurrentText(QStringLiteral("Laskunnumero"));
        lataa();
    });

    connect(cmdSeuraava, &QPushButton::clicked, this, [this] { etsi(true); });
    connect(cmdEdellinen, &QPushButton::clicked, this, [this] { etsi(false); });
    connect(cmdTulosjoukko, &QPushButton::clicked, this, [this] { tulosjoukko(); });
    connect(cmdNaytaKaikki, &QPushButton::clicked, this, [this] { naytaKaikki(true); });
    connect(cmdAvaaLasku, &QPushButton::clicked, this, [this] { avaa(Avaus::Korjattavaksi); });
    connect(cmdAvaaLaskuPohjaksi, &QPushButton::clicked, this, [this] { avaa(Avaus::Pohjaksi); });
    connect(cmdHyvityslaskuksi, &QPushButton::clicked, this, [this] { avaa(Avaus::Hyvityslaskuksi); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { peruuta(); });
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, [this] { keskita(true); });
    connect(cmdKeskitaIkkuna2, &QPushButton::clicked, this, [this] {
        keskita(false);
        // Deletes the file named in the constructor's base settings, so the stored state is
        // dropped along with the centring. A missing file does no harm, as remove() then just
        // returns false.
        QFile::remove(QmvAloitus::gTyoHakemisto + QStringLiteral("lasavapa.oma"));
    });
    connect(cmdVirkistaGrid, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdVirkistaGrid_Click")}, {}, [&] { virkista(); });
    });
}

frmVanhatLaskut::~frmVanhatLaskut() = default;

KoRajaus::Ehto frmVanhatLaskut::etsintaehto(bool tekstina) const
{
    const QString teksti = txtEtsi->text();
    const bool sisalla = chkKentanSisalta->isChecked();
    // With the box ticked only the chosen field is searched, otherwise every field of the list.
    // The tekstina flag matters in the single-field case alone; the other branch ignores it.
    if (chkVainKentasta->isChecked())
        return KoRajaus::Ehto{{KoRajaus::kentanTermi(lstVainKentasta->currentText(), teksti, sisalla, tekstina)}};
    return KoRajaus::kaikkiKentat(kentat(), teksti, sisalla);
}

void frmVanhatLaskut::etsi(bool seuraava)
{
    const QString rutiini = seuraava ? QStringLiteral("cmdSeuraava_Click") : QStringLiteral("cmdEdellinen_Click");
    VareZevYht2::trap({0, m_moduuli, rutiini}, {}, [&] {
        platform::dao::Recordset &rs = m_lista;
        // Bound to this recordset once, so the first search and the wrapped one use the same text
        // and values.
        const KoRajaus::Sidottu s = KoRajaus::sidoRecordsetiin(rs, etsintaehto(true));
        // An empty list has nothing to search or show.
        if (rs.RecordCount() == 0)
            return;
        // From the current row on; without a match there, from the other end (a wrap).
        const bool eiNykyista = rs.Eof() || rs.Bof();
        // With the current row at 4 and the only match at 2, FindNext fails and FindFirst then
        // lands on 2. Searching backwards mirrors this with FindPrevious and FindLast.
        if (seuraava) {
            if (eiNykyista)
                rs.FindFirst(s.sql, s.arvot);
            else
                rs.FindNext(s.sql, s.arvot);
            if (rs.NoMatch())
                rs.FindFirst(s.sql, s.arvot);
        } else {
            if (eiNykyista)
                rs.FindLast(s.sql, s.arvot);
            else
                rs.FindPrevious(s.sql, s.arvot);
            if (rs.NoMatch())
                rs.FindLast(s.sql, s.arvot);
        }
        naytaNykyinen();
    });
}

void frmVanhatLaskut::tulosjoukko()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdTulosjoukko_Click")}, {}, [&] {
        // Set before hae() so that the search runs with this window as its target.
        LsLaskunSyotto::gHakukohde = QStringLiteral("avaalasku");
        hae(etsintaehto(false));
    });
}

void frmVanhatLaskut::avaa(Avaus tapa)
{
    // Indexed by the value of Avaus, so the order must match the enum: Hyvityslaskuksi is 2 and
    // gives the third name. A new enum value needs an entry here.
    static const char *const rutiinit[] = {"cmdAvaaLasku_Click", "cmdAvaaLaskuPohjaksi_Click",
                                           "cmdHyvityslaskuksi_Click"};
    VareZevYht2::trap({0, m_moduuli, QString::fromLatin1(rutiinit[int(tapa)])}, {}, [&] {
        try {
            tallennaAsetukset(true);
            forms::setMousePointer(forms::vbHourglass);
            // Set for all three ways, so a template or credit note also clears a true value left
            // by an earlier correction.
            LsGlobaalit::gAvattuKorjattavaksi = tapa == Avaus::Korjattavaksi;
            // Read before close(), while the list still stands on the chosen row. After the close
            // only this copy and tapa are used, no member of the window.
            const QString tunniste = m_lista.Fields["Laskuntunniste"].Value().toString();
            close();
            // Lets the closing window disappear from the screen before the load, which may keep
            // the program busy.
            forms::DoEvents();
            if (tapa == Avaus::Hyvityslaskuksi) {
                LsTiedosto::PohjaksiVanhaLaskuHyvityslaskuksi(tunniste, false);
                LsLaskunSyotto::MuistutaAlv24Tileista();
            } else {
                // The second argument is true for a correction and false for a template.
                LsTiedosto::PohjaksiVanhaLasku(tunniste, tapa == Avaus::Korjattavaksi);
            }
            forms::setMousePointer(forms::vbDefault);
        } catch (...) {
            // Without this an error during loading would leave the hourglass on.
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

void frmVanhatLaskut::peruuta()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
        tallennaAsetukset(true);
        close();
    });
}
