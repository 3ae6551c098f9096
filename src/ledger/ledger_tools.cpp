/*
 * Tools for putting the ledger in order: marking all fully open invoices paid, filling in missing
 * customer numbers, refreshing addresses from the customer register, and listing the VAT of
 * payments in a period. Each menu handler asks the user first and then calls a worker. The workers
 * for numbers and addresses come in pairs: one does the job on two databases given to it, the
 * other opens them and runs the first within one transaction. The marking goes through
 * RsRivit::kirjaa instead. The workers call a test hook before their updates.
 */
#include "ledger/ledger_tools.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "journals/vat_list.h"
#include "ledger/frmJaksoSuor.h"
#include "ledger/ledger_booking.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "company/ledger_settings.h"
#include "ledger/ledger_vouchers.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QHash>
#include <QLineEdit>

namespace RsTyokalut {

using platform::dao::Database;

namespace {

// The SQL form of the rule that onPuuttuva applies in code: Null, empty or only spaces counts as
// no number. The two have to be changed together.
const QString kPuuttuu = QStringLiteral("(Asiakasnumero IS NULL OR Trim(Asiakasnumero) = '')");
const QString kCrLf = QStringLiteral("\r\n");

// Calls the hook, when one is set, with the name of the write about to be made. A hook that throws
// at "vahvistus", for example, keeps kortistonKanssa from reaching its commit.
void koe(const char *kirjoitus)
{
    if (RsRivit::kirjauksenKoeKoukku)
        RsRivit::kirjauksenKoeKoukku(QString::fromUtf8(kirjoitus));
}

// The first column of the query's rows, read whole before the caller writes.
QStringList sarakkeenArvot(Database &db, const QString &sql)
{
    auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
    QStringList arvot;
    for (; !rs.Eof(); rs.MoveNext())
        arvot << rs.Fields[0].Value().toString();
    return arvot;
}

bool onPuuttuva(const QVariant &numero) { return numero.isNull() || numero.toString().trimmed().isEmpty(); }

// The first register customer's Numero whose four fields equal the values ("" when none does). A
// Null field of the register compares equal to nothing, as in the database.
QString numeroNimella(Database &kortisto, const QVariantList &arvot)
{
    // The values are bound by position, so they have to come as name, second name, address and
    // place. There is no ORDER BY: among customers alike in all four, the one the database returns
    // first is taken.
    auto rs = kortisto.OpenRecordset(QStringLiteral("SELECT Numero FROM Asiakkaat WHERE Nimi = ? AND Lisänimi = ? AND "
                                                    "Osoite = ? AND Paikka = ?"),
                                     platform::dao::dbOpenSnapshot, arvot);
    return rs.Eof() ? QString() : rs.Fields[0].Value().toString();
}

// The rows of `taulu` without a number take the number of the customer of their four fields.
void taydennaNimella(Database &lasku, Database &kortisto, const QString &taulu, const QStringList &kentat)
{
    // Builds one expression for each field, used both to read the values and to find the same rows
    // again, such as Nz([Laskutusnimi], '') = ? for Laskutusnimi. `kentat` has to hold four names
    // in the order that numeroNimella binds them. A Null in the row is searched as an empty text.
    QStringList ehdot, arvot;
    for (const QString &k : kentat) {
        arvot << QStringLiteral("Nz([") + k + QStringLiteral("], '')");
        ehdot << QStringLiteral("Nz([") + k + QStringLiteral("], '') = ?");
    }
    // DISTINCT makes one register search do for all rows with the same four values: thirty rows of
    // one customer cost one search and one update.
    auto rs = lasku.OpenRecordset(QStringLiteral("SELECT DISTINCT ") + arvot.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM ") + taulu + QStringLiteral(" WHERE ") + kPuuttuu,
                                  platform::dao::dbOpenSnapshot);
    QList<QVariantList> nimet;
    for (; !rs.Eof(); rs.MoveNext())
        nimet << QVariantList{rs.Fields[0].Value(), rs.Fields[1].Value(), rs.Fields[2].Value(), rs.Fields[3].Value()};
    // Closed before the updates, which change the same table.
    rs.Close();
    for (const QVariantList &nimi : nimet) {
        const QString numero = numeroNimella(kortisto, nimi);
        // No such customer, or one whose own number is blank: the rows stay without a number.
        if (onPuuttuva(numero))
            continue;
        koe("asiakasnumero");
        // The number is bound first and the four values after it, in the order of the question
        // marks. Repeating kPuuttuu keeps the update away from rows of the same name that already
        // have a number.
        lasku.Execute(QStringLiteral("UPDATE ") + taulu + QStringLiteral(" SET Asiakasnumero = ? WHERE ") + kPuuttuu +
                          QStringLiteral(" AND ") + ehdot.join(QStringLiteral(" AND ")),
                      QVariantList{numero} + nimi);
    }
}

// The rows of `taulu` without a number take the number of their invoice's first header.
void taydennaOtsikolta(Database &lasku, const QString &taulu)
{
    // Reads all invoice headers into memory once, so the rows need no header query of their own.
    // The first header met for an id decides, even when its number is empty: an id with the
    // headers '' and '305' gives its rows nothing.
    QHash<QString, QString> otsikoilla;
    auto o = lasku.OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Asiakasnumero FROM Laskuotsikot"),
                                 platform::dao::dbOpenSnapshot);
    for (; !o.Eof(); o.MoveNext()) {
        const QString tunniste = o.Fields[0].Value().toString();
        if (!otsikoilla.contains(tunniste))
            otsikoilla.insert(tunniste, o.Fields[1].Value().toString());
    }
    o.Close();
    const QStringList tunnisteet = sarakkeenArvot(lasku, QStringLiteral("SELECT DISTINCT Laskuntunniste FROM ") + taulu +
                                                             QStringLiteral(" WHERE Laskuntunniste IS NOT NULL AND ") +
                                                             kPuuttuu);
    for (const QString &tunniste : tunnisteet) {
        // An id without a header gives an empty text here and is passed over by the next test.
        const QString numero = otsikoilla.value(tunniste);
        if (onPuuttuva(numero))
            continue;
        koe("asiakasnumero");
        lasku.Execute(QStringLiteral("UPDATE ") + taulu + QStringLiteral(" SET Asiakasnumero = ? WHERE Laskuntunniste = ? AND ") +
                          kPuuttuu,
                      {numero, tunniste});
    }
}

// One write transaction on the invoicing database with the customer register beside it, read-only.
void kortistonKanssa(const std::function<void(Database &, Database &)> &runko)
{
    // The register is looked for before anything is opened, so a missing one stops the tool with a
    // message on where to set it, and the invoicing database is not touched.
    const QString polku = QmvAloitus::olemassaOlevaKortisto(QStringLiteral("ASIAKKAAT"));
    if (polku.isEmpty())
        throw platform::VbError(platform::err::FileNotFound,
                                QStringLiteral("Yrityksen asiakaskortistoa ei löydy: tarkista laskutuksen perustiedoista "
                                               "asiakaskortiston tiedosto."));
    auto kortisto = Database::open(polku, platform::dao::OpenMode::ReadOnly);
    auto lasku = Database::open(QmvAloitus::gLaskutustietokanta);
    // Begun before `runko` and committed only after it has returned. An exception from any of its
    // updates skips the commit, so the tables are not left half filled by a finished transaction.
    platform::dao::WriteTransaction tx(lasku);
    runko(lasku, kortisto);
    koe("vahvistus");
    tx.commit();
}

// Used for the marking as paid, where No is the default button; the other tools ask with MsgBox
// directly and set no default.
int kysy(const QString &teksti, const QString &otsikko = QString())
{
    return platform::forms::MsgBox(teksti, platform::forms::vbYesNo + platform::forms::vbQuestion +
                                               platform::forms::vbDefaultButton2,
                                   otsikko);
}

}  // namespace

