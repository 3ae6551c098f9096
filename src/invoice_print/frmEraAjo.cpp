#include "invoice_print/frmEraAjo.h"

#include "company/globals.h"
#include "company/register_paths.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "foundation/numbers_money.h"
#include "invoice_print/print_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/controls.h"
#include "platform/forms/screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

using platform::forms::named;

namespace {

std::unique_ptr<frmEraAjo> &ladattuLomake()
{
    static std::unique_ptr<frmEraAjo> lomake;
    return lomake;
}

QHash<QString, QString> oletukset()
{
    return {{"chkEraAjoYhtenaJobina", "0"}, {"chkEraantyneille", "0"}, {"chkSuoraveloitus", "0"},
            {"optTyyliSv", "True"},         {"optTyyliElasku", "False"}, {"optSmEi", "False"},
            {"optSmSuora", "True"},         {"optSmTavallinen", "False"}, {"optSmPeruutus", "False"},
            {"chkElaskulaisille", "0"},     {"chkMuille", "0"},          {"optKaikille", "True"},
            {"optEhdolla", "False"},        {"txtEhto", "*"},            {"optVerkkolaskut", "False"},
            {"opteiverkkolaskut", "False"}, {"optKaikki", "True"},       {"chkErillisina", "0"}};
}

}  // namespace

