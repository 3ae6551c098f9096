/*
 * Builds a ledger row editor from a list of column names and saves what is typed as a corrected or
 * a new row. The constructor makes one box per column and keeps them in m_laatikot, keyed by
 * column name, which loading, checking and saving all go through. For a correction, lataa must
 * succeed before OK, since it sets the row id and the values as read that korjaaRivi is given. OK
 * checks dates, then numbers, then stores, and closes the dialog only when storing has succeeded.
 */
#include "ledger/frmMuutaTietoja.h"

#include "company/form_init.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "ledger/ledger_amount_boxes.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Plain char literals holding UTF-8; they contain ä and ö, so they are converted with fromUtf8
// wherever they are used.
struct Kentta {
    const char *sarake, *otsikko;
};

// Every column's box caption, in table order.
const Kentta kKentat[] = {
    {"Tila", "Tila"},
    {"Asiakasnumero", "Asiakasnumero"},
    {"Laskunnumero", "Laskunnumero"},
    {"Viitenumero", "Viitenumero"},
    {"Laskun pvm", "Laskun pvm"},
    {"Laskun tositenumero", "Laskun tos.no"},
    {"Kassa-ale pvm", "Kassa-ale pvm"},
    {"Kassa-mk", "Kassasumma"},
    {"Eräpäivä", "Eräpäivä"},
    {"Laskutettu mk", "Laskutettu"},
    {"Avoinna mk", "Avoinna"},
    {"Viimeisin suoritus numero", "Viim. suor. nro"},
    {"Viimeisin suorituspäivä", "Viim. suor. pvm"},
    {"Viimeisin suoritus mk", "Viim. suor."},
    {"Pankkitili", "Pankkitili"},
    {"Suoritusta mk", "Suoritusta"},
    {"Ylikorkoa mk", "Ylikorkoa"},
    {"Korkotili", "Korkotili"},
    {"Kassa-alea mk", "Kassa-alea"},
    {"Kassa-ale tili", "Kassa-ale tili"},
    {"Suorituksen tositenumero", "Suor. tos.no"},
    {"Monesko karhu", "Monesko karhu"},
    {"Karhupäivä", "Karhupäivä"},
    {"Trattapäivä", "Trattapäivä"},
    {"Protestoitu", "Protestoitu"},
    {"Vapaa teksti", "Vapaa teksti"},
    {"Asiakkaan nimi", "As. nimi"},
    {"Asiakkaan lisänimi", "As. lisänimi"},
    {"Asiakkaan osoite", "As. osoite"},
    {"Asiakkaan paikka", "As. paikka"},
    {"Asiakkaan puhelin", "As. puhelin"},
    {"Korkolasku", "Korkolasku"},
    {"Korkolaskutettu pvm", "Korkolask. pvm"},
    {"Korkolasku numero", "Korkolasku no"},
    {"Korkoprosentti", "Korkoprosentti"},
};

// The boxes of an invoice added by hand ([Avoinna mk] among them, hidden).
const QStringList kLaskunSarakkeet = {
    QStringLiteral("Asiakasnumero"),     QStringLiteral("Laskunnumero"),       QStringLiteral("Viitenumero"),
    QStringLiteral("Laskun pvm"),        QStringLiteral("Laskun tositenumero"), QStringLiteral("Kassa-ale pvm"),
    QStringLiteral("Kassa-mk"),          QStringLiteral("Eräpäivä"),           QStringLiteral("Laskutettu mk"),
    QStringLiteral("Avoinna mk"),        QStringLiteral("Korkoprosentti"),     QStringLiteral("Asiakkaan nimi"),
    QStringLiteral("Asiakkaan lisänimi"), QStringLiteral("Asiakkaan osoite"),   QStringLiteral("Asiakkaan paikka"),
    QStringLiteral("Asiakkaan puhelin")};

// The date boxes in the order they are checked, with their messages.
struct Paivays {
    // sarake must match a column name exactly, as it is the key by which the box is looked up.
    const char *sarake, *viesti;
};
const Paivays kRivinPaivaykset[] = {
    {"Eräpäivä", "Syötä eräpäiväksi kelvollinen päivämäärä"},
    {"Karhupäivä", "Syötä karhupäiväksi kelvollinen päivämäärä"},
    {"Kassa-ale pvm", "Syötä kassa-alennetun summan päiväykseksi kelvollinen päivämäärä"},
    {"Korkolaskutettu pvm", "Syötä korkolaskutuspäiväksi kelvollinen päivämäärä"},
    {"Laskun pvm", "Syötä laskun päiväksi kelvollinen päivämäärä"},
    {"Trattapäivä", "Syötä trattapäiväksi kelvollinen päivämäärä"},
    {"Viimeisin suorituspäivä", "Syötä viimeisimmäksi suorituspäiväksi kelvollinen päivämäärä"},
};