// Touches rows in the state TilaAvoin only, so partly paid invoices stay as they are. The same
// statement copies the open amount to the payment columns and sets it to zero: an invoice with
// 250.00 open ends with 250.00 paid and 0 open. Discount and excess interest, with their accounts,
// are cleared. Returns the number of rows marked.
int merkitseAvoimetMaksetuiksi(Database &db, const QString &paiva, const QString &tili, const QString &tositenumero)
{
    koe("maksetuiksi");
    db.Execute(QStringLiteral("UPDATE Reskontra SET [Suorituksen istunto] = ?, [Viimeisin suoritus numero] = '1', "
                              "[Viimeisin suorituspäivä] = ?, [Viimeisin suoritus mk] = [Avoinna mk], "
                              "[Suoritusta mk] = [Avoinna mk], Pankkitili = ?, [Suorituksen tositenumero] = ?, "
                              "Tila = ?, [Avoinna mk] = 0, [Kassa-alea mk] = 0, [Ylikorkoa mk] = 0, "
                              "[Kassa-ale tili] = '', Korkotili = '' WHERE Tila = ?"),
               {QmvAloitus::gNykyinenIstunto, paiva, tili, tositenumero, RsRivit::TilaMaksettu, RsRivit::TilaAvoin});
    return db.RecordsAffected();
}

