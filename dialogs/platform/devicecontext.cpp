#include "devicecontext.h"
