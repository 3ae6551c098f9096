/*
 * Searches the rows the calling list has put in gAktiivinenRs. nayta() reuses the loaded dialog or
 * makes one, sets it up again when the target or company folder has changed, and waits until it is
 * hidden. The find buttons and the result-set button both turn the three choices into a condition
 * through ehto(). A find moves the shared recordset and then runs m_siirretty; the result-set
 * button hands the condition to the caller's function instead. gAktiivinenRs and gHakukohde must
 * be set before nayta(), because set-up, field types and finds all read them.
 */
#include "documents/search/frmHaku.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "documents/search/search_source.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace forms = platform::forms;
using KoRajaus::gAktiivinenRs;

QPointer<frmHaku> frmHaku::s_instance;

namespace {

const QString kModuuli = QStringLiteral("frmHaku");

}  // namespace

frmHaku::frmHaku(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHaku"));
    setWindowTitle(QStringLiteral("Haku"));
    auto *asettelu = new QGridLayout(this);
    auto otsikko = [&](const QString &teksti, QWidget *w, int sarake) {
        auto *l = new QLabel(teksti, this);
        l->setBuddy(w);
        asettelu->addWidget(l, 0, sarake);
        asettelu->addWidget(w, 1, sarake);
    };
    lstKentta = new QComboBox(this);
    lstKentta->setObjectName(QStringLiteral("lstKentta"));
    lstOperaattori = new QComboBox(this);
    lstOperaattori->setObjectName(QStringLiteral("lstOperaattori"));
    txtEhto = new QLineEdit(this);
    txtEhto->setObjectName(QStringLiteral("txtEhto"));
    txtEhto->setMinimumWidth(180);
    otsikko(QStringLiteral("Kenttä"), lstKentta, 0);
    otsikko(QStringLiteral("Operaattori"), lstOperaattori, 1);
    otsikko(QStringLiteral("Ehto"), txtEhto, 2);
    auto *napit = new QHBoxLayout;
    // The position in this array becomes the index given to cmdEtsi_Click, so changing the order
    // of the captions alone would make the buttons search the wrong way.
    const char *etsi[] = {"Etsi &alusta", "Etsi &seuraava", "Etsi &edellinen"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = cmdEtsi.add(i, new QPushButton(QString::fromUtf8(etsi[i]), this));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdEtsi_Click(i); });
        napit->addWidget(b);
    }
    napit->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&Näytä tulosjoukko"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit, 2, 0, 1, 3);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cmdPeruuta_Click(); });
    VareZevYht2::se_OtsikkoonVersio(this);
    s_instance = this;
}

frmHaku::~frmHaku()
{
    // A dialog constructed later may already have taken the place of this one, and then the
    // pointer must stay.
    if (s_instance == this)
        s_instance = nullptr;
}

frmHaku *frmHaku::loadedInstance()
{
    return s_instance.data();
}

void frmHaku::nayta(const std::function<void()> &siirretty, const Tulosjoukko &tulosjoukko)
{
    frmHaku *d = s_instance.data();
    if (!d)
        d = new frmHaku;
    // Set up again for another target, and in another company (where the work-phase start would have
    // unloaded it).
    if (d->Tag != LsLaskunSyotto::gHakukohde || d->m_kansio != QmvAloitus::gTyoHakemisto)
        d->alusta();
    d->m_siirretty = siirretty;
    d->m_tulosjoukko = tulosjoukko;
    // Only cmdPeruuta_Click sets this to true; a dialog hidden in another way stays loaded with
    // its choices.
    d->m_suljettu = false;
    forms::showModal(*d);
    // The dialog can be destroyed or replaced while it is shown, so d is touched only if it is
    // still the loaded one. The callbacks are dropped because they may refer to things of the
    // caller that end with this call.
    if (s_instance == d) {
        d->m_siirretty = {};
        d->m_tulosjoukko = {};
        // Deleted here and not in cmdPeruuta_Click, which runs inside a signal of the dialog's own
        // button.
        if (d->m_suljettu)
            delete d;
    }
}

QString frmHaku::asetustiedosto() const
{
    // The parts are joined as they stand, so the folder must end in a separator and Tag must be
    // set first. For the target "asiakas" the file is "hakurajaus-asiakas.oma".
    return QmvAloitus::gTyoHakemisto + QStringLiteral("hakurajaus-") + Tag + QStringLiteral(".oma");
}