frmEraAjo::frmEraAjo(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmEraAjo"));
    setWindowTitle(QStringLiteral("Tulostetaan laskuja eräajona"));

    txtEkaLsno = named(new QLineEdit(this), "txtEkaLsno");
    txtVikaLsno = named(new QLineEdit(this), "txtVikaLsno");
    auto *numerot = new QHBoxLayout;
    numerot->addWidget(new QLabel(QStringLiteral("alkaen laskunnumerosta"), this));
    numerot->addWidget(txtEkaLsno);
    numerot->addWidget(new QLabel(QStringLiteral("päättyen laskunnumeroon"), this));
    numerot->addWidget(txtVikaLsno);

    chkEraAjoYhtenaJobina = named(
        new QCheckBox(QStringLiteral("Tulosta yhtenä tulostustyönä, esim samaan tiedostoon tulostus"), this),
        "chkEraAjoYhtenaJobina");
    chkEraantyneille = named(new QCheckBox(QStringLiteral("Vain erääntyneet laskut, jotka kokonaan maksamatta ja "
                                                          "summa >0 (maksumuistutukseen liitteeksi)"),
                                           this),
                             "chkEraantyneille");

    auto *tyyli = new QGroupBox(QStringLiteral("Tulostustyyli"), this);
    auto *tyv = new QVBoxLayout(tyyli);
    chkSuoraveloitus = named(new QCheckBox(QStringLiteral("Tulostetaan kaikille suoraveloituksen ennakkoilmoitus"),
                                           tyyli),
                             "chkSuoraveloitus");
    optTyyliSv = named(new QRadioButton(QStringLiteral("Tilisiirtoja ja suoraveloituksen ennakkoilmoituksia (kuten "
                                                       "ennen vuotta 2013)"),
                                        tyyli),
                       "optTyyliSv");
    optTyyliElasku = named(new QRadioButton(QStringLiteral("Tilisiirtoja ja suoramaksun tilisiirtolomakkeita (käyttöön "
                                                           "tammikuusta 2013 alkaen)"),
                                            tyyli),
                           "optTyyliElasku");
    tyv->addWidget(chkSuoraveloitus);
    tyv->addWidget(optTyyliSv);
    tyv->addWidget(optTyyliElasku);

    auto *suoramaksu = new QGroupBox(QStringLiteral("Suoramaksu-asiakkaille"), this);
    auto *smv = new QVBoxLayout(suoramaksu);
    optSmEi = named(new QRadioButton(QStringLiteral("ei tulosteta"), suoramaksu), "optSmEi");
    optSmSuora = named(new QRadioButton(QStringLiteral("tulostetaan suoramaksun tilisiirtolomake"), suoramaksu),
                       "optSmSuora");
    optSmTavallinen = named(new QRadioButton(QStringLiteral("tulostetaan tavallinen tilisiirtolomake"), suoramaksu),
                            "optSmTavallinen");
    optSmPeruutus = named(new QRadioButton(QStringLiteral("tulostetaan peruutusilmoitus"), suoramaksu), "optSmPeruutus");
    for (QRadioButton *o : {optSmEi, optSmSuora, optSmTavallinen, optSmPeruutus})
        smv->addWidget(o);

    chkElaskulaisille = named(new QCheckBox(QStringLiteral("Tulostetaan e-lasku-asiakkaille tilisiirtolomakkeet"), this),
                              "chkElaskulaisille");
    chkMuille = named(new QCheckBox(QStringLiteral("Tulostetaan muille asiakkaille tilisiirtolomakkeet"), this),
                      "chkMuille");

    fraLisarajaus = named(new QGroupBox(QStringLiteral("Lisärajausehto: Keille näistä asiakkaista tulostetaan?"), this),
                          "fraLisarajaus");
    auto *lg = new QGridLayout(fraLisarajaus);
    optKaikille = named(new QRadioButton(QStringLiteral("Kaikille ylläoleville"), fraLisarajaus), "optKaikille");
    optEhdolla = named(new QRadioButton(QStringLiteral("Niiille ylläolevista, jotka täyttävät ehdon"), fraLisarajaus),
                       "optEhdolla");
    lstKentta = named(new QListWidget(fraLisarajaus), "lstKentta");
    lstOperaattori = named(new QListWidget(fraLisarajaus), "lstOperaattori");
    txtEhto = named(new QLineEdit(fraLisarajaus), "txtEhto");
    lg->addWidget(optKaikille, 0, 0, 1, 3);
    lg->addWidget(optEhdolla, 1, 0, 1, 3);
    lg->addWidget(new QLabel(QStringLiteral("Kenttä"), fraLisarajaus), 2, 0);
    lg->addWidget(new QLabel(QStringLiteral("Operaattori"), fraLisarajaus), 2, 1);
    lg->addWidget(new QLabel(QStringLiteral("Ehto"), fraLisarajaus), 2, 2);
    lg->addWidget(lstKentta, 3, 0);
    lg->addWidget(lstOperaattori, 3, 1);
    lg->addWidget(txtEhto, 3, 2, Qt::AlignTop);
    lstKentta->setMaximumHeight(110);
    lstOperaattori->setMaximumHeight(110);

    // The option groups are kept apart by their frames; the condition pair needs its own group.
    fraVerkkolaskut = named(new QGroupBox(QStringLiteral("Mitä tehdään Finvoice-verkkolaskuina lähteville"), this),
                            "fraVerkkolaskut");
    auto *vv = new QVBoxLayout(fraVerkkolaskut);
    optVerkkolaskut = named(new QRadioButton(QStringLiteral("Vain Finvoice-verkkolaskut tulostetaan"), fraVerkkolaskut),
                            "optVerkkolaskut");
    opteiverkkolaskut = named(new QRadioButton(QStringLiteral("Ei Finvoice-verkkolaskuja tulosteta"), fraVerkkolaskut),
                              "opteiverkkolaskut");
    optKaikki = named(new QRadioButton(QStringLiteral("Kaikki tulostetaan"), fraVerkkolaskut), "optKaikki");
    for (QRadioButton *o : {optVerkkolaskut, opteiverkkolaskut, optKaikki})
        vv->addWidget(o);

    chkErillisina = named(new QCheckBox(QStringLiteral("Tulosta jokainen lasku omana tulostustyönään. (Tällöin laskun "
                                                       "sivunumero alkaa aina ykkösestä)"),
                                        this),
                          "chkErillisina");

    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdPeruuta = named(new QPushButton(QStringLiteral("&Peruuta"), this), "cmdPeruuta");
    cmdOK->setDefault(true);
    auto *napit = new QHBoxLayout;
    napit->addStretch();
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);

    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(numerot);
    asettelu->addWidget(chkEraAjoYhtenaJobina);
    asettelu->addWidget(chkEraantyneille);
    asettelu->addWidget(tyyli);
    asettelu->addWidget(suoramaksu);
    asettelu->addWidget(chkElaskulaisille);
    asettelu->addWidget(chkMuille);
    asettelu->addWidget(fraLisarajaus);
    asettelu->addWidget(fraVerkkolaskut);
    asettelu->addWidget(chkErillisina);
    asettelu->addLayout(napit);

    connect(cmdOK, &QPushButton::clicked, this, &frmEraAjo::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmEraAjo::reject);
    Form_Load();
}

Lomakeasetukset &frmEraAjo::asetukset()
{
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("eraajo.oma"); }, oletukset());
    return a;
}

void frmEraAjo::alusta()
{
    alustaAsiakasehto(lstKentta, lstOperaattori, txtEhto);
}

