#include "platform/ui/EventTrigger.h"