void frmHaku::alusta()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("alusta")}, {}, [&] {
        Tag = LsLaskunSyotto::gHakukohde;
        m_kansio = QmvAloitus::gTyoHakemisto;
        forms::HourGlass kello;
        lstKentta->clear();
        // With a closed recordset the field list stays empty, and ehto() then asks the user to
        // choose a field.
        if (gAktiivinenRs.isOpen())
            for (int i = 0; i < gAktiivinenRs.Fields.Count(); ++i)
                lstKentta->addItem(gAktiivinenRs.Fields[i].Name());
        lstOperaattori->clear();
        lstOperaattori->addItems(KoRajaus::operaattorit());
        lstOperaattori->setCurrentText(QStringLiteral("LIKE"));
        txtEhto->setText(QStringLiteral("*"));
        // Comes last so that the remembered choices win over the defaults set above.
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
    });
}

std::optional<KoRajaus::Ehto> frmHaku::ehto(bool etsinta)
{
    const QString kentta = lstKentta->currentText();
    const std::optional<KoRajaus::Vertailu> vertailu = KoRajaus::vertailu(lstOperaattori->currentText());
    if (kentta.isEmpty() || !vertailu) {
        forms::MsgBox(QStringLiteral("Valitse kenttä ja operaattori."), forms::vbExclamation, QStringLiteral("Haku"));
        return std::nullopt;
    }
    // The field's type decides how the value is read. With LIKE and the text "abc", a find looks
    // for "*abc*", while the result set gets "abc" as typed and so matches only the whole value
    // unless the user adds "*".
    const std::optional<KoRajaus::Termi> termi = KoRajaus::kirjoitettuTermi(
        kentta, *vertailu, txtEhto->text(), gAktiivinenRs.Fields[kentta].Type(), etsinta);
    if (!termi) {
        forms::MsgBox(KoRajaus::numerokentanViesti(kentta), forms::vbExclamation, QStringLiteral("Haku"));
        txtEhto->setFocus();
        return std::nullopt;
    }
    return KoRajaus::Ehto{{*termi}};
}

void frmHaku::cmdEtsi_Click(int index)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdEtsi_Click")}, {}, [&] {
        // Saved before the condition is checked, so a value that is then refused is remembered
        // too.
        VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this);
        const std::optional<KoRajaus::Ehto> e = ehto(true);
        if (!e)
            return;
        platform::dao::Recordset &rs = gAktiivinenRs;
        const KoRajaus::Sidottu s = KoRajaus::sidoRecordsetiin(rs, *e);
        // At either end of the rows there is no current row to search from: "next" then starts
        // from the first match and "previous" from the last.
        const bool eiNykyista = rs.Eof() || rs.Bof();
        if (index == 0 || (eiNykyista && index == 1))
            rs.FindFirst(s.sql, s.arvot);
        else if (index == 1)
            rs.FindNext(s.sql, s.arvot);
        else if (eiNykyista)
            rs.FindLast(s.sql, s.arvot);
        else
            rs.FindPrevious(s.sql, s.arvot);
        // A search from the current row may have missed rows on its other side, so the user is
        // offered one more search from the far end. "Etsi alusta" has already covered all rows and
        // goes straight to the message below.
        if (rs.NoMatch() && index != 0) {
            const QString kysymys = index == 1 ? QStringLiteral("Ei löytynyt. Haetaanko alusta?")
                                               : QStringLiteral("Ei löytynyt. Haetaanko lopusta?");
            if (forms::MsgBox(kysymys, forms::vbYesNo) != forms::vbYes)
                return;
            if (index == 1)
                rs.FindFirst(s.sql, s.arvot);
            else
                rs.FindLast(s.sql, s.arvot);
        }
        if (rs.NoMatch()) {
            forms::MsgBox(QStringLiteral("Ei Löytynyt"));
            return;
        }
        if (m_siirretty)
            m_siirretty();
    });
}

void frmHaku::cmdOK_Click()
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
        const std::optional<KoRajaus::Ehto> e = ehto(false);
        if (!e)
            return;
        // Hidden only once the condition is good, so a refused value leaves the dialog open for
        // correction.
        hide();
        // A copy: the result set may show this dialog again for another list.
        const Tulosjoukko tulosjoukko = m_tulosjoukko;
        // If the result set shows this dialog again and the user cancels it there, that inner
        // nayta() deletes it. Nothing after this call may therefore use the members, and the call
        // itself works on local copies.
        VareZevYht2::trap({0, QStringLiteral("KoRajaus"), QStringLiteral("Hae")}, {}, [&] {
            if (tulosjoukko)
                tulosjoukko(*e);
        });
    });
}

void frmHaku::cmdPeruuta_Click()
{
    m_suljettu = true;
    hide();
}
