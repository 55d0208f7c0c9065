#include "fontdisp.h"
