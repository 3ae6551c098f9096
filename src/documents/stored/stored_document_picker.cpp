/*
 * Drives a window that lists stored headers in a grid and sorts, limits and searches them.
 * Sorting, limiting and the search dialog's result set build a condition and an order, run them
 * through kysy(), and hand the new recordset to naytaTulos(), which replaces the list and binds
 * the grid again. The quick search instead moves the current row within the list it has. A derived
 * window must lay out its controls before calling kytke(), and call lataa() after that, because
 * the remembered values go into controls that kytke() has found and filled.
 */
#include "documents/stored/stored_document_picker.h"

#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/window_layout.h"
#include "documents/search/frmHaku.h"
#include "documents/search/search_source.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/geometry.h"
#include "platform/forms/screen.h"
#include "platform/forms/whole_texts.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using platform::dao::Database;
using platform::dao::Recordset;
namespace forms = platform::forms;

namespace {

template <class W>
W *loyda(QWidget *ikkuna, const char *nimi)
{
    W *w = ikkuna->findChild<W *>(QString::fromLatin1(nimi));
    Q_ASSERT_X(w, "LaskuluetteloIkkuna", nimi);
    return w;
}

}  // namespace

// m_lista is a reference: the caller's recordset must outlive the window, and each new result is
// written into it. The controls do not exist yet, so nothing is bound here.
LaskuluetteloIkkuna::LaskuluetteloIkkuna(Recordset &lista, Asetukset asetukset, QWidget *parent)
    : QDialog(parent), m_lista(lista), m_asetukset(std::move(asetukset))
{
}

void LaskuluetteloIkkuna::kytke()
{
    m_moduuli = objectName();
    SSPanel1 = loyda<QFrame>(this, "SSPanel1");
    grdLaskut = loyda<forms::DataGrid>(this, "grdLaskut");
    lstJarjKentta = loyda<QComboBox>(this, "lstJarjKentta");
    optAsc = loyda<QRadioButton>(this, "optAsc");
    optDesc = loyda<QRadioButton>(this, "optDesc");
    txtEtsi = loyda<QLineEdit>(this, "txtEtsi");
    cmdPikahaku = loyda<QPushButton>(this, "cmdPikahaku");
    cmdPikarajaus = loyda<QPushButton>(this, "cmdPikarajaus");
    cmdKaikki = loyda<QPushButton>(this, "cmdKaikki");
    cmdEtsi = loyda<QPushButton>(this, "cmdEtsi");
    cmdPeruuta = loyda<QPushButton>(this, "cmdPeruuta");
    cmdKeskitaIkkuna = loyda<QPushButton>(this, "cmdKeskitaIkkuna");
    grdLaskut->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLaskut->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // activated fires for the user's choices only, so filling the box and setting its index in
    // kytke() run no query.
    connect(lstJarjKentta, &QComboBox::activated, this, [this] { jarjesta(); });
    connect(optAsc, &QRadioButton::clicked, this, [this] { jarjesta(); });
    connect(optDesc, &QRadioButton::clicked, this, [this] { jarjesta(); });
    connect(cmdPikahaku, &QPushButton::clicked, this, [this] { pikahaku(); });
    connect(cmdPikarajaus, &QPushButton::clicked, this, [this] { pikarajaus(); });
    connect(cmdKaikki, &QPushButton::clicked, this, [this] { naytaKaikki(false); });
    connect(cmdEtsi, &QPushButton::clicked, this, [this] { yhdenKentanHaku(); });

    VareZevYht2::se_OtsikkoonVersio(this);
    QmvGlobaalit::se_AlustaLomake(this);
    naytaTulos(m_lista);
    lstJarjKentta->addItems(kentat());
    // Adding items to an empty box selects the first one; -1 clears that, and with no field chosen
    // jarjesta() does nothing.
    lstJarjKentta->setCurrentIndex(-1);
}

void LaskuluetteloIkkuna::lataa()
{
    const QString kansio = QmvAloitus::gTyoHakemisto;
    // While the flag is up jarjesta() returns at once, so restoring the field and the direction
    // cannot start a query each; one sort runs below when a field was remembered.
    m_ladataan = true;
    VareZevYht2::se_LueLomakkeenArvot(kansio + m_asetukset.arvotiedosto, this);
    m_ladataan = false;
    if (!lstJarjKentta->currentText().isEmpty())
        jarjesta();
    VareZevYht2::se_LueIkkunanPaikka(this, kansio + m_asetukset.paikkatiedosto);
}

