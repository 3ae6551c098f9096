/*
 * Changes stock figures by hand: adds a purchase to one product, zeroes the ticked counters of a
 * whole table or zeroes the sales counters, and offers the setting of which document kind reduces
 * stock. The purchase and the stock reset work through a Lokitapahtuma, so the product update and
 * its log row go in with one commit. The sales-counter reset has a plain transaction and writes no
 * log row. Both resets close their database before they call nollauksenJalkeen, so the windows
 * refresh from committed data.
 */
#include "registers/stock_dialogs.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "documents/document/entry_rounding.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "registers/register_globals.h"
#include "documents/saving/save_document.h"
#include "documents/counters/stock_change_log.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace forms = platform::forms;
using platform::dao::Database;

namespace {

double luku(const QVariant &v)
{
    return VareZevYhteinen::fe_NumeroArvo(v);
}

// Decimals of a number as typed: the digits after its decimal comma or point.
int kirjoitetutDesimaalit(const QString &teksti)
{
    const QString t = teksti.trimmed();
    // The later of the two separators is taken as the decimal one: "1.234,50" gives 2, and "3,125
    // e" gives 3 because counting stops at the first character that is not a digit. A lone point
    // counts as decimal too, so "1.250" gives 3.
    const qsizetype erotin = std::max(t.lastIndexOf(u','), t.lastIndexOf(u'.'));
    if (erotin < 0)
        return 0;
    int n = 0;
    for (qsizetype i = erotin + 1; i < t.size() && t.at(i).isDigit(); ++i)
        ++n;
    return n;
}

// Rounds to the given number of decimals but never to fewer than two, so 0 and 1 act as 2 while 3
// stays 3. Des does the rounding and yleisVal reads its result back as a number.
double pyorista(double x, int desimaalit)
{
    return LsGlobaalit::yleisVal(LsLaskunSyotto::Des(x, static_cast<qint16>(desimaalit > 2 ? desimaalit : 2)));
}

// A write transaction on a register database with the stock-change log attached (when it is
// another file).
struct Lokitapahtuma {
    // The order matters: vml_Polku creates a missing log, so there is a file to compare and
    // attach; the log is attached next, and the transaction begins last, with both files in place.
    // The attachment is skipped when register and log are one file.
    explicit Lokitapahtuma(const QString &kortisto) : db(Database::open(kortisto))
    {
        const QString loki = Varastonmuutosloki::vml_Polku();
        if (QFileInfo(loki).canonicalFilePath() != QFileInfo(kortisto).canonicalFilePath())
            db.AttachFile(loki);
        tx.emplace(db);
    }
    Database db;
    // Optional because the transaction may not start in the initializer list, before the log is
    // attached. Declared after db, it is destroyed first, while the database object still exists.
    std::optional<platform::dao::WriteTransaction> tx;
};

// Removes any closing bracket from the name, since it would end the bracketed identifier early:
// "a]b" becomes [ab].
QString hakasuluissa(const QString &nimi)
{
    return u'[' + QString(nimi).remove(u']') + u']';
}

}  // namespace

// --- frmLisaaVarastoon --------------------------------------------------------------------------

