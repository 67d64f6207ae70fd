#pragma once

// The app's messages quote outside text with the engine's one sanitising helper.
#include "engine/text/Quoted.h"
