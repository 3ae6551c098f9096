/*
 * Lets the user mark companies in a grid and writes the receiver proposals of the marked ones into
 * one XML file. The constructor builds and wires the widgets, then Form_Load fills them from the
 * settings file and binds the grid to the table SuoraYritykset, which has to be in the work
 * database by then. The grid's bookmarks carry the choice: kirjoitaEhdotukset turns them into
 * company rows through a clone of the recordset, adds the two constructor arguments and asks
 * vastaanottoehdotukset for the finished bytes. The dialog is accepted only when that run returns
 * true; otherwise it stays open for another try.
 */
#include "einvoice/frmReceiverProposalValinta.h"

#include "einvoice/finvoice_run.h"
#include "einvoice/receiver_proposal.h"

#include "company/form_init.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/file_dialogs.h"
#include "foundation/files.h"
#include "foundation/form_values.h"
#include "foundation/globals.h"
#include "foundation/message_ids.h"
#include "foundation/notepad_opener.h"
#include "platform/forms/modal.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform::forms;

namespace {

const QString kValintaModuuli = QStringLiteral("frmReceiverProposalValinta");
// Used in two places: Form_Load falls back on it when no path was saved, and cmdSelaa_Click when
// the path held no file name.
const QString kOletusnimi = QStringLiteral("recpropo.xml");

}  // namespace

