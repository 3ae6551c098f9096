/*
 * Ties the shared customer cursor to the window's grid, title and number box, and carries a chosen
 * customer into the document being entered. The constructor builds the widgets, registers the
 * window with LsLaskunSyotto and then runs the refresh; when the cursor is bound again, sidottu()
 * rebuilds the browse list and shows the current row. The handlers reach the rows through
 * datAsiakas(), so moving that cursor here moves it for the entry window too. New rows are
 * numbered after they exist, in uusiRivi() and lisaaEteen(), with the cursor standing on the new
 * row.
 */
#include "registers/frmAsiakas.h"

#include "foundation/session_globals.h"
#include "registers/einvoice_choice.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/text_fields.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/due_date.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "documents/screen/reference_number.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "company/customer_numbers.h"
#include "registers/field_text.h"
#include "registers/register_sort.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace {

using VareZevYht2::ilmanLopunTyhjemerkkeja;

}  // namespace

frmAsiakas::frmAsiakas(QWidget *parent) : LsKortistoikkuna("frmAsiakas", "grdAsiakas", parent)
{
    grdAsiakas = gridi();
    lblAsno = new QLabel(QStringLiteral("Asno"), centralWidget());
    lblAsno->setObjectName(QStringLiteral("lblAsno"));
    txtAsno = new QLineEdit(centralWidget());
    txtAsno->setObjectName(QStringLiteral("txtAsno"));
    txtAsno->setReadOnly(true);
    txtAsno->setMaximumWidth(90);
    // The number box joins the base window's top row at positions 2 and 3. This relies on the
    // first item of the central layout being a QHBoxLayout; with another layout there the cast
    // gives null and the two widgets stay outside the layout.
    if (auto *rivi = qobject_cast<QHBoxLayout *>(centralWidget()->layout()->itemAt(0)->layout())) {
        rivi->insertWidget(2, lblAsno);
        rivi->insertWidget(3, txtAsno);
    }
    rakenna();
    setWindowTitle(QStringLiteral("Asiakkaat"));
    // Registered before the refresh below, so that ladattuIkkuna() already finds this window while
    // the refresh runs.
    LsLaskunSyotto::asetaAsiakasikkuna(this);
    // Form_Load: the cursor, the payment terms, the field list and the layout.
    VareZevYht2::trap({5120, QStringLiteral("frmAsiakas"), QStringLiteral("Form_Load")}, {},
                      [] { LsLaskunSyotto::UudistaAsiakkaatIkkuna(); });
}

frmAsiakas::~frmAsiakas()
{
    // Another window may have been registered since; its registration must survive the destruction
    // of this one.
    if (LsLaskunSyotto::ladattuAsiakasikkuna() == this)
        LsLaskunSyotto::asetaAsiakasikkuna(nullptr);
}

frmAsiakas *frmAsiakas::ladattuIkkuna()
{
    // Gives nullptr both when no window is registered and when the registered one is of another
    // class.
    return dynamic_cast<frmAsiakas *>(LsLaskunSyotto::ladattuAsiakasikkuna());
}

void frmAsiakas::lisaaMuokkausvalikkoon(QMenu *valikko)
{
    mnuMuokkaaJarjesta = valikko->addAction(QStringLiteral("&Järjestä..."));
    mnuMuokkaaJarjesta->setObjectName(QStringLiteral("mnuMuokkaaJarjesta"));
    // From the event loop: the sort binds this window's rows again.
    connect(mnuMuokkaaJarjesta, &QAction::triggered, this, [this] {
        QMetaObject::invokeMethod(this, [this] { KoMuokkaa::AakkostaPysyvasti(this); }, Qt::QueuedConnection);
    });
    mnuMuokkaaUudistaTaulukko = valikko->addAction(QStringLiteral("&Uudista taulukko"));
    mnuMuokkaaUudistaTaulukko->setObjectName(QStringLiteral("mnuMuokkaaUudistaTaulukko"));
    connect(mnuMuokkaaUudistaTaulukko, &QAction::triggered, this, [] { LsLaskunSyotto::UudistaAsiakkaatIkkunaAina(); });
}

void frmAsiakas::sidottu()
{
    // The grid is bound first; the browse list is then filled again from the field names, because
    // a new binding may bring renamed columns. A closed recordset leaves the list empty.
    sidoGridi();
    const QString valittu = lstKelaaKentta->currentText();
    lstKelaaKentta->clear();
    platform::dao::Recordset &rs = datAsiakas().Recordset;
    if (rs.isOpen())
        for (int i = 0; i < rs.Fields.Count(); ++i)
            lstKelaaKentta->addItem(rs.Fields[i].Name());
    lstKelaaKentta->setCurrentIndex(0);
    Q_UNUSED(valittu)
    naytaNykyinen();
}

QString frmAsiakas::otsikko()
{
    Datakontrolli &d = datAsiakas();
    const QString polku = d.DatabaseName;
    platform::dao::Recordset &rs = d.Recordset;
    // Bof and Eof together mean an empty register, which shows its path like a closed one. Just
    // one of them means the cursor stands outside the rows, where no field may be read.
    if (!rs.isOpen() || (rs.Bof() && rs.Eof()))
        return QStringLiteral("Asiakkaat - ") + polku;
    if (rs.Eof() || rs.Bof())
        return QStringLiteral("Asiakkaat");
    return QStringLiteral("Asiakas: ") + kentanTeksti(rs, "Numero") + QStringLiteral("  ") + kentanTeksti(rs, "Nimi")
           + QStringLiteral(", ") + kentanTeksti(rs, "Lisänimi") + QStringLiteral(" / ") + polku;
}

