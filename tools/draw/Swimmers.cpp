#include "tools/draw/Artwork.h"

// Not drawn yet.
