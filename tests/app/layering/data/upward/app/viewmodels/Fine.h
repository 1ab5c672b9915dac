#pragma once
#include "app/services/Client.h"
