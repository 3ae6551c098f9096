#pragma once
// "Lähetetään laskut joukkosähköpostina": the confirmation of a list send over the confirmation
// list (name, address, attachment), with its options kept in meilist.oma of the company folder:
// open the run list in the editor, only write the files, ask before the sending starts. "Lähetä!"
// checks every address first; "Peruuta" and the window's close box cancel.
#include "platform/forms/modal.h"

#include <QList>
#include <QString>
#include <memory>

class Lomakeasetukset;
class QCheckBox;
class QPushButton;
class QTableWidget;

namespace Ui {
class frmMeilaaKenelle;
}

namespace Meilaus {
struct Meilausrivi {
    QString nimi, sahkoposti, liite;
};
}  // namespace Meilaus

class frmMeilaaKenelle : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmMeilaaKenelle(const QList<Meilaus::Meilausrivi> &rivit, QWidget *parent = nullptr);
    ~frmMeilaaKenelle() override;
    static Lomakeasetukset &asetukset();

    // The confirmation list as the file "~meilist.tmp" keeps it (table Meilauslista), rewritten whole.
    static void kirjoitaMeilauslista(const QString &polku, const QList<Meilaus::Meilausrivi> &rivit);

    QTableWidget *grd;
    QCheckBox *chkAvaa, *chkMuodostaVain, *chkPause;
    QPushButton *cmdOK, *cmdPeruuta;

public slots:
    void reject() override;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::frmMeilaaKenelle> ui;
    QList<Meilaus::Meilausrivi> m_rivit;
};