// Counts the open rows first and leaves when there are none, so that suorTosno is asked for a
// voucher number only when something will be booked with it. All rows marked in one run share that
// number. Returns 0 when nothing was open.
int kirjaaAvoimetMaksetuiksi(const QString &paiva, const QString &tili, const QString &tositeEhdotus)
{
    int merkitty = 0;
    RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
        auto rs = k.db.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Reskontra WHERE Tila = ?"),
                                     platform::dao::dbOpenSnapshot, {RsRivit::TilaAvoin});
        const int avoimia = rs.Fields[0].Value().toInt();
        rs.Close();
        if (avoimia == 0)
            return;
        merkitty = merkitseAvoimetMaksetuiksi(k.db, paiva, tili, k.suorTosno(tositeEhdotus, tositeEhdotus));
    });
    return merkitty;
}

// The order matters: the invoice headers get their numbers by name before the product rows and the
// VAT breakdown take theirs from the headers. Done the other way round, rows whose header was
// still without a number would be left empty.
void taydennaAsiakasnumerot(Database &lasku, Database &kortisto)
{
    taydennaNimella(lasku, kortisto, QStringLiteral("Reskontra"),
                    {QStringLiteral("Asiakkaan nimi"), QStringLiteral("Asiakkaan lisänimi"),
                     QStringLiteral("Asiakkaan osoite"), QStringLiteral("Asiakkaan paikka")});
    taydennaNimella(lasku, kortisto, QStringLiteral("Laskuotsikot"),
                    {QStringLiteral("Laskutusnimi"), QStringLiteral("Laskutuslisänimi"), QStringLiteral("Laskutusosoite"),
                     QStringLiteral("Laskutuspaikka")});
    taydennaOtsikolta(lasku, QStringLiteral("Tuoterivit"));
    // Only databases of the oldest layout have it; the others are done without it.
    if (lasku.TableDefs.Exists(QStringLiteral("ALV-erittely")))
        taydennaOtsikolta(lasku, QStringLiteral("[ALV-erittely]"));
}

// Goes through the customer numbers found in the ledger, not through the register, so register
// customers without ledger rows cost nothing. The invoice headers keep the address they were made
// with; only Reskontra is updated.
void paivitaOsoitteet(Database &lasku, Database &kortisto)
{
    const QStringList numerot = sarakkeenArvot(lasku, QStringLiteral("SELECT DISTINCT Nz(Asiakasnumero, '') FROM Reskontra"));
    for (const QString &numero : numerot) {
        auto k = kortisto.OpenRecordset(QStringLiteral("SELECT Nimi, Lisänimi, Osoite, Paikka, Puhelin FROM Asiakkaat "
                                                       "WHERE Numero = ?"),
                                        platform::dao::dbOpenSnapshot, {numero});
        // A number the register does not know leaves the rows with the address they have.
        if (k.Eof())
            continue;
        QVariantList arvot;
        // The five values come in the order of the SELECT, which is also the order of the SET
        // list; the number is added last for the WHERE. A field empty in the register overwrites
        // the one in the ledger.
        for (int i = 0; i < 5; ++i)
            arvot << k.Fields[i].Value();
        arvot << numero;
        koe("osoite");
        // There is no condition on the state, so paid invoices of the customer get the new name
        // and address as well.
        lasku.Execute(QStringLiteral("UPDATE Reskontra SET [Asiakkaan nimi] = ?, [Asiakkaan lisänimi] = ?, "
                                     "[Asiakkaan osoite] = ?, [Asiakkaan paikka] = ?, [Asiakkaan puhelin] = ? "
                                     "WHERE Nz(Asiakasnumero, '') = ?"),
                      arvot);
    }
}

// The form for the menu: the same work with the databases opened and the transaction held around
// it.
void taydennaAsiakasnumerot()
{
    kortistonKanssa([](Database &lasku, Database &kortisto) { taydennaAsiakasnumerot(lasku, kortisto); });
}

void paivitaOsoitteet()
{
    kortistonKanssa([](Database &lasku, Database &kortisto) { paivitaOsoitteet(lasku, kortisto); });
}

