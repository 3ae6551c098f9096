#pragma once
// "Laskulomakkeen kehysten paikat siitymävaiheessa (2008-2010) ja SEPA-aikana (2011-)": the same for
// the 2008 form, "lomalk08.oma": read from the company folder when the company has its own, else
// from the data root; written into the company folder.
#include "invoice_print/frame_caption_dialog.h"

class frmLomAlku2008 : public LomakekehysDialogi {
    Q_OBJECT
public:
    explicit frmLomAlku2008(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    // Opens the dialog modally (the menu command "&Siirtymävaihe (2008-2010) ja SEPA-aika (2011-)...").
    static void run(QWidget *parent = nullptr);
};
