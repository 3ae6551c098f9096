#include "invoice_print/form_symbols.h"

#include <QString>

// The pictures are compiled into the program library; a static library registers them on first use
// (outside any namespace, as the resource macro requires).
static void alustaLomakesymbolit()
{
    Q_INIT_RESOURCE(form_symbols);
}

namespace {

void alustaResurssit()
{
    static const bool alustettu = [] {
        alustaLomakesymbolit();
        return true;
    }();
    (void)alustettu;
}

}  // namespace

namespace Lomakesymbolit {

const QImage &picMk()
{
    alustaResurssit();
    static const QImage kuva(QStringLiteral(":/lomake/picMk.png"));
    return kuva;
}

const QImage &picEuro()
{
    alustaResurssit();
    static const QImage kuva(QStringLiteral(":/lomake/picEuro.png"));
    return kuva;
}

}  // namespace Lomakesymbolit