// A column missing from the table gets its own name as the caption.
QString otsikko(const QString &sarake)
{
    for (const Kentta &k : kKentat)
        if (sarake == QString::fromUtf8(k.sarake))
            return QString::fromUtf8(k.otsikko);
    return sarake;
}

// Drops spaces, hyphens and full stops but keeps the letter case: "Kassa-ale pvm" gives
// "txtKassaalepvm".
QString laatikonNimi(const QString &sarake)
{
    QString n = sarake;
    n.remove(u' ');
    n.remove(u'-');
    n.remove(u'.');
    return QStringLiteral("txt") + n;
}

bool tyhjaTaiPaiva(const QString &t) { return t.trimmed().isEmpty() || VareZevYht2::pvmTekstista(t).isValid(); }

}  // namespace

frmMuutaTietoja::frmMuutaTietoja(Kaytto kaytto, QWidget *parent) : HiddenDialog(parent), m_kaytto(kaytto)
{
    const bool lasku = kaytto == Kaytto::LisaaLasku;
    setObjectName(lasku ? QStringLiteral("frmLisaaLasku") : QStringLiteral("frmMuutaTietoja"));
    setWindowTitle(lasku                     ? QStringLiteral("Lisää lasku käsin")
                   : kaytto == Kaytto::Lisaa ? QStringLiteral("Lisää reskontratapahtuma")
                                             : QStringLiteral("Korjaa reskontratapahtumaa"));
    auto *ruudukko = new QGridLayout;
    const QStringList sarakkeet = lasku ? kLaskunSarakkeet : RsMuokkaa::kMuokattavatSarakkeet;
    // Rounded up, so with an odd count the left half gets the extra box. The 16 invoice columns
    // give 8 rows: index 7 is the last on the left, and index 8, "Laskutettu mk", starts the right
    // half at row 0, grid columns 2 and 3.
    const int rivejaSarakkeessa = (int(sarakkeet.size()) + 1) / 2;
    for (int i = 0; i < sarakkeet.size(); ++i) {
        const QString &sarake = sarakkeet.at(i);
        auto *box = new QLineEdit(this);
        box->setObjectName(laatikonNimi(sarake));
        auto *nimi = new QLabel(otsikko(sarake), this);
        nimi->setBuddy(box);
        ruudukko->addWidget(nimi, i % rivejaSarakkeessa, 2 * (i / rivejaSarakkeessa));
        ruudukko->addWidget(box, i % rivejaSarakkeessa, 2 * (i / rivejaSarakkeessa) + 1);
        m_laatikot.insert(sarake, box);
        // Hidden but still in m_laatikot, so its text is saved with the row like the others.
        if (lasku && sarake == QLatin1String("Avoinna mk")) {
            box->hide();
            nimi->hide();
        }
    }
    m_sarakkeet = sarakkeet;
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(ruudukko);
    asettelu->addLayout(platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta));
    // Has to follow okCancelButtons, which sets cmdPeruuta. isHidden is true here only for a box
    // hidden explicitly; isVisible would be false for every box, as the dialog has not been shown
    // yet.
    for (const QString &sarake : sarakkeet) {
        if (RsMuokkaa::onLukusarake(sarake) && !laatikko(sarake)->isHidden())
            RsSyotto::tarkistaPoistuttaessa(laatikko(sarake), cmdPeruuta, [this, sarake] { return lukuKelpaa(sarake); });
    }
    // textChanged also fires when the text is set by code, so the open amount follows the invoiced
    // amount however that box is filled.
    if (lasku)
        connect(laatikko(QStringLiteral("Laskutettu mk")), &QLineEdit::textChanged, this,
                [this](const QString &t) { laatikko(QStringLiteral("Avoinna mk"))->setText(t); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
    QmvGlobaalit::se_AlustaLomake(this);
    laatikko(lasku ? QStringLiteral("Asiakasnumero") : QStringLiteral("Tila"))->setFocus();
}

// Fills the boxes from the stored row. When no row is found it returns false with the boxes and
// m_tunniste unchanged, though m_luettu is already empty.
bool frmMuutaTietoja::lataa(const QString &reskontratunniste)
{
    m_luettu = RsMuokkaa::lueRivi(reskontratunniste);
    if (m_luettu.isEmpty())
        return false;
    m_tunniste = reskontratunniste;
    // Goes by the boxes, not by the row, so a column that was read but has no box stays only in
    // m_luettu.
    for (auto it = m_laatikot.cbegin(); it != m_laatikot.cend(); ++it)
        it.value()->setText(VareZevYht2::arvonTeksti(m_luettu.value(it.key())));
    return true;
}

// Returns only the first message and leaves showing it to the caller. An invoice added by hand
// must have an invoice date, and that is checked before all other dates; in the other uses the
// same box may be empty.
QString frmMuutaTietoja::TarkistaSyotteet() const
{
    if (m_kaytto == Kaytto::LisaaLasku) {
        const QString pvm = laatikko(QStringLiteral("Laskun pvm"))->text();
        if (pvm.trimmed().isEmpty())
            return QStringLiteral("Syötä laskulle päivämäärä");
        if (!tyhjaTaiPaiva(pvm))
            return QStringLiteral("Syötä laskulle kelvollinen päivämäärä");
    }
    // The table covers every use, so columns without a box here, such as "Karhupäivä" for an
    // invoice added by hand, are skipped through the null pointer.
    for (const Paivays &p : kRivinPaivaykset)
        if (QLineEdit *box = laatikko(QString::fromUtf8(p.sarake)); box && !tyhjaTaiPaiva(box->text()))
            return QString::fromUtf8(p.viesti);
    return QString();
}

// Shows its message itself, so a caller only has to stop on false. It needs a column that has a
// box, since the pointer is not tested.
bool frmMuutaTietoja::lukuKelpaa(const QString &sarake) const
{
    const QString teksti = laatikko(sarake)->text();
    QString viesti;
    if (RsMuokkaa::luettuLuku(teksti, &viesti))
        return true;
    platform::forms::MsgBox(QStringLiteral("Kentän \"%1\" arvo \"%2\" ei kelpaa. %3 Korjaa se tai jätä kenttä "
                                           "tyhjäksi (tyhjä tallentuu nollana).")
                                .arg(otsikko(sarake), teksti, viesti),
                            platform::forms::vbExclamation);
    return false;
}

void frmMuutaTietoja::cmdOK_Click()
{
    VareZevYht2::trap({0, objectName(), QStringLiteral("cmdOK_Click")}, {}, [&] {
        if (const QString viesti = TarkistaSyotteet(); !viesti.isEmpty()) {
            platform::forms::MsgBox(viesti, platform::forms::vbExclamation);
            return;
        }
        // The number boxes in the order they stand, the one typed into named: a hidden box only
        // repeats another's text.
        for (const QString &sarake : std::as_const(m_sarakkeet)) {
            // The order of the tests matters: lukuKelpaa opens a message box, so it must run only
            // for visible number boxes. The loop ends at the first bad one, with its text selected
            // for retyping.
            if (!RsMuokkaa::onLukusarake(sarake) || laatikko(sarake)->isHidden() || lukuKelpaa(sarake))
                continue;
            laatikko(sarake)->setFocus();
            laatikko(sarake)->selectAll();
            return;
        }
        // Takes hidden boxes too, which is how the open amount of an invoice added by hand gets
        // into the row.
        QMap<QString, QString> tekstit;
        for (auto it = m_laatikot.cbegin(); it != m_laatikot.cend(); ++it)
            tekstit.insert(it.key(), it.value()->text());
        QString virheellinen;
        RsMuokkaa::Rivi arvot = RsMuokkaa::tallennettavat(tekstit, &virheellinen);
        if (!virheellinen.isEmpty() && !lukuKelpaa(virheellinen))
            return;
        try {
            // A correction passes both the values as read and the new ones; the other two uses add
            // a row and keep the id it was given, which tallennettu() then returns.
            if (m_kaytto == Kaytto::Korjaa) {
                RsMuokkaa::korjaaRivi(m_tunniste, m_luettu, arvot);
            } else {
                // This use has no "Tila" box, so the open state is set here.
                if (m_kaytto == Kaytto::LisaaLasku)
                    arvot.insert(QStringLiteral("Tila"), RsRivit::TilaAvoin);
                m_tunniste = RsMuokkaa::lisaaRivi(arvot, true);
            }
        } catch (const platform::VbError &v) {
            // Only this error number is treated as a message to the user, after which the dialog
            // stays open with the typed texts. Any other error goes on to the surrounding trap.
            if (v.number() != platform::err::InvalidProcedureCall)
                throw;
            platform::forms::MsgBox(v.description(), platform::forms::vbExclamation);
            return;
        }
        ok();
    });
}
