#pragma once

// The story dialogue draws its roles with the pets' 2D character model.
#include "pets/viewer/RenderToTextureLive2dModel.h"