// The two arguments are only stored here; they take effect when kirjoitaEhdotukset copies them
// into the run.
frmReceiverProposalValinta::frmReceiverProposalValinta(const QString &maksajienPankki, bool vainPankinMaksajat,
                                                       QWidget *parent)
    : QDialog(parent), m_maksajienPankki(maksajienPankki), m_vainPankinMaksajat(vainPankinMaksajat)
{
    setObjectName(kValintaModuuli);
    setWindowTitle(QStringLiteral("Suoraveloituksen muunto e-laskuksi: ReceiverProposal-tiedoston luonti"));
    auto *koko = new QVBoxLayout(this);
    lblOhje = named(new QLabel(QStringLiteral(
                          "Valitse ne laskuttajayritykset, joista luodaan ReceiverProposal-aineisto. "
                          "Mustaaminen/mustanpoisto tapahtuu näpäyttämällä hiirellä taulukon vasemmanpuoleisinta saraa. "
                          "Pitämällä CTRL-näppäin pohjassa aiemmat valinnat säilyvät. Voit myös mustata tai valkaista "
                          "kaikki kerralla käyttäen viereisiä painikkeita."),
                                     this),
                      "lblOhje");
    lblOhje->setWordWrap(true);
    koko->addWidget(lblOhje);
    auto *taulukko = new QHBoxLayout;
    grdValinta = named(new DataGrid(this), "grdValinta");
    // Extended selection is what makes the CTRL advice in lblOhje true: a plain click replaces the
    // marks, a CTRL click adds to them or removes one. Whole rows are selected because a mark
    // stands for a company, not for a cell.
    grdValinta->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdValinta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdValinta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    taulukko->addWidget(grdValinta, 1);
    auto *merkinnat = new QVBoxLayout;
    cmdMustaaKaikki = named(new QPushButton(QStringLiteral("&Mustaa kaikki"), this), "cmdMustaaKaikki");
    cmdValkaiseKaikki = named(new QPushButton(QStringLiteral("&Valkaise kaikki"), this), "cmdValkaiseKaikki");
    merkinnat->addWidget(cmdMustaaKaikki);
    merkinnat->addWidget(cmdValkaiseKaikki);
    merkinnat->addStretch();
    taulukko->addLayout(merkinnat);
    koko->addLayout(taulukko);

    auto *tiedot = new QGridLayout;
    tiedot->addWidget(new QLabel(QStringLiteral("Minkänimiseksi tiedostoksi Vastaanottoehdotus (ReceiverProposal)-aineisto "
                                                "tehdään?"),
                                 this),
                      0, 0, 1, 2);
    txtHakemisto = named(new QLineEdit(this), "txtHakemisto");
    cmdSelaa = named(new QPushButton(QStringLiteral("&Selaa..."), this), "cmdSelaa");
    tiedot->addWidget(txtHakemisto, 1, 0);
    tiedot->addWidget(cmdSelaa, 1, 1);
    tiedot->addWidget(new QLabel(QStringLiteral("Viestin tunniste eli MessageId"), this), 2, 0, 1, 2);
    txtMessageId = named(new QLineEdit(this), "txtMessageId");
    tiedot->addWidget(txtMessageId, 3, 0);
    koko->addLayout(tiedot);
    // cmdOK and cmdPeruuta get their buttons from this call, so it has to come before the connects
    // that use them.
    koko->addLayout(platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta));

    // MustaaKaikki is public and has a trap of its own, number 506, so it is covered also when
    // called without this button.
    connect(cmdMustaaKaikki, &QPushButton::clicked, this, [this] {
        VareZevYht2::trap({507, kValintaModuuli, QStringLiteral("cmdMustaaKaikki_Click")}, {}, [&] { MustaaKaikki(); });
    });
    connect(cmdValkaiseKaikki, &QPushButton::clicked, this, [this] { cmdValkaiseKaikki_Click(); });
    connect(cmdSelaa, &QPushButton::clicked, this, [this] { cmdSelaa_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it reads and sets the widgets created above.
    Form_Load();
}

QString frmReceiverProposalValinta::asetustiedosto()
{
    // The name is joined without a separator, so gJuurenPolku has to end in one: "/data/" gives
    // "/data/recprval.oma". Loading and saving both go through here and so use the same file.
    return VareZevYht2::foundPath(VareZevYht2::gJuurenPolku + QStringLiteral("recprval.oma"));
}

void frmReceiverProposalValinta::Form_Load()
{
    // The order matters: the saved values come first, and the default path and the new message id
    // are laid over them afterwards.
    VareZevYht2::trap({8110, kValintaModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(this);
        QmvGlobaalit::se_AlustaLomake(this);
        VareZevYht2::se_LueLomakkeenArvot(asetustiedosto(), this);
        if (txtHakemisto->text().trimmed().isEmpty())
            txtHakemisto->setText(VareZevYht2::gJuurenPolku + kOletusnimi);
        // Set after the saved values are read, so that the id of an earlier run does not come back
        // with them.
        txtMessageId->setText(SEPA::svmigr_VapaaMessageId());
        datValinta.DatabaseName = FinvoiceYhteiset::ehdotustenTyotiedosto();
        datValinta.RecordSource = QStringLiteral("SuoraYritykset");
        // Has to run before the grid is bound, since the recordset handed over on the next line
        // comes from this query.
        datValinta.Refresh();
        grdValinta->setRecordset(datValinta.Recordset);
        // kirjoitaEhdotukset takes every bookmark the grid returns, so one left over from the
        // binding would bring in a company the user never marked.
        grdValinta->clearSelBookmarks();  // the current row is no mark
    });
}

void frmReceiverProposalValinta::MustaaKaikki()
{
    VareZevYht2::trap({506, kValintaModuuli, QStringLiteral("MustaaKaikki")}, {},
                      [&] { mustaaKaikkiRivit(*grdValinta, datValinta); });
}

void frmReceiverProposalValinta::cmdValkaiseKaikki_Click()
{
    VareZevYht2::trap({510, kValintaModuuli, QStringLiteral("cmdValkaiseKaikki_Click")}, {},
                      [&] { valkaiseKaikkiRivit(*grdValinta); });
}

void frmReceiverProposalValinta::cmdSelaa_Click()
{
    VareZevYht2::trap({8111, kValintaModuuli, QStringLiteral("cmdSelaa_Click")}, {}, [&] {
        // The chosen folder keeps the file's name, or gets the default one.
        const QString ennen = txtHakemisto->text().trimmed();
        // "/data/out/prop.xml" gives "prop.xml", while "/data/out/" has no name and ends up with
        // the default below.
        QString nimi = ennen.endsWith(u'/') ? QString() : VareZevYht2::fe_PaljasTiedosto(ennen);
        if (nimi.isEmpty())
            nimi = kOletusnimi;
        QString suodatin, paate;
        CommonDialog d;
        VareZevYht2::se_ValitseHakemisto(&d, txtHakemisto, VareZevYhteinen::fe_PaljasHakemisto(ennen),
                                         QStringLiteral("Hakemisto, johon Finvoice-tiedostot luodaan"), suodatin, paate);
        // An unchanged field means that no new folder was picked, and the path is left as it was.
        // With "/data/old/prop.xml" before and "/data/new/" chosen, the field becomes
        // "/data/new/prop.xml".
        if (txtHakemisto->text() != ennen && txtHakemisto->text().endsWith(u'/'))
            txtHakemisto->setText(txtHakemisto->text() + nimi);
    });
}

void frmReceiverProposalValinta::cmdOK_Click()
{
    // Stays false unless the run comes to its end and returns true, so an error caught by the trap
    // leaves the window open.
    bool valmis = false;
    VareZevYht2::trap({508, kValintaModuuli, QStringLiteral("cmdOK_Click")}, {}, [&] { valmis = kirjoitaEhdotukset(); });
    // Outside the trap on purpose of order: an error after the hourglass is set skips the resets
    // inside kirjoitaEhdotukset, and this one still runs.
    setMousePointer(vbDefault);
    if (valmis)
        accept();
}

// Checks the input first, then saves the settings, and only then builds and writes. A return of
// false leaves the target file as it was.
bool frmReceiverProposalValinta::kirjoitaEhdotukset()
{
    using namespace FinvoiceYhteiset;
    const QList<QByteArray> merkit = grdValinta->SelBookmarks();
    if (merkit.isEmpty() || !datValinta.Recordset.isOpen()) {
        MsgBox(QStringLiteral("Valitse mustaamalla haluamasi yritykset."));
        return false;
    }
    const QString tiedosto = txtHakemisto->text().trimmed();
    // A path ending in a slash names a folder, so "/data/out/" is refused just like an empty
    // field.
    if (tiedosto.isEmpty() || tiedosto.endsWith(u'/')) {
        MsgBox(QStringLiteral("Anna tiedoston nimi, johon vastaanottoehdotukset tehdään."));
        return false;
    }
    // The question is put only when the file exists, and any answer but Yes stops the run before
    // anything is saved.
    if (QFileInfo::exists(tiedosto) &&
        MsgBox(QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" on jo levyllä. Tallennetaanko vanhan päälle?"),
               vbYesNo + vbInformation, QStringLiteral("Tiedosto on jo levyllä")) != vbYes)
        return false;
    // Saved before the proposals are built, so the path is remembered even when no proposal comes
    // out of the run.
    if (!VareZevYht2::se_TallennaLomakkeenArvot(asetustiedosto(), this))
        return false;
    setMousePointer(vbHourglass);

    Ehdotusajo ajo;
    // The loop moves the current record from bookmark to bookmark; doing so on a clone keeps the
    // grid's own position where the user left it.
    platform::dao::Recordset kopio = datValinta.Recordset.Clone();
    for (const QByteArray &merkki : merkit) {
        kopio.setBookmark(merkki);
        // The values are matched by position: company, folder, file. A change in the order of the
        // fields of the row type has to be made here too.
        ajo.yritykset.append({kopio.Fields[QStringLiteral("Yritys")].Value().toString(),
                              kopio.Fields[QStringLiteral("Hakemisto")].Value().toString(),
                              kopio.Fields[QStringLiteral("Tiedosto")].Value().toString()});
    }
    ajo.vainPankinMaksajat = m_vainPankinMaksajat;
    ajo.maksajienPankki = m_maksajienPankki;
    ajo.viestiId = txtMessageId->text();
    ajo.hetki = VareZevYht2::nykyhetki();
    const Ehdotukset ehdotukset = vastaanottoehdotukset(ajo);
    // Begins with an empty line so that it can be added to either message below. With two skipped
    // payers it is the heading followed by two lines; with none it is empty, which also silences
    // the closing message.
    const QString ohitetut = ehdotukset.ohitetut.isEmpty()
                                 ? QString()
                                 : QStringLiteral("\n\nVastaanottoehdotusta ei tehty:\n") + ehdotukset.ohitetut.join(u'\n');
    // Nothing is written in this case, so even a file the user agreed to replace keeps its old
    // contents.
    if (ehdotukset.kpl == 0) {
        setMousePointer(vbDefault);
        MsgBox(QStringLiteral("Valituilla yrityksillä ei ole yhtään suoraveloitettavaa asiakasta, jolle voisi tehdä "
                              "vastaanottoehdotuksen. Tiedostoa ei tehty.") +
               ohitetut);
        return false;
    }
    // The folder may be one the user typed in, so its path is made before the write.
    VareZevYht2::se_LuoKokoPolku(VareZevYhteinen::fe_PaljasHakemisto(tiedosto));
    platform::text::writeFileAtomic(tiedosto, ehdotukset.tavut);
    // The validator is optional and is tested before it is called. It and the editor work from the
    // path, so both have to follow the write.
    if (validoija())
        validoija()(tiedosto);
    VareZevVemu::se_AvaaMuistioon(tiedosto);
    setMousePointer(vbDefault);
    // A run that skipped nobody ends without a message, as the opened file already shows the
    // result.
    if (!ohitetut.isEmpty())
        MsgBox(QStringLiteral("Tiedostoon ") + tiedosto + QStringLiteral(" tehtiin ") + QString::number(ehdotukset.kpl) +
               QStringLiteral(" vastaanottoehdotusta.") + ohitetut);
    return true;
}
