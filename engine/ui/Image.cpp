#include "engine/ui/Image.h"

// Image carries data only: the draw list reads it and the platform draws it.
