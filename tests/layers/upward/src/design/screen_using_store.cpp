// A screen that includes the model and the state below it: the layer check allows it.
#include "charstore/character_table.h"
#include "state/program.h"
#include "toolkit/regions.h"