void LaskuluetteloIkkuna::tallennaAsetukset(bool arvot)
{
    const QString kansio = QmvAloitus::gTyoHakemisto;
    if (arvot)
        VareZevYht2::se_TallennaLomakkeenArvot(kansio + m_asetukset.arvotiedosto, this);
    VareZevYht2::se_TallennaIkkunanPaikka(this, kansio + m_asetukset.paikkatiedosto);
}

QStringList LaskuluetteloIkkuna::kentat() const
{
    QStringList nimet;
    if (m_lista.isOpen())
        for (int i = 0; i < m_lista.Fields.Count(); ++i)
            nimet << m_lista.Fields[i].Name();
    return nimet;
}

KoRajaus::Lajittelu LaskuluetteloIkkuna::lajittelu() const
{
    KoRajaus::Lajittelu l;
    l.kentta = lstJarjKentta->currentText();
    l.laskeva = optDesc->isChecked();
    l.nouseva = optAsc->isChecked();
    l.numeroSisalla = m_asetukset.numeroSisalla;
    return l;
}

QString LaskuluetteloIkkuna::pvmjarjehdonsisalla() const
{
    KoRajaus::Lajittelu l = lajittelu();
    // The number order is switched on here even when the window's own settings leave it out.
    l.numeroSisalla = true;
    return KoRajaus::numerojarjestysSisalla(l);
}

void LaskuluetteloIkkuna::naytaTulos(const Recordset &rs)
{
    // This assignment goes through the reference, so the recordset the window was constructed with
    // changes as well.
    m_lista = rs;
    datLaskut.Recordset = rs;
    if (m_lista.isOpen() && m_lista.RecordCount() > 0)
        m_lista.MoveFirst();
    grdLaskut->setRecordset(m_lista);
    if (m_asetukset.sarakkeet.isEmpty()) {
        forms::widenColumnsToCaptions(*grdLaskut);
        return;
    }
    // The queries fetch every field, so all columns are hidden first and only the configured ones
    // are shown again, with their caption, width and format.
    for (int i = 0; i < grdLaskut->ColumnCount(); ++i)
        grdLaskut->Columns(i).setVisible(false);
    for (const Sarake &s : m_asetukset.sarakkeet) {
        forms::GridColumn c = grdLaskut->Columns(s.kentta);
        c.setVisible(true);
        c.setCaption(s.otsikko);
        c.setWidth(s.leveys);
        c.setNumberFormat(s.muoto);
    }
}

void LaskuluetteloIkkuna::naytaNykyinen()
{
    if (const auto &lahde = grdLaskut->rowSource())
        grdLaskut->setRow(lahde->currentRow());
}

