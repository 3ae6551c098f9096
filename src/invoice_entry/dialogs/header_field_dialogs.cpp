/*
 * Two settings dialogs that tie header fields of a document to fields of the customer register.
 * Each fills its combos with the register's field names, keeps stored ties the lists lack, and
 * saves the choices under names such as cboAkKentta(0). After a save, with the entry window open,
 * taytaSidotut() fetches the customer on screen and copies the tied values into the header arrays,
 * which are then refreshed. The settings objects are shared with the static readers, so a saved
 * tie is seen without reopening a dialog.
 */
#include "invoice_entry/dialogs/header_field_dialogs.h"

#include "documents/document/option_dialog_settings.h"

#include "foundation/session_globals.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "company/dialog_settings.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::forms::named;

namespace {

// Only frmMaaritaOts34 reports errors under this constant; frmMaaritaViitteemme passes its own
// name.
const QString kModuuli = QStringLiteral("frmMaaritaOts34");

QString taulukkonimi(const char *nimi, int i)
{
    // Builds an indexed control name: "cboAkKentta" and 2 give "cboAkKentta(2)". The same text
    // serves as object name and settings key, so a change here would cut stored values off.
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(nimi)).arg(i);
}

// Every combo: an empty item, then the fields of Asiakkaat in field order. Raises the database's
// errors (3024 when the register is missing) after filling what it could.
void taytaKenttalistat(const QVector<QComboBox *> &listat)
{
    // Done before the database is opened, so each combo has its empty item, meaning no tie, even
    // when opening fails.
    for (QComboBox *c : listat) {
        c->clear();
        c->addItem(QString());
    }
    auto kortisto = platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")),
                                                  platform::dao::OpenMode::ReadOnly);
    // Fetches no rows, only the field definitions.
    auto rs = kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE 0 = 1"),
                                     platform::dao::dbOpenSnapshot);
    QStringList kentat;
    for (int i = 0; i < rs.Fields.Count(); ++i)
        kentat << rs.Fields[i].Name();
    rs.Close();
    kortisto.Close();
    // The combos are filled only after all names have been read, so an error on the way leaves
    // them all alike.
    for (QComboBox *c : listat)
        c->addItems(kentat);
}

// A stored tie to a field the list does not show (a register that is missing now) stays chosen,
// so that "&OK" does not drop it.
void sailytaTuntemattomat(const QVector<QComboBox *> &listat, Lomakeasetukset &a)
{
    for (int i = 0; i < listat.size(); ++i) {
        // The position in the list must equal the index in the settings key, which holds because
        // the combos are appended in the order they are named.
        const QString arvo = a.arvo(taulukkonimi("cboAkKentta", i));
        // Case counts in the match, so a stored name that differs only in case is added as an item
        // of its own.
        if (!arvo.isEmpty() && listat[i]->findText(arvo, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            listat[i]->addItem(arvo);
            listat[i]->setCurrentIndex(listat[i]->count() - 1);
        }
    }
}

// The given fields of the customer whose number is on the entry screen; empty when there is none.
QHash<QString, QVariant> asiakkaanKentat(const QString &asno, const QStringList &kentat)
{
    QHash<QString, QVariant> arvot;
    auto kortisto = platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")),
                                                  platform::dao::OpenMode::ReadOnly);
    // The number is bound as a parameter, so quotes in it cannot break the query.
    auto rs = kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ?"),
                                     platform::dao::dbOpenSnapshot, {asno});
    // An unknown number gives an empty hash, which taytaSidotut() takes as a sign to change
    // nothing.
    if (!rs.Eof()) {
        for (const QString &k : kentat)
            arvot.insert(k, rs.Fields[k].Value());
    }
    rs.Close();
    kortisto.Close();
    return arvot;
}

QString asnoRuudulla()
{
    LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna();
    // Without an entry window the answer is empty, the same as for a document with no customer
    // number.
    return ikkuna ? ikkuna->asno() : QString();
}

// Copies the tied customer fields into the rows of the arrays: tie i → (taulukot[i], rivit[i]).
void taytaSidotut(const QStringList &sidokset, const QVector<LsGlobaalit::Otsikkotaulukko *> &taulukot,
                  const QVector<int> &rivit)
{
    const QString asno = asnoRuudulla();
    // Each early return leaves the header as it stands: no customer number, no ties at all, or no
    // such customer.
    if (asno.trimmed().isEmpty())
        return;
    // Only real ties are requested, since an empty name is not a field of the register.
    QStringList kentat;
    for (const QString &k : sidokset)
        if (!k.isEmpty())
            kentat << k;
    if (kentat.isEmpty())
        return;
    const QHash<QString, QVariant> arvot = asiakkaanKentat(asno, kentat);
    if (arvot.isEmpty())
        return;
    // Walks all ties, including empty ones, because the index also selects the array and the row.
    // Both vectors must therefore be at least as long as sidokset.
    for (int i = 0; i < sidokset.size(); ++i) {
        if (sidokset[i].isEmpty())
            continue;
        // Column 1 receives the value and overwrites what was typed there. A field that is empty
        // in the register clears the cell.
        LsGlobaalit::Otsikkotaulukko &t = *taulukot[i];
        if (rivit[i] < t.MR())
            t(rivit[i], 1) = arvot.value(sidokset[i]).toString();
    }
}

}  // namespace

