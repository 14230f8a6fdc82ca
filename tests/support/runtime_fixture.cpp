#include "tests/support/runtime_fixture.h"
