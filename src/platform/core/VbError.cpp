#include "platform/core/VbError.h"
// The error type is header-only; this unit gives the core library a body.
