// One pass of a search on several threads: the walk cut into subtrees
// (podzial.h), which the threads take in order as they free up, every one
// pruning with the best bound any has found. The best expansion is the one
// one thread finds: the order that picks it is total.
#pragma once

#include "arithmetic/liczba.h"
#include "search/przejscie.h"

// As przejdz() for the objective NAJWIEKSZY, on `watki` threads; a walk
// estimated too short to gain by them runs on the calling thread alone.
// The budget (`pytanie.zegar`) is each thread's processor time, and what
// the longest took is counted to it.
void przejdz_w_watkach(const Liczba &l, const Liczba &m, const Pytanie &pytanie, unsigned watki, Przejscie &wynik);
