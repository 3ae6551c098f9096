#pragma once
// The two sort dialogs of the registers: "Järjestä / Aakkosta pysyvästi" (the register table
// rewritten in an order) and "Järjestä" (the subset's rows shown in an order for a while).
// Each counts as cancelled unless its OK was pressed.
#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace platform::dao {
class Recordset;
}

class frmAakkosta : public QDialog {
    Q_OBJECT
public:
    explicit frmAakkosta(QWidget *parent = nullptr);

    // The fields of the rows, the first chosen; the second list starts with an empty entry.
    void taytaKentat(const platform::dao::Recordset &rs);
    // The order word of the chosen option ("ASC", "DESC", "NUMEERINEN", "PAIKKANOUSEVA", ...).
    QString jarjestys() const;
    bool hyvaksytty() const { return m_hyvaksytty; }

    QComboBox *lstKentat, *lstKentat2;
    QRadioButton *optNouseva, *optLaskeva, *optPaikkaNouseva, *optPaikkaLaskeva, *optNumeerinen, *optPvm, *optPvmDesc;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    bool m_hyvaksytty = false;
};

class frmJarjesta : public QDialog {
    Q_OBJECT
public:
    explicit frmJarjesta(QWidget *parent = nullptr);

    bool hyvaksytty() const { return m_hyvaksytty; }

    QComboBox *lstKentat;
    QRadioButton *optNouseva, *optLaskeva;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    bool m_hyvaksytty = false;
};
