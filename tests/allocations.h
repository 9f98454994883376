// Every allocation of the test program that links allocations.cpp is counted, so that a
// test can show that a piece of code allocates nothing. Only the rules' tests link it.
#pragma once

// The allocations made so far.
long allocationsSoFar();