// --- frmMaaritaOts34 ------------------------------------------------------------------------

frmMaaritaOts34::frmMaaritaOts34(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmMaaritaOts34"));
    setWindowTitle(QStringLiteral("Määritä laskun otsikkotietojen lisäkentät"));
    auto *ruudukko = new QGridLayout;
    ruudukko->addWidget(new QLabel(QStringLiteral("Lisäkenttien otsikot"), this), 0, 1);
    ruudukko->addWidget(
        new QLabel(QStringLiteral("Otetaan/tallennetaan kentän tieto asiakaskortiston kentästä/kenttään:"), this), 0, 2);
    // The names and settings count from 0, the visible labels and grid rows from 1, as grid row 0
    // holds the headings. The button below goes to row 7, just after the sixth pair.
    for (int i = 0; i < 6; ++i) {
        auto *txt = new QLineEdit(this);
        txt->setObjectName(taulukkonimi("txtOtsikko", i));
        auto *cbo = new QComboBox(this);
        cbo->setObjectName(taulukkonimi("cboAkKentta", i));
        txtOtsikko << txt;
        cboAkKentta << cbo;
        ruudukko->addWidget(new QLabel(QString::number(i + 1), this), i + 1, 0);
        ruudukko->addWidget(txt, i + 1, 1);
        ruudukko->addWidget(cbo, i + 1, 2);
    }
    cmdAsetaOletus = named(
        new QPushButton(QStringLiteral("<<== aseta asiakaskortistosta poimittaviksi oletuskentiksi"), this),
        "cmdAsetaOletus");
    ruudukko->addWidget(cmdAsetaOletus, 7, 2);
    chkPiilota = named(new QCheckBox(QStringLiteral("Piilota lisäkentät, jotta tuoteriveille jää enemmän tilaa "
                                                    "laskunsyöttöikkunassa"),
                                     this),
                       "chkPiilota");
    sisalto->addLayout(ruudukko);
    sisalto->addWidget(chkPiilota);
    connect(cmdAsetaOletus, &QPushButton::clicked, this, &frmMaaritaOts34::cmdAsetaOletus_Click);

    // A missing register opens the dialog silently with the lists as far as they were filled.
    VareZevYht2::trap({1, kModuuli, QStringLiteral("Form_Load")}, {},
                      [&] { VareZevYht2::passOver({3024}, [&] { taytaKenttalistat(cboAkKentta); }); });
    valmis();
    // Comes after the lists are filled and valmis() has run, since it compares stored ties with
    // the finished lists and sets the selection itself.
    sailytaTuntemattomat(cboAkKentta, m_asetukset);
}

Lomakeasetukset &frmMaaritaOts34::asetukset()
{
    return LsLaskunSyotto::lisakenttienAsetukset();
}

void frmMaaritaOts34::run(QWidget *parent)
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuMaaritaOts34_Click")}, {}, [&] {
        frmMaaritaOts34 dlg(parent);
        platform::forms::showModal(dlg);
    });
}

QString frmMaaritaOts34::otsikko(int i)
{
    // Reads the stored title, not the edit box, so unsaved typing does not show here.
    return asetukset().arvo(taulukkonimi("txtOtsikko", i));
}

QString frmMaaritaOts34::kentta(int i)
{
    return LsLaskunSyotto::lisakentanKentta(i);
}

bool frmMaaritaOts34::piilota()
{
    return asetukset().valittu(QStringLiteral("chkPiilota"));
}

void frmMaaritaOts34::cmdAsetaOletus_Click()
{
    VareZevYht2::trap({2, kModuuli, QStringLiteral("cmdAsetaOletus_Click")}, {}, [&] {
        // Six titles but only four ties follow: the fifth and sixth combos keep their choice. The
        // third pair differs in name, as the title Verkkolaskuosoite is tied to the field
        // Koodirivi. Only the controls change here; saving is left to OK.
        const QStringList otsikot{QStringLiteral("Y-tunnus"),    QStringLiteral("Maksuehto"),
                                  QStringLiteral("Verkkolaskuosoite"), QStringLiteral("Sähköposti"),
                                  QStringLiteral("Lisätieto 5"), QStringLiteral("Lisätieto 6")};
        for (int i = 0; i < 6; ++i)
            txtOtsikko[i]->setText(otsikot[i]);
        // A field the register lacks leaves its tie as it was.
        const QStringList kentat{QStringLiteral("Y-tunnus"), QStringLiteral("Maksuehto"), QStringLiteral("Koodirivi"),
                                 QStringLiteral("Sähköposti")};
        for (int i = 0; i < kentat.size(); ++i) {
            const int kohta = cboAkKentta[i]->findText(kentat[i], Qt::MatchExactly | Qt::MatchCaseSensitive);
            // findText gives -1 for a missing name, and index 0 is the empty item, so a real field
            // is always above 0.
            if (kohta > 0)
                cboAkKentta[i]->setCurrentIndex(kohta);
        }
    });
}