frmLisaaVarastoon::frmLisaaVarastoon(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLisaaVarastoon"));
    setWindowTitle(QStringLiteral("Lisätään tuotetta"));
    auto *layout = new QVBoxLayout(this);
    auto *kentat = new QFormLayout;
    txtKpl = forms::named(new QLineEdit(this), "txtKpl");
    txtKplHinta = forms::named(new QLineEdit(this), "txtKplHinta");
    txtYhthinta = forms::named(new QLineEdit(this), "txtYhthinta");
    kentat->addRow(QStringLiteral("Ostettu kpl"), txtKpl);
    kentat->addRow(QStringLiteral("Ostohinta/kpl"), txtKplHinta);
    kentat->addRow(QStringLiteral("Ostohinta yhteensä"), txtYhthinta);
    layout->addLayout(kentat);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    cmdOK = forms::named(new QPushButton(QStringLiteral("&Lisää varastoon"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdPeruuta = forms::named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    layout->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmLisaaVarastoon::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLisaaVarastoon::nayta(const QString &kortisto, const QString &tuotenumero, const QString &nimike)
{
    // The register and product number must be set before the dialog is shown, because cmdOK_Click
    // reads them from these members.
    frmLisaaVarastoon dialogi;
    dialogi.kortisto = kortisto;
    dialogi.tuotenumero = tuotenumero;
    dialogi.setWindowTitle(QStringLiteral("Lisätään ") + nimike + QStringLiteral(" , ") + tuotenumero);
    forms::showModal(dialogi);
}

// Checks the input, reads the product's present figures, works out the new average price and
// stores everything with a log row. The input checks return before the register is opened, so the
// dialog stays open with its texts. accept() comes after the commit, so an error on the way does
// not close the dialog as if the purchase were stored.
void frmLisaaVarastoon::cmdOK_Click()
{
    VareZevYht2::trap({0, QStringLiteral("frmLisaaVarastoon"), QStringLiteral("cmdOk")}, {}, [&] {
        const QString kplHintaTeksti = txtKplHinta->text();
        const bool kplHinta = !kplHintaTeksti.trimmed().isEmpty();
        const bool yhtHinta = !txtYhthinta->text().trimmed().isEmpty();
        if (kplHinta && yhtHinta) {
            forms::MsgBox(QStringLiteral("Anna joko yhteishinta tai kappalehinta"));
            return;
        }
        const double q = VareZevYht2::fe_yleisval(txtKpl->text());
        // A zero quantity is refused here, which is also what makes the division by q further down
        // possible. A negative quantity passes, so s + q can still become 0.
        if (q == 0) {
            forms::MsgBox(QStringLiteral("Anna ostettu kappalemäärä"));
            return;
        }
        // Begun before the old figures are read, so the reading, the update and the log row belong
        // to the same transaction.
        Lokitapahtuma t(kortisto);
        auto rs = t.db.OpenRecordset(QStringLiteral("SELECT Nimike, [Varastossa kpl], [Ostettu kpl], [Ostettu mk], "
                                                    "Ostohinta FROM Tuotteet WHERE Tuotenumero = ?"),
                                     platform::dao::dbOpenSnapshot, {tuotenumero});
        // The product is no longer in the register: nothing is written and the dialog closes
        // without a message.
        if (rs.Eof()) {
            rs.Close();
            t.tx->rollback();
            accept();
            return;
        }
        const QString nimike = rs.Fields[0].Value().toString();
        const double s = luku(rs.Fields[1].Value());
        const double ostettuKpl = luku(rs.Fields[2].Value());
        double ostettuMk = luku(rs.Fields[3].Value());
        const double p = luku(rs.Fields[4].Value());
        rs.Close();

        // The new price keeps as many decimals as the finer of the typed unit price and the old
        // price. A typed total has no say in this, as its decimals tell nothing about the price of
        // one piece.
        const int d = std::max(kplHinta ? kirjoitetutDesimaalit(kplHintaTeksti) : 0, VareZevYhteinen::fe_DesimaalejaKpl(p));
        double hinta = p;
        if (kplHinta) {
            const double u = VareZevYht2::fe_yleisval(kplHintaTeksti);
            ostettuMk += q * u;
            // With no stock on hand there is nothing to average with, so the typed price is taken
            // as it stands. Otherwise the price is weighted by quantity: 10 pieces at 2.00 and 5
            // more at 3.125 give (20 + 15.625) / 15 = 2.375, kept whole because d is 3.
            if (s <= 0)
                hinta = u;
            else if (s + q != 0)
                hinta = pyorista((p * s + q * u) / (s + q), d);
        } else {
            const double yht = VareZevYht2::fe_yleisval(txtYhthinta->text());
            ostettuMk += yht;
            // The same average from a total: with no stock, 10 for 3 pieces gives 3.33; with 10
            // pieces at 2.00 in stock, 15 for 5 more gives 35 / 15 = 2.33, when d is 2 or less.
            if (s <= 0)
                hinta = pyorista(yht / q, d);
            else if (s + q != 0)
                hinta = pyorista((p * s + yht) / (s + q), d);
        }
        // This one sum goes both to the product row and to the log, so the two show the same
        // balance.
        const double jalkeen = VareZevYhteinen::fe_LiukulukuYhteenlasku(s, q);
        t.db.Execute(QStringLiteral("UPDATE Tuotteet SET [Varastossa kpl] = ?, [Ostettu kpl] = ?, [Ostettu mk] = ?, "
                                    "Ostohinta = ? WHERE Tuotenumero = ?"),
                     {jalkeen, VareZevYhteinen::fe_LiukulukuYhteenlasku(ostettuKpl, q), LsLaskunSyotto::KaksDes(ostettuMk),
                      hinta, tuotenumero});
        // Goes through t.db and before the commit, so the log row stands or falls with the product
        // update.
        Varastonmuutosloki::vml_KirjaaTapahtuma(t.db, tuotenumero, nimike, s, q, jalkeen, QString(), QString(),
                                                QStringLiteral("varastoonlisääminen"), QStringLiteral("frmLisaaVarastoon"));
        t.tx->commit();
        accept();
    });
}

// --- frmNollaaVarasto ---------------------------------------------------------------------------

frmNollaaVarasto::frmNollaaVarasto(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmNollaaVarasto"));
    setWindowTitle(QStringLiteral("Nollaa varasto (kaikkien tuotteiden valitut kentät nolliksi)"));
    auto *layout = new QVBoxLayout(this);
    lblTeksti = forms::named(
        new QLabel(QStringLiteral("Tällä toiminnolla nollataan tuotekortiston kaikkien tuotteiden valitut kentät."), this),
        "lblTeksti");
    lblTeksti->setWordWrap(true);
    layout->addWidget(lblTeksti);
    const QString raha = VareZevYht2::fe_Rahayksikko();
    auto valinta = [&](const char *nimi, const QString &teksti) {
        auto *c = forms::named(new QCheckBox(teksti, this), nimi);
        layout->addWidget(c);
        return c;
    };
    chkVarastossaKpl = valinta("chkVarastossaKpl", QStringLiteral("Varastossa kpl"));
    chkOstettuKpl = valinta("chkOstettuKpl", QStringLiteral("Ostettu kpl"));
    // The caption follows the currency in use, but the field behind it keeps its name "Ostettu
    // mk"; the same holds for "Myyty mk".
    chkOstettu = valinta("chkOstettu", QStringLiteral("Ostettu ") + raha);
    chkMyytyKpl = valinta("chkMyytyKpl", QStringLiteral("Myyty kpl"));
    chkMyyty = valinta("chkMyyty", QStringLiteral("Myyty ") + raha);
    chkTulossaKpl = valinta("chkTulossaKpl", QStringLiteral("Tulossa kpl"));
    chkMenossaKpl = valinta("chkMenossaKpl", QStringLiteral("Menossa kpl"));
    chkLaskuttamattaKpl = valinta("chkLaskuttamattaKpl", QStringLiteral("Laskuttamatta kpl"));
    layout->addLayout(forms::okCancelButtons(this, cmdOK, cmdPeruuta));
    connect(cmdOK, &QPushButton::clicked, this, &frmNollaaVarasto::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &HiddenDialog::cancel);
}

frmNollaaVarasto &frmNollaaVarasto::instanssi()
{
    // Held by a pointer that is not deleted: a static widget object would be destroyed after main,
    // when the QApplication it needs is gone.
    static frmNollaaVarasto *d = new frmNollaaVarasto;
    return *d;
}

// Asks once more before accepting. Any answer but yes leaves the dialog open with its ticks. The
// zeroing itself is done by KoMuokkaa::NollaaVarasto once the dialog has closed.
void frmNollaaVarasto::cmdOK_Click()
{
    if (forms::MsgBox(QStringLiteral("Nollataan kaikkien tuotteiden valitut kentät. Nollataanko ?"),
                      forms::vbYesNo + forms::vbQuestion, QStringLiteral("VARASTOSALDOJEN NOLLAUS")) == forms::vbYes)
        ok();
}

// --- frmVarastonVahentaminen --------------------------------------------------------------------

frmVarastonVahentaminen::frmVarastonVahentaminen(QWidget *parent)
    : Rekisteriasetusdialogi(QStringLiteral("frmVarastonVahentaminen"), QStringLiteral("Varaston vähentäminen"),
                             asetukset(), parent)
{
    auto vaihtoehto = [&](const char *nimi, const QString &teksti) {
        auto *o = forms::named(new QRadioButton(teksti, this), nimi);
        m_sisalto->addWidget(o);
        return o;
    };
    optLaskusta = vaihtoehto("optLaskusta", QStringLiteral("laskusta"));
    optLahetteesta = vaihtoehto("optLahetteesta", QStringLiteral("lähetteestä"));
    optTilauksesta = vaihtoehto("optTilauksesta", QStringLiteral("tilauksesta"));
    // Comes last, when the radio buttons that show the setting exist.
    lataa();
}

Lomakeasetukset &frmVarastonVahentaminen::asetukset()
{
    // Static, because the constructor hands it to the base class before the dialog's own members
    // exist. The path is given as a function since this object is built once, while the company
    // folder can change later. The keys are spelled like the object names of the radio buttons, so
    // the two must be changed together.
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("varavahe.oma"); },
                             {{QStringLiteral("optLaskusta"), QStringLiteral("True")},
                              {QStringLiteral("optLahetteesta"), QStringLiteral("False")},
                              {QStringLiteral("optTilauksesta"), QStringLiteral("False")}});
    return a;
}

void frmVarastonVahentaminen::nayta()
{
    VareZevYht2::trap({5113, QStringLiteral("frmVarastonVahentaminen"), QStringLiteral("Form_Load")}, {}, [] {
        frmVarastonVahentaminen dialogi;
        forms::showModal(dialogi);
    });
}

// --- KoMuokkaa ----------------------------------------------------------------------------------

namespace KoMuokkaa {

// Shows the dialog, then zeroes the ticked fields in one transaction, so either all of them are
// reset or none. Any caller name other than "frmTuote" means the open register, and with no
// register open the call ends quietly.
void NollaaVarasto(const QString &kutsuja)
{
    VareZevYht2::trap({0, QStringLiteral("KoMuokkaa"), QStringLiteral("NollaaVarasto")}, {}, [&] {
        frmNollaaVarasto &d = frmNollaaVarasto::instanssi();
        forms::showModal(d);
        if (d.cancelled())
            return;
        const bool tuoteikkuna = kutsuja == QLatin1String("frmTuote");
        const QString kanta = tuoteikkuna ? LsTiedosto::tuotekortisto() : KoAstuote::gKortistonTietokanta;
        const QString taulu = tuoteikkuna ? QStringLiteral("Tuotteet") : KoAstuote::gKortistonTaulu;
        if (kanta.isEmpty() || taulu.isEmpty())
            return;
        // Pairs each check box with its field name in the table. These names are fixed and do not
        // follow the captions, which show the currency in use.
        const QList<std::pair<QCheckBox *, const char *>> kentat = {
            {d.chkVarastossaKpl, "Varastossa kpl"}, {d.chkOstettuKpl, "Ostettu kpl"}, {d.chkOstettu, "Ostettu mk"},
            {d.chkMyytyKpl, "Myyty kpl"},           {d.chkMyyty, "Myyty mk"},         {d.chkTulossaKpl, "Tulossa kpl"},
            {d.chkMenossaKpl, "Menossa kpl"},       {d.chkLaskuttamattaKpl, "Laskuttamatta kpl"}};
        Lokitapahtuma t(kanta);
        for (const auto &[valinta, kentta] : kentat) {
            if (!valinta->isChecked())
                continue;
            // There is no WHERE, so every row of the table is reset. Table and field names cannot
            // be bound as values, so they are written into the statement in brackets.
            t.db.Execute(QStringLiteral("UPDATE ") + hakasuluissa(taulu) + QStringLiteral(" SET ") +
                         hakasuluissa(QString::fromUtf8(kentta)) + QStringLiteral(" = 0"));
            // The log follows the stock on hand, so the other counters are reset without a log
            // row. One row stands for the whole table: no product number, no name, and zeros for
            // the quantities.
            if (valinta == d.chkVarastossaKpl)
                Varastonmuutosloki::vml_KirjaaTapahtuma(t.db, QString(), QString(), 0, 0, 0, QString(), QString(),
                                                        QStringLiteral("varaston nollaaminen"),
                                                        QStringLiteral("NollaaVarasto"));
        }
        t.tx->commit();
        t.db.Close();
        // Runs even when nothing was ticked, as the dialog was still accepted.
        if (nollauksenJalkeen)
            nollauksenJalkeen(kutsuja);
    });
}

// Works on the open register alone. After the commit the register's open recordset is requeried so
// that it holds the zeros before the windows are told to refresh.
void NollaaMyyntitilasto()
{
    VareZevYht2::trap({0, QStringLiteral("KoMuokkaa"), QStringLiteral("NollaaMyyntitilasto")}, {}, [] {
        if (forms::MsgBox(QStringLiteral("Nollataanko myyntitilasto?"), forms::vbYesNo + forms::vbInformation,
                          QStringLiteral("Myyntitilaston nollaus")) != forms::vbYes)
            return;
        const QString kanta = KoAstuote::gKortistonTietokanta;
        const QString taulu = KoAstuote::gKortistonTaulu;
        if (kanta.isEmpty() || taulu.isEmpty())
            return;
        // The register's kind decides the field names: a product register counts what was sold,
        // any other what was bought.
        const bool tuote = KoAstuote::gKortistonLaji == QLatin1String("tuote");
        auto db = Database::open(kanta);
        {
            platform::dao::WriteTransaction tx(db);
            db.Execute(QStringLiteral("UPDATE ") + hakasuluissa(taulu) +
                       (tuote ? QStringLiteral(" SET [Myyty kpl] = 0, [Myyty mk] = 0")
                              : QStringLiteral(" SET [Ostanut kpl] = 0, [Ostanut mk] = 0")));
            tx.commit();
        }
        db.Close();
        if (KoAstuote::gKortistonTietueet.isOpen())
            KoAstuote::gKortistonTietueet.Requery();
        if (nollauksenJalkeen)
            nollauksenJalkeen(QStringLiteral("frmRivitila"));
    });
}

}  // namespace KoMuokkaa
