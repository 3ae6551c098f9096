#pragma once
// The Finvoice writer window. The writer itself is not in this version: the window is a stand-in
// that says so, and carries the invoice-number range its callers put into it. It stays loaded
// between showings, so the range shown is the one last put in.
#include "foundation/stand_in_windows.h"

class frmXmlFinvoice : public Sijaisdialogi {
    Q_OBJECT
public:
    explicit frmXmlFinvoice(QWidget *parent = nullptr);

    // The loaded window (loaded on first use).
    static frmXmlFinvoice &instance();

    QLineEdit *txtEkaLsno;  // first invoice number of the range
    QLineEdit *txtVikaLsno; // last invoice number of the range
};
