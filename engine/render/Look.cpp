#include "engine/render/Look.h"

// Look carries data only: the draw list reads it and the platform draws it.
