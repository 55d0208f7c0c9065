#include "globalmemory.h"
