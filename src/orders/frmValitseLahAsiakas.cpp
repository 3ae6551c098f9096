/*
 * Lets the user mark the customers whose stored delivery notes are to be invoiced together.
 * naytaAsiakkaat() must be called first: it checks that there are notes and gives the base window
 * a query with one row per customer. The base class looks after the grid and the marks, and
 * merkityt() turns the marked rows into customer records by column position. Searching only moves
 * the current row and leaves the marks alone.
 */
#include "orders/frmValitseLahAsiakas.h"

#include "ui_frmValitseLahAsiakas.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>

using namespace Kerailylaskutus;

frmValitseLahAsiakas::frmValitseLahAsiakas(QWidget *parent)
    : Valintaikkuna(parent), ui(std::make_unique<Ui::frmValitseLahAsiakas>())
{
    ui->setupUi(this);
    lblOhje = ui->lblOhje;
    txtEtsi = ui->txtEtsi;
    cmdEtsi = ui->cmdEtsi;
    cmdPeruuta = ui->cmdPeruuta;
    grdLaskut = ui->grdLaskut;
    cmdMustaaKaikki = ui->cmdMustaaKaikki;
    cmdValkaiseKaikki = ui->cmdValkaiseKaikki;
    cmdAvaa = ui->cmdAvaa;
    kytke(QStringLiteral("frmValitseLahAsiakas"), {4105, 4106, 4102});
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({4101, QStringLiteral("frmValitseLahAsiakas"), QStringLiteral("cmdPeruuta_Click")}, {}, [&] {
            // The flag is set before the window closes, so it is already right when the caller
            // goes on.
            peruutettu();
            sulje();
        });
    });
    // A typed search text makes "Etsi" the default button, so that Enter searches.
    connect(txtEtsi, &QLineEdit::textChanged, this, [this] {
        cmdEtsi->setDefault(true);
        cmdAvaa->setDefault(false);
    });
    connect(txtEtsi, &QLineEdit::returnPressed, this, [this] { etsi(); });
    connect(cmdEtsi, &QPushButton::clicked, this, [this] { etsi(); });
}

frmValitseLahAsiakas::~frmValitseLahAsiakas() = default;

// The query compares note numbers through Val(), as numbers and not as text: of notes 9 and 12 it
// picks 9, while text order would put "12" first. Nz() turns a missing customer number into an
// empty one, so such notes form one group and still match in the join, where Null would equal
// nothing.
bool frmValitseLahAsiakas::naytaAsiakkaat()
{
    {
        // db belongs to this inner block only, so it is gone before nayta() reads the list.
        auto db = platform::dao::Database::open(QmvAloitus::gLaskutustietokanta);
        // The table is tested first, because the query would fail without it. One row is enough to
        // show that there is something to invoice.
        if (!db.TableDefs.Exists(QStringLiteral("Laheteotsikot")) ||
            db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskuntunniste FROM Laheteotsikot"), platform::dao::dbOpenSnapshot)
                .Eof()) {
            platform::forms::MsgBox(QStringLiteral("Ei laskuttamattomia lähetteitä."));
            return false;
        }
    }
    // Each customer once, with the billing fields of its lowest-numbered note (all five from one note).
    nayta(QStringLiteral("SELECT h.Asiakasnumero, h.Laskutusnimi AS Nimi, h.[Laskutuslisänimi] AS [Lisänimi], "
                         "h.Laskutusosoite AS Osoite, h.Laskutuspaikka AS Paikka, h.Laskutuspuhelin AS Puhelin "
                         "FROM Laheteotsikot AS h INNER JOIN (SELECT Nz(Asiakasnumero, '') AS Asno, "
                         "Min(Val(Laskuntunniste)) AS Pienin FROM Laheteotsikot GROUP BY Nz(Asiakasnumero, '')) AS m "
                         "ON (Nz(h.Asiakasnumero, '') = m.Asno AND Val(h.Laskuntunniste) = m.Pienin) "
                         "ORDER BY h.Asiakasnumero"),
          {});
    return true;
}

QList<Asiakasrivi> frmValitseLahAsiakas::merkityt() const
{
    // Stays empty when no row is marked.
    QList<Asiakasrivi> asiakkaat;
    for (const QVariantList &r : merkitytRivit()) {
        Asiakasrivi a;
        // Column 0 is the customer number and columns 1 to 5 are the billing fields, in the order
        // of the SELECT in naytaAsiakkaat(). A change in one must be made in the other. A missing
        // column gives an empty QVariant, so laskOs still gets five entries.
        a.asno = VareZevYht2::arvonTeksti(r.value(0));
        for (int i = 1; i <= 5; ++i)
            a.laskOs << VareZevYht2::arvonTeksti(r.value(i));
        asiakkaat << a;
    }
    return asiakkaat;
}

void frmValitseLahAsiakas::etsi()
{
    VareZevYht2::trap({4109, QStringLiteral("frmValitseLahAsiakas"), QStringLiteral("cmdEtsi_Click")}, {}, [&] {
        platform::dao::Recordset &rs = datLaskut.Recordset;
        // There is nothing to search before the list has been read or when it is empty.
        if (!rs.isOpen() || rs.RecordCount() == 0)
            return;
        // The stars make it a search for a part of the text: "vir" becomes "*vir*" and also finds
        // a name with those letters in the middle.
        const QString kuvio = u'*' + txtEtsi->text() + u'*';
        // The pattern goes in as a parameter, so a quotation mark in the typed text cannot break
        // the condition. The search starts from the first row each time, so the same text finds
        // the same customer again.
        rs.FindFirst(QStringLiteral("Asiakasnumero LIKE ? OR Nimi LIKE ?"), {kuvio, kuvio});
        // Without a match the grid is not scrolled and its current cell stays.
        if (rs.NoMatch() || !grdLaskut->rowSource())
            return;
        // The found row becomes the current one without being marked.
        const int rivi = grdLaskut->rowSource()->currentRow();
        grdLaskut->scrollTo(grdLaskut->model()->index(rivi, 0));
        grdLaskut->selectionModel()->setCurrentIndex(grdLaskut->model()->index(rivi, 0), QItemSelectionModel::NoUpdate);
    });
}

void frmValitseLahAsiakas::jatka()
{
    // Emptied before the base class goes on. Clearing a non-empty box also fires textChanged,
    // which makes "Etsi" the default button again.
    txtEtsi->clear();
    Valintaikkuna::jatka();
}

void frmValitseLahAsiakas::peruutettu()
{
    // This is gPeruttu, a different flag from the gPeruutettu that the instalment and serial
    // invoice dialogs set.
    gPeruttu = true;
}
