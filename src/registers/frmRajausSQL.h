#pragma once
// "Valitse osajoukko" with thirty stored conditions: each box holds one condition written by the
// user (typed, or built by dragging the column, operator and joining-word lists onto it), run by its
// "Suorita" button into the subset, in place of its rows or after them. The boxes and options are
// kept in "sqlasiak.oma" (customers and the quick register) or "sqltuote.oma" (products) of the
// company folder. Hidden after use; unloaded when another register is taken into use.
#include "platform/forms/ControlArray.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmRajausSQL : public QDialog {
    Q_OBJECT
public:
    static constexpr int kEhtoja = 30;

    explicit frmRajausSQL(QWidget *parent = nullptr);
    ~frmRajausSQL() override;

    static frmRajausSQL *ladattu();
    // Loads the dialog when needed and shows it modally; a "Suorita" runs its condition after.
    static void nayta();
    static void poista();

    platform::forms::ControlArray<QLineEdit> txtSQL{QStringLiteral("txtSQL")};
    platform::forms::ControlArray<QPushButton> cmdOK{QStringLiteral("cmdOK")};
    QListWidget *lstKentta = nullptr, *lstOperaattori = nullptr, *lstConcat = nullptr;
    QRadioButton *optAinoa, *optLiita;
    QPushButton *cmdTallenna, *cmdPeruuta;

    void cmdOK_Click(int index);
    void cmdTallenna_Click();
    void cmdPeruuta_Click();
    // A list dropped on box `index`: its chosen text alone in an empty box, else after a blank.
    // Anything but the three lists is ignored.
    void txtSQL_DragDrop(int index, QObject *lahde);
    QString asetustiedosto() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aloitaVeto(QListWidget *lista);

    int m_suoritettava = -1;
    static QPointer<frmRajausSQL> s_instance;
};