void LaskuluetteloIkkuna::kysy(const KoRajaus::Ehto &ehto, const KoRajaus::Lajittelu &jarjestys)
{
    auto db = Database::open(QmvAloitus::gLaskutustietokanta);
    const QString &taulu = m_asetukset.taulu;
    // The condition's values travel separately in ehdot.arvot and are bound when the query opens;
    // an empty condition gives no WHERE and thus every header.
    const KoRajaus::Sidottu ehdot = KoRajaus::sidoTauluun(db, taulu, ehto);
    QString sql = QStringLiteral("SELECT * FROM [") + taulu + u']';
    if (!ehdot.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + ehdot.sql;
    sql += KoRajaus::jarjestys(db, taulu, jarjestys);
    // The query opens before naytaTulos() touches the list, so when it throws, the earlier rows
    // stay in place.
    naytaTulos(db.OpenRecordset(sql, platform::dao::dbOpenSnapshot, ehdot.arvot));
}

void LaskuluetteloIkkuna::hae(const KoRajaus::Ehto &ehto)
{
    VareZevYht2::trap({0, QStringLiteral("KoRajaus"), QStringLiteral("Hae")}, {}, [&] {
        KoRajaus::Lajittelu jarjestys = lajittelu();
        jarjestys.numeroSisalla = false;
        kysy(ehto, jarjestys);
    });
}

void LaskuluetteloIkkuna::jarjesta()
{
    if (m_ladataan || lstJarjKentta->currentText().isEmpty())
        return;
    // A sort shows every header, also after a limit; a refused query keeps the list as it was.
    VareZevYht2::ignoreErrors([&] {
        forms::HourGlass kello;
        kysy({}, lajittelu());
    });
}

void LaskuluetteloIkkuna::pikarajaus()
{
    VareZevYht2::ignoreErrors([&] {
        forms::HourGlass kello;
        KoRajaus::Ehto ehto;
        // An empty search text leaves the condition empty, which lists everything; naytaKaikki()
        // relies on this.
        if (!txtEtsi->text().isEmpty())
            ehto = KoRajaus::kaikkiKentat(kentat(), txtEtsi->text(), true);
        kysy(ehto, lajittelu());
    });
}

void LaskuluetteloIkkuna::naytaKaikki(bool palautaTeksti)
{
    // pikarajaus() reads the text box itself, so the box is emptied for the call and the text put
    // back afterwards only when asked.
    const QString teksti = txtEtsi->text();
    txtEtsi->clear();
    pikarajaus();
    if (palautaTeksti)
        txtEtsi->setText(teksti);
}

void LaskuluetteloIkkuna::pikahaku()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdPikahaku_Click")}, {}, [&] {
        try {
            const KoRajaus::Sidottu ehto =
                KoRajaus::sidoRecordsetiin(m_lista, KoRajaus::kaikkiKentat(kentat(), txtEtsi->text(), true));
            if (m_lista.RecordCount() == 0)
                return;
            // Without a current row there is nothing to continue from, so the search starts at the
            // top.
            if (m_lista.Eof() || m_lista.Bof())
                m_lista.FindFirst(ehto.sql, ehto.arvot);
            else
                m_lista.FindNext(ehto.sql, ehto.arvot);
            // The search wraps round: with matches on rows 2 and 7 and the current row 7, FindNext
            // finds nothing and FindFirst goes to row 2.
            if (m_lista.NoMatch())
                m_lista.FindFirst(ehto.sql, ehto.arvot);
            naytaNykyinen();
        } catch (...) {
            forms::setMousePointer(forms::vbDefault);
            throw;
        }
    });
}

void LaskuluetteloIkkuna::yhdenKentanHaku()
{
    VareZevYht2::trap({0, m_moduuli, QStringLiteral("cmdEtsi_Click")}, {}, [&] {
        // The search dialog gets the list and its target through globals, which must be set before
        // it is shown. Both callbacks capture this window, so it must still exist when they run.
        KoRajaus::gAktiivinenRs = m_lista;
        LsLaskunSyotto::gHakukohde = m_asetukset.hakukohde;
        frmHaku::nayta([this] { naytaNykyinen(); }, [this](const KoRajaus::Ehto &ehto) { hae(ehto); });
    });
}

void LaskuluetteloIkkuna::virkista()
{
    forms::HourGlass kello;
    m_lista.Requery();
    // An empty list has no last row to move to.
    if (m_lista.RecordCount() > 0)
        m_lista.MoveLast();
    grdLaskut->Refresh();
}

void LaskuluetteloIkkuna::keskita(bool joka2Sulkee)
{
    setWindowState(Qt::WindowNoState);
    forms::moveTwips(this, 10, 10);
    if (!joka2Sulkee)
        return;
    // The first press only moves the window; the second also saves the position, now 10, 10, and
    // closes. The count belongs to the window object and is not reset on closing.
    if (++m_keskitetty % 2 == 0) {
        VareZevYht2::se_TallennaIkkunanPaikka(this, QmvAloitus::gTyoHakemisto + m_asetukset.paikkatiedosto);
        close();
    }
}

void LaskuluetteloIkkuna::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close the window on Esc; here the key goes to the button instead.
    if (m_asetukset.escKeskittaa && event->key() == Qt::Key_Escape) {
        cmdKeskitaIkkuna->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LaskuluetteloIkkuna::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resize events can arrive before kytke() has found the panel.
    if (!SSPanel1)
        return;
    const int korkeus = forms::heightTwips(this);
    const int leveys = forms::widthTwips(this);
    // Below this height the sizes computed next would become too small or negative, so the
    // controls stay put. At 9000 by 6000 twips with paneelistaPois 1800 the panel becomes 8700 by
    // 4200 and the bottom buttons go to 5000.
    if (korkeus <= 2500)
        return;
    forms::moveTwips(SSPanel1, forms::leftTwips(SSPanel1), forms::topTwips(SSPanel1), leveys - 300,
                     korkeus - m_asetukset.paneelistaPois);
    for (QPushButton *b : m_alanapit)
        forms::setTopTwips(b, korkeus - 1000);
}