void frmAsiakas::paivitaOtsikko()
{
    // A field that can't be read leaves the former title and number in place instead of raising an
    // error on a mere cursor move.
    VareZevYht2::ignoreErrors([&] {
        setWindowTitle(otsikko());
        platform::dao::Recordset &rs = datAsiakas().Recordset;
        // The same number is left as it is (setting it lays the read-only box out again).
        const QString numero = rs.isOpen() && !rs.Eof() && !rs.Bof() ? kentanTeksti(rs, "Numero") : QString();
        if (txtAsno->text() != numero)
            txtAsno->setText(numero);
    });
}

void frmAsiakas::ennenHakua()
{
    LsLaskunSyotto::UudistaAsiakkaatIkkuna();
}

void frmAsiakas::kaksoisnapsautus()
{
    VareZevYht2::trap({5121, QStringLiteral("frmAsiakas"), QStringLiteral("grdAsiakas_DblClick")}, {}, [&] {
        LsLaskunSyotto::Laskuruutu *syotto = LsLaskunSyotto::syottoikkuna();
        platform::dao::Recordset &rs = datAsiakas().Recordset;
        if (!syotto || !rs.isOpen() || rs.Eof() || rs.Bof())
            return;
        // The number and the address are put in place before the three calls below: these take no
        // arguments and so have to find the customer in the shared state. Nimi goes to index 0 and
        // Puhelin to index 4 of the billing address.
        syotto->asetaAsno(ilmanLopunTyhjemerkkeja(kentanTeksti(rs, "Numero")));
        const char *kentat[] = {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"};
        for (int i = 0; i < 5; ++i)
            UserDataLaskOs(i, 1) = ilmanLopunTyhjemerkkeja(kentanTeksti(rs, kentat[i]));
        UserDataLaskOs.Refresh();
        LsLaskunSyotto::MaksuehtoAsiakkaalta();
        LsLaskunSyotto::MuodostaViitenumero();
        LsLaskunSyotto::AsiakkaanAlennusLaskulle();
        syotto->kohdista(LsLaskunSyotto::Laskuruutu::Asiakaskentta::LaskOs);
    });
}

void frmAsiakas::tarkistaArvo(int sarake, QVariant &arvo)
{
    // The column is known by its caption, so moving it in the grid doesn't matter; the typed text
    // is turned into the form the field stores.
    if (gridi()->Columns(sarake).Caption() == QLatin1String("eLaskuVaiSuoramaksu"))
        arvo = FinvoiceYhteiset::finv_MuunnaElaskuSuoramaksuKentanTiedoksi(arvo.toString());
}

void frmAsiakas::uusiRivi()
{
    platform::dao::Recordset &rs = datAsiakas().Recordset;
    // The row just typed is the last one; everything below counts on the cursor standing on it.
    rs.MoveLast();
    QString numero = kentanTeksti(rs, "Numero").trimmed();
    if (numero.isEmpty()) {
        KoAsiakasnumerot::annaVapaaNumero(rs);
        gridi()->Refresh();
        naytaNykyinen();
        return;
    }
    // With the number check switched off, a typed number stays as it is, duplicates included.
    if (!Kortistoikkunat::numerotarkistus(QStringLiteral("chkAsiakasnumero")))
        return;
    // Every other card with the number, asked about one by one until the user takes a free number.
    const QByteArray uusi = rs.Bookmark();
    // The search runs in a clone, so that rs stays on the new row. Their bookmarks are comparable,
    // which is how the new row itself is passed over.
    platform::dao::Recordset muut = rs.Clone();
    muut.FindFirst(QStringLiteral("[Numero] = ?"), {kentanTeksti(rs, "Numero")});
    while (!muut.NoMatch()) {
        if (muut.Bookmark() != uusi) {
            platform::dao::Database db = rs.database();
            const QString vapaa = KoAsiakasnumerot::seuraavaVapaa(db);
            if (platform::forms::MsgBox(QStringLiteral("Asiakasnumero ") + numero +
                                            QStringLiteral(" on jo käytössä. Seuraava vapaa numero olisi ") + vapaa +
                                            QStringLiteral(". Käytänkö sitä?"),
                                        platform::forms::vbYesNo) == platform::forms::vbYes) {
                // The cursor is put back on the new row before the number is written. Say 1001 is
                // taken and the user accepts a free number: the row gets it, and the search goes
                // on with the number returned, no longer with 1001. After a "no" it goes on to the
                // next card with 1001.
                rs.setBookmark(uusi);
                numero = KoAsiakasnumerot::annaVapaaNumero(rs);
            }
        }
        muut.FindNext(QStringLiteral("[Numero] = ?"), {numero});
    }
    rs.setBookmark(uusi);
    gridi()->Refresh();
    naytaNykyinen();
}

void frmAsiakas::lisaaEteen()
{
    if (!lisaaTyhjaEteen())
        return;
    platform::dao::Recordset &rs = datAsiakas().Recordset;
    // A row that already carries a number keeps it; just an empty or blank one is numbered.
    if (kentanTeksti(rs, "Numero").trimmed().isEmpty())
        KoAsiakasnumerot::annaVapaaNumero(rs);
    gridi()->Refresh();
    naytaNykyinen();
}
