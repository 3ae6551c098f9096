#pragma once
// While it lives, the files written runs hand to the XML validator are recorded here instead of
// being handed to the validator launcher.
#include "einvoice/finvoice_run.h"

#include <QStringList>

namespace testikaytto {

class ValidoinninTallennin {
public:
    ValidoinninTallennin() : m_kaynnistin(FinvoiceYhteiset::validoija())
    {
        FinvoiceYhteiset::validoija() = [this](const QString &tiedosto) { tiedostot << tiedosto; };
    }
    ~ValidoinninTallennin() { FinvoiceYhteiset::validoija() = m_kaynnistin; }
    ValidoinninTallennin(const ValidoinninTallennin &) = delete;
    ValidoinninTallennin &operator=(const ValidoinninTallennin &) = delete;

    QStringList tiedostot;

private:
    FinvoiceYhteiset::Validoija m_kaynnistin;
};

}  // namespace testikaytto
