// Connects the model's floors at start-up: each floor below reaches one above only through an
// interface it declares, and this is where every program installs what implements them.
#pragma once

// Installs the game's contexts for the universe and the empires, the computer player (its class,
// its makers and the automatic ship designer) and combat's battle starter for every game. Every
// program calls it once at start-up, after the model's classes are registered; the tests' fixtures
// do it for every test program.
void WireModel();
