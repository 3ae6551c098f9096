/*
 * Sorts the product rows of the document on screen by physically rewriting their table in the
 * chosen order. The dialog lists the fields of the table, and its OK closes the row grid's
 * recordset, calls JarjestaTuoterivit and then has the rows numbered, which binds the grid again.
 * That order matters, since the table cannot be rewritten while the grid holds it, and the numbers
 * must follow the new order. If the recordset is still closed afterwards, the grid is set up
 * again.
 */
#include "invoice_entry/dialogs/frmJarjTrivi.h"

#include "foundation/error_reporter.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/row_order.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/screen.h"
#include "report_engine/table_copy.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kModuuli = QStringLiteral("frmJarjTrivi");

}  // namespace

namespace LsLaskunSyotto {

void JarjestaTuoterivit(const QString &kentta, const QString &suunta)
{
    platform::dao::Database db = platform::dao::Database::open(tuoteriviApuTietokanta());
    const QString rivit = db.TableDefs.splicedName(QStringLiteral("Tuoterivit"));
    const QString kentanNimi = db.TableDefs.splicedName(QStringLiteral("Tuoterivit"), kentta);
    QString toinen, jarjestys = suunta;
    // jarjestysLause gets the field name without the first and last character of its spliced form,
    // as "[abc]" gives "abc". `toinen` and `jarjestys` are local variables, so `suunta` itself
    // stays untouched.
    const QString lause = VareZevYht2::jarjestysLause(QStringLiteral("Tuoterivit"),
                                                      kentanNimi.mid(1, kentanNimi.size() - 2), toinen, jarjestys);
    platform::dao::WriteTransaction tx(db);
    // SELECT INTO creates its table and would fail on an existing one. The copy is not dropped
    // after the commit, so the next sort finds it here.
    if (db.TableDefs.Exists(QStringLiteral("zzTuoterivit")))
        db.Execute(QStringLiteral("DROP TABLE [zzTuoterivit]"));
    // The rows need a second place, because the next statement empties their own table. The new
    // order comes from the clause at the end of the INSERT.
    db.Execute(QStringLiteral("SELECT * INTO [zzTuoterivit] FROM ") + rivit);
    db.Execute(QStringLiteral("DELETE FROM ") + rivit);
    db.Execute(QStringLiteral("INSERT INTO ") + rivit + QStringLiteral(" SELECT * FROM [zzTuoterivit] ") + lause);
    tx.commit();
}

}  // namespace LsLaskunSyotto

frmJarjTrivi::frmJarjTrivi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmJarjTrivi"));
    setWindowTitle(QStringLiteral("Järjestä tuoterivit"));
    auto *asettelu = new QVBoxLayout(this);
    auto *otsikko = new QLabel(QStringLiteral("Kenttä, jonka mukaan järjestän"), this);
    lstKentat = new QListWidget(this);
    lstKentat->setObjectName(QStringLiteral("lstKentat"));
    otsikko->setBuddy(lstKentat);
    auto *kehys = new QGroupBox(QStringLiteral("Järjestys"), this);
    auto *kehysAsettelu = new QVBoxLayout(kehys);
    optNouseva = new QRadioButton(QStringLiteral("&Nouseva (0..9, A..Ö)"), kehys);
    optNouseva->setObjectName(QStringLiteral("optNouseva"));
    optNouseva->setChecked(true);
    optLaskeva = new QRadioButton(QStringLiteral("&Laskeva (9..0, Ö..A)"), kehys);
    optLaskeva->setObjectName(QStringLiteral("optLaskeva"));
    kehysAsettelu->addWidget(optNouseva);
    kehysAsettelu->addWidget(optLaskeva);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    asettelu->addWidget(otsikko);
    asettelu->addWidget(lstKentat);
    asettelu->addWidget(kehys);
    asettelu->addLayout(napit);

    // The list is filled from the table itself, so the user can only pick a field that exists. The
    // first one is selected at once, which lets OK work without a click in the list.
    VareZevYht2::trap({4164, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        platform::forms::HourGlass kello;
        platform::dao::Database db = platform::dao::Database::open(LsLaskunSyotto::tuoteriviApuTietokanta());
        const platform::dao::TableDef taulu = db.TableDefs[QStringLiteral("Tuoterivit")];
        for (int i = 0; i < taulu.Fields.Count(); ++i)
            lstKentat->addItem(taulu.Fields[i].name);
        if (lstKentat->count() > 0)
            lstKentat->setCurrentRow(0);
    });
    // Connected outside the trap, so that the buttons work even when the list could not be loaded.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
}

void frmJarjTrivi::cmdOK_Click()
{
    VareZevYht2::trap({4165, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // This leaves only the lambda: the dialog stays open, and the check below the trap still
        // runs.
        if (!lstKentat->currentItem())
            return;
        platform::forms::HourGlass kello;
        // The row grid lets go of the table while it is written again; the numbering binds it anew.
        LsGlobaalit::datTuoterivit().sulje();
        // The two radio buttons share a frame and exclude each other, so asking one is enough: not
        // ascending means "DESC".
        LsLaskunSyotto::JarjestaTuoterivit(lstKentat->currentItem()->text(),
                                           optNouseva->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        LsLaskunSyotto::JarjestysNumeroiTuoterivit();
        // Reached only when both the sorting and the numbering succeeded. Otherwise the dialog
        // stays open.
        accept();
    });
    // After a failure the rows stay as they were and are shown again.
    if (!LsGlobaalit::datTuoterivit().Recordset.isOpen())
        VareZevYht2::ignoreErrors([] { LsLaskunSyotto::AlustaTuoteriviGridi(); });
}
