// The web build's entry point: starts the game, whose frames the browser runs
// after main has returned.

#include "web/WebRuntime.h"

int main() { return web::Start() ? 0 : 1; }
