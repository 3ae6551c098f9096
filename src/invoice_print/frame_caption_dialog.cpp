/*
 * Builds the dialog in which the user edits the captions and offsets of one form generation, and
 * keeps track of which dialog is open for each generation. The constructor creates the controls,
 * connects them, loads the settings into them and then registers the dialog. The buttons change
 * only the text fields; the settings are written when OK is pressed. Both caption tabs share the
 * same handlers, where a flag picks the upper frames (true) or the transfer form (false). The
 * registration ends when the dialog finishes or is destroyed.
 */
#include "invoice_print/frame_caption_dialog.h"

#include "invoice_print/form_test_print.h"
#include "invoice_print/frame_caption_tables.h"
#include "platform/forms/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::forms::named;

namespace {

LomakekehysDialogi *&ladattuDialogi(bool sarja2008)
{
    // One slot for each generation, null while no dialog is open. The slots do not own the
    // dialogs. The function returns a reference so that callers can also set the slot.
    static LomakekehysDialogi *dialogit[2] = {nullptr, nullptr};
    return dialogit[sarja2008 ? 1 : 0];
}

QLabel *teksti(const QString &s, QWidget *parent)
{
    auto *l = new QLabel(s, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// The keys are the names of the text fields, with the index in brackets for the caption arrays:
// the fourth upper caption is "txtYo(3)". The defaults are the Finnish/Swedish captions and empty
// offsets.
QHash<QString, QString> lomakekehystenOletukset(bool sarja2008)
{
    QHash<QString, QString> oletukset{{"txtYoAlku", QString()}, {"txtTsAlku", QString()}};
    const QStringList &yo = Lomakekehykset::ylaosa(sarja2008).suomiRuotsi;
    for (int i = 0; i < yo.size(); ++i)
        oletukset.insert(QStringLiteral("txtYo(%1)").arg(i), yo[i]);
    const QStringList &ts = Lomakekehykset::tilisiirto(sarja2008).suomiRuotsi;
    for (int i = 0; i < ts.size(); ++i)
        oletukset.insert(QStringLiteral("txtTs(%1)").arg(i), ts[i]);
    return oletukset;
}

LomakekehysDialogi::LomakekehysDialogi(bool sarja2008, Lomakeasetukset &asetukset, QWidget *parent)
    : QDialog(parent), m_sarja2008(sarja2008), m_asetukset(asetukset)
{
    tabKehykset = named(new QTabWidget(this), "tabKehykset");

    // Offsets
    auto *sijainti = new QWidget;
    auto *sg = new QGridLayout(sijainti);
    txtYoAlku = named(new QLineEdit(sijainti), "txtYoAlku");
    txtTsAlku = named(new QLineEdit(sijainti), "txtTsAlku");
    sg->addWidget(new QLabel(QStringLiteral("Siirrä yläosan kehystä"), sijainti), 0, 0);
    sg->addWidget(txtYoAlku, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("cm oletuskohdasta alaspäin"), sijainti), 0, 2);
    sg->addWidget(new QLabel(QStringLiteral("Siirrä alaosan tilisiirtoa"), sijainti), 1, 0);
    sg->addWidget(txtTsAlku, 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("cm oletuskohdasta alaspäin"), sijainti), 1, 2);
    sg->setRowStretch(2, 1);
    tabKehykset->addTab(sijainti, QStringLiteral("Kehysten sijainti"));

    // Builds the button row of one caption tab. The buttons come back through the reference
    // parameters, so the members are unset until this has run for their tab.
    const auto napit = [&](QWidget *sivu, const char *suffiksi, QPushButton *&ruotsi, QPushButton *&englanti,
                           QPushButton *&lle, QPushButton *&lta, QPushButton *&numeroi, QPushButton *&poista,
                           QPushButton *&testi, const char *testinNimi) {
        const QString s = QString::fromLatin1(suffiksi);
        const auto nappi = [&](const QString &otsikko, const QString &nimi) {
            auto *b = new QPushButton(otsikko, sivu);
            // The suffix tells the tabs apart: "cmdNumeroi" becomes "cmdNumeroiYo" or
            // "cmdNumeroiTs".
            b->setObjectName(nimi + s);
            return b;
        };
        ruotsi = nappi(QStringLiteral("Aseta suomi/ruotsi"), QStringLiteral("cmdAsetaSuomiRuotsi"));
        englanti = nappi(QStringLiteral("Aseta suomi/englanti"), QStringLiteral("cmdAsetaSuomiEnglanti"));
        lle = nappi(QStringLiteral("Leikepöydälle"), QStringLiteral("cmdLeikepoydalle"));
        lta = nappi(QStringLiteral("Leikepöydältä"), QStringLiteral("cmdLeikepoydalta"));
        numeroi = nappi(QStringLiteral("Numeroi"), QStringLiteral("cmdNumeroi"));
        poista = nappi(QStringLiteral("Poista numerot"), QStringLiteral("cmdPoistaNumerot"));
        testi = new QPushButton(QStringLiteral("Testituloste"), sivu);
        // The test button's name is given whole, because the two tabs do not follow one pattern:
        // cmdTestaaYo and cmdTestitulosteTs.
        testi->setObjectName(QString::fromLatin1(testinNimi));
        auto *rivi = new QHBoxLayout;
        for (QPushButton *b : {ruotsi, englanti, lle, lta, numeroi, poista, testi})
            rivi->addWidget(b);
        rivi->addStretch();
        return rivi;
    };

    // Upper-frame captions
    auto *yla = new QWidget;
    auto *yv = new QVBoxLayout(yla);
    yv->addWidget(teksti(QStringLiteral("Tekstit, jotka tulostuvat esipainetun laskulomakkeen yläosan luukkuihin "
                                        "käytettäessä muuttujaa @YOT tai @YO"),
                         yla));
    auto *yg = new QGridLayout;
    const Lomakekehykset::Tekstisarja &ylaSarja = Lomakekehykset::ylaosa(sarja2008);
    for (int i = 0; i < ylaSarja.nimet.size(); ++i) {
        auto *l = lblYo.add(i, new QLabel(ylaSarja.nimet[i], yla));
        auto *t = txtYo.add(i, new QLineEdit(yla));
        // Eight captions go below each other, then a new pair of label and field columns begins:
        // caption 10 lands in column 2, row 2.
        const int sarake = (i / 8) * 2, rivi = i % 8;
        yg->addWidget(l, rivi, sarake);
        yg->addWidget(t, rivi, sarake + 1);
    }
    yv->addLayout(yg);
    yv->addLayout(napit(yla, "Yo", cmdAsetaSuomiRuotsiYo, cmdAsetaSuomiEnglantiYo, cmdLeikepoydalleYo,
                        cmdLeikepoydaltaYo, cmdNumeroiYo, cmdPoistaNumerotYo, cmdTestaaYo, "cmdTestaaYo"));
    yv->addStretch();
    tabKehykset->addTab(yla, QStringLiteral("Yläosan tekstit"));

    // Transfer-form captions
    auto *ts = new QWidget;
    auto *tv = new QVBoxLayout(ts);
    tv->addWidget(teksti(QStringLiteral("Tekstit, jotka tulostuvat esipainetun laskulomakkeen tilisiirron luukkuihin "
                                        "käytettäessä muuttujaa @PST tai @PS. HUOM: Nämä määritykset eivät ole "
                                        "käytössä ")
                             + (sarja2008 ? QStringLiteral("tulostettaessa") : QStringLiteral("tulostttaessa"))
                             + QStringLiteral(" 3 tilisiirtoa arkille,"),
                         ts));
    auto *tg = new QGridLayout;
    const Lomakekehykset::Tekstisarja &tsSarja = Lomakekehykset::tilisiirto(sarja2008);
    // Rounded up, so the left half takes the odd one: of 15 captions 8 go left and 7 right, and
    // caption 8 starts the right half at row 0. With no captions the loop below does not run, so
    // nothing is divided by zero.
    const int puolet = int(tsSarja.nimet.size() + 1) / 2;
    for (int i = 0; i < tsSarja.nimet.size(); ++i) {
        auto *l = lblTs.add(i, new QLabel(tsSarja.nimet[i], ts));
        auto *t = txtTs.add(i, new QLineEdit(ts));
        const int sarake = (i / puolet) * 2, rivi = i % puolet;
        tg->addWidget(l, rivi, sarake);
        tg->addWidget(t, rivi, sarake + 1);
    }
    tv->addLayout(tg);
    tv->addLayout(napit(ts, "Ts", cmdAsetaSuomiRuotsiTs, cmdAsetaSuomiEnglantiTs, cmdLeikepoydalleTs,
                        cmdLeikepoydaltaTs, cmdNumeroiTs, cmdPoistaNumerotTs, cmdTestitulosteTs, "cmdTestitulosteTs"));
    tv->addStretch();
    tabKehykset->addTab(ts, QStringLiteral("&Tilisiirron tekstit"));

    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    // Enter in a text field then works as OK and saves.
    cmdOK->setDefault(true);
    auto *alarivi = new QHBoxLayout;
    alarivi->addStretch();
    alarivi->addWidget(cmdOK);
    alarivi->addWidget(cmdPeruuta);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(tabKehykset);
    asettelu->addLayout(alarivi);

    // One pass for each tab. It must come after both button rows are built, since it connects the
    // member pointers they fill in. The handlers capture `y` by value because it is gone when a
    // button is clicked.
    for (const bool y : {true, false}) {
        connect(y ? cmdAsetaSuomiRuotsiYo : cmdAsetaSuomiRuotsiTs, &QPushButton::clicked, this,
                [this, y] { asetaSarja(y, false); });
        connect(y ? cmdAsetaSuomiEnglantiYo : cmdAsetaSuomiEnglantiTs, &QPushButton::clicked, this,
                [this, y] { asetaSarja(y, true); });
        connect(y ? cmdLeikepoydalleYo : cmdLeikepoydalleTs, &QPushButton::clicked, this, [this, y] { leikepoydalle(y); });
        connect(y ? cmdLeikepoydaltaYo : cmdLeikepoydaltaTs, &QPushButton::clicked, this, [this, y] { leikepoydalta(y); });
        connect(y ? cmdNumeroiYo : cmdNumeroiTs, &QPushButton::clicked, this, [this, y] { numeroi(y); });
        connect(y ? cmdPoistaNumerotYo : cmdPoistaNumerotTs, &QPushButton::clicked, this, [this, y] { poistaNumerot(y); });
        connect(y ? cmdTestaaYo : cmdTestitulosteTs, &QPushButton::clicked, this, [this, y] { testituloste(y); });
    }
    connect(cmdOK, &QPushButton::clicked, this, &LomakekehysDialogi::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);

    // Loading needs the finished controls, so it comes after all of them are created.
    m_asetukset.lataa(this);
    // OK and Peruuta unload the dialog: the drawings then read the saved captions again.
    ladattuDialogi(m_sarja2008) = this;
    // Runs for both OK and Peruuta. The comparison keeps an older dialog from clearing the slot of
    // a newer one of the same generation, which has taken its place.
    connect(this, &QDialog::finished, this, [this] {
        if (ladattuDialogi(m_sarja2008) == this)
            ladattuDialogi(m_sarja2008) = nullptr;
    });
}

LomakekehysDialogi::~LomakekehysDialogi()
{
    // Covers a dialog destroyed without having finished; after a normal close the slot no longer
    // points here.
    if (ladattuDialogi(m_sarja2008) == this)
        ladattuDialogi(m_sarja2008) = nullptr;
}

// Null when no dialog of that generation is open, so callers must test the result, and not keep it
// past the dialog's closing.
LomakekehysDialogi *LomakekehysDialogi::ladattu(bool sarja2008)
{
    return ladattuDialogi(sarja2008);
}

// Both arrays hold their fields in the order of the caption tables, which the caption sets and the
// clipboard lines rely on.
QList<QLineEdit *> LomakekehysDialogi::laatikot(bool yla) const
{
    return yla ? txtYo.members() : txtTs.members();
}

void LomakekehysDialogi::cmdOK_Click()
{
    if (!m_asetukset.tallenna(this))
        return;  // a value the settings file cannot hold: the dialog stays open
    accept();
}

void LomakekehysDialogi::asetaSarja(bool yla, bool englanti)
{
    const Lomakekehykset::Tekstisarja &sarja =
        yla ? Lomakekehykset::ylaosa(m_sarja2008) : Lomakekehykset::tilisiirto(m_sarja2008);
    const QStringList &tekstit = englanti ? sarja.suomiEnglanti : sarja.suomiRuotsi;
    const QList<QLineEdit *> boxit = laatikot(yla);
    // `value` gives an empty text past the end of the list, so a field without a caption in the
    // set is cleared. The user's own texts are overwritten, but the saved ones stay until OK.
    for (int i = 0; i < boxit.size(); ++i)
        boxit[i]->setText(tekstit.value(i));
}

void LomakekehysDialogi::leikepoydalle(bool yla)
{
    QString teksti;
    // Each field gives one line, an empty one too, so that leikepoydalta can put every text back
    // in its own field.
    for (QLineEdit *t : laatikot(yla))
        teksti += t->text() + QStringLiteral("\r\n");
    QClipboard *leikepoyta = QApplication::clipboard();
    leikepoyta->clear();
    leikepoyta->setText(teksti);
}

void LomakekehysDialogi::leikepoydalta(bool yla)
{
    QString teksti = QApplication::clipboard()->text();
    // An empty clipboard, or one without text, leaves the captions as they are.
    if (teksti.isEmpty())
        return;
    teksti += QStringLiteral("\r\n");
    // Lines go to the fields by position. "A\r\nB" becomes "A\r", "B\r" and an empty piece, so the
    // first two fields get A and B and the rest are cleared. Lines beyond the last field are
    // dropped.
    const QStringList palat = teksti.split(u'\n');
    const QList<QLineEdit *> boxit = laatikot(yla);
    for (int k = 0; k < boxit.size(); ++k) {
        QString pala = palat.value(k);
        // Lines from a Linux editor end in a bare LF: only a CR is taken off the end.
        if (pala.endsWith(u'\r'))
            pala.chop(1);
        boxit[k]->setText(pala);
    }
}

void LomakekehysDialogi::numeroi(bool yla)
{
    // Puts the field's number, counted from 1, before its text, so a test print shows which field
    // fills which place. The number becomes part of the caption and is saved with it on OK. A
    // second press adds another: "(1)(1)Saaja".
    const QList<QLineEdit *> boxit = laatikot(yla);
    for (int k = 0; k < boxit.size(); ++k)
        boxit[k]->setText(QStringLiteral("(%1)").arg(k + 1) + boxit[k]->text());
}

void LomakekehysDialogi::poistaNumerot(bool yla)
{
    for (QLineEdit *t : laatikot(yla)) {
        const QString s = t->text();
        const qsizetype loppu = s.indexOf(u')');
        // Removes one bracketed start for each press: "(1)(1)Saaja" becomes "(1)Saaja". What is
        // inside the brackets is not checked, so a caption that itself begins with a bracketed
        // word loses that word too.
        if (s.startsWith(u'(') && loppu >= 0)
            t->setText(s.mid(loppu + 1));
    }
}

// The dialog stays open and registered during the print, so captions can be tried out before they
// are saved. The object name goes along as the module named in error reports.
void LomakekehysDialogi::testituloste(bool yla)
{
    // Both dialogs ask with the same codes: the part drawn is of the company's generation.
    LsTulosta::se_LomakkeenTestituloste(yla ? QStringLiteral("3") : QStringLiteral("2"), objectName());
}
