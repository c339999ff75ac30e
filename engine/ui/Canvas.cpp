#include "engine/ui/Canvas.h"

// Canvas carries data only: the draw list reads it while walking the hierarchy.
