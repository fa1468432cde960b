#include "platform/ui/RectMask2D.h"
