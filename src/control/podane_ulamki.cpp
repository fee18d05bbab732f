#include "control/podane_ulamki.h"

#include <iostream>

#include "control/wsad.h"

PodaneUlamki::PodaneUlamki(const Opcje &opcje, Postep *postep)
    : opcje_(opcje), postep_(postep), zamiana_(opcje_, kanal_, postep)
{
}

void PodaneUlamki::z_wejscia(unsigned watki)
{
    // A listing's lines are held by the chunk until written: with
    // --all, whose one fraction can list millions, one thread writes as
    // it goes.
    const bool lista = opcje_.wylicza() && !opcje_.tylko_liczba;
    if (!wejscie_dla_watkow() || lista)
        return zamiana_.z_wejscia(*std::cin.rdbuf());
    bool cos_wypisane = zamiana_.cos_wypisane();
    bool tylko_w_limicie_cyfr = true;
    const bool wszystkie = wsad_w_watkach(watki, opcje_, postep_, cos_wypisane, tylko_w_limicie_cyfr);
    zamiana_.dolicz(wszystkie, tylko_w_limicie_cyfr, cos_wypisane);
}
