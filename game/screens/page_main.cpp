#include "game/screens/page_main.h"

// Filled in with the home screen; until then the figure's refreshes land here.
void PageMain::UpdateView() {}
void PageMain::PopText(std::int64_t) {}
