#pragma once
// The eKirje print-stream window. Not in this version: a stand-in that says so.
#include "foundation/stand_in_windows.h"

class frmXmleKirje : public Sijaisdialogi {
    Q_OBJECT
public:
    explicit frmXmleKirje(QWidget *parent = nullptr)
        : Sijaisdialogi(QStringLiteral("frmXmleKirje"), QStringLiteral("Tulostetaan laskut eKirje-muotoon"), parent)
    {
    }
};
