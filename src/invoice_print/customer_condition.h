#pragma once
// The batch run's extra condition on the invoice's customer: one field of the customer register,
// an operator and a value, evaluated here on the customer's card (never as SQL). A field the
// register lacks fails the condition.
#include "platform/dao/DaoTypes.h"

#include <QString>
#include <QVariant>

namespace LsTulosta {

struct Asiakasehto {
    QString kentta;       // lstKentta
    QString operaattori;  // lstOperaattori: "sisältää", "ei sisällä", "=", ">", ">=", "<", "<=", "<>"
    QString ehto;         // txtEhto
};

// Whether a field value of the type meets the condition: "sisältää"/"ei sisällä" look for the text
// case-sensitively; the comparisons take a numeric field (Byte … Double, Currency) by value against
// the lenient value of the condition, any other as text in the Finnish order. Null reads as "" or 0.
bool tayttaaEhdon(const QVariant &arvo, platform::dao::DataType tyyppi, const Asiakasehto &ehto);

}  // namespace LsTulosta
