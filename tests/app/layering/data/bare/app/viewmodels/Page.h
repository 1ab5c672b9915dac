#pragma once
#include "Local.h"
#include "Window.h"
