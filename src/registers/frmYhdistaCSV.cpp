/*
 * Lets the user choose a CSV file, map its columns to the fields of a register and see the result
 * on the first two records before accepting. The caller gives the field names with asetaKentat
 * first, because the preview goes through the rows made there and takes their number from
 * lblFields. The merge is not done in this dialog: it ends with Tag set to "aja" or "exit", and
 * the controls hold the chosen settings. Accepting also saves those settings, and Command1 brings
 * them back into the form.
 */
#include "registers/frmYhdistaCSV.h"
#include "ui_frmYhdistaCSV.h"

#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "foundation/text_fields.h"
#include "platform/core/twips.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "registers/register_globals.h"
#include "report_engine/csv_fields.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace platform::forms;
using VareZevYht2::trap;

namespace {

const QString kModuuli = QStringLiteral("frmYhdistaCSV");
constexpr int kEsikatseltavatRivit = 50;
// Limits the match column list and the sample list, not the mapping: a mapping box may name column
// 45, and the preview shows it if the record is that long.
constexpr int kCsvSarakkeita = 40;

// Mapping rows in twips: a row every 350, 23 rows to a column, a column every 4000 (the third
// takes the rest).
constexpr int kRivivali = 350;
constexpr int kRivejaSarakkeessa = 23;
constexpr int kSarakevali = 4000;

int px(int twips) { return platform::twips::toPixels(twips); }

// show() is needed for widgets added while their parent is already visible, as Qt leaves such
// children hidden.
void sijoita(QWidget *w, int vasen, int yla, int leveys, int korkeus = 300)
{
    w->setGeometry(px(vasen), px(yla), px(leveys), px(korkeus));
    w->show();
}

QString vinkki()
{
    const QString rivinvaihto = VareZevYht2::kCrLf;
    return QStringLiteral("TIETOJEN SIIRTÄMINEN MUISTA OHJELMISTA:") + rivinvaihto + rivinvaihto
           + QStringLiteral("Muiden ohjelmien tuottamien tiedostojen lukeminen kortiston jatkeeksi onnistuu ")
           + QStringLiteral("tallentamalla muusta ohjelmasta csv-luetteloerotintiedosto, ")
           + QStringLiteral("jossa jokainen tietue on omalla rivillään ja tiedot on erotettu toisistaan ")
           + QStringLiteral("puolipisteellä (;) sekä tarvittaessa lainausmerkkien () sisällä. ") + rivinvaihto
           + QStringLiteral("Tiedosto on esim muotoa: ") + rivinvaihto
           + QStringLiteral("Yritys Oy;Katu 1;00100 Helsinki") + rivinvaihto + rivinvaihto
           + QStringLiteral("\"Yritys \"\"Paras\"\" Oy\";Katu 1;00100 Helsinki") + rivinvaihto + rivinvaihto
           + QStringLiteral("Jos saat tuotavan aineiston Excelin 97 versioon, tallenna ")
           + QStringLiteral("se csv luetteloerotintiedostoksi valinnalla TIEDOSTO|TALLENNA NIMELLÄ ")
           + QStringLiteral("ja valitse vasemmalta alhaalta TALLENNUSMUOTO: CSV (luetteloerotin)") + rivinvaihto
           + rivinvaihto + QStringLiteral("Monissa osoitekortistoissa postinumero ja postitoimipaikka on ")
           + QStringLiteral("eri kentissä. Kenttien yhdistäminen PAIKKA kenttään onnistuu tässä ikkunassa ")
           + QStringLiteral("määrittämällä molemmat kentät tuotaviksi: ") + rivinvaihto
           + QStringLiteral("Tuo kenttä:[kentän numero, jossa on postinumero] ja kenttä: [kentän numero, jossa on "
                            "postitoimipaikka] ");
}

// The first lines of the file (at most kEsikatseltavatRivit), as text.
QString alkurivit(const QString &polku)
{
    // readLine keeps the line ends, so the joined bytes are the unchanged beginning of the file.
    // These are physical lines: a quoted field with a line break uses up several, and the last
    // record can be cut. A file that can't be opened gives an empty text.
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray tavut;
    for (int i = 0; i < kEsikatseltavatRivit && !f.atEnd(); ++i)
        tavut += f.readLine();
    return VareZevYhteinen::csvTekstiksi(tavut);
}

int sarakkeenNumero(const QLineEdit *laatikko)
{
    return int(VareZevYht2::fe_yleisval(laatikko->text()));
}

// CSV columns count from 1. A number outside the record gives an empty text and not an error: with
// three fields, 3 is the last one, while 0 and 4 are empty.
QString sarake(const QStringList &kentat, int n)
{
    return n >= 1 && n <= kentat.size() ? kentat.at(n - 1) : QString();
}

}  // namespace