// Reads the date, the account and a free voucher number before asking, so the user sees in the
// question the values that are then passed on. Two questions have to be answered Yes, and the date
// is checked only after them; until then nothing is written.
void mnuMerkitseMaksetuiksi_Click()
{
    const QString paiva = RsTiedosto::RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"));
    const QString tili = RsTiedosto::RsPerustieto(QStringLiteral("MAKSUTILI"));
    const QString tosite = RsYleiset::VapaaSuorTosno();
    const QString tiedot = kCrLf + QStringLiteral("Maksupäivä:") + paiva +
                           QStringLiteral(" (reskontra -työvaiheen alussa kysyttävä käsittelypäivä)") + kCrLf +
                           QStringLiteral("Maksutili:") + tili +
                           QStringLiteral(" (reskontra -työvaiheen alussa kysyttävä maksutili)") + kCrLf +
                           QStringLiteral("Tositenumero:") + tosite + kCrLf;
    const QString kysymys =
        QStringLiteral("Tällä toiminnolla saat kirjattua kaikki täysin avoimet laskut maksetuiksi.") + kCrLf + kCrLf +
        QStringLiteral("Jos laskuun on kirjattu osasuoritus, kirjaa ne käsin maksetuiksi.") + kCrLf +
        QStringLiteral("Käytä tätä, jos et ole päivittänyt reskontraa ja haluat ottaa reskontran nyt käyttöön.") + kCrLf +
        QStringLiteral("HUOM: Vain täysin avoimet laskut kirjataan maksetuiksi. ") + kCrLf + tiedot + kCrLf +
        QStringLiteral("Jatketaanko?");
    if (kysy(kysymys, QStringLiteral("Työkalu: Kirjataan kaikki täysin avoimet laskut maksetuiksi (reskontran "
                                     "käyttöönotto)")) != platform::forms::vbYes)
        return;
    if (kysy(QStringLiteral("Vahvista vielä: Jatketaanko kirjaamalla kaikki maksetuiksi seuraavasti:") + tiedot,
             QStringLiteral("VAHVISTA")) != platform::forms::vbYes)
        return;
    // A payment date that is no date would make paid rows no report can place.
    if (!VareZevYht2::pvmTekstista(paiva).isValid()) {
        platform::forms::MsgBox(QStringLiteral("Käsittelypäivä '") + paiva +
                                    QStringLiteral("' ei ole päivämäärä. Korjaa se reskontran perustiedoissa."),
                                platform::forms::vbExclamation);
        return;
    }
    platform::forms::HourGlass odota;
    // The voucher number shown above goes along as a proposal: the number booked is the one that
    // suorTosno returns inside the booking.
    VareZevYht2::trap({0, QStringLiteral("frmAvoimetLaskut"), QStringLiteral("mnuMerkitseMaksetuiksi_Click")}, {},
                      [&] { kirjaaAvoimetMaksetuiksi(paiva, tili, tosite); });
}

void mnuTaydennaAsiakasnumerot_Click()
{
    if (platform::forms::MsgBox(QStringLiteral("Täydennänkö Laskuotsikot-, Reskontra-, Tuoterivit- ja "
                                               "ALV-erittely-taulukkoon asiakasnumerot nimen perusteella "
                                               "asiakaskortistosta poimien?"),
                                platform::forms::vbYesNo + platform::forms::vbQuestion) != platform::forms::vbYes)
        return;
    platform::forms::HourGlass odota;
    // There is no trap here: an error, such as a customer register that is not found, goes on to
    // the caller after the hourglass has been dropped.
    taydennaAsiakasnumerot();
}

void mnuPaivitaOsoitteet_Click()
{
    if (platform::forms::MsgBox(QStringLiteral("Päivitänkö myyntireskontran osoitteet asiakaskortiston perusteella?"),
                                platform::forms::vbYesNo + platform::forms::vbQuestion) != platform::forms::vbYes)
        return;
    platform::forms::HourGlass odota;
    paivitaOsoitteet();
}

// Asks for the title, the payment dates and the invoice number limits in a modal form, and hands
// them to the VAT list. The form is reached by reference, so its fields can still be read after it
// has closed.
void mnuALVerittelySuorituksistaJaksolta_Click()
{
    RsNayta::gListaLaji = QStringLiteral("Suoritusten ALV");
    frmJaksoSuor &d = frmJaksoSuor::lomake();
    d.setWindowTitle(QStringLiteral("Suoritusten ALV-erittely valitulta jaksolta"));
    platform::forms::showModal(d);
    // Passed on before the early return, so the global tells of a cancelled form and also of an
    // accepted one, where it becomes false.
    QmvAloitus::gPeruutettu = d.cancelled();
    if (d.cancelled())
        return;
    // Lets waiting window events be handled, such as repainting where the form stood, before the
    // list is made.
    platform::forms::DoEvents();
    // The list's own date and number limits are left empty; the period and the invoice numbers go
    // in Kassaperuste instead, the numbers without surrounding spaces.
    ALV::alv_ErittelyLista(d.txtOtsikko->text(), QDate(), QDate(), std::nullopt, std::nullopt,
                           ALV::Kassaperuste{VareZevYht2::pvmTekstista(d.txtAlku->text()),
                                             VareZevYht2::pvmTekstista(d.txtLoppu->text()),
                                             d.txtAlkuLs->text().trimmed(), d.txtLoppuLs->text().trimmed()});
}

}  // namespace RsTyokalut
