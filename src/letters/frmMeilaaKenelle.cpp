/*
 * Shows the rows of a list send in a read-only grid and lets the user accept or cancel the
 * sending. The window works on its own copy of the rows, so the address check on "Lähetä!" covers
 * the same data the grid was filled from. The options are loaded as the window is built and saved
 * both when it is accepted and when it is cancelled. Writing the list to a database file is a
 * static step that needs no window.
 */
#include "letters/frmMeilaaKenelle.h"
#include "ui_frmMeilaaKenelle.h"

#include "company/dialog_settings.h"
#include "foundation/session_globals.h"
#include "letters/mail_addresses.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"

#include <QFile>
#include <QHeaderView>

frmMeilaaKenelle::frmMeilaaKenelle(const QList<Meilaus::Meilausrivi> &rivit, QWidget *parent)
    : platform::forms::HiddenDialog(parent), ui(std::make_unique<Ui::frmMeilaaKenelle>()), m_rivit(rivit)
{
    ui->setupUi(this);
    grd = ui->grd;
    chkAvaa = ui->chkAvaa;
    chkMuodostaVain = ui->chkMuodostaVain;
    chkPause = ui->chkPause;
    cmdOK = ui->cmdOK;
    cmdPeruuta = ui->cmdPeruuta;

    grd->setColumnCount(3);
    grd->setHorizontalHeaderLabels({QStringLiteral("Nimi"), QStringLiteral("Sähköposti"), QStringLiteral("Liite")});
    grd->setRowCount(int(rivit.size()));
    for (int i = 0; i < rivit.size(); ++i) {
        const QStringList arvot{rivit[i].nimi, rivit[i].sahkoposti, rivit[i].liite};
        for (int j = 0; j < 3; ++j)
            grd->setItem(i, j, new QTableWidgetItem(arvot[j]));
    }
    // An edit in the grid would not reach m_rivit, which is what cmdOK_Click checks.
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->horizontalHeader()->setStretchLastSection(true);
    asetukset().lataa(this);
    connect(cmdOK, &QPushButton::clicked, this, &frmMeilaaKenelle::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmMeilaaKenelle::reject);
}

frmMeilaaKenelle::~frmMeilaaKenelle() = default;

Lomakeasetukset &frmMeilaaKenelle::asetukset()
{
    static Lomakeasetukset a([] { return QmvAloitus::gTyoHakemisto + QStringLiteral("meilist.oma"); },
                             {{"chkAvaa", "0"}, {"chkMuodostaVain", "0"}, {"chkPause", "0"}});
    return a;
}

void frmMeilaaKenelle::kirjoitaMeilauslista(const QString &polku, const QList<Meilaus::Meilausrivi> &rivit)
{
    // An earlier list's file goes first, so that its rows cannot mix with the new ones.
    QFile::remove(polku);
    auto db = platform::dao::Database::createPrivateWorkFile(polku);
    db.Execute(QStringLiteral("CREATE TABLE [Meilauslista] ([Nimi] TEXT(255), [Sähköposti] TEXT(255), [Liite] TEXT(255))"));
    QList<QVariantList> arvot;
    for (const Meilaus::Meilausrivi &r : rivit)
        arvot.append({r.nimi, r.sahkoposti, r.liite});
    // An empty list still leaves a file with the empty table.
    if (!arvot.isEmpty())
        db.ExecuteEach(QStringLiteral("INSERT INTO Meilauslista VALUES (?, ?, ?)"), arvot);
    db.Close();
}

void frmMeilaaKenelle::reject()
{
    // The result of the save is not looked at, so a failed save does not stop the cancelling.
    asetukset().tallenna(this);
    cancel();
}

void frmMeilaaKenelle::cmdOK_Click()
{
    if (!asetukset().tallenna(this))
        return;
    for (const Meilaus::Meilausrivi &r : m_rivit) {
        const QString osoite = Meilaus::puhdistaOsoite(r.sahkoposti);
        // A row without "@" in its cleaned address is passed over and does not block the send.
        if (!osoite.contains(u'@'))
            continue;
        // The first faulty address ends the check, and the window stays open.
        if (const QString virhe = Meilaus::osoitteenVirhe(osoite); !virhe.isEmpty()) {
            platform::forms::MsgBox(virhe, platform::forms::vbOKOnly, QString());
            return;
        }
    }
    ok();
}
