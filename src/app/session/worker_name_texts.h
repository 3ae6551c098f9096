/*
 * Tells the user when time stamps are made and what they are used for, and that the worker's name
 * is set per workstation.
 */
#pragma once
// Texts shared by the two worker-name windows.
#include <QString>

namespace VareZevYht2 {

// Being inline, the definition can be included by both windows' source files without a clash at
// link time.
inline QString aikaleimanSelitysteksti()
{
    return QStringLiteral(
        "Tämä ohjelma merkitsee aikaleiman, kun menet johonkin yritykseen tai tulet sieltä pois. Aikaleimoja "
        "käytetään työskentelyajan raportointiin Velmor Tehtäväseuranta -ohjelmassa. Aikaleimaan voit määrittää "
        "työntekijän nimen. Määritys on konekohtainen (verkkokäytössä työasemakohtainen), kaikille "
        "Velmor-ohjelmille yhteinen.");
}

}  // namespace VareZevYht2
