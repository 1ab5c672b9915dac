#pragma once

#include "app/shell/Window.h"
#include "app/viewmodels/Fine.h"
