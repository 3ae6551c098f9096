#pragma once
// "Laskulomakkeen kehysten paikat": captions and offsets of the national preprinted form (2007 and
// earlier), "lomalku.oma" in the data root, one file for every company.
#include "invoice_print/frame_caption_dialog.h"

class frmLomAlku : public LomakekehysDialogi {
    Q_OBJECT
public:
    explicit frmLomAlku(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    // Opens the dialog modally (the menu command "&Suomalainen tilisiirto (2007 ja aiempi)...").
    static void run(QWidget *parent = nullptr);
};
