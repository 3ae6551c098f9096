#pragma once
// "Oletusvaihe": the kind of a new document on the entry screen (invoice, cash receipt, order or
// delivery note) in "ketjunva.oma", for the whole company ("&OK") or for this workstation only
// ("&Vain tässä koneessa": the copy under the per-user folder, or the company file when the company
// folder lies inside it). The dialog shows the kind in force, "Lasku" when nothing is stored.
#include <QDialog>
#include <memory>

class QPushButton;
class QRadioButton;

namespace Ui {
class frmKetjunVaihe;
}

class frmKetjunVaihe : public QDialog {
    Q_OBJECT
public:
    explicit frmKetjunVaihe(QWidget *parent = nullptr);
    ~frmKetjunVaihe() override;
    // Opens the dialog modally (the entry window's settings menu).
    static void nayta();

    QRadioButton *optKuitti, *optLasku, *optLahete, *optTilaus;
    QPushButton *cmdOK, *cmdVainTassaKoneessa, *cmdPeruuta;

private:
    void tallenna(const QString &polku);
    std::unique_ptr<Ui::frmKetjunVaihe> ui;
};