frmYhdistaCSV::frmYhdistaCSV(QWidget *parent)
    : HiddenDialog(parent), ui(std::make_unique<Ui::frmYhdistaCSV>()), m_dialogi(new CommonDialog(this))
{
    ui->setupUi(this);
    setObjectName(kModuuli);
    txtTiedosto = ui->txtTiedosto;
    cmdValitse = ui->cmdValitse;
    cboErotin = ui->cboErotin;
    cboSkandit = ui->cboSkandit;
    fraLisaystapa = ui->fraLisaystapa;
    optLiitaJatkoksi = ui->optLiitaJatkoksi;
    optPaivitaKohdistaen = ui->optPaivitaKohdistaen;
    cboKohdistuskentta = ui->cboKohdistuskentta;
    cboCsvKohdistus = ui->cboCsvKohdistus;
    lblFields = ui->lblFields;
    txtSisalto = ui->txtSisalto;
    lblEsim = ui->lblEsim;
    SSPanel1 = ui->SSPanel1;
    lblVinkki = ui->lblVinkki;
    cmdTestaa = ui->cmdTestaa;
    cmdAloita = ui->cmdAloita;
    cmdPeruuta = ui->cmdPeruuta;
    cmdTyhjenna = ui->cmdTyhjenna;
    Command1 = ui->Command1;
    cmdNaytaVinkki = ui->cmdNaytaVinkki;
    cmdEnd = ui->cmdEnd;
    // The arrays are collected from the form by name. Element 0 of each is the form's own control,
    // which asetaKentat hides; the rows in use start from 1.
    lblKentta = ControlArray<QLabel>::find(this, QStringLiteral("lblKentta"));
    lblPlus = ControlArray<QLabel>::find(this, QStringLiteral("lblPlus"));
    lblMalli = ControlArray<QLabel>::find(this, QStringLiteral("lblMalli"));
    lblMalli2 = ControlArray<QLabel>::find(this, QStringLiteral("lblMalli2"));
    txtLiita = ControlArray<QLineEdit>::find(this, QStringLiteral("txtLiita"));
    txtLiita2 = ControlArray<QLineEdit>::find(this, QStringLiteral("txtLiita2"));

    connect(cmdValitse, &QPushButton::clicked, this, [this] { cmdValitse_Click(); });
    connect(cmdTestaa, &QPushButton::clicked, this, [this] { cmdTestaa_Click(); });
    connect(cmdTyhjenna, &QPushButton::clicked, this, [this] { cmdTyhjenna_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdAloita, &QPushButton::clicked, this, [this] { cmdAloita_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    connect(cmdNaytaVinkki, &QPushButton::clicked, this, [this] { cmdNaytaVinkki_Click(); });
    connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });

    // The item text itself is passed to csvErotin, so a change of wording here must also be
    // understood there. The semicolon is the starting choice.
    cboErotin->addItems({QStringLiteral("sarkain {tab}"), QStringLiteral(";"), QStringLiteral(",")});
    cboErotin->setCurrentIndex(1);
    cboSkandit->addItem(QStringLiteral("ei muunneta"));
    txtSisalto->setPlainText(QStringLiteral("(valitse tuotava tiedosto)") + VareZevYht2::kCrLf);
    lblVinkki->setText(vinkki());
}

frmYhdistaCSV::~frmYhdistaCSV() = default;

// Customers and products each have their own settings file, so saving the mapping of one does not
// overwrite the other. The remaining register kinds share the third file.
QString frmYhdistaCSV::asetustiedosto()
{
    const QString &laji = KoAstuote::gKortistonLaji;
    const QString nimi = laji == QLatin1String("asiakas") ? QStringLiteral("csvasiak.oma")
                         : laji == QLatin1String("tuote") ? QStringLiteral("csvtuote.oma")
                                                          : QStringLiteral("csvmuu.oma");
    return QmvAloitus::gTyoHakemisto + nimi;
}

// Makes one mapping row for each register field: the name, two column boxes with a plus between
// them, and two samples. Rows are numbered from 1, so row i belongs to kentat.at(i - 1).
void frmYhdistaCSV::asetaKentat(const QStringList &kentat, int kohdistus)
{
    for (auto *w : std::initializer_list<QWidget *>{lblKentta[0], lblPlus[0], lblMalli[0], lblMalli2[0], txtLiita[0], txtLiita2[0]})
        w->hide();
    // The label doubles as the store of the row count, which cmdTestaa_Click reads back from its
    // text.
    lblFields->setText(QString::number(kentat.size()));
    cboKohdistuskentta->clear();
    cboCsvKohdistus->clear();
    for (int k = 1; k <= kCsvSarakkeita; ++k)
        cboCsvKohdistus->addItem(QString::number(k));
    QWidget *alue = lblKentta[0]->parentWidget();
    int oikea = 0;
    int ala = 0;
    for (int i = 1; i <= kentat.size(); ++i) {
        cboKohdistuskentta->addItem(kentat.at(i - 1));
        // Field 23 ends the first column, and field 24 starts the second, at height 350 * (24 -
        // 23) = 350. Field 70 would give column 3 but is held to 2, so it goes on below the third
        // column at 350 * (70 - 46) = 8400.
        const int sarakeNro = std::min((i - 1) / kRivejaSarakkeessa, 2);
        const int yla = kRivivali * (i - sarakeNro * kRivejaSarakkeessa);
        const int vasen = kSarakevali * sarakeNro;
        sijoita(lblKentta.add(i, new QLabel(kentat.at(i - 1), alue)), vasen, yla, 1300);
        // The starting map is one to one, field i from CSV column i, and the second box is empty.
        auto *liita = txtLiita.add(i, new QLineEdit(QString::number(i), alue));
        sijoita(liita, vasen + 1300, yla - 40, 400);
        sijoita(lblPlus.add(i, new QLabel(QStringLiteral("+"), alue)), vasen + 1720, yla, 150);
        sijoita(txtLiita2.add(i, new QLineEdit(alue)), vasen + 1870, yla - 40, 400);
        sijoita(lblMalli.add(i, new QLabel(alue)), vasen + 2300, yla, 800);
        sijoita(lblMalli2.add(i, new QLabel(alue)), vasen + 3100, yla, 800);
        // The last sample starts at 3100 and is 800 wide, so a column of rows ends at 3900 from
        // its left edge.
        oikea = std::max(oikea, px(vasen + 3900));
        ala = std::max(ala, px(yla + kRivivali));
    }
    alue->setMinimumSize(oikea, ala);
    // The inner max keeps the upper limit from falling below 0 with an empty list, which
    // std::clamp does not allow. With 10 fields a wish of 12 becomes 9.
    m_oletusKohdistus = std::clamp(kohdistus, 0, std::max(0, int(kentat.size()) - 1));
    cboKohdistuskentta->setCurrentIndex(kentat.isEmpty() ? -1 : m_oletusKohdistus);
    cboCsvKohdistus->setCurrentIndex(0);
}

// Loaded settings can name a match field that this register does not have. The comparison is
// exact, case included, and on a miss the field given to asetaKentat comes back.
void frmYhdistaCSV::pidaKohdistuskentta()
{
    if (cboKohdistuskentta->findText(cboKohdistuskentta->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        cboKohdistuskentta->setCurrentIndex(m_oletusKohdistus);
}

void frmYhdistaCSV::cmdValitse_Click()
{
    trap({11701, kModuuli, QStringLiteral("cmdValitse_Click")}, {}, [&] {
        VareZevYht2::se_ValitseTiedosto(m_dialogi, txtTiedosto, QmvAloitus::gTyoHakemisto,
                                        QStringLiteral("Luetaan siirtotiedosto (csv erotintiedosto)"),
                                        QStringLiteral("csv erotintiedosto"), QStringLiteral("csv"));
        // The preview follows at once, but only when the box names an existing file; otherwise the
        // earlier preview stays.
        if (QFileInfo(txtTiedosto->text()).isFile())
            cmdTestaa_Click();
    });
}

// Reads the beginning of the file anew at each press, so a changed separator or mapping shows
// without choosing the file again. It fills only the preview controls and leaves the file and the
// mapping as they are.
void frmYhdistaCSV::cmdTestaa_Click()
{
    trap({11702, kModuuli, QStringLiteral("cmdTestaa_Click")}, {}, [&] {
        SSPanel1->hide();
        const QString polku = txtTiedosto->text();
        if (!QFileInfo(polku).isFile())
            return;
        const QString teksti = alkurivit(polku);
        QString sisalto;
        for (const QString &rivi : VareZevYht2::ilmanLopunTyhjemerkkeja(teksti).split(u'\n')) {
            // A carriage return left by the split is dropped before the common line end is added,
            // so files with LF and with CRLF look the same.
            sisalto += rivi.endsWith(u'\r') ? rivi.chopped(1) : rivi;
            sisalto += VareZevYht2::kCrLf;
        }
        txtSisalto->setPlainText(sisalto);

        // The first two records; a record cut by the end of the preview counts as far as it goes.
        QStringList ensimmainen, toinen;
        {
            // The reader gets the text as decoded, not the lines made for display, because a
            // quoted field may itself contain line breaks.
            VareZevYhteinen::CsvLukija lukija(teksti, VareZevYhteinen::csvErotin(cboErotin->currentText()));
            VareZevYhteinen::CsvTietue tietue;
            try {
                if (lukija.seuraava(tietue))
                    ensimmainen = tietue.kentat;
                // The first record is already copied at this point, so its samples are shown even
                // if reading the second one throws. The exception gives no message.
                if (lukija.seuraava(tietue))
                    toinen = tietue.kentat;
            } catch (const VareZevYhteinen::CsvLukuvirhe &) {
            }
        }
        QString esim;
        // All the columns are listed even when the record is shorter; those past its end show a
        // number and nothing after it.
        for (int k = 1; k <= kCsvSarakkeita; ++k)
            esim += u' ' + QString::number(k) + u':' + sarake(ensimmainen, k) + VareZevYht2::kCrLf;
        lblEsim->setText(esim);
        const int rivit = int(VareZevYht2::fe_yleisval(lblFields->text()));
        for (int i = 1; i <= rivit; ++i) {
            // Rows 1 to rivit must exist in all four arrays, which holds because asetaKentat wrote
            // the count and made the rows together.
            const int eka = sarakkeenNumero(txtLiita[i]);
            const int toka = sarakkeenNumero(txtLiita2[i]);
            // Two columns are joined with a space: if the boxes point to "00100" and "Helsinki",
            // the sample is "00100 Helsinki". With the second box empty only the space follows.
            lblMalli[i]->setText(sarake(ensimmainen, eka) + u' ' + sarake(ensimmainen, toka));
            lblMalli2[i]->setText(sarake(toinen, eka) + u' ' + sarake(toinen, toka));
        }
    });
}

void frmYhdistaCSV::cmdTyhjenna_Click()
{
    if (MsgBox(QStringLiteral("Tyhjennetäänkö allaolevat syöttöluukut"), vbYesNo | vbQuestion,
               QStringLiteral("TYHJENNETÄÄN TUONTISÄÄNNÖT")) != vbYes)
        return;
    // Only the mapping boxes are emptied. The samples keep their old texts until the next preview.
    for (int i : txtLiita.indices())
        txtLiita[i]->clear();
    for (int i : txtLiita2.indices())
        txtLiita2[i]->clear();
}

void frmYhdistaCSV::Command1_Click()
{
    VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    // Has to come after the loading, since it is the loaded value that may not fit the field list.
    pidaKohdistuskentta();
}

// Saves the settings, checks the file and asks for consent, in that order. The mapping is
// therefore kept even if the user then answers no. Each early return leaves the dialog open with
// Tag unchanged.
void frmYhdistaCSV::cmdAloita_Click()
{
    trap({11703, kModuuli, QStringLiteral("cmdAloita_Click")}, {}, [&] {
        // The preview is the file's, not a setting: it stays out of the settings file.
        const QString esikatselu = txtSisalto->toPlainText();
        txtSisalto->clear();
        VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
        txtSisalto->setPlainText(esikatselu);
        if (!QFileInfo(txtTiedosto->text()).isFile()) {
            MsgBox(QStringLiteral("Valitse ensin tiedosto"));
            txtTiedosto->setFocus();
            return;
        }
        // Updating existing cards can't be undone, so it is confirmed twice; appending is
        // confirmed once.
        if (optPaivitaKohdistaen->isChecked()) {
            const QString otsikko = QStringLiteral("PÄIVITETÄÄN VALITUT KENTÄT, UUDET JATKEEKSI");
            const QString kysymys = QStringLiteral("Päivitetään CSV tiedostosta tiedot. Uudet lisätään perään jatkeeksi");
            if (MsgBox(kysymys, vbYesNo | vbQuestion, otsikko) != vbYes)
                return;
            if (MsgBox(QStringLiteral("HUOM: Päivitystä ei voi perua. jatketaanko: ") + kysymys, vbYesNo | vbQuestion,
                       otsikko) != vbYes)
                return;
        } else if (MsgBox(QStringLiteral("Liitetään CSV tiedosto perään jatkeeksi"), vbYesNo | vbQuestion,
                          QStringLiteral("LIITETÄÄN JATKEEKSI")) != vbYes) {
            return;
        }
        // Set before ok(), so that the answer is in place when the caller goes on after the modal
        // dialog.
        Tag = QStringLiteral("aja");
        ok();
    });
}

void frmYhdistaCSV::cmdPeruuta_Click()
{
    Tag = QStringLiteral("exit");
    cancel();
}

// Qt turns Esc into reject(). It is led through the button's handler so that Tag becomes "exit"
// this way too.
void frmYhdistaCSV::reject()
{
    cmdPeruuta_Click();
}

void frmYhdistaCSV::cmdNaytaVinkki_Click()
{
    // isHidden() tells the panel's own state, whereas isVisible() would also depend on the window
    // being shown.
    SSPanel1->setHidden(!SSPanel1->isHidden());
    cmdNaytaVinkki->setText(SSPanel1->isHidden() ? QStringLiteral("Näytä &vinkki") : QStringLiteral("Piilota &vinkki"));
}

void frmYhdistaCSV::cmdEnd_Click()
{
    // Nothing is merged; the program then leaves through its common leave routine.
    cmdPeruuta_Click();
    // The zero timer puts the leaving off until control is back in the event loop, after this
    // click has been handled. With qApp as its context the call does not depend on the dialog
    // still existing.
    QTimer::singleShot(0, qApp, [] { Kehys::Lopeta(); });
}
