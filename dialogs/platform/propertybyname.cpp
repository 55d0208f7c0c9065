#include "propertybyname.h"
