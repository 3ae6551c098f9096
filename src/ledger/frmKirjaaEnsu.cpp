/*
 * Builds the form for an advance payment in code and books what was typed through
 * RsSuoritus::kirjaaEnnakko. Typing in the payment box writes its negative into the open-amount
 * box, and cmdOK_Click takes the booked sum from there. A refusal is shown as a message and leaves
 * the form open with its values.
 */
#include "ledger/frmKirjaaEnsu.h"

#include "company/form_init.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "ledger/ledger_amount_boxes.h"
#include "ledger/payment_entry.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::forms::named;
using RsSuoritus::Raha;

namespace {
const QString kEnsuLomake = QStringLiteral("frmKirjaaEnsu");
}

frmKirjaaEnsu::frmKirjaaEnsu(QWidget *parent) : HiddenDialog(parent)
{
    setObjectName(kEnsuLomake);
    setWindowTitle(QStringLiteral("Kirjaa ennakkosuoritus"));
    auto *ruudukko = new QGridLayout;
    int rivi = 0;
    // Adds one labelled row and stores the new box in the member passed by reference; rivi++ puts
    // the next call one row lower.
    auto laatikko = [&](const char *otsikko, QLineEdit *&box, const char *nimi) {
        ruudukko->addWidget(new QLabel(QString::fromUtf8(otsikko), this), rivi, 0);
        box = named(new QLineEdit(this), nimi);
        ruudukko->addWidget(box, rivi++, 1);
    };
    laatikko("Asiakasnumero", txtAsiakasnumero, "txtAsiakasnumero");
    laatikko("Laskunnumero", txtLaskunnumero, "txtLaskunnumero");
    laatikko("Viitenumero", txtViitenumero, "txtViitenumero");
    laatikko("Laskutettu mk", txtLaskutettuMk, "txtLaskutettuMk");
    laatikko("Suoritus", txtSuoritusMk, "txtSuoritusMk");
    laatikko("Suorituspäivä", txtSuorituspaiva, "txtSuorituspaiva");
    laatikko("Pankkitili", txtPankkitili, "txtPankkitili");
    laatikko("Avoinna mk", txtAvoinnaMk, "txtAvoinnaMk");
    laatikko("Suor. tos.no", txtSuorTosno, "txtSuorTosno");
    laatikko("As. nimi", txtNimi, "txtNimi");
    laatikko("As. lisänimi", txtLisanimi, "txtLisanimi");
    laatikko("As. osoite", txtOsoite, "txtOsoite");
    laatikko("As. paikka", txtPaikka, "txtPaikka");
    laatikko("As. puhelin", txtPuhelin, "txtPuhelin");
    txtLaskunnumero->setText(RsRivit::kEnsu);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addLayout(ruudukko);
    asettelu->addLayout(platform::forms::okCancelButtons(this, cmdOK, cmdPeruuta));
    // cmdPeruuta is handed over here, so this has to follow okCancelButtons, which sets it.
    for (QLineEdit *box : {txtLaskutettuMk, txtSuoritusMk, txtAvoinnaMk})
        RsSyotto::rahakentta(box, cmdPeruuta);
    // textEdited comes from the user's typing and not from setText.
    connect(txtSuoritusMk, &QLineEdit::textEdited, this, [this] { txtSuoritusMk_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { cancel(); });
    QmvGlobaalit::se_AlustaLomake(this);
    txtAsiakasnumero->setFocus();
}

void frmKirjaaEnsu::txtSuoritusMk_Change()
{
    // Until the sum reads, the open amount waits for it; OK refuses it.
    const std::optional<double> summa = RsSyotto::luku(txtSuoritusMk);
    // A payment of 250 puts -250 in the open-amount box; text that does not read as a number
    // empties it.
    txtAvoinnaMk->setText(summa ? VareZevYht2::lukuTekstina(-Raha::luvusta(*summa).luku()) : QString());
}

void frmKirjaaEnsu::cmdOK_Click()
{
    VareZevYht2::trap({0, kEnsuLomake, QStringLiteral("cmdOK_Click")}, {}, [&] {
        // The optionals dereferenced below depend on this check having passed.
        if (!RsSyotto::luvutKelpaavat({txtLaskutettuMk, txtSuoritusMk, txtAvoinnaMk}))
            return;
        RsSuoritus::KasinEnnakko e;
        e.asiakasnumero = txtAsiakasnumero->text().trimmed();
        e.viitenumero = txtViitenumero->text().trimmed();
        e.paiva = txtSuorituspaiva->text().trimmed();
        e.pankkitili = txtPankkitili->text().trimmed();
        e.tositenumero = txtSuorTosno->text().trimmed();
        e.asiakas = {txtNimi->text(), txtLisanimi->text(), txtOsoite->text(), txtPaikka->text(), txtPuhelin->text()};
        // The sign is turned back, so -250 open books 250. If the user has changed the open amount
        // by hand, that figure is booked and not the one in the payment box.
        e.summa = -Raha::luvusta(*RsSyotto::luku(txtAvoinnaMk));
        // With an empty box e.laskutettu keeps the value KasinEnnakko starts with.
        if (!txtLaskutettuMk->text().trimmed().isEmpty())
            e.laskutettu = Raha::luvusta(*RsSyotto::luku(txtLaskutettuMk));
        try {
            RsSuoritus::kirjaaEnnakko(e);
        } catch (const RsSuoritus::Kieltaytyminen &k) {
            platform::forms::MsgBox(k.viesti, platform::forms::vbExclamation);
            return;
        } catch (const platform::VbError &v) {
            // Only this error number is shown as a refusal; any other goes on to the surrounding
            // trap.
            if (v.number() != platform::err::InvalidProcedureCall)
                throw;
            platform::forms::MsgBox(v.description(), platform::forms::vbExclamation);
            return;
        }
        // The number box is not read into e; it goes back to kEnsu before the form closes.
        txtLaskunnumero->setText(RsRivit::kEnsu);
        ok();
    });
}
