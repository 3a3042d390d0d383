// The program: everything happens from start-up on.
#include "app/start_up.h"

int main() { startUp(); }
