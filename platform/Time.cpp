#include "platform/Time.h"

// Anchors the timer interface for moc.
