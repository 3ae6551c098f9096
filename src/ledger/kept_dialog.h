#pragma once
// The one dialog of its kind in the program: made on first use over the main window and kept,
// hidden between uses, until the main window goes.
#include "company/frame.h"

#include <QMainWindow>
#include <QPointer>

template <class D>
QPointer<D> &pidetynLomakkeenPaikka()
{
    static QPointer<D> ladattu;
    return ladattu;
}

template <class D>
D &pidettyLomake()
{
    QPointer<D> &ladattu = pidetynLomakkeenPaikka<D>();
    if (!ladattu)
        ladattu = new D(Kehys::paaikkuna());
    return *ladattu;
}

// The dialog when it is loaded, else nullptr.
template <class D>
D *ladattuLomake()
{
    return pidetynLomakkeenPaikka<D>().data();
}