void frmEraAjo::alustaAsiakasehto(QListWidget *kentta, QListWidget *operaattori, QLineEdit *ehto)
{
    platform::forms::HourGlass kello;
    auto kortisto = platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")),
                                                  platform::dao::OpenMode::ReadOnly);
    const QStringList kentat = kortisto.TableDefs[QStringLiteral("Asiakkaat")].Fields.Names();
    kortisto.Close();
    kentta->clear();
    kentta->addItems(kentat);
    operaattori->clear();
    operaattori->addItems({"sisältää", "ei sisällä", "=", ">", ">=", "<", "<=", "<>"});
    operaattori->setCurrentRow(0);
    ehto->setText(QStringLiteral("*"));
}

void frmEraAjo::Form_Load()
{
    VareZevYht2::trap({0, QStringLiteral("frmEraAjo"), QStringLiteral("Form_Load")}, {}, [&] {
        asetaLomakkeenArvot(this, asetukset().oletukset());
        alusta();
        VareZevYht2::se_LueLomakkeenArvot(asetukset().lukupolku(), this);
        const auto [eka, vika] = viimeisimmanPaivanNumerot(QmvAloitus::gLaskutustietokanta);
        if (!eka.isEmpty()) {
            txtEkaLsno->setText(eka);
            txtVikaLsno->setText(vika);
        }
    });
}

std::pair<QString, QString> frmEraAjo::viimeisimmanPaivanNumerot(const QString &tietokanta)
{
    struct Lasku {
        QDate paiva;
        QString numero;
    };
    std::vector<Lasku> laskut;
    auto db = platform::dao::Database::open(tietokanta, platform::dao::OpenMode::ReadOnly);
    auto rs = db.OpenRecordset(QStringLiteral("SELECT [Päivämäärä], [Laskunnumero] FROM Laskuotsikot"),
                               platform::dao::dbOpenSnapshot);
    QDate viimeisin;
    while (!rs.Eof()) {
        const QDate paiva = VareZevYht2::pvmArvosta(rs.Fields[QStringLiteral("Päivämäärä")]);
        const QString numero = QVariant(rs.Fields[QStringLiteral("Laskunnumero")]).toString();
        if (paiva.isValid() && !numero.trimmed().isEmpty()) {
            laskut.push_back({paiva, numero});
            if (!viimeisin.isValid() || paiva > viimeisin)
                viimeisin = paiva;
        }
        rs.MoveNext();
    }
    rs.Close();
    db.Close();

    const auto kuitti = [](const QString &n) { return n.trimmed().endsWith(u'K', Qt::CaseInsensitive); };
    bool onLaskuja = false;
    for (const Lasku &l : laskut)
        onLaskuja = onLaskuja || (l.paiva == viimeisin && !kuitti(l.numero));
    const QString *pienin = nullptr;
    const QString *suurin = nullptr;
    double pieninArvo = 0, suurinArvo = 0;
    for (const Lasku &l : laskut) {
        if (l.paiva != viimeisin || kuitti(l.numero) == onLaskuja)
            continue;
        const double arvo = VareZevYht2::fe_KokonaislukuArvo(l.numero);
        if (!pienin || arvo < pieninArvo) {
            pienin = &l.numero;
            pieninArvo = arvo;
        }
        if (!suurin || arvo > suurinArvo) {
            suurin = &l.numero;
            suurinArvo = arvo;
        }
    }
    if (!pienin)
        return {};
    return {*pienin, *suurin};
}

frmEraAjo &frmEraAjo::kysy(Ajo ajo, QWidget *parent)
{
    unload();
    ladattuLomake() = std::make_unique<frmEraAjo>(parent);
    frmEraAjo &lomake = *ladattuLomake();
    const bool uudelleen = ajo == Ajo::Uudelleentulostus;
    lomake.fraVerkkolaskut->setVisible(uudelleen);
    lomake.fraLisarajaus->setVisible(uudelleen);
    lomake.chkErillisina->setVisible(false);
    QmvAloitus::gPeruutettu = true;
    platform::forms::showModal(lomake);
    return lomake;
}

frmEraAjo *frmEraAjo::ladattu()
{
    return ladattuLomake().get();
}

void frmEraAjo::unload()
{
    ladattuLomake().reset();
}

void frmEraAjo::cmdOK_Click()
{
    if (!asetukset().tallenna(this))
        return;  // a value the settings file cannot hold: the dialog stays open
    LsTulosta::gSuoraveloitusEnnakkoilmoitus = chkSuoraveloitus->isChecked();
    QmvAloitus::gPeruutettu = false;
    ok();
}

void frmEraAjo::reject()
{
    QmvAloitus::gPeruutettu = true;
    HiddenDialog::reject();
}
