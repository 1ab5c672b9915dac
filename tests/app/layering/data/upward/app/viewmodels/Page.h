#pragma once

#include "app/viewmodels/Fine.h"
#include "app/shell/Window.h"
