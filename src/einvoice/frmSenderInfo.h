#pragma once
// The biller notice window (Finvoice SenderInfo). Not in this version: a stand-in that says so.
#include "foundation/stand_in_windows.h"

class frmSenderInfo : public Sijaisdialogi {
    Q_OBJECT
public:
    explicit frmSenderInfo(QWidget *parent = nullptr)
        : Sijaisdialogi(QStringLiteral("frmSenderInfo"), QStringLiteral("Laskuttajailmoitus (SenderInfo)"), parent)
    {
    }
};
