// A model file that includes a screen header: the layer check must refuse it.
#include "charstore/character_table.h"
#include "design/design_screen.h"