void frmMaaritaOts34::cmdOK_Click()
{
    VareZevYht2::trap({3, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        if (!m_asetukset.tallenna(this))
            return;  // a value the settings file cannot hold: the dialog stays open
        // The screen is updated only when an entry window exists. The titles, hiding and ties are
        // read back from the settings, so this has to follow the save.
        if (LsLaskunSyotto::Laskuruutu *ikkuna = LsLaskunSyotto::syottoikkuna()) {
            ikkuna->uudistaLisakenttienOtsikot();
            ikkuna->asetteleLisakentat(piilota());
            QStringList sidokset;
            for (int i = 0; i < 6; ++i)
                sidokset << kentta(i);
            using LsGlobaalit::UserDataOts3;
            using LsGlobaalit::UserDataOts4;
            // Ties 0 to 2 go to rows 0 to 2 of UserDataOts3 and ties 3 to 5 to the same rows of
            // UserDataOts4; tie 4, for example, lands in row 1 of UserDataOts4.
            taytaSidotut(sidokset, {&UserDataOts3, &UserDataOts3, &UserDataOts3, &UserDataOts4, &UserDataOts4,
                                    &UserDataOts4},
                         {0, 1, 2, 0, 1, 2});
            // Both arrays are refreshed even when no customer value was copied.
            UserDataOts3.Refresh();
            UserDataOts4.Refresh();
        }
    });
    accept();
}

// --- frmMaaritaViitteemme -------------------------------------------------------------------

frmMaaritaViitteemme::frmMaaritaViitteemme(QWidget *parent) : AsetusDialogi(asetukset(), parent)
{
    setObjectName(QStringLiteral("frmMaaritaViitteemme"));
    setWindowTitle(QStringLiteral("Mistä asiakaskortiston kentästä tuodaan tieto?"));
    auto *ruudukko = new QGridLayout;
    ruudukko->addWidget(new QLabel(QStringLiteral("saa arvon asiakaskortiston kentästä:"), this), 0, 1);
    // The order fixes the meaning of the index: 0, 1 and 2 are also the settings keys and the rows
    // of UserDataOts2 filled on OK.
    const QStringList nimet{QStringLiteral("Vitteenne"), QStringLiteral("Vitteemme"), QStringLiteral("Toimitus")};
    for (int i = 0; i < 3; ++i) {
        auto *cbo = new QComboBox(this);
        cbo->setObjectName(taulukkonimi("cboAkKentta", i));
        cboAkKentta << cbo;
        ruudukko->addWidget(new QLabel(nimet[i], this), i + 1, 0);
        ruudukko->addWidget(cbo, i + 1, 1);
    }
    sisalto->addLayout(ruudukko);
    // Unlike the other dialog, a missing register is not passed over here but goes to the trap
    // like any other error.
    VareZevYht2::trap({1, QStringLiteral("frmMaaritaViitteemme"), QStringLiteral("Form_Load")}, {},
                      [&] { taytaKenttalistat(cboAkKentta); });
    valmis();
    sailytaTuntemattomat(cboAkKentta, m_asetukset);
}

Lomakeasetukset &frmMaaritaViitteemme::asetukset()
{
    // Built at the first call and then shared by the dialog and kentta(). The keys equal the
    // combos' object names, and the empty defaults mean no tie.
    static Lomakeasetukset a(yrityksenTiedosto("maarvmme.oma"),
                             {{"cboAkKentta(0)", ""}, {"cboAkKentta(1)", ""}, {"cboAkKentta(2)", ""}});
    return a;
}

void frmMaaritaViitteemme::run(QWidget *parent)
{
    VareZevYht2::trap({0, QStringLiteral("frmLasku"), QStringLiteral("mnuMaaritaViitteemme_Click")}, {}, [&] {
        frmMaaritaViitteemme dlg(parent);
        platform::forms::showModal(dlg);
    });
}

QString frmMaaritaViitteemme::kentta(int i)
{
    // Trimmed, so a stored value of spaces alone counts as no tie in taytaSidotut().
    return asetukset().arvo(taulukkonimi("cboAkKentta", i)).trimmed();
}

void frmMaaritaViitteemme::cmdOK_Click()
{
    VareZevYht2::trap({2, QStringLiteral("frmMaaritaViitteemme"), QStringLiteral("cmdOK_Click")}, {}, [&] {
        if (!m_asetukset.tallenna(this))
            return;  // a value the settings file cannot hold: the dialog stays open
        if (LsLaskunSyotto::syottoikkuna()) {
            using LsGlobaalit::UserDataOts2;
            // Runs after the save because kentta() reads the stored ties; tie i fills row i.
            taytaSidotut({kentta(0), kentta(1), kentta(2)}, {&UserDataOts2, &UserDataOts2, &UserDataOts2},
                         {0, 1, 2});
            UserDataOts2.Refresh();
        }
    });
    accept();
}
