#include "common/SaverSettings.h"
