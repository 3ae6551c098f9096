#pragma once
// The one dialog of its kind in the program: made on first use over the main window and kept,
// hidden between uses, until the main window goes.
#include "company/frame.h"

#include <QMainWindow>
#include <QPointer>

template <class D>
D &pidettyLomake()
{
    static QPointer<D> ladattu;
    if (!ladattu)
        ladattu = new D(Kehys::paaikkuna());
    return *ladattu;
}
